/*
 * Checks the memo preview in the lower left by setting the index, the pointer and the memo
 * positions and calling ShowMemoPreview directly, with no key loop. The fixture fills the area
 * with "x" first, so a blank shows a column that was written and an "x" one that was left alone.
 * One test covers which index and pointer make a pair of person and topic, the other what is shown
 * of memos read from real files.
 */
#include <gtest/gtest.h>

#include <string>

#include "editing/ShowMemoPreview.h"
#include "workspace_family.h"

namespace {

// Also cuts a longer text to the width, and counts bytes, so it suits plain ASCII only.
std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

class WorkspacePreview : public ::testing::Test {
protected:
    WorkspacePreview() {
        SetUpFamily(h, TreeShape::Full, 3, 12);
        h.p.View.Mode = 1;
        Scribble();
    }
    // Fills the lower left, so that what the preview writes and what it leaves both show.
    void Scribble() {
        for (int row = 20; row <= 24; ++row) {
            h.p.Screen.Locate(row, 1);
            h.p.Screen.Print(std::string(30, 'x'));
        }
    }
    // Runs before h is destroyed, so the files are closed while the harness still exists.
    ~WorkspacePreview() override { h.files.CloseAll(); }
    // Writes a file of the given bytes into the folder; returns a handle on it.
    int File(const std::string& name, const std::string& bytes, bool readOnly) {
        h.dir.Write(name, bytes);
        return readOnly ? h.files.OpenRead(name) : h.files.OpenBinary(name);
    }
    void View(int memoIndex, int pointer) {
        h.p.View.MemoIndex = static_cast<std::int16_t>(memoIndex);
        h.p.View.Pointer = static_cast<std::int16_t>(pointer);
    }
    Harness h;
};

}  // namespace

TEST_F(WorkspacePreview, TheFourPairings) {
    h.p.View.TopicScroll = 3;  // row 62 shows topic 65
    // The name lines of a pair are 24 and 25 characters wide: the narrower leaves column 25.
    struct Case { int index, pointer; std::string row21, row22; int person, topic; };
    // A pair needs a person on one side and a topic on the other; two of a kind show only the
    // index, in brackets. The scroll applies to the pointer's row but not to the index: row 62
    // gives topic 65, while index 70 is topic 70 itself.
    const Case cases[] = {
        {5, 7, "(Person 5)" + std::string(15, ' '), std::string(25, ' '), 0, 0},
        {5, 62, "∙" + Full(PersonName(5)) + " ", " " + Full(TopicName(65)) + "x", 5, 65},
        {70, 62, std::string(25, ' '), "(Topic 70)" + std::string(15, ' '), 0, 0},
        {70, 9, " " + Full(PersonName(9)) + "x", "∙" + Full(TopicName(70)) + " ", 9, 70},
    };
    for (const Case& c : cases) {
        Scribble();
        View(c.index, c.pointer);
        // Values that no case expects, so a field the preview fails to set is noticed.
        h.p.MemoPerson = 99;
        h.p.MemoPosition = 99;
        ShowMemoPreview(h.p);
        const std::string what = "index " + std::to_string(c.index) + " pointer " + std::to_string(c.pointer);
        EXPECT_EQ(h.Text(21, 1, 25), c.row21) << what;
        EXPECT_EQ(h.Text(22, 1, 25), c.row22) << what;
        EXPECT_EQ(h.Text(21, 27, 1) + h.Text(22, 27, 1), "xx") << what;
        EXPECT_EQ(h.Text(23, 1, 30), std::string(30, 'x')) << what;
        EXPECT_EQ(h.p.MemoPerson, c.person) << what;
        if (c.person != 0) {
            EXPECT_EQ(h.p.MemoTopic, c.topic) << what;
            EXPECT_EQ(h.Text(24, 1, 27), ">" + std::string(25, ' ') + "x") << what;
        } else {
            EXPECT_EQ(h.p.MemoPosition, 0) << what;
            EXPECT_EQ(h.Text(24, 1, 30), std::string(30, 'x')) << what;
        }
        EXPECT_EQ(h.Attr(21, 2), AttrOf(5, 0)) << what;
        EXPECT_FALSE(h.p.Screen.CursorVisible());
    }
}

TEST_F(WorkspacePreview, FirstLineOfTheMemo) {
    // \r ends a line and \x7f ends a memo. At most 24 characters of the first line are shown; if
    // that line is empty or all spaces, a note says that there is a memo.
    const std::string memos[] = {
        "Ann was born\rin June\x7f",
        "A first line of thirty chars!!\rmore\x7f",
        "\rText on line two\x7f",
        "\x7f",
        std::string(24, ' ') + "\r\x7f",
        "Hello\x7f",
        "No end at all",
    };
    std::string family;
    int positions[7];
    for (int i = 0; i < 7; ++i) {
        // Positions count from 1: the first memo takes 21 bytes, so the second starts at 22.
        positions[i] = static_cast<int>(family.size()) + 1;
        family += memos[i];
    }
    h.p.FamilyFile = File("JONES.MRV", family, true);
    // A negative position points into the work file: "earlier memo" and its end mark take 13
    // bytes, so the second memo is at -14.
    h.p.WorkFile = File("(DELETE!.ME)", "earlier memo\x7f" "Written today\r\x7f", false);
    ASSERT_NE(h.p.FamilyFile, 0);
    ASSERT_NE(h.p.WorkFile, 0);

    struct Case { int position; std::string shown; };
    const Case cases[] = {
        {positions[0], "Ann was born"},
        {positions[1], "A first line of thirty c"},
        {positions[2], "[memo available]"},
        {positions[3], "[memo available]"},
        {positions[4], "[memo available]"},
        {positions[5], "Hello"},
        {positions[6], "No end at all"},  // the file ends the line
        {-14, "Written today"},
        {0, ""},
    };
    View(5, 61);
    // The area is not refilled between cases, so each line must also wipe out a longer one before
    // it. Position 0 means no memo and leaves the line blank.
    for (const Case& c : cases) {
        h.p.Family.MemoPositionTable(5, 61) = c.position;
        ShowMemoPreview(h.p);
        EXPECT_EQ(h.p.MemoPosition, c.position);
        EXPECT_EQ(h.Text(24, 1, 27), ">" + Pad(" " + c.shown, 25) + "x") << c.position;
    }
}
