#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/CloseAllFiles.h"
#include "storage/FileMenu.h"
#include "storage/OpenFamilyFile.h"
#include "storage/SaveFamilyFile.h"
#include "storage_fixture.h"
#include "storage_worked_family.h"

using Lines = std::vector<std::string>;
using Names = std::vector<std::string>;


TEST(StorageSave, SavedTwiceTheBackupIsTheFirstSave) {
    StorageProgram s;
    s.NewFamily("Ann", "", "1 May 1960");
    s.Memo(2, 61, {"first version"});
    SaveFamilyFile(s.p);
    ASSERT_EQ(s.p.LastError, 0);
    EXPECT_EQ(s.dir.Names(), Names{"JONES.MRV"});  // a first save leaves no backup and no work file
    const std::string first = s.dir.Read("JONES.MRV");

    OpenFamilyFile(s.p);
    ASSERT_EQ(s.p.LastError, 0);
    s.Memo(2, 61, {"second version"});
    SaveFamilyFile(s.p);
    ASSERT_EQ(s.p.LastError, 0);
    EXPECT_EQ(s.dir.Names(), (Names{"JONES.BAK", "JONES.MRV"}));
    EXPECT_EQ(s.dir.Read("JONES.BAK"), first);
    HandFile want = NewFamilyFile("Ann", "", "1 May 1960");
    want.AddMemo(2, 61, "second version\x7f");
    EXPECT_EQ(s.dir.Read("JONES.MRV"), want.bytes);
    EXPECT_EQ(s.p.FamilyFile, 0);
    EXPECT_EQ(s.p.WorkFile, 0);
    EXPECT_EQ(s.h.Text(25, 3, 33), "Saving...       │ File: JONES.MRV");
}

TEST(StorageSave, SaveAndResumeGoesOnFromTheFamilyFile) {
    StorageProgram s;
    s.NewFamily("Ann", "", "1 May 1960");
    s.Memo(3, 61, {"a memo"});
    s.h.Keys({"r", "k"});
    FileMenu(s.p);
    EXPECT_TRUE(s.h.con.ScriptEmpty());
    EXPECT_EQ(s.h.Text(10, 47, 12), "      [done]");
    EXPECT_EQ(s.dir.Names(), (Names{kWorkName, "JONES.MRV"}));
    EXPECT_EQ(s.dir.Read(kWorkName), "");
    EXPECT_NE(s.p.FamilyFile, 0);
    EXPECT_NE(s.p.WorkFile, 0);
    EXPECT_EQ(Entry(s.p, 0), std::string(23, ' '));
    EXPECT_EQ(s.p.Family.MemoPositionTable(1, 61), 4040);
    EXPECT_EQ(s.Lines(1, 61), Lines{"1 May 1960"});
    EXPECT_GT(s.p.Family.MemoPositionTable(3, 61), 4040);
    EXPECT_EQ(s.Lines(3, 61), Lines{"a memo"});
    // A revision goes to the fresh work file.
    s.Memo(3, 61, {"revised"});
    EXPECT_EQ(s.p.Family.MemoPositionTable(3, 61), -1);
    EXPECT_EQ(s.Lines(3, 61), Lines{"revised"});
}

TEST(StorageSave, QuitOnANewFamilyLeavesNoFile) {
    StorageProgram s;
    s.NewFamily("Ann", "", "1 May 1960");
    s.h.Keys({"q", "y"});
    FileMenu(s.p);
    EXPECT_TRUE(s.dir.Names().empty());
    EXPECT_EQ(Entry(s.p, 0), EntryText(" (quit)"));
    EXPECT_EQ(s.p.FamilyFile, 0);
    EXPECT_EQ(s.p.WorkFile, 0);
    EXPECT_EQ(s.h.Text(25, 3, 36), "Disk Access...  │ One moment please.");
}

