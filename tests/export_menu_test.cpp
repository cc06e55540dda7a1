// The export menu on the headless console: pointer and marks, the two destination dialogs, the
// notices on the way, and printing to sinks that the tests capture.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "InChildProcess.h"
#include "export/FamilyTreeChart.h"
#include "export_fixture.h"
#include "workspace_family.h"

namespace {

constexpr int kBox = AttrOf(0, 7);  // BoxFg on BoxBg, colour answer

// A family with memos: Ann's birth date (1, 61) and (1, 63), Bob's (2, 62).
struct MenuFamily {
    ExportProgram s;
    const TempDir& dir = s.dir;
    Program& p = s.p;
    Harness& h = s.h;
    const std::string a = "\r--> Memo: Ann Jones, " + Pad("Birth Date") + "\r\n" + Crlf({"", "1 May 1960", "", "============"});
    const std::string b = "\r--> Memo: Ann Jones, " + Pad("Topic 63") + "\r\n" + Crlf({"", "only", "", "============"});

    MenuFamily() {
        s.NewFamily("Ann Jones", "Female", "1 May 1960");
        s.Topics(63);
        StoreEntry(p, 2, "Bob");
        s.Memo(1, 63, {"only"});
        s.Memo(2, 62, {"Bob's"});
        p.MemoPerson = 0;
        p.MemoTopic = 0;
    }
    std::string Chart() { return s.ToFile(FamilyTreeChart); }
};

}  // namespace

TEST(ExportMenu, DrawnWithItsMarksAndPointer) {
    MenuFamily f;
    f.p.NoticePlacement = 5;
    f.s.Menu({});
    const Harness& h = f.h;
    EXPECT_EQ(f.p.NoticePlacement, 6);
    const std::string status = " ■Export          │ <ESC-Leave This Menu> <↕-Move> <SPACE-Select> <ENTER-Send>";
    EXPECT_EQ(h.Row(25), status + std::string(80 - cp437::FromUtf8(status).size(), ' '));
    EXPECT_EQ(h.Text(1, 34, 1), "╔");
    EXPECT_EQ(h.Text(21, 79, 1), "╝");
    const struct { int row, col; std::string text; } lines[] = {
        {2, 37, "EXPORT:"},
        {4, 37, "► (x)  Graphical Family Tree"},
        {5, 37, "  ( )  List of People and Descriptions"},
        {6, 37, std::string(40, ' ')},
        {7, 37, "  ( )  Current Memo Only"},
        {8, 37, "  ( )  Memos for 'Birth Date'"},
        {9, 37, "  ( )  Memos for All Persons"},
        {10, 37, "  ( )  Memos for All Topics"},
        {12, 37, "  ( )  Match-Ups for All Persons"},
        {13, 37, "  ( )  Match-Ups for All Categories"},
        {14, 37, std::string(40, '_')},
        {16, 37, "SEND TO:"},
        {18, 37, "  (x)  Printer"},
        {19, 37, "  ( )  Text File"},
    };
    for (const auto& l : lines) EXPECT_EQ(h.Text(l.row, l.col, static_cast<int>(cp437::FromUtf8(l.text).size())), l.text) << l.row;
    EXPECT_EQ(h.Attr(8, 39), kBox);
    EXPECT_TRUE(f.p.Screen.CursorVisible());
    EXPECT_EQ(f.p.Screen.CursorRow(), 4);
    EXPECT_EQ(f.p.Screen.CursorCol(), 37);

    // The memo index is a person: its name, without trailing blanks.
    f.p.View.MemoIndex = 2;
    f.s.Menu({});
    EXPECT_EQ(h.Text(8, 39, 21), "( )  Memos for 'Bob' ");
}

TEST(ExportMenu, PointerMovesOverTheRowsInUse) {
    const struct { int from; std::string key; int to; } cases[] = {
        {4, KeyDown, 5},  {5, KeyDown, 7},   {7, KeyDown, 8},  {10, KeyDown, 12}, {13, KeyDown, 18},
        {18, KeyDown, 19}, {19, KeyDown, 19}, {19, KeyUp, 18},  {18, KeyUp, 13},   {12, KeyUp, 10},
        {7, KeyUp, 5},    {5, KeyUp, 4},     {4, KeyUp, 4},    {9, KeyLeft, 9},   {9, "a", 9},
    };
    for (const auto& c : cases) {
        MenuFamily f;
        f.p.Export.ExportPointerRow = static_cast<std::int16_t>(c.from);
        f.s.Menu({c.key});
        EXPECT_EQ(f.p.Export.ExportPointerRow, c.to) << c.from;
        EXPECT_EQ(f.h.Text(c.to, 37, 1), "►") << c.from;
        if (c.to != c.from) {
            EXPECT_EQ(f.h.Text(c.from, 37, 1), " ") << c.from;
        }
    }
}

