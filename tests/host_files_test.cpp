// The host's side of the file layer: the translations that are the same on every host (tested
// for both hosts here), and what Windows does differently, shown on whichever host runs.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include "platform/windows/WindowsApi.h"
#endif

#include "TempDir.h"
#include "platform/DosErrorOfErrno.h"
#include "platform/DosName.h"
#include "platform/ErrnoOfWindowsError.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"
#include "platform/HostFiles.h"
#include "platform/HostPath.h"

namespace {

// Files on a test folder that keep every error the trap sees (and resume after it).
struct TrappedFiles {
    Files files;
    std::vector<int> trapped;
    explicit TrappedFiles(const TempDir& dir) {
        files.SetBaseDir(dir.path);
        files.SetTrap([this](int e) {
            trapped.push_back(e);
            return TrapAnswer::Resume;
        });
    }
};

// Every Windows error a file operation meets, with the DOS error number that Linux gives for the
// same situation.
TEST(HostErrors, WindowsErrorsGiveTheDosNumbersOfTheSameSituationOnLinux) {
    using namespace windows_error;
    const struct {
        unsigned long code;
        int dos;
    } cases[] = {
        {kFileNotFound, 53},       {kDeletePending, 53},
        {kPathNotFound, 76},       {kInvalidDrive, 76},        {kDirectory, 76},     {kBadNetPath, 76},
        {kDiskFull, 61},           {kHandleDiskFull, 61},      {kDiskQuotaExceeded, 61},
        {kNotReady, 71},           {kNoMediaInDrive, 71},      {kDeviceNotConnected, 71},
        {kAccessDenied, 70},       {kWriteProtect, 70},
        {kInvalidName, 64},        {kFilenameExcedRange, 64},  {kBadPathName, 64},
        {kTooManyOpenFiles, 67},
        {kSharingViolation, 75},   {kLockViolation, 75},       {kAlreadyExists, 75}, {kFileExists, 75},
        {kCrc, 57},                {kSeek, 57},  {kSectorNotFound, 57}, {kWriteFault, 57}, {kReadFault, 57},
        {kGenFailure, 57},         {kIoDevice, 57},
        {kCantResolveFilename, 75}, {kNotSupported, 75},       {kTooManyLinks, 75},  {kNotSameDevice, 75},
        {12345, 75},  // one of no known kind
    };
    for (const auto& c : cases) EXPECT_EQ(DosErrorOfErrno(ErrnoOfWindowsError(c.code)), c.dos) << c.code;
    // Errors that the callers look for by their errno: a name taken, links or swaps not offered.
    EXPECT_EQ(ErrnoOfWindowsError(kAlreadyExists), EEXIST);
    EXPECT_EQ(ErrnoOfWindowsError(kInvalidFunction), EOPNOTSUPP);  // no hard links on FAT
    EXPECT_EQ(ErrnoOfWindowsError(kNotSameDevice), EXDEV);
    EXPECT_TRUE(IsBusyWindowsError(kSharingViolation) && IsBusyWindowsError(kLockViolation));
    EXPECT_FALSE(IsBusyWindowsError(kAccessDenied));
}

TEST(HostPaths, FoldersAndLeavesOfEitherHost) {
    const struct {
        const char* path;
        PathStyle style;
        const char* folder;
        const char* leaf;
    } cases[] = {
        {"/a/b.mrv", PathStyle::Posix, "/a", "b.mrv"},
        {"/b.mrv", PathStyle::Posix, "/", "b.mrv"},
        {"b.mrv", PathStyle::Posix, ".", "b.mrv"},
        {"a\\b.mrv", PathStyle::Posix, ".", "a\\b.mrv"},  // a character of the name on POSIX
        {"a\\b.mrv", PathStyle::Windows, "a", "b.mrv"},
        {"C:/b.mrv", PathStyle::Windows, "C:/", "b.mrv"},  // the drive's root, not "C:"
        {"C:\\kin\\b.mrv", PathStyle::Windows, "C:\\kin", "b.mrv"},
        {"/b.mrv", PathStyle::Windows, "/", "b.mrv"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderOf(c.path, c.style), c.folder) << c.path;
        EXPECT_EQ(LeafOf(c.path, c.style), c.leaf) << c.path;
    }
    EXPECT_EQ(InFolder("C:\\", "x", PathStyle::Windows), "C:\\x");
    EXPECT_EQ(InFolder("C:\\", "x", PathStyle::Posix), "C:\\/x");
}

// A drive letter is that drive on Windows and the root on POSIX; a drive root set for the
// program (as the tests set one) stands for every drive on both.
TEST(HostPaths, WhereANameFromTheRootStarts) {
    const struct {
        const char* name;
        const char* driveRoot;
        const char* posix;
        const char* windows;
    } cases[] = {
        {"C:\\RECORDS\\JONES.MRV", "", "/", "C:/"},
        {"d:jones.mrv", "", "/", "D:/"},
        {"\\RECORDS\\JONES.MRV", "", "/", "/"},  // the current drive's root
        {"C:\\RECORDS\\JONES.MRV", "/srv/kin", "/srv/kin", "/srv/kin"},
    };
    for (const auto& c : cases) {
        const DosName name = SplitDosName(c.name);
        ASSERT_TRUE(name.FromRoot) << c.name;
        EXPECT_EQ(RootFolderOf(name, c.driveRoot, PathStyle::Posix), c.posix) << c.name;
        EXPECT_EQ(RootFolderOf(name, c.driveRoot, PathStyle::Windows), c.windows) << c.name;
    }
}

// Without a drive root set, a name with the drive letter and the folders of a real file finds it:
// on Windows on that drive, on POSIX from "/".
TEST(HostFiles, ADriveLetterNamesTheHostsOwnDrive) {
    TempDir dir;
    dir.Write("JONES.MRV", "family");
    std::string name = dir.path;
    if (RootLength(name, kHostPathStyle) != 3) name = "C:" + name;  // POSIX: any letter is the root
    name += "\\JONES.MRV";
    Files files;
    const int h = files.OpenRead(name);
    ASSERT_NE(h, 0) << name;
    char bytes[6] = {};
    EXPECT_EQ(files.ReadBlock(h, 1, bytes), 6u);
    EXPECT_EQ(std::string(bytes, 6), "family");
}

// Every byte comes back as written, line ends and Ctrl+Z among them: no open is in text mode.
TEST(HostFiles, EveryOpenIsBinary) {
    TempDir dir;
    const std::string bytes = std::string("a\r\nb\nc\x1a" "d\r", 9) + std::string(1, '\0') + "\n";
    Files files;
    files.SetBaseDir(dir.path);
    const int out = files.CreateText("OUT.TXT");
    ASSERT_NE(out, 0);
    ASSERT_TRUE(files.Append(out, bytes));
    ASSERT_TRUE(files.Close(out));
    EXPECT_EQ(dir.Read("OUT.TXT"), bytes);
    const int in = files.OpenRead("OUT.TXT");
    EXPECT_EQ(files.Length(in), static_cast<std::int64_t>(bytes.size()));
    std::string back(bytes.size() + 4, '?');
    EXPECT_EQ(files.ReadBlock(in, 1, back), bytes.size());
    EXPECT_EQ(back.substr(0, bytes.size()), bytes);
}

// The identity of a file is the same through every open file and every name of it (a hard link
// too), and another file's differs.
TEST(HostFiles, IdentityOfOpenFilesAndNames) {
    TempDir dir;
    dir.Write("a", "a");
    dir.Write("b", "b");
    std::filesystem::create_hard_link(dir.Host("a"), dir.Host("a2"));
    host::File one = host::kNoFile, two = host::kNoFile;
    ASSERT_EQ(host::Open(nullptr, dir.Host("a"), host::kRead, 0, one), 0);
    ASSERT_EQ(host::Open(nullptr, dir.Host("a"), host::kReadWrite, 0, two), 0);
    host::Status s1, s2, named, linked, other;
    ASSERT_EQ(host::StatusOf(one, s1), 0);
    ASSERT_EQ(host::StatusOf(two, s2), 0);
    ASSERT_EQ(host::StatusOfName(nullptr, dir.Host("a"), false, named), 0);
    ASSERT_EQ(host::StatusOfName(nullptr, dir.Host("a2"), false, linked), 0);
    ASSERT_EQ(host::StatusOfName(nullptr, dir.Host("b"), false, other), 0);
    EXPECT_EQ(s1.Id, s2.Id);
    EXPECT_EQ(s1.Id, named.Id);
    EXPECT_EQ(s1.Id, linked.Id);
    EXPECT_NE(s1.Id, other.Id);
    EXPECT_EQ(named.Links, 2u);
    EXPECT_EQ(other.Links, 1u);
    EXPECT_EQ(named.Type, host::Kind::File);
    host::Status folder;
    ASSERT_EQ(host::StatusOfName(nullptr, dir.path, false, folder), 0);
    EXPECT_EQ(folder.Type, host::Kind::Directory);
    host::Close(one);
    host::Close(two);
}

// A rename replaces a file that the program holds open (on Windows the classic rename refuses
// that): the open file keeps its bytes, the name has the new ones.
TEST(HostFiles, RenameOverAFileHeldOpen) {
    TempDir dir;
    dir.Write("jones.mrv", "previous");
    dir.Write("jones.$$$", "new");
    TrappedFiles trap(dir);
    Files& files = trap.files;
    const std::vector<int>& trapped = trap.trapped;
    const int held = files.OpenRead("JONES.MRV");
    ASSERT_NE(held, 0);
    ASSERT_TRUE(files.Rename("JONES.$$$", "JONES.MRV"));
    EXPECT_EQ(dir.Read("jones.mrv"), "new");
    char bytes[8] = {};
    EXPECT_EQ(files.ReadBlock(held, 1, bytes), 8u);
    EXPECT_EQ(std::string(bytes, 8), "previous");
    EXPECT_TRUE(files.Close(held));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"jones.mrv"});
    EXPECT_TRUE(trapped.empty());
}

