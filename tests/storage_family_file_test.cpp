/*
 * Checks the family file byte for byte, both as a save writes it and as an open reads it back.
 * Most tests build the expected or starting file by hand with HandFile, put the program's own
 * state through StorageProgram, run SaveFamilyFile or OpenFamilyFile, and compare the bytes left
 * in the test folder. An open is followed by LoadViewState before the family is worked on and
 * saved. Files that are damaged or cannot be reached must leave memory, open handles and folder as
 * if nothing had been opened.
 */
#include <gtest/gtest.h>

#include <climits>

#include <cstdint>
#include <string>
#include <vector>

#include "storage/OpenFamilyFile.h"
#include "storage/SaveFamilyFile.h"
#include "storage_fixture.h"

using Lines = std::vector<std::string>;

namespace {

// The cast keeps a byte of 0x80 or more from turning negative where char is signed. The index is
// not checked, so the caller settles the size of the string first.
unsigned Byte(const std::string& s, std::size_t at) { return static_cast<unsigned char>(s[at]); }

}  // namespace

// The whole file is compared with the hand-made one, then a few bytes are checked at fixed
// offsets, so that a mistake shared by writer and HandFile would still show.
TEST(StorageFamilyFile, NewFamilyIsWrittenAsTheLayoutSays) {
    const struct {
        const char* name;
        const char* sex;
        const char* birth;
    } cases[] = {{"Ann Jones", "", ""}, {"Bo", "Female", ""}, {"", "Male", "3 March 1961"}};
    for (const auto& c : cases) {
        StorageProgram s;
        s.NewFamily(c.name, c.sex, c.birth);
        SaveFamilyFile(s.p);
        EXPECT_EQ(s.p.LastError, 0);
        const std::string file = s.dir.Read("JONES.MRV");
        EXPECT_EQ(file, NewFamilyFile(c.name, c.sex, c.birth).bytes) << c.name;

        // The landmarks, straight from the layout.
        const std::string birth = c.birth;
        // Section 1 takes 1344 bytes, the 109 entries from -47 to 61 take 23 each, and one topic's
        // positions take 4 x 47 = 188: 1344 + 2507 + 188 = 4039. A birth date adds its memo and
        // the closing 127, so "3 March 1961" gives 4052. The assertion stops the test before a
        // short file is indexed.
        ASSERT_EQ(file.size(), birth.empty() ? 4039u : 4039u + birth.size() + 1);
        // Grid cell (row, column) starts at byte 2 x (14 x row + column - 47), low byte first. The
        // signature in (47, 47) is therefore at 1316, and 0x6562 is 25954; the pointer in (1, 47)
        // is at 28 and the last topic in (8, 47) at 224.
        EXPECT_EQ(Byte(file, 1316), 0x62u);
        EXPECT_EQ(Byte(file, 1317), 0x65u);
        EXPECT_EQ(Byte(file, 28), 1u);
        EXPECT_EQ(Byte(file, 29), 0u);
        EXPECT_EQ(Byte(file, 224), 0x3Du);
        EXPECT_EQ(Byte(file, 225), 0u);
        if (!birth.empty()) {
            // Positions count from 1, so 4040 means offset 4039, the first byte after section 3.
            // Only the low two of the four bytes are read.
            EXPECT_EQ(Byte(file, 3851) | Byte(file, 3852) << 8, 4040u);  // person 1, topic 61
            EXPECT_EQ(file.substr(4039), birth + '\x7f');
        }
    }
}

TEST(StorageFamilyFile, SectionThreeFollowsTheTopicsInUse) {
    StorageProgram s;
    s.NewFamily("Ann", "", "1 May 1960");
    s.Topics(100);
    // Entered in the reverse of file order, so the comparison also shows that the save sorts the
    // memos.
    s.Memo(47, 100, {"last pair"});
    s.Memo(2, 61, {"x"});
    SaveFamilyFile(s.p);

    HandFile want = NewFamilyFile("Ann", "", "");
    HandFile f(100);
    // Section 1 comes whole from a one-topic family, so its last topic has to be raised to 100
    // afterwards.
    f.bytes.replace(0, 1344, want.bytes.substr(0, 1344));
    f.Cell(8, 47, 100);
    for (int k = -47; k <= 61; ++k) f.Entry(k, want.bytes.substr(static_cast<std::size_t>(1344 + 23 * (k + 47)), 23));
    for (int t = 62; t <= 100; ++t) f.Entry(t, "Topic " + std::to_string(t));
    // 148 entries now stand before section 3: 1344 + 23 x 148 = 4748.
    ASSERT_EQ(f.PositionsAt(), 4748u);
    f.AddMemo(1, 61, "1 May 1960\x7f");
    f.AddMemo(2, 61, "x\x7f");
    f.AddMemo(47, 100, "last pair\x7f");
    EXPECT_EQ(s.dir.Read("JONES.MRV"), f.bytes);
    // The save also brings the table in memory up to date: the first memo follows 40 topics'
    // positions, at 4748 + 7520 + 1 = 12269.
    EXPECT_EQ(4748 + 4 * 47 * 40 + 1, s.p.Family.MemoPositionTable(1, 61));
}

