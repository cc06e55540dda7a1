#pragma once

#include "cli/CommandRun.h"

namespace CLI {
class App;
}

// `mrvn export KIND FILE.MRV [--pair P,T] [--index K] [--utf8] [-o OUT] [--force]`: one of the
// export menu's outputs of a family file, written by the screen's own writer, byte for byte
// what the screen's export to a text file writes for the same family and choices (code page
// 437, CR LF), or with --utf8 as UTF-8 with LF. To standard output, or to a new file OUT that
// an existing one never gives way to unless --force.
void AddExportCommand(CLI::App& app, CommandRun& run);
