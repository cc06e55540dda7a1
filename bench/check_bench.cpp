// mrvn check on the maximal family, against the least the same work needs: reading the whole
// file once.
#include <benchmark/benchmark.h>

#include <sstream>

#include "MaximalFamily.h"
#include "PairedTiming.h"
#include "cli/CheckCommand.h"

namespace {

// Saves the family once, untimed, then in each iteration times the check and a plain read of the
// same file back to back.
void BM_CheckCommand(benchmark::State& state) {
    bench::Folder dir;
    bench::BenchProgram<> b(dir.path);
    bench::SavedMaximalFamily(b.p, dir);
    CloseAllFiles(b.p);
    const std::string path = dir.File("MAXIMAL.MRV");
    const auto size = static_cast<std::size_t>(bench::SizeOf(path));
    bench::Paired paired;
    for (auto _ : state) {
        std::ostringstream out;
        int status = -1;
        const double work = bench::SecondsOf([&] { status = CheckFamilyFile(path, true, out); });
        // Compared outside the timed part; a status of 0 with any text besides the ok line also
        // ends the run.
        if (status != 0 || out.str() != path + ": ok\n") bench::Fail("check: " + out.str());
        const double limit = bench::SecondsOf([&] { bench::PlainRead(path, size); });
        paired.Add(state, work, limit);
    }
    paired.Report(state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
// With manual time the reported figure is what Add passes to SetIterationTime, so the plain read
// is not counted in it.
BENCHMARK(BM_CheckCommand)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