TEST(StorageSave, FileMenuKeys) {
    const auto menu = [](StorageProgram& s) {
        EXPECT_EQ(s.h.Text(25, 3, 55), "File Menu       │ Select an option and press the key...");
        EXPECT_EQ(s.h.Text(1, 34, 3), "╔══");
        EXPECT_EQ(s.h.Text(10, 77, 3), "══╝");
        EXPECT_EQ(s.h.Text(2, 37, 21), "ESC = Leave this menu");
        EXPECT_EQ(s.h.Text(4, 39, 17), "S = SAVE and EXIT");
        EXPECT_EQ(s.h.Text(5, 39, 19), "R = SAVE and RESUME");
        EXPECT_EQ(s.h.Text(6, 39, 23), "Q = QUIT without saving");
        EXPECT_EQ(s.h.Text(8, 37, 9), "Filename:");
        EXPECT_EQ(s.h.Text(9, 39, 9), "JONES.MRV");
    };
    {  // ESC, after keys that the menu does not take
        StorageProgram s;
        s.NewFamily("Ann", "", "1 May 1960");
        s.h.Keys({"x", KeyF1, KeyEnter, KeyEsc});
        FileMenu(s.p);
        menu(s);
        EXPECT_TRUE(s.h.con.ScriptEmpty());
        EXPECT_EQ(Entry(s.p, 0), std::string(23, ' '));
        EXPECT_EQ(s.dir.Names(), Names{kWorkName});
        EXPECT_EQ(s.Lines(1, 61), Lines{"1 May 1960"});
    }
    {  // Q and then anything but Y
        StorageProgram s;
        s.NewFamily("Ann", "", "1 May 1960");
        s.h.Keys({"Q", "n"});
        FileMenu(s.p);
        menu(s);
        EXPECT_EQ(s.h.Text(10, 46, 3), "╔══");
        EXPECT_EQ(s.h.Text(11, 53, 11), "--> NOTICE!");
        EXPECT_EQ(s.h.Text(12, 49, 21), "This command is about");
        EXPECT_EQ(s.h.Text(13, 49, 22), "to DISCARD ALL CHANGES");
        EXPECT_EQ(s.h.Text(14, 49, 24), "to the file since it was");
        EXPECT_EQ(s.h.Text(15, 49, 21), "last saved! Continue?");
        EXPECT_EQ(s.h.Text(16, 51, 19), "<Y=YES> <Others=NO>");
        EXPECT_EQ(s.h.Text(17, 73, 3), "══╝");
        EXPECT_EQ(Entry(s.p, 0), std::string(23, ' '));
        EXPECT_EQ(s.dir.Read(kWorkName), "1 May 1960\x7f");
        EXPECT_EQ(s.Lines(1, 61), Lines{"1 May 1960"});
    }
    {  // S
        StorageProgram s;
        s.NewFamily("Ann", "", "1 May 1960");
        s.h.Keys({"s"});
        FileMenu(s.p);
        EXPECT_TRUE(s.h.con.ScriptEmpty());
        EXPECT_EQ(Entry(s.p, 0), EntryText(" (saved)"));
        EXPECT_EQ(s.dir.Names(), Names{"JONES.MRV"});
        EXPECT_EQ(s.dir.Read("JONES.MRV"), NewFamilyFile("Ann", "", "1 May 1960").bytes);
    }
}

TEST(StorageSave, SavingRemembersThePointerInItsGroup) {
    const struct {
        int pointer, person, category, topicRow;
    } cases[] = {{5, 5, 48, 61}, {50, 1, 50, 61}, {63, 1, 48, 63}, {-5, 1, 48, 61}};
    for (const auto& c : cases) {
        StorageProgram s;
        s.NewFamily("Ann", "", "");
        s.p.View.Pointer = static_cast<std::int16_t>(c.pointer);
        SaveFamilyFile(s.p);
        HandFile want = NewFamilyFile("Ann", "", "");
        want.Cell(1, 47, static_cast<std::int16_t>(c.pointer));
        want.Cell(4, 47, static_cast<std::int16_t>(c.person));
        want.Cell(5, 47, static_cast<std::int16_t>(c.category));
        want.Cell(6, 47, static_cast<std::int16_t>(c.topicRow));
        EXPECT_EQ(s.dir.Read("JONES.MRV"), want.bytes) << c.pointer;
    }
}


