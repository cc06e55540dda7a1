// mrvn export: every kind, byte for byte what the screen's export to a text file writes for the
// same family and choices; UTF-8 with LF; an output file that never replaces one unless
// --force; and the command lines and families it refuses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../bench/MaximalFamily.h"
#include "cli/ExportCommand.h"
#include "cli_fixture.h"
#include "platform/HostPath.h"
#include "export_fixture.h"

namespace {

struct Kind {
    const char* Name;
    int Row;
};
const Kind kKinds[] = {
    {"tree", 4},           {"people", 5},       {"memo", 7},           {"memos-index", 8},
    {"memos-persons", 9},  {"memos-topics", 10}, {"matchups-persons", 12}, {"matchups-categories", 13},
};

CommandResult Export(const std::vector<std::string>& args) {
    std::vector<std::string> all{"export"};
    all.insert(all.end(), args.begin(), args.end());
    return RunCommand({AddExportCommand}, all);
}

// Every kind from the command line against the screen's export, with the memo (person, topic)
// as the pair and both a person's and a topic's memos for memos-index. `p` has the family open
// in `hostDir`, whose file the command reads at `path`.
void EveryKindAsTheScreenWritesIt(Program& p, HeadlessConsole& con, const std::string& hostDir, const std::string& path,
                                  int person, int topic) {
    ASSERT_NE(p.Family.MemoPositionTable(person, topic), 0) << "the pair has a memo";
    for (const Kind& k : kKinds) {
        std::vector<std::vector<std::string>> choices = {{}};
        if (k.Row == 7) choices = {{"--pair", std::to_string(person) + "," + std::to_string(topic)}};
        if (k.Row == 8) choices = {{"--index", std::to_string(person)}, {"--index", std::to_string(topic)}};
        for (const auto& choice : choices) {
            p.MemoPerson = static_cast<std::int16_t>(person);
            p.MemoTopic = static_cast<std::int16_t>(topic);
            if (k.Row == 8) p.View.MemoIndex = static_cast<std::int16_t>(std::stoi(choice[1]));
            const std::string screen = ScreenExport(p, con, hostDir, k.Row);
            ASSERT_FALSE(screen.empty()) << k.Name;
            std::vector<std::string> args{k.Name, path};
            args.insert(args.end(), choice.begin(), choice.end());
            const CommandResult r = Export(args);
            EXPECT_EQ(r.Status, 0) << k.Name << ": " << r.Err;
            EXPECT_EQ(r.Err, "") << k.Name;
            EXPECT_TRUE(r.Out == screen) << k.Name << " " << (choice.empty() ? "" : choice[1]) << ": " << r.Out.size()
                                         << " bytes from the command line, " << screen.size() << " from the screen";
        }
    }
    // To a file, the same bytes.
    const std::string out = hostDir + "/chart.txt";
    const CommandResult r = Export({"tree", path, "-o", out});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(ReadHost(out), ScreenExport(p, con, hostDir, 4));
}

// The folder's names, sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(ExportCommand, EveryKindOfTheSampleFamilyAsTheScreenWritesIt) {
    ExportProgram s;
    const std::string path = CopySample(s.dir);
    OpenAsTheScreenDoes(s, "SAMPLE");
    // The subject's first memo, and a topic.
    int topic = FirstTopic;
    while (s.p.Family.MemoPositionTable(1, topic) == 0) ++topic;
    EveryKindAsTheScreenWritesIt(s.p, s.h.con, s.dir.path, path, 1, topic);
}

TEST(ExportCommand, EveryKindOfAMaximalFamilyAsTheScreenWritesIt) {
    bench::Folder dir;
    bench::BenchProgram<> b(dir.path);
    bench::SavedMaximalFamily(b.p, dir);
    b.p.Export.ExportPointerRow = 4;
    EveryKindAsTheScreenWritesIt(b.p, b.con, dir.path, dir.File("MAXIMAL.MRV"), 47, LastTopicSlot);
}

