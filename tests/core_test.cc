#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "arrival_heap.h"
#include "double_bits.h"
#include "heap.h"
#include "reference_heap.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Bitwise equality, so -0 differs from +0 and NaNs compare by payload.
::testing::AssertionResult same_bits(const std::vector<double> &got,
                                     const std::vector<double> &want) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure()
           << "sizes " << got.size() << " vs " << want.size();
  for (size_t i = 0; i < got.size(); ++i)
    if (bits(got[i]) != bits(want[i]))
      return ::testing::AssertionFailure()
             << "position " << i << ": got " << got[i] << " (0x" << std::hex
             << bits(got[i]) << "), want " << want[i] << " (0x" << bits(want[i])
             << ")";
  return ::testing::AssertionSuccess();
}

// Heap order over [0, n) for NaN-free keys: reports the first parent/child
// pair out of order with both positions and keys.
::testing::AssertionResult heap_ordered(const std::vector<double> &x,
                                        int32_t n) {
  for (int32_t c = 1; c < n; ++c) {
    const int32_t p = (c - 1) / 2;
    if (x[p] > x[c])
      return ::testing::AssertionFailure()
             << "x[" << p << "] = " << x[p] << " > x[" << c << "] = " << x[c];
  }
  return ::testing::AssertionSuccess();
}

// Pairing: every (key, companion) pair of the original is still present,
// at some position, exactly once.  Companions here are the original
// positions, so y[p] names where x[p] came from.
::testing::AssertionResult paired(const std::vector<double> &x0,
                                  const std::vector<double> &x,
                                  const std::vector<double> &y) {
  std::vector<bool> seen(x0.size(), false);
  for (size_t p = 0; p < x.size(); ++p) {
    const double origin = y[p];
    if (origin < 0 || origin >= x0.size() || origin != std::floor(origin) ||
        seen[static_cast<size_t>(origin)])
      return ::testing::AssertionFailure()
             << "y[" << p << "] = " << origin << " is no unused origin";
    seen[static_cast<size_t>(origin)] = true;
    if (bits(x0[static_cast<size_t>(origin)]) != bits(x[p]))
      return ::testing::AssertionFailure()
             << "x[" << p << "] = " << x[p] << " but its companion names x0["
             << origin << "] = " << x0[static_cast<size_t>(origin)];
  }
  return ::testing::AssertionSuccess();
}

// Shared by the randomized tests: keys from a small alphabet (ties, NaN with
// and without payload, signed zeros, infinities, a subnormal), companion bit
// patterns (quiet-NaN payloads, -0), and the pattern of the guard zones
// around the arrays.
// clang-format off
const double alphabet[] = {kNaN, from_bits(0x7FF8000000000123ull),
                           0.0,  -0.0,
                           kInf, -kInf,
                           1.0,  2.0,
                           2.0,  -1.5,
                           3.0,  1e-310};
const uint64_t companions[] = {0x7FF8000000000001ull, 0xFFF800000000BEEFull,
                               bits(-0.0), bits(0.0), bits(kInf),
                               0x000FFFFFFFFFFFFFull};
// clang-format on
const size_t guard = 16;
const uint64_t guard_bits = 0x7FF80000DEADBEEFull;

enum class Op { kBuild, kDelMin, kSift, kInsert };

struct Case {
  const char *name;
  Op op;
  int32_t n;  // count for build, del_min and insert; for sift, L (root is 0)
  std::vector<double> x, y, want_x, want_y;
  int32_t want_result;  // del_min and insert
};

// clang-format off
const Case kCases[] = {
    {"build distinct", Op::kBuild, 3, {3, 1, 2}, {10, 20, 30}, {1, 3, 2},
     {20, 10, 30}, 0},
    {"del_min of 3", Op::kDelMin, 3, {1, 3, 2}, {20, 10, 30}, {2, 3, 1},
     {30, 10, 20}, 2},
    {"del_min of 2", Op::kDelMin, 2, {2, 3, 1}, {30, 10, 20}, {3, 2, 1},
     {10, 30, 20}, 1},
    {"del_min of 1", Op::kDelMin, 1, {3, 2, 1}, {10, 30, 20}, {3, 2, 1},
     {10, 30, 20}, 0},
    {"equal children: left rises", Op::kBuild, 3, {2, 1, 1}, {20, 10, 11},
     {1, 2, 1}, {10, 20, 11}, 0},
    {"child equal to parent stays", Op::kBuild, 2, {1, 1}, {10, 20}, {1, 1},
     {10, 20}, 0},
    {"NaN left child rises", Op::kBuild, 3, {1, kNaN, 0}, {10, 20, 30},
     {kNaN, 1, 0}, {20, 10, 30}, 0},
    {"NaN root sinks", Op::kBuild, 3, {kNaN, 2, 1}, {10, 20, 30}, {1, 2, kNaN},
     {30, 20, 10}, 0},
    {"NaN right child stays", Op::kBuild, 3, {1, 2, kNaN}, {10, 20, 30},
     {1, 2, kNaN}, {10, 20, 30}, 0},
    {"build n = 0", Op::kBuild, 0, {2, 1}, {20, 10}, {2, 1}, {20, 10}, 0},
    {"build n = 1", Op::kBuild, 1, {2, 1}, {20, 10}, {2, 1}, {20, 10}, 0},
    {"build n = -1", Op::kBuild, -1, {2, 1}, {20, 10}, {2, 1}, {20, 10}, 0},
    {"build n = -7", Op::kBuild, -7, {2, 1}, {20, 10}, {2, 1}, {20, 10}, 0},
    {"build leaves the tail", Op::kBuild, 2, {3, 2, 1}, {30, 20, 10},
     {2, 3, 1}, {20, 30, 10}, 0},
    {"del_min of 2 exchanges", Op::kDelMin, 2, {1, 2}, {10, 20}, {2, 1},
     {20, 10}, 1},
    {"del_min leaves the tail", Op::kDelMin, 3, {1, 2, 3, 0}, {1, 2, 3, 4},
     {2, 3, 1, 0}, {2, 3, 1, 4}, 2},
    {"del_min n = 0 touches nothing", Op::kDelMin, 0, {2, 1}, {20, 10},
     {2, 1}, {20, 10}, 0},
    {"del_min n = -5 touches nothing", Op::kDelMin, -5, {2, 1}, {20, 10},
     {2, 1}, {20, 10}, 0},
    {"sift without children", Op::kSift, 0, {5, 1}, {50, 10}, {5, 1},
     {50, 10}, 0},
    {"sift with negative L", Op::kSift, -3, {5, 1}, {50, 10}, {5, 1},
     {50, 10}, 0},
    {"sift stops at L", Op::kSift, 1, {5, 4, 1}, {50, 40, 10}, {4, 5, 1},
     {40, 50, 10}, 0},
    {"signed zeros are a tie", Op::kBuild, 2, {0.0, -0.0}, {1, 2}, {0.0, -0.0},
     {1, 2}, 0},
    {"infinities", Op::kBuild, 3, {kInf, -kInf, kInf}, {1, 2, 3},
     {-kInf, kInf, kInf}, {2, 1, 3}, 0},
    {"insert into an empty heap", Op::kInsert, 0, {5, 1}, {50, 10}, {5, 1},
     {50, 10}, 1},
    {"insert rises to the root", Op::kInsert, 3, {1, 3, 2, 0}, {10, 30, 20, 0},
     {0, 1, 2, 3}, {0, 10, 20, 30}, 4},
    {"insert stops below a smaller parent", Op::kInsert, 4, {1, 5, 2, 7, 3},
     {10, 50, 20, 70, 30}, {1, 3, 2, 7, 5}, {10, 30, 20, 70, 50}, 5},
    {"insert stays below an equal parent", Op::kInsert, 2, {1, 3, 1},
     {10, 30, 11}, {1, 3, 1}, {10, 30, 11}, 3},
    {"inserted NaN stays", Op::kInsert, 2, {1, 2, kNaN}, {10, 20, 30},
     {1, 2, kNaN}, {10, 20, 30}, 3},
    {"NaN parent stops the insert", Op::kInsert, 1, {kNaN, -kInf}, {10, 20},
     {kNaN, -kInf}, {10, 20}, 2},
    {"insert passes a parent above a NaN", Op::kInsert, 3, {2, 3, kNaN, 1},
     {20, 30, 99, 10}, {1, 2, kNaN, 3}, {10, 20, 99, 30}, 4},
    {"inserted -0 stays below +0", Op::kInsert, 1, {0.0, -0.0}, {1, 2},
     {0.0, -0.0}, {1, 2}, 2},
    {"insert leaves the tail", Op::kInsert, 1, {2, 1, 0}, {20, 10, 0},
     {1, 2, 0}, {10, 20, 0}, 2},
    {"insert n = -1 touches nothing", Op::kInsert, -1, {2, 1}, {20, 10},
     {2, 1}, {20, 10}, 0},
    {"insert n = -9 touches nothing", Op::kInsert, -9, {2, 1}, {20, 10},
     {2, 1}, {20, 10}, 0},
};
// clang-format on

