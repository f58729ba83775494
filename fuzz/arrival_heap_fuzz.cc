// libFuzzer target for the heap with ties in arrival order
// (core/arrival_heap.h): random builds, rebuilds, renumberings, insertions
// and pops of keys drawn
// from a small alphabet of ties and signed zeros (no NaN: the queue keeps
// those apart), held against a plain model, a list whose first element in
// (key, arrival) order each pop must give, bit for bit, with heap order
// and the multiset of triples checked after every step.  The arrays have
// exactly the room the contracts promise, so ASan reports a step past them.
//
// Input layout (bytes; past its end every read gives 0, fuzz_reader.h):
//   operations of one or two bytes, until the input ends or kMaxOps have
//   run:
//     opcode % 6: 0 and 1 insert the key of the next byte, 2 pop, 3 build
//     anew from the pairs held (in arrival order, as a construction), 4
//     build from the heap as it lies (as a rebuild after a push), 5 number
//     anew (the model's numbers become their ranks in its order)
//     key     an entry of kKeys, by the byte modulo its size
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arrival_heap.h"
#include "double_bits.h"
#include "fuzz_reader.h"

namespace {

constexpr int kMaxOps = 2048;
const double kKeys[] = {0.0,  -0.0,     1.0,       1.0,         2.0,
                        -1.5, INFINITY, -INFINITY, from_bits(1)};

[[noreturn]] void fail(const std::string &what, int op) {
  std::fprintf(stderr, "arrival_heap_fuzz: operation %d: %s\n", op,
               what.c_str());
  std::abort();
}

struct Triple {
  double x, y;
  uint32_t s;
};

bool first_of(const Triple &a, const Triple &b) {
  return a.x < b.x || (a.x == b.x && a.s < b.s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Reader in(data, size);
  std::vector<Triple> model;
  std::vector<double> x, y;
  std::vector<uint32_t> s;
  uint32_t next = 0;
  for (int op = 0; op < kMaxOps && !in.done(); ++op) {
    const int kind = in.byte() % 6;
    const int32_t n = static_cast<int32_t>(model.size());
    if (kind <= 1) {
      const Triple t{kKeys[in.byte() % (sizeof kKeys / sizeof *kKeys)],
                     from_bits(next * 0x9E3779B97F4A7C15ull), next};
      ++next;
      x.push_back(t.x);
      y.push_back(t.y);
      s.push_back(t.s);
      model.push_back(t);
      if (arrival_heap_insert(n, x.data(), y.data(), s.data()) != n + 1)
        fail("insert's count", op);
    } else if (kind == 2) {
      if (n == 0) continue;
      const auto first = std::min_element(model.begin(), model.end(), first_of);
      if (arrival_heap_del_min(n, x.data(), y.data(), s.data()) != n - 1)
        fail("pop's count", op);
      if (bits(x[n - 1]) != bits(first->x) ||
          bits(y[n - 1]) != bits(first->y) || s[n - 1] != first->s)
        fail("a pop other than the model's first", op);
      x.pop_back();
      y.pop_back();
      s.pop_back();
      model.erase(first);
    } else if (kind == 4) {
      arrival_heap_build(n, x.data(), y.data(), s.data());
    } else if (kind == 5) {
      arrival_heap_renumber(n, x.data(), y.data(), s.data());
      std::sort(model.begin(), model.end(), first_of);
      for (int32_t j = 0; j < n; ++j) model[j].s = static_cast<uint32_t>(j);
      next = static_cast<uint32_t>(n);
    } else {
      // The held pairs in arrival order, built.
      std::vector<Triple> arrived = model;
      std::sort(arrived.begin(), arrived.end(),
                [](const Triple &a, const Triple &b) { return a.s < b.s; });
      for (int32_t j = 0; j < n; ++j) {
        x[j] = arrived[j].x;
        y[j] = arrived[j].y;
        s[j] = arrived[j].s;
      }
      arrival_heap_build(n, x.data(), y.data(), s.data());
    }
    const int32_t m = static_cast<int32_t>(model.size());
    for (int32_t c = 1; c < m; ++c) {
      const int32_t p = (c - 1) / 2;
      if (x[c] < x[p] || (x[c] == x[p] && s[c] < s[p]))
        fail("heap order broken at " + std::to_string(c), op);
    }
    std::vector<uint64_t> held, want;
    for (int32_t j = 0; j < m; ++j) {
      held.push_back(bits(y[j]) ^ s[j] ^ bits(x[j]));
      want.push_back(bits(model[j].y) ^ model[j].s ^ bits(model[j].x));
    }
    std::sort(held.begin(), held.end());
    std::sort(want.begin(), want.end());
    if (held != want) fail("the triples differ from the model's", op);
  }
  return 0;
}
