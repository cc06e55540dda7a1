// A long run of random keys on the workspace (adding, revising, deleting, moving, switching
// sides and modes, marking, writing memos), from a small family and from a full one, with the family record checked before every key the program reads:
// the groups stay without gaps, marks are 0 or -1, the stored view state and the signature are
// untouched, and every index stays in its range. At the end the family is saved and opened again
// and must come back the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "shell/DiskErrorTrap.h"
#include "shell/SetColourScheme.h"
#include "shell/ViewStateCells.h"
#include "storage/AppendMemo.h"
#include "storage/CreateWorkFile.h"
#include "storage/LoadMemoLines.h"
#include "storage/MakeFileName.h"
#include "storage/OpenFamilyFile.h"
#include "storage/SaveFamilyFile.h"
#include "storage_fixture.h"
#include "workspace_family.h"
#include "workspace/Entries.h"
#include "workspace/RunWorkspace.h"

namespace {

struct Broken {
    std::string what;
};

std::string KeyName(const std::string& key) {
    static const std::pair<std::string, const char*> kNames[] = {
        {KeyF2, "F2"}, {KeyF3, "F3"}, {KeyF4, "F4"}, {KeyF8, "F8"}, {KeyUp, "Up"}, {KeyDown, "Down"},
        {KeyLeft, "Left"}, {KeyRight, "Right"}, {KeyHome, "Home"}, {KeyDelete, "Del"}, {KeyTab, "Tab"},
        {KeyEnter, "Enter"}, {KeyEsc, "Esc"}, {KeySpace, "Space"}, {KeyBackspace, "BS"}, {KeyF5, "F5"},
        {KeyCtrlEnd, "CtrlEnd"},
    };
    for (const auto& [k, name] : kNames)
        if (k == key) return name;
    return key;
}

// Keys for the workspace, drawn at random as the program asks for them. While an entry is typed
// (status line 17 or 18) they are mostly letters; after F4 mostly "y"; F5 opens the memo window,
// where memos are written with the memo editor. Before each key the
// check runs, except while a new entry is typed. When the count is used up the run winds down with ESC until the workspace waits
// on a command, and then ends.
class RandomKeys : public Console {
public:
    RandomKeys(unsigned seed, int count) : rng_(seed), left_(count) {}
    Program* program = nullptr;
    std::function<void()> check;
    std::vector<std::string> log;

    void Show(const TextScreen&) override {}
    void Beep(int, int) override {}
    std::string ReadKey(const TextScreen&, int) override {
        const int status = program->LastStatusCode;
        const bool typing = status == 17 || status == 18;
        if (status != 17) check();  // while a new entry is typed its place stands open
        std::string key;
        if (left_ > 0) {
            --left_;
            key = typing ? TypingKey() : status == 7 ? MemoWindowKey() : status == 8 ? MemoKey() : CommandKey();
        } else if (status == 8) {
            key = KeyCtrlEnd;  // the memo is stored
        } else if (typing || status == 7 || windDown_-- > 0) {
            key = KeyEsc;  // leaves an editor or the memo window, answers a question with no, or is ignored
        } else {
            throw ScriptEnded();
        }
        log.push_back(KeyName(key));
        last_ = key;
        return key;
    }

private:
    std::string Pick(const std::vector<std::pair<int, std::string>>& weighted) {
        int total = 0;
        for (const auto& w : weighted) total += w.first;
        int r = std::uniform_int_distribution<int>(0, total - 1)(rng_);
        for (const auto& w : weighted) {
            if (r < w.first) return w.second;
            r -= w.first;
        }
        return weighted.back().second;
    }
    std::string Letter() { return std::string(1, static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(rng_))); }
    std::string CommandKey() {
        if (last_ == KeyF4 && std::uniform_int_distribution<int>(0, 9)(rng_) < 7) return "y";
        std::string k = Pick({{10, KeyF2}, {6, KeyF3}, {10, KeyF4}, {9, KeyUp}, {9, KeyDown}, {5, KeyLeft},
                              {5, KeyRight}, {8, KeyTab}, {5, KeyF8}, {6, KeyEnter}, {6, KeySpace}, {4, "y"},
                              {2, "L"}, {3, KeyEsc}, {12, KeyF5}});
        return k == "L" ? Letter() == "h" ? "g" : Letter() : k;
    }
    // In the memo window (status line 7): mostly to the memo editor, sometimes out or deleting.
    std::string MemoWindowKey() { return Pick({{10, KeyF3}, {6, KeyEsc}, {2, KeyF4}, {2, "y"}}); }
    // In the memo editor (status line 8): lines of letters, ended with Ctrl+End.
    std::string MemoKey() {
        std::string k = Pick({{60, "L"}, {10, KeyEnter}, {5, KeyDown}, {3, KeyUp}, {8, KeyCtrlEnd}});
        return k == "L" ? Letter() : k;
    }
    std::string TypingKey() {
        std::string k = Pick({{50, "L"}, {14, KeyEnter}, {6, KeyEsc}, {14, KeyDelete}, {5, KeyBackspace},
                              {4, KeyLeft}, {3, KeyRight}, {4, KeyHome}});
        return k == "L" ? Letter() : k;
    }

