#pragma once
// Runs the benchmarks of one program and prints, after them, the ratio of
// each of our measurements to its reference in the same run (below 1 means
// ours is faster).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

using Times = std::map<std::string, double>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter(Pairs pairs, std::function<void(const Times&)> extra)
      : pairs_(std::move(pairs)), extra_(std::move(extra)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [ours, ref] : pairs_) {
      const auto o = times_.find(ours), r = times_.find(ref);
      if (o != times_.end() && r != times_.end() && r->second > 0) {
        std::printf("ratio %-28s / %-28s = %.2f\n", ours.c_str(), ref.c_str(),
                    o->second / r->second);
      }
    }
    if (extra_) extra_(times_);
  }

 private:
  Pairs pairs_;
  std::function<void(const Times&)> extra_;
  Times times_;
};

inline int RunWithRatios(int argc, char** argv, Pairs pairs,
                         std::function<void(const Times&)> extra = {}) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(std::move(pairs), std::move(extra));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
