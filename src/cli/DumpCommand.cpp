/*
 * Turns a family into JSON in memory and prints it only once every memo has been read, so a memo
 * failure leaves standard output empty.
 */
#include "cli/DumpCommand.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "cli/CommandOutput.h"
#include "cli/FamilyToJson.h"
#include "cli/ReadFamilyForCommand.h"

namespace {

void Dump(const std::string& file, CommandRun& run) {
    // Failure is assumed, so each early return leaves the right status; only a successful Finish
    // changes it to Done.
    run.Status = CommandRun::BadInput;
    FamilyForCommand f;
    if (!ReadFamilyForCommand(f, file, run)) return;
    const nlohmann::ordered_json json = FamilyToJson(f);
    if (f.P.LastError != 0) {
        run.Err << FileFailure(file, f.P.LastError) << " (a memo)\n";
        return;
    }
    // An empty path means standard output, which needs no Begin.
    CommandOutput out(run, "", false);
    out.Write(json.dump(2) + "\n");
    if (out.Finish(false)) run.Status = CommandRun::Done;
}

}  // namespace

void AddDumpCommand(CLI::App& app, CommandRun& run) {
    auto file = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand("dump", "Write the whole family of a family file as JSON");
    cmd->add_option("FILE", *file, "The family file (.MRV)")->required();
    cmd->callback([file, &run] { Dump(*file, run); });
}
