// The store of the pairqueue backends (queues, registry) and the checks
// they share, without a host: queues against the exchange-form reference,
// bit for bit after every operation; growth and the limit; ids; the texts
// of the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "argument_checks.h"
#include "capped_memory.h"
#include "double_bits.h"
#include "id_checks.h"
#include "operation_counts.h"
#include "operation_table.h"
#include "pair_checks.h"
#include "queue.h"
#include "reference_heap.h"
#include "refusal_text.h"
#include "registry.h"
#include "registry_cases.h"
#include "special_doubles.h"

namespace {

using queues::Arg;
using queues::Class;
using queues::Object;
using queues::Op;
using queues::PairQueue;
using queues::Refusal;
using queues::Registry;

// Keys with ties, NaN (with a payload), signed zeros, infinities and a
// subnormal; values with a NaN payload and -0.
const double kKeys[] = {kNaN, from_bits(0x7FF8000000000123ull),
                        0.0,  -0.0,
                        1.0,  2.0,
                        2.0,  -1.5,
                        kInf, -kInf,
                        3.0,  1e-310};
// A NaN with its sign bit set, so its pattern differs from both NaNs in kKeys. A value that was
// recomputed instead of copied could lose these bits, and the bitwise comparisons would show it.
const double kPayload = from_bits(0xFFF800000000BEEFull);

// The pairs with a NaN key, in arrival order.
using Waiting = std::deque<std::pair<double, double>>;

// The queue's heap is the reference's first n entries and its NaN pairs
// are `nans`, bit for bit.
::testing::AssertionResult same_as(const PairQueue &q,
                                   const std::vector<double> &x,
                                   const std::vector<double> &y,
                                   const Waiting &nans = {}) {
  if (static_cast<size_t>(q.heap_count()) != x.size() ||
      static_cast<size_t>(q.nan_count()) != nans.size())
    return ::testing::AssertionFailure()
           << "count " << q.heap_count() << " and " << q.nan_count()
           << " NaN, reference " << x.size() << " and " << nans.size();
  for (int32_t p = 0; p < q.heap_count(); ++p)
    if (bits(q.keys()[p]) != bits(x[p]) || bits(q.values()[p]) != bits(y[p]))
      return ::testing::AssertionFailure()
             << "position " << p << ": (" << q.keys()[p] << ", "
             << q.values()[p] << "), reference (" << x[p] << ", " << y[p]
             << ")";
  for (int32_t p = 0; p < q.nan_count(); ++p)
    if (bits(q.nan_keys()[p]) != bits(nans[p].first) ||
        bits(q.nan_values()[p]) != bits(nans[p].second))
      return ::testing::AssertionFailure() << "NaN pair " << p << " differs";
  return ::testing::AssertionSuccess();
}

// The pairs with a number key of keys and values, in order, behind x and
// y; the others behind nans.
void split(const std::vector<double> &keys, const std::vector<double> &values,
           std::vector<double> &x, std::vector<double> &y, Waiting &nans) {
  for (size_t j = 0; j < keys.size(); ++j) {
    if (std::isnan(keys[j])) {
      nans.emplace_back(keys[j], values[j]);
    } else {
      x.push_back(keys[j]);
      y.push_back(values[j]);
    }
  }
}

// Writes pairs to the slots behind the heap, as the shims do.
void write(PairQueue &q, const std::vector<double> &keys,
           const std::vector<double> &values) {
  for (size_t j = 0; j < keys.size(); ++j) {
    q.key_slots()[j] = keys[j];
    q.value_slots()[j] = values[j];
  }
}

// Random constructions, block pushes and pops against the reference: the
// pairs with a number key are the reference heap (a construction is
// heap_build, a block push is reference::push_block of those pairs, a pop
// heap_del_min and gives the pair from the root), those with a NaN key wait
// in arrival order and leave once no number is left.
TEST(PairQueue, MatchesTheReferenceBitForBit) {
  std::mt19937_64 rng(7);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int32_t n = static_cast<int32_t>(rng() % 40);
    std::vector<double> keys(n), values(n);
    for (int32_t j = 0; j < n; ++j) {
      keys[j] = kKeys[rng() % std::size(kKeys)];
      values[j] = rng() % 4 == 0 ? kPayload : j;
    }
    PairQueue q;
    ASSERT_EQ(q.reserve(n, true), PairQueue::Room::kOk);
    write(q, keys, values);
    ASSERT_EQ(q.build_written(n), PairQueue::Room::kOk);
    std::vector<double> x, y;
    Waiting nans;
    split(keys, values, x, y, nans);
    reference::build(static_cast<int32_t>(x.size()), x.data(), y.data());
    ASSERT_TRUE(same_as(q, x, y, nans));
    for (int step = 0; step < 60; ++step) {
      if (q.count() > 0 && rng() % 2 == 0) {
        double key, value;
        q.pop(&key, &value);
        if (rng() % 3 == 0) q.trim();
        double want_key, want_value;
        if (x.empty()) {
          want_key = nans.front().first;
          want_value = nans.front().second;
          nans.pop_front();
        } else {
          want_key = x[0];
          want_value = y[0];
          const int32_t m = reference::del_min(static_cast<int32_t>(x.size()),
                                               x.data(), y.data());
          x.resize(m);
          y.resize(m);
        }
        ASSERT_EQ(bits(key), bits(want_key));
        ASSERT_EQ(bits(value), bits(want_value));
      } else {
        const int32_t more = static_cast<int32_t>(rng() % 5);
        std::vector<double> pushed(more), paired(more);
        for (int32_t j = 0; j < more; ++j) {
          pushed[j] = kKeys[rng() % std::size(kKeys)];
          paired[j] = -static_cast<double>(step);
        }
        ASSERT_EQ(q.reserve(more), PairQueue::Room::kOk);
        write(q, pushed, paired);
        ASSERT_EQ(q.push_written(more), PairQueue::Room::kOk);
        const int32_t before = static_cast<int32_t>(x.size());
        split(pushed, paired, x, y, nans);
        reference::push_block(before, static_cast<int32_t>(x.size()) - before,
                              x.data(), y.data());
      }
      ASSERT_TRUE(same_as(q, x, y, nans));
    }
  }
}

