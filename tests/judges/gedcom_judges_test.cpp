// The GEDCOM of mrvn gedcom judged by real readers: Gramps imports the sample family and a
// maximal family, run headless, with no error, and what arrived in its tree (read back from its
// own export) is exactly what the family holds; Perl's Gedcom module validates them against its
// grammar of GEDCOM 5.5.1 and finds nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "../../tools/SampleFamily.h"
#include "cli/GedcomCommand.h"
#include "cli_command.h"
#include "cli_family.h"
#include "platform/Cp437.h"
#include "run_judge.h"

#ifndef MRVN_JUDGES_DIR
#error "MRVN_JUDGES_DIR names the folder of the judges' scripts"
#endif

namespace {

using json = nlohmann::json;

// The GEDCOM of the family file `family`, written by the command to FAMILY.ged beside it.
std::string WriteGedcom(const FamilyFolder& folder, const std::string& family) {
    const std::string out = folder.dir.Host("FAMILY.ged");
    const CommandResult r = RunCommand(AddGedcomCommand, {"gedcom", family, "-o", out});
    EXPECT_EQ(r.Status, 0) << r.Err;
    return out;
}

// What Gramps made of the file (see gramps_import.py); fails the test when gramps is missing.
json ImportIntoGramps(const std::string& ged) {
    if (!OnPath("gramps") || !OnPath("python3")) {
        ADD_FAILURE() << "gramps (and the python3 it runs on) is not installed: scripts/setup.sh installs it (Debian's package gramps)";
        return json();
    }
    TempDir home;
    const JudgeResult r = RunJudge({"python3", MRVN_JUDGES_DIR "/gramps_import.py", ged, home.path});
    EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
    if (r.Status != 0) return json();
    return json::parse(r.Out);
}

std::map<std::string, json> ById(const json& list) {
    std::map<std::string, json> out;
    for (const json& item : list) out[item["id"].get<std::string>()] = item;
    return out;
}

void ExpectValid(const std::string& ged) {
    ASSERT_TRUE(OnPath("perl")) << "perl is not installed: scripts/setup.sh installs it with Debian's package libgedcom-perl";
    const JudgeResult r = RunJudge({"perl", MRVN_JUDGES_DIR "/gedcom_validate.pl", ged});
    EXPECT_EQ(r.Status, 0) << ged << ":\n" << r.Out << r.Err;
    EXPECT_EQ(r.Out, "valid\n") << r.Err;
}

int SampleTopic(std::string_view topic) {
    for (std::size_t i = 0; i < sample::Topics.size(); ++i)
        if (sample::Topics[i] == topic) return sample::FirstTopic + static_cast<int>(i);
    return 0;
}

}  // namespace

TEST(GedcomInGramps, SampleFamilyArrivesWhole) {
    FamilyFolder folder;
    const json tree = ImportIntoGramps(WriteGedcom(folder, folder.Sample()));
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree["report"], "GEDCOM import report: No errors detected");

    // Every person with the name as typed (all of it the given name: the file invents no
    // surname), the sex, the description and each mark as attributes, and the memos as notes.
    std::map<std::pair<int, int>, std::vector<std::string_view>> memos;
    memos[{1, 61}] = {sample::SubjectBirthDate};
    for (const sample::Memo& m : sample::Memos) memos[{m.person, SampleTopic(m.topic)}] = m.lines;
    ASSERT_EQ(tree["persons"].size(), sample::Persons.size());
    const auto persons = ById(tree["persons"]);
    for (const sample::Person& person : sample::Persons) {
        const json& p = persons.at("I" + std::to_string(person.slot));
        EXPECT_EQ(p["first"], std::string(person.name));
        EXPECT_TRUE(p["surname"].is_null());
        const bool female = std::ranges::count(sample::Categories.front().marked, person.slot) == 1;
        EXPECT_EQ(p["gender"], female ? "F" : "U") << person.name;
        json attributes = json::array({{"Description", std::string(person.description)}});
        for (const sample::Category& c : sample::Categories)
            if (std::ranges::count(c.marked, person.slot) == 1) attributes.push_back({std::string(c.text), "Y"});
        EXPECT_EQ(p["attributes"], attributes) << person.name;
        json notes = json::array();
        for (const auto& [pair, lines] : memos)
            if (pair.first == person.slot) notes.push_back("N" + std::to_string(pair.first) + "T" + std::to_string(pair.second));
        EXPECT_EQ(p["notes"], notes) << person.name;
    }

    const std::map<std::string, json> families = {
        {"F1", {{"father", "I10"}, {"mother", "I19"}, {"children", {"I1", "I2", "I3", "I4"}}}},
        {"F10", {{"father", "I28"}, {"mother", "I33"}, {"children", {"I10", "I11", "I12"}}}},
        {"F19", {{"father", "I38"}, {"mother", "I43"}, {"children", {"I19", "I20", "I21", "I22"}}}},
        {"F28", {{"father", nullptr}, {"mother", nullptr}, {"children", {"I28", "I29", "I30"}}}},
        {"F33", {{"father", nullptr}, {"mother", nullptr}, {"children", {"I33", "I34", "I35"}}}},
        {"F38", {{"father", nullptr}, {"mother", nullptr}, {"children", {"I38", "I39"}}}},
        {"F43", {{"father", nullptr}, {"mother", nullptr}, {"children", {"I43", "I44", "I45"}}}},
    };
    ASSERT_EQ(tree["families"].size(), families.size());
    for (auto [id, fam] : ById(tree["families"])) {
        ASSERT_TRUE(families.count(id)) << id;
        fam.erase("id");
        EXPECT_EQ(fam, families.at(id)) << id;
    }

    ASSERT_EQ(tree["notes"].size(), memos.size());
    const auto notes = ById(tree["notes"]);
    for (const auto& [pair, lines] : memos) {
        std::string text = "[" + std::string(sample::Topics[static_cast<std::size_t>(pair.second - 61)]) + "]";
        for (const std::string_view l : lines) text += "\n" + std::string(l);
        EXPECT_EQ(notes.at("N" + std::to_string(pair.first) + "T" + std::to_string(pair.second))["text"], text);
    }
}

