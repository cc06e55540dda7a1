// POSIX only: the save is killed in a child process (fork, SIGKILL), which Windows has not.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "storage/OpenFamilyFile.h"
#include "storage_worked_family.h"

namespace {

// A large family: 47 persons with 50 memos each, then revisions.
constexpr int kLastTopic = 160, kLines = 4, kStep = 2;

// Every host operation of the final save, in order, as the fault hook sees them.
std::vector<FileOp> OperationsOfASave() {
    StorageProgram s;
    WorkedOnFamily(s, kLastTopic, kLines, kStep);
    std::vector<FileOp> ops;
    s.h.files.SetFaultHook([&](FileOp op, const std::string&) {
        ops.push_back(op);
        return 0;
    });
    SaveFamilyFile(s.p);
    return ops;
}

// Runs the work and the save in a child process, a second program on `dir`, that is killed at
// the host operation number `killAt` (from 1), or after `delay` from the start of the save when
// killAt is 0.
void SaveAndKill(const TempDir& dir, int killAt, std::chrono::microseconds delay) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        StorageProgram s(dir);
        WorkedOnFamily(s, kLastTopic, kLines, kStep);
        int count = 0;
        if (killAt > 0)
            s.h.files.SetFaultHook([&](FileOp, const std::string&) {
                if (++count == killAt) ::kill(::getpid(), SIGKILL);
                return 0;
            });
        const char go = 'g';
        (void)!::write(ready[1], &go, 1);
        SaveFamilyFile(s.p);
        ::_exit(0);
    }
    ::close(ready[1]);
    char go = 0;
    const bool started = ::read(ready[0], &go, 1) == 1;
    ::close(ready[0]);
    if (killAt == 0 && started) {
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(started);
}

}  // namespace

TEST(StorageKill, KilledWhileSavingLeavesAWholeFamilyFile) {
    const Reference ref = SaveWithoutFaults(kLastTopic, kLines, kStep);
    const std::vector<FileOp> ops = OperationsOfASave();
    ASSERT_GT(ops.size(), 10u);

    // Moments: the first operations, spread over the writing, and each rename and sync with
    // the operations on either side of it.
    std::vector<int> moments = {1, 2, 3};
    const int total = static_cast<int>(ops.size());
    for (int k = 1; k <= 8; ++k) moments.push_back(total * k / 9);
    for (int i = 0; i < total; ++i)
        if (const FileOp op = ops[static_cast<std::size_t>(i)]; op == FileOp::Rename || op == FileOp::Sync || op == FileOp::Link)
            for (int d : {0, 1, 2}) moments.push_back(i + d);
    moments.push_back(total);
    const std::vector<std::chrono::microseconds> delays = {std::chrono::microseconds(0), std::chrono::microseconds(300),
                                                           std::chrono::microseconds(2000), std::chrono::microseconds(8000),
                                                           std::chrono::microseconds(30000)};
    struct Moment {
        int op;
        std::chrono::microseconds delay;
    };
    std::vector<Moment> all;
    for (int m : moments)
        if (m >= 1 && m <= total) all.push_back({m, {}});
    for (auto d : delays) all.push_back({0, d});

    int sawOld = 0, sawNew = 0;
    for (const Moment& m : all) {
        StorageProgram s;  // opens what the killed save left
        SaveAndKill(s.dir, m.op, m.delay);
        const std::string at = m.op > 0 ? "killed at operation " + std::to_string(m.op) + " of " + std::to_string(total)
                                        : "killed after " + std::to_string(m.delay.count()) + " us";
        const std::string family = s.dir.Read("JONES.MRV");
        const bool isOld = family == ref.before, isNew = family == ref.after;
        EXPECT_TRUE(isOld || isNew) << at << ": the family file is neither the old nor the new one ("
                                    << (family == kMissing ? "missing" : std::to_string(family.size()) + " bytes") << ")";
        // Unless the new file is in place, the unsaved memos are all still in the work file.
        if (isOld) {
            EXPECT_EQ(s.dir.Read(kWorkName), ref.work) << at;
        }
        // The backup is whole: the old one, or the previous family file once the new one can
        // take the family file's name.
        const std::string backup = s.dir.Read("JONES.BAK");
        EXPECT_TRUE(backup == ref.before || (isOld && backup == ref.backup))
            << at << ": the backup is neither the old one nor the previous family file ("
            << (backup == kMissing ? "missing" : std::to_string(backup.size()) + " bytes") << ")";
        sawOld += isOld;
        sawNew += isNew;

        s.h.Keys({"k"});
        OpenFamilyFile(s.p);
        EXPECT_EQ(s.p.LastError, 0) << at;
        LoadViewState(s.p);
        EXPECT_EQ(s.Lines(2, 64), MemoText(2, 64, 1, kLines)) << at;
        if (isNew) {
            EXPECT_EQ(s.Lines(4, 62), MemoText(4, 62, 2, kLines)) << at;
        }
        // Whatever the killed save left under its temporary names, the next save replaces.
        SaveFamilyFile(s.p);
        EXPECT_EQ(s.p.LastError, 0) << at;
        EXPECT_EQ(s.dir.Names(), (std::vector<std::string>{"JONES.BAK", "JONES.MRV"})) << at;
        EXPECT_EQ(s.dir.Read("JONES.BAK"), family) << at;
    }
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}
