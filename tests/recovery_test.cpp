// The recovery after an unexpected end: what the next open offers, and that what it recovers is
// the family at its last finished change (and, after a request to end, what was being typed).
#include <gtest/gtest.h>

#include "recovery_fixture.h"

namespace {

bool IsWorkOrRecovery(const std::string& path) {
    return path.find("(DELETE!") != std::string::npos || path.find("(RECOVR") != std::string::npos;
}

struct Moment {
    const char* name;
    KeyList keys;      // after the kept mark, up to the moment of the end
    KeyList finish;    // what would have finished the work of the moment
    bool atWrite;      // a kill comes at the moment's first write of its own (a save, an export)
};

const Moment kMoments[] = {
    {"typing a name", {KeyF8, KeyF3, "Z", "e", "d"}, {KeyEnter}, false},
    {"in the memo editor", {KeyF8, KeyF8, KeyF5, KeyF3, "N", "o", "w"}, {KeyCtrlEnd, KeyEsc}, false},
    {"right after a mark", {KeySpace}, {}, false},
    {"during a save", {KeyF10, "S"}, {}, true},
    {"during an export", {KeyF9, KeyDown, KeyDown, KeyDown, KeyDown, KeySpace, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeySpace,
                          KeyEnter, "OUT", KeyEnter},
     {}, true},
};

struct Way {
    const char* name;
    int signal;
    bool caught;  // a request to end, which keeps what is being typed; else a kill
};
const Way kWays[] = {{"SIGHUP", SIGHUP, true},   {"SIGTERM", SIGTERM, true}, {"SIGQUIT", SIGQUIT, true},
                     {"SIGKILL", SIGKILL, false}, {"an abort", SIGABRT, false}};

}  // namespace

TEST(Recovery, EveryWayToEndAtEveryMoment) {
    const std::string kept = FamilyAfter(kMarkKept);
    for (const Moment& m : kMoments) {
        const std::string finished = FamilyAfter(Keys({kMarkKept, m.keys, m.finish}));
        if (!m.atWrite) {
            ASSERT_NE(finished, kept) << m.name << " changes nothing";
        }
        for (const Way& w : kWays) {
#ifdef _WIN32
            if (!w.caught) continue;  // a kill in a child process: POSIX only
#endif
            const std::string at = std::string(w.name) + ", " + m.name;
            TempDir dir;
            RecoverySession(dir).Play(Keys({kNewJones, {KeyF10, "S"}}));
            const KeyList keys = Keys({kOpenJones, kMarkKept, m.keys});
            if (w.caught) {
                RecoverySession s(dir);
                EXPECT_EQ(s.Play(keys, w.signal), 128 + w.signal) << at;
            } else {
                const auto atWrite = m.atWrite ? std::function<bool(const std::string&)>([](const std::string& path) { return !IsWorkOrRecovery(path); })
                                               : nullptr;
                EXPECT_EQ(PlayAndKill(dir, keys, w.signal, atWrite), w.signal) << at;
            }

            // A save that got through has nothing to recover; it has saved what the work had.
            const bool saved = w.caught && m.atWrite && m.keys[0] == KeyF10;
            EXPECT_EQ(RecoveryOnDisk(dir), !saved) << at;
            RecoverySession next(dir);
            next.Play(Keys({kOpenJones, {"Y"}}));
            // A kill loses what was not finished, and the change of the last moment (not yet a
            // second old); a request to end keeps it all. What a save has saved is the family.
            EXPECT_EQ(Contents(next.p), w.caught && !saved ? finished : kept) << at;
        }
    }
}

TEST(Recovery, AChangeReachesTheDiskWithinTwoSecondsAndAnIdleProgramDoesNotWake) {
    TempDir dir;
    RecoverySession(dir).Play(Keys({kNewJones, {KeyF10, "S"}}));
    // Every read of a key moves the clock a quarter of a second; the reads are watched.
    RecoverySession s(dir);
    double changed = -1, onDisk = -1;
    int pendingAfter = 0;
    s.h.con.SetResponder([&](const TextScreen&) -> std::string {
        s.h.now += 0.25;
        if (changed < 0 && s.p.Recovery.Pending) changed = s.h.now;
        if (onDisk < 0 && RecoveryOnDisk(dir)) onDisk = s.h.now;
        if (onDisk >= 0 && s.p.Recovery.Pending) ++pendingAfter;
        return "";
    });
    s.Play(Keys({kOpenJones, {KeyF8, KeyF8, KeySpace}, kPause, kPause}));
    ASSERT_GE(changed, 0) << "the mark was not seen as a change";
    ASSERT_GE(onDisk, 0) << "the recovery never reached the disk";
    EXPECT_GT(onDisk, changed) << "written at once, on the key's path";
    EXPECT_LE(onDisk - changed, 2.0);
    // Nothing new to keep: every later wait is one without a time limit.
    EXPECT_EQ(pendingAfter, 0);
}

