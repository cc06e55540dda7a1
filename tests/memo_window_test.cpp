#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "memo_fixture.h"
#include "storage/SaveFamilyFile.h"
#include "workspace/RunWorkspace.h"

namespace {

std::string Bar(const std::string& left, const std::string& right, int inside = 64) {
    std::string bar = left;
    for (int i = 0; i < inside; ++i) bar += "═";
    return bar + right;
}

// 73 characters and 7 spaces to column 80.
const std::string kWindowStatus =
    " ■Memo            │ <ESC-Leave This Menu> <F3-Edit Memo> <F4-Delete Memo>       ";

// The workspace on the desk's family in Memo Mode, run on the keys until they run out.
void Workspace(MemoDesk& m, std::initializer_list<std::string> keys) {
    m.h.Keys(keys);
    try {
        RunWorkspace(m.p);
    } catch (const ScriptEnded&) {
    }
}

}  // namespace

TEST(MemoWindow, OpensWithFrameTitlePageAndStatus) {
    struct Case { bool colour; int title, page; };
    for (const Case c : {Case{true, AttrOf(0, 3), AttrOf(7, 1)}, Case{false, AttrOf(7, 0), AttrOf(0, 7)}}) {
        MemoDesk m(c.colour);
        const MemoText memo = {"first line", "", "third, after an empty one", std::string(62, 'z')};
        m.Stored(memo);
        EXPECT_FALSE(m.Window({}));

        EXPECT_EQ(m.h.Text(2, 7, 66), Bar("╔", "╗"));
        EXPECT_EQ(m.h.Text(22, 7, 66), Bar("╚", "╝"));
        for (int row = 3; row <= 21; ++row) {
            EXPECT_EQ(m.h.Text(row, 7, 2), "║ ") << row;
            EXPECT_EQ(m.h.Text(row, 71, 2), " ║") << row;
        }
        // The person's name as typed, a comma, the topic at its full 23 characters.
        EXPECT_EQ(m.h.Text(3, 9, 62), "  " + std::string("  Memo:  Ann Jones, Topic 62") + std::string(15, ' ') +
                                          std::string(15, ' ') + "  ");
        EXPECT_EQ(m.h.Attr(3, 11), c.title);
        EXPECT_EQ(m.h.Attr(3, 68), c.title);
        EXPECT_EQ(m.h.Attr(3, 10), c.page);
        EXPECT_EQ(m.h.Attr(3, 69), c.page);
        EXPECT_EQ(m.h.Text(4, 9, 62), PageLine(""));
        EXPECT_EQ(m.Page(), PageOf(memo));
        EXPECT_EQ(m.h.Text(21, 9, 62), PageLine(""));
        for (int col : {7, 9, 40, 72}) EXPECT_EQ(m.h.Attr(12, col), c.page) << col;
        EXPECT_EQ(m.h.Attr(2, 7), c.page);
        EXPECT_EQ(m.h.Row(25), kWindowStatus);
        // The box colours stay those of the scheme.
        EXPECT_EQ(m.p.Colours.BoxFg, 0);
        EXPECT_EQ(m.p.Colours.BoxBg, 7);
        EXPECT_FALSE(m.p.Screen.CursorVisible());
    }
}

TEST(MemoWindow, ReadsAMemoUnderTheDiskStatusAndAPairWithoutOneReadsNothing) {
    for (const bool withMemo : {true, false}) {
        MemoDesk m;
        if (withMemo) m.Stored({"on disk"});
        // What the status line shows whenever the disk is read.
        std::vector<std::string> seen;
        m.h.files.SetFaultHook([&](FileOp op, const std::string&) {
            if (op == FileOp::Read) seen.push_back(m.h.Text(25, 3, 36));
            return 0;
        });
        EXPECT_FALSE(m.Window({}));
        if (withMemo) {
            ASSERT_FALSE(seen.empty());
            for (const auto& status : seen) EXPECT_EQ(status, "Disk Access...  │ One moment please.");
            EXPECT_EQ(m.Page(), PageOf({"on disk"}));
        } else {
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(m.Page(), PageOf({}));
        }
        EXPECT_EQ(m.h.Row(25), kWindowStatus);
    }
}

// A memo that cannot be read is reported, and the window does not open on the part that was
// read, where storing it would put the part in the whole memo's place.
TEST(MemoWindow, AMemoThatCannotBeReadIsReportedAndNotOfferedForEditing) {
    MemoDesk m;
    m.Stored({"a memo", "of two lines"});
    const std::string work = m.Work();
    m.h.files.SetFaultHook([](FileOp op, const std::string&) { return op == FileOp::Read ? EIO : 0; });
    EXPECT_TRUE(m.Window({"k"}));  // the notice's key, and the window is left
    EXPECT_EQ(m.h.Text(15, 39, 17), "Disk error or not");
    EXPECT_EQ(m.p.LastError, 57);
    EXPECT_EQ(m.Work(), work);
    EXPECT_EQ(m.Position(), -1);
    m.h.files.SetFaultHook(nullptr);
    EXPECT_TRUE(m.Window({KeyEsc}));
    EXPECT_EQ(m.Page(), PageOf({"a memo", "of two lines"}));
}

