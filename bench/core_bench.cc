// Side-by-side timing of the heap core against the plain exchange form and
// the standard library, on the same inputs in one run, ending with a table
// of the median ns per element and the ratios to the standard library.
//
//   build:  heap_build | reference::build | std::make_heap |
//           arrival_heap_build
//   drain:  heap_build + n heap_del_min | the same in the exchange form |
//           std::make_heap + n std::pop_heap | arrival_heap_build + n
//           arrival_heap_del_min | std::sort
//
// The arrival heap's numbers are written untimed, with the copy of the
// pairs.
//
// Names are OP/IMPL/KEYS/n/manual_time, e.g. drain/core/nan/1000000/..., so
// --benchmark_filter='/1000000/' or '^build/' picks a part.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "arrival_heap.h"
#include "bench_main.h"
#include "heap.h"
#include "reference_heap.h"

namespace {

enum Op { OP_BUILD, OP_DRAIN, OP_COUNT };
enum Impl {
  IMPL_CORE,
  IMPL_REFERENCE,
  IMPL_STD,
  IMPL_ARRIVAL,
  IMPL_SORT,
  IMPL_COUNT
};
enum Keys { KEYS_RANDOM, KEYS_TIES, KEYS_NAN, KEYS_COUNT };

const char *const kOpName[] = {"build", "drain"};
const char *const kImplName[] = {"core", "reference", "std", "arrival", "sort"};
const char *const kKeysName[] = {"random", "ties", "nan"};
const int32_t kSizes[] = {1000, 100000, 1000000, 10000000};

struct Pair {
  double key, value;
};

// The standard library's comparator over (key, value) structs: smallest
// key on top of the heap, and a drained array ends in the same
// non-increasing order as ours.
struct Greater {
  bool operator()(const Pair &a, const Pair &b) const { return a.key > b.key; }
};

// Greater with NaN keys ordered below every number: a strict weak order,
// which std::sort needs (the heap operations stay within their range
// whatever the comparator does).
struct GreaterNaNLast {
  bool operator()(const Pair &a, const Pair &b) const {
    return a.key > b.key || (std::isnan(b.key) && !std::isnan(a.key));
  }
};

struct Input {
  std::vector<double> x, y;
};

// Distinct inputs per data set: enough that several megabytes of keys pass
// before one comes back.
size_t input_count(int32_t n) {
  const size_t want = static_cast<size_t>(4000000 / n);
  return std::max<size_t>(1, std::min<size_t>(64, want));
}

std::vector<Input> make_inputs(Keys keys, int32_t n) {
  std::mt19937_64 rng(1000003u * static_cast<unsigned>(n) + keys);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::vector<Input> inputs(input_count(n));
  for (Input &in : inputs) {
    in.x.resize(n);
    in.y.resize(n);
    for (int32_t i = 0; i < n; ++i) {
      double k = uniform(rng);
      if (keys == KEYS_TIES) k = std::floor(k * 16);  // 16 distinct keys
      if (keys == KEYS_NAN && rng() % 64 == 0)
        k = std::numeric_limits<double>::quiet_NaN();
      in.x[i] = k;
      in.y[i] = i;
    }
  }
  return inputs;
}

// Inputs are made once per (keys, n) and shared by every benchmark on them.
const std::vector<Input> &inputs_for(Keys keys, int32_t n) {
  static std::map<std::pair<int, int32_t>, std::vector<Input>> cache;
  auto it = cache.find({keys, n});
  if (it == cache.end())
    it = cache
             .emplace(std::make_pair(static_cast<int>(keys), n),
                      make_inputs(keys, n))
             .first;
  return it->second;
}

std::vector<double> work_x, work_y;
std::vector<uint32_t> work_s;
std::vector<Pair> work_pairs;

void load(const Input &in, Impl impl) {
  const size_t n = in.x.size();
  if (impl == IMPL_STD || impl == IMPL_SORT) {
    work_pairs.resize(n);
    for (size_t i = 0; i < n; ++i) work_pairs[i] = {in.x[i], in.y[i]};
  } else {
    work_x.assign(in.x.begin(), in.x.end());
    work_y.assign(in.y.begin(), in.y.end());
  }
  if (impl == IMPL_ARRIVAL) {
    work_s.resize(n);
    for (size_t i = 0; i < n; ++i) work_s[i] = static_cast<uint32_t>(i);
  }
}

void run_once(Op op, Impl impl, Keys keys, int32_t n) {
  double *x = work_x.data(), *y = work_y.data();
  uint32_t *s = work_s.data();
  Pair *p = work_pairs.data();
  switch (impl) {
    case IMPL_CORE:
      heap_build(n, x, y);
      if (op == OP_DRAIN)
        for (int32_t m = n; m >= 1;) m = heap_del_min(m, x, y);
      break;
    case IMPL_REFERENCE:
      reference::build(n, x, y);
      if (op == OP_DRAIN)
        for (int32_t m = n; m >= 1;) m = reference::del_min(m, x, y);
      break;
    case IMPL_STD:
      std::make_heap(p, p + n, Greater());
      if (op == OP_DRAIN)
        for (int32_t m = n; m >= 1; --m) std::pop_heap(p, p + m, Greater());
      break;
    case IMPL_ARRIVAL:
      arrival_heap_build(n, x, y, s);
      if (op == OP_DRAIN)
        for (int32_t m = n; m >= 1;) m = arrival_heap_del_min(m, x, y, s);
      break;
    case IMPL_SORT:
      if (keys == KEYS_NAN)
        std::sort(p, p + n, GreaterNaNLast());
      else
        std::sort(p, p + n, Greater());
      break;
    default:
      break;
  }
}

// Each iteration starts from a fresh, untimed copy of the next of several
// distinct inputs, so no branch pattern repeats from one to the next.
void bench(benchmark::State &state, Op op, Impl impl, Keys keys, int32_t n) {
  const std::vector<Input> &inputs = inputs_for(keys, n);
  size_t next = 0;
  double total = 0;
  for (auto _ : state) {
    load(inputs[next], impl);
    next = (next + 1) % inputs.size();
    const auto t0 = std::chrono::steady_clock::now();
    run_once(op, impl, keys, n);
    total += bench_main::end_iteration(state, t0);
  }
  state.counters["ns/elem"] =
      total * 1e9 / (static_cast<double>(state.iterations()) * n);
}

using Key = std::tuple<int, int, int, int32_t>;  // op, impl, keys, n
std::map<std::string, Key> benchmark_keys;

// The summary at the end: tables of the medians kept by SampleReporter.
class SummaryReporter : public bench_main::SampleReporter<Key> {
 public:
  explicit SummaryReporter(OutputOptions options)
      : SampleReporter(options, benchmark_keys, "ns/elem") {}