#ifdef _WIN32
// Windows only: another program holds the file open without sharing it for a moment (an indexer,
// an antivirus). An open waits for it, briefly; one that does not let go in time is a path/file
// access error.
TEST(HostFiles, AFileHeldForAMomentIsWaitedFor) {
    TempDir dir;
    dir.Write("JONES.MRV", "family");
    const std::wstring path = std::filesystem::path(dir.Host("JONES.MRV")).wstring();
    TrappedFiles trap(dir);
    Files& files = trap.files;
    const std::vector<int>& trapped = trap.trapped;
    const auto holdFor = [&](std::chrono::milliseconds moment) {
        const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(h, INVALID_HANDLE_VALUE);
        return std::thread([h, moment] {
            std::this_thread::sleep_for(moment);
            CloseHandle(h);
        });
    };

    host::SetBusyWait(std::chrono::milliseconds(2000), std::chrono::milliseconds(20));
    std::thread letGo = holdFor(std::chrono::milliseconds(200));
    const auto start = std::chrono::steady_clock::now();
    const int h = files.OpenRead("JONES.MRV");
    letGo.join();
    EXPECT_NE(h, 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_TRUE(trapped.empty());
    files.Close(h);

    host::SetBusyWait(std::chrono::milliseconds(100), std::chrono::milliseconds(20));
    letGo = holdFor(std::chrono::milliseconds(1000));
    EXPECT_EQ(files.OpenRead("JONES.MRV"), 0);
    EXPECT_FALSE(files.Rename("JONES.MRV", "SMITH.MRV"));
    letGo.join();
    EXPECT_EQ(trapped, (std::vector<int>{75, 75}));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"JONES.MRV"});
    host::SetBusyWait(std::chrono::milliseconds(1000), std::chrono::milliseconds(50));
}
#endif

}  // namespace
