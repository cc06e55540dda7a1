// What the measuring programs share: timing by the median of a few runs, a folder of their
// own, a program on the headless console in it, and the maximal family.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/HeadlessConsole.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "shell/SetColourScheme.h"
#include "shell/ViewStateCells.h"
#include "storage/AppendMemo.h"
#include "storage/CreateWorkFile.h"
#include "storage/MakeFileName.h"

namespace measure {

inline constexpr int kRuns = 5;

// The name the failures are reported under.
inline const char* ProgramName = "mrvn_measure";

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "%s: %s failed\n", ProgramName, what);
    std::exit(1);
}

inline double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of kRuns timings of `work`, each after `prepare` (not timed).
inline double Median(const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> t;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        t.push_back(Seconds(work));
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

inline std::int64_t SizeOf(const std::string& path) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(n);
}

// A new folder under $TMPDIR (or /tmp).
inline std::string TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/mrvn-measure-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp");
    return pattern;
}

// A program on the headless console working in `dir` on the family file MAXIMAL.MRV.
struct MeasureProgram {
    explicit MeasureProgram(const std::string& dir) {
        files.SetBaseDir(dir);
        files.SetTrap([this](int e) { return DiskErrorTrap(p, e); });
        SetColourScheme(p, true);
        p.NoticePlacement = 5;
        MakeFileName(p, "MAXIMAL", 1);
    }
    HeadlessConsole con;
    Files files;
    Clock clock;
    Program p{con, files, clock};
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

}  // namespace measure
