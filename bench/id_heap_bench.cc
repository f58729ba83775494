// The indexed heap of the core (core/id_heap.h) against what C++ users
// have for the same work, on the same inputs in one run, ending with tables
// of medians and of the ratios against the goals.
//
//   dijkstra/IMPL/n/d: shortest paths from node 0 of a random graph of n
//     nodes, d arcs out of each to uniformly drawn nodes (5, and 20 at
//     10^5), weights uniform in [0, 1) (one graph per case, fixed seed,
//     shared by all); ns per node.
//       core:    a finished flag per node and id_heap_decrease on every arc
//                to an unfinished node (insert or lower; the heap's keys
//                by id are the tentative distances, the pops the final
//                ones)
//       boost4, boost2: Boost.Heap's mutable d_ary_heap of arity 4 and 2, a
//                handle per node and the distances beside: push, then
//                increase (Boost's name for moving an element towards the
//                top under the greater-than comparator that makes it a
//                min-heap, that is, for a smaller distance)
//       std:     std::priority_queue with lazy deletion: a push for every
//                smaller distance, stale entries skipped when popped
//     Every run checks its distances against std's, bit for bit.
//   mix/IMPL/n: a queue of n random keys, then rounds of 16 decreases and
//     one pop: each decrease lowers a random held id to a key drawn between
//     the smallest and its own; ns per operation.  core against boost4.
//   bulk/HOW/n/k: k held ids of a heap of n take new random keys, by k
//     id_heap_update (one) or by k id_heap_write and one id_heap_build
//     (build); ns per updated pair.  The summary gives the k/n from which
//     the build is cheaper (the rule of id_heap_rebuilds).
//   goal/update/n/k: id_heap_update_many of k held ids on n, as the rule
//     chooses, against goal/construct/n: the n updated pairs written into an
//     empty heap and built (the queue made anew); ns per heap entry.
//   pop/IMPL/n: the pops an Octave loop of pop (q) makes on a queue of n
//     random keys: kPops pops from a heap made afresh (not timed); ns per
//     pop.
//       core:    id_heap_pop, ids 1 .. n
//       pairs:   heap_del_min of core/heap.h (a pairqueue's heap), the
//                keys with the ids as companions
//
// Defaults as bench_main.h sets them (5 repetitions, interleaved).  Never
// run by the tests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/heap/d_ary_heap.hpp>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bench_main.h"
#include "heap.h"
#include "id_heap.h"
#include "reference_id_heap.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Runs work () as the timed part of one iteration; gives its seconds.
template <class Work>
double timed(benchmark::State &state, Work work) {
  const Clock::time_point t0 = Clock::now();
  work();
  benchmark::ClobberMemory();
  const double s = seconds_since(t0);
  state.SetIterationTime(s);
  return s;
}

// ---- Dijkstra ----------------------------------------------------------

struct Arc {
  int32_t to;
  double weight;
};

struct Graph {
  int32_t n = 0;
  std::vector<int32_t> first;  // arcs of u: [first[u], first[u + 1])
  std::vector<Arc> arcs;
  std::vector<double> distances;  // std's, which every run must match
};

Graph make_graph(int32_t n, int32_t degree) {
  Graph g;
  g.n = n;
  std::mt19937_64 rng(20261225);
  std::uniform_real_distribution<double> weight(0.0, 1.0);
  g.first.resize(n + 1);
  for (int32_t u = 0; u <= n; ++u) g.first[u] = degree * u;
  g.arcs.resize(static_cast<size_t>(degree) * n);
  for (Arc &a : g.arcs) {
    a.to = static_cast<int32_t>(rng() % static_cast<uint64_t>(n));
    a.weight = weight(rng);
  }
  return g;
}

struct Entry {
  double distance;
  int32_t node;
};
// Greater-than on distances: the standard containers' min-heap.
struct Farther {
  bool operator()(const Entry &a, const Entry &b) const {
    return a.distance > b.distance;
  }
};

enum Impl { IMPL_CORE, IMPL_BOOST4, IMPL_BOOST2, IMPL_STD, IMPL_COUNT };
const char *const kImplName[] = {"core", "boost4", "boost2", "std"};