// The largest family a file holds, its memos running through every byte value a memo line can
// hold: every text arrives as its characters.
TEST(GedcomInGramps, MaximalFamilyArrivesWhole) {
    FamilyFolder folder;
    const json tree = ImportIntoGramps(WriteGedcom(folder, folder.Put("MAXIMAL.MRV", MaximalFamily())));
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree["report"], "GEDCOM import report: No errors detected");
    ASSERT_EQ(tree["persons"].size(), 47u);
    ASSERT_EQ(tree["families"].size(), 7u);
    ASSERT_EQ(tree["notes"].size(), 11750u);

    const auto persons = ById(tree["persons"]);
    for (int k = 1; k <= 47; ++k) {
        const json& p = persons.at("I" + std::to_string(k));
        EXPECT_EQ(p["first"], "Person " + std::to_string(k));
        const bool male = k % 2 == 1, female = k % 3 == 0;
        EXPECT_EQ(p["gender"], male == female ? "U" : male ? "M" : "F") << k;
        EXPECT_EQ(p["notes"].size(), 250u);
    }
    const auto notes = ById(tree["notes"]);
    for (int k = 1; k <= 47; ++k)
        for (int t = 61; t <= 310; ++t) {
            std::string text = "[Topic " + std::to_string(t) + "]";
            for (int line = 1; line <= 16; ++line) text += "\n" + cp437::ToUtf8(MaximalMemoLine(k, t, line));
            // Gramps trims white space off the end of a note: a no-break space (byte 255) that
            // ends a memo does not arrive.
            while (text.ends_with("\u00a0")) text.resize(text.size() - 2);
            const std::string id = "N" + std::to_string(k) + "T" + std::to_string(t);
            ASSERT_EQ(notes.at(id)["text"], text) << id;
        }
}

TEST(GedcomValidate, FindsNothingInTheSampleTheMaximalOrAStoodInFamily) {
    FamilyFolder sample, maximal, stoodIn;
    ExpectValid(WriteGedcom(sample, sample.Sample()));
    ExpectValid(WriteGedcom(maximal, maximal.Put("MAXIMAL.MRV", MaximalFamily())));
    HandFile f = FamilyWith({1, 2, 29, 43, 46});
    f.AddMemo(1, 61, MemoText({"a@b", "", std::string(200, 'x')}));
    ExpectValid(WriteGedcom(stoodIn, stoodIn.Put("F.MRV", f)));
}

// The judge itself catches a broken file, so that its verdict above means something.
TEST(GedcomValidate, RefusesABrokenFile) {
    TempDir dir;
    dir.Write("BROKEN.ged", "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 FAMC @F9@\r\n0 TRLR\r\n");
    const JudgeResult r = RunJudge({"perl", MRVN_JUDGES_DIR "/gedcom_validate.pl", dir.Host("BROKEN.ged")});
    EXPECT_EQ(r.Status, 1) << r.Out << r.Err;
    EXPECT_NE(r.Out.find("invalid"), std::string::npos);
}
