// The top-level loop over more than one family in one run: what a family leaves behind must
// not carry over into the next one.
#include <gtest/gtest.h>

#include <string>

#include "shell/RunProgram.h"
#include "storage_fixture.h"

TEST(FamilyAfterFamily, TheNextFamilyHasNoCurrentMemo) {
    StorageProgram s;
    s.p.Lpt.SetSink(1, PrinterSink{PrinterSink::Kind::Device, s.dir.Host("PRINTED1.OUT"), {}});
    s.h.Keys({"y", "k", "k"});
    // The first family: a second topic, made the memo index, so the preview forms the pair of
    // the subject and that topic; saved and left.
    s.h.Keys({"n", "Ann", KeyEnter, KeyEnter, KeyEnter, "first", KeyEnter});
    s.h.Keys({KeyF8, KeyTab, KeyF2, "Work", KeyEnter, KeyEnter, KeyF10, "s"});
    // The second family has one topic, and no current memo until its own preview forms one:
    // "Current Memo Only" is refused, nothing printed.
    s.h.Keys({"n", "Bob", KeyEnter, KeyEnter, KeyEnter, "second", KeyEnter});
    s.h.Keys({KeyF9, KeyDown, KeyDown, KeySpace, KeyEnter});
    try {
        RunProgram(s.p);
        FAIL() << "the program ended";
    } catch (const ScriptEnded&) {
    }
    ASSERT_TRUE(s.dir.Has("FIRST.MRV"));
    EXPECT_EQ(s.h.Text(17, 19, 22) + "|" + s.h.Text(18, 19, 22), "There is no current   |memo available.       ");
    EXPECT_FALSE(s.dir.Has("PRINTED1.OUT"));
}