TEST(StorageFamilyFile, RoundTripPutsMemosInPersonThenTopicOrder) {
    StorageProgram s;
    HandFile old(70);
    old.NewView();
    old.Cell(8, 47, 70);
    old.Cell(12, 47, 1);   // Memo Mode
    old.Cell(5, 48, -1);   // a mark
    old.Entry(1, "Subject Name");
    old.Entry(-3, "a cousin");
    old.Entry(70, "Last Topic");
    // Section 4 in an order of its own: the writer puts it right.
    old.AddMemo(3, 70, "old A\x7f");
    old.AddMemo(2, 61, "old C\x7f");
    old.AddMemo(1, 62, "old B\rline 2\x7f");
    s.dir.Write("JONES.MRV", old.bytes);

    // Entry and position 71 lie just above this file's last topic, 70, and are planted to show
    // where reading stops.
    StoreEntry(s.p, 71, "left by the reset");
    s.p.Family.MemoPositionTable(1, 71) = 9;
    OpenFamilyFile(s.p);
    ASSERT_EQ(s.p.LastError, 0);
    ASSERT_EQ(s.p.Family.MatchGrid(47, 47), 25954);
    ASSERT_NE(s.p.FamilyFile, 0);
    ASSERT_NE(s.p.WorkFile, 0);
    // Opening makes the work file at once, empty; revised and new memos go there until the save.
    EXPECT_EQ(s.dir.Read(kWorkName), "");
    EXPECT_EQ(s.h.Text(25, 3, 29), "Reading...      │ File: JONES");
    EXPECT_EQ(s.p.Family.MatchGrid(12, 47), 1);
    EXPECT_EQ(s.p.Family.MatchGrid(5, 48), -1);
    EXPECT_EQ(TrimRight(Entry(s.p, 1)), "Subject Name");
    EXPECT_EQ(TrimRight(Entry(s.p, -3)), "a cousin");
    EXPECT_EQ(TrimRight(Entry(s.p, 70)), "Last Topic");
    // Nothing above the file's last topic is read.
    EXPECT_EQ(TrimRight(Entry(s.p, 71)), "left by the reset");
    EXPECT_EQ(s.p.Family.MemoPositionTable(1, 71), 9);
    s.p.Family.MemoPositionTable(1, 71) = 0;

    LoadViewState(s.p);
    EXPECT_EQ(s.Lines(1, 62), (Lines{"old B", "line 2"}));
    s.Memo(2, 61, {"new C"});      // revised: now in the work file
    s.Memo(1, 61, {"new D"});      // a new memo
    SaveFamilyFile(s.p);
    ASSERT_EQ(s.p.LastError, 0);

    HandFile want = old;
    // Cuts section 4 off and keeps the ten topics' positions: 4058 + 1880 = 5938 bytes. The old
    // positions are then zeroed, since they point at memos that are gone, and the memos added
    // again start at 5939, 5945, 5958 and 5964. The replaced "old C" is not carried over.
    want.bytes.resize(want.PositionsAt() + 4 * 47 * 10);
    for (int person = 1; person <= 47; ++person)
        for (int t = 61; t <= 70; ++t) want.Position(person, t, 0);
    want.AddMemo(1, 61, "new D\x7f");
    want.AddMemo(1, 62, "old B\rline 2\x7f");
    want.AddMemo(2, 61, "new C\x7f");
    want.AddMemo(3, 70, "old A\x7f");
    EXPECT_EQ(s.dir.Read("JONES.MRV"), want.bytes);
    EXPECT_EQ(s.dir.Read("JONES.BAK"), old.bytes);
    EXPECT_FALSE(s.dir.Has(kWorkName));
}