TEST(StorageSave, EveryFailingStepLeavesTheFamilyAsItWas) {
    const Reference ref = SaveWithoutFaults(70, 10);
    ASSERT_GT(ref.after.size(), 2 * Files::BufferSize);  // so that the new file takes several writes
    ASSERT_NE(ref.after, ref.before);
    const struct {
        FileOp op;
        int error;
        const char* what;
    } faults[] = {
        {FileOp::Write, ENOSPC, "write, disk full"},
        {FileOp::Write, kShortWrite, "write, disk filling up"},
        {FileOp::Write, ENXIO, "write, drive not ready and Ctrl+C"},
        {FileOp::Sync, ENOSPC, "sync, disk full"},
        {FileOp::Sync, EIO, "sync, device error"},
        {FileOp::Rename, ENOSPC, "rename, disk full"},
        {FileOp::Rename, EACCES, "rename, access denied"},
        {FileOp::Open, EACCES, "open, access denied"},
        {FileOp::Remove, EACCES, "remove, access denied"},
        {FileOp::Link, ENOSPC, "link, disk full"},
        {FileOp::Link, EPERM, "link, none on this disk"},
    };
    for (const auto& f : faults) {
        for (int k = 1;; ++k) {
            StorageProgram s;
            WorkedOnFamily(s, 70, 10);
            ASSERT_EQ(s.dir.Read("JONES.MRV"), ref.before);
            const auto positions = s.p.Family.MemoPositionTable;
            const int familyFile = s.p.FamilyFile, workFile = s.p.WorkFile;
            int seen = 0;
            s.h.files.SetFaultHook([&](FileOp op, const std::string&) { return op == f.op && ++seen == k ? f.error : 0; });
            s.h.Keys({f.error == ENXIO ? KeyCtrlC : "k", "k", "k"});
            SaveFamilyFile(s.p);
            s.h.files.SetFaultHook(nullptr);
            const std::string at = std::string(f.what) + ", failing #" + std::to_string(k);
            if (seen < k) {
                EXPECT_GT(k, 1) << f.what << " never happens in a save";
                break;
            }
            if (s.p.LastError != 0) {
                // Given up: everything as before the save, and open as before.
                EXPECT_EQ(s.dir.Read("JONES.MRV"), ref.before) << at;
                EXPECT_EQ(s.dir.Read(kWorkName), ref.work) << at;
                EXPECT_EQ(s.dir.Read("JONES.BAK"), ref.backup) << at;
                EXPECT_EQ(s.dir.Names(), (Names{kWorkName, "JONES.BAK", "JONES.MRV"})) << at;
                EXPECT_TRUE(s.p.Family.MemoPositionTable(1, 62) < 0 && s.p.Family.MemoPositionTable(2, 62) > 0) << at;
                EXPECT_EQ(s.p.FamilyFile, familyFile) << at;
                EXPECT_EQ(s.p.WorkFile, workFile) << at;
                bool samePositions = true;
                for (int person = 1; person <= 47; ++person)
                    for (int t = 61; t <= 70; ++t)
                        samePositions = samePositions && s.p.Family.MemoPositionTable(person, t) == positions(person, t);
                EXPECT_TRUE(samePositions) << at;
                EXPECT_EQ(s.Lines(1, 62), MemoText(1, 62, 2, 10)) << at;  // from the work file
                EXPECT_EQ(s.Lines(2, 62), MemoText(2, 62, 1, 10)) << at;  // from the family file
                EXPECT_EQ(Entry(s.p, 0), std::string(23, ' ')) << at;
                const bool full = f.error == ENOSPC || f.error == kShortWrite;
                EXPECT_EQ(s.h.Text(10, 47, 18), full ? "Disk full!  Cannot" : "Disk error or not ") << at;
                // Room again: the save goes through.
                SaveFamilyFile(s.p);
                EXPECT_EQ(s.p.LastError, 0) << at;
            } else {
                // The failure came once the new file was in place: the save stands.
                EXPECT_TRUE(!s.dir.Has(kWorkName) || AllSpaces(s.dir.Read(kWorkName))) << at;
                Names left = s.dir.Names();
                std::erase(left, kWorkName);
                EXPECT_EQ(left, (Names{"JONES.BAK", "JONES.MRV"})) << at;
            }
            EXPECT_EQ(s.dir.Read("JONES.MRV"), ref.after) << at;
            EXPECT_EQ(s.dir.Read("JONES.BAK"), ref.before) << at;
            EXPECT_EQ(s.p.FamilyFile, 0) << at;
            EXPECT_EQ(s.p.WorkFile, 0) << at;
        }
    }
}

