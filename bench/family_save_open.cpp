// Saving and opening a maximal family (47 persons x 250 topics, every memo 16 lines of 62
// characters, about 12 MB), against a plain copy and a plain read of the same bytes on the same
// disk. Prints the figures; the folder is made under $TMPDIR (or /tmp) and removed afterwards.
//
//   cmake --build build --target mrvn_measure_save_open && build/bench/mrvn_measure_save_open

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "MeasureKit.h"
#include "platform/Files.h"
#include "shell/Program.h"
#include "shell/ViewStateCells.h"
#include "storage/CloseAllFiles.h"
#include "storage/LoadMemoLines.h"
#include "storage/OpenFamilyFile.h"
#include "storage/SaveFamilyFile.h"

namespace {

using measure::Fail;
using measure::Median;
using measure::SizeOf;
using measure::kRuns;


// Copies `from` to a new file `to` in 64 KB blocks and fsyncs it and the folder.
void PlainCopy(const std::string& from, const std::string& to, const std::string& dir) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (in < 0 || out < 0) Fail("plain copy open");
    std::vector<char> buf(Files::BufferSize);
    for (;;) {
        const ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0) Fail("plain copy read");
        if (n == 0) break;
        if (::write(out, buf.data(), static_cast<std::size_t>(n)) != n) Fail("plain copy write");
    }
    ::fsync(out);
    ::close(in);
    ::close(out);
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(d);
    ::close(d);
}

// Reads the first `bytes` bytes of `path` in 64 KB blocks.
void PlainRead(const std::string& path, std::int64_t bytes) {
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) Fail("plain read open");
    std::vector<char> buf(Files::BufferSize);
    for (std::int64_t done = 0; done < bytes;) {
        const ssize_t n = ::read(in, buf.data(), static_cast<std::size_t>(std::min<std::int64_t>(bytes - done, static_cast<std::int64_t>(buf.size()))));
        if (n <= 0) break;
        done += n;
    }
    ::close(in);
}

}  // namespace

int main() {
    measure::ProgramName = "mrvn_measure_save_open";
    const std::string dir = measure::TempFolder();
    measure::MeasureProgram m(dir);
    Program& p = m.p;

    // The maximal family, from a new start each time.
    const auto build = [&] {
        CloseAllFiles(p);
        std::filesystem::remove(dir + "/MAXIMAL.MRV");
        std::filesystem::remove(dir + "/MAXIMAL.BAK");
        p.Family = FamilyRecord{};
        measure::WriteMaximalFamily(p);
    };
    const auto save = [&] {
        p.LastError = 0;
        SaveFamilyFile(p);
        if (p.LastError != 0) Fail("SaveFamilyFile");
    };
    const auto open = [&] {
        CloseAllFiles(p);
        p.Family = FamilyRecord{};
        OpenFamilyFile(p);
        if (p.LastError != 0 || p.Family.MatchGrid(47, 47) != FileSignature) Fail("OpenFamilyFile");
        LoadViewState(p);
    };
    const auto loadAll = [&] {
        for (int person = 1; person <= 47; ++person)
            for (int t = 61; t <= 310; ++t) {
                p.MemoPosition = p.Family.MemoPositionTable(person, t);
                LoadMemoLines(p);
            }
    };

    build();
    const std::int64_t workBytes = SizeOf(dir + "/(DELETE!.ME)");

    // A first save copies every memo from the work file; a later one from the family file, and
    // keeps the old file as the backup.
    const double firstSave = Median(build, save);
    const std::int64_t familyBytes = SizeOf(dir + "/MAXIMAL.MRV");
    const double laterSave = Median(open, save);
    const double copy = Median([] {}, [&] { PlainCopy(dir + "/MAXIMAL.MRV", dir + "/COPY.BIN", dir); });

    // Opening reads sections 1 to 3; a plain read of as many bytes.
    const std::int64_t headerBytes = 1344 + 23 * (310 + 48) + 188 * 250;
    const double opening = Median([] {}, open);
    const double headerRead = Median([] {}, [&] { PlainRead(dir + "/MAXIMAL.MRV", headerBytes); });
    // Reading every memo as the memo window and export do, against reading the whole file.
    const double memos = Median([] {}, loadAll);
    const double wholeRead = Median([] {}, [&] { PlainRead(dir + "/MAXIMAL.MRV", familyBytes); });
    CloseAllFiles(p);

    std::printf("maximal family: 47 persons x 250 topics = 11750 memos of 16 x 62 characters\n");
    std::printf("  work file %lld bytes, family file %lld bytes, folder %s\n", static_cast<long long>(workBytes),
                static_cast<long long>(familyBytes), dir.c_str());
    std::printf("median of %d runs                               ms     MB/s   ratio\n", kRuns);
    const double mb = static_cast<double>(familyBytes) / 1e6;
    std::printf("  SaveFamilyFile, memos from the work file  %9.3f %6.0f   %5.2f x plain copy\n", firstSave * 1e3, mb / firstSave, firstSave / copy);
    std::printf("  SaveFamilyFile, memos from the family     %9.3f %6.0f   %5.2f x plain copy\n", laterSave * 1e3, mb / laterSave, laterSave / copy);
    std::printf("  plain copy of the family file + fsync     %9.3f %6.0f\n", copy * 1e3, mb / copy);
    std::printf("  OpenFamilyFile, %lld bytes of sections 1-3 %9.3f          %5.2f x plain read\n",
                static_cast<long long>(headerBytes), opening * 1e3, opening / headerRead);
    std::printf("  plain read of those bytes                 %9.3f\n", headerRead * 1e3);
    std::printf("  LoadMemoLines for all 11750 memos         %9.3f %6.0f   %5.2f x plain read\n", memos * 1e3, mb / memos, memos / wholeRead);
    std::printf("  plain read of the whole family file       %9.3f %6.0f\n", wholeRead * 1e3, mb / wholeRead);

    std::filesystem::remove_all(dir);
    return 0;
}