    std::mt19937 rng_;
    int left_;
    int windDown_ = 2;
    std::string last_;
};

bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The record's rules; the first one broken is thrown.
void CheckRecord(const Program& p, const std::vector<std::int16_t>& fixedCells) {
    const auto fail = [](const std::string& what) { throw Broken{what}; };
    const FamilyRecord& f = p.Family;
    const ViewState& v = p.View;

    for (int g = 0; g < 7; ++g) {
        bool gap = false;
        for (int k = GroupHeads[g] + 1; k <= GroupLastSlots[g]; ++k) {
            if (!InUse(p, k)) gap = true;
            else if (gap) fail("a gap in the group of " + std::to_string(GroupHeads[g]) + " before slot " + std::to_string(k));
        }
    }
    for (int r = 1; r <= 47; ++r)
        for (int c = 48; c <= 60; ++c)
            if (f.MatchGrid(r, c) != 0 && f.MatchGrid(r, c) != -1) fail("mark " + std::to_string(r) + "," + std::to_string(c));
    std::size_t i = 0;
    for (int r = 0; r <= 47; ++r)
        if (f.MatchGrid(r, 47) != fixedCells[i++]) fail("column 47 changed at row " + std::to_string(r));
    for (int c = 48; c <= 60; ++c)
        if (f.MatchGrid(0, c) != 0) fail("row 0 changed at column " + std::to_string(c));

    if (!Within(v.LastCategory, 48, 60)) fail("LastCategory " + std::to_string(v.LastCategory));
    if (!Within(v.LastTopic, 61, 310)) fail("LastTopic " + std::to_string(v.LastTopic));
    for (int k = 48; k <= 60; ++k) {
        if (InUse(p, k) != (k <= v.LastCategory)) fail("category " + std::to_string(k) + " against LastCategory");
        if (k > v.LastCategory)
            for (int r = 1; r <= 47; ++r)
                if (f.MatchGrid(r, k) != 0) fail("a mark for category " + std::to_string(k) + " out of use");
    }
    for (int t = 61; t <= 311; ++t) {
        if (InUse(p, t) != (t <= v.LastTopic)) fail("topic " + std::to_string(t) + " against LastTopic");
        if (t > v.LastTopic)
            for (int r = 1; r <= 47; ++r)
                if (f.MemoPositionTable(r, t) != 0) fail("a memo for topic " + std::to_string(t) + " out of use");
    }
    for (int k = 1; k <= 47; ++k) {
        if (InUse(p, k) || IsGroupHead(k)) continue;
        for (int c = 48; c <= 60; ++c)
            if (f.MatchGrid(k, c) != 0) fail("a mark on empty slot " + std::to_string(k));
        for (int t = 61; t <= v.LastTopic; ++t)
            if (f.MemoPositionTable(k, t) != 0) fail("a memo on empty slot " + std::to_string(k));
    }

    // A person the pointer or an index stands on is in use, or a group head.
    const auto person = [&p](int k) { return IsPerson(k) && (InUse(p, k) || IsGroupHead(k)); };
    const bool onPerson = person(v.Pointer);
    const int lastRow = std::min<int>(69, v.LastTopic);
    switch (v.Mode) {
        case 0: if (!onPerson && !person(-v.Pointer)) fail("Pointer in Tree Mode"); break;
        case 1: if (!onPerson && !Within(v.Pointer, 61, lastRow)) fail("Pointer in Memo Mode"); break;
        case 2: if (!onPerson && !Within(v.Pointer, 48, v.LastCategory)) fail("Pointer in Match-Up Mode"); break;
        default: fail("Mode");
    }
    if (!person(v.MatchUpIndex) && !Within(v.MatchUpIndex, 48, v.LastCategory)) fail("MatchUpIndex");
    if (!person(v.MemoIndex) && !Within(v.MemoIndex, 61, v.LastTopic)) fail("MemoIndex");
    if (!person(v.RememberedPerson)) fail("RememberedPerson");
    if (p.MemoPerson != 0 && (!person(p.MemoPerson) || !Within(p.MemoTopic, 61, v.LastTopic))) fail("the current memo");
    if (!Within(v.RememberedCategory, 48, v.LastCategory)) fail("RememberedCategory");
    // While the pointer is on the topic list its row is what counts; the remembered row is
    // taken from it when the pointer leaves.
    const bool onTopicList = v.Mode == 1 && v.Pointer > 60;
    if (!Within(v.RememberedTopicRow, 61, onTopicList ? 69 : lastRow)) fail("RememberedTopicRow");
    if (!Within(v.TopicScroll, 0, v.LastTopic - 61)) fail("TopicScroll");
}

