// A long run of random keys on the workspace (adding, revising, deleting, moving, switching
// sides and modes, marking, writing memos), from a small family and from a full one, with the family record checked before every key the program reads:
// the groups stay without gaps, marks are 0 or -1, the stored view state and the signature are
// untouched, and every index stays in its range. At the end the family is saved and opened again
// and must come back the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/DiskErrorTrap.h"
#include "shell/SetColourScheme.h"
#include "shell/ViewStateCells.h"
#include "storage/CreateWorkFile.h"
#include "storage/MakeFileName.h"
#include "storage/OpenFamilyFile.h"
#include "storage/SaveFamilyFile.h"
#include "workspace/RunWorkspace.h"
#include "random_keys.h"
#include "record_rules.h"
#include "starting_family.h"
#include "storage_fixture.h"

namespace {

// Keys for the workspace, drawn at random as the program asks for them. While an entry is typed
// (status line 17 or 18) they are mostly letters; F5 opens the memo window, where memos are
// written with the memo editor. Before each key the check runs, except while a new entry is
// typed. When the count is used up the run winds down with ESC until the workspace waits on a
// command, and then ends.
class RandomKeys : public Console {
public:
    RandomKeys(unsigned seed, int count) : dice_(seed), left_(count) {}
    Program* program = nullptr;
    std::function<void()> check;
    KeyLog log;

    void Show(const TextScreen&) override {}
    void Beep(int, int) override {}
    std::string ReadKey(const TextScreen&, int) override {
        const int status = program->LastStatusCode;
        const bool typing = status == 17 || status == 18;
        if (status != 17) check();  // while a new entry is typed its place stands open
        std::string key;
        if (left_ > 0) {
            --left_;
            key = typing ? EntryTypingKey(dice_)
                  : status == 7 ? MemoWindowKey(dice_)
                  : status == 8 ? MemoEditorKey(dice_)
                                : WorkspaceEditKey(dice_, last_);
        } else if (status == 8) {
            key = KeyCtrlEnd;  // the memo is stored
        } else if (typing || status == 7 || windDown_-- > 0) {
            key = KeyEsc;  // leaves an editor or the memo window, answers a question with no, or is ignored
        } else {
            throw ScriptEnded();
        }
        log.Add(key);
        last_ = key;
        return key;
    }

private:
    KeyDice dice_;
    int left_;
    int windDown_ = 2;
    std::string last_;
};

}  // namespace

TEST(EditingRandomRun, TheRecordKeepsItsRulesAndSavesWhole) {
    std::size_t memosSaved = 0;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        TempDir dir;
        RandomKeys keys(seed, 3000);
        Files files;
        Clock clock{[] { return 36000.0; }};
        Printer printer;  // default settings: both ports off
        Program p{keys, files, clock, printer};
        files.SetBaseDir(dir.path);
        files.SetTrap([&p](int e) { return DiskErrorTrap(p, e); });
        SetColourScheme(p, true);
        MakeFileName(p, "JONES", 1);
        CreateWorkFile(p);
        ASSERT_EQ(p.LastError, 0);
        StartingFamily(p, seed, seed % 2 == 0);
        const std::vector<std::int16_t> fixedCells = FixedCells(p);

        keys.program = &p;
        keys.check = [&] { CheckRecord(p, fixedCells); };
        try {
            RunWorkspace(p);
            FAIL() << "the workspace ended by itself";
        } catch (const ScriptEnded&) {
        } catch (const Broken& b) {
            FAIL() << "seed " << seed << " after " << keys.log.Size() << " keys: " << b.what << "\nlast keys: " << keys.log.Recent();
        }
        ASSERT_NO_THROW(CheckRecord(p, fixedCells));
        ASSERT_EQ(p.LastStatusCode, p.View.Mode) << "the run ends with the workspace waiting on a command";

        // Saved, and opened again by a program of its own, the family is the same.
        FamilyImage saved = ImageOf(p);
        SaveFamilyFile(p);
        ASSERT_EQ(p.LastError, 0) << seed;
        saved.view = ViewFields(p.View);  // as saving stored it, with the pointer's side remembered

        StorageProgram again(dir);
        OpenFamilyFile(again.p);
        ASSERT_EQ(again.p.LastError, 0) << seed;
        LoadViewState(again.p);
        EXPECT_EQ(ImageDifference(ImageOf(again.p), saved), "") << seed;
        memosSaved += saved.memos.size();
    }
    EXPECT_GE(memosSaved, 10u) << "the runs should end with memos to carry through the save";
}
