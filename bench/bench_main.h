// The main of the core's timing programs: Google Benchmark with defaults
// that the command line overrides (5 repetitions, randomly interleaved,
// 0.1 s minimum time per repetition, aggregates only), reported through
// Reporter, a ConsoleReporter that prints its summary last.
#ifndef PAIRHEAP_BENCH_MAIN_H
#define PAIRHEAP_BENCH_MAIN_H

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace bench_main {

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
