// The command line: `mrvn` alone or with a family to open runs the full screen; --help and
// --version answer; every other first word is a command (check, ...), parsed by CLI11.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandRun.h"

namespace CLI {
class App;
}

struct CommandLine {
    bool Screen = false;  // the full screen is wanted, with Family to open first (empty: none)
    std::string Family;
    int Status = CommandRun::Done;  // otherwise the command line's exit status, all said
};

// Every command on one app (each added by its Add...Command).
void AddEveryCommand(CLI::App& app, CommandRun& run);

// Reads the arguments (without the program's name) and runs the command they give, its output
// and messages to `out` and `err`. A family name is checked exactly as the retrieve dialog
// checks one typed into it; a name it would refuse, an unknown command or option, or a
// command's arguments that do not fit end with status 2 and one line on `err`.
CommandLine RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