// Each contestant's own arrays, made once per graph size; a run
// initializes what it uses, timed.
struct Arrays {
  Arrays(int32_t n, int32_t degree)
      : core(n, n + 1), finished(n), distance(n), entries() {
    entries.reserve(static_cast<size_t>(degree) * n + 1);
  }
  OwnedIdHeap core;
  std::vector<unsigned char> finished;
  std::vector<double> distance;
  std::vector<Entry> entries;  // std's container, reserved
};

void dijkstra_core(const Graph &g, Arrays &a) {
  a.core.clear();
  id_heap *h = a.core.get();
  std::fill(a.finished.begin(), a.finished.end(), 0);
  std::fill(a.distance.begin(), a.distance.end(), INFINITY);
  id_heap_decrease(h, 1, 0.0);  // ids are nodes + 1
  while (h->count > 0) {
    int32_t id;
    double d;
    id_heap_pop(h, &id, &d);
    const int32_t u = id - 1;
    a.finished[u] = 1;
    a.distance[u] = d;
    for (int32_t k = g.first[u]; k < g.first[u + 1]; ++k) {
      const Arc &arc = g.arcs[k];
      if (!a.finished[arc.to]) id_heap_decrease(h, arc.to + 1, d + arc.weight);
    }
  }
}

template <unsigned Arity>
void dijkstra_boost(const Graph &g, Arrays &a) {
  using Heap = boost::heap::d_ary_heap<Entry, boost::heap::arity<Arity>,
                                       boost::heap::mutable_<true>,
                                       boost::heap::compare<Farther>>;
  std::vector<typename Heap::handle_type> handle(g.n);
  std::fill(a.distance.begin(), a.distance.end(), INFINITY);
  Heap q;
  q.reserve(g.n);
  a.distance[0] = 0;
  handle[0] = q.push({0.0, 0});
  while (!q.empty()) {
    const Entry top = q.top();
    q.pop();
    for (int32_t k = g.first[top.node]; k < g.first[top.node + 1]; ++k) {
      const Arc &arc = g.arcs[k];
      const double d = top.distance + arc.weight;
      double &known = a.distance[arc.to];
      if (!(d < known)) continue;
      const bool reached = known != INFINITY;
      known = d;
      if (reached)
        q.increase(handle[arc.to], {d, arc.to});
      else
        handle[arc.to] = q.push({d, arc.to});
    }
  }
}

// std::priority_queue that gives its container back, so that one reserved
// vector serves every run.
class LazyQueue
    : public std::priority_queue<Entry, std::vector<Entry>, Farther> {
 public:
  explicit LazyQueue(std::vector<Entry> &&storage)
      : priority_queue(Farther(), std::move(storage)) {}
  std::vector<Entry> release() { return std::move(c); }
};

void dijkstra_std(const Graph &g, Arrays &a) {
  std::fill(a.distance.begin(), a.distance.end(), INFINITY);
  a.entries.clear();
  LazyQueue q(std::move(a.entries));
  a.distance[0] = 0;
  q.push({0.0, 0});
  while (!q.empty()) {
    const Entry top = q.top();
    q.pop();
    if (top.distance > a.distance[top.node]) continue;  // stale
    for (int32_t k = g.first[top.node]; k < g.first[top.node + 1]; ++k) {
      const Arc &arc = g.arcs[k];
      const double d = top.distance + arc.weight;
      if (d < a.distance[arc.to]) {
        a.distance[arc.to] = d;
        q.push({d, arc.to});
      }
    }
  }
  a.entries = q.release();
}

void run_dijkstra(Impl impl, const Graph &g, Arrays &a) {
  switch (impl) {
    case IMPL_CORE:
      dijkstra_core(g, a);
      break;
    case IMPL_BOOST4:
      dijkstra_boost<4>(g, a);
      break;
    case IMPL_BOOST2:
      dijkstra_boost<2>(g, a);
      break;
    default:
      dijkstra_std(g, a);
      break;
  }
}

struct DijkstraInput {
  Graph graph;
  std::unique_ptr<Arrays> arrays;
};

DijkstraInput &dijkstra_input(int32_t n, int32_t degree) {
  static std::map<std::pair<int32_t, int32_t>, DijkstraInput> cache;
  DijkstraInput &in = cache[{n, degree}];
  if (in.graph.n == 0) {
    in.graph = make_graph(n, degree);
    in.arrays.reset(new Arrays(n, degree));
    dijkstra_std(in.graph, *in.arrays);
    in.graph.distances = in.arrays->distance;
  }
  return in;
}

