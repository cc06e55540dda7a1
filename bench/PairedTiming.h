// A benchmark of the program's work against the least the same work needs, both timed in
// every iteration of the same run, so that the ratio does not depend on what the machine did
// between two runs.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

class Paired {
public:
    // Records one iteration: the program's time (which is the benchmark's time) and the limit's;
    // `cleanup`, where the program's work has a part beyond the limit's, the least that part needs.
    void Add(benchmark::State& state, double work, double limit, double cleanup = 0) {
        work_ += work;
        limit_ += limit;
        cleanup_ += cleanup;
        state.SetIterationTime(work);
    }
    // The counters: the limit's mean time in ms and the ratio of the two; with a cleanup part,
    // also the ratio to the limit and the cleanup together.
    void Report(benchmark::State& state) const {
        state.counters["limit_ms"] = benchmark::Counter(limit_ * 1e3, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = limit_ > 0 ? work_ / limit_ : 0;
        if (cleanup_ > 0) state.counters["ratio_with_cleanup"] = work_ / (limit_ + cleanup_);
    }

private:
    double work_ = 0, limit_ = 0, cleanup_ = 0;
};

}  // namespace bench
