// What pushing pairs one at a time costs in the core alone.
//
// n pairs pushed in turn onto an empty heap: the floor under the pairqueue
// class's push (q, keys, values) against pairqueue (keys, values), which add
// only the copy of the pairs into the queue's storage.
//
//   build/KEYS/n:      copy keys and values into the heap arrays, heap_build
//   insert/KEYS/n:     the same copy, then heap_insert of each pair in turn
//   push_heap/KEYS/n:  std::push_heap of each (key, value) struct, for scale
//
// m pairs appended to a heap of n, for the rule of when to rebuild instead
// (the copy into the arrays is not timed here):
//
//   append/insert/n/m: heap_insert of each of the m pairs in turn
//   append/build/n/m:  heap_build of all n + m
//
// Keys: random in [0, 1), ascending, descending, 16 distinct values (ties),
// random with one in 64 a NaN; companions 1, 2, ...  Iterations take several
// distinct inputs in turn, so that no branch pattern repeats from one to the
// next, and small appends run in batches of copies, so that each timing
// spans enough work.  Defaults (the command line overrides them): 5
// repetitions, randomly interleaved, 0.1 s minimum time per repetition.
// After the run, tables of the medians of ns per pair and their ratios, and
// for each n the m/n from which rebuilding is cheaper.  Never run by the
// tests.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bench_main.h"
#include "heap.h"

