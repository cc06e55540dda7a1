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
