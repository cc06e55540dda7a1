// Exporting "Memos for All Persons" of a maximal family (47 persons x 250 topics = 11750 memos,
// every memo 16 lines of 62 characters, read from the family file) to a new text file through
// the export menu, against a plain write of as many bytes to a new file on the same disk.
// Prints the figures; the folder is made under $TMPDIR (or /tmp) and removed afterwards.
//
//   cmake --build build --target mrvn_measure_export && build/bench/mrvn_measure_export

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "MeasureKit.h"
#include "export/ExportMenu.h"
#include "platform/Files.h"
#include "shell/Keys.h"
#include "shell/Program.h"
#include "shell/ViewStateCells.h"
#include "storage/CloseAllFiles.h"
#include "storage/OpenFamilyFile.h"
#include "storage/SaveFamilyFile.h"

namespace {

using measure::Fail;
using measure::Median;
using measure::SizeOf;
using measure::kRuns;


// Writes `bytes` bytes to a new file in 64 KB blocks and closes it, as the export's file is
// written and closed (neither is flushed to the disk).
void PlainWrite(const std::string& path, std::int64_t bytes) {
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) Fail("plain write open");
    const std::vector<char> block(Files::BufferSize, 'x');
    for (std::int64_t done = 0; done < bytes;) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(bytes - done, static_cast<std::int64_t>(block.size())));
        if (::write(out, block.data(), n) != static_cast<ssize_t>(n)) Fail("plain write");
        done += static_cast<std::int64_t>(n);
    }
    ::close(out);
}

}  // namespace

int main() {
    measure::ProgramName = "mrvn_measure_export";
    const std::string dir = measure::TempFolder();
    measure::MeasureProgram m(dir);
    Program& p = m.p;
    HeadlessConsole& con = m.con;

    // The maximal family, saved so that every memo is read from the family file, and opened.
    measure::WriteMaximalFamily(p);
    SaveFamilyFile(p);
    if (p.LastError != 0) Fail("SaveFamilyFile");
    CloseAllFiles(p);
    p.Family = FamilyRecord{};
    OpenFamilyFile(p);
    if (p.LastError != 0 || p.Family.MatchGrid(47, 47) != FileSignature) Fail("OpenFamilyFile");
    LoadViewState(p);
    p.MemoPerson = 0;
    p.MemoTopic = 0;

    const std::string out = dir + "/ALL.TXT";
    const std::string plain = dir + "/PLAIN.TXT";
    // "Memos for All Persons" to the text file ALL.TXT: ENTER, the name, ENTER, a key for
    // "[done]", ESC out of the menu.
    const auto prepare = [&] {
        std::filesystem::remove(out);
        p.ExportPointerRow = 9;
        p.ExportChoiceRow = 9;
        p.ExportDestinationRow = 19;
        for (const std::string& key : {KeyEnter, std::string("A"), std::string("L"), std::string("L"), KeyEnter, std::string("k"), KeyEsc})
            con.Push(key);
    };
    const double exporting = Median(prepare, [&] { ExportMenu(p); });
    if (!con.ScriptEmpty()) Fail("the export menu's keys");
    const std::int64_t bytes = SizeOf(out);
    // Per memo: CR, "--> Memo: ", the name, ", ", the topic field and CR LF; an empty line, 16
    // lines of 62, an empty line and the twelve equals signs, each with CR LF.
    std::int64_t expected = 0;
    for (int person = 1; person <= 47; ++person)
        expected += 250 * (1 + 10 + static_cast<std::int64_t>(std::to_string(person).size()) + 6 + 2 + 23 + 2 + 2 + 16 * 64 + 2 + 14);
    if (bytes != expected) Fail("the size of the exported file");
    const double writing = Median([&] { std::filesystem::remove(plain); }, [&] { PlainWrite(plain, bytes); });
    CloseAllFiles(p);

    std::printf("Memos for All Persons of a maximal family: 11750 memos of 16 x 62 characters\n");
    std::printf("  family file %lld bytes, text file %lld bytes, folder %s\n", static_cast<long long>(SizeOf(dir + "/MAXIMAL.MRV")),
                static_cast<long long>(bytes), dir.c_str());
    std::printf("median of %d runs                                  ms     MB/s   ratio\n", kRuns);
    const double mb = static_cast<double>(bytes) / 1e6;
    std::printf("  export through the menu to a new text file  %9.3f %6.0f   %5.2f x plain write\n", exporting * 1e3, mb / exporting,
                exporting / writing);
    std::printf("  plain write of as many bytes to a new file  %9.3f %6.0f\n", writing * 1e3, mb / writing);

    std::filesystem::remove_all(dir);
    return 0;
}
