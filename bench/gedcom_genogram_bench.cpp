// mrvn gedcom and mrvn genogram on the maximal family, each to a new file, against the least the
// same work needs: reading what the command needs of the family file once (all of it for the
// GEDCOM, whose notes are every memo; the first three sections for the genogram, which needs no
// memo) and writing the same output bytes to a new file once. Neither is made durable: the
// command closes its file and leaves the rest to the system.
#include <benchmark/benchmark.h>

#include <CLI/CLI.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "MaximalFamily.h"
#include "PairedTiming.h"
#include "RunCommandArgs.h"
#include "cli/CommandRun.h"
#include "cli/GedcomCommand.h"
#include "cli/GenogramCommand.h"
#include "storage/FamilyFileLayout.h"

namespace {

// Runs the command as the command line does; its exit status.
int RunCommand(void (*add)(CLI::App&, CommandRun&), const std::vector<std::string>& args) {
    std::ostringstream out, err;
    return bench::RunCommandArgs(add, args, out, err);
}

void CommandAgainstReadAndWrite(benchmark::State& state, void (*add)(CLI::App&, CommandRun&), const std::string& name,
                                const std::string& extension, bool wholeFile) {
    bench::Folder dir;
    {
        bench::BenchProgram<> b(dir.path);
        bench::SavedMaximalFamily(b.p, dir);
    }
    const std::string family = dir.File("MAXIMAL.MRV");
    const std::string out = dir.File("OUT" + extension);
    const auto needed = static_cast<std::size_t>(wholeFile ? bench::SizeOf(family) : layout::MemosOffset(310));
    if (RunCommand(add, {name, family, "-o", out}) != 0) bench::Fail("mrvn " + name);
    const std::vector<char> bytes = bench::ReadWhole(out);

    bench::Paired paired;
    for (auto _ : state) {
        std::filesystem::remove(out);
        std::filesystem::remove(dir.File("PLAIN" + extension));
        int status = -1;
        const double work = bench::SecondsOf([&] { status = RunCommand(add, {name, family, "-o", out}); });
        if (status != 0 || bench::SizeOf(out) != static_cast<std::int64_t>(bytes.size())) bench::Fail("mrvn " + name + "'s output");
        const double limit = bench::SecondsOf([&] {
            bench::PlainRead(family, needed);
            bench::PlainWrite(dir.File("PLAIN" + extension), bytes, false);
        });
        paired.Add(state, work, limit);
    }
    paired.Report(state);
    state.counters["output_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_GedcomCommand(benchmark::State& state) { CommandAgainstReadAndWrite(state, AddGedcomCommand, "gedcom", ".ged", true); }
BENCHMARK(BM_GedcomCommand)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GenogramCommand(benchmark::State& state) { CommandAgainstReadAndWrite(state, AddGenogramCommand, "genogram", ".svg", false); }
BENCHMARK(BM_GenogramCommand)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
