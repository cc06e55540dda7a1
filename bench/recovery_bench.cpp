// What keeping the recovery costs on the maximal family, against the least the same work needs
// on the same disk: a finished change (capturing the record, then the index written beside and
// swapped in, durable) against writing the index's bytes once to a new file made durable with
// its folder; the capture alone, which is all that runs on the key's path; and the first write
// of a session, which also copies the family file, against writing the family file's bytes once.
#include <benchmark/benchmark.h>

#include "MaximalFamily.h"
#include "PairedTiming.h"
#include "storage/KeepRecovery.h"

namespace {

// The maximal family saved and opened, kept from then on.
void KeptMaximalFamily(bench::BenchProgram<>& b, const bench::Folder& dir) {
    bench::SavedMaximalFamily(b.p, dir);
    BeginKeeping(b.p, KeepFrom::File);
}

// A finished change: the subject's first mark turned over.
void Change(Program& p) { p.Family.MatchGrid(1, 48) = static_cast<std::int16_t>(p.Family.MatchGrid(1, 48) == 0 ? -1 : 0); }

void BM_RecoveryAfterAChange(benchmark::State& state) {
    bench::Folder dir;
    bench::BenchProgram<> b(dir.path);
    KeptMaximalFamily(b, dir);
    Change(b.p);
    NoteChanges(b.p);
    WriteRecovery(b.p);  // the family file's image is made once, here
    const std::vector<char> index = bench::ReadWhole(dir.File("(RECOVR0.ME)"));
    bench::Paired paired;
    for (auto _ : state) {
        Change(b.p);
        const double work = bench::SecondsOf([&] {
            NoteChanges(b.p);
            WriteRecovery(b.p);
        });
        if (b.p.Recovery.Failing) bench::Fail("WriteRecovery");
        const double limit = bench::SecondsOf([&] { bench::PlainWrite(dir.File("PLAIN.BIN"), index, true); });
        paired.Add(state, work, limit);
    }
    paired.Report(state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * index.size()));
}
BENCHMARK(BM_RecoveryAfterAChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_RecoveryCaptureOnTheKeysPath(benchmark::State& state) {
    bench::Folder dir;
    bench::BenchProgram<> b(dir.path);
    KeptMaximalFamily(b, dir);
    for (auto _ : state) {
        Change(b.p);
        NoteChanges(b.p);
        b.p.Recovery.Pending = false;  // written by nobody: only the capture is measured
    }
}
BENCHMARK(BM_RecoveryCaptureOnTheKeysPath)->Unit(benchmark::kMicrosecond);

// Every key that changes nothing still has the record looked at.
void BM_RecoveryLookOnTheKeysPath(benchmark::State& state) {
    bench::Folder dir;
    bench::BenchProgram<> b(dir.path);
    KeptMaximalFamily(b, dir);
    for (auto _ : state) NoteChanges(b.p);
    if (b.p.Recovery.Pending) bench::Fail("NoteChanges");
}
BENCHMARK(BM_RecoveryLookOnTheKeysPath)->Unit(benchmark::kMicrosecond);

void BM_RecoveryFirstWriteOfASession(benchmark::State& state) {
    bench::Folder dir;
    bench::BenchProgram<> b(dir.path);
    bench::SavedMaximalFamily(b.p, dir);
    const std::vector<char> family = bench::ReadWhole(dir.File("MAXIMAL.MRV"));
    bench::Paired paired;
    for (auto _ : state) {
        DropRecovery(b.p);
        BeginKeeping(b.p, KeepFrom::File);
        Change(b.p);
        const double work = bench::SecondsOf([&] {
            NoteChanges(b.p);
            WriteRecovery(b.p);
        });
        if (b.p.Recovery.Failing) bench::Fail("WriteRecovery");
        const double limit = bench::SecondsOf([&] { bench::PlainWrite(dir.File("PLAIN.BIN"), family, true); });
        paired.Add(state, work, limit);
    }
    paired.Report(state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * family.size()));
}
BENCHMARK(BM_RecoveryFirstWriteOfASession)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