// The order with ties in arrival order, against a plain model: the pairs
// in a list, each with its arrival number, sorted by key (NaN after every
// number, -0 equal to 0) and then by arrival.  Every pop gives the model's
// first pair bit for bit; a mark and restore (an interrupted pop of many)
// and a copy keep the order; a load of the pairs in pop order keeps it.
// With the full counter, and with one of a few numbers that is numbered
// anew every few pushes (the queue's limit as small, refusing the pushes
// beyond it).
struct Arrived {
  double key, value;
  uint64_t order;
};
bool precedes(const Arrived &a, const Arrived &b) {
  const bool an = std::isnan(a.key), bn = std::isnan(b.key);
  if (an != bn) return bn;
  if (!an && a.key != b.key) return a.key < b.key;
  return a.order < b.order;
}

void arrival_ties_match_the_plain_model(int32_t limit, uint64_t numbers) {
  std::mt19937_64 rng(29);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    PairQueue q(limit, numbers);
    ASSERT_TRUE(q.set_ties(queues::Ties::kArrival));
    std::vector<Arrived> model;
    uint64_t arrivals = 0, numbered = 0;
    for (int step = 0; step < 80; ++step) {
      const int what = static_cast<int>(rng() % 8);
      if (what < 3 && !model.empty()) {
        const auto first =
            std::min_element(model.begin(), model.end(), precedes);
        double key, value;
        ASSERT_EQ(bits(*q.first_key()), bits(first->key));
        q.pop(&key, &value);
        ASSERT_EQ(bits(key), bits(first->key));
        ASSERT_EQ(bits(value), bits(first->value));
        model.erase(first);
        if (rng() % 3 == 0) q.trim();
      } else if (what == 3 && !model.empty()) {
        // Pops taken back: the order is as it was.
        const PairQueue::Mark mark = q.mark();
        const int32_t k = static_cast<int32_t>(rng() % q.count()) + 1;
        for (int32_t j = 0; j < k; ++j) {
          double key, value;
          q.pop(&key, &value);
        }
        q.restore(mark);
        ASSERT_EQ(q.count(), static_cast<int32_t>(model.size()));
      } else if (what == 4) {
        PairQueue r;
        ASSERT_EQ(r.assign(q), PairQueue::Room::kOk);
        ASSERT_EQ(r.ties(), queues::Ties::kArrival);
        ASSERT_EQ(q.assign(r), PairQueue::Room::kOk);
      } else {
        const int32_t more = static_cast<int32_t>(rng() % 6);
        if (q.count() + more > limit) {
          ASSERT_EQ(q.reserve(more), PairQueue::Room::kLimit);
          continue;
        }
        ASSERT_EQ(q.reserve(more), PairQueue::Room::kOk);
        for (int32_t j = 0; j < more; ++j) {
          const double key = kKeys[rng() % std::size(kKeys)];
          const double value = static_cast<double>(arrivals);
          q.key_slots()[j] = key;
          q.value_slots()[j] = value;
          model.push_back({key, value, arrivals++});
          numbered += std::isnan(key) ? 0 : 1;
        }
        ASSERT_EQ(q.push_written(more), PairQueue::Room::kOk);
      }
      ASSERT_EQ(q.count(), static_cast<int32_t>(model.size()));
    }
    if (numbers < queues::kArrivalNumbers) {
      ASSERT_GT(numbered, numbers) << "never numbered anew";
    }
    // The rest in pop order, loaded into a new queue, pops the same.
    std::sort(model.begin(), model.end(), precedes);
    PairQueue loaded;
    ASSERT_TRUE(loaded.set_ties(queues::Ties::kArrival));
    ASSERT_EQ(loaded.reserve(static_cast<int64_t>(model.size()), true),
              PairQueue::Room::kOk);
    for (size_t j = 0; j < model.size(); ++j) {
      loaded.key_slots()[j] = model[j].key;
      loaded.value_slots()[j] = model[j].value;
    }
    ASSERT_EQ(loaded.adopt_written(static_cast<int32_t>(model.size())),
              PairQueue::Room::kOk);
    for (const Arrived &a : model) {
      double key, value;
      q.pop(&key, &value);
      ASSERT_EQ(bits(key), bits(a.key));
      ASSERT_EQ(bits(value), bits(a.value));
      loaded.pop(&key, &value);
      ASSERT_EQ(bits(key), bits(a.key));
      ASSERT_EQ(bits(value), bits(a.value));
    }
  }
}

