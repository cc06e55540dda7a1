#pragma once

#include "cli/CommandRun.h"

namespace CLI {
class App;
}

// `mrvn dump FILE.MRV`: the whole family as JSON (UTF-8) on standard output, in the schema that
// `mrvn load` reads back into the same family file.
void AddDumpCommand(CLI::App& app, CommandRun& run);
