// The text of each output, byte for byte, against lines written out here from the layout.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "export/FamilyTreeChart.h"
#include "export/ListOfPeople.h"
#include "export/MatchUpsForAllCategories.h"
#include "export/MatchUpsForAllPersons.h"
#include "export/MemoExport.h"
#include "export/ExportChannel.h"
#include "platform/Files.h"
#include "export_fixture.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// A line of `length` blanks with pieces put at their columns (from 1).
std::string At(int length, std::initializer_list<std::pair<int, std::string>> pieces) {
    std::string s(static_cast<std::size_t>(length), ' ');
    for (const auto& [col, text] : pieces) s.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return s;
}

void NoNames(Program& p) {
    for (int k = 1; k <= 47; ++k) StoreEntry(p, k, "");
}

}  // namespace

// The chart with every slot named N1 to N47, as it is drawn for the layout. Trailing blanks
// are not shown there except on line 13, which ends with the full field of person 17; on line
// 14 the comma stands in column 54, person 38 from column 57.
TEST(FamilyTreeChart, EveryPersonInPlace) {
    ExportProgram s;
    for (int k = 1; k <= 47; ++k) StoreEntry(s.p, k, "N" + std::to_string(k));
    const std::vector<std::string> chart = {
        "",
        "                                                     ,--N28",
        "                                                     |   N29",
        "                                                     |   N30",
        "                                                     |   N31",
        "                         ,--N10----------------------|   N32",
        "                         |   N11                     |",
        "                         |   N12                     `--N33",
        "                         |   N13                         N34",
        "                         |   N14                         N35",
        "N1-----------------------|   N15                         N36",
        " N2                      |   N16                         N37",
        " N3                      |   N17                    ",
        " N4                      |   N18                     ,--N38",
        " N5                      |                           |   N39",
        " N6                      `--N19----------------------|   N40",
        " N7                          N20                     |   N41",
        " N8                          N21                     |   N42",
        " N9                          N22                     |",
        "                             N23                     `--N43",
        "                             N24                         N44",
        "                             N25                         N45",
        "                             N26                         N46",
        "                             N27                         N47",
    };
    EXPECT_EQ(s.ToFile(FamilyTreeChart), Joined(chart));
}

TEST(FamilyTreeChart, AnEmptyRecordKeepsEveryLineAndBracket) {
    ExportProgram s;
    NoNames(s.p);
    const std::string run(25, '-');
    std::vector<std::string> chart = {
        "",
        At(56, {{54, ",--"}}),
        At(57, {{54, "|"}}),
        At(57, {{54, "|"}}),
        At(57, {{54, "|"}}),
        At(57, {{26, ",--"}, {29, run}, {54, "|"}}),
        At(54, {{26, "|"}, {54, "|"}}),
        At(56, {{26, "|"}, {54, "`--"}}),
        At(57, {{26, "|"}}),
        At(57, {{26, "|"}}),
        At(57, {{1, run}, {26, "|"}}),
        At(57, {{26, "|"}}),
        At(52, {{26, "|"}}),
        At(56, {{26, "|"}, {54, ",--"}}),
        At(57, {{26, "|"}, {54, "|"}}),
        At(57, {{26, "`--"}, {29, run}, {54, "|"}}),
        At(57, {{54, "|"}}),
        At(57, {{54, "|"}}),
        At(54, {{54, "|"}}),
        At(56, {{54, "`--"}}),
        At(57, {}),
        At(57, {}),
        At(57, {}),
        At(57, {}),
    };
    EXPECT_EQ(chart.size(), 24u);
    EXPECT_EQ(s.ToFile(FamilyTreeChart), Joined(chart));
}

TEST(FamilyTreeChart, AFullNameOnAHyphenRunLeavesTwoHyphens) {
    ExportProgram s;
    NoNames(s.p);
    const std::string longName = "Bartholomew Fitzwilliam";  // 23 characters
    ASSERT_EQ(longName.size(), 23u);
    for (int k : {1, 10, 19}) StoreEntry(s.p, k, longName);
    StoreEntry(s.p, 32, "N32");
    StoreEntry(s.p, 40, "N40");
    const std::string bytes = s.ToFile(FamilyTreeChart);
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(bytes.substr(at, end - at));
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[5], At(60, {{26, ",--"}, {29, longName + "--"}, {54, "|"}, {58, "N32"}}));
    EXPECT_EQ(lines[10], At(57, {{1, longName + "--"}, {26, "|"}}));
    EXPECT_EQ(lines[15], At(60, {{26, "`--"}, {29, longName + "--"}, {54, "|"}, {58, "N40"}}));
}