TEST(ExportMenu, SpaceMarksAnOutputOrADestination) {
    const struct { int row, choice, destination; } cases[] = {
        {19, 4, 19}, {18, 4, 18}, {13, 13, 18}, {8, 8, 18}, {5, 5, 18},
    };
    for (const auto& c : cases) {
        MenuFamily f;
        f.p.Export.ExportPointerRow = static_cast<std::int16_t>(c.row);
        f.s.Menu({KeySpace});
        EXPECT_EQ(f.p.Export.ExportChoiceRow, c.choice) << c.row;
        EXPECT_EQ(f.p.Export.ExportDestinationRow, c.destination) << c.row;
        for (int row : {4, 5, 7, 8, 9, 10, 12, 13, 18, 19})
            EXPECT_EQ(f.h.Text(row, 40, 1), row == c.choice || row == c.destination ? "x" : " ") << c.row << " " << row;
    }
}

TEST(ExportMenu, CurrentMemoOnlyNeedsACurrentMemo) {
    // Marked, with the pointer elsewhere: the check is made and nothing is sent.
    MenuFamily f;
    f.s.PortToFile(1, "PRINTED1.OUT");
    f.p.Export.ExportChoiceRow = 7;
    f.p.MemoPerson = 1;  // half a pair
    f.s.Menu({KeyEnter});
    EXPECT_EQ(f.s.NoticeLines(), "There is no current|memo available.");
    f.s.Menu({KeyEnter, "k"});
    EXPECT_NE(f.h.Text(21, 32, 15), "(x)  Printer #1");  // no printer dialog
    EXPECT_EQ(f.h.Text(4, 37, 1), "►");                  // the menu drawn again
    EXPECT_FALSE(f.dir.Has("PRINTED1.OUT"));

    // The pointer on it, but another output marked: the marked one is sent.
    MenuFamily g;
    g.s.PortToFile(1, "PRINTED1.OUT");
    g.p.Export.ExportPointerRow = 7;
    EXPECT_TRUE(g.s.Menu({KeyEnter, KeyEnter, "k", KeyEsc}));
    EXPECT_EQ(g.dir.Read("PRINTED1.OUT"), std::string(1, '\0') + g.Chart());
}

TEST(PrinterDialog, OpensTheMarkedPrinterNotTheOneUnderThePointer) {
    MenuFamily f;
    f.s.PortToFile(1, "PRINTED1.OUT");
    f.s.PortToFile(2, "PRINTED2.OUT");
    f.s.Menu({KeyEnter, KeyDown, KeySpace, KeyUp});
    EXPECT_EQ(f.h.Text(21, 30, 17), "► ( )  Printer #1");
    EXPECT_EQ(f.h.Text(22, 30, 17), "  (x)  Printer #2");
    EXPECT_EQ(f.h.Text(4, 37, 1), " ");  // the menu's pointer is blanked while the dialog is open

    f.s.Menu({KeyEnter, KeyDown, KeySpace, KeyUp, KeyEnter});
    EXPECT_EQ(f.s.NoticeLines(), "      [done]|");
    EXPECT_TRUE(f.s.Menu({"k", KeyEsc}));
    EXPECT_FALSE(f.dir.Has("PRINTED1.OUT"));
    EXPECT_EQ(f.dir.Read("PRINTED2.OUT"), std::string(1, '\0') + f.Chart());
    EXPECT_FALSE(f.p.Lpt.IsOpen());

    // Opened again, it starts on printer #1, whatever was chosen before.
    f.s.Menu({KeyEnter});
    EXPECT_EQ(f.h.Text(21, 30, 17), "► (x)  Printer #1");
    EXPECT_EQ(f.h.Text(22, 30, 17), "  ( )  Printer #2");
}