namespace {

// The question box that waits for its key, as "first line|second line" ("" when none): the
// cursor stands after "<Y=YES> <Others=NO>" three rows under "  --> NOTICE!".
std::string WaitingQuestion(const TextScreen& s) {
    const int row = s.CursorRow() - 3, col = s.CursorCol() - 20;
    if (row < 1 || col < 1 || col + 22 > 80) return "";
    const auto at = [&s](int r, int c, int n) { return s.RowText(r).substr(static_cast<std::size_t>(c - 1), static_cast<std::size_t>(n)); };
    if (at(row + 3, col + 1, 19) != "<Y=YES> <Others=NO>" || at(row, col, 13) != "  --> NOTICE!") return "";
    return std::string(TrimRight(at(row + 1, col, 22))) + "|" + std::string(TrimRight(at(row + 2, col, 22)));
}

// The recovery in slot 0 as it is on the disk: whole, or missing ("" then).
std::string IndexOnDisk(const TempDir& dir) {
    const std::string bytes = dir.Read("(RECOVR0.ME)");
    return bytes == kMissing ? "" : bytes;
}

}  // namespace

TEST(Recovery, AFailedWriteKeepsThePreviousRecoveryWholeAndIsToldOnce) {
    const KeyList secondChange = {KeySpace};
    const KeyList keys = Keys({kOpenJones, kMarkKept, secondChange, kPause, kPause});
    const std::string last = FamilyAfter(Keys({kMarkKept, secondChange}));
    for (int k = 1;; ++k) {
        TempDir dir;
        RecoverySession(dir).Play(Keys({kNewJones, {KeyF10, "S"}}));
        RecoverySession s(dir);
        int recoveryOps = 0, told = 0;
        bool failed = false;
        s.h.files.SetFaultHook([&](FileOp, const std::string& path) {
            // Before every host operation, the recovery on the disk is whole, or there is none.
            const std::string bytes = IndexOnDisk(dir);
            RecoveryIndex index;
            EXPECT_TRUE(bytes.empty() || DecodeRecoveryIndex(bytes, index)) << "fault at " << k;
            if (path.find("(RECOVR") == std::string::npos) return 0;
            if (++recoveryOps != k) return 0;
            failed = true;
            return ENOSPC;
        });
        s.h.con.SetResponder([&](const TextScreen& screen) -> std::string {
            s.h.now += 0.25;
            if (WaitingNotice(screen) == "Unsaved work cannot|be kept for recovery.") return ++told, " ";
            return "";
        });
        s.Play(keys);
        if (!failed) break;  // every operation of the recovery has failed once
        EXPECT_EQ(told, 1) << "fault at " << k;
        // Tried again after the delay, the recovery is the family's last state.
        s.h.files.SetFaultHook(nullptr);
        s.h.files.CloseAll();
        RecoverySession next(dir);
        next.Play(Keys({kOpenJones, {"Y"}}));
        EXPECT_EQ(Contents(next.p), last) << "fault at " << k;
    }
}

TEST(Recovery, ChangedFamilyFileKeptAsAFamilyOfItsOwn) {
    TempDir dir;
    RecoverySession(dir).Play(Keys({kNewJones, {KeyF10, "S"}}));
    const std::string kept = FamilyAfter(kMarkKept);
    PlayAndKill(dir, Keys({kOpenJones, kMarkKept}), SIGKILL);
    // Another copy of the family file is put in its place (restored from elsewhere).
    const std::string original = dir.Read("JONES.MRV");
    std::string other = original;
    other.back() = other.back() == 'x' ? 'y' : 'x';
    std::ofstream(dir.Host("JONES.MRV"), std::ios::binary) << other;

    RecoverySession next(dir);
    std::vector<std::string> notices;
    next.h.con.SetResponder([&](const TextScreen& screen) -> std::string {
        const std::string shown = WaitingQuestion(screen);
        if (!shown.empty() && (notices.empty() || notices.back() != shown)) notices.push_back(shown);
        return "";
    });
    next.Play(Keys({kOpenJones, {"Y"}}));
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices[0], "JONES.MRV changed.|Keep as JONES1.MRV?");
    EXPECT_EQ(next.p.FamilyFileName, "JONES1.MRV");
    EXPECT_EQ(Contents(next.p), kept);
    // Nothing was merged: the family file is the one put there; the recovery is a family now.
    EXPECT_EQ(dir.Read("JONES.MRV"), other);
    EXPECT_FALSE(RecoveryOnDisk(dir));
}