// The family the run starts from, with marks and with memos in the work file, saved as a new
// family would be: a few persons in most groups, five categories and twelve topics; or, for a
// full one, every slot named, twelve categories and 249 topics, one short of each limit.
void StartingFamily(Program& p, unsigned seed, bool full) {
    std::mt19937 rng(seed);
    if (full) {
        for (int k = 1; k <= 47; ++k) StoreEntry(p, k, PersonName(k));
    } else {
        for (int k : {1, 2, 3, 4, 10, 11, 19, 28, 29, 33, 38, 43, 44}) StoreEntry(p, k, PersonName(k));
    }
    const int lastCategory = full ? 59 : 52, lastTopic = full ? 309 : 72;
    for (int k = 1; k <= 47; ++k) StoreEntry(p, -k, "About " + std::to_string(k));
    for (int k = 48; k <= lastCategory; ++k) StoreEntry(p, k, CategoryName(k));
    for (int t = 61; t <= lastTopic; ++t) StoreEntry(p, t, TopicName(t));
    p.View = ViewState{1, 48, 61, 1, 48, 61, static_cast<std::int16_t>(lastCategory),
                       static_cast<std::int16_t>(lastTopic), 0, 0};
    for (int k = 1; k <= 47; ++k) {
        if (!InUse(p, k)) continue;
        for (int c = 48; c <= lastCategory; ++c)
            if (rng() % 3 == 0) p.Family.MatchGrid(k, c) = -1;
        for (int t = 61; t <= 72; ++t) {
            if (rng() % 4 != 0) continue;
            for (int line = 0; line <= 17; ++line) p.Family.MemoLines[line].clear();
            p.Family.MemoLines[1] = "memo of " + PersonName(k) + " on " + TopicName(t);
            p.Family.MemoLines[2] = "second line " + std::to_string(rng() % 1000);
            p.MemoPerson = static_cast<std::int16_t>(k);
            p.MemoTopic = static_cast<std::int16_t>(t);
            AppendMemo(p);
        }
    }
    StoreViewState(p);
    p.Family.MatchGrid(47, 47) = FileSignature;
}

