// The program killed at random moments of a run of changes and saves (a fixed seed): whatever
// the moment, the recovery on the disk is whole and recovers to a state the family passed
// through, and the family file and its backup are families the program can open.
// POSIX only: the kills are made in child processes (fork, SIGKILL), which Windows has not.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "recovery_fixture.h"

namespace {

// Changes of every kind, a save and resume among them, each followed by time for the recovery.
const KeyList kScript = Keys({
    {KeyF8, KeyF8, KeySpace}, kPause,                                  // a mark
    {KeyDown, KeySpace}, kPause,                                       // another
    {KeyF8, KeyF3, "Z", "e", "d", KeyEnter}, kPause,                   // a name revised
    {KeyF8, KeyF5, KeyF3, "O", "n", "e", KeyCtrlEnd, KeyEsc}, kPause,  // a memo stored
    {KeyF10, "R", "k"}, kPause,                                        // saved, and on
    {KeyF3, "W", "o", KeyEnter}, kPause,                               // a topic revised
    {KeyF5, KeyF3, "T", "w", "o", KeyCtrlEnd, KeyEsc}, kPause,         // the memo again
});

// The family after each part of the script, as far as it goes.
std::set<std::string> StatesOf(const KeyList& script) {
    std::set<std::string> states;
    for (std::size_t n = 0; n <= script.size(); ++n) states.insert(FamilyAfter(KeyList(script.begin(), script.begin() + static_cast<long>(n))));
    return states;
}

// Whether a file of the folder is a family file that the program opens.
bool Opens(const TempDir& dir, const std::string& name) {
    TempDir copy;
    std::filesystem::copy_file(dir.Host(name), copy.Host("CHECK.MRV"));
    RecoverySession s(copy);
    s.Play({"E", "CHECK", KeyEnter});
    return s.p.WorkFile != 0 && s.p.Family.MatchGrid(47, 47) == FileSignature;
}

}  // namespace

TEST(RecoveryKills, AtRandomMomentsTheRecoveryIsWholeAndAStateTheFamilyPassedThrough) {
    const std::set<std::string> states = StatesOf(kScript);
    // How long a whole run takes here, so that the kills fall all over it.
    TempDir timing;
    RecoverySession(timing).Play(Keys({kNewJones, {KeyF10, "S"}}));
    const auto start = std::chrono::steady_clock::now();
    PlayAndKill(timing, Keys({kOpenJones, kScript}), SIGKILL);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();

    std::mt19937 dice(20270102);
    int recovered = 0;
    for (int run = 0; run < 30; ++run) {
        TempDir dir;
        RecoverySession(dir).Play(Keys({kNewJones, {KeyF10, "S"}}));
        const pid_t child = fork();
        if (child == 0) {
            RecoverySession s(dir);
            s.Play(Keys({kOpenJones, kScript}));
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, span)(dice)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const std::string at = "run " + std::to_string(run);
        EXPECT_TRUE(Opens(dir, "JONES.MRV")) << at;
        if (std::filesystem::exists(dir.Host("JONES.BAK"))) {
            EXPECT_TRUE(Opens(dir, "JONES.BAK")) << at;
        }
        recovered += RecoveryOnDisk(dir) ? 1 : 0;
        // The next start: whatever it offers is taken (as a family of its own, where the family
        // file has been saved since).
        RecoverySession next(dir);
        next.h.con.SetResponder([](const TextScreen&) { return std::string(); });
        next.Play(Keys({kOpenJones, {"Y"}}));
        const std::string got = Contents(next.p);
        if (!states.contains(got)) {
            // The nearest state, for the message.
            std::string nearest, diff;
            std::size_t best = SIZE_MAX;
            for (const std::string& s : states) {
                std::size_t i = 0;
                while (i < s.size() && i < got.size() && s[i] == got[i]) ++i;
                const std::size_t left = std::max(s.size(), got.size()) - i;
                if (left < best) best = left, nearest = s, diff = got.substr(i > 40 ? i - 40 : 0, 120) + "\n  vs\n" + s.substr(i > 40 ? i - 40 : 0, 120);
            }
            ADD_FAILURE() << at << ": recovered a state the family never had; nearest differs at:\n" << diff;
        }
    }
    // The kills fell where there was something to recover, not only before it.
    EXPECT_GT(recovered, 0);
}
