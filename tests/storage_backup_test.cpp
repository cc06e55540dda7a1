// The backup through every save: on every kind of disk, whatever step fails, a family file that
// is a symbolic link, and the temporary files of a save that was stopped.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/OpenFamilyFile.h"
#include "storage/SaveFamilyFile.h"
#include "storage_worked_family.h"

namespace {

using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// The disks a save may meet: whether the folder offers hard links and swapping two names in one
// step. The fault hook plays a disk without them as the host says so (EPERM for a link, EINVAL
// for the swap, which is the first rename of a save that has a backup to replace).
struct Disk {
    const char* what;
    bool links, exchange;
};
constexpr Disk kDisks[] = {
    {"links and exchange", true, true},
    {"no exchange", true, false},
    {"no hard links", false, true},
    {"neither", false, false},
};

// What the disk answers to an operation (0: go on), counting the renames in `renames`.
int DiskAnswer(const Disk& d, FileOp op, int& renames) {
    if (op == FileOp::Link && !d.links) return EPERM;
    if (op == FileOp::Rename && ++renames == 1 && !d.exchange) return EINVAL;
    return 0;
}

}  // namespace

TEST(StorageBackup, EveryFailingStepOnEveryKindOfDiskLeavesFamilyBackupAndWorkFile) {
    const Reference ref = SaveWithoutFaults(64, 2);
    ASSERT_NE(ref.backup, kMissing);
    for (const Disk& d : kDisks) {
        int failedSaves = 0, savesThatStood = 0;
        for (int k = 1;; ++k) {
            StorageProgram s;
            WorkedOnFamily(s, 64, 2);
            const int familyFile = s.p.FamilyFile, workFile = s.p.WorkFile;
            int seen = 0, renames = 0, copied = 0;
            s.h.files.SetFaultHook([&](FileOp op, const std::string& path) {
                if (op == FileOp::Write && path.ends_with("JONES.$B$")) ++copied;
                const int answer = DiskAnswer(d, op, renames);
                return ++seen == k ? EIO : answer;
            });
            s.h.Keys({"k", "k", "k"});
            SaveFamilyFile(s.p);
            s.h.files.SetFaultHook(nullptr);
            const std::string at = std::string(d.what) + ", failing operation " + std::to_string(k);
            if (seen < k) break;
            if (s.p.LastError != 0) {
                ++failedSaves;
                EXPECT_EQ(s.dir.Read("JONES.MRV"), ref.before) << at;
                EXPECT_EQ(s.dir.Read("JONES.BAK"), ref.backup) << at;
                EXPECT_EQ(s.dir.Read(kWorkName), ref.work) << at;
                EXPECT_EQ(s.dir.Names(), (Names{kWorkName, "JONES.BAK", "JONES.MRV"})) << at;
                EXPECT_EQ(s.p.FamilyFile, familyFile) << at;
                EXPECT_EQ(s.p.WorkFile, workFile) << at;
                SaveFamilyFile(s.p);  // the disk is well again
                EXPECT_EQ(s.p.LastError, 0) << at;
            } else {
                ++savesThatStood;
                if (!d.links) {
                    EXPECT_GT(copied, 0) << at << ": the previous family file was not copied";
                }
            }
            EXPECT_EQ(s.dir.Read("JONES.MRV"), ref.after) << at;
            EXPECT_EQ(s.dir.Read("JONES.BAK"), ref.before) << at;
            Names left = s.dir.Names();
            std::erase(left, kWorkName);  // a removal that failed leaves it, all spaces
            EXPECT_EQ(left, (Names{"JONES.BAK", "JONES.MRV"})) << at;
        }
        EXPECT_GT(failedSaves, 5) << d.what;
        EXPECT_GT(savesThatStood, 0) << d.what;
    }
}

TEST(StorageBackup, TheFirstSaveOfANewFamilyLeavesNoBackupWhateverFails) {
    for (int k = 1;; ++k) {
        StorageProgram s;
        s.NewFamily("Ann", "", "1 May 1960");
        int seen = 0;
        s.h.files.SetFaultHook([&](FileOp, const std::string&) { return ++seen == k ? EIO : 0; });
        s.h.Keys({"k"});
        SaveFamilyFile(s.p);
        s.h.files.SetFaultHook(nullptr);
        if (seen < k) break;
        if (s.p.LastError != 0) {
            EXPECT_EQ(s.dir.Names(), Names{kWorkName}) << k;
            EXPECT_EQ(s.dir.Read(kWorkName), "1 May 1960\x7f") << k;
        } else {
            EXPECT_EQ(s.dir.Read("JONES.MRV"), NewFamilyFile("Ann", "", "1 May 1960").bytes) << k;
            EXPECT_FALSE(s.dir.Has("JONES.BAK")) << k;
        }
    }
}