// Names, six blanks and descriptions; empty slots as blank fields; an empty line after each
// group.
TEST(ListOfPeople, FiftyFiveLines) {
    ExportProgram s;
    Program& p = s.p;
    NoNames(p);
    for (int k = 1; k <= 47; ++k) StoreEntry(p, -k, "About " + std::to_string(k));
    const std::map<int, std::string> names = {{1, "Ann"}, {2, "Bob"}, {4, "Dot"}, {19, "Sue Smith"}, {47, "Zed"}};
    for (const auto& [k, name] : names) StoreEntry(p, k, name);
    StoreEntry(p, -2, "");  // a name without a description
    const struct { int first, last; } groups[] = {{1, 9}, {10, 18}, {19, 27}, {28, 32}, {33, 37}, {38, 42}, {43, 47}};
    std::vector<std::string> list = {""};
    for (const auto& g : groups) {
        for (int k = g.first; k <= g.last; ++k) {
            if (!names.contains(k)) list.push_back(Pad(""));
            else if (k == 2) list.push_back(Pad("Bob") + "      " + Pad(""));
            else list.push_back(Pad(names.at(k)) + "      " + Pad("About " + std::to_string(k)));
        }
        list.push_back("");
    }
    ASSERT_EQ(list.size(), 55u);
    EXPECT_EQ(s.ToFile(ListOfPeople), Joined(list));
}

namespace {

// Four memos: Ann's birth date (1, 61) and (1, 63), Bob's (2, 62) with an empty line inside and
// two at the end, and Cy's (3, 62) with only empty lines.
struct MemoFamily {
    ExportProgram s;
    Program& p = s.p;
    const std::string a = "\r--> Memo: Ann Jones, " + Pad("Birth Date") + "\r\n" + Crlf({"", "1 May 1960", "", "============"});
    const std::string b = "\r--> Memo: Ann Jones, " + Pad("Topic 63") + "\r\n" + Crlf({"", "only", "", "============"});
    const std::string c = "\r--> Memo: Bob, " + Pad("Topic 62") + "\r\n" + Crlf({"", "first", "", "third", "", "============"});
    const std::string e = "\r--> Memo: Cy, " + Pad("Topic 62") + "\r\n" + Crlf({"", "", "============"});

    MemoFamily() {
        s.NewFamily("Ann Jones", "Female", "1 May 1960");
        s.Topics(63);
        StoreEntry(p, 2, "Bob");
        StoreEntry(p, 3, "Cy");
        s.Memo(2, 62, {"first", "", "third", "", ""});
        s.Memo(1, 63, {"only"});
        // A memo of empty lines only, as a file may hold one: just its closing byte.
        const std::int64_t at = p.Disk.Length(p.WorkFile) + 1;
        EXPECT_TRUE(p.Disk.WriteBlock(p.WorkFile, at, "\x7f"));
        EXPECT_TRUE(p.Disk.Flush(p.WorkFile));
        p.Family.MemoPositionTable(3, 62) = static_cast<std::int32_t>(-at);
    }
    std::string Export(int code) {
        return s.ToFile([code](Program& q) { MemoExport(q, code); });
    }
};

}  // namespace

TEST(MemoExport, EachCodeWalksItsPairsInOrder) {
    MemoFamily f;
    Program& p = f.p;
    // The current pair, as the memo preview left it.
    p.MemoPerson = 2;
    p.MemoTopic = 62;
    p.MemoPosition = 0;  // a stale look-up: the current memo's position is taken afresh
    EXPECT_EQ(f.Export(7), f.c);
    EXPECT_EQ(f.Export(9), f.a + f.b + f.c + f.e);
    EXPECT_EQ(f.Export(10), f.a + f.c + f.e + f.b);
    p.View.MemoIndex = 1;
    EXPECT_EQ(f.Export(8), f.a + f.b);
    p.View.MemoIndex = 62;
    EXPECT_EQ(f.Export(8), f.c + f.e);
    // The current pair is as it was, so the current memo is still Bob's.
    EXPECT_EQ(p.MemoPerson, 2);
    EXPECT_EQ(p.MemoTopic, 62);
    EXPECT_EQ(p.MemoPosition, 0);
    EXPECT_EQ(f.Export(7), f.c);
}

// A memo of all sixteen lines: one empty line still follows it.
TEST(MemoExport, AFullMemo) {
    ExportProgram s;
    s.NewFamily("Ann Jones", "", "");
    std::vector<std::string> lines;
    for (int k = 1; k <= 16; ++k) lines.push_back("Line " + std::to_string(k) + std::string(54, k % 2 ? 'o' : 'e'));
    s.Memo(1, 61, lines);
    s.p.MemoPerson = 1;
    s.p.MemoTopic = 61;
    std::string block = "\r--> Memo: Ann Jones, " + Pad("Birth Date") + "\r\n\r\n";
    for (const std::string& l : lines) block += l + "\r\n";
    block += "\r\n============\r\n";
    EXPECT_EQ(s.ToFile([](Program& p) { MemoExport(p, 7); }), block);
}

