// The sample family SAMPLE.MRV of this build tree, as a user opens it: a sound family file, every
// group named and described, the counts it promises, and everything the sample's table holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../tools/SampleFamily.h"
#include "storage/FamilyFileLayout.h"
#include "storage/OpenFamilyFile.h"
#include "storage_fixture.h"

#ifndef MRVN_SAMPLE_FILE
#error "MRVN_SAMPLE_FILE names the sample family of the build tree"
#endif

namespace {

std::string Text(const Program& p, int k) { return std::string(TrimRight(Entry(p, k))); }

int TopicIndex(std::string_view topic) {
    for (std::size_t i = 0; i < sample::Topics.size(); ++i)
        if (sample::Topics[i] == topic) return sample::FirstTopic + static_cast<int>(i);
    return 0;
}

// The sample copied into a folder of its own and opened as "SAMPLE" from the main menu.
struct OpenedSample {
    StorageProgram s;
    Program& p = s.p;
    std::string bytes;

    OpenedSample() {
        std::filesystem::copy_file(MRVN_SAMPLE_FILE, s.dir.Host("SAMPLE.MRV"));
        bytes = s.dir.Read("SAMPLE.MRV");
        s.Name("SAMPLE");
        OpenFamilyFile(p);
        LoadViewState(p);
    }
};

}  // namespace

TEST(SampleFamily, OpensAsAFamilyFile) {
    OpenedSample o;
    ASSERT_EQ(o.p.LastError, 0);
    ASSERT_EQ(o.p.Family.MatchGrid(47, 47), FileSignature);
    EXPECT_EQ(static_cast<unsigned char>(o.bytes[1316]), 0x62u);
    EXPECT_EQ(static_cast<unsigned char>(o.bytes[1317]), 0x65u);
    EXPECT_EQ(layout::GetInt16(o.bytes, 224), 72);  // twelve topics, 61 to 72
    EXPECT_GT(static_cast<std::int64_t>(o.bytes.size()), layout::MemosOffset(72));

    // It opens on the subject in Tree Mode.
    EXPECT_EQ(o.p.View.Mode, 0);
    EXPECT_EQ(o.p.View.Pointer, 1);
    EXPECT_EQ(o.p.View.LastCategory, 54);
    EXPECT_EQ(o.p.View.LastTopic, 72);
}

TEST(SampleFamily, EveryGroupIsNamedDescribedAndHasSiblings) {
    OpenedSample o;
    ASSERT_EQ(o.p.LastError, 0);
    int persons = 0;
    for (int g = 0; g < 7; ++g) {
        const int head = GroupHeads[g];
        EXPECT_TRUE(InUse(o.p, head)) << "group " << head;
        EXPECT_NE(Text(o.p, head), "Name of Parent");
        EXPECT_NE(Text(o.p, head), "Name of Grandparent");
        for (const char* placeholder : {"Subject", "Parent", "Grandparent", "Family member"})
            EXPECT_NE(Text(o.p, -head), placeholder) << "group " << head;
        EXPECT_TRUE(InUse(o.p, head + 1)) << "no sibling in group " << head;
        for (int k = head; k <= GroupLastSlots[g]; ++k) {
            if (!InUse(o.p, k)) continue;
            ++persons;
            EXPECT_TRUE(k == head || InUse(o.p, k - 1)) << "a gap before slot " << k;
            EXPECT_NE(Text(o.p, -k), "Family member") << "slot " << k << " has no description";
        }
    }
    EXPECT_EQ(persons, 22);
    EXPECT_EQ(Text(o.p, 1), "Clara Whitlow");
    EXPECT_EQ(Text(o.p, 10), "Robert Whitlow");
    EXPECT_EQ(Text(o.p, 43), "Lillian Doyle Bennett");
}

TEST(SampleFamily, HoldsEveryEntryMarkAndMemoOfTheSample) {
    OpenedSample o;
    ASSERT_EQ(o.p.LastError, 0);
    for (const sample::Person& person : sample::Persons) {
        EXPECT_EQ(Text(o.p, person.slot), person.name);
        EXPECT_EQ(Text(o.p, -person.slot), person.description);
    }
    ASSERT_EQ(sample::Categories.size(), 7u);
    for (const sample::Category& c : sample::Categories) {
        EXPECT_EQ(Text(o.p, c.slot), c.text);
        for (int person = 1; person <= 47; ++person) {
            const bool listed = std::find(c.marked.begin(), c.marked.end(), person) != c.marked.end();
            EXPECT_EQ(o.p.Family.MatchGrid(person, c.slot), listed ? -1 : 0) << c.text << ", person " << person;
        }
    }
    ASSERT_EQ(sample::Topics.size(), 12u);
    for (int t = 61; t <= 72; ++t) EXPECT_EQ(Text(o.p, t), sample::Topics[static_cast<std::size_t>(t - 61)]);

    // Every memo of the table, and the subject's birth date that the new family began with.
    int memos = 0;
    for (int person = 1; person <= 47; ++person)
        for (int t = 61; t <= 72; ++t) {
            EXPECT_GE(o.p.Family.MemoPositionTable(person, t), 0);
            if (o.p.Family.MemoPositionTable(person, t) != 0) ++memos;
        }
    EXPECT_EQ(memos, static_cast<int>(sample::Memos.size()) + 1);
    EXPECT_EQ(o.s.Lines(1, 61), std::vector<std::string>{"14 March 1962"});
    for (const sample::Memo& memo : sample::Memos) {
        const std::vector<std::string> want(memo.lines.begin(), memo.lines.end());
        EXPECT_EQ(o.s.Lines(memo.person, TopicIndex(memo.topic)), want) << memo.person << ", " << memo.topic;
    }
}

// What the sample is there to show: notes that read like a family's, and in Match-Up Mode, that
// every heart patient of the family smoked.
TEST(SampleFamily, MemosAndMarksShowTheFamily) {
    OpenedSample o;
    ASSERT_EQ(o.p.LastError, 0);
    const std::vector<std::string> saying = {
        "\"Measure twice, cut once.\"",
        "And to every one of us on the first day of a new job:",
        "\"Be early, be kind, and keep your tools clean.\"",
    };
    EXPECT_EQ(o.s.Lines(10, 69), saying);  // Robert Whitlow, Favorite Saying
    EXPECT_EQ(o.s.Lines(28, 72).front(), "Heart attack in the barn, October 1966, at 61.");

    ASSERT_EQ(Text(o.p, 51), "Smoker");
    ASSERT_EQ(Text(o.p, 52), "Heart Disease");
    int heart = 0;
    for (int person = 1; person <= 47; ++person) {
        if (o.p.Family.MatchGrid(person, 52) != -1) continue;
        ++heart;
        EXPECT_EQ(o.p.Family.MatchGrid(person, 51), -1) << Text(o.p, person);
    }
    EXPECT_GE(heart, 5);
    EXPECT_EQ(o.p.View.MatchUpIndex, 52);
}