void dijkstra(benchmark::State &state, Impl impl, int32_t n, int32_t degree) {
  DijkstraInput &in = dijkstra_input(n, degree);
  double total = 0;
  for (auto _ : state) {
    total += timed(state, [&] { run_dijkstra(impl, in.graph, *in.arrays); });
    if (std::memcmp(in.arrays->distance.data(), in.graph.distances.data(),
                    n * sizeof(double)) != 0) {
      state.SkipWithError("distances differ from std's");
      break;
    }
  }
  state.counters["ns"] =
      total * 1e9 / (static_cast<double>(state.iterations()) * n);
}

// ---- Decrease-heavy mix -----------------------------------------------

const int kDecreasesPerPop = 16;
const int32_t kMixRounds = 50000;

struct MixInput {
  std::vector<double> keys;     // of ids 1 .. n
  std::vector<int32_t> target;  // per decrease: the id
  std::vector<double> where;    // per decrease: its place in [smallest, own)
};

const MixInput &mix_input(int32_t n) {
  static std::map<int32_t, MixInput> cache;
  MixInput &in = cache[n];
  if (in.keys.empty()) {
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    in.keys.resize(n);
    for (double &k : in.keys) k = u(rng);
    const size_t count = static_cast<size_t>(kMixRounds) * kDecreasesPerPop;
    in.target.resize(count);
    in.where.resize(count);
    for (size_t j = 0; j < count; ++j) {
      in.target[j] = 1 + static_cast<int32_t>(rng() % static_cast<uint64_t>(n));
      in.where[j] = u(rng);
    }
  }
  return in;
}

// Runs the rounds on a queue of n made before (not timed); returns seconds.
double mix_core(const MixInput &in, int32_t n, OwnedIdHeap &core,
                std::vector<int32_t> &ids) {
  core.clear();
  id_heap *h = core.get();
  for (int32_t i = 0; i < n; ++i) ids[i] = i + 1;
  id_heap_update_many(h, n, ids.data(), in.keys.data());
  const Clock::time_point t0 = Clock::now();
  size_t j = 0;
  for (int32_t r = 0; r < kMixRounds; ++r) {
    int32_t top;
    double smallest;
    id_heap_peek(h, &top, &smallest);
    for (int k = 0; k < kDecreasesPerPop; ++k, ++j) {
      const int32_t id = in.target[j];
      if (h->position[id] == 0) continue;
      double own;
      id_heap_key(h, id, &own);
      id_heap_decrease(h, id, smallest + (own - smallest) * in.where[j]);
    }
    id_heap_pop(h, &top, &smallest);
  }
  benchmark::ClobberMemory();
  return seconds_since(t0);
}

double mix_boost(const MixInput &in, int32_t n) {
  using Heap = boost::heap::d_ary_heap<Entry, boost::heap::arity<4>,
                                       boost::heap::mutable_<true>,
                                       boost::heap::compare<Farther>>;
  Heap q;
  q.reserve(n);
  std::vector<Heap::handle_type> handle(n + 1);
  std::vector<unsigned char> held(n + 1, 1);
  for (int32_t i = 0; i < n; ++i) handle[i + 1] = q.push({in.keys[i], i + 1});
  const Clock::time_point t0 = Clock::now();
  size_t j = 0;
  for (int32_t r = 0; r < kMixRounds; ++r) {
    const double smallest = q.top().distance;
    for (int k = 0; k < kDecreasesPerPop; ++k, ++j) {
      const int32_t id = in.target[j];
      if (!held[id]) continue;
      const double own = (*handle[id]).distance;
      q.increase(handle[id], {smallest + (own - smallest) * in.where[j], id});
    }
    held[q.top().node] = 0;
    q.pop();
  }
  benchmark::ClobberMemory();
  return seconds_since(t0);
}