TEST(HeapCore, TableOfCases) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<double> x = c.x, y = c.y;
    switch (c.op) {
      case Op::kBuild:
        heap_build(c.n, x.data(), y.data());
        break;
      case Op::kDelMin:
        EXPECT_EQ(heap_del_min(c.n, x.data(), y.data()), c.want_result);
        break;
      case Op::kSift:
        heap_sift(0, c.n, x.data(), y.data());
        break;
      case Op::kInsert:
        EXPECT_EQ(heap_insert(c.n, x.data(), y.data()), c.want_result);
        break;
    }
    EXPECT_TRUE(same_bits(x, c.want_x));
    EXPECT_TRUE(same_bits(y, c.want_y));
  }
}

// Positions, not arrival, decide among equal keys.
TEST(HeapCore, EqualKeysLeaveByPosition) {
  std::vector<double> x = {1, 1, 1}, y = {10, 20, 30}, out;
  heap_build(3, x.data(), y.data());
  for (int32_t n = 3; n >= 1; --n) {
    out.push_back(y[0]);
    heap_del_min(n, x.data(), y.data());
  }
  EXPECT_EQ(out, (std::vector<double>{10, 30, 20}));
}

// Pushing 5, 3, 1, 4 with companions 1 to 4 onto an empty heap, then
// taking four out: the keys leave in increasing order with their companions.
TEST(HeapCore, PushThenPop) {
  const double keys[] = {5, 3, 1, 4};
  std::vector<double> x(4), y(4), out_x, out_y;
  int32_t n = 0;
  for (int i = 0; i < 4; ++i) {
    x[n] = keys[i];
    y[n] = i + 1;
    n = heap_insert(n, x.data(), y.data());
  }
  EXPECT_EQ(n, 4);
  EXPECT_EQ(x, (std::vector<double>{1, 4, 3, 5}));
  EXPECT_EQ(y, (std::vector<double>{3, 4, 2, 1}));
  while (n > 0) {
    out_x.push_back(x[0]);
    out_y.push_back(y[0]);
    n = heap_del_min(n, x.data(), y.data());
  }
  EXPECT_EQ(out_x, (std::vector<double>{1, 3, 4, 5}));
  EXPECT_EQ(out_y, (std::vector<double>{3, 2, 4, 1}));
}

// Growing a heap one insert at a time: heap order and pairing hold after
// every insert.  When x and y are one array, an insert changes nothing.
TEST(HeapCore, InsertsKeepOrderAndPairing) {
  std::mt19937_64 rng(11);
  for (int32_t len : {1, 2, 5, 64, 1000}) {
    SCOPED_TRACE("len = " + std::to_string(len));
    std::vector<double> x0(len), x(len, -1), y(len, -1);
    for (int32_t i = 0; i < len; ++i)
      x0[i] = static_cast<double>(rng() % 50);  // many ties
    for (int32_t n = 0; n < len; ++n) {
      x[n] = x0[n];
      y[n] = n;
      ASSERT_EQ(heap_insert(n, x.data(), y.data()), n + 1);
      ASSERT_TRUE(heap_ordered(x, n + 1));
      ASSERT_TRUE(paired(x0, std::vector<double>(x.begin(), x.begin() + n + 1),
                         std::vector<double>(y.begin(), y.begin() + n + 1)));
    }
  }
  std::vector<double> v = {3, 2, 1, kNaN, 0}, before = v;
  EXPECT_EQ(heap_insert(4, v.data(), v.data()), 5);
  EXPECT_TRUE(same_bits(v, before));
}