TEST(MemoWindow, DeleteAsksFirst) {
    struct Case { std::string answer; MemoText page; bool kept; };
    for (const Case& c : {Case{"n", {"a memo", "of two lines"}, true}, Case{KeyEnter, {"a memo", "of two lines"}, true},
                          Case{"y", {}, false}, Case{"Y", {}, false}}) {
        MemoDesk m;
        m.Stored({"a memo", "of two lines"});
        const std::string work = m.Work();
        MemoDesk asked;
        asked.Stored({"a memo", "of two lines"});
        EXPECT_FALSE(asked.Window({KeyF4}));
        EXPECT_EQ(asked.h.Text(15, 39, 20), "This command deletes");
        EXPECT_EQ(asked.h.Text(16, 39, 20), "this memo! Continue?");

        EXPECT_FALSE(m.Window({KeyF4, c.answer}));
        EXPECT_EQ(m.Page(), PageOf(c.page)) << c.answer;
        EXPECT_EQ(m.Position(), c.kept ? -1 : 0) << c.answer;
        EXPECT_EQ(m.Work(), work);  // no file is touched
    }

    // After a delete the editor starts from empty lines; ESC leaves the window.
    MemoDesk m;
    m.Stored({"a memo", "of two lines"});
    EXPECT_TRUE(m.Window({KeyF4, "y", KeyF3, "x", KeyCtrlEnd, KeyF1, "n", KeyEsc}));
    EXPECT_EQ(m.Reread(), MemoText{"x"});

    // A pair without a memo is asked too, and stays without one.
    MemoDesk none;
    EXPECT_TRUE(none.Window({KeyF4, "y", KeyEsc}));
    EXPECT_EQ(none.Position(), 0);
}

TEST(MemoWindow, F5OnlyOnAPairInMemoMode) {
    struct Case { int mode, memoIndex, pointer; bool opens; };
    const Case cases[] = {
        {1, 61, 1, true},     // a topic as index, the pointer on a person
        {1, 10, 61, true},    // a person as index, the pointer on a topic row
        {1, 1, 10, false},    // both persons
        {1, 61, 62, false},   // both topics
        {0, 61, 1, false},    // Tree Mode
        {2, 61, 1, false},    // Match-Up Mode
    };
    for (const Case& c : cases) {
        MemoDesk m;
        m.p.View.Mode = static_cast<std::int16_t>(c.mode);
        m.p.View.MemoIndex = static_cast<std::int16_t>(c.memoIndex);
        m.p.View.Pointer = static_cast<std::int16_t>(c.pointer);
        // A pair left over from earlier must not open in the other modes.
        m.Pair(1, 61);
        Workspace(m, {KeyF5});
        EXPECT_EQ(m.h.Text(3, 11, 9) == "  Memo:  ", c.opens) << c.mode << " " << c.memoIndex << " " << c.pointer;
        EXPECT_EQ(m.p.NoticePlacement == 4, c.opens);
    }
}

// From the workspace: the memo typed in the window is in the preview afterwards, and a save
// carries it into the family file.
TEST(MemoWindow, StoredMemoShowsInThePreviewAndIsSaved) {
    MemoDesk m;
    m.p.View.Mode = 1;
    m.p.View.Pointer = 10;  // the first parent, with topic 61 "Birth Date" as the memo index
    Workspace(m, {KeyF5, KeyF3, "Born in a snowstorm, far from town", KeyEnter, "second line", KeyCtrlEnd, KeyEsc});
    EXPECT_EQ(m.p.MemoPerson, 10);
    EXPECT_EQ(m.p.MemoTopic, 61);
    EXPECT_EQ(m.h.Text(21, 1, 24), " Name of Parent         ");
    EXPECT_EQ(m.h.Text(22, 1, 25), "∙Birth Date              ");
    EXPECT_EQ(m.h.Text(24, 1, 26), "> Born in a snowstorm, far");  // 24 characters of it
    EXPECT_EQ(m.h.Text(3, 11, 9), std::string(9, ' '));  // the window is gone
    EXPECT_EQ(m.p.NoticePlacement, 3);

    const std::string memo = "Born in a snowstorm, far from town\rsecond line\x7f";
    EXPECT_EQ(m.Work(), memo);
    SaveFamilyFile(m.p);
    ASSERT_EQ(m.p.LastError, 0);
    const std::string file = m.dir.Read("JONES.MRV");
    const std::int32_t at = m.p.Family.MemoPositionTable(10, 61);
    ASSERT_GT(at, 0);
    EXPECT_EQ(file.substr(static_cast<std::size_t>(at - 1)), memo);  // the family's only memo
}
