// "Memos for All Persons" of the maximal family (11750 memos read from the family file)
// through the export menu to a new text file, against writing the same bytes to a new file.
// Neither is made durable: the export closes its file and leaves the rest to the system.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "MaximalFamily.h"
#include "PairedTiming.h"
#include "export/ExportMenu.h"

namespace {

void BM_ExportMemosForAllPersons(benchmark::State& state) {
    bench::Folder dir;
    bench::BenchProgram<> b(dir.path);
    bench::SavedMaximalFamily(b.p, dir);
    b.p.MemoPerson = 0;
    b.p.MemoTopic = 0;
    const std::string out = dir.File("ALL.TXT");

    // One export first, to know the bytes that the limit writes.
    bench::QueueExportKeys(b.p, b.con);
    ExportMenu(b.p);
    if (!b.con.ScriptEmpty() || bench::SizeOf(out) <= 0) bench::Fail("the export menu's keys");
    const std::vector<char> bytes = bench::ReadWhole(out);

    bench::Paired paired;
    for (auto _ : state) {
        std::filesystem::remove(out);
        std::filesystem::remove(dir.File("PLAIN.TXT"));
        bench::QueueExportKeys(b.p, b.con);
        const double work = bench::SecondsOf([&] { ExportMenu(b.p); });
        if (bench::SizeOf(out) != static_cast<std::int64_t>(bytes.size())) bench::Fail("the exported file's size");
        const double limit = bench::SecondsOf([&] { bench::PlainWrite(dir.File("PLAIN.TXT"), bytes, false); });
        paired.Add(state, work, limit);
    }
    paired.Report(state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ExportMemosForAllPersons)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
