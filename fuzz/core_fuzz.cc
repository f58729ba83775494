// libFuzzer target for the heap core: random sequences of builds,
// deletions, sift-downs and insertions over sub-counts of one pair of
// arrays (separate, one array, or overlapping windows of one buffer), each
// checked bit for bit against the exchange-form reference, with the heap
// order checked wherever it must hold.  Guard zones around the arrays must
// stay untouched: ASan reports any access, and their pattern is checked
// after every operation.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "double_bits.h"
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
constexpr int32_t kMaxGenLen = 40000;  // beyond the core's blocked build
constexpr int32_t kDeepLen = 1 << 18;  // heaps of 19 levels and more
constexpr int32_t kMaxOps = 64;  // keeps one input well below a millisecond
// Generated inputs: fewer operations, drains of at most kMaxGenDrain steps,
// so that even a deep heap takes a few milliseconds only.
constexpr int32_t kMaxGenOps = 4;
constexpr int32_t kMaxGenDrain = 256;
constexpr size_t kGuard = 8;  // doubles on each side of the storage
constexpr uint64_t kGuardBits = 0x7FF80000DEADBEEFull;

const double kInf = std::numeric_limits<double>::infinity();

// A small alphabet of ties, signed zeros, infinities and NaNs.
const double kKeys[] = {
    1.0,
    2.0,
    1.0,
    -0.0,
    0.0,
    from_bits(0x7FF8000000000000ull),  // quiet NaN
    3.0,
    -kInf,
    kInf,
    2.0,
    -1.5,
    from_bits(0xFFF8000000000123ull),  // negative NaN with a payload
    from_bits(0x7FF0000000000001ull),  // signalling NaN
    from_bits(1),                      // smallest subnormal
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

[[noreturn]] void fail(const char *what, int32_t op, int64_t pos) {
  std::fprintf(stderr, "core_fuzz: %s (operation %d, position %lld)\n", what,
               op, static_cast<long long>(pos));
  std::abort();
}

// Storage for `size` doubles with guard zones, poisoned between operations.
class Guarded {
 public:
  explicit Guarded(size_t size)
      : size_(size), buf_(new double[size + 2 * kGuard]) {
    std::fill(buf_.get(), buf_.get() + size + 2 * kGuard,
              from_bits(kGuardBits));
    poison();
  }
  ~Guarded() { unpoison(); }
  Guarded(const Guarded &) = delete;
  Guarded &operator=(const Guarded &) = delete;

  double *data() { return buf_.get() + kGuard; }

  // Guard zones still hold their pattern.
  bool intact() {
    unpoison();
    bool ok = true;
    for (size_t i = 0; i < kGuard; ++i)
      ok = ok && bits(buf_[i]) == kGuardBits &&
           bits(buf_[kGuard + size_ + i]) == kGuardBits;
    poison();
    return ok;
  }

 private:
  void poison() {
    ASAN_POISON_MEMORY_REGION(buf_.get(), kGuard * sizeof(double));
    ASAN_POISON_MEMORY_REGION(buf_.get() + kGuard + size_,
                              kGuard * sizeof(double));
  }
  void unpoison() {
    ASAN_UNPOISON_MEMORY_REGION(buf_.get(), kGuard * sizeof(double));
    ASAN_UNPOISON_MEMORY_REGION(buf_.get() + kGuard + size_,
                                kGuard * sizeof(double));
  }

  size_t size_;
  std::unique_ptr<double[]> buf_;
};

enum Layout { kSeparate, kSame, kOverlapping };

// A stretch of the core's storage and the same stretch of the reference's.
struct Cells {
  const double *core, *ref;
  size_t count;
};

struct State {
  int32_t len;
  Layout layout;
  double *x, *y;    // the core's arrays
  double *rx, *ry;  // the reference's, laid out alike
  Cells cells[2];   // all the storage x and y cover, compared after each step
  int32_t heap;     // [0, heap) is known to be in heap order, or -1
  int32_t drain;    // most delete-minimum steps of one drain
};

bool has_nan(const double *x, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (x[i] != x[i]) return true;
  return false;
}

void check_heap_order(const State &s, int32_t op) {
  for (int32_t c = 1; c < s.heap; ++c)
    if (s.x[(c - 1) / 2] > s.x[c]) fail("heap order broken", op, c);
}

void check_same(const State &s, int32_t op) {
  for (const Cells &c : s.cells)
    for (size_t i = 0; i < c.count; ++i)
      if (bits(c.core[i]) != bits(c.ref[i]))
        fail("storage differs from the reference", op, static_cast<int64_t>(i));
}

void del_min(State &s, int32_t n, int32_t op) {
  const bool separate = s.layout == kSeparate;
  const uint64_t key = n >= 1 ? bits(s.x[0]) : 0;
  const uint64_t companion = n >= 1 ? bits(s.y[0]) : 0;
  const int32_t got = heap_del_min(n, s.x, s.y);
  const int32_t want = reference::del_min(n, s.rx, s.ry);
  if (got != want) fail("heap_del_min result differs", op, n);
  if (n >= 1 && separate &&
      (bits(s.x[n - 1]) != key || bits(s.y[n - 1]) != companion))
    fail("smallest pair not moved behind the heap", op, n - 1);
  s.heap = s.heap >= 1 && n == s.heap ? n - 1 : -1;
}

// Sift-up of the pair at position n.  [0, heap) holds no NaN key, so the
// heap grows by one exactly when the pair joins a known heap and its key is
// not NaN.
void insert(State &s, int32_t n, int32_t op) {
  const bool joins =
      s.heap >= 0 && n == s.heap && s.layout == kSeparate && s.x[n] == s.x[n];
  const int32_t got = heap_insert(n, s.x, s.y);
  const int32_t want = reference::insert(n, s.rx, s.ry);
  if (got != want) fail("heap_insert result differs", op, n);
  s.heap = joins ? n + 1 : -1;
}

void build(State &s, int32_t n) {
  heap_build(n, s.x, s.y);
  reference::build(n, s.rx, s.ry);
  s.heap = n >= 0 && s.layout == kSeparate && !has_nan(s.x, n) ? n : -1;
}

// An operand picks a position or count counted from the front (even) or
// from the back (odd), so that both ends of long arrays are reached.
int32_t pick(uint16_t v, int32_t from_front_min, int32_t back) {
  const int32_t span = back - from_front_min + 1;
  const int32_t k = static_cast<int32_t>(v >> 1) % span;
  return (v & 1) ? back - k : from_front_min + k;
}

// Counts in [-3, len] (a drain: [0, len]); a sift's last position L in
// [-2, len - 1] and its root r in [0, len]; an insertion's position in
// [-3, len - 1].  Codes from 0xF0 insert: one pair (below 0xF8), or each
// pair from a position on, as pushes onto a growing heap do (at most a
// drain's number of steps).
void run_op(State &s, uint8_t code, uint16_t a, uint16_t b, int32_t op) {
  const int32_t len = s.len;
  if (code >= 0xF0) {
    if (code < 0xF8) {
      insert(s, pick(a, -3, len - 1), op);
    } else if (len > 0) {
      const int32_t from = pick(a, 0, len - 1);
      if (from == 0 && s.layout == kSeparate) s.heap = 0;
      for (int32_t n = from; n < len && n - from < s.drain; ++n)
        insert(s, n, op);
    }
    if (s.heap >= 0) check_heap_order(s, op);
    return;
  }
  switch (code % 5) {
    case 0:
      build(s, pick(a, -3, len));
      break;
    case 1:
      del_min(s, pick(a, -3, len), op);
      break;
    case 2: {
      const int32_t last = pick(a, -2, len - 1);
      const int32_t root = pick(b, 0, len);
      heap_sift(root, last, s.x, s.y);
      reference::sift(root, last, s.rx, s.ry);
      s.heap = -1;
      break;
    }
    case 3: {  // drain: delete-minimum towards an empty heap
      const int32_t from = pick(a, 0, len);
      for (int32_t n = from; n >= 1 && from - n < s.drain; --n)
        del_min(s, n, op);
      break;
    }
    case 4:  // the commands' own sequence over the whole length
      build(s, len);
      for (int32_t n = len; n >= 1 && len - n < s.drain; --n) del_min(s, n, op);
      break;
  }
  if (s.heap >= 0) check_heap_order(s, op);
}

class Reader {
 public:
  Reader(const uint8_t *data, size_t size) : data_(data), size_(size) {}
  size_t left() const { return size_ - at_; }
  // Little-endian unsigned of `n` bytes; the caller has checked left().
  uint64_t take(int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= uint64_t{data_[at_++]} << (8 * i);
    return v;
  }

 private:
  const uint8_t *data_;
  size_t size_, at_ = 0;
};

uint64_t splitmix64(uint64_t &state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Key i of a generated input, r the generator's next word (modes: see the
// input layout).  Keys that ascend make heap paths ordered, so that pushes
// take the core's windows; NaN keys among them stop those.
double generated_key(uint8_t mode, int32_t i, uint64_t r) {
  const bool nan = r >> 58 == 0;  // one in 64
  const double tie = std::floor(i / 4.0);
  switch (mode) {
    case 0xF0:
      return i;
    case 0xF1:
      return -i;
    case 0xF2:
      if (nan) return kKeys[5];
      return r % 8 == 0
                 ? std::floor(static_cast<double>((r >> 3) % (i + 1)) / 4)
                 : tie;
    case 0xF3:
      return nan ? kKeys[11] : -i;
    case 0xF4:
      return r % 4 == 0 ? kKeys[(r >> 2) % kNumKeys] : tie;
    default:
      return mode < 0xF0 ? kKeys[r % (1 + mode % kNumKeys)] : from_bits(r);
  }
}

}  // namespace

// Built twice: fuzz_core reads every key and companion from the input and
// stays short and fast; fuzz_core_large (PAIRHEAP_FUZZ_GENERATED) generates
// them from a seed, for heaps long and deep enough for every path of the
// core, at the price of far fewer executions per second.
//
// Input layout (bytes; an input too short for its header does nothing):
//   0      flags: bits 0-1 the layout (0 and 3 separate, 1 one array as
//          x and y, 2 overlapping); for generated keys bit 2 a deep heap
//          (from kDeepLen on)
//   written keys:
//     2    length, little endian, modulo kMaxLen + 1
//     len  one byte per key: an index into kKeys
//     len  one byte per companion: its position, or an entry of
//          kCompanions for bytes >= 0xF0
//   generated keys:
//     2    length, little endian, modulo kMaxGenLen + 1; for a deep heap
//          kDeepLen plus it modulo 4096
//     8    seed of the key generator
//     1    key mode: below 0xF0 keys from the first 1 + mode % |kKeys|
//          entries of kKeys; 0xF0 ascending, 0xF1 descending; 0xF2
//          ascending by fours, one key in 8 smaller, one in 64 a NaN; 0xF3
//          descending, one in 64 a NaN; 0xF4 ascending by fours, one key in
//          4 from kKeys; other modes arbitrary 64-bit patterns; companions
//          are the positions
//   overlapping layout only:
//     2    shift of y against x, in [-(len - 1), len - 1] and not 0
//   5 * k  operations (at most kMaxOps, kMaxGenOps for generated keys):
//          opcode, then two 16-bit little-endian operands (see run_op)
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Reader in(data, size);
  if (in.left() < 1) return 0;
  const uint8_t flags = static_cast<uint8_t>(in.take(1));
  Layout layout = (flags & 3) == 1   ? kSame
                  : (flags & 3) == 2 ? kOverlapping
                                     : kSeparate;
#ifdef PAIRHEAP_FUZZ_GENERATED
  const bool generated = true;
#else
  const bool generated = false;
#endif

  int32_t len;
  std::vector<double> keys, companions;
  if (generated) {
    if (in.left() < 11) return 0;
    const int32_t v = static_cast<int32_t>(in.take(2));
    len = flags & 4 ? kDeepLen + v % 4096 : v % (kMaxGenLen + 1);
    uint64_t seed = in.take(8);
    const uint8_t mode = static_cast<uint8_t>(in.take(1));
    keys.resize(len);
    companions.resize(len);
    for (int32_t i = 0; i < len; ++i) {
      const uint64_t r = splitmix64(seed);
      keys[i] = generated_key(mode, i, r);
      companions[i] = static_cast<double>(i);
    }
  } else {
    if (in.left() < 2) return 0;
    len = static_cast<int32_t>(in.take(2) % (kMaxLen + 1));
    if (in.left() < 2 * static_cast<size_t>(len)) return 0;
    keys.resize(len);
    companions.resize(len);
    for (int32_t i = 0; i < len; ++i) keys[i] = kKeys[in.take(1) % kNumKeys];
    for (int32_t i = 0; i < len; ++i) {
      const uint8_t c = static_cast<uint8_t>(in.take(1));
      companions[i] = c >= 0xF0 ? from_bits(kCompanions[c % kNumCompanions])
                                : static_cast<double>(i);
    }
  }
  int32_t shift = 0;
  if (layout == kOverlapping) {
    if (in.left() < 2) return 0;
    const uint16_t v = static_cast<uint16_t>(in.take(2));
    if (len < 2) {
      layout = kSeparate;
    } else {
      shift = static_cast<int32_t>(v % (2 * len - 1)) - (len - 1);
      if (shift == 0) shift = 1;
    }
  }

  // Separate: two guarded storages of len.  One array: one storage.
  // Overlapping: one storage of len + |shift|, y starting shift after x.
  const size_t gap = static_cast<size_t>(shift < 0 ? -shift : shift);
  const size_t first = static_cast<size_t>(len) + gap;
  Guarded core_a(first);
  Guarded core_b(layout == kSeparate ? len : 0);
  std::vector<double> ref_a(first), ref_b(layout == kSeparate ? len : 0);
  double *x = core_a.data();
  double *rx = ref_a.data();
  double *y = layout == kSeparate ? core_b.data() : x;
  double *ry = layout == kSeparate ? ref_b.data() : rx;
  if (shift > 0) {
    y += shift;
    ry += shift;
  } else if (shift < 0) {
    x += gap;
    rx += gap;
  }
  // Companions first: where the windows overlap, the keys win.
  std::copy(companions.begin(), companions.end(), y);
  std::copy(keys.begin(), keys.end(), x);
  std::copy(companions.begin(), companions.end(), ry);
  std::copy(keys.begin(), keys.end(), rx);
  State s{len,
          layout,
          x,
          y,
          rx,
          ry,
          {{core_a.data(), ref_a.data(), first},
           {core_b.data(), ref_b.data(), ref_b.size()}},
          -1,
          generated ? kMaxGenDrain : len};

  const int32_t max_ops = generated ? kMaxGenOps : kMaxOps;
  const int32_t ops = std::min(max_ops, static_cast<int32_t>(in.left() / 5));
  for (int32_t op = 0; op < ops; ++op) {
    const uint8_t code = static_cast<uint8_t>(in.take(1));
    const uint16_t a = static_cast<uint16_t>(in.take(2));
    const uint16_t b = static_cast<uint16_t>(in.take(2));
    run_op(s, code, a, b, op);
    check_same(s, op);
    if (!core_a.intact() || !core_b.intact())
      fail("guard zone written", op, -1);
  }
  return 0;
}