TEST(PairQueue, ArrivalTiesMatchThePlainModel) {
  const struct {
    const char *name;
    int32_t limit;
    uint64_t numbers;
  } cases[] = {
      {"the full counter", queues::kMaxPairs, queues::kArrivalNumbers},
      {"a counter of 24 numbers", 24, 24},
  };
  for (const auto &t : cases) {
    SCOPED_TRACE(t.name);
    arrival_ties_match_the_plain_model(t.limit, t.numbers);
  }
}

// The NaN pairs' storage follows what they hold: it grows from nothing,
// and once they are popped it shrinks back to the floor; a queue that never
// held a NaN holds no storage for them, and one with ties "any" none for
// arrival numbers.
TEST(PairQueue, NanPairsStorageFollowsWhatIsHeld) {
  PairQueue q;
  const double one = 1;
  ASSERT_EQ(q.reserve(1), PairQueue::Room::kOk);
  q.key_slots()[0] = one;
  q.value_slots()[0] = one;
  ASSERT_EQ(q.push_written(1), PairQueue::Room::kOk);
  EXPECT_EQ(q.bytes(), 16 * 16);
  for (int j = 0; j < 1000; ++j) {
    ASSERT_EQ(q.reserve(1), PairQueue::Room::kOk);
    q.key_slots()[0] = kNaN;
    q.value_slots()[0] = j;
    ASSERT_EQ(q.push_written(1), PairQueue::Room::kOk);
  }
  EXPECT_EQ(q.nan_count(), 1000);
  EXPECT_LE(q.bytes(), 16 * 16 + 16 * 2048);
  double key, value;
  q.pop(&key, &value);
  EXPECT_EQ(key, 1);
  for (int j = 0; j < 1000; ++j) {
    q.pop(&key, &value);
    ASSERT_EQ(value, j);
    q.trim();
  }
  EXPECT_EQ(q.bytes(), 16 * 16 + 16 * 16);
  PairQueue a;
  ASSERT_TRUE(a.set_ties(queues::Ties::kArrival));
  ASSERT_EQ(a.reserve(100, true), PairQueue::Room::kOk);
  EXPECT_EQ(a.bytes(), 20 * 100);
}

