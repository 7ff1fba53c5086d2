#pragma once

// Per-frame times gathered inside a benchmark loop, reported as counters
// (microseconds): the median frame and the worst one of the whole run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace crumb {

class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    template <class F>
    void Time(F&& work) {
        const auto begin = Clock::now();
        work();
        times_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
    }

    // A time measured by the caller, in microseconds.
    void Add(double microseconds) { times_.push_back(microseconds); }

    void Report(benchmark::State& state, const char* prefix) {
        if (times_.empty()) return;
        std::sort(times_.begin(), times_.end());
        const std::string p(prefix);
        state.counters[p + "_median_us"] = times_[times_.size() / 2];
        state.counters[p + "_p99_us"] = times_[times_.size() * 99 / 100];
        state.counters[p + "_worst_us"] = times_.back();
        state.counters[p + "s"] = benchmark::Counter(static_cast<double>(times_.size()), benchmark::Counter::kAvgIterations);
    }

private:
    std::vector<double> times_;
};

}  // namespace crumb
