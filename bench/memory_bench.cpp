// Peak memory (resident set) while saving the maximal family and while exporting "Memos for
// All Persons" of it, each measured in a fresh process (mrvn_peak_memory, beside this program)
// so that nothing the other benchmarks left resident counts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

void PeakOf(benchmark::State& state, const char* work) {
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string peakProgram = (std::filesystem::path(std::string(self, n > 0 ? static_cast<std::size_t>(n) : 0)).parent_path() / "mrvn_peak_memory").string();
    long peak = 0, growth = 0;
    for (auto _ : state) {
        FILE* out = ::popen((peakProgram + " " + work).c_str(), "r");
        long p = -1, g = -1;
        if (out == nullptr || std::fscanf(out, "%ld %ld", &p, &g) != 2 || ::pclose(out) != 0 || p <= 0) {
            state.SkipWithError("mrvn_peak_memory failed");
            return;
        }
        peak = std::max(peak, p);
        growth = std::max(growth, g);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
    state.counters["growth_MB"] = static_cast<double>(growth) / 1024;
}

void BM_PeakMemorySave(benchmark::State& state) { PeakOf(state, "save"); }
void BM_PeakMemoryExport(benchmark::State& state) { PeakOf(state, "export"); }
BENCHMARK(BM_PeakMemorySave)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryExport)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
