// libFuzzer target for the heap core: random sequences of builds, deletions
// and sift-downs over sub-counts of one pair of arrays, each checked bit for
// bit against the exchange-form reference, with guard zones on both sides
// of both arrays that must stay untouched (and that ASan reports on any
// read).  Keys come from a small alphabet of ties, signed zeros,
// infinities and NaNs; the heap invariant is checked whenever it must hold.
//
// Input layout (bytes; missing bytes end the input):
//   0        flags: bit 0 set passes one array as both x and y
//   1..2     length, little endian, modulo kMaxLen + 1
//   len      one byte per key: an index into kKeys
//   len      one byte per companion: its position, or an entry of
//            kCompanions for bytes >= 0xF0
//   5 * k    up to kMaxOps operations: opcode, then two 16-bit
//            little-endian operands a and b (see run_op)

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "heap.h"
#include "reference_heap.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define PAIRHEAP_HAVE_ASAN 1
#endif
#endif
#ifndef PAIRHEAP_HAVE_ASAN
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace {

constexpr int32_t kMaxLen = 1024;
constexpr int32_t kMaxOps = 64;  // keeps one input well below a millisecond
constexpr size_t kGuard = 8;     // doubles on each side of each array
constexpr uint64_t kGuardBits = 0x7FF80000DEADBEEFull;

double from_bits(uint64_t u) {
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

const double kInf = std::numeric_limits<double>::infinity();

const double kKeys[] = {
    from_bits(0x7FF8000000000000ull),  // quiet NaN
    from_bits(0xFFF8000000000123ull),  // negative NaN with a payload
    from_bits(0x7FF0000000000001ull),  // signalling NaN
    0.0,
    -0.0,
    kInf,
    -kInf,
    1.0,
    1.0,
    2.0,
    2.0,
    -1.5,
    3.0,
    from_bits(1),  // smallest subnormal
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
};
constexpr size_t kNumKeys = sizeof kKeys / sizeof kKeys[0];

const uint64_t kCompanions[] = {
    0x7FF8000000000001ull, 0xFFF800000000BEEFull,
    0x7FF0000000000002ull, 0x8000000000000000ull,
    0x0000000000000000ull, 0x7FF0000000000000ull,
    0x000FFFFFFFFFFFFFull, kGuardBits,
};
constexpr size_t kNumCompanions = sizeof kCompanions / sizeof kCompanions[0];

uint64_t bits(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

[[noreturn]] void fail(const char *what, int32_t op, int32_t pos) {
  std::fprintf(stderr, "core_fuzz: %s (operation %d, position %d)\n", what, op,
               pos);
  std::abort();
}

// One array with guard zones, poisoned between operations.
class Guarded {
 public:
  explicit Guarded(int32_t len)
      : len_(len), buf_(new double[len + 2 * kGuard]) {
    for (size_t i = 0; i < len + 2 * kGuard; ++i)
      buf_[i] = from_bits(kGuardBits);
    poison();
  }
  ~Guarded() {
    unpoison();
    delete[] buf_;
  }
  Guarded(const Guarded &) = delete;
  Guarded &operator=(const Guarded &) = delete;

  double *data() { return buf_ + kGuard; }

  void poison() {
    ASAN_POISON_MEMORY_REGION(buf_, kGuard * sizeof(double));
    ASAN_POISON_MEMORY_REGION(buf_ + kGuard + len_, kGuard * sizeof(double));
  }
  void unpoison() {
    ASAN_UNPOISON_MEMORY_REGION(buf_, kGuard * sizeof(double));
    ASAN_UNPOISON_MEMORY_REGION(buf_ + kGuard + len_, kGuard * sizeof(double));
  }
  // Guard zones still hold their pattern.
  bool intact() {
    unpoison();
    bool ok = true;
    for (size_t i = 0; i < kGuard; ++i)
      ok = ok && bits(buf_[i]) == kGuardBits &&
           bits(buf_[kGuard + len_ + i]) == kGuardBits;
    poison();
    return ok;
  }

 private:
  int32_t len_;
  double *buf_;
};

struct State {
  int32_t len;
  bool same;          // x and y are one array
  double *x, *y;      // core under test (y == x when same)
  double *rx, *ry;    // reference (ry == rx when same)
  int32_t heap = -1;  // [0, heap) is known to be in heap order, or -1
};

bool has_nan(const double *x, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (x[i] != x[i]) return true;
  return false;
}

void check_heap_order(const State &s, int32_t n, int32_t op) {
  for (int32_t c = 1; c < n; ++c)
    if (s.x[(c - 1) / 2] > s.x[c]) fail("heap order broken", op, c);
}

void check_same(const State &s, int32_t op) {
  for (int32_t i = 0; i < s.len; ++i) {
    if (bits(s.x[i]) != bits(s.rx[i])) fail("x differs from reference", op, i);
    if (bits(s.y[i]) != bits(s.ry[i])) fail("y differs from reference", op, i);
  }
}

void del_min(State &s, int32_t n, int32_t op) {
  const uint64_t key = n >= 1 ? bits(s.x[0]) : 0;
  const uint64_t companion = n >= 1 ? bits(s.y[0]) : 0;
  const int32_t got = heap_del_min(n, s.x, s.y);
  const int32_t want = reference::del_min(n, s.rx, s.ry);
  if (got != want) fail("heap_del_min result differs", op, n);
  if (n >= 1 && !s.same &&
      (bits(s.x[n - 1]) != key || bits(s.y[n - 1]) != companion))
    fail("smallest pair not moved behind the heap", op, n - 1);
  if (s.heap >= 1 && n == s.heap) {
    s.heap = n - 1;
    // In full for small heaps and now and then for large ones, so that a
    // drain stays linear-time per step on average.
    if (s.heap <= 128 || s.heap % 64 == 0) check_heap_order(s, s.heap, op);
  } else {
    s.heap = -1;
  }
}

void build(State &s, int32_t n, int32_t op) {
  heap_build(n, s.x, s.y);
  reference::build(n, s.rx, s.ry);
  s.heap = n >= 0 && !s.same && !has_nan(s.x, n) ? n : -1;
  if (s.heap >= 0) check_heap_order(s, s.heap, op);
}

// Operand a picks a count in [-3, len] (or [0, len] for a drain) and, for
// a sift, the last position L in [-2, len - 1]; operand b the root r in
// [0, len].
void run_op(State &s, uint8_t code, uint16_t a, uint16_t b, int32_t op) {
  const int32_t len = s.len;
  const int32_t count = static_cast<int32_t>(a % (len + 4)) - 3;
  switch (code % 5) {
    case 0:
      build(s, count, op);
      break;
    case 1:
      del_min(s, count, op);
      break;
    case 2: {
      const int32_t last = static_cast<int32_t>(a % (len + 2)) - 2;
      const int32_t root = static_cast<int32_t>(b % (len + 1));
      heap_sift(root, last, s.x, s.y);
      reference::sift(root, last, s.rx, s.ry);
      s.heap = -1;
      break;
    }
    case 3:  // drain: delete-minimum down to an empty heap
      for (int32_t n = static_cast<int32_t>(a % (len + 1)); n >= 1; --n)
        del_min(s, n, op);
      break;
    case 4:  // the commands' own sequence over the whole length
      build(s, len, op);
      for (int32_t n = len; n >= 1; --n) del_min(s, n, op);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  size_t at = 0;
  auto byte = [&]() -> uint8_t { return data[at++]; };
  if (size < 3) return 0;
  const bool same = byte() & 1;
  int32_t len = byte();
  len = (len | byte() << 8) % (kMaxLen + 1);
  if (size - at < 2 * static_cast<size_t>(len)) return 0;

  Guarded gx(len), gy(len);
  std::vector<double> rx(len), ry(len);
  for (int32_t i = 0; i < len; ++i) rx[i] = kKeys[byte() % kNumKeys];
  for (int32_t i = 0; i < len; ++i) {
    const uint8_t c = byte();
    ry[i] = c >= 0xF0 ? from_bits(kCompanions[c % kNumCompanions])
                      : static_cast<double>(i);
  }
  std::copy(rx.begin(), rx.end(), gx.data());
  std::copy(ry.begin(), ry.end(), gy.data());

  State s{len,       same,
          gx.data(), same ? gx.data() : gy.data(),
          rx.data(), same ? rx.data() : ry.data()};
  const int32_t ops = std::min(kMaxOps, static_cast<int32_t>((size - at) / 5));
  for (int32_t op = 0; op < ops; ++op) {
    const uint8_t code = byte();
    uint16_t a = byte();
    a = static_cast<uint16_t>(a | byte() << 8);
    uint16_t b = byte();
    b = static_cast<uint16_t>(b | byte() << 8);
    run_op(s, code, a, b, op);
    check_same(s, op);
    if (!gx.intact() || !gy.intact()) fail("guard zone written", op, -1);
  }
  return 0;
}
