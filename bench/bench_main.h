// The main of the core's timing programs: Google Benchmark with defaults
// that the command line overrides (5 repetitions, randomly interleaved,
// 0.1 s minimum time per repetition, aggregates only), reported through
// Reporter, a ConsoleReporter that prints its summary last.
#ifndef PAIRHEAP_BENCH_MAIN_H
#define PAIRHEAP_BENCH_MAIN_H

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench_main {

// Prints as the console reporter does, and keeps the counter `counter` of
// each benchmark named in `keys` under its Key, for a summary at the end:
// the median aggregate when there are repetitions, else the single run.
template <class Key>
class SampleReporter : public benchmark::ConsoleReporter {
 public:
  SampleReporter(OutputOptions options, const std::map<std::string, Key> &keys,
                 const char *counter)
      : ConsoleReporter(options), keys_(keys), counter_(counter) {}

  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      if (run.error_occurred) continue;
      const bool single =
          run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median =
          run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!single && !median) continue;
      auto key = keys_.find(run.run_name.function_name);
      auto counter = run.counters.find(counter_);
      if (key == keys_.end() || counter == run.counters.end()) continue;
      samples_[key->second].push_back(counter->second.value);
    }
  }

 protected:
  // The median of the samples kept under key, or 0 when there are none.
  double Median(const Key &key) const {
    auto it = samples_.find(key);
    if (it == samples_.end() || it->second.empty()) return 0;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    const size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
  }

  // a / b with the format, or "-" when either is missing.
  static std::string Format(const char *format, double a, double b) {
    if (a <= 0 || b <= 0) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, format, a / b);
    return buf;
  }

 private:
  const std::map<std::string, Key> &keys_;
  const char *counter_;
  std::map<Key, std::vector<double>> samples_;
};

// Where a sweep of fractions f crosses from ratio (f) < 1 to ratio (f) >= 1
// (the one way costing as much as the other from there on): the first f
// measured with a ratio >= 1, and the crossing interpolated on log f from
// the measured point before it.  Fractions whose ratio is 0 were not
// measured and are passed over.
struct Crossing {
  enum Kind {
    NOTHING,  // no fraction measured
    NEVER,    // every ratio below 1
    FIRST,    // already the first measured one at or above 1
    BETWEEN,  // between `before` and `after`
  } kind = NOTHING;
  double at = 0, before = 0, ratio_before = 0, after = 0, ratio_after = 0;
};

template <class Ratio>
Crossing find_crossing(const double *fractions, size_t count, Ratio ratio) {
  Crossing c;
  for (size_t i = 0; i < count; ++i) {
    const double f = fractions[i], r = ratio(f);
    if (r <= 0) continue;
    if (r < 1) {
      c.kind = Crossing::NEVER;
      c.before = f;
      c.ratio_before = r;
      continue;
    }
    c.after = f;
    c.ratio_after = r;
    if (c.before == 0) {
      c.kind = Crossing::FIRST;
      c.at = f;
    } else {
      c.kind = Crossing::BETWEEN;
      const double s = (1 - c.ratio_before) / (r - c.ratio_before);
      c.at =
          std::exp(std::log(c.before) + s * (std::log(f) - std::log(c.before)));
    }
    break;
  }
  return c;
}

// Ends an iteration timed by hand from t0 (steady_clock): the writes made
// since are forced out (ClobberMemory) before the clock is read, the
// seconds become the iteration's time, and are given.
inline double end_iteration(benchmark::State &state,
                            std::chrono::steady_clock::time_point t0) {
  benchmark::ClobberMemory();
  const auto t1 = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(t1 - t0).count();
  state.SetIterationTime(seconds);
  return seconds;
}

inline bool has_flag(int argc, char **argv, const char *flag) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
  return false;
}

template <class Reporter>
int run(int argc, char **argv, void (*register_all)()) {
  std::vector<char *> args(argv, argv + argc);
  const struct {
    const char *flag, *value;
  } defaults[] = {
      {"--benchmark_repetitions", "--benchmark_repetitions=5"},
      {"--benchmark_enable_random_interleaving",
       "--benchmark_enable_random_interleaving=true"},
      {"--benchmark_min_time", "--benchmark_min_time=0.1"},
      {"--benchmark_report_aggregates_only",
       "--benchmark_report_aggregates_only=true"},
  };
  std::vector<std::string> extra;
  for (const auto &d : defaults)
    if (!has_flag(argc, argv, d.flag)) extra.push_back(d.value);
  for (std::string &e : extra) args.push_back(&e[0]);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);

  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  register_all();
  Reporter reporter(isatty(STDOUT_FILENO)
                        ? benchmark::ConsoleReporter::OO_ColorTabular
                        : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_main

#endif