void mix(benchmark::State &state, Impl impl, int32_t n) {
  const MixInput &in = mix_input(n);
  std::unique_ptr<OwnedIdHeap> core;
  std::vector<int32_t> ids;
  if (impl == IMPL_CORE) {
    core.reset(new OwnedIdHeap(n, n + 1));
    ids.resize(n);
  }
  double total = 0;
  for (auto _ : state) {
    const double s =
        impl == IMPL_CORE ? mix_core(in, n, *core, ids) : mix_boost(in, n);
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["ns"] = total * 1e9 /
                         (static_cast<double>(state.iterations()) * kMixRounds *
                          (kDecreasesPerPop + 1));
}

// ---- Bulk updates --------------------------------------------------------

enum Bulk { BULK_ONE, BULK_BUILD, BULK_COUNT };
const char *const kBulkName[] = {"one", "build"};
const int32_t kBulkSizes[] = {10000, 100000, 1000000};
const double kFractions[] = {0.001, 0.003, 0.01, 0.02, 0.05,
                             0.1,   0.2,   0.3,  0.5,  1};

int32_t updated(int32_t n, double fraction) {
  return std::max<int32_t>(1, static_cast<int32_t>(std::lround(n * fraction)));
}

// A built heap of ids 1 .. n with random keys, one per n.
const OwnedIdHeap &bulk_heap(int32_t n) {
  static std::map<int32_t, std::unique_ptr<OwnedIdHeap>> cache;
  std::unique_ptr<OwnedIdHeap> &heap = cache[n];
  if (!heap) {
    std::mt19937_64 rng(5 + n);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    heap.reset(new OwnedIdHeap(n, n + 1));
    std::vector<int32_t> ids(n);
    std::vector<double> keys(n);
    for (int32_t i = 0; i < n; ++i) {
      ids[i] = i + 1;
      keys[i] = u(rng);
    }
    id_heap_update_many(heap->get(), n, ids.data(), keys.data());
  }
  return *heap;
}

// Several batches of k distinct held ids of bulk_heap (n) with new keys.
struct Batches {
  std::vector<std::vector<int32_t>> ids;
  std::vector<std::vector<double>> keys;
};

const Batches &batches(int32_t n, int32_t k) {
  static std::map<std::pair<int32_t, int32_t>, Batches> cache;
  Batches &in = cache[{n, k}];
  if (in.ids.empty()) {
    std::mt19937_64 rng(7 + n + k);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<int32_t> all(n);
    for (int32_t i = 0; i < n; ++i) all[i] = i + 1;
    const int count = std::max(1, std::min(8, 2000000 / n));
    for (int b = 0; b < count; ++b) {
      std::shuffle(all.begin(), all.end(), rng);
      in.ids.emplace_back(all.begin(), all.begin() + k);
      std::vector<double> fresh(k);
      for (double &d : fresh) d = u(rng);
      in.keys.push_back(fresh);
    }
  }
  return in;
}

// Each iteration a fresh copy of bulk_heap (n) takes the next batch of k
// new keys by update (h, ids, keys), timed; ns per entry of `per`.
template <class Update>
void over_batches(benchmark::State &state, int32_t n, int32_t k, int32_t per,
                  Update update) {
  const Batches &in = batches(n, k);
  OwnedIdHeap work(n, n + 1);
  size_t next = 0;
  double total = 0;
  for (auto _ : state) {
    work.copy(bulk_heap(n));
    const std::vector<int32_t> &ids = in.ids[next];
    const std::vector<double> &keys = in.keys[next];
    next = (next + 1) % in.ids.size();
    id_heap *h = work.get();
    total += timed(state, [&] { update(h, ids.data(), keys.data()); });
  }
  state.counters["ns"] =
      total * 1e9 / (static_cast<double>(state.iterations()) * per);
}

void bulk(benchmark::State &state, Bulk how, int32_t n, int32_t k) {
  over_batches(state, n, k, k,
               [how, k](id_heap *h, const int32_t *ids, const double *keys) {
                 if (how == BULK_ONE) {
                   for (int32_t j = 0; j < k; ++j)
                     id_heap_update(h, ids[j], keys[j]);
                 } else {
                   for (int32_t j = 0; j < k; ++j)
                     id_heap_write(h, ids[j], keys[j]);
                   id_heap_build(h);
                 }
               });
}

// The goal's pair: the update as the rule does it, and the queue made anew
// from the n pairs as they are after it (ids in random order).
const int32_t kGoalN = 1000000, kGoalK = 100000;

void goal_update(benchmark::State &state) {
  over_batches(state, kGoalN, kGoalK, kGoalN,
               [](id_heap *h, const int32_t *ids, const double *keys) {
                 id_heap_update_many(h, kGoalK, ids, keys);
               });
}

void goal_construct(benchmark::State &state) {
  const Batches &in = batches(kGoalN, kGoalK);
  // The pairs after the first batch's update, ids shuffled.
  const id_heap *src = &bulk_heap(kGoalN).heap();
  std::vector<double> key_of(kGoalN + 1);
  for (int32_t id = 1; id <= kGoalN; ++id) id_heap_key(src, id, &key_of[id]);
  for (int32_t j = 0; j < kGoalK; ++j) key_of[in.ids[0][j]] = in.keys[0][j];
  std::vector<int32_t> ids(kGoalN);
  for (int32_t i = 0; i < kGoalN; ++i) ids[i] = i + 1;
  std::shuffle(ids.begin(), ids.end(), std::mt19937_64(3));
  std::vector<double> keys(kGoalN);
  for (int32_t i = 0; i < kGoalN; ++i) keys[i] = key_of[ids[i]];
  OwnedIdHeap work(kGoalN, kGoalN + 1);
  double total = 0;
  for (auto _ : state) {
    work.clear();
    total += timed(state, [&] {
      id_heap_update_many(work.get(), kGoalN, ids.data(), keys.data());
    });
  }
  state.counters["ns"] =
      total * 1e9 / (static_cast<double>(state.iterations()) * kGoalN);
}

// ---- Pops of a queue --------------------------------------------------

enum PopImpl { POP_CORE, POP_PAIRS, POP_COUNT };
const char *const kPopName[] = {"core", "pairs"};
// As bench/idqueue_timing.m's: 2*10^4 pops from a fresh queue of 10^6.
const int32_t kPops = 20000, kPopN = 1000000;

void pops(benchmark::State &state, PopImpl impl, int32_t n) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<double> keys(n), x(n), y(n);
  std::vector<int32_t> ids(n);
  for (int32_t i = 0; i < n; ++i) {
    keys[i] = u(rng);
    ids[i] = i + 1;
  }
  std::unique_ptr<OwnedIdHeap> core;
  if (impl == POP_CORE) core.reset(new OwnedIdHeap(n, n + 1));
  double total = 0, sink = 0;
  for (auto _ : state) {
    if (impl == POP_CORE) {
      core->clear();
      id_heap_update_many(core->get(), n, ids.data(), keys.data());
      id_heap *h = core->get();
      total += timed(state, [&] {
        for (int32_t j = 0; j < kPops; ++j) {
          int32_t id;
          double key;
          id_heap_pop(h, &id, &key);
          sink += key;
        }
      });
    } else {
      std::copy(keys.begin(), keys.end(), x.begin());
      for (int32_t i = 0; i < n; ++i) y[i] = i + 1;
      heap_build(n, x.data(), y.data());
      total += timed(state, [&] {
        int32_t m = n;
        for (int32_t j = 0; j < kPops; ++j) {
          m = heap_del_min(m, x.data(), y.data());
          sink += x[m];
        }
      });
    }
  }
  benchmark::DoNotOptimize(sink);
  state.counters["ns"] =
      total * 1e9 / (static_cast<double>(state.iterations()) * kPops);
}