// Each case must be refused before anything is changed, on disk or in memory.
TEST(StorageFamilyFile, DamagedFilesAreRefusedAndLeftAlone) {
    // A good file to damage: LastTopic 62, one memo.
    HandFile good(62);
    good.NewView();
    good.Cell(8, 47, 62);
    good.Entry(1, "Damaged");
    good.AddMemo(1, 62, "memo\x7f");
    // Works on a copy, so each case differs from the good file by its own damage alone.
    const auto with = [&](auto change) {
        HandFile f = good;
        change(f);
        return f.bytes;
    };
    // In the good file section 3 starts at offset 3874 and ends with byte 4250; its memo fills
    // bytes 4251 to 4255. Positions 4250 and 4256 are thus the nearest wrong ones on either side.
    // Last topics 60 and 311 likewise sit just outside the range 61 to 310.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"too short for section 1", good.bytes.substr(0, 1000)},
        {"section 1 without its last byte", good.bytes.substr(0, 1343)},
        {"bad signature", with([](HandFile& f) { f.Cell(47, 47, 25955); })},
        {"LastTopic 60", with([](HandFile& f) { f.Cell(8, 47, 60); })},
        {"LastTopic 311", with([](HandFile& f) { f.Cell(8, 47, 311); })},
        {"LastTopic -1", with([](HandFile& f) { f.Cell(8, 47, -1); })},
        {"section 2 cut short", good.bytes.substr(0, 1344 + 23 * 50)},
        {"section 3 cut short", good.bytes.substr(0, good.PositionsAt() + 4 * 47 - 1)},
        {"memo past the end", with([&](HandFile& f) { f.Position(1, 62, static_cast<std::int32_t>(f.bytes.size() + 1)); })},
        {"memo inside section 3", with([&](HandFile& f) { f.Position(5, 61, static_cast<std::int32_t>(f.PositionsAt() + 1)); })},
        {"negative memo position", with([](HandFile& f) { f.Position(47, 62, -1); })},
        {"most negative memo position", with([](HandFile& f) { f.Position(47, 62, INT32_MIN); })},
        // Section 3 of a family with topics 61 and 62 ends at byte PositionsAt + 4 x 47 x 2.
        {"memo at the last byte of section 3", with([](HandFile& f) { f.Position(2, 61, static_cast<std::int32_t>(f.PositionsAt() + 4 * 47 * 2)); })},
        {"pointer beyond the topic rows", with([](HandFile& f) { f.Cell(1, 47, 70); })},
        {"pointer 0", with([](HandFile& f) { f.Cell(1, 47, 0); })},
        // A pointer off the sides of its mode: the workspace would read entries and memos
        // that do not exist (Tree Mode on a category took entry -59).
        {"Tree Mode, pointer on a category", with([](HandFile& f) { f.Cell(1, 47, 59); })},
        {"Tree Mode, pointer on a topic row", with([](HandFile& f) { f.Cell(1, 47, 61); })},
        {"Memo Mode, pointer on a description", with([](HandFile& f) { f.Cell(12, 47, 1), f.Cell(1, 47, -1); })},
        {"Memo Mode, pointer on a category", with([](HandFile& f) { f.Cell(12, 47, 1), f.Cell(1, 47, 50); })},
        {"Match-Up Mode, pointer on a description", with([](HandFile& f) { f.Cell(12, 47, 2), f.Cell(1, 47, -3); })},
        {"Match-Up Mode, pointer on a topic row", with([](HandFile& f) { f.Cell(12, 47, 2), f.Cell(1, 47, 61); })},
        {"match-up index 61", with([](HandFile& f) { f.Cell(2, 47, 61); })},
        {"memo index 48", with([](HandFile& f) { f.Cell(3, 47, 48); })},
        {"remembered person 48", with([](HandFile& f) { f.Cell(4, 47, 48); })},
        {"remembered category 61", with([](HandFile& f) { f.Cell(5, 47, 61); })},
        {"remembered topic row 70", with([](HandFile& f) { f.Cell(6, 47, 70); })},
        {"last category 61", with([](HandFile& f) { f.Cell(7, 47, 61); })},
        {"mode 3", with([](HandFile& f) { f.Cell(12, 47, 3); })},
        {"topic scroll far out", with([](HandFile& f) { f.Cell(14, 47, 30000); })},
    };
    for (const auto& c : cases) {
        StorageProgram s;
        s.dir.Write("JONES.MRV", c.bytes);
        // A work file from a stopped session may hold the only copy of its memos, so a refused
        // open must not empty it.
        s.dir.Write(kWorkName, "memos of a session that was stopped\x7f");
        s.h.Keys({"k"});
        OpenFamilyFile(s.p);
        EXPECT_EQ(s.h.Text(10, 47, 16), "This file is not") << c.what;
        EXPECT_EQ(s.h.Text(11, 47, 18), "useable by program") << c.what;
        EXPECT_NE(s.p.Family.MatchGrid(47, 47), 25954) << c.what;
        EXPECT_EQ(s.p.FamilyFile, 0);
        EXPECT_EQ(s.p.WorkFile, 0);
        // Handle 1 is given out only when no other file is open.
        EXPECT_EQ(s.p.Disk.OpenRead("JONES.MRV"), 1) << c.what << ": a file was left open";
        // The damaged file does hold an entry 1 and, in most cases, a position for (1, 62);
        // neither may stay behind in memory.
        EXPECT_EQ(TrimRight(Entry(s.p, 1)), "") << c.what;
        EXPECT_EQ(s.p.Family.MemoPositionTable(1, 62), 0) << c.what;
        EXPECT_EQ(s.dir.Read("JONES.MRV"), c.bytes) << c.what;
        EXPECT_EQ(s.dir.Read(kWorkName), "memos of a session that was stopped\x7f") << c.what;
        EXPECT_EQ(s.dir.Names(), (std::vector<std::string>{kWorkName, "JONES.MRV"})) << c.what;
    }
    // The good file itself opens, with the pointer on a person or on either side of each mode.
    const struct {
        // The pairs take the ends of the ranges: descriptions down to -47 in mode 0, topic rows up
        // to 69 in mode 1, categories up to 60 in mode 2. Row 69 is good although the last topic
        // is 62, because the pointer names a row of the screen and not a topic.
        int mode, pointer;
    } views[] = {{0, 1}, {0, -47}, {1, 47}, {1, 69}, {2, 5}, {2, 60}};
    for (const auto& v : views) {
        StorageProgram s;
        s.dir.Write("JONES.MRV", with([&](HandFile& f) { f.Cell(12, 47, static_cast<std::int16_t>(v.mode)), f.Cell(1, 47, static_cast<std::int16_t>(v.pointer)); }));
        OpenFamilyFile(s.p);
        EXPECT_EQ(s.p.LastError, 0) << "mode " << v.mode << ", pointer " << v.pointer;
        EXPECT_EQ(s.p.Family.MatchGrid(47, 47), 25954) << "mode " << v.mode << ", pointer " << v.pointer;
        EXPECT_EQ(s.Lines(1, 62), Lines{"memo"});
    }
}