// POSIX-only from here to the end: symbolic links (which neither MinGW's library nor Wine
// makes; see files_test) and mode bits (which Windows has not).
#ifndef _WIN32
// A family file that is a symbolic link stays one: the file it leads to is the one saved, with
// the backup and the temporary files beside it; and a link that leads to no file yet gets one.
TEST(StorageBackup, AFamilyFileThatIsALinkStaysOne) {
    for (bool existing : {true, false}) {
        StorageProgram s;
        fs::create_directory(s.dir.Host("kept"));
        const std::string real = s.dir.Host("kept/Family.mrv");
        s.NewFamily("Ann", "", "1 May 1960");
        std::string first;
        if (existing) {
            SaveFamilyFile(s.p);
            ASSERT_EQ(s.p.LastError, 0);
            first = s.dir.Read("JONES.MRV");
            fs::rename(s.dir.Host("JONES.MRV"), real);
        }
        fs::create_symlink("kept/Family.mrv", s.dir.Host("JONES.MRV"));
        if (existing) {
            OpenFamilyFile(s.p);
            ASSERT_EQ(s.p.LastError, 0);
            LoadViewState(s.p);
        }
        s.Memo(2, 61, {"through the link"});
        SaveFamilyFile(s.p);
        ASSERT_EQ(s.p.LastError, 0) << existing;

        EXPECT_TRUE(fs::is_symlink(s.dir.Host("JONES.MRV"))) << existing;
        EXPECT_EQ(fs::read_symlink(s.dir.Host("JONES.MRV")), "kept/Family.mrv") << existing;
        EXPECT_EQ(s.dir.Names(), (Names{"JONES.MRV", "kept"})) << existing;
        std::vector<std::string> kept;
        for (const auto& e : fs::directory_iterator(s.dir.Host("kept"))) kept.push_back(e.path().filename().string());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, existing ? (Names{"Family.mrv", "JONES.BAK"}) : (Names{"Family.mrv"}));
        if (existing) {
            EXPECT_EQ(s.dir.Read("kept/JONES.BAK"), first);
        }
        HandFile want = NewFamilyFile("Ann", "", "1 May 1960");
        want.AddMemo(2, 61, "through the link\x7f");
        EXPECT_EQ(s.dir.Read("kept/Family.mrv"), want.bytes) << existing;
    }
}

// What a save that was stopped may leave under the temporary names is simply replaced by the
// next save, also a link there, which is removed without being followed.
TEST(StorageBackup, LeftoversOfAStoppedSaveAreReplaced) {
    const Reference ref = SaveWithoutFaults(64, 2);
    StorageProgram s;
    WorkedOnFamily(s, 64, 2);
    s.dir.Write("victim", "not to be touched");
    s.dir.Write("JONES.$$$", "half of a new family file");
    s.dir.Write("jones.$b$", ref.before);
    fs::create_symlink(s.dir.Host("victim"), s.dir.Host("JONES.$O$"));
    // Where the host cannot swap names, the second name of the old backup is made as well.
    int renames = 0;
    s.h.files.SetFaultHook([&](FileOp op, const std::string&) { return op == FileOp::Rename && ++renames == 1 ? EINVAL : 0; });
    SaveFamilyFile(s.p);
    s.h.files.SetFaultHook(nullptr);
    EXPECT_EQ(s.p.LastError, 0);
    EXPECT_EQ(s.dir.Names(), (Names{"JONES.BAK", "JONES.MRV", "victim"}));
    EXPECT_EQ(s.dir.Read("JONES.MRV"), ref.after);
    EXPECT_EQ(s.dir.Read("JONES.BAK"), ref.before);
    EXPECT_EQ(s.dir.Read("victim"), "not to be touched");
}

// The new family file is as private as the one it replaces.
TEST(StorageBackup, TheNewFamilyFileKeepsThePermissionsOfThePreviousOne) {
    StorageProgram s;
    WorkedOnFamily(s, 64, 2);
    ::chmod(s.dir.Host("JONES.MRV").c_str(), 0640);
    SaveFamilyFile(s.p);
    ASSERT_EQ(s.p.LastError, 0);
    struct stat st {};
    ASSERT_EQ(::stat(s.dir.Host("JONES.MRV").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}
#endif
