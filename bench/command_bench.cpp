// The command line's export, dump and load on the maximal family, each run as the program runs
// it (a CLI11 app with the command, an argv parsed), against the least the same work needs on
// the same disk: reading the family file once (the whole file for the outputs that hold every
// memo, its first three sections for the others; the JSON file for load) and writing the
// output's bytes once to a new file (made durable for load, whose family file is synced as a
// save's is).
#include <benchmark/benchmark.h>

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MaximalFamily.h"
#include "PairedTiming.h"
#include "RunCommandArgs.h"
#include "cli/CommandRun.h"
#include "cli/DumpCommand.h"
#include "cli/ExportCommand.h"
#include "cli/LoadCommand.h"
#include "storage/FamilyFileLayout.h"

namespace {

// Runs one command line with standard output to `out`; fails the benchmark unless it is done.
void Run(void (*add)(CLI::App&, CommandRun&), const std::vector<std::string>& args, std::ostream& out) {
    std::ostringstream err;
    if (bench::RunCommandArgs(add, args, out, err) != 0) bench::Fail(args[0] + " " + args[1] + ": " + err.str());
}

// The saved maximal family in its folder, the family file's path.
struct SavedMaximal {
    bench::Folder dir;
    bench::BenchProgram<> b{dir.path};
    std::string family = dir.File("MAXIMAL.MRV");
    SavedMaximal() {
        bench::SavedMaximalFamily(b.p, dir);
        CloseAllFiles(b.p);
    }
};

struct ExportKind {
    const char* name;
    bool everyMemo;  // reads the whole file
};
const ExportKind kKinds[] = {
    {"memos-persons", true}, {"memos-topics", true}, {"tree", false}, {"people", false}, {"matchups-persons", false}, {"matchups-categories", false},
};

void BM_CommandExport(benchmark::State& state) {
    const ExportKind& kind = kKinds[state.range(0)];
    state.SetLabel(kind.name);
    SavedMaximal m;
    const std::string out = m.dir.File("out.txt");
    const std::size_t reads = kind.everyMemo ? static_cast<std::size_t>(bench::SizeOf(m.family)) : static_cast<std::size_t>(layout::MemosOffset(310));
    std::ostringstream none;
    Run(AddExportCommand, {"export", kind.name, m.family, "-o", out}, none);
    const std::vector<char> bytes = bench::ReadWhole(out);
    bench::Paired paired;
    for (auto _ : state) {
        std::filesystem::remove(out);
        std::filesystem::remove(m.dir.File("plain.txt"));
        const double work = bench::SecondsOf([&] { Run(AddExportCommand, {"export", kind.name, m.family, "-o", out}, none); });
        if (bench::SizeOf(out) != static_cast<std::int64_t>(bytes.size())) bench::Fail("the exported file's size");
        const double limit = bench::SecondsOf([&] {
            bench::PlainRead(m.family, reads);
            bench::PlainWrite(m.dir.File("plain.txt"), bytes, false);
        });
        paired.Add(state, work, limit);
    }
    paired.Report(state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CommandExport)->DenseRange(0, std::size(kKinds) - 1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CommandDump(benchmark::State& state) {
    SavedMaximal m;
    const std::string json = m.dir.File("family.json");
    const auto size = static_cast<std::size_t>(bench::SizeOf(m.family));
    {
        std::ofstream out(json, std::ios::binary);
        Run(AddDumpCommand, {"dump", m.family}, out);
    }
    const std::vector<char> bytes = bench::ReadWhole(json);
    bench::Paired paired;
    for (auto _ : state) {
        std::filesystem::remove(json);
        std::filesystem::remove(m.dir.File("plain.json"));
        const double work = bench::SecondsOf([&] {
            std::ofstream out(json, std::ios::binary);
            Run(AddDumpCommand, {"dump", m.family}, out);
        });
        if (bench::SizeOf(json) != static_cast<std::int64_t>(bytes.size())) bench::Fail("the JSON's size");
        const double limit = bench::SecondsOf([&] {
            bench::PlainRead(m.family, size);
            bench::PlainWrite(m.dir.File("plain.json"), bytes, false);
        });
        paired.Add(state, work, limit);
    }
    paired.Report(state);
    state.counters["json_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_CommandDump)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CommandLoad(benchmark::State& state) {
    SavedMaximal m;
    const std::string json = m.dir.File("family.json"), made = m.dir.File("NEW.MRV");
    {
        std::ofstream out(json, std::ios::binary);
        Run(AddDumpCommand, {"dump", m.family}, out);
    }
    const auto size = static_cast<std::size_t>(bench::SizeOf(json));
    const std::vector<char> bytes = bench::ReadWhole(m.family);
    std::ostringstream none;
    bench::Paired paired;
    for (auto _ : state) {
        std::filesystem::remove(made);
        std::filesystem::remove(m.dir.File("PLAIN.MRV"));
        const double work = bench::SecondsOf([&] { Run(AddLoadCommand, {"load", json, "-o", made}, none); });
        if (bench::SizeOf(made) != static_cast<std::int64_t>(bytes.size())) bench::Fail("the loaded family file's size");
        const double limit = bench::SecondsOf([&] {
            bench::PlainRead(json, size);
            bench::PlainWrite(m.dir.File("PLAIN.MRV"), bytes, true);
        });
        paired.Add(state, work, limit);
    }
    paired.Report(state);
}
BENCHMARK(BM_CommandLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
