#pragma once

#include "cli/CommandRun.h"

namespace CLI {
class App;
}

// `mrvn load FILE.json -o NEW.MRV [--force]`: the family file that a JSON family (as `mrvn
// dump` writes it; "-" reads standard input) stands for, byte for byte what the program's save
// writes for that family. Every field is checked before anything is written; each problem is
// one line naming the field. NEW.MRV is written whole before it takes its name, and an existing
// file never gives way to it unless --force.
void AddLoadCommand(CLI::App& app, CommandRun& run);
