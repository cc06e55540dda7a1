// mrvn gedcom: the family as GEDCOM 5.5.1, run in-process on families laid out by hand and on
// the sample family, checked line by line against what the family holds. (Gramps and Perl's
// Gedcom module judge the same files in tests/judges/.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../tools/SampleFamily.h"
#include "cli/GedcomCommand.h"
#include "cli_command.h"
#include "cli_family.h"
#include "gedcom_lines.h"
#include "platform/Cp437.h"

namespace {

using Lines = std::vector<std::string>;

std::string I(int k) { return "@I" + std::to_string(k) + "@"; }

GedcomFile Gedcom(const std::string& familyPath) {
    const CommandResult r = RunCommand(AddGedcomCommand, {"gedcom", familyPath});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    return ParseGedcom(r.Out);
}

int SampleTopic(std::string_view topic) {
    for (std::size_t i = 0; i < sample::Topics.size(); ++i)
        if (sample::Topics[i] == topic) return sample::FirstTopic + static_cast<int>(i);
    return 0;
}

}  // namespace

TEST(GedcomCommand, SampleFamilyHoldsEveryPersonFamilyAndMemo) {
    FamilyFolder folder;
    const GedcomFile g = Gedcom(folder.Sample());
    ASSERT_GE(g.Records.size(), 3u);

    EXPECT_EQ(g.Records.front().Head, "0 HEAD");
    EXPECT_EQ(g.Records.front().Lines, (Lines{"1 SOUR MRVN", "2 VERS " MRVN_VERSION, "2 NAME Morventhalian", "1 SUBM @U1@", "1 GEDC",
                                              "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8"}));
    EXPECT_EQ(g.Record("@U1@").Head, "0 @U1@ SUBM");
    EXPECT_EQ(g.Record("@U1@").Lines, Lines{"1 NAME Unknown"});
    EXPECT_EQ(g.Records.back().Head, "0 TRLR");
    EXPECT_TRUE(g.Records.back().Lines.empty());

    // The families, each first parent HUSB and second parent WIFE, children in slot order.
    const std::map<std::string, Lines> families = {
        {"@F1@", {"1 HUSB @I10@", "1 WIFE @I19@", "1 CHIL @I1@", "1 CHIL @I2@", "1 CHIL @I3@", "1 CHIL @I4@"}},
        {"@F10@", {"1 HUSB @I28@", "1 WIFE @I33@", "1 CHIL @I10@", "1 CHIL @I11@", "1 CHIL @I12@"}},
        {"@F19@", {"1 HUSB @I38@", "1 WIFE @I43@", "1 CHIL @I19@", "1 CHIL @I20@", "1 CHIL @I21@", "1 CHIL @I22@"}},
        {"@F28@", {"1 CHIL @I28@", "1 CHIL @I29@", "1 CHIL @I30@"}},
        {"@F33@", {"1 CHIL @I33@", "1 CHIL @I34@", "1 CHIL @I35@"}},
        {"@F38@", {"1 CHIL @I38@", "1 CHIL @I39@"}},
        {"@F43@", {"1 CHIL @I43@", "1 CHIL @I44@", "1 CHIL @I45@"}},
    };
    EXPECT_EQ(g.Pointers("FAM"), (Lines{"@F1@", "@F10@", "@F19@", "@F28@", "@F33@", "@F38@", "@F43@"}));
    for (const auto& [fam, lines] : families) EXPECT_EQ(g.Record(fam).Lines, lines) << fam;
    ExpectLinkedBothWaysToTheSubject(g);

    // The memos, the subject's birth date among them, person by person and topic by topic.
    std::map<std::pair<int, int>, std::vector<std::string_view>> memos;
    memos[{1, 61}] = {sample::SubjectBirthDate};
    for (const sample::Memo& m : sample::Memos) memos[{m.person, SampleTopic(m.topic)}] = m.lines;
    Lines notes;
    for (const auto& [pair, lines] : memos) {
        const std::string pointer = "@N" + std::to_string(pair.first) + "T" + std::to_string(pair.second) + "@";
        notes.push_back(pointer);
        EXPECT_EQ(g.Record(pointer).Head, "0 " + pointer + " NOTE [" + std::string(sample::Topics[static_cast<std::size_t>(pair.second - 61)]) + "]");
        Lines cont;
        for (const std::string_view l : lines) cont.push_back("1 CONT " + std::string(l));
        EXPECT_EQ(g.Record(pointer).Lines, cont) << pointer;
    }
    EXPECT_EQ(g.Pointers("NOTE"), notes);

    // Each person: the name as typed, the sex from "Female" (the sample has no "Male"), the
    // description, a fact for each mark, the families, the notes.
    Lines persons;
    for (const sample::Person& person : sample::Persons) {
        persons.push_back(I(person.slot));
        const GedcomRecord& r = g.Record(I(person.slot));
        const bool female = std::ranges::count(sample::Categories.front().marked, person.slot) == 1;
        Lines expected{"1 NAME " + std::string(person.name), std::string("1 SEX ") + (female ? "F" : "U"),
                       "1 FACT " + std::string(person.description), "2 TYPE Description"};
        for (const sample::Category& c : sample::Categories)
            if (std::ranges::count(c.marked, person.slot) == 1) expected.insert(expected.end(), {"1 FACT Y", "2 TYPE " + std::string(c.text)});
        for (const std::string& l : r.Lines)
            if (l.rfind("1 FAM", 0) == 0) expected.push_back(l);  // judged above
        for (const auto& [pair, lines] : memos)
            if (pair.first == person.slot) expected.push_back("1 NOTE @N" + std::to_string(pair.first) + "T" + std::to_string(pair.second) + "@");
        EXPECT_EQ(r.Head, "0 " + I(person.slot) + " INDI");
        EXPECT_EQ(r.Lines, expected) << person.name;
    }
    EXPECT_EQ(g.Pointers("INDI"), persons);
}