TEST(PrinterDialog, APrinterThatIsNotReadyGivesNotice9058AndTheDialogStays) {
    const struct { const char* what; PrinterSink sink; } cases[] = {
#ifndef _WIN32  // FIFOs are POSIX only
        {"a FIFO that no one reads", PrinterSink{PrinterSink::Kind::Device, "FIFO", {}}},
#endif
        {"a port that is off", PrinterSink{}},
        {"a spooler that cannot be started", PrinterSink{PrinterSink::Kind::Spooler, "", {"/nonexistent/lp"}}},
    };
    for (const auto& c : cases) {
        MenuFamily f;
#ifndef _WIN32
        ASSERT_EQ(::mkfifo(f.dir.Host("FIFO").c_str(), 0600), 0);
#endif
        PrinterSink sink = c.sink;
        if (sink.Type == PrinterSink::Kind::Device) sink.Path = f.dir.Host(sink.Path);
        f.p.Lpt.SetSink(1, sink);
        f.s.Menu({KeyEnter, KeyEnter});
        EXPECT_EQ(f.s.NoticeLines(), "Printer is not|ready.") << c.what;
        EXPECT_EQ(f.p.LastError, 68) << c.what;
        EXPECT_FALSE(f.p.Lpt.IsOpen()) << c.what;

        // After the notice the dialog is drawn again; ESC there sends nothing and shows no "[done]".
        f.s.Menu({KeyEnter, KeyEnter, "k"});
        EXPECT_EQ(f.h.Text(21, 30, 17), "► (x)  Printer #1") << c.what;
        EXPECT_TRUE(f.s.Menu({KeyEnter, KeyEnter, "k", KeyEsc, KeyEsc})) << c.what;
        EXPECT_EQ(f.h.Text(17, 19, 14), "Printer is not") << c.what;  // and no "[done]" over it
    }
}

// ESC stops the printout before the next memo; other keys typed meanwhile are thrown away.
TEST(PrinterDialog, EscWhilePrintingStopsBeforeTheNextMemo) {
    MenuFamily f;
    f.s.PortToFile(1, "PRINTED1.OUT");
    f.p.Export.ExportChoiceRow = 9;
    f.p.MemoPerson = 2;
    f.p.MemoTopic = 62;
    f.p.MemoPosition = f.p.Family.MemoPositionTable(2, 62);
    const std::int32_t position = f.p.MemoPosition;
    f.h.Keys({KeyEnter, KeyEnter});
    f.h.con.PushIdle(1);         // the poll before memo (1, 61) finds no key
    f.h.Keys({"x", "y", KeyF8});  // the poll before (1, 63) throws them all away
    f.h.con.PushIdle(1);
    f.h.Keys({KeyEsc, "k"});     // the poll before (2, 62), and the notice closed
    f.h.Keys({KeyEsc});          // the menu left
    ASSERT_TRUE(f.s.Run());
    EXPECT_EQ(f.h.Text(17, 19, 15), "Printing cancel");  // what the menu's frame leaves of the notice
    EXPECT_EQ(f.dir.Read("PRINTED1.OUT"), std::string(1, '\0') + f.a + f.b);
    EXPECT_FALSE(f.p.Lpt.IsOpen());
    EXPECT_EQ(f.p.MemoPerson, 2);
    EXPECT_EQ(f.p.MemoTopic, 62);
    EXPECT_EQ(f.p.MemoPosition, position);
}

TEST(PrinterDialog, AllOfAPrintoutAndThenDone) {
    MenuFamily f;
    f.s.PortToFile(1, "PRINTED1.OUT");
    f.p.Export.ExportChoiceRow = 8;
    f.p.View.MemoIndex = 1;
    f.h.Keys({KeyEnter, KeyEnter});
    f.h.con.PushIdle(2);
    f.h.Keys({"k"});
    f.s.Run();
    EXPECT_EQ(f.h.Text(17, 19, 12), "      [done]");
    EXPECT_EQ(f.dir.Read("PRINTED1.OUT"), std::string(1, '\0') + f.a + f.b);
    EXPECT_FALSE(f.p.Lpt.IsOpen());
}

// A spooler gets the job as UTF-8 without the readiness byte; one that fails when the job is
// complete gives notice 9058 instead of "[done]". A spooler command is a POSIX printer only.
#ifndef _WIN32
TEST(PrinterDialog, ASpoolerThatFailsAtTheEndIsReported) {
    MenuFamily f;
    const std::string job = f.dir.Host("job");
    const struct { std::vector<std::string> command; std::string notice; } cases[] = {
        {{"sh", "-c", "cat > '" + job + "'"}, "      [done]|"},
        {{"sh", "-c", "cat > '" + job + "'; exit 1"}, "Printer is not|ready."},
    };
    for (const auto& c : cases) {
        f.p.Lpt.SetSink(1, PrinterSink{PrinterSink::Kind::Spooler, "", c.command});
        f.s.Menu({KeyEnter, KeyEnter});
        EXPECT_EQ(f.s.NoticeLines(), c.notice);
        EXPECT_EQ(f.dir.Read("job"), f.Chart());
        EXPECT_FALSE(f.p.Lpt.IsOpen());
    }
}
#endif

