/*
 * Checks how DOS-style names and file calls are carried out on the host's file system. Name
 * splitting is tested from a table without touching a disk; the rest works in a temporary folder,
 * where one side goes through Files or MatchInDirectory and the other inspects or changes the same
 * folder with the standard library. Failures are mostly provoked by a fault hook that returns an
 * errno for a chosen kind of host operation; the trap then receives a DOS error number and answers
 * Retry or Resume. Written bytes wait in a buffer, so a test flushes, syncs or closes before it
 * compares what is on the host.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/DosName.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"
#include "TempDir.h"

namespace fs = std::filesystem;

TEST(DosName, SplitsIntoParts) {
    using V = std::vector<std::string>;
    // A drive letter alone makes a name start from the root, so "c:jones.mrv" has fromRoot set
    // although no backslash follows. Each ".." takes back the last folder; with none left it
    // counts in up, or is dropped when the name starts from the root. In "a\..\..\..\x" the first
    // ".." cancels "a" and the other two give up = 2. A trailing separator or ".." leaves the leaf
    // empty.
    const struct {
        const char* name;
        bool fromRoot;
        int up;
        V dirs;
        const char* leaf;
    } cases[] = {
        {"C:\\RECORDS\\JONES.MRV", true, 0, V{"RECORDS"}, "JONES.MRV"},
        {"a:\\kin\\jones.mrv", true, 0, V{"kin"}, "jones.mrv"},
        {"records/Jones.mrv", false, 0, V{"records"}, "Jones.mrv"},
        {"..\\x.mrv", false, 1, V{}, "x.mrv"},
        {"JONES.MRV", false, 0, V{}, "JONES.MRV"},
        {"c:jones.mrv", true, 0, V{}, "jones.mrv"},
        {"\\a\\..\\..\\b\\.\\c.mrv", true, 0, V{"b"}, "c.mrv"},  // not above the root
        {"a\\..\\..\\..\\x", false, 2, V{}, "x"},
        {"a//b\\\\c", false, 0, V{"a", "b"}, "c"},
        {"C:\\KIN\\", true, 0, V{"KIN"}, ""},
        {"kin\\..", false, 0, V{}, ""},
        {"C:", true, 0, V{}, ""},
        {"", false, 0, V{}, ""},
        {"\x80T\x82.MRV", false, 0, V{}, "\xC3\x87T\xC3\xA9.MRV"},  // code page 437 to UTF-8
    };
    for (const auto& c : cases) {
        // The leaf and folders keep the case they were given; matching them to host names is a
        // later step with its own tests below.
        const DosName d = SplitDosName(c.name);
        EXPECT_EQ(d.FromRoot, c.fromRoot) << c.name;
        EXPECT_EQ(d.Up, c.up) << c.name;
        EXPECT_EQ(d.Dirs, c.dirs) << c.name;
        EXPECT_EQ(d.Leaf, c.leaf) << c.name;
    }
}

namespace {

// A fresh folder as the drive root and base directory, a trap that records every error number
// and answers Retry as long as `retries` lasts, and helpers to look at the host directly.
class FilesTest : public ::testing::Test {
protected:
    // Drive root and base directory are the same folder here, so "C:\A.MRV" and "A.MRV" name the
    // same host file until a test moves the base directory.
    void SetUp() override {
        files.SetDriveRoot(dir);
        files.SetBaseDir(dir);
        // With retries at 0 the first error is answered with Resume, so a failing call leaves one
        // entry in trapped. Each Retry costs one from retries, which bounds the loop of a call
        // that keeps failing.
        files.SetTrap([this](int error) {
            trapped.push_back(error);
            if (retries > 0) {
                --retries;
                return TrapAnswer::Retry;
            }
            return TrapAnswer::Resume;
        });
    }
    // Closing may write pending bytes and so reach the trap, which uses trapped and retries. Those
    // members are declared after files and are destroyed before it, so the handles are closed
    // here, while they still exist.
    void TearDown() override { files.CloseAll(); }

    // Goes around Files, creates the parent folders and replaces what the file held. The stream is
    // a temporary that closes at the end of the statement, so the bytes are on the host when the
    // call returns.
    void Put(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(dir + "/" + path).parent_path());
        std::ofstream(dir + "/" + path, std::ios::binary) << bytes;
    }
    // A file that is missing reads as an empty string, just as an empty one does; where the
    // difference matters, check Names as well.
    std::string Get(const std::string& path) {
        std::ifstream in(dir + "/" + path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Gives the spelling the host really stores, which Exists and OpenRead cannot show because
    // they match in any case. Subfolders are listed too, and a missing folder throws.
    std::set<std::string> Names(const std::string& sub = "") {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir + "/" + sub)) names.insert(e.path().filename().string());
        return names;
    }
    // The whole file through the handle, one byte at a time.
    std::string ReadAllBytes(int h) {
        std::string s;
        std::uint8_t b = 0;
        // Positions start at 1. ReadByte returns false both at the end and on an error, so a
        // failed read looks like a shorter file here; the checks on trapped tell the two apart.
        for (std::int64_t pos = 1; files.ReadByte(h, pos, b); ++pos) s += static_cast<char>(b);
        return s;
    }

    TempDir folder;
    // Refers into folder, so it has to stay declared after it.
    const std::string& dir = folder.path;
    Files files;
    std::vector<int> trapped;
    int retries = 0;
};

using FilesLookup = FilesTest;
using FilesErrors = FilesTest;
using FilesBuffering = FilesTest;
using FilesCreation = FilesTest;
using FilesNames = FilesTest;

TEST_F(FilesLookup, DosNamesFindMixedCaseHostNames) {
    Put("Records/jones.mrv", "family");
    Put("Records/sub/x.mrv", "x");
    // The names cover two drive letters that lead to the same root, forward slashes, a root
    // without a drive, a relative name, and a detour through SUB that ".." takes back.
    for (const char* name : {"C:\\RECORDS\\JONES.MRV", "a:/records/Jones.mrv", "\\Records\\jones.MRV",
                             "records\\JONES.MRV", "RECORDS\\SUB\\..\\.\\JONES.MRV"}) {
        const int h = files.OpenRead(name);
        ASSERT_NE(h, 0) << name;
        EXPECT_EQ(ReadAllBytes(h), "family") << name;
        files.Close(h);
    }
    // A relative name now starts in Records/sub, and its ".." climbs to Records on the host.
    files.SetBaseDir(dir + "/Records/sub");
    const int h = files.OpenRead("..\\JONES.MRV");
    ASSERT_NE(h, 0);
    EXPECT_EQ(ReadAllBytes(h), "family");
    EXPECT_TRUE(trapped.empty());
}

TEST_F(FilesLookup, NewFilesTakeTheCaseGivenExistingOnesKeepTheirs) {
    Put("Records/jones.mrv", "old");
    // Finds jones.mrv, empties it and leaves its spelling alone. Creating by the given spelling
    // instead would put a second file beside it on a host that tells case apart.
    const int existing = files.CreateEmpty("C:\\RECORDS\\JONES.MRV");
    const int added = files.OpenBinary("C:\\RECORDS\\JONES.BAK");
    ASSERT_NE(existing, 0);
    ASSERT_NE(added, 0);
    files.CloseAll();
    EXPECT_EQ(Names("Records"), (std::set<std::string>{"jones.mrv", "JONES.BAK"}));
    EXPECT_EQ(Get("Records/jones.mrv"), "");
}

TEST_F(FilesLookup, ExactSpellingWinsThenFirstInByteOrder) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX-only: there names that differ in case alone are separate files; on Windows they are one "
                    "(DosNamesFindMixedCaseHostNames finds a name in any case on both hosts)";
#endif
    Put("jones.mrv", "lower");
    Put("Jones.mrv", "mixed");
    Put("JONES.MRV", "upper");
    // The last name matches none of the three exactly. Capitals sort before small letters in byte
    // order, so JONES.MRV comes ahead of Jones.mrv and jones.mrv.
    const struct { const char* name; const char* content; } cases[] = {
        {"jones.mrv", "lower"}, {"Jones.mrv", "mixed"}, {"JONES.MRV", "upper"}, {"jOnEs.MrV", "upper"},
    };
    for (const auto& c : cases) {
        const int h = files.OpenRead(c.name);
        EXPECT_EQ(ReadAllBytes(h), c.content) << c.name;
        files.Close(h);
    }
    // Rename and delete resolve the same way: the rename takes JONES.MRV, and then the delete
    // the first of the two that are left.
    ASSERT_TRUE(files.Rename("Jones.MRV", "jones.bak"));
    // After the rename neither JONES.mrv nor JONES.MRV exists, so the folder's order decides
    // between Jones.mrv and jones.mrv: 'J' is 0x4A and 'j' is 0x6A, and the first one goes.
    ASSERT_TRUE(files.Remove("JONES.mrv"));
    EXPECT_EQ(Names(), (std::set<std::string>{"jones.mrv", "jones.bak"}));
    EXPECT_EQ(Get("jones.bak"), "upper");
    EXPECT_EQ(Get("jones.mrv"), "lower");
    EXPECT_TRUE(trapped.empty());
}

// The exact spelling and the one in capitals are looked up directly; only when both are missing
// is the folder listed, and every lookup looks afresh.
TEST_F(FilesLookup, TheFolderIsListedOnlyWhenNeitherTheExactNorTheCapitalsSpellingIsThere) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX-only: there names that differ in case alone are separate files; on Windows they are one "
                    "(DosNamesFindMixedCaseHostNames finds a name in any case on both hosts)";
#endif
    // Each file holds its own name. JONES has the capitals spelling alone, Brown has a mixed one
    // beside the capitals, and smith has two spellings but no capitals, which forces the listing.
    for (const char* name : {"JONES.MRV", "Brown.mrv", "BROWN.MRV", "smith.mrv", "Smith.mrv"}) Put(name, name);
    const struct {
        const char* part;
        const char* found;
        MatchedBy how;
    } cases[] = {
        {"JONES.MRV", "JONES.MRV", MatchedBy::Exact},
        {"jones.mrv", "JONES.MRV", MatchedBy::UpperCase},
        {"Brown.mrv", "Brown.mrv", MatchedBy::Exact},
        {"brown.MRV", "BROWN.MRV", MatchedBy::UpperCase},
        {"SMITH.MRV", "Smith.mrv", MatchedBy::Listing},  // the first in byte order of the two
        {"NONE.MRV", "", MatchedBy::Listing},
        {"none.mrv", "", MatchedBy::Listing},
    };
    for (const auto& c : cases) {
        // A name that is not there is no error: the result is 0 and found must come back empty,
        // which the stale text would betray if it were left untouched.
        std::string found = "stale";
        MatchedBy how{};
        EXPECT_EQ(MatchInDirectory(dir, c.part, found, nullptr, &how), 0) << c.part;
        EXPECT_EQ(found, c.found) << c.part;
        EXPECT_EQ(how, c.how) << c.part;
    }

    // Made and renamed behind the program's back, in spellings of their own.
    std::string found;
    MatchedBy how{};
    // Asks for JONES.BAK before it exists, so that a remembered miss would make the later lookup
    // fail.
    ASSERT_EQ(MatchInDirectory(dir, "JONES.BAK", found, nullptr, &how), 0);
    EXPECT_EQ(found, "");
    Put("jones.bak", "");
    // JONES.MRV was found by its exact spelling above; a remembered answer would now name a file
    // that is gone.
    fs::rename(dir + "/JONES.MRV", dir + "/Jones.Mrv");
    const struct { const char* part; const char* found; } later[] = {
        {"JONES.BAK", "jones.bak"}, {"JONES.MRV", "Jones.Mrv"}, {"jones.mrv", "Jones.Mrv"}};
    for (const auto& c : later) {
        ASSERT_EQ(MatchInDirectory(dir, c.part, found, nullptr, &how), 0);
        EXPECT_EQ(found, c.found) << c.part;
    }
    // jones.mrv led to Jones.Mrv a moment ago. With a capitals spelling beside it the same request
    // must change its answer, and must get there without a listing.
    Put("JONES.MRV", "");
    ASSERT_EQ(MatchInDirectory(dir, "jones.mrv", found, nullptr, &how), 0);
    EXPECT_EQ(found, "JONES.MRV");
    EXPECT_EQ(how, MatchedBy::UpperCase);
}

TEST_F(FilesErrors, MissingFilesAndDirectories) {
    Put("Records/jones.mrv", "x");
    // Each operation returns true on success. A missing last part gives 53, while a folder on the
    // way that is missing, or is really a file as in JONES.MRV\X, gives 76. A folder opened as a
    // file gives 75, and a name ending in a separator has no leaf to open and gives 64.
    const struct { const char* what; std::function<bool(Files&)> op; int error; } cases[] = {
        {"open a missing file", [](Files& f) { return f.OpenRead("C:\\RECORDS\\NONE.MRV") != 0; }, 53},
        {"open in a missing folder", [](Files& f) { return f.OpenRead("C:\\NOWHERE\\JONES.MRV") != 0; }, 76},
        {"create in a missing folder", [](Files& f) { return f.OpenBinary("NOWHERE\\NEW.MRV") != 0; }, 76},
        {"a file as a folder", [](Files& f) { return f.CreateEmpty("RECORDS\\JONES.MRV\\X") != 0; }, 76},
        {"rename a missing file", [](Files& f) { return f.Rename("RECORDS\\NONE.MRV", "RECORDS\\A.MRV"); }, 53},
        {"rename into a missing folder", [](Files& f) { return f.Rename("RECORDS\\JONES.MRV", "NOWHERE\\A"); }, 76},
        {"delete a missing file", [](Files& f) { return f.Remove("RECORDS\\NONE.MRV"); }, 53},
        {"open a folder", [](Files& f) { return f.OpenRead("C:\\RECORDS") != 0; }, 75},
        {"no name part", [](Files& f) { return f.OpenRead("C:\\RECORDS\\") != 0; }, 64},
    };
    for (const auto& c : cases) {
        trapped.clear();
        EXPECT_FALSE(c.op(files)) << c.what;
        EXPECT_EQ(trapped, std::vector<int>{c.error}) << c.what;
    }
    // The refused creates and renames must not leave a file behind or move the one that was there.
    EXPECT_EQ(Names("Records"), std::set<std::string>{"jones.mrv"});
}

TEST_F(FilesErrors, HostErrorsReachTheTrapAsDosNumbers) {
    Put("a.mrv", "x");
    // Several host errors share one DOS number: EACCES and EROFS both become 70, and ELOOP and
    // EXDEV both become 75.
    const struct { int host; int dos; } cases[] = {
        {ENOSPC, 61}, {ENXIO, 71}, {EACCES, 70}, {EROFS, 70},
        {EIO, 57}, {ENAMETOOLONG, 64}, {EMFILE, 67}, {ELOOP, 75}, {EXDEV, 75},
#ifndef _WIN32  // errno values that only POSIX hosts have
        {EDQUOT, 61}, {ENOMEDIUM, 71},
#endif
    };
    for (const auto& c : cases) {
        // The file exists, so without the hook the open would succeed; the number that reaches the
        // trap comes from the injected errno alone.
        files.SetFaultHook([&](FileOp op, const std::string&) { return op == FileOp::Open ? c.host : 0; });
        trapped.clear();
        EXPECT_EQ(files.OpenRead("A.MRV"), 0) << c.host;
        EXPECT_EQ(trapped, std::vector<int>{c.dos}) << c.host;
    }
    // The hook refers to the loop variable, so it is taken out once the loop is over and before
    // TearDown closes the files.
    files.SetFaultHook(nullptr);
}

TEST_F(FilesErrors, DriveNotReadyIsRetriedWhileTheTrapSaysRetry) {
    Put("a.mrv", "abc");
    int failures = 2;
    files.SetFaultHook([&](FileOp op, const std::string&) {
        // The counter goes down for opens only, since && stops at other operations. It is 2 and
        // then 1 on the two failing tries; the third sees 0 and goes through, leaving 3 of the 5
        // retries unused.
        return op == FileOp::Open && failures-- > 0 ? ENXIO : 0;
    });
    retries = 5;
    const int h = files.OpenRead("A.MRV");
    ASSERT_NE(h, 0);
    EXPECT_EQ(trapped, (std::vector<int>{71, 71}));
    EXPECT_EQ(ReadAllBytes(h), "abc");
}

TEST_F(FilesErrors, ResumeLeavesNoEffect) {
    Put("a.mrv", "abc");
    int h = files.OpenBinary("A.MRV");
    ASSERT_NE(h, 0);
    // The handle is already open, so from here on every host operation other than an open fails.
    files.SetFaultHook([](FileOp op, const std::string&) { return op == FileOp::Open ? 0 : ENXIO; });

    std::uint8_t byte = 42;
    EXPECT_FALSE(files.ReadByte(h, 1, byte));
    EXPECT_EQ(byte, 42);
    char block[3] = {'-', '-', '-'};
    EXPECT_EQ(files.ReadBlock(h, 1, block), 0u);
    EXPECT_EQ(std::string(block, 3), "---");
    // Three bytes fit the buffer, so this call does not reach the host and its result is not
    // checked. The failure shows at Flush, which is why the eight calls on the hook leave seven
    // entries in trapped.
    files.WriteBlock(h, 1, "XYZ");
    EXPECT_FALSE(files.Flush(h));
    EXPECT_EQ(files.Length(h), -1);
    EXPECT_FALSE(files.Rename("A.MRV", "B.MRV"));
    EXPECT_FALSE(files.Remove("A.MRV"));
    EXPECT_FALSE(files.Sync(h));
    EXPECT_EQ(trapped, std::vector<int>(7, 71));
    // The abandoned "XYZ" must not turn up in the file, even though the handle is still open.
    EXPECT_EQ(Get("a.mrv"), "abc");
    EXPECT_EQ(Names(), std::set<std::string>{"a.mrv"});

    // Given up on at the open, emptying an existing file does not happen either.
    files.SetFaultHook([](FileOp op, const std::string&) { return op == FileOp::Open ? ENXIO : 0; });
    EXPECT_EQ(files.CreateEmpty("A.MRV"), 0);
    EXPECT_EQ(Get("a.mrv"), "abc");
}

TEST_F(FilesErrors, FullDiskSurfacesWhenTheBufferIsWritten) {
    const int h = files.CreateEmpty("A.MRV");
    int writes = 0;
    files.SetFaultHook([&](FileOp op, const std::string&) {
        // Counts host writes alone and refuses the third one.
        return op == FileOp::Write && ++writes == 3 ? ENOSPC : 0;
    });
    const auto block = static_cast<std::int64_t>(Files::BufferSize);
    std::vector<std::int64_t> refused;
    // A full buffer is sent when the next byte arrives, so the write of bytes 2 * block + 1 to 3 *
    // block is tried, and refused, during the call for 3 * block + 1. That call returns false
    // although its own byte is kept.
    for (std::int64_t pos = 1; pos <= 4 * block; ++pos)
        if (!files.WriteByte(h, pos, 'x')) refused.push_back(pos);
    // The third buffer full went to the host, and was abandoned, while the next byte was taken.
    EXPECT_EQ(refused, std::vector<std::int64_t>{3 * block + 1});
    EXPECT_EQ(trapped, std::vector<int>{61});
    // Sends the fourth buffer, which is the fourth host write and passes the hook, so the close
    // succeeds in spite of the earlier loss.
    EXPECT_TRUE(files.Close(h));
    const std::string onDisk = Get("A.MRV");
    const auto b = static_cast<std::size_t>(block);
    ASSERT_EQ(onDisk.size(), 4 * b);
    EXPECT_EQ(onDisk.substr(0, 2 * b), std::string(2 * b, 'x'));
    // The last block was written at its own position, not moved up into the gap, so the abandoned
    // one reads as zeros.
    EXPECT_EQ(onDisk.substr(2 * b, b), std::string(b, '\0'));
    EXPECT_EQ(onDisk.substr(3 * b), std::string(b, 'x'));
}

TEST_F(FilesErrors, ShortWriteIsAFullDisk) {
    const std::string text(100, 'q');
    for (const int retry : {0, 1}) {
        // In the second round the file exists with 50 bytes, and creating it again empties it.
        const int h = files.CreateEmpty("A.MRV");
        int writes = 0;
        files.SetFaultHook([&](FileOp op, const std::string&) {
            return op == FileOp::Write && ++writes == 1 ? kShortWrite : 0;
        });
        trapped.clear();
        retries = retry;
        // The 100 bytes stay in the buffer, so the short write happens in Close, and its result
        // tells whether everything arrived. The host takes 50; after Retry the other 50 go out as
        // a second write, which the hook lets through.
        files.WriteBlock(h, 1, text);
        EXPECT_EQ(files.Close(h), retry == 1);
        EXPECT_EQ(trapped, std::vector<int>{61});
        // Retry writes the bytes that the host did not take; Resume keeps what it took.
        EXPECT_EQ(Get("A.MRV"), retry == 1 ? text : text.substr(0, 50));
        files.SetFaultHook(nullptr);
    }
}

TEST_F(FilesBuffering, ByteAtATimeOverAMegabyteTakesFewHostCalls) {
    constexpr std::int64_t kSize = 1 << 20;
    // The i * 7 part alone repeats every 256 bytes, and a buffer taken from an offset wrong by 256
    // would look right; i / 251 shifts the pattern. For i = 251 the sum is 1757 + 1 = 1758, which
    // gives 222.
    auto byteAt = [](std::int64_t i) { return static_cast<std::uint8_t>((i * 7 + i / 251) & 0xFF); };
    int reads = 0, writes = 0;
    files.SetFaultHook([&](FileOp op, const std::string&) {
        reads += op == FileOp::Read;
        writes += op == FileOp::Write;
        return 0;
    });

    int h = files.CreateEmpty("BIG.MRV");
    for (std::int64_t pos = 1; pos <= kSize; ++pos) ASSERT_TRUE(files.WriteByte(h, pos, byteAt(pos)));
    // Length counts the bytes that have not reached the host yet.
    EXPECT_EQ(files.Length(h), kSize);
    files.Close(h);
    // The bound is one write for each buffer and one to spare. Writing byte by byte would take
    // 1048576 calls, so a loss of buffering cannot slip under it.
    EXPECT_LE(writes, kSize / static_cast<std::int64_t>(Files::BufferSize) + 1);

    const std::string onDisk = Get("BIG.MRV");
    ASSERT_EQ(onDisk.size(), static_cast<std::size_t>(kSize));
    // Positions start at 1 and string indexes at 0, hence pos - 1.
    for (std::int64_t pos = 1; pos <= kSize; ++pos)
        ASSERT_EQ(static_cast<std::uint8_t>(onDisk[static_cast<std::size_t>(pos - 1)]), byteAt(pos)) << pos;

    h = files.OpenRead("big.mrv");
    std::uint8_t b = 0;
    for (std::int64_t pos = 1; pos <= kSize; ++pos) {
        ASSERT_TRUE(files.ReadByte(h, pos, b));
        ASSERT_EQ(b, byteAt(pos)) << pos;
    }
    EXPECT_LE(reads, kSize / static_cast<std::int64_t>(Files::BufferSize) + 2);
    EXPECT_TRUE(trapped.empty());
}

TEST_F(FilesBuffering, ReadsOnAHandleSeeItsOwnWrites) {
    Put("w.mrv", std::string(100000, '.'));
    const int h = files.OpenBinary("W.MRV");
    std::uint8_t b = 0;
    ASSERT_TRUE(files.ReadByte(h, 10, b));  // fills the read buffer
    EXPECT_EQ(b, '.');
    // The read buffer still holds the old '.' at this position. The later reads must show the new
    // byte although the host may not have it yet.
    files.WriteByte(h, 10, 'a');
    ASSERT_TRUE(files.ReadByte(h, 5, b));  // fills it again, from before the pending byte
    EXPECT_EQ(b, '.');
    files.WriteByte(h, 20, 'c');  // within what the buffer holds now
    ASSERT_TRUE(files.ReadByte(h, 20, b));
    EXPECT_EQ(b, 'c');
    // Far from the byte pending at 20, so the two cannot go out as one run of bytes, and neither
    // may be lost.
    files.WriteByte(h, 90000, 'b');
    files.WriteBlock(h, 100001, "tail");  // past the end
    ASSERT_TRUE(files.ReadByte(h, 10, b));
    EXPECT_EQ(b, 'a');
    ASSERT_TRUE(files.ReadByte(h, 90000, b));
    EXPECT_EQ(b, 'b');
    char tail[6] = {};
    // Six bytes are asked for, but the file now ends at 100004, which leaves five from position
    // 100000.
    EXPECT_EQ(files.ReadBlock(h, 100000, tail), 5u);
    EXPECT_EQ(std::string(tail, 5), ".tail");
    EXPECT_EQ(files.Length(h), 100004);
    // A big block is read and written past the buffers.
    const std::string big(3 * Files::BufferSize, 'z');
    EXPECT_TRUE(files.WriteBlock(h, 5, big));
    // The file should end at 4 + 3 * BufferSize, so the ten spare characters stay '?'. That holds
    // while the big block reaches the old end at 100004, which needs a BufferSize of at least
    // 33334.
    std::string back(big.size() + 10, '?');
    EXPECT_EQ(files.ReadBlock(h, 5, back), big.size());
    EXPECT_EQ(back, big + "??????????");
}

// Writing straight on, in pieces that do not divide the buffer, reaches the host in whole
// buffers: the file grows by BufferSize at a time until the close.
TEST_F(FilesBuffering, WritingStraightOnGoesOutInWholeBuffers) {
    const int h = files.CreateEmpty("SEQ.MRV");
    const std::string piece(1000, 'x');
    std::int64_t at = 1;
    for (int k = 0; k < 140; ++k, at += 1000) {
        ASSERT_TRUE(files.WriteBlock(h, at, piece));
        const auto onHost = static_cast<std::size_t>(fs::file_size(dir + "/SEQ.MRV"));
        ASSERT_EQ(onHost % Files::BufferSize, 0u) << k;
        // at + 999 is the number of bytes handed over so far: for k = 2, at is 2001 and 3000 bytes
        // are in. The host must hold the whole buffers among them, and a piece that crosses a
        // boundary is split, its rest starting the next buffer.
        ASSERT_EQ(onHost, (static_cast<std::size_t>(at) + 999) / Files::BufferSize * Files::BufferSize) << k;
    }
    EXPECT_TRUE(files.Close(h));
    EXPECT_EQ(Get("SEQ.MRV"), std::string(140000, 'x'));
    EXPECT_TRUE(trapped.empty());
}

// A view is the bytes where they lie in the read buffer: up to its end, read from the host
// only when the position is not in it, with the handle's own writes in it, and empty at the end.
TEST_F(FilesBuffering, AViewIsTheBufferedBytes) {
    std::string bytes(100000, '.');
    // Letters at every seventh byte among the dots make a view from a wrong offset stand out.
    for (std::size_t i = 0; i < bytes.size(); i += 7) bytes[i] = static_cast<char>('a' + i % 26);
    Put("v.mrv", bytes);
    int reads = 0;
    // The comma counts the read and then returns 0, so no operation is made to fail.
    files.SetFaultHook([&](FileOp op, const std::string&) { return reads += op == FileOp::Read, 0; });
    const int h = files.OpenBinary("V.MRV");
    std::string_view v = files.ReadView(h, 10);
    EXPECT_EQ(v, std::string_view(bytes).substr(9, Files::BufferSize));
    v = files.ReadView(h, 5000);
    // The buffer was filled from position 10, and 5000 lies 4990 bytes into it, so BufferSize -
    // 4990 bytes remain. The count of one read proves that the host was not asked again.
    EXPECT_EQ(v, std::string_view(bytes).substr(4999, Files::BufferSize - 4990));
    EXPECT_EQ(reads, 1);
    // The first buffer ends at 9 + BufferSize, so this is past it as long as BufferSize is at most
    // 69990; the 30001 bytes left must also fit one buffer.
    v = files.ReadView(h, 70000);  // past the buffer: read again, to the end of the file
    EXPECT_EQ(v, std::string_view(bytes).substr(69999));
    EXPECT_GT(reads, 1);
    files.WriteByte(h, 70001, '!');
    // A view points into the buffer, so it is fetched again after the write instead of reusing the
    // old one.
    v = files.ReadView(h, 70000);
    EXPECT_EQ(v.substr(0, 3), std::string(1, bytes[69999]) + "!" + bytes[70001]);
    EXPECT_TRUE(files.ReadView(h, 100001).empty());
    EXPECT_TRUE(trapped.empty());
}

TEST_F(FilesBuffering, ReadingPastTheEndIsNotAFailure) {
    Put("a.mrv", "abc");
    const int h = files.OpenRead("A.MRV");
    std::uint8_t b = 7;
    EXPECT_FALSE(files.ReadByte(h, 4, b));
    // The end of the file gives the same false as an error but does not call the trap, and the
    // caller's variable keeps its value.
    EXPECT_FALSE(files.ReadByte(h, 1000000, b));
    EXPECT_EQ(b, 7);
    char block[5] = {'-', '-', '-', '-', '-'};
    EXPECT_EQ(files.ReadBlock(h, 2, block), 2u);
    EXPECT_EQ(std::string(block, 5), "bc---");
    EXPECT_TRUE(trapped.empty());
}

// POSIX-only: Windows makes symbolic links for administrators (or in developer mode) alone, and
// neither MinGW's library nor Wine makes them; there the open refuses a reparse point that is a
// link in the same way (FILE_FLAG_OPEN_REPARSE_POINT), which only a real Windows can show.
#ifndef _WIN32
TEST_F(FilesCreation, CreateEmptyAndCreateTextNeverFollowALink) {
    Put("victim", "keep");
    fs::create_symlink(dir + "/victim", dir + "/(DELETE!.ME)");
    fs::create_symlink(dir + "/victim", dir + "/OUT.TXT");
    // Following this link would empty victim. The link itself counts as a name that is taken, and
    // the open is refused with 75.
    EXPECT_EQ(files.CreateEmpty("(DELETE!.ME)"), 0);
    EXPECT_EQ(files.CreateText("OUT.TXT"), 0);
    EXPECT_EQ(trapped, (std::vector<int>{75, 75}));
    EXPECT_EQ(Get("victim"), "keep");
}
#endif

TEST_F(FilesCreation, ALockedFileForItsOwnerOnlyTellsWhetherItIsNewAndCanBeEmptied) {
    Put("OLD.WRK", "old");
    ::chmod((dir + "/OLD.WRK").c_str(), 0644);
    // Starts as true so that the false checked below has to come from the calls.
    bool held = true;
    const int found = files.CreateEmptyLocked("OLD.WRK", held, FileMode::OwnerOnly);
    const int made = files.CreateEmptyLocked("NEW.WRK", held, FileMode::OwnerOnly);
    ASSERT_NE(found, 0);
    ASSERT_NE(made, 0);
    EXPECT_FALSE(held);
    EXPECT_FALSE(files.WasCreated(found));
    EXPECT_TRUE(files.WasCreated(made));
    // A number that is not an open handle gives false and does not call the trap.
    EXPECT_FALSE(files.WasCreated(made + 1));
#ifndef _WIN32  // Windows has no mode bits: the folder's access list keeps the file the user's
    for (const char* name : {"OLD.WRK", "NEW.WRK"}) {
        struct stat st {};
        ASSERT_EQ(::stat((dir + "/" + name).c_str(), &st), 0);
        // OLD.WRK was set to 0644 above, so this shows that an existing file is narrowed to its
        // owner too, not just a new one.
        EXPECT_EQ(st.st_mode & 07777, 0600u) << name;
    }
#endif
    EXPECT_EQ(Get("OLD.WRK"), "");
    EXPECT_TRUE(files.WriteBlock(made, 1, "abc"));
    EXPECT_TRUE(files.Truncate(made));
    EXPECT_EQ(files.Length(made), 0);
    EXPECT_TRUE(files.Append(made, "x"));  // from the start again
    EXPECT_TRUE(files.Close(made));
    EXPECT_EQ(Get("NEW.WRK"), "x");
    EXPECT_TRUE(trapped.empty());
}

TEST_F(FilesCreation, TextOutputIsNewFilesOnly) {
    Put("Work/notes.txt", "old");
    EXPECT_TRUE(files.Exists("C:\\WORK\\NOTES.TXT"));
    // Folders count as existing, and a missing folder on the way is a plain false with no trap,
    // unlike an open, which would report 76.
    EXPECT_TRUE(files.Exists("C:\\WORK"));
    EXPECT_FALSE(files.Exists("C:\\WORK\\OTHER.TXT"));
    EXPECT_FALSE(files.Exists("C:\\NOWHERE\\NOTES.TXT"));
    EXPECT_TRUE(trapped.empty());

    // NOTES.TXT matches notes.txt in another case, and that is enough to refuse it; CreateEmpty
    // would have emptied the file.
    EXPECT_EQ(files.CreateText("C:\\WORK\\NOTES.TXT"), 0);
    EXPECT_EQ(trapped, std::vector<int>{75});
    EXPECT_EQ(Get("Work/notes.txt"), "old");

    const int h = files.CreateText("C:\\WORK\\OTHER.TXT");
    ASSERT_NE(h, 0);
    EXPECT_TRUE(files.WriteLine(h, "first"));
    EXPECT_TRUE(files.WriteLine(h, ""));
    // The text of a line goes out byte for byte; the conversion from code page 437 to UTF-8 is for
    // names.
    EXPECT_TRUE(files.WriteLine(h, "\xC9\xCD"));
    std::uint8_t b = 0;
    EXPECT_FALSE(files.ReadByte(h, 1, b));  // output only
    EXPECT_TRUE(files.Close(h));
    EXPECT_EQ(Get("Work/OTHER.TXT"), "first\r\n\r\n\xC9\xCD\r\n");
}

TEST_F(FilesNames, RenameReplacesAnExistingTarget) {
    Put("Records/jones.mrv", "new");
    Put("Records/jones.bak", "old");
    // The target is matched like any other name, so the result keeps the existing jones.bak
    // spelling; SMITH.MRV below is new and takes the case given.
    ASSERT_TRUE(files.Rename("C:\\RECORDS\\JONES.MRV", "C:\\RECORDS\\JONES.BAK"));
    EXPECT_EQ(Names("Records"), std::set<std::string>{"jones.bak"});
    EXPECT_EQ(Get("Records/jones.bak"), "new");
    ASSERT_TRUE(files.Rename("C:\\RECORDS\\JONES.BAK", "C:\\RECORDS\\SMITH.MRV"));
    EXPECT_EQ(Names("Records"), std::set<std::string>{"SMITH.MRV"});
    EXPECT_TRUE(trapped.empty());
}

TEST_F(FilesNames, ExchangeSwapsOrSaysItCannot) {
    Put("a.mrv", "A");
    Put("a.bak", "B");
    const ExchangeResult r = files.Exchange("A.MRV", "A.BAK");
    // Whether the host can swap two names depends on its file system, so NotOffered is accepted
    // here, and the contents are compared only after Done.
    ASSERT_NE(r, ExchangeResult::Failed);
    if (r == ExchangeResult::Done) {
        EXPECT_EQ(Get("a.mrv"), "B");
        EXPECT_EQ(Get("a.bak"), "A");
    }
    files.SetFaultHook([](FileOp op, const std::string&) { return op == FileOp::Rename ? EINVAL : 0; });
    // A host that rejects the swap is not an error: the caller gets NotOffered to choose another
    // way, and the trap stays silent. A missing file is Failed with 53 even under this hook, so
    // the names are looked up first.
    EXPECT_EQ(files.Exchange("A.MRV", "A.BAK"), ExchangeResult::NotOffered);
    EXPECT_EQ(files.Exchange("A.MRV", "NONE.BAK"), ExchangeResult::Failed);
    EXPECT_EQ(trapped, std::vector<int>{53});
}

// The name of an open file goes while the file stays open, free at once for a new file; a name
// that another file has taken since is that file's, and stays.
TEST_F(FilesNames, RemoveNameTakesOnlyTheOpenFilesOwnName) {
    const int mine = files.CreateEmpty("A.WRK");
    ASSERT_TRUE(files.WriteBlock(mine, 1, "mine"));
    ASSERT_TRUE(files.RemoveName(mine));
    // Where Windows cannot remove a name at once (no POSIX semantics: older versions, FAT, Wine)
    // the file is set aside under a name of its own until its handle is closed.
    EXPECT_EQ(Names().count("A.WRK"), 0u);
    EXPECT_FALSE(files.Exists("A.WRK"));
    EXPECT_EQ(ReadAllBytes(mine), "mine");
    const int again = files.CreateEmpty("A.WRK");
    ASSERT_NE(again, 0);
    ASSERT_TRUE(files.WriteBlock(again, 1, "new"));
    ASSERT_TRUE(files.Close(again));
    // Two files have now gone by the name A.WRK; writing and closing the second must not touch the
    // first.
    EXPECT_EQ(ReadAllBytes(mine), "mine");
    ASSERT_TRUE(files.Close(mine));
    EXPECT_EQ(Names(), std::set<std::string>{"A.WRK"});
    EXPECT_EQ(Get("A.WRK"), "new");
    files.Remove("A.WRK");

#ifndef _WIN32  // Windows lets no other program rename over a file that is open

    const int replaced = files.CreateEmpty("B.WRK");
    Put("other", "theirs");
    fs::rename(dir + "/other", dir + "/B.WRK");
    // The name now belongs to the file moved over it, so the open file's own name is already gone.
    // The call reports success and leaves the other file in place.
    EXPECT_TRUE(files.RemoveName(replaced));
    EXPECT_EQ(Get("B.WRK"), "theirs");
    fs::remove(dir + "/B.WRK");
    EXPECT_TRUE(files.RemoveName(replaced));  // nothing there: nothing to do
#endif
    EXPECT_TRUE(trapped.empty());
}

TEST_F(FilesNames, HandlesAreTheLowestFreeNumbers) {
    Put("a.mrv", "a");
    EXPECT_EQ(files.OpenRead("A.MRV"), 1);
    EXPECT_EQ(files.OpenRead("A.MRV"), 2);
    EXPECT_EQ(files.OpenRead("A.MRV"), 3);
    EXPECT_TRUE(files.Close(2));
    EXPECT_TRUE(files.Close(2));  // not open: nothing to do
    // 0 is what a failed open returns, so closing it counts as success and a caller need not test
    // for it first.
    EXPECT_TRUE(files.Close(0));
    // The gap left by handle 2 is filled before 4 is given out.
    EXPECT_EQ(files.OpenRead("A.MRV"), 2);
    EXPECT_TRUE(trapped.empty());
    std::uint8_t b = 0;
    // Using a handle that is not open, or writing to one opened for reading, is an error and traps
    // 75, whereas closing such a number is not.
    EXPECT_FALSE(files.ReadByte(0, 1, b));
    EXPECT_FALSE(files.WriteByte(1, 1, 'x'));  // opened for reading only
    EXPECT_EQ(trapped, (std::vector<int>{75, 75}));
    EXPECT_TRUE(files.CloseAll());
    EXPECT_EQ(files.OpenRead("A.MRV"), 1);
}

TEST_F(FilesNames, SyncReachesTheHost) {
    const int h = files.CreateEmpty("A.MRV");
    files.WriteBlock(h, 1, "abc");
    std::vector<std::string> synced;
    files.SetFaultHook([&](FileOp op, const std::string& path) {
        if (op == FileOp::Sync) synced.push_back(path);
        return 0;
    });
    EXPECT_TRUE(files.Sync(h));
    EXPECT_EQ(Get("A.MRV"), "abc");  // the pending bytes went first
    // NEW.MRV does not exist and need not: the call syncs the folder the name lies in, which here
    // is the drive root.
    EXPECT_TRUE(files.SyncDirectoryOf("C:\\NEW.MRV"));
    // The hook sees host paths, not DOS names, and the order shows the file synced before its
    // folder.
    EXPECT_EQ(synced, (std::vector<std::string>{dir + "/A.MRV", dir}));
    files.SetFaultHook([](FileOp op, const std::string&) { return op == FileOp::Sync ? EIO : 0; });
    EXPECT_FALSE(files.Sync(h));
    EXPECT_EQ(trapped, std::vector<int>{57});
}

}  // namespace
