/*
 * Runs one of the export menu's outputs from the command line. The kind becomes a menu row, the
 * options are checked against that row, and the family is read. The person, topic or index is then
 * set in the program's state, where the export code finds it, and that code's bytes are sent
 * through a sink to CommandOutput. Wrong options end with status 2 before the family file is
 * opened; later failures end with 1.
 */
#include "cli/ExportCommand.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "cli/CommandOutput.h"
#include "cli/ReadFamilyForCommand.h"
#include "export/ExportChannel.h"
#include "export/WriteExportOutput.h"
#include "shell/Program.h"

namespace {

// The kinds by the export menu's row of each output.
const std::map<std::string, int> kKinds = {
    {"tree", 4},           {"people", 5},          {"memo", 7},
    {"memos-index", 8},    {"memos-persons", 9},   {"memos-topics", 10},
    {"matchups-persons", 12}, {"matchups-categories", 13},
};

// The option values as typed. HasIndex tells an --index that was given from the 0 that Index
// starts with, so --index 0 is reported as out of range, not as missing.
struct ExportOptions {
    std::string Kind, File, Pair, Out;
    int Index = 0;
    bool HasIndex = false, Utf8 = false, Force = false;
};

// The whole text must be a number: 12x stops at the x and is refused, as are an empty text, a
// leading space or plus sign, and a value too big for an int. A minus sign passes, so callers
// check the range themselves.
std::optional<int> WholeNumber(std::string_view text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// --pair P,T: a person 1 to 47 and a topic 61 to 310. False, with its line, otherwise.
bool ParsePair(const std::string& text, int& person, int& topic, CommandRun& run) {
    // The split is at the first comma, so 1,61 gives 1 and 61, while 1,61,2 leaves 61,2 as the
    // topic and is refused. With no comma both halves are empty.
    const std::size_t comma = text.find(',');
    const std::optional<int> p = comma == std::string::npos ? std::nullopt : WholeNumber(std::string_view(text).substr(0, comma));
    const std::optional<int> t = comma == std::string::npos ? std::nullopt : WholeNumber(std::string_view(text).substr(comma + 1));
    if (!p || !t) {
        run.Err << "mrvn export: --pair " << text << ": P,T is wanted, a person and a topic by number (1,61)\n";
        return false;
    }
    if (!IsPerson(*p) || !IsTopic(*t)) {
        run.Err << "mrvn export: --pair " << text << ": persons are 1 to 47 and topics 61 to 310\n";
        return false;
    }
    // Set only when both numbers are good; after a refusal the caller's values are unchanged.
    person = *p;
    topic = *t;
    return true;
}

// The choices that the kind needs, and only those; false, with its line, when they are wrong.
bool CheckChoices(const ExportOptions& o, int row, CommandRun& run) {
    if (row == 7 && o.Pair.empty()) {
        run.Err << "mrvn export: memo needs --pair P,T: the person and topic of the memo\n";
        return false;
    }
    if (row == 8 && !o.HasIndex) {
        run.Err << "mrvn export: memos-index needs --index K: a person (1 to 47) or a topic (61 to 310)\n";
        return false;
    }
    if (row != 7 && !o.Pair.empty()) {
        run.Err << "mrvn export: --pair is for memo only\n";
        return false;
    }
    if (row != 8 && o.HasIndex) {
        run.Err << "mrvn export: --index is for memos-index only\n";
        return false;
    }
    if (o.HasIndex && !IsPerson(o.Index) && !IsTopic(o.Index)) {
        run.Err << "mrvn export: --index " << o.Index << ": a person is 1 to 47, a topic 61 to 310\n";
        return false;
    }
    return true;
}

// A topic that the family's file does not hold: no memo can be asked of it.
bool TopicInFamily(const FamilyForCommand& f, int topic, CommandRun& run) {
    // A person's number passes too, since --index may name either. In a family whose LastTopic is
    // 100, topic 101 is in the general range but is refused here.
    if (!IsTopic(topic) || topic <= f.P.View.LastTopic) return true;
    run.Err << f.Path << ": topic " << topic << " is not in this family (its topics end at " << f.P.View.LastTopic << ")\n";
    return false;
}

void Export(const ExportOptions& o, CommandRun& run) {
    // The command line accepts only names from kKinds, so at() finds the row.
    const int row = kKinds.at(o.Kind);
    int person = 0, topic = 0;
    // The order matters: CheckChoices has made sure that memo has a pair before ParsePair reads
    // it.
    if (!CheckChoices(o, row, run) || (row == 7 && !ParsePair(o.Pair, person, topic, run))) {
        run.Status = CommandRun::BadCommandLine;
        return;
    }
    run.Status = CommandRun::BadInput;
    FamilyForCommand f;
    if (!ReadFamilyForCommand(f, o.File, run)) return;
    Program& p = f.P;
    if (row == 7) {
        if (!TopicInFamily(f, topic, run)) return;
        p.MemoPerson = static_cast<std::int16_t>(person);
        p.MemoTopic = static_cast<std::int16_t>(topic);
    }
    if (row == 8) {
        if (!TopicInFamily(f, o.Index, run)) return;
        p.View.MemoIndex = static_cast<std::int16_t>(o.Index);
    }

    // Opened only after the family and the topic have passed, so a wrong input makes no output
    // file.
    CommandOutput out(run, o.Out, o.Force);
    if (!out.Begin(o.File)) return;
    // The export's own text-file forms: code page 437 with CR LF, or UTF-8 with LF.
    p.Export.TextFilesUtf8 = o.Utf8;
    // The sink passes back 0 or an errno. It refers to the local out, so it must be cleared before
    // this function ends.
    p.Export.ExportSink = [&](std::string_view bytes) { return out.Write(bytes); };
    p.Export.ExportChoiceRow = static_cast<std::int16_t>(row);
    p.Export.ExportStopped = false;
    p.Export.ExportError = 0;
    WriteExportOutput(p);
    CloseExportChannel(p);
    p.Export.ExportSink = nullptr;
    if (f.P.LastError != 0) {
        // A memo that could not be read: the output would lack it, so there is none.
        run.Err << FileFailure(o.File, f.P.LastError) << " (a memo)\n";
        return;
    }
    // ExportError is not looked at, because out remembers a failed write itself and Finish reports
    // it.
    if (out.Finish(false)) run.Status = CommandRun::Done;
}

}  // namespace

void AddExportCommand(CLI::App& app, CommandRun& run) {
    auto o = std::make_shared<ExportOptions>();
    CLI::App* cmd = app.add_subcommand("export", "Write one of the export menu's outputs of a family file");
    std::vector<std::string> names;
    for (const auto& [name, row] : kKinds) names.push_back(name);
    cmd->add_option("KIND", o->Kind, "tree, people, memo, memos-index, memos-persons, memos-topics, matchups-persons or matchups-categories")
        ->required()
        ->check(CLI::IsMember(names));
    cmd->add_option("FILE", o->File, "The family file (.MRV)")->required();
    cmd->add_option("--pair", o->Pair, "memo: the person P (1-47) and topic T (61-310) of the memo, as P,T");
    CLI::Option* index = cmd->add_option("--index", o->Index, "memos-index: the person (1-47) or topic (61-310) whose memos are written");
    cmd->add_flag("--utf8", o->Utf8, "UTF-8 with LF line ends instead of code page 437 with CR LF");
    cmd->add_option("-o,--output", o->Out, "Write to this new file instead of standard output");
    cmd->add_flag("--force", o->Force, "Let -o replace an existing file");
    cmd->callback([o, index, &run] {
        // Only the option's count shows whether --index was typed, and it is known only once
        // parsing is done.
        o->HasIndex = index->count() > 0;
        Export(*o, run);
    });
}
