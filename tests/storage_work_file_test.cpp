// The work file: the folder's lock, which a save, a resume and a quit hold to their last step;
// its permissions; the spaces over it on the disk before it goes; and a work file that a new
// family does not get to use.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "storage/CloseAllFiles.h"
#include "storage/CreateNewFamily.h"
#include "storage/OpenFamilyFile.h"
#include "storage_worked_family.h"

namespace {

using Names = std::vector<std::string>;

#ifndef _WIN32
std::uint32_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}
#endif

}  // namespace

// A second copy of the program on the same folder, trying to open the family at every host
// operation of the first copy's save and resume, save and exit, or quit, never gets in (notice
// 303); once the first copy has let the family go, it does.
TEST(StorageWorkFile, ASecondCopyNeverGetsInWhileTheFamilyIsOpen) {
    const struct {
        std::vector<std::string> keys;
        bool staysOpen;
    } cases[] = {{{"r", "k"}, true}, {{"s"}, false}, {{"q", "y"}, false}};
    for (const auto& c : cases) {
        StorageProgram first;
        WorkedOnFamily(first, 64, 2);
        StorageProgram second(first.dir);
        int tries = 0, refused = 0;
        first.h.files.SetFaultHook([&](FileOp, const std::string&) {
            ++tries;
            second.h.Keys({"k"});
            OpenFamilyFile(second.p);
            refused += second.p.LastError == 70 && second.h.Text(10, 47, 21) == "Another copy is using";
            CloseAllFiles(second.p);
            return 0;
        });
        first.h.Keys(c.keys);
        FileMenu(first.p);
        first.h.files.SetFaultHook(nullptr);
        EXPECT_GE(tries, 4) << c.keys[0];  // a quit: the length, the spaces, their sync, the removal
        EXPECT_EQ(refused, tries) << c.keys[0];
        EXPECT_EQ(first.p.WorkFile != 0, c.staysOpen) << c.keys[0];

        second.h.Keys({"k"});
        OpenFamilyFile(second.p);
        EXPECT_EQ(second.p.LastError, c.staysOpen ? 70 : 0) << c.keys[0];
        CloseAllFiles(second.p);
    }
}

// The work file is for its owner's eyes only, whether made new or found; a resume keeps the
// same file. POSIX-only: Windows has no mode bits (the folder's access list keeps the file the
// user's there).
#ifndef _WIN32
TEST(StorageWorkFile, OnlyItsOwnerMayReadIt) {
    for (bool found : {false, true}) {
        StorageProgram s;
        if (found) {
            s.dir.Write(kWorkName, "left by a session that ended badly");
            ::chmod(s.dir.Host(kWorkName).c_str(), 0644);
        }
        s.NewFamily("Ann", "", "1 May 1960");
        EXPECT_EQ(ModeOf(s.dir.Host(kWorkName)), 0600u) << found;
        struct stat before {};
        ::stat(s.dir.Host(kWorkName).c_str(), &before);
        s.h.Keys({"r", "k"});
        FileMenu(s.p);
        ASSERT_NE(s.p.WorkFile, 0);
        struct stat after {};
        ::stat(s.dir.Host(kWorkName).c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino) << found;
        EXPECT_EQ(after.st_mode & 07777, 0600u) << found;
    }
}
#endif

// Before the work file goes (save and exit, quit) or is emptied (save and resume), spaces are
// written over all of it and synced to the disk.
TEST(StorageWorkFile, SpacesReachTheDiskBeforeItGoes) {
    const struct {
        std::vector<std::string> keys;
        FileOp last;
    } cases[] = {{{"s"}, FileOp::Remove}, {{"q", "y"}, FileOp::Remove}, {{"r", "k"}, FileOp::Truncate}};
    for (const auto& c : cases) {
        StorageProgram s;
        WorkedOnFamily(s, 64, 2);
        std::vector<FileOp> ops;  // on the work file, from the first write of spaces on
        std::string seenBySync;
        s.h.files.SetFaultHook([&](FileOp op, const std::string& path) {
            if (!path.ends_with(kWorkName)) return 0;
            if (op == FileOp::Sync) seenBySync = s.dir.Read(kWorkName);
            if (!ops.empty() || op == FileOp::Write) ops.push_back(op);
            return 0;
        });
        s.h.Keys(c.keys);
        FileMenu(s.p);
        s.h.files.SetFaultHook(nullptr);
        ASSERT_GE(ops.size(), 3u) << c.keys[0];
        EXPECT_EQ(ops.back(), c.last) << c.keys[0];
        EXPECT_EQ(ops[ops.size() - 2], FileOp::Sync) << c.keys[0];
        EXPECT_EQ(seenBySync, std::string(seenBySync.size(), ' ')) << c.keys[0];
        EXPECT_GT(seenBySync.size(), 100u) << c.keys[0];
    }
}

// A new family that cannot be created (its first memo does not fit on the disk) does not leave
// behind a work file that was not there before; one that was there stays.
TEST(StorageWorkFile, ANewFamilyThatFailsLeavesNoWorkFileBehind) {
    for (bool wasThere : {false, true}) {
        StorageProgram s;
        if (wasThere) s.dir.Write(kWorkName, "");
        s.h.files.SetFaultHook([](FileOp op, const std::string&) { return op == FileOp::Write ? ENOSPC : 0; });
        s.h.Keys({"k"});
        CreateNewFamily(s.p, "Ann", "", "1 May 1960");
        EXPECT_EQ(s.p.LastError, 61) << wasThere;
        CloseAllFiles(s.p);  // as the dialog does
        EXPECT_EQ(s.dir.Has(kWorkName), wasThere);
    }
}
