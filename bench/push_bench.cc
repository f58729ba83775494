// What pushing a million pairs one at a time costs against building a heap
// of them, in the core alone: the floor under the pairqueue class's
// push (q, keys, values) against pairqueue (keys, values), which add only
// the copy of the pairs into the queue's storage.
//
//   copy+build:   copy keys and values into the heap arrays, heap_build
//   copy+insert:  the same copy, then heap_insert of each pair in turn
//   push_heap:    std::push_heap of each (key, value) struct, for scale
//
// Random keys in [0, 1), companions 1..n; every iteration starts from
// arrays that were touched before (no page faults timed).  Never run by
// the tests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "heap.h"

namespace {

struct Pairs {
  std::vector<double> keys, values;
};

const Pairs &pairs(int32_t n) {
  static Pairs p;
  if (static_cast<int32_t>(p.keys.size()) != n) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    p.keys.resize(n);
    p.values.resize(n);
    for (int32_t i = 0; i < n; ++i) {
      p.keys[i] = uniform(rng);
      p.values[i] = i + 1;
    }
  }
  return p;
}

void copy_in(const Pairs &p, std::vector<double> &x, std::vector<double> &y) {
  std::memcpy(x.data(), p.keys.data(), p.keys.size() * sizeof(double));
  std::memcpy(y.data(), p.values.data(), p.values.size() * sizeof(double));
}

void copy_build(benchmark::State &state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const Pairs &p = pairs(n);
  std::vector<double> x(n), y(n);
  for (auto _ : state) {
    copy_in(p, x, y);
    heap_build(n, x.data(), y.data());
    benchmark::ClobberMemory();
  }
}

void copy_insert(benchmark::State &state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const Pairs &p = pairs(n);
  std::vector<double> x(n), y(n);
  for (auto _ : state) {
    copy_in(p, x, y);
    for (int32_t k = 0; k < n; ++k) heap_insert(k, x.data(), y.data());
    benchmark::ClobberMemory();
  }
}

struct Pair {
  double key, value;
};

void push_heap(benchmark::State &state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const Pairs &p = pairs(n);
  std::vector<Pair> h(n);
  const auto greater = [](const Pair &a, const Pair &b) {
    return a.key > b.key;
  };
  for (auto _ : state) {
    for (int32_t k = 0; k < n; ++k) {
      h[k] = {p.keys[k], p.values[k]};
      std::push_heap(h.begin(), h.begin() + k + 1, greater);
    }
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(copy_build)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(copy_insert)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(push_heap)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
