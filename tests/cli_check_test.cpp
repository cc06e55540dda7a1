// mrvn check: the reader's refusals as errors with their byte offsets, what the program's writer
// never writes as warnings, on damaged files laid out by hand and on every file of the family
// file fuzzer's corpus.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "InChildProcess.h"
#include "cli/CheckCommand.h"
#include "shell/ViewStateCells.h"
#include "storage/OpenFamilyFile.h"
#include "storage/SaveFamilyFile.h"
#include "storage_fixture.h"

#ifndef MRVN_FAMILY_CORPUS
#error "MRVN_FAMILY_CORPUS names the family file fuzzer's corpus in the source tree"
#endif

namespace fs = std::filesystem;

namespace {

struct Checked {
    int status;
    std::string out, err;
};

// `mrvn check ARGS...` through the command's own registration.
Checked Check(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    CommandRun run{out, err};
    CLI::App app;
    app.allow_windows_style_options(false);  // as the program's own: a path may begin with /
    AddCheckCommand(app, run);
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    reversed.push_back("check");
    app.parse(reversed);
    return {run.Status, out.str(), err.str()};
}

// A new family of one topic with the subject's birth date as its memo, as its first save
// writes it: 1344 bytes of grid, 23 x 109 of entries, 188 of positions, then the memo texts.
HandFile Sound() { return NewFamilyFile("Ann Jones", "Female", "3 March 1961"); }
constexpr std::size_t kMemos = 1344 + 23 * 109 + 188;  // where the memo texts begin

// A family of two topics with three memos in person and topic order.
HandFile ThreeMemos() {
    HandFile f(62);
    f.NewView();
    f.Entry(1, "Ann");
    f.Entry(2, "Bob");
    f.Entry(48, "Female");
    f.Entry(61, "Birth Date");
    f.Entry(62, "School");
    f.AddMemo(1, 61, "one\x7f");
    f.AddMemo(1, 62, "two\rlines\x7f");
    f.AddMemo(2, 61, "three\x7f");
    return f;
}
constexpr std::int32_t kMemos62 = 1344 + 23 * 110 + 188 * 2;  // 4250

std::string Cut(std::string bytes, std::size_t length) { return bytes.substr(0, length); }

}  // namespace