// ---- Registration and summary ------------------------------------------

enum Part { PART_DIJKSTRA, PART_MIX, PART_BULK, PART_GOAL, PART_POP };
// part, impl, n, k (for Dijkstra, the out-degree)
using Key = std::tuple<int, int, int32_t, int32_t>;
std::map<std::string, Key> benchmark_keys;

// Nodes and out-degree.
const std::pair<int32_t, int32_t> kDijkstraCases[] = {
    {100000, 5}, {1000000, 5}, {100000, 20}};

// The optimization level of the core and of this program, as CMake gives
// it (bench/CMakeLists.txt).
#ifdef ID_HEAP_BENCH_LEVEL
const char *const kLevel = ID_HEAP_BENCH_LEVEL;
#else
const char *const kLevel = "the project's flags";
#endif
const int32_t kMixSize = 1000000;

class SummaryReporter : public bench_main::SampleReporter<Key> {
 public:
  explicit SummaryReporter(OutputOptions options)
      : SampleReporter(options, benchmark_keys, "ns") {}

  void PrintSummary() const {
    std::printf("\nMedians; ratios of times in this run; built with %s.\n",
                kLevel);
    std::printf(
        "\n| Dijkstra, n | out-degree | core, ns/node | boost4 | boost2 | std "
        "| core/boost4 | core/boost2 | core/std |\n"
        "|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const auto &c : kDijkstraCases) {
      double t[IMPL_COUNT];
      for (int i = 0; i < IMPL_COUNT; ++i)
        t[i] = Median(Key(PART_DIJKSTRA, i, c.first, c.second));
      std::printf(
          "| %d | %d | %s | %s | %s | %s | %s | %s | %s |\n", c.first, c.second,
          Format("%.1f", t[0], 1).c_str(), Format("%.1f", t[1], 1).c_str(),
          Format("%.1f", t[2], 1).c_str(), Format("%.1f", t[3], 1).c_str(),
          Format("%.3f", t[0], t[1]).c_str(),
          Format("%.3f", t[0], t[2]).c_str(),
          Format("%.3f", t[0], t[3]).c_str());
    }
    const double mix_core = Median(Key(PART_MIX, IMPL_CORE, kMixSize, 0));
    const double mix_boost = Median(Key(PART_MIX, IMPL_BOOST4, kMixSize, 0));
    std::printf(
        "\n| mix, n | core, ns/op | boost4, ns/op | core/boost4 |\n"
        "|--:|--:|--:|--:|\n| %d | %s | %s | %s |\n",
        kMixSize, Format("%.1f", mix_core, 1).c_str(),
        Format("%.1f", mix_boost, 1).c_str(),
        Format("%.3f", mix_core, mix_boost).c_str());

    std::printf(
        "\nBulk update of k held ids on n: ns per updated pair.\n"
        "\n| n | k | k/n | one at a time | write and build | one/build |\n"
        "|--:|--:|--:|--:|--:|--:|\n");
    for (int32_t n : kBulkSizes)
      for (double f : kFractions) {
        const int32_t k = updated(n, f);
        const double one = Median(Key(PART_BULK, BULK_ONE, n, k));
        const double built = Median(Key(PART_BULK, BULK_BUILD, n, k));
        if (one <= 0 && built <= 0) continue;
        std::printf("| %d | %d | %.3g | %s | %s | %s |\n", n, k, f,
                    Format("%.2f", one, 1).c_str(),
                    Format("%.2f", built, 1).c_str(),
                    Format("%.3f", one, built).c_str());
      }
    std::printf("\n");
    for (int32_t n : kBulkSizes) Crossing(n);

    std::printf(
        "\n| pops of %d, n | core, ns/pop | pairs, ns/pop | core/pairs |\n"
        "|--:|--:|--:|--:|\n",
        kPops);
    const double pop_core = Median(Key(PART_POP, POP_CORE, kPopN, 0));
    const double pop_pairs = Median(Key(PART_POP, POP_PAIRS, kPopN, 0));
    std::printf("| %d | %s | %s | %s |\n", kPopN,
                Format("%.1f", pop_core, 1).c_str(),
                Format("%.1f", pop_pairs, 1).c_str(),
                Format("%.3f", pop_core, pop_pairs).c_str());

    const double up = Median(Key(PART_GOAL, 0, kGoalN, kGoalK));
    const double anew = Median(Key(PART_GOAL, 1, kGoalN, 0));
    std::printf(
        "\n| goal | measured | goal |\n|---|--:|--:|\n"
        "| Dijkstra 10^6: core/boost4 | %s | <= 0.55 |\n"
        "| Dijkstra 10^6: core/std | %s | <= 0.85 |\n"
        "| Dijkstra 10^5: core/boost4 | %s | <= 0.60 |\n"
        "| Dijkstra 10^5: core/std | %s | <= 0.75 |\n"
        "| decrease-heavy mix: core/boost4 | %s | <= 0.70 |\n"
        "| update of 10^5 on 10^6 / made anew | %s | <= 1.00 |\n",
        DijkstraRatio(1000000, IMPL_BOOST4).c_str(),
        DijkstraRatio(1000000, IMPL_STD).c_str(),
        DijkstraRatio(100000, IMPL_BOOST4).c_str(),
        DijkstraRatio(100000, IMPL_STD).c_str(),
        Format("%.3f", mix_core, mix_boost).c_str(),
        Format("%.3f", up, anew).c_str());
  }