TEST(StorageSave, WithoutAnExchangeTheNamesTurnOneAtATime) {
    const Reference ref = SaveWithoutFaults(64, 2);
    // The filesystem cannot swap names (the first rename is the exchange); then, the rename
    // that would put the new file in place fails.
    for (int failing : {0, 3}) {
        StorageProgram s;
        WorkedOnFamily(s, 64, 2);
        int renames = 0;
        s.h.files.SetFaultHook([&](FileOp op, const std::string&) {
            if (op != FileOp::Rename) return 0;
            ++renames;
            return renames == 1 ? EINVAL : renames == failing ? ENOSPC : 0;
        });
        s.h.Keys({"k"});
        SaveFamilyFile(s.p);
        s.h.files.SetFaultHook(nullptr);
        if (failing == 0) {
            EXPECT_EQ(s.p.LastError, 0);
            EXPECT_EQ(s.dir.Read("JONES.MRV"), ref.after);
            EXPECT_EQ(s.dir.Read("JONES.BAK"), ref.before);
            EXPECT_EQ(s.dir.Names(), (Names{"JONES.BAK", "JONES.MRV"}));
        } else {
            EXPECT_EQ(s.p.LastError, 61);
            EXPECT_EQ(s.dir.Read("JONES.MRV"), ref.before);
            EXPECT_EQ(s.dir.Read(kWorkName), ref.work);
            EXPECT_FALSE(s.dir.Has("JONES.$$$"));
        }
    }
}

