// Runs a command of the command line in the test's process, as the program's dispatcher does:
// a CLI11 app with the command registered, an argv parsed, and what it wrote and the exit status
// it ended with.
#pragma once

#include <CLI/CLI.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandRun.h"

struct CommandResult {
    int Status = -1;
    std::string Out, Err;
};

// `args` without the program's name, e.g. {"gedcom", "SAMPLE.MRV"}.
inline CommandResult RunCommand(void (*add)(CLI::App&, CommandRun&), const std::vector<std::string>& args) {
    std::ostringstream out, err;
    CommandRun run{out, err};
    CLI::App app{"mrvn"};
    app.allow_windows_style_options(false);  // as the program's own: a path may begin with /
    app.require_subcommand(1);
    add(app, run);
    std::vector<const char*> argv{"mrvn"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
        app.exit(e, out, err);
        run.Status = e.get_exit_code() == 0 ? CommandRun::Done : CommandRun::BadCommandLine;
    }
    return {run.Status, out.str(), err.str()};
}