 private:
  std::string DijkstraRatio(int32_t n, Impl other) const {
    return Format("%.3f", Median(Key(PART_DIJKSTRA, IMPL_CORE, n, 5)),
                  Median(Key(PART_DIJKSTRA, other, n, 5)));
  }

  // The first k/n where one at a time costs at least the build.
  void Crossing(int32_t n) const {
    const bench_main::Crossing c = bench_main::find_crossing(
        kFractions, std::size(kFractions), [&](double f) {
          const int32_t k = updated(n, f);
          return Ratio(Median(Key(PART_BULK, BULK_ONE, n, k)),
                       Median(Key(PART_BULK, BULK_BUILD, n, k)));
        });
    if (c.kind == bench_main::Crossing::FIRST)
      std::printf("n = %d: the build is cheaper at every k/n >= %.3g\n", n,
                  c.at);
    else if (c.kind == bench_main::Crossing::BETWEEN)
      std::printf(
          "n = %d: the build is cheaper from k/n = %.3g (measured: %.3g at "
          "%.3g, %.3g at %.3g)\n",
          n, c.at, c.ratio_before, c.before, c.ratio_after, c.after);
    else if (c.kind == bench_main::Crossing::NEVER)
      std::printf("n = %d: one at a time is cheaper at every k/n measured\n",
                  n);
  }