// Pushes one at a time from empty: the capacity at least doubles, starts
// at the floor, never exceeds twice the count (above the floor) while the
// queue only grows; pops shrink it to half while three quarters are
// unused, never below the floor.
TEST(PairQueue, GrowsAndShrinksGeometrically) {
  PairQueue q;
  EXPECT_EQ(q.capacity(), 0);
  int reallocations = 0;
  for (int32_t n = 1; n <= 5000; ++n) {
    const int32_t before = q.capacity();
    ASSERT_EQ(q.reserve(1), PairQueue::Room::kOk);
    q.key_slots()[0] = n;
    q.value_slots()[0] = n;
    q.push_written(1);
    if (q.capacity() != before) {
      ++reallocations;
      EXPECT_GE(q.capacity(), 2 * before);
    }
    EXPECT_LE(q.capacity(), std::max(16, 2 * q.count()));
    EXPECT_EQ(q.bytes(), 16 * int64_t{q.capacity()});
  }
  EXPECT_EQ(q.capacity(), 8192);
  EXPECT_EQ(reallocations, 10);  // 16, 32, ..., 8192
  double key, value;
  for (int32_t n = 5000; n > 0; --n) {
    q.pop(&key, &value);
    q.trim();
    EXPECT_EQ(key, 5001 - n);
    EXPECT_TRUE(q.capacity() <= 16 || q.count() >= q.capacity() / 4)
        << "count " << q.count() << ", capacity " << q.capacity();
  }
  EXPECT_EQ(q.capacity(), 16);
}

TEST(PairQueue, ReservesExactlyWhatAConstructionNeeds) {
  PairQueue q;
  ASSERT_EQ(q.reserve(1000, true), PairQueue::Room::kOk);
  EXPECT_EQ(q.capacity(), 1000);
  ASSERT_EQ(q.reserve(0), PairQueue::Room::kOk);
  ASSERT_EQ(q.reserve(-5), PairQueue::Room::kOk);
  EXPECT_EQ(q.capacity(), 1000);
}

// The limit, reached with a small one: exactly `limit` pairs fit, one more
// is refused and changes nothing; growth stops at the limit.
TEST(PairQueue, HoldsUpToItsLimitAndRefusesOneMore) {
  PairQueue q(40);
  ASSERT_EQ(q.reserve(33), PairQueue::Room::kOk);
  for (int j = 0; j < 33; ++j) q.key_slots()[j] = q.value_slots()[j] = 33 - j;
  q.push_written(33);
  const std::vector<double> x(q.keys(), q.keys() + 33);
  EXPECT_EQ(q.reserve(8), PairQueue::Room::kLimit);
  EXPECT_EQ(q.count(), 33);
  EXPECT_TRUE(std::equal(x.begin(), x.end(), q.keys()));
  ASSERT_EQ(q.reserve(7), PairQueue::Room::kOk);
  EXPECT_EQ(q.capacity(), 40);  // doubling stops at the limit
  for (int j = 0; j < 7; ++j) q.key_slots()[j] = q.value_slots()[j] = j;
  q.push_written(7);
  EXPECT_EQ(q.count(), 40);
  EXPECT_EQ(q.reserve(1), PairQueue::Room::kLimit);
  EXPECT_EQ(q.reserve(0), PairQueue::Room::kOk);
  EXPECT_EQ(PairQueue(-3).limit(), 0);
  EXPECT_EQ(PairQueue(queues::kMaxPairs).limit(), 1 << 30);
}

TEST(PairQueue, AssignCopiesPairsAndPositions) {
  PairQueue a, b;
  ASSERT_EQ(a.reserve(5, true), PairQueue::Room::kOk);
  write(a, {5, 3, 1, 4, -0.0}, {1, 2, 3, 4, kPayload});
  a.build_written(5);
  ASSERT_EQ(b.reserve(100), PairQueue::Room::kOk);
  write(b, {9}, {9});
  b.push_written(1);
  ASSERT_EQ(b.assign(a), PairQueue::Room::kOk);
  ASSERT_EQ(b.count(), 5);
  for (int p = 0; p < 5; ++p) {
    EXPECT_EQ(bits(b.keys()[p]), bits(a.keys()[p]));
    EXPECT_EQ(bits(b.values()[p]), bits(a.values()[p]));
  }
  double key, value;
  b.pop(&key, &value);
  EXPECT_EQ(a.count(), 5);
  PairQueue empty;
  ASSERT_EQ(b.assign(empty), PairQueue::Room::kOk);
  EXPECT_EQ(b.count(), 0);
}

