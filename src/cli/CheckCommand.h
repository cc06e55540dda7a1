#pragma once

#include <ostream>
#include <string>

#include "cli/CommandRun.h"

namespace CLI {
class App;
}

// `mrvn check [--strict] FILE.MRV...`: reads each family file whole, as the program reads it,
// and prints on standard output "FILE: ok", or each thing at fault with its byte offset: an
// error for what the reader refuses (and for a file that cannot be read), a warning for what
// the program's own writer never writes. The status is 1 when a file has an error (or, with
// --strict, a warning), otherwise 0.
void AddCheckCommand(CLI::App& app, CommandRun& run);

// One file's check, its lines written to `out`: CommandRun::Done, or BadInput when it has an
// error, or a warning under `strict`.
int CheckFamilyFile(const std::string& path, bool strict, std::ostream& out);