TEST(CheckCommand, ErrorsAndWarningsOfDamagedFiles) {
    TempDir dir;
    const struct {
        const char* name;
        std::string bytes;
        std::string lines;  // each after "F.MRV: "
        int status, strictStatus;
    } cases[] = {
        {"sound", Sound().bytes, "ok", 0, 0},
        {"three memos", ThreeMemos().bytes, "ok", 0, 0},
        {"empty", "", "error at offset 0: the file ends after 0 bytes, within its match-up grid (1344 bytes)", 1, 1},
        {"grid cut", Cut(Sound().bytes, 1343), "error at offset 1343: the file ends after 1343 bytes, within its match-up grid (1344 bytes)", 1, 1},
        {"no signature", [] { auto f = Sound(); f.Cell(47, 47, 25953); return f.bytes; }(),
         "error at offset 1316: the signature is 25953, not 25954: this is no family file", 1, 1},
        {"last topic 311", [] { auto f = Sound(); f.Cell(8, 47, 311); return f.bytes; }(),
         "error at offset 224: the last topic in use is 311, not one of 61 to 310", 1, 1},
        {"positions cut", Cut(Sound().bytes, kMemos - 1),
         "error at offset 4038: the file ends after 4038 bytes, within its memo positions (4039 bytes for topics up to 61)", 1, 1},
        // Each fault of the view state, and a position beyond the file, all told.
        {"view and position", [] { auto f = Sound(); f.Cell(12, 47, 3); f.Cell(2, 47, 61); f.Position(2, 61, 9999); return f.bytes; }(),
         "error at offset 336: the workspace mode is 3, not 0, 1 or 2\n"
         "error at offset 56: the match-up index is 61, not 1 to 60\n"
         "error at offset 3855: the memo of person 2 and topic 61 is at 9999, outside the memo texts (4040 to 4052)", 1, 1},
        {"pointer", [] { auto f = Sound(); f.Cell(1, 47, 61); return f.bytes; }(),
         "error at offset 28: the pointer is 61, neither a person (1 to 47) nor a description (-47 to -1)", 1, 1},
        {"position before the memos", [] { auto f = Sound(); f.Position(1, 61, static_cast<std::int32_t>(kMemos)); return f.bytes; }(),
         "error at offset 3851: the memo of person 1 and topic 61 is at 4039, outside the memo texts (4040 to 4052)", 1, 1},
        {"negative position", [] { auto f = Sound(); f.Position(47, 61, -5); return f.bytes; }(),
         "error at offset 4035: the memo of person 47 and topic 61 is at -5, outside the memo texts (4040 to 4052)", 1, 1},
        // What the reader takes and the writer never writes.
        {"mark", [] { auto f = Sound(); f.Cell(3, 48, 7); return f.bytes; }(),
         "warning at offset 86: the mark of person 3 in category 48 is 7, neither 0 nor -1", 0, 1},
        {"memo index", [] { auto f = Sound(); f.Cell(3, 47, 62); return f.bytes; }(),
         "warning at offset 84: the memo index is topic 62, beyond the last topic in use (61)", 0, 1},
        {"scroll", [] { auto f = Sound(); f.Cell(14, 47, 1); return f.bytes; }(),
         "warning at offset 392: the topic list's scroll is 1, not 0 to 0", 0, 1},
        {"pointer on a category", [] { auto f = Sound(); f.Cell(12, 47, 2); f.Cell(1, 47, 50); f.Cell(2, 47, 49); return f.bytes; }(),
         "warning at offset 28: the pointer is on category 50, beyond the last category in use (48)\n"
         "warning at offset 56: the match-up index is category 49, beyond the last category in use (48)", 0, 1},
        {"memos out of order", [] { auto f = ThreeMemos(); f.Position(1, 61, kMemos62 + 15); f.Position(2, 61, kMemos62 + 1); return f.bytes; }(),
         "warning at offset 3878: the memo of person 1 and topic 62 is at 4255, before the memo of person 1 and topic 61 at 4265, which comes before it\n"
         "warning at offset 3882: the memo of person 2 and topic 61 is at 4251, before the memo of person 1 and topic 62 at 4255, which comes before it",
         0, 1},
        {"memo shared", [] { auto f = ThreeMemos(); f.Position(2, 61, kMemos62 + 7); return f.bytes; }(),
         "warning at offset 4256: the memo of person 2 and topic 61 at 4257 shares its bytes with the memo of person 1 and topic 62 at 4255\n"
         "warning at offset 4264: the 6 bytes at positions 4265 to 4270 belong to no memo", 0, 1},
        {"bytes between and after", [] { auto f = ThreeMemos(); f.Position(1, 61, 0); f.bytes += "zz"; return f.bytes; }(),
         "warning at offset 4250: the 4 bytes at positions 4251 to 4254 belong to no memo\n"
         "warning at offset 4270: the 2 bytes at positions 4271 to 4272 belong to no memo", 0, 1},
        {"no closing byte", Cut(Sound().bytes, Sound().bytes.size() - 1),
         "warning at offset 4039: the memo of person 1 and topic 61 at 4040 runs to the end of the file without its closing byte 127", 0, 1},
        {"seventeen lines", [] { HandFile f(61); f.NewView(); f.Entry(1, "Ann"); f.Entry(48, "F"); f.Entry(61, "T");
                                  std::string memo; for (int i = 0; i < 17; ++i) memo += (i ? "\r" : "") + std::to_string(i);
                                  f.AddMemo(1, 61, memo + "\x7f"); return f.bytes; }(),
         "warning at offset 4039: the memo of person 1 and topic 61 at 4040 has 17 lines; the memo window shows 16", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("F.MRV", c.bytes);
        std::string expected;
        std::istringstream lines(c.lines);
        for (std::string line; std::getline(lines, line);) expected += dir.Host("F.MRV") + ": " + line + "\n";
        const Checked plain = Check({dir.Host("F.MRV")});
        EXPECT_EQ(plain.out, expected);
        EXPECT_EQ(plain.err, "");
        EXPECT_EQ(plain.status, c.status);
        EXPECT_EQ(Check({"--strict", dir.Host("F.MRV")}).status, c.strictStatus);
        // The file is only read.
        EXPECT_EQ(dir.Read("F.MRV"), c.bytes);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"F.MRV"});
    }
}

