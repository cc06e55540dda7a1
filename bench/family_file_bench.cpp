// Opening and saving the maximal family, each against the least the same work needs on the
// same disk: for opening, reading the file's first three sections and creating an empty file
// beside it; for saving, writing the same bytes to a new file and making them durable (fsync of
// the file and of its folder, as the save does).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "MaximalFamily.h"
#include "PairedTiming.h"
#include "storage/FamilyFileLayout.h"
#include "storage/LoadMemoLines.h"

namespace {

void BM_OpenFamilyFile(benchmark::State& state) {
    bench::Folder dir;
    bench::BenchProgram<> b(dir.path);
    bench::SavedMaximalFamily(b.p, dir);
    const auto sections = static_cast<std::size_t>(layout::MemosOffset(310));
    bench::Paired paired;
    for (auto _ : state) {
        // The shell closes the files and blanks the record before it opens a family.
        CloseAllFiles(b.p);
        b.p.Family = FamilyRecord{};
        const double work = bench::SecondsOf([&] { OpenFamilyFile(b.p); });
        if (b.p.LastError != 0 || b.p.Family.MatchGrid(47, 47) != FileSignature) bench::Fail("OpenFamilyFile");
        const double limit = bench::SecondsOf([&] {
            bench::PlainRead(dir.File("MAXIMAL.MRV"), sections);
            bench::PlainCreate(dir.File("EMPTY.BIN"));
        });
        paired.Add(state, work, limit);
    }
    paired.Report(state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sections));
}
BENCHMARK(BM_OpenFamilyFile)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A first save copies every memo from the work file, then overwrites the work file with spaces,
// syncs them and deletes it; a later save copies them from the previous family file, which
// becomes the backup, and deletes the old backup once the names have turned. Besides the write,
// the cleanup's least is measured too: spaces over a file as long as the work file, synced, and
// its deletion, or the deletion of a file as long as the backup.
void SaveAgainstWrite(benchmark::State& state, bool fromWorkFile) {
    bench::Folder dir;
    bench::BenchProgram<> b(dir.path);
    bench::NewMaximalFamily(b.p, dir);
    const std::vector<char> work = bench::ReadWhole(dir.File("(DELETE!.ME)"));
    bench::Save(b.p);
    bench::Open(b.p);
    const std::vector<char> bytes = bench::ReadWhole(dir.File("MAXIMAL.MRV"));
    const std::vector<char> spaces(work.size(), ' ');
    bench::Paired paired;
    for (auto _ : state) {
        if (fromWorkFile) bench::NewMaximalFamily(b.p, dir);
        else bench::Open(b.p);
        std::filesystem::remove(dir.File("PLAIN.BIN"));
        // What the cleanup works on, as the save finds it: a work file just written, or a
        // backup on the disk.
        bench::PlainWrite(dir.File("OLD.BIN"), fromWorkFile ? work : bytes, !fromWorkFile);
        const double program = bench::SecondsOf([&] { bench::Save(b.p); });
        const double limit = bench::SecondsOf([&] { bench::PlainWrite(dir.File("PLAIN.BIN"), bytes, true); });
        const double cleanup = bench::SecondsOf([&] {
            if (fromWorkFile) bench::PlainOverwrite(dir.File("OLD.BIN"), spaces, true);
            std::filesystem::remove(dir.File("OLD.BIN"));
        });
        paired.Add(state, program, limit, cleanup);
    }
    paired.Report(state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
void BM_SaveFromWorkFile(benchmark::State& state) { SaveAgainstWrite(state, true); }
void BM_SaveFromFamilyFile(benchmark::State& state) { SaveAgainstWrite(state, false); }
BENCHMARK(BM_SaveFromWorkFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SaveFromFamilyFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Every memo read as the memo window and the export read them, against one read of the file.
void BM_LoadAllMemos(benchmark::State& state) {
    bench::Folder dir;
    bench::BenchProgram<> b(dir.path);
    bench::SavedMaximalFamily(b.p, dir);
    const auto size = static_cast<std::size_t>(bench::SizeOf(dir.File("MAXIMAL.MRV")));
    bench::Paired paired;
    for (auto _ : state) {
        const double work = bench::SecondsOf([&] {
            for (int person = 1; person <= 47; ++person)
                for (int t = 61; t <= 310; ++t) {
                    b.p.MemoPosition = b.p.Family.MemoPositionTable(person, t);
                    LoadMemoLines(b.p);
                }
        });
        const double limit = bench::SecondsOf([&] { bench::PlainRead(dir.File("MAXIMAL.MRV"), size); });
        paired.Add(state, work, limit);
    }
    paired.Report(state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_LoadAllMemos)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