namespace {

enum Impl { IMPL_BUILD, IMPL_INSERT, IMPL_PUSH_HEAP, IMPL_COUNT };
enum Keys { KEYS_RANDOM, KEYS_ASC, KEYS_DESC, KEYS_TIES, KEYS_NAN, KEYS_COUNT };

const char *const kImplName[] = {"build", "insert", "push_heap"};
const char *const kKeysName[] = {"random", "ascending", "descending", "ties",
                                 "nan"};
const int32_t kSizes[] = {1000, 100000, 1000000};

// Appends: m = fraction * n onto heaps of n, and m of these onto an empty one.
const int32_t kBases[] = {1000, 100000, 1000000};
const double kFractions[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.3,
                             0.4,  0.5,  1,    2,   4};
const int32_t kFromEmpty[] = {1000, 100000, 1000000};

struct Pair {
  double key, value;
};

void fill(Keys keys, std::mt19937_64 &rng, double *x, double *y,
          int32_t count) {
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  for (int32_t i = 0; i < count; ++i) {
    double k = uniform(rng);
    if (keys == KEYS_ASC) k = i;
    if (keys == KEYS_DESC) k = -i;
    if (keys == KEYS_TIES) k = std::floor(k * 16);
    if (keys == KEYS_NAN && rng() % 64 == 0)
      k = std::numeric_limits<double>::quiet_NaN();
    x[i] = k;
    y[i] = i + 1;
  }
}

// Distinct inputs of `count` pairs: enough that several megabytes pass
// before one comes back (one for keys without randomness).
int32_t input_count(Keys keys, int32_t count) {
  if (keys == KEYS_ASC || keys == KEYS_DESC) return 1;
  return std::max(1, std::min(64, 4000000 / count));
}

struct Inputs {
  int32_t count = 0, inputs = 0;
  std::vector<double> x, y;  // input i at i * count
};

const Inputs &inputs_for(Keys keys, int32_t n) {
  static std::map<std::pair<int, int32_t>, Inputs> cache;
  Inputs &in = cache[{keys, n}];
  if (in.inputs == 0) {
    std::mt19937_64 rng(42 + keys);
    in.count = n;
    in.inputs = input_count(keys, n);
    in.x.resize(static_cast<size_t>(in.inputs) * n);
    in.y.resize(in.x.size());
    for (int32_t i = 0; i < in.inputs; ++i)
      fill(keys, rng, in.x.data() + static_cast<size_t>(i) * n,
           in.y.data() + static_cast<size_t>(i) * n, n);
  }
  return in;
}

// Pushes onto an empty heap, the copy into the arrays timed with them.
void push(benchmark::State &state, Impl impl, Keys keys, int32_t n) {
  const Inputs &in = inputs_for(keys, n);
  std::vector<double> x(n), y(n);
  std::vector<Pair> h(n);
  const auto greater = [](const Pair &a, const Pair &b) {
    return a.key > b.key;
  };
  int32_t next = 0;
  double total = 0;
  for (auto _ : state) {
    const double *kx = in.x.data() + static_cast<size_t>(next) * n;
    const double *ky = in.y.data() + static_cast<size_t>(next) * n;
    next = (next + 1) % in.inputs;
    const auto t0 = std::chrono::steady_clock::now();
    if (impl == IMPL_PUSH_HEAP) {
      for (int32_t k = 0; k < n; ++k) {
        h[k] = {kx[k], ky[k]};
        std::push_heap(h.begin(), h.begin() + k + 1, greater);
      }
    } else {
      std::memcpy(x.data(), kx, n * sizeof(double));
      std::memcpy(y.data(), ky, n * sizeof(double));
      if (impl == IMPL_BUILD)
        heap_build(n, x.data(), y.data());
      else
        for (int32_t k = 0; k < n; ++k) heap_insert(k, x.data(), y.data());
    }
    total += bench_main::end_iteration(state, t0);
  }
  state.counters["ns/pair"] =
      total * 1e9 / (static_cast<double>(state.iterations()) * n);
}

// m random pairs after a heap of n random pairs, inserted one at a time or
// rebuilt with the heap; ns per appended pair.  The m pairs are drawn anew
// for every copy, so that no sequence of inserts comes back.
void append(benchmark::State &state, Impl impl, int32_t n, int32_t m) {
  const int32_t count = n + m;
  const int32_t heaps = n > 0 ? input_count(KEYS_RANDOM, n) : 1;
  const int32_t batch = std::max(1, 250000 / count);
  std::vector<double> hx(static_cast<size_t>(heaps) * n), hy(hx.size());
  std::mt19937_64 rng(7);
  for (int32_t i = 0; i < heaps; ++i) {
    double *x = hx.data() + static_cast<size_t>(i) * n;
    double *y = hy.data() + static_cast<size_t>(i) * n;
    fill(KEYS_RANDOM, rng, x, y, n);
    heap_build(n, x, y);
  }
  std::vector<double> wx(static_cast<size_t>(batch) * count), wy(wx.size());
  int32_t next = 0;
  double total = 0;
  for (auto _ : state) {
    for (int32_t b = 0; b < batch; ++b, next = (next + 1) % heaps) {
      const size_t from = static_cast<size_t>(next) * n;
      const size_t to = static_cast<size_t>(b) * count;
      if (n > 0) {
        std::memcpy(&wx[to], &hx[from], n * sizeof(double));
        std::memcpy(&wy[to], &hy[from], n * sizeof(double));
      }
      fill(KEYS_RANDOM, rng, &wx[to + n], &wy[to + n], m);
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (int32_t b = 0; b < batch; ++b) {
      double *x = wx.data() + static_cast<size_t>(b) * count;
      double *y = wy.data() + static_cast<size_t>(b) * count;
      if (impl == IMPL_BUILD)
        heap_build(count, x, y);
      else
        for (int32_t k = n; k < count; ++k) heap_insert(k, x, y);
    }
    total += bench_main::end_iteration(state, t0);
  }
  state.counters["ns/pair"] =
      total * 1e9 / (static_cast<double>(state.iterations()) * batch * m);
}

int32_t Appended(int32_t n, double fraction) {
  return std::max<int32_t>(1, static_cast<int32_t>(std::lround(n * fraction)));
}

// Part 0: impl, keys, n; part 1: impl, n, m.
using Key = std::tuple<int, int, int32_t, int32_t>;
std::map<std::string, Key> benchmark_keys;

// The summary at the end: tables of the medians kept by SampleReporter.
class SummaryReporter : public bench_main::SampleReporter<Key> {
 public:
  explicit SummaryReporter(OutputOptions options)
      : SampleReporter(options, benchmark_keys, "ns/pair") {}

  void PrintSummary() const {
    std::printf("\nMedian ns per pair; ratios of times in this run.\n");
    std::printf(
        "\n| keys | n | build | insert | push_heap | insert/push_heap |"
        "\n|---|--:|--:|--:|--:|--:|\n");
    for (int32_t n : kSizes)
      for (int k = 0; k < KEYS_COUNT; ++k) {
        double t[IMPL_COUNT];
        bool any = false;
        for (int i = 0; i < IMPL_COUNT; ++i) {
          t[i] = Median(Key(0, i, k, n));
          any = any || t[i] > 0;
        }
        if (!any) continue;
        std::printf("| %s | %d | %s | %s | %s | %s |\n", kKeysName[k], n,
                    Format("%.2f", t[IMPL_BUILD], 1).c_str(),
                    Format("%.2f", t[IMPL_INSERT], 1).c_str(),
                    Format("%.2f", t[IMPL_PUSH_HEAP], 1).c_str(),
                    Format("%.3f", t[IMPL_INSERT], t[IMPL_PUSH_HEAP]).c_str());
      }

    std::printf(
        "\nAppending m pairs to a heap of n: ns per appended pair.\n"
        "\n| n | m | m/n | insert | rebuild | insert/rebuild |"
        "\n|--:|--:|--:|--:|--:|--:|\n");
    for (int32_t m : kFromEmpty) AppendRow(0, m);
    for (int32_t n : kBases)
      for (double f : kFractions) AppendRow(n, Appended(n, f));
    std::printf("\n");
    for (int32_t n : kBases) {
      // The first m/n where inserting costs at least the rebuild.
      const bench_main::Crossing c = bench_main::find_crossing(
          kFractions, std::size(kFractions),
          [&](double f) { return Ratio(n, Appended(n, f)); });
      if (c.kind == bench_main::Crossing::FIRST)
        std::printf("n = %d: rebuilding is cheaper at every m/n >= %.3g\n", n,
                    c.at);
      else if (c.kind == bench_main::Crossing::BETWEEN)
        std::printf(
            "n = %d: rebuilding is cheaper from m/n = %.3g (measured: "
            "%.3g at %.3g, %.3g at %.3g)\n",
            n, c.at, c.ratio_before, c.before, c.ratio_after, c.after);
      else if (c.kind == bench_main::Crossing::NEVER)
        std::printf("n = %d: inserting is cheaper at every m/n measured\n", n);
    }
  }

 private:
  void AppendRow(int32_t n, int32_t m) const {
    const double ins = Median(Key(1, IMPL_INSERT, n, m));
    const double reb = Median(Key(1, IMPL_BUILD, n, m));
    if (ins <= 0 && reb <= 0) return;
    std::printf("| %d | %d | %s | %s | %s | %s |\n", n, m,
                n > 0 ? Format("%.3g", m, n).c_str() : "-",
                Format("%.2f", ins, 1).c_str(), Format("%.2f", reb, 1).c_str(),
                Format("%.3f", ins, reb).c_str());
  }
  double Ratio(int32_t n, int32_t m) const {
    const double ins = Median(Key(1, IMPL_INSERT, n, m));
    const double reb = Median(Key(1, IMPL_BUILD, n, m));
    return ins > 0 && reb > 0 ? ins / reb : 0;
  }
};

void register_all() {
  for (int32_t n : kSizes)
    for (int k = 0; k < KEYS_COUNT; ++k)
      for (int impl = 0; impl < IMPL_COUNT; ++impl) {
        const std::string name = std::string(kImplName[impl]) + "/" +
                                 kKeysName[k] + "/" + std::to_string(n);
        benchmark_keys[name] = Key(0, impl, k, n);
        benchmark::RegisterBenchmark(name.c_str(), push, Impl(impl), Keys(k), n)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
      }
  std::vector<std::pair<int32_t, int32_t>> appends;
  for (int32_t m : kFromEmpty) appends.push_back({0, m});
  for (int32_t n : kBases)
    for (double f : kFractions) appends.push_back({n, Appended(n, f)});
  for (const auto &a : appends)
    for (Impl impl : {IMPL_INSERT, IMPL_BUILD}) {
      const std::string name = std::string("append/") + kImplName[impl] + "/" +
                               std::to_string(a.first) + "/" +
                               std::to_string(a.second);
      benchmark_keys[name] = Key(1, impl, a.first, a.second);
      benchmark::RegisterBenchmark(name.c_str(), append, impl, a.first,
                                   a.second)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char **argv) {
  return bench_main::run<SummaryReporter>(argc, argv, register_all);
}