TEST(CheckCommand, FilesThatCannotBeReadAndSeveralAtOnce) {
    TempDir dir;
    dir.Write("GOOD.MRV", Sound().bytes);
    dir.Write("BAD.MRV", Cut(Sound().bytes, 100));
    fs::create_directory(dir.Host("FOLDER.MRV"));
    const std::string odd = "name\x1b]0;x\x07.mrv", accented = "f\xc3\xa4mily.mrv";
    dir.Write(odd, Sound().bytes);
    dir.Write(accented, Sound().bytes);
    const Checked c = Check({dir.Host("GOOD.MRV"), dir.Host("MISSING.MRV"), dir.Host("FOLDER.MRV"), dir.Host("nowhere/X.MRV"),
                             dir.Host("BAD.MRV"), dir.Host(odd), dir.Host(accented), dir.Host("good.mrv")});
    EXPECT_EQ(c.out, dir.Host("GOOD.MRV") + ": ok\n" +
                         dir.Host("MISSING.MRV") + ": error: no such file\n" +
                         dir.Host("FOLDER.MRV") + ": error: not a plain file that can be read\n" +
                         dir.Host("nowhere/X.MRV") + ": error: no such folder on the way to it\n" +
                         dir.Host("BAD.MRV") + ": error at offset 100: the file ends after 100 bytes, within its match-up grid (1344 bytes)\n" +
                         // A name is shown with its control characters escaped; the program's
                         // files name no host file with control characters, while any other
                         // character of code page 437 is found.
                         dir.Host("name\\x1B]0;x\\x07.mrv") + ": error: a name that the program's files cannot stand for\n" +
                         dir.Host(accented) + ": ok\n" +
                         // Names are found ignoring case, as the program finds them.
                         dir.Host("good.mrv") + ": ok\n");
    EXPECT_EQ(c.status, 1);
}

TEST(CheckCommand, EveryCorpusFileGetsTheReadersVerdictAndNeverHangs) {
    std::vector<std::string> files = {MRVN_SAMPLE_FILE};
    for (const auto& e : fs::directory_iterator(MRVN_FAMILY_CORPUS)) files.push_back(e.path().string());
    ASSERT_GT(files.size(), 10u);
    int accepted = 0, clean = 0;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // The check in a child process, so that a hang fails the test (the limit guards against
        // nothing else).
        const std::string got = InChildProcess([&] {
            const Checked c = Check({path});
            return std::to_string(c.status) + "\n" + c.out;
        });
        ASSERT_NE(got, kHung);
        const bool refused = got.find(": error") != std::string::npos;
        EXPECT_EQ(got[0], refused ? '1' : '0');

        // The reader's own verdict, on a copy opened as the retrieve dialog opens it.
        StorageProgram s;
        s.dir.Write("JONES.MRV", bytes);
        s.h.Keys({"k"});  // for the notice of a refusal
        OpenFamilyFile(s.p);
        const bool taken = s.p.LastError == 0 && s.p.Family.MatchGrid(47, 47) == FileSignature;
        EXPECT_EQ(refused, !taken) << got;
        if (!taken) continue;
        ++accepted;

        // What the program's save writes of it has nothing that only a damaged file has, but
        // for the marks, the view values and the long memos that it keeps; and a file found
        // clean is just what the save writes again.
        LoadViewState(s.p);
        SaveFamilyFile(s.p);
        ASSERT_EQ(s.p.LastError, 0);
        const Checked saved = Check({s.dir.Host("JONES.MRV")});
        for (const char* never : {"shares its bytes", "belong to no memo", "which comes before it", "closing byte"})
            EXPECT_EQ(saved.out.find(never), std::string::npos) << saved.out;
        if (got == "0\n" + path + ": ok\n") {
            ++clean;
            EXPECT_EQ(s.dir.Read("JONES.MRV"), bytes);
        } else {
            EXPECT_NE(got.find(": warning at offset "), std::string::npos) << got;
        }
    }
    // The corpus holds both kinds, and clean files among those taken.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, static_cast<int>(files.size()));
    EXPECT_GT(clean, 0);
}

TEST(CheckCommand, MemosThatAllRunIntoOneAnotherAreLookedAtOnce) {
    // Every pair of a family of 250 topics points one byte further into 8 MB of text without a
    // closing byte: read memo by memo to its end, that is some 90 GB; looked at once, 8 MB.
    HandFile f(310);
    f.NewView();
    const auto first = static_cast<std::int32_t>(f.bytes.size() + 1);
    int k = 0;
    for (int person = 1; person <= 47; ++person)
        for (int t = 61; t <= 310; ++t) f.Position(person, t, first + k++);
    f.bytes += std::string(8 << 20, 'x');
    TempDir dir;
    dir.Write("F.MRV", f.bytes);
    const std::string got = InChildProcess([&] {
        const Checked c = Check({dir.Host("F.MRV")});
        return std::to_string(c.status) + "\n" + c.out;
    });
    ASSERT_NE(got, kHung);
    EXPECT_EQ(got.rfind("0\n" + dir.Host("F.MRV") + ": warning at offset " + std::to_string(first - 1) +
                            ": the memo of person 1 and topic 61 at " + std::to_string(first) + " runs to the end of the file",
                        0),
              0u)
        << got.substr(0, 300);
    EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), 1 + 11750);
}