// Near the end of memory, in a child process whose address space is capped
// a little above what it holds: a growth that cannot double grows by what
// it needs; one that cannot be had at all, or a copy, keeps the storage as
// it was, and the queue goes away cleanly afterwards.
#if PAIRHEAP_CAPPED_MEMORY
int capped_growth() {
  constexpr int32_t n = 1 << 22;  // 64 MB of pairs
  PairQueue q;
  if (q.reserve(n, true) != PairQueue::Room::kOk) return 10;
  for (int32_t j = 0; j < n; ++j) q.key_slots()[j] = q.value_slots()[j] = j;
  q.build_written(n);
  // Room for n doubles: a doubling takes 2 n, a copy 2 n.
  if (!cap(int64_t{8} * n)) return 11;
  if (q.reserve(1) != PairQueue::Room::kOk || q.capacity() != n + 1) return 12;
  const int64_t bytes = q.bytes();
  const int64_t held = address_space();
  // The keys fit, the values not: the grown keys go back.
  if (q.reserve(n / 4 * 3, true) != PairQueue::Room::kMemory) return 13;
  if (q.bytes() != bytes || address_space() > held + 4096) return 14;
  if (q.reserve(n) != PairQueue::Room::kMemory || q.bytes() != bytes) return 15;
  PairQueue copy;
  if (copy.assign(q) != PairQueue::Room::kMemory) return 16;
  if (copy.count() != 0 || copy.bytes() != 0) return 17;
  if (q.count() != n || q.keys()[0] != 0) return 18;
  return 0;
}
#endif

TEST(PairQueue, GrowsByWhatItNeedsNearTheEndOfMemory) {
  PAIRHEAP_EXPECT_CAPPED(capped_growth);
}

TEST(Registry, QueuesCarryItsLimit) {
  Registry r(10);
  double id[2];
  PairQueue *q = r.create<PairQueue>(id);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->limit(), 10);
  EXPECT_EQ(r.limit(), 10);
}