TEST(TextFileDialog, NamesAcceptedAndRefused) {
    const struct { std::string typed, file, notice; } cases[] = {
        {"notes", "NOTES.TXT", ""},
        {"notes.txt", "NOTES.TXT", ""},
        {"c:\\work\\notes", "work/NOTES.TXT", ""},
        {"/work/Notes.Txt", "work/NOTES.TXT", ""},
        {"notes.doc", "", "Not a valid name|for this file."},
        {"c:", "", "Not a valid name|for this file."},
        {"ninechars", "", "Not a valid name|for this file."},
        {"eightchr", "EIGHTCHR.TXT", ""},
        {"prn", "", "Not a valid name|for this file."},
        {"no*good", "", "Not a valid name|for this file."},
        {"nowhere\\notes", "", "Disk error or not|valid path name."},
    };
    for (const auto& c : cases) {
        MenuFamily f;
        std::filesystem::create_directory(f.dir.Host("work"));
        f.p.Export.ExportDestinationRow = 19;
        f.s.Menu({KeyEnter, c.typed, KeyEnter});
        if (!c.notice.empty()) {
            EXPECT_EQ(f.s.NoticeLines(), c.notice) << c.typed;
            EXPECT_EQ(f.dir.Names(), (std::vector<std::string>{"(DELETE!.ME)", "work"})) << c.typed;
            continue;
        }
        EXPECT_EQ(f.s.NoticeLines(), "      [done]|") << c.typed;
        EXPECT_EQ(f.dir.Read(c.file), f.Chart()) << c.typed;
        EXPECT_EQ(f.p.Export.ExportFileName, c.typed);
        EXPECT_EQ(f.p.Export.ExportFile, 0);
    }
}

// A name that is no plain file, such as a pipe that nobody writes to, is refused like a name
// that cannot be used, and never holds the program up (the test runs in a child process, so that
// a program that waits for good fails it).
#ifndef _WIN32  // FIFOs are POSIX only
TEST(TextFileDialog, APipeIsRefusedWithoutWaiting) {
    const std::string got = InChildProcess([] {
        MenuFamily f;
        if (::mkfifo(f.dir.Host("OUT2.TXT").c_str(), 0600) != 0) return std::string("<no fifo>");
        f.p.Export.ExportDestinationRow = 19;
        f.s.Menu({KeyEnter, "out2", KeyEnter});
        std::string names;
        for (const std::string& name : f.dir.Names()) names += " " + name;
        return f.s.NoticeLines() + names;
    });
    EXPECT_EQ(got, "Disk error or not|valid path name. (DELETE!.ME) OUT2.TXT");
}
#endif

TEST(TextFileDialog, TheNameStaysBelowTheMenuAfterTheExport) {
    MenuFamily f;
    f.p.Export.ExportDestinationRow = 19;
    f.p.Export.ExportChoiceRow = 5;
    EXPECT_TRUE(f.s.Menu({KeyEnter, "people", KeyEnter, "k", KeyEsc}));
    EXPECT_EQ(f.h.Text(22, 28, 36), " people" + std::string(29, ' '));
    EXPECT_EQ(f.h.Attr(22, 29), kBox);
    EXPECT_EQ(f.dir.Read("PEOPLE.TXT").substr(0, 2 + 23 + 6 + 23 + 2), "\r\n" + Pad("Ann Jones") + "      " + Pad("Subject") + "\r\n");
}

TEST(TextFileDialog, AnExistingFileIsNeverReplaced) {
    for (const std::string existing : {"NOTES.TXT", "notes.txt"}) {
        MenuFamily f;
        f.dir.Write(existing, "keep me");
        f.p.Export.ExportDestinationRow = 19;
        f.s.Menu({KeyEnter, "notes", KeyEnter});
        EXPECT_EQ(f.s.NoticeLines(), "This file already|exists.") << existing;
        // The prompt comes back with the text kept; ESC leaves it as the last name typed.
        EXPECT_TRUE(f.s.Menu({KeyEnter, "notes", KeyEnter, "k", KeyEsc, KeyEsc})) << existing;
        EXPECT_EQ(f.p.Export.ExportFileName, "notes");
        EXPECT_EQ(f.dir.Read(existing), "keep me") << existing;
        EXPECT_EQ(f.dir.Names(), (std::vector<std::string>{"(DELETE!.ME)", existing}));
    }
}