TEST(StorageSave, NamesThatAreLinksAreNotFollowed) {
    // The work file as a symbolic link, and as a second name of another file. The links are
    // POSIX-only (see files_test); a hard link is the same on Windows.
#ifdef _WIN32
    for (bool symbolic : {false}) {
#else
    for (bool symbolic : {true, false}) {
#endif
        StorageProgram s;
        s.dir.Write("elsewhere", "not to be touched");
        if (symbolic) std::filesystem::create_symlink(s.dir.Host("elsewhere"), s.dir.Host(kWorkName));
        else std::filesystem::create_hard_link(s.dir.Host("elsewhere"), s.dir.Host(kWorkName));
        s.h.Keys({"k"});
        CreateWorkFile(s.p);
        EXPECT_NE(s.p.LastError, 0);
        EXPECT_EQ(s.p.WorkFile, 0);
        EXPECT_EQ(s.h.Text(10, 47, 17), "Disk error or not");
        EXPECT_EQ(s.dir.Read("elsewhere"), "not to be touched");
    }
#ifndef _WIN32
    {  // the backup name, where the new file is written
        StorageProgram s;
        s.dir.Write("elsewhere", "not to be touched");
        std::filesystem::create_symlink(s.dir.Host("elsewhere"), s.dir.Host("JONES.BAK"));
        s.NewFamily("Ann", "", "");
        SaveFamilyFile(s.p);
        EXPECT_EQ(s.p.LastError, 0);
        EXPECT_EQ(s.dir.Read("elsewhere"), "not to be touched");
        EXPECT_EQ(s.dir.Read("JONES.MRV"), NewFamilyFile("Ann", "", "").bytes);
    }
#endif
}

TEST(StorageSave, SecondCopyInTheFolderLeavesTheWorkFileAlone) {
    StorageProgram first;
    first.NewFamily("Ann", "", "1 May 1960");
    first.h.Keys({"r", "k"});
    FileMenu(first.p);  // saved, and working on it again
    first.Memo(2, 61, {"unsaved work"});
    const std::string family = first.dir.Read("JONES.MRV"), work = first.dir.Read(kWorkName);
    ASSERT_EQ(work, "unsaved work\x7f");

    // A second copy, with files of its own, in the same folder.
    StorageProgram second(first.dir);
    second.h.Keys({"k", "k", "k"});
    CreateWorkFile(second.p);  // as for a new family
    EXPECT_EQ(second.p.LastError, 70);
    EXPECT_EQ(second.p.WorkFile, 0);
    EXPECT_EQ(second.h.Text(10, 47, 21), "Another copy is using");
    EXPECT_EQ(second.h.Text(11, 47, 21), "files in this folder.");
    EXPECT_EQ(second.h.Text(12, 48, 16), "Press any key...");
    EXPECT_EQ(first.dir.Read(kWorkName), work);

    second.h.p.Screen.Cls();
    OpenFamilyFile(second.p);  // as for an existing family
    EXPECT_EQ(second.p.LastError, 70);
    EXPECT_EQ(second.h.Text(10, 47, 21), "Another copy is using");
    EXPECT_NE(second.p.Family.MatchGrid(47, 47), 25954);
    EXPECT_EQ(second.p.FamilyFile, 0);
    EXPECT_EQ(second.p.WorkFile, 0);
    EXPECT_EQ(first.dir.Read(kWorkName), work);
    EXPECT_EQ(first.dir.Read("JONES.MRV"), family);

    // The first copy goes on unharmed and saves; then the folder is free.
    EXPECT_EQ(first.Lines(2, 61), Lines{"unsaved work"});
    first.h.Keys({"s"});
    FileMenu(first.p);
    EXPECT_EQ(Entry(first.p, 0), EntryText(" (saved)"));
    OpenFamilyFile(second.p);
    EXPECT_EQ(second.p.LastError, 0);
    LoadViewState(second.p);
    EXPECT_EQ(second.Lines(2, 61), Lines{"unsaved work"});
}

TEST(StorageSave, FailedSaveFromTheMenuKeepsTheFamilyOpen) {
    for (const char* key : {"s", "r"}) {
        StorageProgram s;
        WorkedOnFamily(s, 64, 2);
        const std::string family = s.dir.Read("JONES.MRV");
        const int familyFile = s.p.FamilyFile, workFile = s.p.WorkFile;
        s.h.files.SetFaultHook([](FileOp op, const std::string&) { return op == FileOp::Write ? ENOSPC : 0; });
        s.h.Keys({key, "k"});
        FileMenu(s.p);
        s.h.files.SetFaultHook(nullptr);
        EXPECT_TRUE(s.h.con.ScriptEmpty()) << key;  // the disk-full notice, and no "[done]" box
        EXPECT_EQ(s.h.Text(10, 47, 18), "Disk full!  Cannot") << key;
        EXPECT_EQ(Entry(s.p, 0), std::string(23, ' ')) << key;  // the family stays open
        EXPECT_EQ(s.p.FamilyFile, familyFile);
        EXPECT_EQ(s.p.WorkFile, workFile);
        EXPECT_EQ(s.dir.Read("JONES.MRV"), family);
        EXPECT_EQ(s.Lines(1, 62), MemoText(1, 62, 2, 2));
        // With room again, the same key saves.
        s.h.Keys({key, "k"});
        FileMenu(s.p);
        EXPECT_EQ(Entry(s.p, 0), std::string(key) == "s" ? EntryText(" (saved)") : std::string(23, ' ')) << key;
        EXPECT_NE(s.dir.Read("JONES.MRV"), family);
    }
}

TEST(StorageSave, ResumeThatCannotEmptyTheWorkFileEndsAsSaved) {
    StorageProgram s;
    WorkedOnFamily(s, 64, 2);
    const Reference ref = SaveWithoutFaults(64, 2);
    // The work file goes on as the same locked file, emptied.
    s.h.files.SetFaultHook([](FileOp op, const std::string& path) {
        return op == FileOp::Truncate && path.ends_with(kWorkName) ? EACCES : 0;
    });
    s.h.Keys({"r", "k"});
    FileMenu(s.p);
    EXPECT_EQ(s.h.Text(10, 47, 17), "Disk error or not");
    EXPECT_EQ(Entry(s.p, 0), EntryText(" (saved)"));
    EXPECT_EQ(s.p.FamilyFile, 0);
    EXPECT_EQ(s.p.WorkFile, 0);
    EXPECT_EQ(s.dir.Read("JONES.MRV"), ref.after);
    EXPECT_EQ(s.dir.Names(), (Names{"JONES.BAK", "JONES.MRV"}));
}

TEST(StorageSave, ProgressShowsThePairBeingCopied) {
    StorageProgram s;
    WorkedOnFamily(s, 70, 10);
    // What the status line shows in columns 12 to 18 whenever the new file's bytes go out (to
    // a file of its own, not the work file).
    std::vector<std::string> shown;
    s.h.files.SetFaultHook([&](FileOp op, const std::string& path) {
        if (op == FileOp::Write && !path.ends_with(kWorkName)) shown.push_back(s.h.Text(25, 12, 7));
        return 0;
    });
    SaveFamilyFile(s.p);
    ASSERT_GE(shown.size(), 3u);
    // The first buffer fills while memos are copied: " person " and the topic counted from 1
    // (printed over what was there, so a shorter number leaves digits of the one before).
    int person = 0, topic = 0;
    ASSERT_EQ(std::sscanf(shown.front().c_str(), " %d %d", &person, &topic), 2) << shown.front();
    EXPECT_EQ(shown.front().substr(0, std::to_string(person).size() + 2), " " + std::to_string(person) + " ");
    EXPECT_TRUE(person >= 1 && person <= 47 && topic >= 1) << shown.front();
    EXPECT_EQ(shown.back(), "       ");  // wiped once every memo is copied
    EXPECT_EQ(s.h.Text(25, 3, 33), "Saving...       │ File: JONES.MRV");
}
