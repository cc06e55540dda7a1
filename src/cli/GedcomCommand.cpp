/*
 * Adds the gedcom subcommand, which reads a family file, turns it into GEDCOM text and writes that
 * out. The text is complete before any output starts, so a family that cannot be converted leaves
 * the output file untouched.
 */
#include "cli/GedcomCommand.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "cli/CommandRun.h"
#include "cli/GedcomText.h"
#include "cli/CommandFamily.h"
#include "cli/WriteCommandOutput.h"

namespace {

struct GedcomOptions {
    std::string Family, Output;
    bool Force = false;
};

void RunGedcom(CommandRun& run, const GedcomOptions& o) {
    const auto family = ReadFamilyForCommand(run, "gedcom", o.Family);
    if (!family) return;
    std::string text, problem;
    if (!GedcomText(*family, text, problem)) {
        run.Err << CommandProblem("gedcom", o.Family, problem) << '\n';
        run.Status = CommandRun::BadInput;
        return;
    }
    if (WriteCommandOutput(run, "gedcom", o.Output, o.Force, text, o.Family)) run.Status = CommandRun::Done;
}

}  // namespace

void AddGedcomCommand(CLI::App& app, CommandRun& run) {
    // Shared with the callback, which runs during parsing, after this function has returned. `run`
    // is held by reference and has to live until then.
    auto o = std::make_shared<GedcomOptions>();
    CLI::App* cmd = app.add_subcommand("gedcom", "Write the family as GEDCOM 5.5.1 (UTF-8, lineage-linked), for genealogy programs");
    cmd->add_option("FILE", o->Family, "The family file (.MRV)")->required();
    CLI::Option* output = cmd->add_option("-o,--output", o->Output, "Write into this new file instead of standard output");
    // Without -o there is no file to replace, so --force alone is refused.
    cmd->add_flag("--force", o->Force, "Replace the output file if it exists")->needs(output);
    cmd->callback([&run, o] { RunGedcom(run, *o); });
}