// UTF-8: each CR LF a LF, the lone CR before a memo's heading left out, every other byte its
// glyph as the screen shows it, a byte 10 inside a text too.
TEST(ExportCommand, Utf8WithLineFeeds) {
    TempDir dir;
    HandFile f(61);
    f.NewView();
    f.Entry(1, "Zo\x89 \xb0\x01");  // ë, ░ and ☺
    f.Entry(-1, "a\nb");
    f.Entry(61, "Topic");
    f.AddMemo(1, 61, "caf\x82\r\rend\x7f");  // é, and an empty line inside
    dir.Write("F.MRV", f.bytes);

    const CommandResult people = Export({"people", dir.Host("F.MRV"), "--utf8"});
    EXPECT_EQ(people.Status, 0) << people.Err;
    std::string expected = "\nZoë ░☺" + std::string(17, ' ') + std::string(6, ' ') + "a◙b" + std::string(20, ' ') + "\n";
    for (int k = 2; k <= 47; ++k) {
        expected += std::string(23, ' ') + "\n";
        if (k == 9 || k == 18 || k == 27 || k == 32 || k == 37 || k == 42 || k == 47) expected += "\n";
    }
    EXPECT_EQ(people.Out, expected);

    const CommandResult memo = Export({"memo", dir.Host("F.MRV"), "--pair", "1,61", "--utf8"});
    EXPECT_EQ(memo.Status, 0) << memo.Err;
    EXPECT_EQ(memo.Out, "--> Memo: Zoë ░☺, Topic" + std::string(18, ' ') + "\n\ncafé\n\nend\n\n============\n");
}

// On the sample family every kind in UTF-8 is the code page 437 output with LF line ends and
// the memo headings' carriage returns left out, character for byte.
TEST(ExportCommand, Utf8OfEveryKindOfTheSampleFamily) {
    TempDir dir;
    const std::string path = CopySample(dir);
    for (const Kind& k : kKinds) {
        std::vector<std::string> args{k.Name, path};
        if (k.Row == 7) args.insert(args.end(), {"--pair", "1,61"});
        if (k.Row == 8) args.insert(args.end(), {"--index", "61"});
        const CommandResult cp437 = Export(args);
        args.push_back("--utf8");
        const CommandResult utf8 = Export(args);
        ASSERT_EQ(utf8.Status, 0) << k.Name << ": " << utf8.Err;
        EXPECT_EQ(utf8.Out.find('\r'), std::string::npos) << k.Name;
        std::string back;
        for (char c : cp437::FromUtf8(utf8.Out)) back += c == '\n' ? std::string("\r\n") : std::string(1, c);
        std::string lines = cp437.Out;
        for (std::size_t at = 0; (at = lines.find("\r--> Memo:", at)) != std::string::npos;) lines.erase(at, 1);
        EXPECT_EQ(back, lines) << k.Name;
    }
}