TEST(Recovery, KeptForLaterOutlivesOtherFamiliesOfTheFolderAndDiscardedGoes) {
    TempDir dir;
    RecoverySession(dir).Play(Keys({kNewJones, {KeyF10, "S"}}));
    // A memo written in the work file, and the session killed.
    const KeyList memo = {KeyF8, KeyF5, KeyF3, "K", "e", "p", "t", KeyCtrlEnd, KeyEsc};
    const std::string kept = FamilyAfter(Keys({memo, kPause}));
    PlayAndKill(dir, Keys({kOpenJones, memo, kPause}), SIGKILL);

    // Not now, not for good: another family is created in the folder and left, its work file
    // emptied and removed; the recovery still has all it needs.
    RecoverySession smith(dir);
    std::vector<std::string> asked;
    smith.h.con.SetResponder([&](const TextScreen& screen) -> std::string {
        if (const std::string q = WaitingQuestion(screen); !q.empty() && (asked.empty() || asked.back() != q)) asked.push_back(q);
        return "";
    });
    smith.Play({"N", "Bo Smith", KeyEnter, "M", KeyEnter, KeyEnter, "SMITH", KeyEnter, "N", "N", KeyF10, "S"});
    EXPECT_EQ(asked, (std::vector<std::string>{"Unsaved work found for|JONES.MRV. Recover?", "Discard the unsaved|work for good?"}));
    EXPECT_TRUE(std::filesystem::exists(dir.Host("SMITH.MRV")));
    EXPECT_TRUE(RecoveryOnDisk(dir));
    RecoverySession later(dir);
    later.Play(Keys({kOpenJones, {"Y"}}));
    EXPECT_EQ(Contents(later.p), kept);

}

TEST(Recovery, RecoveredThenSavedOrDiscarded) {
    const std::string saved = FamilyAfter({});
    const std::string kept = FamilyAfter(kMarkKept);
    for (const bool recover : {true, false}) {
        TempDir dir;
        RecoverySession(dir).Play(Keys({kNewJones, {KeyF10, "S"}}));
        PlayAndKill(dir, Keys({kOpenJones, kMarkKept}), SIGKILL);
        ASSERT_TRUE(RecoveryOnDisk(dir));
        // Recovered and saved; or not recovered and discarded for good, then the family saved.
        RecoverySession(dir).Play(Keys({kOpenJones, recover ? KeyList{"Y"} : KeyList{"N", "Y"}, {KeyF10, "S"}}));
        EXPECT_FALSE(RecoveryOnDisk(dir)) << recover;
        EXPECT_FALSE(std::filesystem::exists(dir.Host("(RECOVR0.FA0)"))) << recover;
        EXPECT_FALSE(std::filesystem::exists(dir.Host("(RECOVR0.FA1)"))) << recover;
        RecoverySession again(dir);
        again.Play(kOpenJones);
        EXPECT_EQ(Contents(again.p), recover ? kept : saved) << recover;
    }
}

TEST(Recovery, ItsFilesAndTheWorkFileAreTheOwnersAloneAndOverwrittenBeforeTheyGo) {
    TempDir dir;
    RecoverySession(dir).Play(Keys({kNewJones, {KeyF10, "S"}}));
    // A second name for each file of the recovery and for the work file, made while the work
    // goes on, shows what their bytes are after they have been removed.
    RecoverySession s(dir);
    const std::vector<std::string> names = {"(RECOVR0.ME)", "(RECOVR0.FA0)", kWorkName};
    bool linked = false;
    s.h.con.SetResponder([&](const TextScreen&) -> std::string {
        s.h.now += 0.25;
        if (!linked && RecoveryOnDisk(dir)) {
            for (const std::string& name : names) {
#ifndef _WIN32  // mode bits: Windows has none (a file there is the user's by its folder's ACL)
                const auto mode = std::filesystem::status(dir.Host(name)).permissions();
                EXPECT_EQ(mode & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write) << name;
#endif
                std::filesystem::create_hard_link(dir.Host(name), dir.Host(name + ".LINK"));
            }
            linked = true;
        }
        return "";
    });
    s.Play(Keys({kOpenJones, {KeyF8, KeyF5, KeyF3, "S", "e", "c", "r", "e", "t", KeyCtrlEnd, KeyEsc}, kPause, {KeyF10, "Q", "Y"}}));
    ASSERT_TRUE(linked);
    for (const std::string& name : names) {
        EXPECT_FALSE(std::filesystem::exists(dir.Host(name))) << name;
        const std::string left = dir.Read(name + ".LINK");
        EXPECT_FALSE(left.empty()) << name;
        EXPECT_EQ(left.find_first_not_of(' '), std::string::npos) << name << " still holds its bytes";
    }
}