// An empty group head whose group, or a group above it, has persons stands in without a name,
// so that everybody stays linked to the subject; a group without parents in the tree is a
// family of its own only where it has brothers and sisters to join.
TEST(GedcomCommand, StandInsKeepEveryoneLinkedToTheSubject) {
    struct Case {
        std::vector<int> slots;
        std::vector<int> standIns;
        std::map<std::string, Lines> families;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{1}, {}, {}},
        {{1, 2, 5}, {}, {{"@F1@", {"1 CHIL @I1@", "1 CHIL @I2@", "1 CHIL @I5@"}}}},
        {{1, 29}, {10, 28},
         {{"@F1@", {"1 HUSB @I10@", "1 CHIL @I1@"}}, {"@F10@", {"1 HUSB @I28@", "1 CHIL @I10@"}}, {"@F28@", {"1 CHIL @I28@", "1 CHIL @I29@"}}}},
        {{1, 43}, {19}, {{"@F1@", {"1 WIFE @I19@", "1 CHIL @I1@"}}, {"@F19@", {"1 WIFE @I43@", "1 CHIL @I19@"}}}},
        {{10, 19}, {1}, {{"@F1@", {"1 HUSB @I10@", "1 WIFE @I19@", "1 CHIL @I1@"}}}},
        {{1, 11, 33}, {10}, {{"@F1@", {"1 HUSB @I10@", "1 CHIL @I1@"}}, {"@F10@", {"1 WIFE @I33@", "1 CHIL @I10@", "1 CHIL @I11@"}}}},
        {{1, 10, 19, 47}, {43}, {{"@F1@", {"1 HUSB @I10@", "1 WIFE @I19@", "1 CHIL @I1@"}}, {"@F19@", {"1 WIFE @I43@", "1 CHIL @I19@"}},
                                 {"@F43@", {"1 CHIL @I43@", "1 CHIL @I47@"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.slots));
        FamilyFolder folder;
        HandFile f = FamilyWith(c.slots);
        for (const int k : c.standIns) f.Entry(-k, "A description");  // a stand-in carries no text
        const GedcomFile g = Gedcom(folder.Put("F.MRV", f));

        std::vector<int> everyone = c.slots;
        everyone.insert(everyone.end(), c.standIns.begin(), c.standIns.end());
        std::ranges::sort(everyone);
        Lines persons;
        for (const int k : everyone) persons.push_back(I(k));
        EXPECT_EQ(g.Pointers("INDI"), persons);
        for (const int k : c.standIns) {
            const Lines expected{"1 SEX U"};
            EXPECT_EQ(LinesWith(g.Record(I(k)), "1 ") .size(), LinesWith(g.Record(I(k)), "1 FAM").size() + 1) << I(k);
            EXPECT_EQ(LinesWith(g.Record(I(k)), "1 SEX"), expected) << I(k);
        }
        Lines pointers;
        for (const auto& [fam, lines] : c.families) {
            EXPECT_EQ(g.Record(fam).Lines, lines) << fam;
            pointers.push_back(fam);
        }
        Lines written = g.Pointers("FAM");
        std::ranges::sort(written);
        std::ranges::sort(pointers);
        EXPECT_EQ(written, pointers);
        ExpectLinkedBothWaysToTheSubject(g);
    }
}

TEST(GedcomCommand, SexComesFromCategoriesNamedMaleOrFemale) {
    HandFile f = FamilyWith({1, 2, 3, 4, 5, 6, 7});
    f.Entry(48, "Male");
    f.Entry(49, "female   ");
    f.Entry(50, "Males");
    f.Entry(51, " Male");  // a leading blank is part of the name
    f.Entry(52, "FEMALE");
    const std::vector<std::pair<int, int>> marks = {{1, 48}, {2, 49}, {3, 48}, {3, 49}, {5, 50}, {5, 51}, {7, 52}};
    for (const auto& [k, j] : marks) f.Cell(k, j, -1);
    f.Cell(6, 49, 5);  // a damaged mark counts as the screen shows it: marked
    FamilyFolder folder;
    const GedcomFile g = Gedcom(folder.Put("F.MRV", f));

    const std::map<int, std::string> sex = {{1, "M"}, {2, "F"}, {3, "U"}, {4, "U"}, {5, "U"}, {6, "F"}, {7, "F"}};
    for (const auto& [k, s] : sex) EXPECT_EQ(LinesWith(g.Record(I(k)), "1 SEX"), Lines{"1 SEX " + s}) << I(k);
    EXPECT_EQ(LinesWith(g.Record(I(3)), "2 TYPE"), (Lines{"2 TYPE Male", "2 TYPE female"}));
    EXPECT_EQ(LinesWith(g.Record(I(5)), "2 TYPE"), (Lines{"2 TYPE Males", "2 TYPE  Male"}));
    EXPECT_EQ(LinesWith(g.Record(I(6)), "1 FACT"), Lines{"1 FACT Y"});
    EXPECT_TRUE(LinesWith(g.Record(I(4)), "1 FACT").empty());
}

// Whatever bytes a family's texts hold, they arrive as their characters: no control code, no
// line of their own, no pointer, no surname in a name; "@" doubled.
TEST(GedcomCommand, TextsNeverBecomeLinesOrPointers) {
    HandFile f = FamilyWith({1});
    f.Entry(1, "A/n@x\r0 @I9@ INDI /L/");  // a slash marks a surname in GEDCOM
    f.Entry(-1, std::string("\0\n\x1b[31m\xdb\xb0\x82/", 11));
    f.Entry(48, "Tag@\n1 SEX M");
    f.Cell(1, 48, -1);
    f.Entry(61, "[x]@\r");
    f.AddMemo(1, 61, MemoText({"line@one\n0 TRLR", std::string("\xff\0@@", 4), "", "end"}));
    FamilyFolder folder;
    const CommandResult r = RunCommand(AddGedcomCommand, {"gedcom", folder.Put("F.MRV", f)});
    ASSERT_EQ(r.Status, 0) << r.Err;
    for (std::size_t i = 0; i < r.Out.size(); ++i) {
        const auto b = static_cast<unsigned char>(r.Out[i]);
        if (b == '\r') EXPECT_EQ(r.Out[i + 1], '\n') << "at byte " << i;
        else if (b == '\n') EXPECT_EQ(r.Out[i - 1], '\r') << "at byte " << i;
        else EXPECT_GE(b, 0x20) << "a control code at byte " << i;
    }
    const GedcomFile g = ParseGedcom(r.Out);
    EXPECT_EQ(g.Pointers("INDI"), Lines{"@I1@"});
    EXPECT_EQ(g.Record("@I1@").Lines,
              (Lines{"1 NAME A∕n@@x♪0 @@I9@@ INDI ∕L∕", "1 SEX U", "1 FACT ␀◙←[31m█░é/", "2 TYPE Description", "1 FACT Y", "2 TYPE Tag@@◙1 SEX M",
                     "1 NOTE @N1T61@"}));
    EXPECT_EQ(g.Record("@N1T61@").Head, "0 @N1T61@ NOTE [[x]@@♪]");
    EXPECT_EQ(g.Record("@N1T61@").Lines, (Lines{"1 CONT line@@one◙0 TRLR", "1 CONT \u00a0␀@@@@", "1 CONT", "1 CONT end"}));
    EXPECT_EQ(g.Records.back().Head, "0 TRLR");
}

// A memo line longer than a GEDCOM line (only a damaged file has one) goes on in CONC lines,
// never cut beside a space, and its text is whole when the lines are joined again.
TEST(GedcomCommand, LongMemoLinesGoOnInConcLines) {
    std::string spaced;
    for (int i = 0; i < 40; ++i) spaced += "word" + std::to_string(i) + " ";
    const std::string wide(300, '\xdb');  // three bytes each in UTF-8
    const std::string at(250, '@');       // two characters each
    HandFile f = FamilyWith({1});
    f.AddMemo(1, 61, MemoText({spaced, wide, at}));
    FamilyFolder folder;
    const GedcomFile g = Gedcom(folder.Put("F.MRV", f));  // also checks every line's length

    Lines joined;
    std::string previous;
    for (const std::string& l : g.Record("@N1T61@").Lines) {
        if (l.rfind("1 CONT ", 0) == 0) {
            joined.push_back(l.substr(7));
        } else {
            ASSERT_EQ(l.substr(0, 7), "1 CONC ");
            const std::string part = l.substr(7);
            if (previous.find_first_not_of(' ') != std::string::npos) {
                EXPECT_NE(previous.back(), ' ') << l;
                EXPECT_NE(part.front(), ' ') << l;
            }
            joined.back() += part;
        }
        previous = l.substr(7);
    }
    EXPECT_EQ(joined, (Lines{spaced, cp437::ToUtf8(wide), std::string(2 * at.size(), '@')}));
    EXPECT_GT(g.Record("@N1T61@").Lines.size(), 10u);
}

// Output: standard output, or a new file; an existing file only with --force, and never the
// family file. The family's folder is left as it was.
TEST(GedcomCommand, OutputFileIsNewUnlessForcedAndNeverTheFamilyFile) {
    FamilyFolder folder;
    const std::string family = folder.Sample();
    const std::string bytes = folder.dir.Read("SAMPLE.MRV");
    const std::string out = folder.dir.Host("OUT.ged");
    const CommandResult toStdout = RunCommand(AddGedcomCommand, {"gedcom", family});
    ASSERT_EQ(toStdout.Status, 0);

    const CommandResult made = RunCommand(AddGedcomCommand, {"gedcom", family, "-o", out});
    EXPECT_EQ(made.Status, 0) << made.Err;
    EXPECT_EQ(made.Out, "");
    EXPECT_EQ(folder.dir.Read("OUT.ged"), toStdout.Out);

    folder.dir.Write("OUT.ged", "mine");
    const CommandResult kept = RunCommand(AddGedcomCommand, {"gedcom", family, "--output", out});
    EXPECT_EQ(kept.Status, 1);
    EXPECT_EQ(kept.Err, "mrvn gedcom: " + out + ": exists already (--force replaces it)\n");
    EXPECT_EQ(folder.dir.Read("OUT.ged"), "mine");

    const CommandResult forced = RunCommand(AddGedcomCommand, {"gedcom", family, "-o", out, "--force"});
    EXPECT_EQ(forced.Status, 0) << forced.Err;
    EXPECT_EQ(folder.dir.Read("OUT.ged"), toStdout.Out);

    for (const std::vector<std::string>& args : {std::vector<std::string>{"gedcom", family, "-o", family},
                                                 std::vector<std::string>{"gedcom", family, "-o", family, "--force"}}) {
        const CommandResult r = RunCommand(AddGedcomCommand, args);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Err, "mrvn gedcom: " + family + ": is the family file itself, which a command never writes into\n");
    }
    EXPECT_EQ(folder.dir.Read("SAMPLE.MRV"), bytes);
    EXPECT_EQ(folder.dir.Names(), (Lines{"OUT.ged", "SAMPLE.MRV"}));

    const CommandResult noOutput = RunCommand(AddGedcomCommand, {"gedcom", family, "--force"});
    EXPECT_EQ(noOutput.Status, 2);
    const CommandResult noFile = RunCommand(AddGedcomCommand, {"gedcom"});
    EXPECT_EQ(noFile.Status, 2);
}