// Every memo's lines, by person and topic.
std::map<std::pair<int, int>, std::vector<std::string>> Memos(Program& p) {
    std::map<std::pair<int, int>, std::vector<std::string>> out;
    for (int person = 1; person <= 47; ++person) {
        for (int t = 61; t <= p.View.LastTopic; ++t) {
            p.MemoPosition = p.Family.MemoPositionTable(person, t);
            if (p.MemoPosition == 0) continue;
            LoadMemoLines(p);
            out[{person, t}] = {&p.Family.MemoLines[1], &p.Family.MemoLines[1] + 16};
        }
    }
    return out;
}

}  // namespace

TEST(EditingRandomRun, TheRecordKeepsItsRulesAndSavesWhole) {
    std::size_t memosSaved = 0;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        TempDir dir;
        RandomKeys keys(seed, 3000);
        Files files;
        Clock clock{[] { return 36000.0; }};
        Program p{keys, files, clock};
        files.SetBaseDir(dir.path);
        files.SetTrap([&p](int e) { return DiskErrorTrap(p, e); });
        SetColourScheme(p, true);
        MakeFileName(p, "JONES", 1);
        CreateWorkFile(p);
        ASSERT_EQ(p.LastError, 0);
        StartingFamily(p, seed, seed % 2 == 0);
        std::vector<std::int16_t> fixedCells;
        for (int r = 0; r <= 47; ++r) fixedCells.push_back(p.Family.MatchGrid(r, 47));

        keys.program = &p;
        keys.check = [&] { CheckRecord(p, fixedCells); };
        const auto recent = [&keys] {
            std::string s;
            for (std::size_t i = keys.log.size() > 40 ? keys.log.size() - 40 : 0; i < keys.log.size(); ++i) s += keys.log[i] + " ";
            return s;
        };
        try {
            RunWorkspace(p);
            FAIL() << "the workspace ended by itself";
        } catch (const ScriptEnded&) {
        } catch (const Broken& b) {
            FAIL() << "seed " << seed << " after " << keys.log.size() << " keys: " << b.what << "\nlast keys: " << recent();
        }
        ASSERT_NO_THROW(CheckRecord(p, fixedCells));
        ASSERT_EQ(p.LastStatusCode, p.View.Mode) << "the run ends with the workspace waiting on a command";

        // Saved, and opened again by a program of its own, the family is the same.
        const auto memos = Memos(p);
        std::vector<std::string> entries;
        for (int k = -47; k <= p.View.LastTopic; ++k) entries.push_back(Entry(p, k));
        SaveFamilyFile(p);
        ASSERT_EQ(p.LastError, 0) << seed;
        const ViewState view = p.View;  // as saving stored it, with the pointer's side remembered

        StorageProgram again(dir);
        OpenFamilyFile(again.p);
        ASSERT_EQ(again.p.LastError, 0) << seed;
        LoadViewState(again.p);
        const ViewState& w = again.p.View;
        EXPECT_EQ((std::vector<int>{view.Pointer, view.MatchUpIndex, view.MemoIndex, view.RememberedPerson,
                                    view.RememberedCategory, view.RememberedTopicRow, view.LastCategory,
                                    view.LastTopic, view.Mode, view.TopicScroll}),
                  (std::vector<int>{w.Pointer, w.MatchUpIndex, w.MemoIndex, w.RememberedPerson, w.RememberedCategory,
                                    w.RememberedTopicRow, w.LastCategory, w.LastTopic, w.Mode, w.TopicScroll}))
            << seed;
        for (int k = -47; k <= view.LastTopic; ++k)
            EXPECT_EQ(Entry(again.p, k), entries[static_cast<std::size_t>(k + 47)]) << seed << ", entry " << k;
        for (int r = 1; r <= 47; ++r)
            for (int c = 48; c <= 60; ++c)
                EXPECT_EQ(again.p.Family.MatchGrid(r, c), p.Family.MatchGrid(r, c)) << seed << ", mark " << r << "," << c;
        EXPECT_EQ(Memos(again.p), memos) << seed;
        memosSaved += memos.size();
    }
    EXPECT_GE(memosSaved, 10u) << "the runs should end with memos to carry through the save";
}
