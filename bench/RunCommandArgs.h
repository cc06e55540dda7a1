// One command of the command line run as the program runs it: a CLI11 app with the command, an
// argv parsed; standard output to `out`, messages to `err`. Returns the exit status.
#pragma once

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandRun.h"

namespace bench {

inline int RunCommandArgs(void (*add)(CLI::App&, CommandRun&), const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
    CommandRun run{out, err};
    CLI::App app{"mrvn"};
    add(app, run);
    std::vector<const char*> argv{"mrvn"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    app.parse(static_cast<int>(argv.size()), argv.data());
    return run.Status;
}

}  // namespace bench