  // Two tables in Markdown, then the worst ratio of the core to the standard
  // library's heap over all inputs.
  void PrintSummary() const {
    std::printf("\nMedian ns per element; ratios of times in this run.\n");
    double worst[OP_COUNT] = {0, 0};
    for (int op = 0; op < OP_COUNT; ++op) {
      const int impls = op == OP_BUILD ? IMPL_SORT : IMPL_COUNT;
      std::printf("\n| %s | keys | n |", kOpName[op]);
      for (int i = 0; i < impls; ++i) std::printf(" %s |", kImplName[i]);
      for (int i = 0; i < impls; ++i)
        if (i != IMPL_STD) std::printf(" %s/std |", kImplName[i]);
      std::printf("\n|---|---|--:|");
      for (int i = 0; i < 2 * impls - 1; ++i) std::printf("--:|");
      std::printf("\n");
      for (int32_t n : kSizes)
        for (int k = 0; k < KEYS_COUNT; ++k) {
          double t[IMPL_COUNT];
          bool any = false;
          for (int i = 0; i < impls; ++i) {
            t[i] = Median(Key(op, i, k, n));
            any = any || t[i] > 0;
          }
          if (!any) continue;
          std::printf("| | %s | %d |", kKeysName[k], n);
          for (int i = 0; i < impls; ++i)
            std::printf(" %s |", Format("%.2f", t[i], 1).c_str());
          for (int i = 0; i < impls; ++i)
            if (i != IMPL_STD)
              std::printf(" %s |", Format("%.3f", t[i], t[IMPL_STD]).c_str());
          std::printf("\n");
          if (t[IMPL_CORE] > 0 && t[IMPL_STD] > 0)
            worst[op] = std::max(worst[op], t[IMPL_CORE] / t[IMPL_STD]);
        }
    }
    std::printf("\n");
    const double goal[OP_COUNT] = {0.55, 0.75};
    for (int op = 0; op < OP_COUNT; ++op)
      if (worst[op] > 0)
        std::printf("worst core/std %s: %.3f (goal <= %.2f)\n", kOpName[op],
                    worst[op], goal[op]);
  }
};

void register_all() {
  for (int op = 0; op < OP_COUNT; ++op)
    for (int32_t n : kSizes)
      for (int k = 0; k < KEYS_COUNT; ++k)
        for (int impl = 0; impl < IMPL_COUNT; ++impl) {
          if (op == OP_BUILD && impl == IMPL_SORT) continue;
          // A drain of 10^7 takes seconds: 3 repetitions whatever the flags
          // say, and not in the exchange form, whose ratio the smaller sizes
          // give.
          const bool huge = op == OP_DRAIN && n >= 10000000;
          if (huge && impl == IMPL_REFERENCE) continue;
          const std::string name = std::string(kOpName[op]) + "/" +
                                   kImplName[impl] + "/" + kKeysName[k] + "/" +
                                   std::to_string(n);
          benchmark_keys[name] = Key(op, impl, k, n);
          auto *b = benchmark::RegisterBenchmark(name.c_str(), bench, Op(op),
                                                 Impl(impl), Keys(k), n);
          b->UseManualTime()->Unit(benchmark::kMicrosecond);
          if (huge) b->Repetitions(3);
        }
}

}  // namespace

int main(int argc, char **argv) {
  return bench_main::run<SummaryReporter>(argc, argv, register_all);
}
