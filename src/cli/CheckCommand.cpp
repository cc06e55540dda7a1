/*
 * Checks the files one after another, each in a family of its own, and reduces what was found to
 * one exit status. A file the reader refuses stops at its faults. One that is taken goes on to a
 * second pass over the loaded family, which can still find errors as well as warnings.
 */
#include "cli/CheckCommand.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <vector>

#include "cli/FamilyForCommand.h"
#include "cli/ShownName.h"
#include "storage/FamilyFileWarnings.h"

namespace {

void Tell(std::ostream& out, const std::string& file, const char* kind, const FileFault& f) {
    out << file << ": " << kind << " at offset " << f.Offset << ": " << f.What << '\n';
}

}  // namespace

int CheckFamilyFile(const std::string& path, bool strict, std::ostream& out) {
    const std::string file = ShownName(path);
    const auto family = std::make_unique<FamilyForCommand>();
    std::vector<FileFault> faults;
    const std::string refused = family->Read(path, &faults);
    if (!refused.empty()) {
        // A refusal can come with no fault listed, and the reason is then printed without an
        // offset. Otherwise the listed faults stand in its place.
        if (faults.empty()) out << file << ": error: " << refused << '\n';
        for (const FileFault& f : faults) Tell(out, file, "error", f);
        return CommandRun::BadInput;
    }
    const FamilyFileFindings found = FamilyFileWarnings(family->P, family->Length);
    for (const FileFault& f : found.Warnings) Tell(out, file, "warning", f);
    for (const FileFault& f : found.Errors) {
        out << file << ": error at offset " << f.Offset << ": " << f.What << ": " << DosErrorText(found.ReadError) << '\n';
    }
    if (!found.Errors.empty()) return CommandRun::BadInput;
    if (found.Warnings.empty()) out << file << ": ok\n";
    return strict && !found.Warnings.empty() ? CommandRun::BadInput : CommandRun::Done;
}

void AddCheckCommand(CLI::App& app, CommandRun& run) {
    CLI::App* check = app.add_subcommand("check", "check family files: errors for what the program refuses, warnings for what it never writes");
    // The callback runs when the command line is parsed, after this function has returned, so it
    // shares ownership of the values the options fill.
    auto files = std::make_shared<std::vector<std::string>>();
    auto strict = std::make_shared<bool>(false);
    check->add_option("FILE.MRV", *files, "the family files to check")->required();
    check->add_flag("--strict", *strict, "a warning makes the status 1 too");
    check->callback([&run, files, strict] {
        int status = CommandRun::Done;
        // The highest status wins, so a good file after a bad one cannot clear it.
        for (const std::string& path : *files) status = std::max(status, CheckFamilyFile(path, *strict, run.Out));
        run.Status = status;
    });
}