// A file that another program makes between the test for the name and the creation is left
// as that program made it.
TEST(TextFileDialog, AFileThatAppearsAfterTheTestIsNotReplaced) {
    MenuFamily f;
    f.p.Export.ExportDestinationRow = 19;
    int opens = 0;
    f.h.files.SetFaultHook([&](FileOp op, const std::string& path) {
        // The test for the name finds nothing, so the first open the hook sees is the creation.
        if (op == FileOp::Open && path.ends_with("NOTES.TXT") && ++opens == 1) f.dir.Write("NOTES.TXT", "theirs");
        return 0;
    });
    f.s.Menu({KeyEnter, "notes", KeyEnter});
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(f.s.NoticeLines(), "This file already|exists.");
    EXPECT_EQ(f.dir.Read("NOTES.TXT"), "theirs");
    EXPECT_EQ(f.p.Export.ExportFile, 0);
}

TEST(TextFileDialog, EscWritesNothingAndKeepsTheTextOfThatEdit) {
    MenuFamily f;
    f.p.Export.ExportDestinationRow = 19;
    f.p.Export.ExportFileName = "earlier";
    // Refused, typed on, and given up: the text of the last edit as it began.
    EXPECT_TRUE(f.s.Menu({KeyEnter, "notes.doc", KeyEnter, "k", "x", KeyEsc, KeyEsc}));
    EXPECT_EQ(f.p.Export.ExportFileName, "notes.doc");
    EXPECT_EQ(f.h.Text(22, 28, 11), " notes.doc ");
    EXPECT_EQ(f.dir.Names(), std::vector<std::string>{"(DELETE!.ME)"});
    // Given up at once: the typed text starts empty each time the dialog opens.
    EXPECT_TRUE(f.s.Menu({KeyEnter, KeyEsc, KeyEsc}));
    EXPECT_EQ(f.p.Export.ExportFileName, "");
}

// A line that does not reach the disk ends the export without "[done]": a full disk has told
// of itself through the trap, any other failure gives notice 1.
TEST(TextFileDialog, AFailedWriteIsNotReportedAsDone) {
    const struct { int error; std::string notice; } cases[] = {
        {EIO, "Disk error or not|valid path name."},
        {ENOSPC, "Disk full!  Cannot|copy to disk file."},
    };
    for (const auto& c : cases) {
        MenuFamily f;
        f.p.Export.ExportDestinationRow = 19;
        f.h.files.SetFaultHook([&](FileOp op, const std::string& path) {
            return op == FileOp::Write && path.ends_with("OUT.TXT") ? c.error : 0;
        });
        f.s.Menu({KeyEnter, "out", KeyEnter, "k"});
        // The notice, closed: what the menu's frame leaves of it, and no "[done]" after it.
        EXPECT_EQ(f.h.Text(17, 19, 15), c.notice.substr(0, 15)) << c.error;
        EXPECT_EQ(f.h.Text(4, 37, 1), "►") << c.error;
        EXPECT_EQ(f.p.Export.ExportFile, 0);
        // What was written of it does not stay to pass for the whole output.
        EXPECT_FALSE(f.dir.Has("OUT.TXT")) << c.error;
    }
}

// F9 from the workspace: the menu, and on ESC the whole workspace again; the marks stay.
TEST(ExportMenu, FromTheWorkspaceAndBack) {
    Harness h;
    SetUpFamily(h, TreeShape::Full);
    h.p.Export.ExportPointerRow = 4;
    h.p.Export.ExportChoiceRow = 4;
    h.p.Export.ExportDestinationRow = 18;
    RunKeys(h, {KeyF9, KeyDown, KeySpace, KeyEsc});
    EXPECT_EQ(h.p.Screen.ClearCount(), 2);
    EXPECT_EQ(h.p.NoticePlacement, 3);
    EXPECT_EQ(h.Text(25, 1, 12), " ■Tree Mode ");
    EXPECT_NE(h.Text(1, 34, 1), "╔");
    RunKeys(h, {KeyF9});
    EXPECT_EQ(h.Text(5, 37, 38), "► (x)  List of People and Descriptions");
    EXPECT_EQ(h.p.NoticePlacement, 6);
}
