#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "storage_fixture.h"

using Lines = std::vector<std::string>;

TEST(StorageMemos, EncodedAndReadBack) {
    const struct {
        Lines lines;
        std::string bytes;  // in the work file
        Lines back;         // as read back, up to the last line that is not empty
    } cases[] = {
        {{"abc", "", "de"}, "\x61\x62\x63\x0d\x0d\x64\x65\x7f", {"abc", "", "de"}},
        {{"   "}, "\x7f", {}},                               // one empty line
        {{"a  ", "  b  ", "", ""}, "a\r  b\x7f", {"a", "  b"}},  // trailing spaces go, empty lines after the last too
        {{"", "", "x"}, "\r\rx\x7f", {"", "", "x"}},
        {Lines(16, std::string(62, 'm')), [] {
             std::string s;
             for (int k = 1; k <= 16; ++k) s += std::string(62, 'm') + (k < 16 ? '\r' : '\x7f');
             return s;
         }(),
         Lines(16, std::string(62, 'm'))},
    };
    for (const auto& c : cases) {
        StorageProgram s;
        s.NewFamily("Ann", "", "");
        s.Memo(2, 61, c.lines);
        EXPECT_EQ(s.p.Family.MemoPositionTable(2, 61), -1);
        EXPECT_EQ(s.dir.Read(kWorkName), c.bytes);
        EXPECT_EQ(s.Lines(2, 61), c.back);
        for (int k : {0, 17}) EXPECT_EQ(s.p.Family.MemoLines[k], "");
    }
}

TEST(StorageMemos, EmptyMemoIsNotStoredAndRevisionsMoveOn) {
    StorageProgram s;
    s.NewFamily("Ann", "", "12 May 1950");  // 11 bytes and 127 at position 1
    s.Memo(1, 62, {"first"});
    EXPECT_EQ(s.p.Family.MemoPositionTable(1, 62), -13);  // right after the first memo's 127
    s.Memo(1, 62, {"second"});
    EXPECT_EQ(s.p.Family.MemoPositionTable(1, 62), -19);  // a revision lies further on
    EXPECT_EQ(s.Lines(1, 62), Lines{"second"});
    EXPECT_EQ(s.Lines(1, 61), Lines{"12 May 1950"});

    // All lines empty: nothing is written and the pair has no memo any more.
    s.Memo(1, 62, Lines(16, ""));
    EXPECT_EQ(s.p.Family.MemoPositionTable(1, 62), 0);
    EXPECT_EQ(s.dir.Read(kWorkName), "12 May 1950\x7f" "first\x7f" "second\x7f");
    EXPECT_EQ(s.Lines(1, 62), Lines{});
    EXPECT_EQ(s.h.Text(25, 3, 36), "Disk Access...  │ One moment please.");
}

TEST(StorageMemos, FailedWriteKeepsThePairsMemo) {
    for (int fault : {ENOSPC, kShortWrite}) {
        StorageProgram s;
        s.NewFamily("Ann", "", "");
        s.Memo(3, 61, {"kept"});
        s.h.files.SetFaultHook([fault](FileOp op, const std::string&) { return op == FileOp::Write ? fault : 0; });
        s.h.Keys({"k"});  // for the disk-full notice
        s.Memo(3, 61, {"a longer revision that the disk cannot take"});
        s.h.files.SetFaultHook(nullptr);
        EXPECT_EQ(s.p.LastError, 61);
        EXPECT_EQ(s.h.Text(10, 47, 18), "Disk full!  Cannot");
        EXPECT_EQ(s.p.Family.MemoPositionTable(3, 61), -1) << fault;
        EXPECT_EQ(s.Lines(3, 61), Lines{"kept"});
        // The next memo goes after whatever part of the failed one reached the file.
        s.Memo(4, 61, {"next"});
        EXPECT_EQ(s.p.LastError, 0);
        EXPECT_EQ(s.Lines(4, 61), Lines{"next"});
    }
}

TEST(StorageMemos, ReadingStopsAtTheEndOfTheFileAndAfterSixteenLines) {
    StorageProgram s;
    s.NewFamily("Ann", "", "");
    std::string seventeen;
    for (int k = 1; k <= 17; ++k) seventeen += "L" + std::to_string(k) + "\r";
    ASSERT_TRUE(s.p.Disk.WriteBlock(s.p.WorkFile, 1, seventeen + "no closing byte"));
    s.p.Family.MemoPositionTable(1, 62) = -1;
    Lines sixteen;
    for (int k = 1; k <= 16; ++k) sixteen.push_back("L" + std::to_string(k));
    EXPECT_EQ(s.Lines(1, 62), sixteen);

    s.p.Family.MemoPositionTable(1, 63) = -static_cast<int>(seventeen.size() + 1);
    EXPECT_EQ(s.Lines(1, 63), Lines{"no closing byte"});
    EXPECT_EQ(s.p.LastError, 0);  // the end of a file is no error
}