// An output longer than the file's buffer: it goes out whole and in order, the same bytes as
// the memos exported one by one; and when a write to the disk fails, the export stops there,
// with the file holding only output that came before the failure.
TEST(MemoExport, ALongOutputWholeOrStoppedAtTheFailedWrite) {
    ExportProgram s;
    s.NewFamily("Ann Jones", "", "");
    s.Topics(70);
    for (int person = 1; person <= 15; ++person)
        for (int t = 61; t <= 70; ++t) {
            std::vector<std::string> lines;
            for (int k = 1; k <= 16; ++k) lines.push_back(std::to_string(person) + "/" + std::to_string(t) + std::string(55, static_cast<char>('a' + k)));
            s.Memo(person, t, lines);
        }
    std::string oneByOne;
    for (int person = 1; person <= 47; ++person)
        for (int t = 61; t <= 70; ++t) {
            s.p.MemoPerson = static_cast<std::int16_t>(person);
            s.p.MemoTopic = static_cast<std::int16_t>(t);
            if (s.p.Family.MemoPositionTable(person, t) != 0) oneByOne += s.ToFile([](Program& p) { MemoExport(p, 7); });
        }
    ASSERT_GT(oneByOne.size(), 2 * Files::BufferSize);
    EXPECT_EQ(s.ToFile([](Program& p) { MemoExport(p, 9); }), oneByOne);

    // The second write to the text file fails.
    int writes = 0;
    s.h.files.SetFaultHook([&](FileOp op, const std::string& path) { return op == FileOp::Write && path.ends_with("OUT.TXT") && ++writes == 2 ? EIO : 0; });
    s.p.Export.ExportStopped = false;
    s.p.Export.ExportFile = s.p.Disk.CreateText("OUT.TXT");
    MemoExport(s.p, 9);
    CloseExportChannel(s.p);
    s.h.files.SetFaultHook(nullptr);
    EXPECT_TRUE(s.p.Export.ExportStopped);
    EXPECT_EQ(s.p.Export.ExportError, 57);
    EXPECT_EQ(writes, 2);
    const std::string written = s.dir.Read("OUT.TXT");
    EXPECT_EQ(written, oneByOne.substr(0, written.size()));
    EXPECT_LT(written.size(), oneByOne.size());
}

TEST(MemoExport, NoMemosNoOutput) {
    MemoFamily f;
    Program& p = f.p;
    p.Family.MemoPositionTable.Fill(0);
    p.View.MemoIndex = 1;
    for (int code : {8, 9, 10}) EXPECT_EQ(f.Export(code), "") << code;
    // A current pair without a memo writes nothing either.
    p.MemoPerson = 1;
    p.MemoTopic = 62;
    EXPECT_EQ(f.Export(7), "");
}

namespace {

// Ann fits Smoker and Tall, Bob fits Tall, Cy has no marks, no one is a Drinker; slot 4 is
// empty.
struct MatchUpFamily {
    ExportProgram s;
    Program& p = s.p;
    const std::string rule = std::string(32, '-');
    MatchUpFamily() {
        s.NewFamily("Ann", "", "");
        NoNames(p);
        StoreEntry(p, 1, "Ann");
        StoreEntry(p, 2, "Bob");
        StoreEntry(p, 3, "Cy");
        StoreEntry(p, 5, "Eve");
        StoreEntry(p, 48, "Smoker");
        StoreEntry(p, 49, "Drinker");
        StoreEntry(p, 50, "Tall");
        StoreEntry(p, 51, "Unused");  // above LastCategory
        p.View.LastCategory = 50;
        p.Family.MatchGrid.Fill(0);
        p.Family.MatchGrid(47, 47) = FileSignature;
        for (auto [k, j] : {std::pair{1, 48}, {1, 50}, {2, 50}, {5, 51}}) p.Family.MatchGrid(k, j) = -1;
    }
};

}  // namespace

TEST(MatchUps, ForAllPersons) {
    MatchUpFamily f;
    const std::string r = f.rule;
    EXPECT_EQ(f.s.ToFile(MatchUpsForAllPersons),
              Crlf({r, "",
                    " --> For " + Pad("Ann"), "", "     " + Pad("Smoker"), "     " + Pad("Tall"), "", r, "",
                    " --> For " + Pad("Bob"), "", "     " + Pad("Tall"), "", r, "",
                    " --> For " + Pad("Cy"), "", "", r, "",
                    " --> For " + Pad("Eve"), "", "", r, ""}));
}

TEST(MatchUps, ForAllCategories) {
    MatchUpFamily f;
    const std::string r = f.rule;
    EXPECT_EQ(f.s.ToFile(MatchUpsForAllCategories),
              Crlf({r, "",
                    " --> For " + Pad("Smoker"), "", "     " + Pad("Ann"), "", r, "",
                    " --> For " + Pad("Drinker"), "", "", r, "",
                    " --> For " + Pad("Tall"), "", "     " + Pad("Ann"), "     " + Pad("Bob"), "", r, ""}));
}

TEST(MatchUps, TheExampleOfOnePerson) {
    MatchUpFamily f;
    Program& p = f.p;
    NoNames(p);
    StoreEntry(p, 1, "Ann");
    p.View.LastCategory = 48;
    EXPECT_EQ(f.s.ToFile(MatchUpsForAllPersons),
              "--------------------------------\r\n"
              "\r\n"
              " --> For Ann                    \r\n"
              "\r\n"
              "     Smoker                 \r\n"
              "\r\n"
              "--------------------------------\r\n"
              "\r\n");
}
