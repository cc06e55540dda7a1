/*
 * Decides from the first argument what the program is to do. No argument asks for the full screen,
 * a registered command goes to CLI11 with all the arguments, and anything else must be help,
 * version or one family name, which are told apart by hand. In the CommandLine returned, Screen
 * true means go on to the full screen with Family; Screen false means that everything is said and
 * Status is the exit status. Command callbacks run inside app.parse and leave their outcome in the
 * CommandRun, from which RunCommand takes the status.
 */
#include "cli/RunCommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "cli/CheckCommand.h"
#include "cli/DumpCommand.h"
#include "cli/ExportCommand.h"
#include "cli/GedcomCommand.h"
#include "cli/GenogramCommand.h"
#include "cli/LoadCommand.h"
#include "cli/ShownName.h"
#include "storage/TypedFamilyName.h"

namespace {

const char* const kUsage = "usage: mrvn [FAMILY | --help | --version] or mrvn COMMAND ARGUMENTS...";

// Refusals made outside a command end here, so that each is one line with the usage and the status
// BadCommandLine.
CommandLine Wrong(std::ostream& err, const std::string& what) {
    err << "mrvn: " << what << "; " << kUsage << '\n';
    return {.Screen = false, .Family = {}, .Status = CommandRun::BadCommandLine};
}

CommandLine Help(std::ostream& out, const CLI::App& app) {
    out << "mrvn " MRVN_VERSION " - Morventhalian: records a person's family of origin.\n"
           "\n"
           "Three generations of relatives, a description of each, memos by topic and\n"
           "true/false match-up categories, one .MRV family file per family, kept in the\n"
           "current directory. Run it in a terminal of at least 80 x 25; everything else\n"
           "is done with the keyboard, and the program has its own help.\n"
           "\n"
           "  mrvn [FAMILY]             the full screen; with FAMILY (a name as the retrieve\n"
           "                            dialog takes it, such as JONES or jones.mrv) that\n"
           "                            family is opened at once\n"
           "  mrvn COMMAND ARGUMENTS... a command without the screen (mrvn COMMAND --help)\n"
           "  --help                    show this text\n"
           "  --version                 show the version\n"
           "\n"
           "Commands:\n";
    // The filter accepts every subcommand. Called without one, get_subcommands would return only
    // those already parsed, and none has been at this point.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        std::string name = command->get_name();
        // Pads the name to 12 columns so that the descriptions line up: "load" gets 8 spaces. A
        // name of 12 letters or more still gets one.
        name.resize(std::max<std::size_t>(name.size() + 1, 12), ' ');
        out << "  " << name << command->get_description() << '\n';
    }
    return {.Screen = false, .Family = {}, .Status = CommandRun::Done};
}

// The match is exact, case included: "load" is the command, while "LOAD", or "load" after "--",
// goes on to the check for a family name.
bool IsCommand(const CLI::App& app, const std::string& word) {
    const auto named = app.get_subcommands([&](const CLI::App* c) { return c->get_name() == word; });
    return !named.empty();
}

// A CLI11 message on one line.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

CommandLine RunCommand(CLI::App& app, CommandRun& run, const std::vector<std::string>& args) {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 takes them
    try {
        // Picks the subcommand by its name, which is still among the arguments, fills its options
        // and runs its callback, so the command's work is over when this returns.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it has to be caught first, or --help would be
        // reported as a mistake. The app passes help() on to the subcommand that was parsed, which
        // gives that command's own text.
        run.Out << app.help();
        return {.Screen = false, .Family = {}, .Status = CommandRun::Done};
    } catch (const CLI::ParseError& e) {
        // OneLine must come before ShownName, which would otherwise write each line break of the
        // message as \x0A.
        run.Err << "mrvn " << ShownName(args[0]) << ": " << ShownName(OneLine(e.what())) << "; see mrvn " << ShownName(args[0])
                << " --help\n";
        return {.Screen = false, .Family = {}, .Status = CommandRun::BadCommandLine};
    }
    return {.Screen = false, .Family = {}, .Status = run.Status};
}

}  // namespace

// The order of these calls is the order in which Help lists the commands.
void AddEveryCommand(CLI::App& app, CommandRun& run) {
    AddCheckCommand(app, run);
    AddExportCommand(app, run);
    AddDumpCommand(app, run);
    AddLoadCommand(app, run);
    AddGedcomCommand(app, run);
    AddGenogramCommand(app, run);
}

CommandLine RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return {.Screen = true, .Family = {}, .Status = CommandRun::Done};
    CommandRun run{out, err};
    CLI::App app("Morventhalian: records a person's family of origin", "mrvn");
    // Options as on every host (-o, --force): on Windows CLI11 would also take /o for one, and
    // then a path such as /records/jones.mrv too. The commands inherit this.
    app.allow_windows_style_options(false);
    AddEveryCommand(app, run);

    const std::string& first = args[0];
    if (IsCommand(app, first)) return RunCommand(app, run, args);
    // Otherwise one argument alone: --help, --version or a family's name ("--" before a name
    // that begins with "-").
    const bool help = first == "--help" || first == "-h", version = first == "--version" || first == "-V";
    // After "--" the name is args[1], so two arguments are allowed instead of one. A "--" with
    // nothing after it is not marked and is refused below as an unknown option.
    const bool marked = first == "--" && args.size() >= 2;
    const std::size_t alone = marked ? 2 : 1;
    if (!help && !version && !marked && !first.empty() && first[0] == '-') return Wrong(err, "unknown option '" + ShownName(first) + "'");
    // args[alone] is the first argument too many: for "JONES SMITH" the message names SMITH, for
    // "-- JONES SMITH" as well.
    if (args.size() > alone) return Wrong(err, "unexpected argument '" + ShownName(args[alone]) + "'");
    if (help) return Help(out, app);
    if (version) {
        out << "mrvn " MRVN_VERSION "\n";
        return {.Screen = false, .Family = {}, .Status = CommandRun::Done};
    }

    // The name as the dialog's field would hold it once typed: without trailing blanks.
    std::string family = marked ? args[1] : first;
    while (!family.empty() && family.back() == ' ') family.pop_back();
    if (!DialogTakesFamilyName(family))
        return Wrong(err, "'" + ShownName(marked ? args[1] : first) +
                              "' is no family file name that the retrieve dialog takes (up to 35 characters: a name of up to 8 letters, "
                              "digits or ! # $ % & ' ( ) - @ ` { } ~, with or without .MRV, after a folder if any)");
    return {.Screen = true, .Family = family, .Status = CommandRun::Done};
}
