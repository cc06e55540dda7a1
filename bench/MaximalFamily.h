// What the benchmarks share: a folder of their own, a program on the headless console in it,
// the maximal family (47 persons x 250 topics, every memo 16 lines of 62 characters, about
// 12 MB), and the plain system calls that stand for the least the same work needs. The
// benchmarks are built on POSIX hosts only; the tests of a Windows build use the family and the
// folder alone, so the plain calls are POSIX-only.
#pragma once

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/HeadlessConsole.h"
#include "platform/Printer.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Keys.h"
#include "shell/Program.h"
#include "shell/SetColourScheme.h"
#include "shell/ViewStateCells.h"
#include "storage/AppendMemo.h"
#include "storage/CloseAllFiles.h"
#include "storage/CreateWorkFile.h"
#include "storage/MakeFileName.h"
#include "storage/OpenFamilyFile.h"
#include "storage/SaveFamilyFile.h"

namespace bench {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "mrvn_bench: %s failed\n", what.c_str());
    std::exit(1);
}

inline double SecondsOf(auto&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline std::int64_t SizeOf(const std::string& path) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(n);
}

#ifndef _WIN32
inline std::vector<char> ReadWhole(const std::string& path) {
    std::vector<char> bytes(static_cast<std::size_t>(std::max<std::int64_t>(SizeOf(path), 0)));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) Fail("reading " + path);
    ::close(fd);
    return bytes;
}

#endif

// A new folder under the host's folder for temporary files ($TMPDIR, or /tmp), removed with the
// object: create_directory makes it only where nothing stood.
struct Folder {
    Folder() {
        std::error_code ec;
        const auto base = std::filesystem::temp_directory_path(ec);
        std::random_device seed;
        std::mt19937_64 pick(seed());
        for (int attempt = 0; !ec && attempt < 100; ++attempt) {
            const auto candidate = base / ("mrvn-bench-" + std::to_string(pick() % 1000000000000ULL));
            if (std::filesystem::create_directory(candidate, ec)) {
                path = candidate.generic_string();
                return;
            }
        }
        Fail("making a folder");
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

#ifndef _WIN32
// Writes `bytes` from the start of the open file `fd`, in blocks of the program's buffer size.
inline void WriteInBlocks(int fd, const std::vector<char>& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t n = std::min(bytes.size() - done, Files::BufferSize);
        if (::write(fd, bytes.data() + done, n) != static_cast<ssize_t>(n)) Fail("plain write");
        done += n;
    }
}

// Writes `bytes` to a new file `path` and closes it; with `durable`, fsyncs the file and its
// folder first, as a save must.
inline void PlainWrite(const std::string& path, const std::vector<char>& bytes, bool durable) {
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) Fail("plain write open");
    WriteInBlocks(out, bytes);
    if (durable) {
        ::fsync(out);
        const int dir = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
    ::close(out);
}

// Writes `bytes` over the start of the existing file `path`, in place, syncs them when
// `durable`, and closes it.
inline void PlainOverwrite(const std::string& path, const std::vector<char>& bytes, bool durable) {
    const int out = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (out < 0) Fail("plain overwrite open");
    WriteInBlocks(out, bytes);
    if (durable) ::fsync(out);
    ::close(out);
}

// Reads the first `count` bytes of `path` in one call.
inline void PlainRead(const std::string& path, std::size_t count) {
    std::vector<char> buf(count);
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0 || ::read(in, buf.data(), count) != static_cast<ssize_t>(count)) Fail("plain read");
    ::close(in);
}

// Creates an empty file (or empties one) and closes it.
inline void PlainCreate(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("plain create");
    ::close(fd);
}

#endif

// A program on a headless console working in `dir` on the family file MAXIMAL.MRV.
template <class Screen = HeadlessConsole>
struct BenchProgram {
    explicit BenchProgram(const std::string& dir) {
        files.SetBaseDir(dir);
        files.SetTrap([this](int e) { return DiskErrorTrap(p, e); });
        SetColourScheme(p, true);
        p.NoticePlacement = 5;
        MakeFileName(p, "MAXIMAL", 1);
    }
    Screen con;
    Files files;
    Clock clock;
    Printer printer;  // default settings: both ports off
    Program p{con, files, clock, printer};
};

// Fills the record with the maximal family: every person, category and topic in use, and
// every memo 16 lines of 62 characters, appended to a new work file.
inline void WriteMaximalFamily(Program& p) {
    CreateWorkFile(p);
    if (p.LastError != 0) Fail("creating the work file");
    for (int k = -47; k <= 310; ++k) StoreEntry(p, k, "Entry " + std::to_string(k));
    StoreEntry(p, 0, "");
    const int start[] = {1, 48, 61, 1, 48, 61, 60, 310};
    for (int row = 1; row <= 8; ++row) p.Family.MatchGrid(row, 47) = static_cast<std::int16_t>(start[row - 1]);
    p.Family.MatchGrid(47, 47) = FileSignature;
    LoadViewState(p);
    for (int person = 1; person <= 47; ++person)
        for (int t = 61; t <= 310; ++t) {
            for (int k = 1; k <= 16; ++k) p.Family.MemoLines[k] = std::string(62, static_cast<char>('A' + (person + t + k) % 26));
            p.MemoPerson = static_cast<std::int16_t>(person);
            p.MemoTopic = static_cast<std::int16_t>(t);
            AppendMemo(p);
            if (p.LastError != 0) Fail("writing a memo");
        }
}

// The maximal family from a new start: no family file yet, every memo in the work file.
inline void NewMaximalFamily(Program& p, const Folder& dir) {
    CloseAllFiles(p);
    for (const char* name : {"MAXIMAL.MRV", "MAXIMAL.BAK", "(DELETE!.ME)"}) std::filesystem::remove(dir.File(name));
    p.Family = FamilyRecord{};
    WriteMaximalFamily(p);
}

inline void Save(Program& p) {
    p.LastError = 0;
    SaveFamilyFile(p);
    if (p.LastError != 0) Fail("SaveFamilyFile");
}

// Opens MAXIMAL.MRV afresh, as the main menu's E does.
inline void Open(Program& p) {
    CloseAllFiles(p);
    p.Family = FamilyRecord{};
    OpenFamilyFile(p);
    if (p.LastError != 0 || p.Family.MatchGrid(47, 47) != FileSignature) Fail("OpenFamilyFile");
    LoadViewState(p);
}

// Queues the export menu's keys for "Memos for All Persons" to the text file ALL.TXT: ENTER on
// the choice, the name, ENTER, a key for "[done]", ESC out of the menu.
inline void QueueExportKeys(Program& p, HeadlessConsole& con) {
    p.Export.ExportPointerRow = 9;
    p.Export.ExportChoiceRow = 9;
    p.Export.ExportDestinationRow = 19;
    for (const std::string& key : {KeyEnter, std::string("A"), std::string("L"), std::string("L"), KeyEnter, std::string("k"), KeyEsc})
        con.Push(key);
}

// The maximal family saved, so that every memo lies in the family file, and opened.
inline void SavedMaximalFamily(Program& p, const Folder& dir) {
    NewMaximalFamily(p, dir);
    Save(p);
    Open(p);
}

}  // namespace bench