  static double Ratio(double a, double b) { return a > 0 && b > 0 ? a / b : 0; }
};

benchmark::internal::Benchmark *add(const std::string &name, Key key,
                                    benchmark::internal::Benchmark *b) {
  benchmark_keys[name] = key;
  return b->UseManualTime()->Unit(benchmark::kMillisecond);
}

void register_all() {
  for (const auto &c : kDijkstraCases)
    for (int i = 0; i < IMPL_COUNT; ++i) {
      const std::string name = std::string("dijkstra/") + kImplName[i] + "/" +
                               std::to_string(c.first) + "/" +
                               std::to_string(c.second);
      add(name, Key(PART_DIJKSTRA, i, c.first, c.second),
          benchmark::RegisterBenchmark(name.c_str(), dijkstra, Impl(i), c.first,
                                       c.second));
    }
  for (Impl i : {IMPL_CORE, IMPL_BOOST4}) {
    const std::string name =
        std::string("mix/") + kImplName[i] + "/" + std::to_string(kMixSize);
    add(name, Key(PART_MIX, i, kMixSize, 0),
        benchmark::RegisterBenchmark(name.c_str(), mix, i, kMixSize));
  }
  for (int32_t n : kBulkSizes)
    for (double f : kFractions)
      for (int how = 0; how < BULK_COUNT; ++how) {
        const int32_t k = updated(n, f);
        const std::string name = std::string("bulk/") + kBulkName[how] + "/" +
                                 std::to_string(n) + "/" + std::to_string(k);
        add(name, Key(PART_BULK, how, n, k),
            benchmark::RegisterBenchmark(name.c_str(), bulk, Bulk(how), n, k));
      }
  for (int i = 0; i < POP_COUNT; ++i) {
    const std::string name =
        std::string("pop/") + kPopName[i] + "/" + std::to_string(kPopN);
    add(name, Key(PART_POP, i, kPopN, 0),
        benchmark::RegisterBenchmark(name.c_str(), pops, PopImpl(i), kPopN));
  }
  const std::string up =
      "goal/update/" + std::to_string(kGoalN) + "/" + std::to_string(kGoalK);
  add(up, Key(PART_GOAL, 0, kGoalN, kGoalK),
      benchmark::RegisterBenchmark(up.c_str(), goal_update));
  const std::string anew = "goal/construct/" + std::to_string(kGoalN);
  add(anew, Key(PART_GOAL, 1, kGoalN, 0),
      benchmark::RegisterBenchmark(anew.c_str(), goal_construct));
}

}  // namespace

int main(int argc, char **argv) {
  return bench_main::run<SummaryReporter>(argc, argv, register_all);
}