TEST(ExportCommand, AnOutputFileIsNeverReplacedWithoutForce) {
    TempDir dir;
    const std::string path = CopySample(dir);
    const std::string family = dir.Read("SAMPLE.MRV");
    const std::string out = dir.Host("people.txt");
    dir.Write("people.txt", "keep me");
#ifndef _WIN32  // mode bits and symbolic links: POSIX-only (see files_test)
    ::chmod(out.c_str(), 0640);
#endif

    CommandResult r = Export({"people", path, "-o", out});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, out + ": exists (--force replaces it)\n");
    EXPECT_EQ(dir.Read("people.txt"), "keep me");

    r = Export({"people", path, "-o", out, "--force"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(dir.Read("people.txt"), Export({"people", path}).Out);
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file's permissions stay";
#endif

    // Not even with --force over the family file itself, by any of its names.
#ifdef _WIN32
    std::filesystem::create_hard_link(path, dir.Host("link.MRV"));
#else
    std::filesystem::create_symlink(path, dir.Host("link.MRV"));
#endif
    for (const std::string& target : {path, dir.Host("link.MRV")}) {
        r = Export({"tree", path, "-o", target, "--force"});
        EXPECT_EQ(r.Status, 1) << target;
        EXPECT_EQ(r.Err, target + ": is the file the command reads, never written over\n");
    }
    EXPECT_EQ(dir.Read("SAMPLE.MRV"), family);

    // A folder that is not there: nothing is made.
    r = Export({"tree", path, "-o", dir.Host("none/tree.txt")});
    EXPECT_EQ(r.Status, 1);
    // Windows tells a missing folder on the way (ERROR_PATH_NOT_FOUND) as ENOTDIR, for DOS's 76.
    const int missingFolder = kHostPathStyle == PathStyle::Windows ? ENOTDIR : ENOENT;
    EXPECT_EQ(r.Err, dir.Host("none/tree.txt") + ": cannot be made: " + std::strerror(missingFolder) + "\n");
    EXPECT_EQ(Names(dir.path), (std::vector<std::string>{"SAMPLE.MRV", "link.MRV", "people.txt"}));
}

TEST(ExportCommand, CommandLinesThatAreWrong) {
    TempDir dir;
    const std::string path = CopySample(dir);
    const struct {
        std::vector<std::string> args;
        std::string message;  // the start of the line on standard error; "" for one of CLI11's
    } cases[] = {
        {{"bogus", path}, ""},
        {{"tree"}, ""},
        {{"memos-index", path, "--index", "x"}, ""},
        {{"memo", path}, "mrvn export: memo needs --pair P,T"},
        {{"memo", path, "--pair", "1"}, "mrvn export: --pair 1: P,T is wanted"},
        {{"memo", path, "--pair", "1,61,2"}, "mrvn export: --pair 1,61,2: P,T is wanted"},
        {{"memo", path, "--pair", "a,61"}, "mrvn export: --pair a,61: P,T is wanted"},
        {{"memo", path, "--pair", " 1,61"}, "mrvn export: --pair  1,61: P,T is wanted"},
        {{"memo", path, "--pair", "0,61"}, "mrvn export: --pair 0,61: persons are 1 to 47 and topics 61 to 310"},
        {{"memo", path, "--pair", "48,61"}, "mrvn export: --pair 48,61: persons are"},
        {{"memo", path, "--pair", "1,60"}, "mrvn export: --pair 1,60: persons are"},
        {{"memo", path, "--pair", "1,311"}, "mrvn export: --pair 1,311: persons are"},
        {{"memos-index", path}, "mrvn export: memos-index needs --index K"},
        {{"memos-index", path, "--index", "48"}, "mrvn export: --index 48: a person is 1 to 47, a topic 61 to 310"},
        {{"memos-index", path, "--index", "0"}, "mrvn export: --index 0: a person is"},
        {{"tree", path, "--pair", "1,61"}, "mrvn export: --pair is for memo only"},
        {{"memo", path, "--pair", "1,61", "--index", "1"}, "mrvn export: --index is for memos-index only"},
    };
    for (const auto& c : cases) {
        const CommandResult r = Export(c.args);
        EXPECT_EQ(r.Status, 2) << c.args[0] << " " << r.Err;
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        if (!c.message.empty()) {
            EXPECT_TRUE(r.Err.starts_with(c.message)) << r.Err;
        }
    }
}

TEST(ExportCommand, FamiliesAndChoicesThatTheFamilyCannotServe) {
    TempDir dir;
    const std::string path = CopySample(dir);  // topics 61 to 72
    dir.Write("NOTES.MRV", "not a family");
    std::filesystem::create_directory(dir.Host("FOLDER.MRV"));
    dir.Write("a\\b.MRV", HandFile(61).bytes);
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"tree", dir.Host("NONE.MRV")}, dir.Host("NONE.MRV") + ": no such file\n"},
        {{"tree", dir.Host("NOTES.MRV")}, dir.Host("NOTES.MRV") + ": not a family file that the program can use\n"},
        {{"tree", dir.Host("FOLDER.MRV")}, dir.Host("FOLDER.MRV") + ": not a plain file that can be read\n"},
        // A "\\" is a character of a name on POSIX, which the program's names cannot hold, and
        // a separator on Windows, where a\\b.MRV is then a file in a folder that is not there.
        {{"tree", dir.Host("a\\b.MRV")},
         dir.Host("a\\b.MRV") + (kHostPathStyle == PathStyle::Windows ? ": no such folder on the way to it\n"
                                                                    : ": a name that the program's files cannot stand for\n")},
        {{"memo", path, "--pair", "1,73"}, path + ": topic 73 is not in this family (its topics end at 72)\n"},
        {{"memos-index", path, "--index", "300"}, path + ": topic 300 is not in this family (its topics end at 72)\n"},
    };
    for (const auto& c : cases) {
        const CommandResult r = Export(c.args);
        EXPECT_EQ(r.Status, 1) << c.args[1];
        EXPECT_EQ(r.Err, c.message);
        EXPECT_EQ(r.Out, "");
    }
    // A pair without a memo is written as the screen writes it: as nothing.
    const CommandResult none = Export({"memo", path, "--pair", "47,72"});
    EXPECT_EQ(none.Status, 0) << none.Err;
    EXPECT_EQ(none.Out, "");
}

TEST(ExportCommand, StandardOutputThatTakesNothing) {
    TempDir dir;
    const std::string path = CopySample(dir);
    std::ostream closed(nullptr);  // every write fails
    const CommandResult r = RunCommand({AddExportCommand}, {"export", "memos-persons", path}, &closed);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, "standard output: cannot be written\n");
}