TEST(StorageFamilyFile, MissingOrUnreachableFileIsReported) {
    const struct {
        const char* prefix;
        const char* line1;
        int error;
    } cases[] = {
        {"", "Cannot find this", 53},
        {"NOWHERE\\", "Disk error or not", 76},
    };
    for (const auto& c : cases) {
        StorageProgram s;
        s.p.PathPrefix = c.prefix;
        // The name is built again because the prefix goes into it; this has to follow the change
        // of PathPrefix.
        MakeFileName(s.p, "JONES", 1);
        s.h.Keys({"k"});
        OpenFamilyFile(s.p);
        EXPECT_EQ(s.p.LastError, c.error);
        // The two messages differ in length, so the text read from the screen is cut to that of
        // the expected one.
        EXPECT_EQ(s.h.Text(10, 47, 17).substr(0, std::string(c.line1).size()), c.line1);
        EXPECT_TRUE(s.dir.Names().empty()) << "no work file for a file that is not there";
    }
}

TEST(StorageFamilyFile, MemoWithoutItsClosingByteEndsAtTheEndOfTheFile) {
    StorageProgram s;
    HandFile f(61);
    f.NewView();
    // The memo starts at offset 4039 and the file ends at 4046, where a closing byte would stand.
    // The reader has to take the end of the file as the end of the memo.
    f.AddMemo(2, 61, "cut\roff");  // the file ends before the 127
    s.dir.Write("JONES.MRV", f.bytes);
    OpenFamilyFile(s.p);
    ASSERT_EQ(s.p.LastError, 0);
    LoadViewState(s.p);
    EXPECT_EQ(s.Lines(2, 61), (Lines{"cut", "off"}));
    SaveFamilyFile(s.p);
    ASSERT_EQ(s.p.LastError, 0);
    HandFile want = f;
    want.bytes += '\x7f';  // the copy is closed, so the new file is well formed
    EXPECT_EQ(s.dir.Read("JONES.MRV"), want.bytes);
}