// Random sequences of inserts and deletions on one pair of arrays, keys
// and companions as in MatchesReferenceBitForBit: after every operation
// both arrays, guard zones included, match the reference bit for bit.
TEST(HeapCore, InsertAndDelMinSequencesMatchReference) {
  std::mt19937_64 rng(7031);
  for (int round = 0; round < 2000; ++round) {
    const int32_t len = 1 + static_cast<int32_t>(rng() % 70);
    std::vector<double> x(len + 2 * guard, from_bits(guard_bits));
    std::vector<double> y = x;
    std::vector<double> rx = x, ry = y;
    double *const px = x.data() + guard, *const py = y.data() + guard;
    double *const rpx = rx.data() + guard, *const rpy = ry.data() + guard;
    // Pushes win two times in three while there is room, so heaps grow,
    // shrink and fill up.
    int32_t n = 0;
    for (int step = 0; step < 3 * len; ++step) {
      SCOPED_TRACE("round " + std::to_string(round) + ", len " +
                   std::to_string(len) + ", step " + std::to_string(step) +
                   ", n " + std::to_string(n));
      if (n < len && (n == 0 || rng() % 3 != 0)) {
        px[n] = rpx[n] = alphabet[rng() % std::size(alphabet)];
        py[n] = rpy[n] = rng() % 3 == 0 ? from_bits(companions[rng() % 6])
                                        : static_cast<double>(step);
        const int32_t got = heap_insert(n, px, py);
        ASSERT_EQ(got, reference::insert(n, rpx, rpy));
        n = got;
      } else {
        const int32_t got = heap_del_min(n, px, py);
        ASSERT_EQ(got, reference::del_min(n, rpx, rpy));
        n = got;
      }
      ASSERT_TRUE(same_bits(x, rx));
      ASSERT_TRUE(same_bits(y, ry));
    }
  }
}

// When x and y are one array every exchange is undone at once.
TEST(HeapCore, SameArrayChangesNothing) {
  std::vector<double> v = {5, 4, 3, 2, 1, kNaN, -0.0}, before = v;
  heap_build(7, v.data(), v.data());
  EXPECT_TRUE(same_bits(v, before));
  EXPECT_EQ(heap_del_min(7, v.data(), v.data()), 6);
  EXPECT_TRUE(same_bits(v, before));
  heap_sift(0, 6, v.data(), v.data());
  EXPECT_TRUE(same_bits(v, before));
}

// Companions that overlap the keys at an offset: each exchange of companions
// then moves keys too, and the result must still be the exchange form's.
TEST(HeapCore, OverlappingArraysMatchReference) {
  std::mt19937_64 rng(99);
  for (int32_t offset : {1, 2, 5, 17, -3}) {
    SCOPED_TRACE("offset " + std::to_string(offset));
    const int32_t count = 40;
    std::vector<double> buf(count + 2 * 17 + 8);
    for (double &d : buf) d = static_cast<double>(rng() % 7);
    buf[5] = kNaN;
    std::vector<double> ref = buf;
    const size_t at = 20;  // x at buf + at, y at buf + at + offset
    double *x = buf.data() + at, *rx = ref.data() + at;
    heap_sift(3, count - 1, x, x + offset);
    reference::sift(3, count - 1, rx, rx + offset);
    ASSERT_TRUE(same_bits(buf, ref));
    heap_build(count, x, x + offset);
    reference::build(count, rx, rx + offset);
    ASSERT_TRUE(same_bits(buf, ref));
    for (int32_t n = count; n >= 1; --n) {
      ASSERT_EQ(heap_del_min(n, x, x + offset),
                reference::del_min(n, rx, rx + offset));
      ASSERT_TRUE(same_bits(buf, ref)) << "after del_min of " << n;
    }
  }
}

// Build, then drain: heap order and pairing hold after every operation, and
// the drained keys stand in non-increasing order.
TEST(HeapCore, DrainKeepsOrderAndPairing) {
  std::mt19937_64 rng(7);
  for (int32_t n : {2, 3, 7, 8, 64, 1000}) {
    SCOPED_TRACE("n = " + std::to_string(n));
    std::vector<double> x0(n), x, y(n);
    for (int32_t i = 0; i < n; ++i) {
      x0[i] = static_cast<double>(rng() % 50);  // many ties
      y[i] = i;
    }
    x = x0;
    heap_build(n, x.data(), y.data());
    ASSERT_TRUE(heap_ordered(x, n));
    ASSERT_TRUE(paired(x0, x, y));
    for (int32_t m = n; m >= 1; --m) {
      const double smallest = x[0];
      ASSERT_EQ(heap_del_min(m, x.data(), y.data()), m - 1);
      ASSERT_EQ(x[m - 1], smallest);
      ASSERT_TRUE(heap_ordered(x, m - 1));
      ASSERT_TRUE(paired(x0, x, y));
    }
    for (int32_t i = 1; i < n; ++i) ASSERT_GE(x[i - 1], x[i]) << "i = " << i;
  }
}

// Keys from a small alphabet (ties, NaN, signed zeros, infinities);
// companions with arbitrary bit patterns, quiet-NaN payloads and -0 among
// them.  Every operation must match the reference bit for bit, and nothing
// may be written outside [0, count) (guard zones on both sides).
TEST(HeapCore, MatchesReferenceBitForBit) {
  std::mt19937_64 rng(20261222);
  for (int round = 0; round < 3000; ++round) {
    const int32_t len = static_cast<int32_t>(rng() % 70);
    const int32_t count =
        len == 0 ? 0 : static_cast<int32_t>(rng() % (len + 1));
    std::vector<double> x(len + 2 * guard, from_bits(guard_bits));
    std::vector<double> y = x;
    for (int32_t i = 0; i < len; ++i) {
      x[guard + i] = alphabet[rng() % std::size(alphabet)];
      y[guard + i] = rng() % 3 == 0 ? from_bits(companions[rng() % 6])
                                    : static_cast<double>(i);
    }
    std::vector<double> rx = x, ry = y;
    SCOPED_TRACE("round " + std::to_string(round) + ", len " +
                 std::to_string(len) + ", count " + std::to_string(count));
    // One sift of an arbitrary position over an unordered range first.
    if (count > 0) {
      const int32_t last = static_cast<int32_t>(rng() % count);
      const int32_t root = static_cast<int32_t>(rng() % (last + 1));
      heap_sift(root, last, x.data() + guard, y.data() + guard);
      reference::sift(root, last, rx.data() + guard, ry.data() + guard);
      ASSERT_TRUE(same_bits(x, rx));
      ASSERT_TRUE(same_bits(y, ry));
    }
    heap_build(count, x.data() + guard, y.data() + guard);
    reference::build(count, rx.data() + guard, ry.data() + guard);
    ASSERT_TRUE(same_bits(x, rx));
    ASSERT_TRUE(same_bits(y, ry));
    for (int32_t n = count; n >= 1; --n) {
      const int32_t got = heap_del_min(n, x.data() + guard, y.data() + guard);
      const int32_t want =
          reference::del_min(n, rx.data() + guard, ry.data() + guard);
      ASSERT_EQ(got, want);
      ASSERT_TRUE(same_bits(x, rx)) << "after del_min of " << n;
      ASSERT_TRUE(same_bits(y, ry)) << "after del_min of " << n;
    }
  }
}