TEST(Checks, PairsOfEveryKindAndCount) {
  const Arg cell = array(Arg::Kind::kOther, "cell", 1, 2);
  const struct {
    const char *name;
    Arg keys, values;
    int32_t count, limit;
    std::string want;  // the message, or the number of pairs
  } cases[] = {
      {"doubles", doubles(2, 3), doubles(6, 1), 0, 100, "6"},
      {"logical and int8", array(Arg::Kind::kLogical, "logical", 1, 2),
       array(Arg::Kind::kNumeric, "int8", 2, 1), 5, 100, "2"},
      {"empty", doubles(0, 0), doubles(1, 0), 7, 7, "0"},
      {"exactly to the limit", doubles(3, 1), doubles(3, 1), 97, 100, "3"},
      {"one beyond the limit", doubles(4, 1), doubles(4, 1), 97, 100,
       "pairqueue: 101 pairs would exceed the limit of 100 per queue."},
      {"cell keys", cell, doubles(1, 2), 0, 100,
       "pairqueue: keys must be a real numeric or logical array, not cell."},
      {"char values", doubles(1, 2), array(Arg::Kind::kOther, "char", 1, 2), 0,
       100,
       "pairqueue: values must be a real numeric or logical array, not "
       "char."},
      {"keys before values", cell, cell, 0, 100,
       "pairqueue: keys must be a real numeric or logical array, not cell."},
      {"complex keys", array(Arg::Kind::kNumeric, "double", 1, 2, true),
       doubles(1, 2), 0, 100, "pairqueue: keys must be real, not complex."},
      {"complex values", doubles(1, 2),
       array(Arg::Kind::kNumeric, "single", 1, 2, true), 0, 100,
       "pairqueue: values must be real, not complex."},
      {"class before count", doubles(1, 3), cell, 0, 100,
       "pairqueue: values must be a real numeric or logical array, not "
       "cell."},
      {"different counts", doubles(1, 3), doubles(2, 1), 0, 100,
       "pairqueue: keys and values must have the same number of elements, "
       "not 3 and 2."},
      {"counts before the limit", doubles(1, 300), doubles(1, 2), 0, 100,
       "pairqueue: keys and values must have the same number of elements, "
       "not 300 and 2."},
      {"beyond 2^30 without any data", doubles(1 << 30, 2), doubles(1 << 30, 2),
       0, queues::kMaxPairs,
       "pairqueue: 2147483648 pairs would exceed the limit of 1073741824 "
       "per queue."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    int32_t n = -1;
    const std::string got = refusal(
        [&] { n = queues::check_pairs(c.keys, c.values, c.count, c.limit); });
    EXPECT_EQ(got == "accepted" ? std::to_string(n) : got, c.want);
  }
}

TEST(Checks, KMustBeAWholeNumberUpToCount) {
  const struct {
    const char *name;
    Arg k;
    double value;
    std::string want;
  } cases[] = {
      {"0", doubles(1, 1), 0, "0"},
      {"-0", doubles(1, 1), -0.0, "0"},
      {"Count", doubles(1, 1), 5, "5"},
      {"int8 3", array(Arg::Kind::kNumeric, "int8", 1, 1), 3, "3"},
      {"Count + 1", doubles(1, 1), 6,
       "pairqueue: k is 6, but the queue holds 5 pairs."},
      {"Inf", doubles(1, 1), kInf,
       "pairqueue: k is Inf, but the queue holds 5 pairs."},
      {"-1", doubles(1, 1), -1,
       "pairqueue: k must be a whole number from 0 to Count, not -1."},
      {"-Inf", doubles(1, 1), -kInf,
       "pairqueue: k must be a whole number from 0 to Count, not -Inf."},
      {"2.5", doubles(1, 1), 2.5,
       "pairqueue: k must be a whole number from 0 to Count, not 2.5."},
      {"NaN", doubles(1, 1), kNaN,
       "pairqueue: k must be a whole number from 0 to Count, not NaN."},
      {"2^31", doubles(1, 1), 2147483648.0,
       "pairqueue: k is 2147483648, but the queue holds 5 pairs."},
      {"near a whole number", doubles(1, 1), 2.0000001,
       "pairqueue: k must be a whole number from 0 to Count, not 2.0000001."},
      {"0.1 + 0.2, which 15 digits do not give back", doubles(1, 1), 0.1 + 0.2,
       "pairqueue: k must be a whole number from 0 to Count, not "
       "0.30000000000000004."},
      {"1x2", doubles(1, 2), 0, "pairqueue: k must be a scalar, not 1x2."},
      {"0x0", doubles(0, 0), 0, "pairqueue: k must be a scalar, not 0x0."},
      {"logical", array(Arg::Kind::kLogical, "logical", 1, 1), 1,
       "pairqueue: k must be a real numeric scalar, not logical."},
      {"char", array(Arg::Kind::kOther, "char", 1, 1), 1,
       "pairqueue: k must be a real numeric scalar, not char."},
      {"complex", array(Arg::Kind::kNumeric, "double", 1, 1, true), 1,
       "pairqueue: k must be real, not complex."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    int32_t k = -1;
    const std::string got = refusal([&] {
      queues::check_k(queues::Class::kPairQueue, c.k);
      k = queues::check_k_value(queues::Class::kPairQueue, c.value, 5);
    });
    EXPECT_EQ(got == "accepted" ? std::to_string(k) : got, c.want);
  }
}

// Every operation of the backend and every method that m-code serves over
// them, with the counts of arguments and results each takes.
TEST(Checks, OperationsAndTheirCounts) {
  const OperationCounts cases[] = {
      {"new", true, 0, 4,
       "pairqueue: pairqueue takes no argument, or keys and values; either may "
       "be followed by \"Ties\" and its value.",
       1, "pairqueue: pairqueue gives at most 1 result, not %d."},
      {"free", true, 0, 0, "pairqueue: delete takes no argument.", 0,
       "pairqueue: delete gives no result."},
      {"push", true, 2, 2, "pairqueue: push takes keys and values.", 0,
       "pairqueue: push gives no result."},
      {"pop", true, 0, 1, "pairqueue: pop takes at most one argument, k.", 2,
       "pairqueue: pop gives at most 2 results, not %d."},
      {"peek", true, 0, 0, "pairqueue: peek takes no argument.", 2,
       "pairqueue: peek gives at most 2 results, not %d."},
      {"count", true, 0, 0, "pairqueue: Count takes no argument.", 1,
       "pairqueue: Count gives at most 1 result, not %d."},
      {"ties", true, 0, 0, "pairqueue: Ties takes no argument.", 1,
       "pairqueue: Ties gives at most 1 result, not %d."},
      {"isempty", true, 0, 0, "pairqueue: isempty takes no argument.", 1,
       "pairqueue: isempty gives at most 1 result, not %d."},
      {"copy", true, 0, 0, "pairqueue: copy takes no argument.", 1,
       "pairqueue: copy gives at most 1 result, not %d."},
      {"contents", true, 0, 0, "pairqueue: contents takes no argument.", 2,
       "pairqueue: contents gives at most 2 results, not %d."},
      {"describe", true, 0, 0, "pairqueue: describe takes no argument.", 3,
       "pairqueue: describe gives at most 3 results, not %d."},
      {"load", true, 2, 2, "pairqueue: load takes keys and values.", 0,
       "pairqueue: load gives no result."},
      {"live", true, 0, 0, "pairqueue: live takes no argument.", 2,
       "pairqueue: live gives at most 2 results, not %d."},
      {"check", true, 0, 0, "pairqueue: check takes no argument.", 0,
       "pairqueue: check gives no result."},
      {"disp", false, 0, 0, "pairqueue: disp takes no argument.", 0,
       "pairqueue: disp gives no result."},
      {"saveobj", false, 0, 0, "pairqueue: saveobj takes no argument.", 1,
       "pairqueue: saveobj gives at most 1 result, not %d."},
      {"loadobj", false, 1, 1, "pairqueue: loadobj takes one argument, s.", 1,
       "pairqueue: loadobj gives at most 1 result, not %d."},
  };
  for (const auto &c : cases) expect_counts(Class::kPairQueue, c);
}

// The option of a construction: its name and value in any case, every
// other refused naming the argument; the tie order chosen.
TEST(Checks, TheTiesOption) {
  const Arg text{Arg::Kind::kOther, "char", false, 1, 4, 4};
  const Arg number{Arg::Kind::kNumeric, nullptr, false, 1, 1, 1};
  const Arg cell{Arg::Kind::kOther, "cell", false, 1, 1, 1};
  const struct {
    const char *what;
    const Arg *name_arg;
    const char *name;
    const Arg *value_arg;
    const char *value;
    const char *want;  // the refusal, or "any" or "arrival"
  } cases[] = {
      {"arrival", &text, "Ties", &text, "arrival", "arrival"},
      {"any case", &text, "tIES", &text, "ARRIVAL", "arrival"},
      {"any", &text, "ties", &text, "Any", "any"},
      {"a name of no option", &text, "Tie", &text, "any",
       "pairqueue: 'Tie' is no option of pairqueue; it takes \"Ties\"."},
      {"a longer name", &text, "Tiess", &text, "any",
       "pairqueue: 'Tiess' is no option of pairqueue; it takes \"Ties\"."},
      {"a number for the name", &number, nullptr, &text, "any",
       "pairqueue: an option name must be a row of characters (\"Ties\"), "
       "not numeric."},
      {"a cell for the name", &cell, nullptr, &text, "any",
       "pairqueue: an option name must be a row of characters (\"Ties\"), "
       "not cell."},
      {"a value of no order", &text, "Ties", &text, "stable",
       "pairqueue: Ties must be \"any\" or \"arrival\", not 'stable'."},
      {"an empty value", &text, "Ties", &text, "",
       "pairqueue: Ties must be \"any\" or \"arrival\", not ''."},
      {"a number for the value", &text, "Ties", &number, nullptr,
       "pairqueue: Ties must be \"any\" or \"arrival\", not numeric."},
      {"a cell for the value", &text, "Ties", &cell, nullptr,
       "pairqueue: Ties must be \"any\" or \"arrival\", not cell."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    queues::Ties got = queues::Ties::kAny;
    const std::string said = refusal([&] {
      got = queues::check_option(*c.name_arg, c.name,
                                 c.name ? std::strlen(c.name) : 0, *c.value_arg,
                                 c.value, c.value ? std::strlen(c.value) : 0);
    });
    if (said == "accepted")
      EXPECT_EQ(got == queues::Ties::kArrival ? "arrival" : "any",
                std::string(c.want));
    else
      EXPECT_EQ(said, c.want);
  }
  // The identifier of every refusal of the option.
  try {
    queues::check_option(text, "x", 1, text, "any", 3);
    ADD_FAILURE() << "accepted";
  } catch (const Refusal &r) {
    EXPECT_EQ(r.id(), "pairqueue:arguments");
  }
}

// Names are judged by their bytes, whatever follows a NUL, and shown as far
// as they are printable, at most 32 characters.
TEST(Checks, NamesThatAreNone) {
  const std::string long_name(40, 'x');
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"pops", "pops"},
      {std::string("pop\0", 4), "pop?"},
      {std::string("pop\0xyz", 7), "pop?xyz"},
      {"", ""},
      {"POP", "POP"},
      {"pop\x80", "pop?"},
      {"\t", "?"},
      {long_name, std::string(32, 'x')},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(refusal([&] {
                queues::operation(queues::Class::kPairQueue, c.name.data(),
                                  c.name.size());
              }),
              "pairqueue: '" + c.shown + "' is no operation of the backend.");
    EXPECT_EQ(refusal([&] {
                queues::method(queues::Class::kPairQueue, c.name.data(),
                               c.name.size());
              }),
              "pairqueue: '" + c.shown + "' is no method of the class.");
  }
}

TEST(Checks, TheQueueArgument) {
  Registry r;
  double id[2];
  PairQueue *q = r.create<PairQueue>(id);
  double stale[2] = {id[0], 2};
  const std::string none =
      "pairqueue: the queue has no storage (it was deleted, or its backend "
      "was unloaded).";
  const struct {
    const char *name;
    Object o;
    std::string want;
  } cases[] = {
      {"live", {true, "pairqueue", 1, id, 2}, "found"},
      {"stale", {true, "pairqueue", 1, stale, 2}, none},
      {"no id (loaded)", {true, "pairqueue", 1, nullptr, 0}, none},
      {"id of three", {true, "pairqueue", 1, id, 3}, none},
      {"array",
       {true, "pairqueue", 2, id, 2},
       "pairqueue: q must be one pairqueue, not an array of 2."},
      {"empty array",
       {true, "pairqueue", 0, nullptr, 0},
       "pairqueue: q must be one pairqueue, not an array of 0."},
      {"another class",
       {false, "containers.Map", 1, id, 2},
       "pairqueue: q must be a pairqueue, not containers.Map."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string got =
        refusal([&] { EXPECT_EQ(&queues::find_queue<PairQueue>(r, c.o), q); });
    EXPECT_EQ(got == "accepted" ? "found" : got, c.want);
  }
  // Without storage is no refusal where nothing needs it.
  const Object loaded{true, "pairqueue", 1, nullptr, 0};
  EXPECT_EQ(queues::find_queue_or_null<PairQueue>(r, loaded), nullptr);
  EXPECT_EQ(refusal([&] {
              queues::check_not_empty(queues::Class::kPairQueue, Op::kPop,
                                      q->count());
            }),
            "pairqueue: pop of an empty queue.");
  EXPECT_EQ(refusal([&] {
              queues::check_not_empty(queues::Class::kPairQueue, Op::kPeek,
                                      q->count());
            }),
            "pairqueue: peek of an empty queue.");
  EXPECT_EQ(
      refusal([&] { queues::check_room(PairQueue::Room::kMemory, *q, 12); }),
      "pairqueue: out of memory for a queue of 12 pairs.");
}

// The registry's cases of every class (registry_cases.h), for pairqueue:
// a pair takes a key and a value.
struct Pairqueue {
  using Stored = PairQueue;
  static constexpr Class kClass = Class::kPairQueue;
  static int64_t grow(PairQueue &q, int32_t n) {
    EXPECT_EQ(q.reserve(n, true), PairQueue::Room::kOk);
    return int64_t{16} * n;
  }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Pairqueue, RegistryOfAClass, Pairqueue);

}  // namespace
