// Where a command's output goes: standard output, or a new file named on the command line.
#pragma once

#include <string>
#include <string_view>

struct CommandRun;

// Writes `bytes` to run.Out when `path` is empty; otherwise to the file `path`, which must not
// exist yet (made with exclusive creation, so that nothing that appears meanwhile is replaced),
// unless `force`: then a file written in full beside it under a temporary name takes its name
// in one step. Never into the family file `familyPath`, not even with `force`. A file whose
// writing failed is removed. False, with one line on run.Err that names the file and what is
// wrong and run.Status BadInput, when the output could not be written.
bool WriteCommandOutput(CommandRun& run, const std::string& command, const std::string& path, bool force,
                        std::string_view bytes, const std::string& familyPath);