// Runs check(count, kind, x, y) for each count and each kind < kinds on
// count + 3 pairs (a tail the heap never owns): the keys key(kind, i) drawn
// in the order of i, the companions y[i] = i.  Stops at the first fatal
// failure, as one loop in the test would.
template <size_t N, class Key, class Check>
void ForEachDeepHeap(const int32_t (&counts)[N], int kinds, Key key,
                     Check check) {
  for (int32_t count : counts) {
    for (int kind = 0; kind < kinds; ++kind) {
      SCOPED_TRACE("count " + std::to_string(count) + ", kind " +
                   std::to_string(kind));
      const int32_t len = count + 3;
      std::vector<double> x(len), y(len);
      for (int32_t i = 0; i < len; ++i) {
        x[i] = key(kind, i);
        y[i] = i;
      }
      check(count, kind, x, y);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// Heaps deep enough for the subtree-at-a-time build and for prefetching,
// with counts around the depths where the tree is complete or has one
// single-child parent.  Keys from the same kind of alphabet; the build and
// the whole drain must match the reference bit for bit, checked in full
// every few hundred operations and at every pop for the pair placed.
TEST(HeapCore, LargeHeapsMatchReference) {
  const double alphabet[] = {kNaN, 0.0, -0.0, kInf, -kInf, 1.0, 2.0, 3.0};
  std::mt19937_64 rng(4242);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  const int32_t counts[] = {(1 << 14) - 1,     1 << 14,       (1 << 14) + 1,
                            (1 << 15) + 12345, (1 << 17) - 1, (1 << 17) + 2};
  const auto key = [&](int kind, int32_t) {
    return kind == 0   ? uniform(rng)
           : kind == 1 ? static_cast<double>(rng() % 16)
                       : alphabet[rng() % std::size(alphabet)];
  };
  ForEachDeepHeap(
      counts, 3, key,
      [](int32_t count, int, std::vector<double> &x, std::vector<double> &y) {
        std::vector<double> rx = x, ry = y;
        heap_build(count, x.data(), y.data());
        reference::build(count, rx.data(), ry.data());
        ASSERT_TRUE(same_bits(x, rx));
        ASSERT_TRUE(same_bits(y, ry));
        for (int32_t n = count; n >= 1; --n) {
          ASSERT_EQ(heap_del_min(n, x.data(), y.data()),
                    reference::del_min(n, rx.data(), ry.data()));
          ASSERT_EQ(bits(x[n - 1]), bits(rx[n - 1])) << "pop of " << n;
          ASSERT_EQ(bits(y[n - 1]), bits(ry[n - 1])) << "pop of " << n;
          if (n % 509 == 0 || n < 40) {
            ASSERT_TRUE(same_bits(x, rx)) << "after del_min of " << n;
            ASSERT_TRUE(same_bits(y, ry)) << "after del_min of " << n;
          }
        }
        ASSERT_TRUE(same_bits(x, rx));
        ASSERT_TRUE(same_bits(y, ry));
      });
}

// ---- heap_insert against the exchange form ----------------------------

// Depth of position p >= 0, and its ancestor `levels` levels up.
int depth_of(int32_t p) {
  int d = 0;
  for (uint64_t q = static_cast<uint64_t>(p) + 1; q > 1; q >>= 1) ++d;
  return d;
}

int32_t ancestor(int32_t p, int levels) {
  return static_cast<int32_t>((static_cast<uint64_t>(p) + 1) >> levels) - 1;
}

// Stores a pattern through memory, so that signalling NaNs stay signalling
// on 32-bit x86 too (double_bits.h).
void put_bits(double *p, uint64_t u) { std::memcpy(p, &u, sizeof u); }

enum class Arrays { kSeparate, kSame, kOverlapping };

// The pair at n, with key `key`, joins [0, n) of arrays whose keys are ten
// times the depth of their position (a heap with ties along each level) and
// whose companions are 1000 plus the position.  `rises` is how many levels
// the exchange form lifts the pair (-1: not checked).  `set` changes keys
// first: at the ancestor j levels above n for j > 0, at n + j for j < 0.
// Overlapping arrays put y at x + shift.
struct InsertCase {
  const char *name;
  int32_t n;
  double key;
  int rises;
  std::vector<std::pair<int, double>> set;
  Arrays arrays = Arrays::kSeparate;
  int32_t shift = 0;
};

const double kSub = 4.9406564584124654e-324;  // smallest subnormal
const int32_t kDeep = (1 << 20) + 12345;      // depth 20
const int32_t kDeepFirst = (1 << 20) - 1, kDeepLast = (1 << 21) - 2;

// clang-format off
const InsertCase kInsertCases[] = {
  // n = 40 is at depth 5: its ancestors hold 40, 30, 20, 10 and 0.
  {"n = 0 changes nothing",                     0,          -1,    0,  {}},
  {"n = 1 rises to the root",                   1,          -1,    1,  {}},
  {"n = 2 stays below an equal root",           2,          0,     0,  {}},
  {"n = 14, no window, to the root",            14,         -1,    3,  {}},
  {"n = 15, one window to the root",            15,         -1,    4,  {}},
  {"n = 16, one window, below its top",         16,         5,     3,  {}},
  {"n = 30, last of depth 4",                   30,         15,    2,  {}},
  {"n = 31, window and one level",              31,         -1,    5,  {}},
  {"key above its parent stays",                40,         45,    0,  {}},
  {"key equal to its parent stays",             40,         40,    0,  {}},
  {"rises one level",                           40,         35,    1,  {}},
  {"stops below an equal grandparent",          40,         30,    1,  {}},
  {"rises two levels",                          40,         25,    2,  {}},
  {"rises three levels",                        40,         15,    3,  {}},
  {"rises through the window",                  40,         5,     4,  {}},
  {"stops below an equal root",                 40,         0,     4,  {}},
  {"rises to the root",                         40,         -1,    5,  {}},
  {"NaN key stays",                             40,         kNaN,  0,  {}},
  {"NaN key with a NaN parent stays",           40,         kNaN,  0,  {{1, kNaN}}},
  {"NaN parent stops it",                       40,         -1,    0,  {{1, kNaN}}},
  {"NaN grandparent stops it",                  40,         -1,    1,  {{2, kNaN}}},
  {"NaN three up stops it",                     40,         -1,    2,  {{3, kNaN}}},
  {"NaN at the window's top stops it",          40,         -1,    3,  {{4, kNaN}}},
  {"NaN root above the window stops it",        40,         -1,    4,  {{5, kNaN}}},
  {"NaN above where it stops",                  40,         35,    1,  {{3, kNaN}}},
  {"NaN payload on the path",                   40,         -1,    1,  {{2, -kNaN}}},
  {"smaller ancestor under a greater one",      40,         35,    1,  {{2, 0}, {3, 50}}},
  {"parent smaller than the key, above not",    40,         27,    0,  {{1, 25}}},
  {"greater keys out of order",                 40,         -1,    5,  {{1, 5}, {2, 50}}},
  {"-0 stays below a +0 parent",                40,         -0.0,  0,  {{1, 0.0}}},
  {"+0 stays below a -0 parent",                40,         0.0,   0,  {{1, -0.0}}},
  {"passes zeros of both signs",                40,         -1,    5,  {{1, -0.0}, {2, 0.0}, {3, -0.0}, {4, 0.0}}},
  {"stops at once below mixed zeros",           40,         -0.0,  0,  {{1, -0.0}, {2, 0.0}, {3, -0.0}, {4, 0.0}}},
  {"+inf parent, rises one",                    40,         45,    1,  {{1, kInf}}},
  {"-inf key to the root",                      40,         -kInf, 5,  {}},
  {"+inf key stays",                            40,         kInf,  0,  {}},
  {"-inf key below a -inf root",                40,         -kInf, 4,  {{5, -kInf}}},
  {"subnormals along the path",                 40,         kSub,  2,  {{1, 3 * kSub}, {2, 2 * kSub}, {3, kSub}, {4, 0.0}}},
  {"negative subnormal key",                    40,         -kSub, 5,  {{1, 3 * kSub}, {2, 2 * kSub}, {3, kSub}, {4, 0.0}}},
  {"ties through the window",                   40,         7,     0,  {{1, 7}, {2, 7}, {3, 7}, {4, 7}}},
  {"below ties through the window",             40,         6,     4,  {{1, 7}, {2, 7}, {3, 7}, {4, 7}}},
  {"ascending run, parent not greater",        40,         55,    0,  {}},
  {"ascending run, parent greater",            40,         55,    1,  {{1, 60}}},
  {"descending run, parent not greater",       40,         55,    0,  {{-1, 54}, {-2, 53}, {-3, 54}}},
  {"left neighbour greater, parent not",        40,         55,    0,  {{-1, 56}}},
  {"deep: to the root",                         kDeep,      -1,    20, {}},
  {"deep: three windows and one level",         kDeep,      65,    13, {}},
  {"deep: two windows and one level",           kDeep,      105,   9,  {}},
  {"deep: stops below an equal key",            kDeep,      100,   9,  {}},
  {"deep: NaN in the second window",            kDeep,      -1,    5,  {{6, kNaN}}},
  {"deep: NaN at the second window's top",      kDeep,      -1,    7,  {{8, kNaN}}},
  {"deep: NaN just above two windows",          kDeep,      -1,    8,  {{9, kNaN}}},
  {"deep: NaN one below the root",              kDeep,      -1,    18, {{19, kNaN}}},
  {"deep: out of order in the third window",    kDeep,      -1,    20, {{10, 500}}},
  {"deep: first of depth 20",                   kDeepFirst, -1,    20, {}},
  {"deep: last of depth 20",                    kDeepLast,  55,    14, {}},
  {"one array changes nothing",                 40,         -1,    -1, {}, Arrays::kSame, 0},
  {"one array, deep, changes nothing",          kDeep,      -1,    -1, {{6, kNaN}}, Arrays::kSame, 0},
  {"overlap, y one after x",                    40,         -1,    -1, {}, Arrays::kOverlapping, 1},
  {"overlap, y three before x",                 40,         -1,    -1, {}, Arrays::kOverlapping, -3},
  {"overlap, y half way along x",               40,         25,    -1, {{2, kNaN}}, Arrays::kOverlapping, 20},
  {"overlap, deep, y one before x",             kDeep,      -1,    -1, {}, Arrays::kOverlapping, -1},
  {"y right after x's [0, n]: separate",        40,         -1,    -1, {}, Arrays::kOverlapping, 41},
};
// clang-format on

TEST(HeapInsert, TableOfCasesMatchesReference) {
  for (const InsertCase &c : kInsertCases) {
    SCOPED_TRACE(c.name);
    const int32_t tail = 3;  // positions past n, never touched
    const int32_t len = c.n + 1 + tail;
    const size_t gap = static_cast<size_t>(c.shift < 0 ? -c.shift : c.shift);
    // Separate: x and y in one buffer each.  One array: x.  Overlapping:
    // one buffer with y at x + shift.
    std::vector<double> bx(len + gap),
        by(c.arrays == Arrays::kSeparate ? len : 0);
    double *x = bx.data() + (c.shift < 0 ? gap : 0);
    double *y = c.arrays == Arrays::kSeparate ? by.data()
                : c.arrays == Arrays::kSame   ? x
                                              : x + c.shift;
    for (int32_t i = 0; i < len; ++i) y[i] = 1000 + i;
    put_bits(y + c.n, 0x7FF0000000000001ull);  // a signalling NaN
    for (int32_t i = 0; i < len; ++i) x[i] = 10.0 * depth_of(i);
    for (const auto &s : c.set)
      x[s.first > 0 ? ancestor(c.n, s.first) : c.n + s.first] = s.second;
    x[c.n] = c.key;
    const std::vector<double> before_x = bx;
    std::vector<double> rx = bx, ry = by;
    double *ref_x = rx.data() + (x - bx.data());
    double *ref_y =
        c.arrays == Arrays::kSeparate ? ry.data() : rx.data() + (y - bx.data());
    EXPECT_EQ(heap_insert(c.n, x, y), c.n + 1);
    EXPECT_EQ(reference::insert(c.n, ref_x, ref_y), c.n + 1);
    EXPECT_TRUE(same_bits(bx, rx));
    EXPECT_TRUE(same_bits(by, ry));
    if (c.arrays == Arrays::kSame) {
      EXPECT_TRUE(same_bits(bx, before_x));
    }
    if (c.rises >= 0) {
      // The reference itself lifted the pair as far as the case says.
      const int32_t at = ancestor(c.n, c.rises);
      EXPECT_EQ(bits(ry[at]), 0x7FF0000000000001ull) << "at " << at;
      EXPECT_EQ(bits(rx[at]), bits(c.key)) << "at " << at;
    }
  }
}

// Inserts at arbitrary positions of arbitrary arrays (in no order, heaps
// but around NaN keys, ascending keys with and without NaN keys among
// them), as single inserts and as runs of pushes; both arrays and their
// guard zones must match the reference bit for bit after each.
TEST(HeapInsert, ArbitraryArraysMatchReference) {
  std::mt19937_64 rng(31337);
  for (int round = 0; round < 1500; ++round) {
    const int32_t len = 1 + static_cast<int32_t>(rng() % 3000);
    const int kind = static_cast<int>(rng() % 4);
    std::vector<double> x(len + 2 * guard, from_bits(guard_bits));
    std::vector<double> y = x;
    double *const px = x.data() + guard, *const py = y.data() + guard;
    for (int32_t i = 0; i < len; ++i) {
      px[i] = kind >= 2 ? static_cast<double>(i / 7)  // ascending ties
                        : alphabet[rng() % std::size(alphabet)];
      py[i] = rng() % 3 == 0 ? from_bits(companions[rng() % 6])
                             : static_cast<double>(i);
    }
    if (kind == 2)
      for (int32_t k = 0; k < len / 50; ++k) px[rng() % len] = kNaN;
    if (kind == 1) reference::build(len, px, py);  // heap around NaN keys
    std::vector<double> rx = x, ry = y;
    double *const rpx = rx.data() + guard, *const rpy = ry.data() + guard;
    SCOPED_TRACE("round " + std::to_string(round) + ", len " +
                 std::to_string(len) + ", kind " + std::to_string(kind));
    // Half the inserted keys are new: from the alphabet, or in the range of
    // the ascending keys so that they rise some way.
    const auto fresh_key = [&]() {
      return rng() % 4 == 0
                 ? alphabet[rng() % std::size(alphabet)]
                 : static_cast<double>(
                       static_cast<int32_t>(rng() % (len / 7 + 2)) - 1);
    };
    for (int op = 0; op < 8; ++op) {
      const int32_t n = static_cast<int32_t>(rng() % len);
      const int32_t last = rng() % 2 ? n : std::min(len - 1, n + 63);
      for (int32_t k = n; k <= last; ++k) {
        if (rng() % 2) px[k] = rpx[k] = fresh_key();
        ASSERT_EQ(heap_insert(k, px, py), reference::insert(k, rpx, rpy));
      }
      ASSERT_TRUE(same_bits(x, rx)) << "after operation " << op;
      ASSERT_TRUE(same_bits(y, ry)) << "after operation " << op;
    }
  }
}

// Pushes onto growing heaps deep enough for several windows, with keys that
// rise little (random), through whole windows (descending), not at all
// (ascending), ties, and NaN keys scattered on the paths.
TEST(HeapInsert, PushesOntoDeepHeapsMatchReference) {
  std::mt19937_64 rng(2718);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  const int32_t counts[] = {(1 << 17) - 1, (1 << 17) + 3, 300001};
  const auto key = [&](int kind, int32_t i) {
    double k = uniform(rng);
    if (kind == 1) k = -i;
    if (kind == 2) k = i;
    if (kind == 3) k = static_cast<double>(rng() % 16);
    if (kind == 4 && rng() % 64 == 0) k = kNaN;
    if (kind == 5) k = rng() % 2 ? -i : (rng() % 2 ? 0.0 : -0.0);
    return k;
  };
  ForEachDeepHeap(counts, 6, key,
                  [](int32_t count, int kind, std::vector<double> &x,
                     std::vector<double> &y) {
                    std::vector<double> rx = x, ry = y;
                    for (int32_t n = 0; n < count; ++n) {
                      ASSERT_EQ(heap_insert(n, x.data(), y.data()),
                                reference::insert(n, rx.data(), ry.data()));
                      if (n % 4093 == 0) {
                        ASSERT_TRUE(same_bits(x, rx)) << "after insert " << n;
                        ASSERT_TRUE(same_bits(y, ry)) << "after insert " << n;
                      }
                    }
                    ASSERT_TRUE(same_bits(x, rx));
                    ASSERT_TRUE(same_bits(y, ry));
                    if (kind != 4) {
                      ASSERT_TRUE(heap_ordered(x, count));
                    }
                  });
}

// The windows of four ancestors (heap_insert.cc's window ()) against the
// plain rise: the four ancestors a window covers take every order of four
// keys, ties and NaN among them (each of 1, 2, 3, 4 and NaN at each), the
// held key every rank among them (below all, equal to each, between,
// above all, NaN), and the neighbours before n an ascending run or not;
// once for a position's first window and once for its second, reached
// through a first whose keys are all greater.  Above the window one key
// lets a small key on and the rest stop it.  Both arrays match the
// exchange form bit for bit.
TEST(HeapInsert, EveryOrderOfAWindowMatchesAPlainRise) {
  const double keys[] = {1, 2, 3, 4, kNaN};
  const double held[] = {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, kNaN};
  const struct {
    const char *name;
    int32_t n;
    int first;  // the window covers levels first .. first + 3 above n
  } windows[] = {
      {"the first window, then two plain levels", 63, 1},
      {"the second window, then the root", 511, 5},
  };
  for (const auto &w : windows) {
    SCOPED_TRACE(w.name);
    const int top = depth_of(w.n);  // the root's level above n
    for (int order = 0; order < 625; ++order) {
      for (const double v : held) {
        for (const bool run : {false, true}) {
          std::vector<double> x(w.n + 1, 50.0), y(w.n + 1);
          for (int32_t i = 0; i <= w.n; ++i) y[i] = 1000 + i;
          put_bits(&y[w.n], 0x7FF0000000000001ull);  // a signalling NaN
          for (int j = 1; j <= 3; ++j) x[w.n - j] = run ? -j : j - 4.0;
          for (int level = 1, digits = order; level <= top; ++level) {
            double &key = x[ancestor(w.n, level)];
            if (level < w.first) {
              key = 100;
            } else if (level < w.first + 4) {
              key = keys[digits % 5];
              digits /= 5;
            } else {
              key = level == w.first + 4 ? 0.75 : 0;
            }
          }
          x[w.n] = v;
          std::vector<double> rx = x, ry = y;
          ASSERT_EQ(heap_insert(w.n, x.data(), y.data()), w.n + 1);
          reference::insert(w.n, rx.data(), ry.data());
          ASSERT_TRUE(same_bits(x, rx))
              << "order " << order << ", key " << v << ", run " << run;
          ASSERT_TRUE(same_bits(y, ry))
              << "order " << order << ", key " << v << ", run " << run;
        }
      }
    }
  }
}

// Pushes where y overlaps x at an offset (each exchange then moves keys
// through the companions): the exchange form's result, bit for bit.
TEST(HeapInsert, OverlappingArraysMatchReference) {
  std::mt19937_64 rng(404);
  for (int32_t offset : {1, 2, 5, 17, 150, -1, -3, -40}) {
    SCOPED_TRACE("offset " + std::to_string(offset));
    const int32_t count = 300;
    const size_t pad = 160;
    std::vector<double> buf(count + 2 * pad);
    for (double &d : buf) d = static_cast<double>(rng() % 9) - 4;
    for (int k = 0; k < 6; ++k) buf[rng() % buf.size()] = kNaN;
    std::vector<double> ref = buf;
    double *x = buf.data() + pad, *rx = ref.data() + pad;
    for (int32_t n = 0; n < count; ++n) {
      ASSERT_EQ(heap_insert(n, x, x + offset),
                reference::insert(n, rx, rx + offset));
      ASSERT_TRUE(same_bits(buf, ref)) << "after insert " << n;
    }
  }
}

// One array as x and y: every insert changes nothing, deep heaps included.
TEST(HeapInsert, SameArrayChangesNothing) {
  std::vector<double> v(5000);
  for (size_t i = 0; i < v.size(); ++i) v[i] = -static_cast<double>(i);
  v[77] = kNaN;
  const std::vector<double> before = v;
  for (int32_t n = 0; n < static_cast<int32_t>(v.size()); ++n)
    ASSERT_EQ(heap_insert(n, v.data(), v.data()), n + 1);
  EXPECT_TRUE(same_bits(v, before));
}

#if defined(__SSE2__)
// Callers may run with denormals-are-zero and flush-to-zero set (a library
// built with fast-math sets them for the whole process): pairs must still
// move bit for bit.  Comparisons then see subnormals as zeros, in the
// reference too.
TEST(HeapInsert, SubnormalsMoveUnchangedUnderDenormalsAreZero) {
  std::mt19937_64 rng(5);
  const int32_t count = 20000;
  std::vector<double> x(count), y(count);
  for (int32_t i = 0; i < count; ++i) {
    const uint64_t mantissa = (rng() & 0x000FFFFFFFFFFFFFull) | 1;
    put_bits(&x[i], rng() % 2 ? mantissa : mantissa | 0x8000000000000000ull);
    if (rng() % 4 == 0) x[i] = static_cast<double>(rng() % 5) - 2;
    put_bits(&y[i], mantissa);
  }
  std::vector<double> rx = x, ry = y;
  const unsigned csr = _mm_getcsr();
  _mm_setcsr(csr | 0x8040);  // flush-to-zero, denormals-are-zero
  for (int32_t n = 0; n < count; ++n) {
    heap_insert(n, x.data(), y.data());
    reference::insert(n, rx.data(), ry.data());
  }
  _mm_setcsr(csr);
  EXPECT_TRUE(same_bits(x, rx));
  EXPECT_TRUE(same_bits(y, ry));
}
#endif

// The heap of arrival_heap.h against a plain model: the triples in a list,
// whose first in (key, arrival) order each pop must give, bit for bit
// (signed zeros tie and leave by arrival); heap order and the multiset of
// triples hold after every build, insertion and pop.
struct Triple {
  double x, y;
  uint32_t s;
};
bool in_order(const Triple &a, const Triple &b) {
  return a.x < b.x || (a.x == b.x && a.s < b.s);
}
::testing::AssertionResult arrival_heap_ordered(int32_t n, const double *x,
                                                const uint32_t *s) {
  for (int32_t c = 1; c < n; ++c) {
    const int32_t p = (c - 1) / 2;
    if (x[c] < x[p] || (x[c] == x[p] && s[c] < s[p]))
      return ::testing::AssertionFailure()
             << "child " << c << " before its parent " << p;
  }
  return ::testing::AssertionSuccess();
}

TEST(ArrivalHeap, MatchesThePlainModel) {
  const double alphabet[] = {0.0,  -0.0, 1.0,   1.0,    2.0,
                             -1.5, kInf, -kInf, 1e-310, 3.0};
  std::mt19937_64 rng(17);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int32_t n0 = static_cast<int32_t>(rng() % 50);
    const int32_t room = n0 + 100;
    std::vector<double> x(room), y(room);
    std::vector<uint32_t> s(room);
    std::vector<Triple> model;
    uint32_t next = 0;
    for (int32_t j = 0; j < n0; ++j) {
      x[j] = alphabet[rng() % std::size(alphabet)];
      y[j] = from_bits(rng());
      s[j] = next++;
      model.push_back({x[j], y[j], s[j]});
    }
    arrival_heap_build(n0, x.data(), y.data(), s.data());
    int32_t n = n0;
    ASSERT_TRUE(arrival_heap_ordered(n, x.data(), s.data()));
    for (int step = 0; step < 100; ++step) {
      if (n > 0 && rng() % 2 == 0) {
        const auto first =
            std::min_element(model.begin(), model.end(), in_order);
        ASSERT_EQ(arrival_heap_del_min(n, x.data(), y.data(), s.data()), n - 1);
        --n;
        EXPECT_EQ(bits(x[n]), bits(first->x));
        EXPECT_EQ(bits(y[n]), bits(first->y));
        EXPECT_EQ(s[n], first->s);
        model.erase(first);
      } else if (n < room) {
        x[n] = alphabet[rng() % std::size(alphabet)];
        y[n] = from_bits(rng());
        s[n] = next++;
        model.push_back({x[n], y[n], s[n]});
        ASSERT_EQ(arrival_heap_insert(n, x.data(), y.data(), s.data()), n + 1);
        ++n;
      }
      ASSERT_TRUE(arrival_heap_ordered(n, x.data(), s.data()));
      // The same triples, bit for bit, in whatever positions.
      std::vector<uint64_t> held, want;
      for (int32_t p = 0; p < n; ++p) held.push_back(bits(y[p]) ^ s[p]);
      for (const Triple &t : model) want.push_back(bits(t.y) ^ t.s);
      std::sort(held.begin(), held.end());
      std::sort(want.begin(), want.end());
      ASSERT_EQ(held, want);
    }
  }
  // Counts below one touch nothing.
  double x = 1, y = 2;
  uint32_t s = 3;
  EXPECT_EQ(arrival_heap_del_min(0, &x, &y, &s), 0);
  EXPECT_EQ(arrival_heap_insert(-1, &x, &y, &s), 0);
  arrival_heap_build(1, &x, &y, &s);
  EXPECT_EQ(x + y + static_cast<double>(s), 6);
}

// Builds of heaps of many subtrees, with every share of ties (the build
// sifts by the keys first and in the full order where ties are many), of
// triples in arrival order (a construction) and shuffled (a rebuild after
// pushes or pops), against a stable sort by key: heap order after the
// build, then n pops in exactly the sorted order, bit for bit.  The sizes
// fall around the subtrees the build takes one at a time.
TEST(ArrivalHeap, BuildsHeapsOfEveryShareOfTies) {
  const double zeros[] = {0.0, -0.0};
  const struct {
    const char *name;
    uint64_t distinct;  // keys drawn from this many, 0: any double in [0, 1)
  } kinds[] = {
      {"distinct keys", 0}, {"a tie in a thousand", 1000},
      {"16 keys", 16},      {"one key", 1},
      {"signed zeros", 2},  {"tied in the first half", 3},
  };
  const int32_t sizes[] = {2, 3, 5000, 16383, 16384, 16385, 100001};
  std::mt19937_64 rng(31);
  for (const auto &kind : kinds) {
    for (const int32_t n : sizes) {
      for (const bool shuffled : {false, true}) {
        SCOPED_TRACE(std::string(kind.name) + ", n = " + std::to_string(n) +
                     (shuffled ? ", shuffled" : ", in arrival order"));
        std::vector<double> x(n), y(n);
        std::vector<uint32_t> s(n);
        std::vector<Triple> model;
        for (int32_t j = 0; j < n; ++j) {
          if (kind.distinct == 0)
            x[j] = std::uniform_real_distribution<double>(0, 1)(rng);
          else if (kind.distinct == 2)
            x[j] = zeros[rng() % 2];
          else if (kind.distinct == 3)
            x[j] = j < n / 2
                       ? static_cast<double>(rng() % 3)
                       : std::uniform_real_distribution<double>(0, 1)(rng);
          else
            x[j] = static_cast<double>(rng() % kind.distinct);
          y[j] = from_bits(rng());
          s[j] = static_cast<uint32_t>(j);
          model.push_back({x[j], y[j], s[j]});
        }
        if (shuffled) {
          std::vector<Triple> mixed = model;
          std::shuffle(mixed.begin(), mixed.end(), rng);
          for (int32_t j = 0; j < n; ++j) {
            x[j] = mixed[j].x;
            y[j] = mixed[j].y;
            s[j] = mixed[j].s;
          }
        }
        arrival_heap_build(n, x.data(), y.data(), s.data());
        ASSERT_TRUE(arrival_heap_ordered(n, x.data(), s.data()));
        std::stable_sort(
            model.begin(), model.end(),
            [](const Triple &a, const Triple &b) { return a.x < b.x; });
        for (int32_t m = n; m > 0; --m) {
          ASSERT_EQ(arrival_heap_del_min(m, x.data(), y.data(), s.data()),
                    m - 1);
          const Triple &want = model[n - m];
          ASSERT_EQ(bits(x[m - 1]), bits(want.x));
          ASSERT_EQ(bits(y[m - 1]), bits(want.y));
          ASSERT_EQ(s[m - 1], want.s);
        }
      }
    }
  }
}

// Numbering anew: the arrival numbers become 0 to n-1 in the heap's order,
// the triples stay a heap and pop, bit for bit, as before.  The numbers
// before are far apart and high, as after many pushes and pops.
TEST(ArrivalHeap, RenumberingKeepsThePopOrder) {
  const double alphabet[] = {0.0, -0.0, 1.0, 1.0, 2.0, -1.5, kInf, 1e-310};
  std::mt19937_64 rng(37);
  for (const int32_t n : {0, 1, 2, 3, 50, 1000}) {
    SCOPED_TRACE("n = " + std::to_string(n));
    std::vector<double> x(n), y(n);
    std::vector<uint32_t> s(n);
    uint32_t next = 4000000000u;
    for (int32_t j = 0; j < n; ++j) {
      x[j] = alphabet[rng() % std::size(alphabet)];
      y[j] = from_bits(rng());
      s[j] = next;
      next += static_cast<uint32_t>(rng() % 1000) + 1;
    }
    arrival_heap_build(n, x.data(), y.data(), s.data());
    std::vector<double> ox = x, oy = y;
    std::vector<uint32_t> os = s;
    arrival_heap_renumber(n, x.data(), y.data(), s.data());
    ASSERT_TRUE(arrival_heap_ordered(n, x.data(), s.data()));
    for (int32_t m = n; m > 0; --m) {
      arrival_heap_del_min(m, ox.data(), oy.data(), os.data());
      arrival_heap_del_min(m, x.data(), y.data(), s.data());
      ASSERT_EQ(bits(x[m - 1]), bits(ox[m - 1]));
      ASSERT_EQ(bits(y[m - 1]), bits(oy[m - 1]));
      ASSERT_EQ(s[m - 1], static_cast<uint32_t>(n - m));
    }
  }
}

}  // namespace