TEST(GedcomCommand, FamilyFilesThatCannotBeReadAreNamed) {
    FamilyFolder folder;
    folder.dir.Write("JUNK.MRV", std::string(4000, 'x'));
    std::filesystem::create_directory(folder.dir.Host("DIR.MRV"));
    HandFile damaged = FamilyWith({1});
    damaged.Position(1, 61, 999999);  // a memo beyond the file's end
    folder.Put("BAD.MRV", damaged);
    folder.dir.Write("\xe2\x82\xac.MRV", FamilyWith({1}).bytes);  // a euro sign: no code page 437 form
    const std::vector<std::pair<std::string, std::string>> cases = {
        {folder.dir.Host("NONE.MRV"), "no such file"},
        {folder.dir.Host("NOWHERE/NONE.MRV"), "no such folder on the way to it"},
        {folder.dir.Host("DIR.MRV"), "not a plain file that can be read"},
        {folder.dir.Host("JUNK.MRV") + "/", "a folder, not a family file"},
        {folder.dir.Host("JUNK.MRV"), "not a family file that the program can use"},
        {folder.dir.Host("BAD.MRV"), "not a family file that the program can use"},
        {folder.dir.Host("\xe2\x82\xac.MRV"), "a name that the program's files cannot stand for"},
    };
    for (const auto& [path, what] : cases) {
        const CommandResult r = RunCommand(AddGedcomCommand, {"gedcom", path});
        EXPECT_EQ(r.Status, 1) << path;
        EXPECT_EQ(r.Out, "") << path;
        EXPECT_EQ(r.Err, "mrvn gedcom: " + path + ": " + what + "\n");
    }
}

// A command reads beside a copy of the program that works on the family in the same folder:
// its work file, lock and memos are left alone.
TEST(GedcomCommand, ReadsBesideASessionInTheSameFolder) {
    StorageProgram s;
    s.NewFamily("Ann", "Female", "1 May 1950");
    s.Memo(1, 61, {"typed, not saved"});
    const std::string work = s.dir.Read(kWorkName);
    s.dir.Write("JONES.MRV", FamilyWith({1, 2}).bytes);

    const CommandResult r = RunCommand(AddGedcomCommand, {"gedcom", s.dir.Host("jones.mrv")});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ParseGedcom(r.Out).Pointers("INDI"), (Lines{"@I1@", "@I2@"}));
    EXPECT_EQ(s.dir.Read(kWorkName), work);
    EXPECT_EQ(s.dir.Names(), (Lines{kWorkName, "JONES.MRV"}));
}
