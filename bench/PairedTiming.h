// A benchmark of the program's work against the least the same work needs, both timed in
// every iteration of the same run, so that the ratio does not depend on what the machine did
// between two runs.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

class Paired {
public:
    // Records one iteration: the program's time (which is the benchmark's time) and the limit's.
    void Add(benchmark::State& state, double work, double limit) {
        work_ += work;
        limit_ += limit;
        state.SetIterationTime(work);
    }
    // The counters: the limit's mean time in ms and the ratio of the two.
    void Report(benchmark::State& state) const {
        state.counters["limit_ms"] = benchmark::Counter(limit_ * 1e3, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = limit_ > 0 ? work_ / limit_ : 0;
    }

private:
    double work_ = 0, limit_ = 0;
};

}  // namespace bench
