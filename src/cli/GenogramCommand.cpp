/*
 * Registers the genogram subcommand and carries it out. Parsing fills one shared set of options;
 * the callback then reads the family, turns the category text into an entry number and passes the
 * finished SVG to the output writer. A step that fails ends the run there, so the status becomes
 * Done only after the writer reports success.
 */
#include "cli/GenogramCommand.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "cli/CommandRun.h"
#include "cli/FindCategory.h"
#include "cli/GenogramSvg.h"
#include "cli/CommandFamily.h"
#include "cli/WriteCommandOutput.h"
#include "platform/Cp437.h"

namespace {

struct GenogramOptions {
    std::string Family, Output, Category;
    bool Shade = false;  // --category was given (even as an empty text, which names none)
    bool Force = false;
};

// The categories in use, as a message lists them: "48 Female, 49 Smoker".
std::string CategoryList(const FamilyRecord& f) {
    std::string out;
    for (int j = FirstCategory; j <= LastCategorySlot; ++j) {
        if (!InUse(f, j)) continue;
        if (!out.empty()) out += ", ";
        out += std::to_string(j) + " " + cp437::ToUtf8(TrimRight(f.EntryTable[j]));
    }
    return out.empty() ? "none" : out;
}

void RunGenogram(CommandRun& run, const GenogramOptions& o) {
    const auto family = ReadFamilyForCommand(run, "genogram", o.Family);
    if (!family) return;
    const FamilyRecord& f = family->P.Family;
    int category = 0;
    if (o.Shade) {
        category = FindCategory(f, o.Category);
        // FindCategory gives 0 for no match, and GenogramSvg takes 0 as no shading, so going on
        // here would quietly draw an unshaded picture for a mistyped category.
        if (category == 0) {
            run.Err << CommandProblem("genogram", o.Family, "no category '" + o.Category + "' (the family's categories: " + CategoryList(f) + ")")
                    << '\n';
            run.Status = CommandRun::BadInput;
            return;
        }
    }
    if (WriteCommandOutput(run, "genogram", o.Output, o.Force, GenogramSvg(f, category), o.Family)) run.Status = CommandRun::Done;
}

}  // namespace

void AddGenogramCommand(CLI::App& app, CommandRun& run) {
    // The callback runs while the arguments are parsed, after this function has returned. The
    // pointer copied into it keeps the options alive until then, while run is held by reference
    // and has to outlive the parsing.
    auto o = std::make_shared<GenogramOptions>();
    CLI::App* cmd = app.add_subcommand("genogram", "Draw the family's three generations as a genogram in SVG");
    cmd->add_option("FILE", o->Family, "The family file (.MRV)")->required();
    CLI::Option* category =
        cmd->add_option("--category", o->Category, "Shade the persons marked in this category (its text or its entry number, 48 to 60)");
    CLI::Option* output = cmd->add_option("-o,--output", o->Output, "Write into this new file instead of standard output");
    cmd->add_flag("--force", o->Force, "Replace the output file if it exists")->needs(output);
    cmd->callback([&run, o, category] {
        o->Shade = category->count() > 0;
        RunGenogram(run, *o);
    });
}
