// Each output of an export in its own form: a code page 437 text file and a printer device get
// the bytes as they are with CR LF, a UTF-8 text file (MRVN_TEXT_FILES=utf8) UTF-8 with LF, a
// spooler UTF-8 with CR LF; in UTF-8 the control codes of a family's texts are their glyphs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "export/TextFileFormNamed.h"
#include "export_fixture.h"

namespace {

// A family whose texts hold control codes, as a family file made by hand can: ESC and BEL in
// the subject's name, ESC in her description, ESC, BEL, TAB, LF and NUL in a memo; and a letter
// of code page 437 beyond ASCII in a topic.
struct ControlFamily {
    ExportProgram s;
    Program& p = s.p;

    ControlFamily() {
        s.NewFamily("Ann Jones", "Female", "");
        StoreEntry(p, 1, "Ann \x1b[2J\x07Jones");
        StoreEntry(p, -1, "Subject \x1b[0m");
        s.Topics(62);
        StoreEntry(p, 62, "Geburtsort N\x81rnberg");
        s.Memo(1, 62, {"\x1b]0;x\x07", std::string("a\tb\nc\0d", 7)});
    }

    // The output of the export menu's row `choice` (5: the list of people, 7: the current memo)
    // through destination `destination` (18: printer #1, 19: a text file).
    std::string Export(int choice, int destination) {
        p.Export.ExportChoiceRow = static_cast<std::int16_t>(choice);
        p.Export.ExportDestinationRow = static_cast<std::int16_t>(destination);
        p.MemoPerson = 1;
        p.MemoTopic = 62;
        if (destination == 19) s.Menu({KeyEnter, "out", KeyEnter});
        else s.Menu({KeyEnter, KeyEnter});
        EXPECT_EQ(s.NoticeLines(), "      [done]|");
        const std::string name = destination == 19 ? "OUT.TXT" : "PRINTED";
        std::string bytes = s.dir.Read(name);
        std::filesystem::remove(s.dir.Host(name));
        return bytes;
    }
};

}  // namespace

TEST(ExportForms, EachOutputInItsForm) {
    const std::string cp437Memo = std::string("\r--> Memo: Ann \x1b[2J\x07Jones, Geburtsort N\x81rnberg    \r\n\r\n") +
                                  "\x1b]0;x\x07\r\n" + std::string("a\tb\nc\0d\r\n", 9) + "\r\n============\r\n";
    const std::string cp437List = "\r\n" + Pad("Ann \x1b[2J\x07Jones") + std::string(6, ' ') + Pad("Subject \x1b[0m") + "\r\n";
    const std::string utf8Memo = "--> Memo: Ann ←[2J•Jones, Geburtsort Nürnberg    \n\n←]0;x•\na○b◙c␀d\n\n============\n";
    // The name and the description padded to their 23 characters, with six blanks between.
    const std::string utf8Person = "Ann ←[2J•Jones" + std::string(9 + 6, ' ') + "Subject ←[0m" + std::string(11, ' ');
    const std::string utf8List = "\n" + utf8Person + "\n";
    const std::string spoolerMemo = "\r--> Memo: Ann ←[2J•Jones, Geburtsort Nürnberg    \r\n\r\n←]0;x•\r\na○b◙c␀d\r\n\r\n============\r\n";
    const std::string spoolerList = "\r\n" + utf8Person + "\r\n";

    enum class Sink { File, Device, Spooler };
    const struct Case {
        const char* what;
        Sink sink;
        bool utf8Files;
        std::string memo, listStart;
    } cases[] = {
        {"a code page 437 text file", Sink::File, false, cp437Memo, cp437List},
        {"a UTF-8 text file", Sink::File, true, utf8Memo, utf8List},
        // The setting is for text files: a printer is as it always was.
        {"a printer device, with the readiness byte", Sink::Device, true, std::string(1, '\0') + cp437Memo,
         std::string(1, '\0') + cp437List},
#ifndef _WIN32  // a spooler command (sh here) is a POSIX printer only
        {"a spooler", Sink::Spooler, false, spoolerMemo, spoolerList},
        {"a spooler, the text files UTF-8", Sink::Spooler, true, spoolerMemo, spoolerList},
#endif
    };
    for (const Case& c : cases) {
        ControlFamily f;
        f.p.Export.TextFilesUtf8 = c.utf8Files;
        const std::string printed = f.s.dir.Host("PRINTED");
        if (c.sink == Sink::Device) f.p.Lpt.SetSink(1, PrinterSink{PrinterSink::Kind::Device, printed, {}});
        if (c.sink == Sink::Spooler) f.p.Lpt.SetSink(1, PrinterSink{PrinterSink::Kind::Spooler, "", {"sh", "-c", "cat > '" + printed + "'"}});
        const int destination = c.sink == Sink::File ? 19 : 18;

        EXPECT_EQ(f.Export(7, destination), c.memo) << c.what;
        const std::string list = f.Export(5, destination);
        EXPECT_EQ(list.substr(0, c.listStart.size()), c.listStart) << c.what;
        // The other 53 lines of the list, each with the form's line end and no other CR.
        const std::string end = c.sink == Sink::File && c.utf8Files ? "\n" : "\r\n";
        std::size_t lines = 0, returns = 0;
        for (std::size_t at = 0; (at = list.find(end, at)) != std::string::npos; at += end.size()) ++lines;
        for (char ch : list) returns += ch == '\r';
        EXPECT_EQ(lines, 55u) << c.what;
        EXPECT_EQ(returns, end == "\n" ? 0u : 55u) << c.what;
    }
}

TEST(ExportForms, TheSettingsNames) {
    const struct { const char* value; TextFileForm form; } cases[] = {
        {nullptr, TextFileForm::Cp437CrLf}, {"", TextFileForm::Cp437CrLf},    {"cp437", TextFileForm::Cp437CrLf},
        {"CP437", TextFileForm::Cp437CrLf}, {"utf8", TextFileForm::Utf8Lf},     {"UTF-8", TextFileForm::Utf8Lf},
        {"Utf8", TextFileForm::Utf8Lf},     {"latin1", TextFileForm::Unknown}, {" utf8", TextFileForm::Unknown},
        {"utf", TextFileForm::Unknown},     {"1", TextFileForm::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFileFormNamed(c.value), c.form) << (c.value ? c.value : "(unset)");
}
