/*
 * Turns a JSON family into a family file in stages, each of which must succeed before the next:
 * read the whole text, parse it strictly, convert it to the file's content, and only then begin
 * the output. AddLoadCommand just registers the options and a callback. Load runs later, from
 * CLI11's parse, and reports through the shared CommandRun: messages on Err, the outcome in
 * Status.
 */
#include "cli/LoadCommand.h"

#include <CLI/CLI.hpp>

#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandOutput.h"
#include "cli/FamilyFromJson.h"
#include "cli/ParseJsonStrictly.h"
#include "platform/ReadWholeFile.h"

namespace {

struct LoadOptions {
    std::string File, Out;
    bool Force = false;
};

// The whole of the file (standard input for "-"); false, with its line, when it cannot be read.
bool ReadWhole(const std::string& path, std::string& text, CommandRun& run) {
    if (path == "-") {
        std::ostringstream all;
        all << std::cin.rdbuf();
        text = std::move(all).str();
        if (!std::cin.bad()) return true;
        run.Err << "standard input: cannot be read\n";
        return false;
    }
    const int e = ReadWholeFile(path, text);
    if (e == 0) return true;
    run.Err << path << ": cannot be read: " << std::strerror(e) << "\n";
    return false;
}

// Problems beyond this many are counted, not listed: one mistake repeated over a large family
// would otherwise bury the others.
constexpr std::size_t kListed = 50;

void Load(const LoadOptions& o, CommandRun& run) {
    // Failure is the starting assumption, so each early return below already leaves the right
    // status; only a successful Finish changes it to Done.
    run.Status = CommandRun::BadInput;
    std::string text;
    if (!ReadWhole(o.File, text, run)) return;
    const std::string name = o.File == "-" ? "standard input" : o.File;
    nlohmann::json json;
    std::string problem;
    if (!ParseJsonStrictly(text, json, problem)) {
        run.Err << name << ": " << problem << "\n";
        return;
    }
    text.clear();
    std::string file;
    std::vector<std::string> problems;
    if (!FamilyFromJson(json, file, problems)) {
        for (std::size_t i = 0; i < problems.size() && i < kListed; ++i) run.Err << name << ": " << problems[i] << "\n";
        // With 53 problems, 50 are listed and this line counts 3 more; with exactly 50 it is not
        // printed.
        if (problems.size() > kListed) run.Err << name << ": and " << problems.size() - kListed << " more problems\n";
        return;
    }
    CommandOutput out(run, o.Out, o.Force);
    if (!out.Begin(o.File == "-" ? "" : o.File)) return;
    out.Write(file);
    if (out.Finish(true)) run.Status = CommandRun::Done;
}

}  // namespace

void AddLoadCommand(CLI::App& app, CommandRun& run) {
    // CLI11 fills the options and calls back after this function has returned, so the callback
    // shares ownership of them. `run` is held by reference and must outlive the parse.
    auto o = std::make_shared<LoadOptions>();
    CLI::App* cmd = app.add_subcommand("load", "Write the family file of a JSON family (as dump writes it)");
    cmd->add_option("FILE", o->File, "The JSON family (- for standard input)")->required();
    cmd->add_option("-o,--output", o->Out, "The new family file (.MRV)")->required();
    cmd->add_flag("--force", o->Force, "Let the new family file replace an existing file");
    cmd->callback([o, &run] { Load(*o, run); });
}
