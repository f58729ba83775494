// The store of the idqueue backends without a host: IdQueue through its
// contract, held after every operation against a model kept deliberately
// simple (a map from id to key, the minimum found by a linear scan), the
// registry holding queues of both classes, and the idqueue refusals of the
// checks with their texts and identifiers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "argument_checks.h"
#include "capped_memory.h"
#include "double_bits.h"
#include "id_checks.h"
#include "id_model.h"
#include "id_queue.h"
#include "operation_counts.h"
#include "operation_table.h"
#include "pair_checks.h"
#include "queue.h"
#include "refusal_text.h"
#include "registry.h"
#include "registry_cases.h"
#include "special_doubles.h"

namespace {

using queues::Arg;
using queues::Class;
using queues::IdQueue;
using queues::kLargestId;
using queues::Object;
using queues::Op;
using queues::PairQueue;
using queues::Registry;

const double kPayload = from_bits(0x7FF8000000000123ull);
const double kNegativeNaN = from_bits(0xFFF800000000BEEFull);

// Keys with ties, NaNs with payloads, signed zeros, infinities and a
// subnormal.
const double kKeys[] = {kNaN, kPayload, kNegativeNaN, 0.0,  -0.0,  1.0,
                        2.0,  2.0,      -1.5,         kInf, -kInf, 1e-310};

using Model = IdModel;

// What keys_of calls for its array: keys, sized n.
std::function<double *()> give(std::vector<double> &keys, int32_t n) {
  return [&keys, n] {
    keys.resize(n);
    return keys.data();
  };
}

// The n ids into q's scratch, with keys when given; false when the
// scratch cannot be had.
bool write(IdQueue &q, const std::vector<double> &ids,
           const std::vector<double> &keys = {}) {
  const int32_t n = static_cast<int32_t>(ids.size());
  if (!q.scratch(n, !keys.empty())) return false;
  for (int32_t j = 0; j < n; ++j) {
    q.scratch_ids()[j] = ids[j];
    if (!keys.empty()) q.scratch_keys()[j] = keys[j];
  }
  q.number(n);
  return true;
}

int32_t largest(const std::vector<double> &ids) {
  int32_t most = 0;
  for (double id : ids) most = std::max(most, static_cast<int32_t>(id));
  return most;
}

// update or decrease as the backend makes one: the ids and keys written,
// the room reserved, then the change; false when memory cannot be had.
bool change(IdQueue &q, const std::vector<double> &ids,
            const std::vector<double> &keys, bool decrease) {
  const int32_t n = static_cast<int32_t>(ids.size());
  if (!write(q, ids, keys)) return false;
  if (q.reserve(largest(ids), q.absent(n)) != IdQueue::Room::kOk) return false;
  if (decrease)
    q.decrease(n);
  else
    q.update(n);
  return true;
}

struct Contents {
  std::vector<double> ids, keys;
};

Contents contents_of(const IdQueue &q) {
  Contents c{std::vector<double>(q.count()), std::vector<double>(q.count())};
  EXPECT_TRUE(q.contents(c.ids.data(), c.keys.data()));
  return c;
}

// The queue holds exactly the model: its contents in ascending id, bit for
// bit; the root is the model's minimum; popping a copy of it dry gives the
// model's order.
::testing::AssertionResult holds(const IdQueue &q, const Model &m) {
  if (q.count() != static_cast<int32_t>(m.size()))
    return ::testing::AssertionFailure()
           << "count " << q.count() << ", model " << m.size();
  const Contents c = contents_of(q);
  int32_t j = 0;
  for (const auto &e : m) {
    if (c.ids[j] != e.first || bits(c.keys[j]) != bits(e.second))
      return ::testing::AssertionFailure()
             << "contents " << j << ": (" << c.ids[j] << ", " << c.keys[j]
             << "), model (" << e.first << ", " << e.second << ")";
    ++j;
  }
  if (m.empty()) return ::testing::AssertionSuccess();
  double id, key;
  q.peek(&id, &key);
  const auto root = next_pop(m);
  if (id != root.first || bits(key) != bits(root.second))
    return ::testing::AssertionFailure()
           << "root (" << id << ", " << key << "), model (" << root.first
           << ", " << root.second << ")";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult pops_in_order(const IdQueue &q, Model m) {
  IdQueue copy;
  if (copy.assign(q) != IdQueue::Room::kOk)
    return ::testing::AssertionFailure() << "no copy";
  while (!m.empty()) {
    double id, key;
    copy.pop(&id, &key);
    const auto want = next_pop(m);
    if (id != want.first || bits(key) != bits(want.second))
      return ::testing::AssertionFailure()
             << "popped (" << id << ", " << key << "), model (" << want.first
             << ", " << want.second << ")";
    m.erase(want.first);
  }
  if (copy.count() != 0)
    return ::testing::AssertionFailure() << copy.count() << " left over";
  return ::testing::AssertionSuccess();
}

// Random sequences of every operation against the model, with ids from
// pools of several sizes (so that blocks are sometimes large against the
// queue and sometimes small) and now and then a far one.
TEST(IdQueue, MatchesTheModel) {
  std::mt19937_64 rng(11);
  const int32_t pools[] = {6, 40, 300};
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int32_t pool = pools[round % 3];
    const auto some_id = [&] {
      return rng() % 50 == 0 ? 4096.0 + static_cast<double>(rng() % 4)
                             : 1.0 + static_cast<double>(rng() % pool);
    };
    const auto some_ids = [&](int32_t n) {
      std::vector<double> ids(n);
      for (double &id : ids) id = some_id();
      return ids;
    };
    IdQueue q;
    Model m;
    for (int step = 0; step < 80; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      const int32_t n = static_cast<int32_t>(rng() % (rng() % 4 == 0 ? 40 : 5));
      switch (rng() % 9) {
        case 0:
        case 1:
        case 2: {
          const bool decrease = rng() % 2 == 0;
          const std::vector<double> ids = some_ids(n);
          std::vector<double> keys(n);
          for (double &k : keys) k = kKeys[rng() % std::size(kKeys)];
          ASSERT_TRUE(change(q, ids, keys, decrease));
          apply_change(m, ids.data(), keys.data(), n, decrease);
          break;
        }
        case 3: {
          const std::vector<double> ids = some_ids(n);
          ASSERT_TRUE(write(q, ids));
          std::vector<unsigned char> flags(n, 7);
          const bool remove = rng() % 2 == 0;
          if (remove)
            q.remove(n, flags.data());
          else
            q.has(n, flags.data());
          for (int32_t j = 0; j < n; ++j) {
            const int32_t id = static_cast<int32_t>(ids[j]);
            ASSERT_EQ(flags[j], m.count(id)) << "id " << id;
            if (remove) m.erase(id);
          }
          break;
        }
        case 4: {
          const std::vector<double> ids = some_ids(n);
          ASSERT_TRUE(write(q, ids));
          int32_t absent = -1;
          for (int32_t j = 0; j < n && absent < 0; ++j)
            if (m.count(static_cast<int32_t>(ids[j])) == 0) absent = j;
          std::vector<double> keys;
          ASSERT_EQ(q.keys_of(n, give(keys, n)), absent);
          ASSERT_EQ(keys.size(), absent < 0 ? ids.size() : 0u);
          for (std::size_t j = 0; j < keys.size(); ++j)
            ASSERT_EQ(bits(keys[j]), bits(m[static_cast<int32_t>(ids[j])]));
          break;
        }
        case 5:
        case 6: {
          // pop (q, m): m pops, and now and then all of them back, as
          // an interrupt puts them.
          const int32_t k = static_cast<int32_t>(rng() % (m.size() + 1));
          std::vector<double> ids(k), keys(k);
          Model after = m;
          for (int32_t j = 0; j < k; ++j) {
            q.pop(&ids[j], &keys[j]);
            const auto want = next_pop(after);
            ASSERT_EQ(ids[j], want.first);
            ASSERT_EQ(bits(keys[j]), bits(want.second));
            after.erase(want.first);
          }
          if (rng() % 3 == 0)
            q.restore(k, ids.data(), keys.data());
          else
            m = after;
          break;
        }
        case 7: {
          IdQueue other;
          ASSERT_TRUE(change(other, some_ids(3), {5, 6, 7}, false));
          ASSERT_EQ(other.assign(q), IdQueue::Room::kOk);
          ASSERT_TRUE(holds(other, m));
          ASSERT_EQ(q.assign(other), IdQueue::Room::kOk);
          break;
        }
        case 8:
          ASSERT_TRUE(pops_in_order(q, m));
          break;
      }
      // The backend gives back what is mostly unused after most calls.
      if (rng() % 2 == 0) q.trim();
      ASSERT_TRUE(holds(q, m));
    }
    ASSERT_TRUE(pops_in_order(q, m));
  }
}

// What one change gives: the contents after a first update, then a
// second update or decrease.
struct Change {
  const char *name;
  std::vector<double> ids, keys;  // the first update
  bool decrease;
  std::vector<double> more_ids, more_keys;
  std::vector<double> want_ids, want_keys;  // bit for bit
};

void expect_changes(const std::vector<Change> &cases) {
  for (const Change &c : cases) {
    SCOPED_TRACE(c.name);
    IdQueue q;
    ASSERT_TRUE(change(q, c.ids, c.keys, false));
    ASSERT_TRUE(change(q, c.more_ids, c.more_keys, c.decrease));
    const Contents got = contents_of(q);
    EXPECT_EQ(got.ids, c.want_ids);
    EXPECT_EQ(bits(got.keys), bits(c.want_keys));
  }
}

TEST(IdQueue, UpdateGivesEachIdItsLastKey) {
  expect_changes({
      {"into an empty queue",
       {},
       {},
       false,
       {3, 1, 2},
       {30, 10, 20},
       {1, 2, 3},
       {10, 20, 30}},
      {"a repeated id ends with its last key",
       {},
       {},
       false,
       {5, 5, 5},
       {1, kNaN, -0.0},
       {5},
       {-0.0}},
      {"up, down and to NaN",
       {1, 2, 3},
       {10, 20, 30},
       false,
       {1, 2, 3},
       {50, -5, kPayload},
       {1, 2, 3},
       {50, -5, kPayload}},
      {"an equal key takes the new bits",
       {1, 2},
       {0.0, kNaN},
       false,
       {1, 2},
       {-0.0, kNegativeNaN},
       {1, 2},
       {-0.0, kNegativeNaN}},
      {"held and absent ids together",
       {4},
       {4},
       false,
       {9, 4, 1},
       {9, 40, 1},
       {1, 4, 9},
       {1, 40, 9}},
      {"nothing", {2}, {2}, false, {}, {}, {2}, {2}},
  });
}

TEST(IdQueue, DecreaseChangesAKeyOnlyToAStrictlySmallerOne) {
  expect_changes({
      {"smaller, larger, absent",
       {1, 2},
       {10, 20},
       true,
       {1, 2, 3},
       {5, 25, 30},
       {1, 2, 3},
       {5, 20, 30}},
      {"an equal zero keeps its bits",
       {1, 2},
       {0.0, -0.0},
       true,
       {1, 2},
       {-0.0, 0.0},
       {1, 2},
       {0.0, -0.0}},
      {"a NaN keeps its payload",
       {1},
       {kPayload},
       true,
       {1},
       {kNegativeNaN},
       {1},
       {kPayload}},
      {"a number is smaller than NaN",
       {1},
       {kNaN},
       true,
       {1},
       {kInf},
       {1},
       {kInf}},
      {"NaN is smaller than no number",
       {1},
       {-kInf},
       true,
       {1},
       {kNaN},
       {1},
       {-kInf}},
      {"a repeated id ends with the smallest",
       {},
       {},
       true,
       {4, 4, 4},
       {3, 1, 2},
       {4},
       {1}},
      {"a repeated absent id keeps its first equal key",
       {},
       {},
       true,
       {4, 4},
       {0.0, -0.0},
       {4},
       {0.0}},
      {"a subnormal is smaller than zero",
       {7},
       {0.0},
       true,
       {7},
       {-1e-310},
       {7},
       {-1e-310}},
  });
}

// Ascending key, NaN after every number, ties (-0 and +0, NaN and NaN) by
// ascending id: the same whether the heap was built in one go or grown
// one id at a time.
TEST(IdQueue, PopsByKeyThenId) {
  const std::vector<double> ids = {7, 3, 5, 1, 9, 2, 8, 6};
  const std::vector<double> keys = {kNaN, 0.0,   -0.0, kPayload,
                                    1.0,  -kInf, 0.0,  1.0};
  const std::vector<double> want_ids = {2, 3, 5, 8, 6, 9, 1, 7};
  for (bool one_by_one : {false, true}) {
    SCOPED_TRACE(one_by_one ? "one by one" : "in one go");
    IdQueue q;
    if (one_by_one) {
      for (size_t j = 0; j < ids.size(); ++j)
        ASSERT_TRUE(change(q, {ids[j]}, {keys[j]}, false));
    } else {
      ASSERT_TRUE(change(q, ids, keys, false));
    }
    for (double want : want_ids) {
      double id, key, peeked_id, peeked_key;
      q.peek(&peeked_id, &peeked_key);
      q.pop(&id, &key);
      EXPECT_EQ(id, want);
      EXPECT_EQ(peeked_id, want);
      const size_t at = std::find(ids.begin(), ids.end(), want) - ids.begin();
      EXPECT_EQ(bits(key), bits(keys[at]));
      EXPECT_EQ(bits(peeked_key), bits(keys[at]));
    }
    EXPECT_EQ(q.count(), 0);
  }
}

// remove flags an id held when its turn came (a repeated id: its first
// occurrence only); has flags without changing anything; keys_of names
// the first id not held, or takes an array for the keys and gives them.
TEST(IdQueue, RemoveHasAndKeys) {
  const struct {
    const char *name;
    std::vector<double> ids;
    std::vector<unsigned char> removed, held;
    std::vector<double> left;  // the ids left after remove
    int32_t first_absent;
  } cases[] = {
      {"held ones", {2, 4}, {1, 1}, {1, 1}, {1, 3}, -1},
      {"absent ones", {5, 6}, {0, 0}, {0, 0}, {1, 2, 3, 4}, 0},
      {"a repeated id", {2, 2, 9, 2}, {1, 0, 0, 0}, {1, 1, 0, 1}, {1, 3, 4}, 2},
      {"all, in any order", {4, 1, 3, 2}, {1, 1, 1, 1}, {1, 1, 1, 1}, {}, -1},
      {"none", {}, {}, {}, {1, 2, 3, 4}, -1},
      {"beyond the table", {1000}, {0}, {0}, {1, 2, 3, 4}, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    IdQueue q;
    ASSERT_TRUE(change(q, {1, 2, 3, 4}, {-1, kNaN, 3, -0.0}, false));
    const int32_t n = static_cast<int32_t>(c.ids.size());
    ASSERT_TRUE(write(q, c.ids));
    std::vector<double> keys;
    EXPECT_EQ(q.keys_of(n, give(keys, n)), c.first_absent);
    EXPECT_EQ(keys.size(), c.first_absent < 0 ? c.ids.size() : 0u);
    for (std::size_t j = 0; j < keys.size(); ++j) {
      const double want[] = {-1, kNaN, 3, -0.0};
      EXPECT_EQ(bits(keys[j]), bits(want[static_cast<int>(c.ids[j]) - 1]));
    }
    std::vector<unsigned char> flags(n, 7);
    q.has(n, flags.data());
    EXPECT_EQ(flags, c.held);
    EXPECT_EQ(q.count(), 4);
    q.remove(n, flags.data());
    EXPECT_EQ(flags, c.removed);
    EXPECT_EQ(contents_of(q).ids, c.left);
    if (q.count() > 0) {
      double id, key;
      q.pop(&id, &key);
      EXPECT_EQ(id, c.left[0]);  // -1 of id 1, or the next in the order
    }
  }
}

// absent counts each id not held, a repeated one each time: an upper
// bound of what an update adds.
TEST(IdQueue, AbsentBoundsWhatAnUpdateAdds) {
  IdQueue q;
  ASSERT_TRUE(write(q, {1, 1, 2}));
  EXPECT_EQ(q.absent(3), 3);
  ASSERT_TRUE(change(q, {1}, {1}, false));
  ASSERT_TRUE(write(q, {1, 1, 2, 70}));
  EXPECT_EQ(q.absent(4), 2);
  EXPECT_EQ(q.absent(0), 0);
}

// The ids of a saved queue: the first that comes again, or -1; the table
// is left as it was, so the queue takes them afterwards.
TEST(IdQueue, RepeatedNamesTheFirstIdGivenAgain) {
  const struct {
    const char *name;
    std::vector<double> ids;
    int32_t want;
  } cases[] = {
      {"none", {3, 1, 2}, -1},
      {"one", {1, 2, 1}, 2},
      {"the first of two", {5, 6, 6, 5}, 2},
      {"at once", {9, 9}, 1},
      {"no ids", {}, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    IdQueue q;
    const int32_t n = static_cast<int32_t>(c.ids.size());
    ASSERT_TRUE(write(q, c.ids));
    ASSERT_EQ(q.reserve(largest(c.ids), 0), IdQueue::Room::kOk);
    EXPECT_EQ(q.repeated(n), c.want);
    std::vector<unsigned char> flags(n, 7);
    q.has(n, flags.data());
    EXPECT_EQ(flags, std::vector<unsigned char>(n, 0));
    ASSERT_TRUE(change(q, c.ids, std::vector<double>(n, 1), false));
    EXPECT_TRUE(holds(q, [&] {
      Model m;
      for (double id : c.ids) m[static_cast<int32_t>(id)] = 1;
      return m;
    }()));
  }
}

// The pops of pop (q, m) put back, as an interrupt does: the queue holds
// and pops what it did before.
TEST(IdQueue, RestorePutsThePoppedIdsBack) {
  for (int32_t k : {0, 1, 3, 6}) {
    SCOPED_TRACE("m " + std::to_string(k));
    IdQueue q;
    ASSERT_TRUE(
        change(q, {6, 2, 4, 1, 5, 3}, {kNaN, 2, 2, -0.0, 0.0, 1}, false));
    const Model m = {{1, -0.0}, {2, 2}, {3, 1}, {4, 2}, {5, 0.0}, {6, kNaN}};
    std::vector<double> ids(k), keys(k);
    for (int32_t j = 0; j < k; ++j) q.pop(&ids[j], &keys[j]);
    q.restore(k, ids.data(), keys.data());
    EXPECT_TRUE(holds(q, m));
    EXPECT_TRUE(pops_in_order(q, m));
    // And the queue goes on as one.
    ASSERT_TRUE(change(q, {2}, {-9}, true));
    double id, key;
    q.pop(&id, &key);
    EXPECT_EQ(id, 2);
  }
}

// A copy holds the same ids and keys and goes its own way; a copy of
// itself, of an empty queue and into a larger one are copies too.
TEST(IdQueue, AssignCopies) {
  IdQueue a;
  ASSERT_TRUE(change(a, {8, 3, 5}, {kPayload, -0.0, 2}, false));
  const Model m = {{3, -0.0}, {5, 2}, {8, kPayload}};
  IdQueue b;
  ASSERT_TRUE(change(b, {1, 2, 3, 4, 900}, {1, 2, 3, 4, 5}, false));
  ASSERT_EQ(b.assign(a), IdQueue::Room::kOk);
  EXPECT_TRUE(holds(b, m));
  // The ids b held before and a does not are gone from its table too.
  ASSERT_TRUE(write(b, {1, 2, 4, 900}));
  std::vector<double> keys;
  EXPECT_EQ(b.keys_of(4, give(keys, 4)), 0);
  EXPECT_TRUE(keys.empty());
  std::vector<unsigned char> flags(4, 7);
  b.has(4, flags.data());
  EXPECT_EQ(flags, std::vector<unsigned char>(4, 0));
  double id, key;
  b.pop(&id, &key);
  EXPECT_EQ(id, 3);
  EXPECT_TRUE(holds(a, m));
  ASSERT_EQ(a.assign(a), IdQueue::Room::kOk);
  EXPECT_TRUE(holds(a, m));
  IdQueue empty;
  ASSERT_EQ(a.assign(empty), IdQueue::Room::kOk);
  EXPECT_TRUE(holds(a, {}));
  ASSERT_EQ(empty.assign(b), IdQueue::Room::kOk);
  EXPECT_TRUE(holds(empty, {{5, 2}, {8, kPayload}}));
}

// The table: 4 bytes per id up to the largest held, kept while the queue
// lives (also once it empties); large scratch goes back with trim, and
// storage that is mostly unused.
TEST(IdQueue, StorageAndTrim) {
  IdQueue q;
  EXPECT_EQ(q.bytes(), 0);
  ASSERT_EQ(q.reserve(99999, 0), IdQueue::Room::kOk);
  EXPECT_GE(q.bytes(), 4 * 100000);
  const int64_t table = q.bytes();
  std::vector<double> ids(4000), keys(4000);
  for (int32_t j = 0; j < 4000; ++j) {
    ids[j] = 1 + 25 * j;
    keys[j] = 4000 - j;
  }
  ASSERT_TRUE(change(q, ids, keys, false));
  q.trim();
  const int64_t full = q.bytes();
  EXPECT_GT(full, table);
  // Room for 10^5 ids as doubles (has, key, remove), then with their keys
  // (update, decrease), and back.
  ASSERT_TRUE(q.scratch(100000, false));
  EXPECT_EQ(q.bytes(), full + 8 * 100000);
  ASSERT_TRUE(q.scratch(100000, true));
  EXPECT_EQ(q.bytes(), full + 16 * 100000);
  q.trim();
  EXPECT_EQ(q.bytes(), full);
  for (int32_t j = 0; j < 3990; ++j) {
    double id, key;
    q.pop(&id, &key);
    ASSERT_EQ(id, 1 + 25 * (3999 - j));
    q.trim();
  }
  EXPECT_LT(q.bytes(), full);
  EXPECT_GE(q.bytes(), table);
  for (int32_t j = 0; j < 10; ++j) {
    double id, key;
    q.pop(&id, &key);
  }
  q.trim();
  EXPECT_GE(q.bytes(), table);  // the table stays
  ASSERT_TRUE(change(q, {99999, 1}, {1, 2}, false));
  EXPECT_TRUE(holds(q, {{1, 2}, {99999, 1}}));
}

// The table by id, wherever ids fall: on either side of a page's edge
// (1024 ids of positions on 4 KB pages, 512 of keys), far apart, first
// touched late, and in pages given back by a release and touched again;
// every key bit for bit against the model.
TEST(IdQueue, TableFollowsTheIds) {
  struct Spread {
    const char *name;
    std::vector<double> ids;
  };
  const std::vector<Spread> spreads = {
      {"page edges", {511, 512, 513, 1023, 1024, 1025, 4095, 4096, 4097}},
      {"far apart", {1, 1e3, 1e5, 1e7, 5e7, 2e8}},
      {"2^24 and on", {16777216, 16777217, 3, 16777215}},
  };
  for (const Spread &c : spreads) {
    SCOPED_TRACE(c.name);
    IdQueue q;
    Model m;
    for (std::size_t j = 0; j < c.ids.size(); ++j) {
      const std::vector<double> id = {c.ids[j]};
      const std::vector<double> key = {kKeys[j % std::size(kKeys)]};
      // A 32-bit process has not the address space for a table of 2*10^8
      // ids: then the queue is as it was.
      if (!change(q, id, key, false)) {
        ASSERT_EQ(sizeof(void *), 4u);
        ASSERT_TRUE(holds(q, m));
        continue;
      }
      apply_change(m, id.data(), key.data(), 1, false);
      ASSERT_TRUE(holds(q, m));
    }
    ASSERT_TRUE(pops_in_order(q, m));
  }
  // Ids that move on, 1000 at a time: the window held, the pages behind it
  // given back by trim (2^16 ids added and more than twice those held),
  // then ids behind it taken again, and the table still right.
  IdQueue q;
  Model m;
  std::mt19937_64 rng(29);
  for (int32_t first = 1; first < 300000; first += 1000) {
    std::vector<double> ids(1000), keys(1000);
    for (int32_t j = 0; j < 1000; ++j) {
      ids[j] = first + j;
      keys[j] = kKeys[rng() % std::size(kKeys)];
    }
    const bool decrease = rng() % 2 == 0;
    ASSERT_TRUE(change(q, ids, keys, decrease));
    apply_change(m, ids.data(), keys.data(), 1000, decrease);
    while (m.size() > 1500) {
      double id, key;
      q.pop(&id, &key);
      const auto want = next_pop(m);
      ASSERT_EQ(id, want.first);
      ASSERT_EQ(bits(key), bits(want.second));
      m.erase(want.first);
    }
    q.trim();
    if (first % 50000 == 1) {
      ASSERT_TRUE(holds(q, m));
    }
  }
  ASSERT_TRUE(holds(q, m));
  const std::vector<double> back = {1, 4096, 150000, 299999};
  const std::vector<double> back_keys = {-0.0, kPayload, 2, kNegativeNaN};
  ASSERT_TRUE(change(q, back, back_keys, false));
  apply_change(m, back.data(), back_keys.data(), 4, false);
  ASSERT_TRUE(holds(q, m));
  ASSERT_TRUE(pops_in_order(q, m));
}

// The largest id, where the table can be had (a 32-bit process has not the
// address space for it: then the queue is as it was).
TEST(IdQueue, TheLargestId) {
  IdQueue q;
  ASSERT_TRUE(change(q, {2}, {5}, false));
  const double top = kLargestId;
  if (!change(q, {top, 1}, {-1, 9}, false)) {
    EXPECT_EQ(sizeof(void *), 4u);
    EXPECT_TRUE(holds(q, {{2, 5}}));
    return;
  }
  EXPECT_TRUE(holds(q, {{1, 9}, {2, 5}, {kLargestId, -1}}));
  EXPECT_GE(q.bytes(), int64_t{4} * kLargestId);
  double id, key;
  q.pop(&id, &key);
  EXPECT_EQ(id, top);
}

#if PAIRHEAP_CAPPED_MEMORY
// Near the end of memory (capped_memory.h): each reservation, scratch,
// copy and the contents' working memory that cannot be had reports so and
// leaves the queue as it was; the queue works on afterwards.
int capped_reservations() {
  // Ids 5, 10, ..., 5n: too sparse for contents to read the table in order,
  // so that it needs working memory of its own.
  constexpr int32_t n = 1 << 21;
  constexpr int32_t step = 5;
  IdQueue q;
  std::vector<double> ids(n), keys(n);
  for (int32_t j = 0; j < n; ++j) {
    ids[j] = step * (n - j);
    keys[j] = j % 7;
  }
  if (!change(q, ids, keys, false)) return 10;
  q.trim();
  std::vector<double> out_ids(n), out_keys(n);
  if (!q.contents(out_ids.data(), out_keys.data())) return 11;
  const std::vector<uint64_t> before = bits(out_keys);
  const int64_t bytes = q.bytes();
  IdQueue copy;
  if (!change(copy, {3}, {3}, false)) return 12;
  // Room for about 4 MB: less than the entries' or the contents' working
  // memory, a table of 2^24 ids, a scratch of 2^21 or a copy need.
  if (!cap(int64_t{4} << 20)) return 13;
  int64_t grown = bytes;
#if defined(PAIRHEAP_ID_TABLE_RESERVE)
  // Its table grows into address space reserved before the cap for every
  // id (id_table.h): the growth takes none.
  if (q.reserve(1 << 24, 0) != IdQueue::Room::kOk) return 14;
  grown = q.bytes();
#else
  if (q.reserve(1 << 24, 0) != IdQueue::Room::kTable) return 14;
#endif
  if (q.bytes() != grown) return 15;
  if (q.reserve(n, n) != IdQueue::Room::kEntries) return 16;
  if (q.scratch(1 << 21, false)) return 17;
  if (q.bytes() != grown) return 18;
  if (copy.assign(q) == IdQueue::Room::kOk) return 19;
  if (copy.count() != 1) return 20;
  if (q.contents(out_ids.data(), out_keys.data())) return 21;
  if (q.count() != n) return 22;
  // A first table whose keys fit (3.5 MB) but not its positions as well:
  // the keys go back too.
  {
    IdQueue fresh;
    const int64_t space = address_space();
    if (fresh.reserve((1 << 19) - (1 << 16), 0) != IdQueue::Room::kTable)
      return 28;
    if (address_space() != space || fresh.bytes() != 0) return 29;
  }
  // Nothing changed: the queue as it was, bit for bit, once memory is back.
  const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
  if (setrlimit(RLIMIT_AS, &unlimited) != 0) return 23;
  if (!q.contents(out_ids.data(), out_keys.data())) return 24;
  if (bits(out_keys) != before || out_ids[0] != step ||
      out_ids[n - 1] != step * n)
    return 25;
  if (copy.assign(q) != IdQueue::Room::kOk || copy.count() != n) return 26;
  // Key 0, the smallest, and of those the smallest id: step (n - 7 k), k
  // whole.
  double id, key;
  q.pop(&id, &key);
  if (key != 0 || id != step * (n - 7 * ((n - 1) / 7))) return 27;
  return 0;
}
#endif

TEST(IdQueue, ReportsMemoryItCannotHaveAndStaysAsItWas) {
  PAIRHEAP_EXPECT_CAPPED(capped_reservations);
}

// One registry holds queues of both classes: an id finds only a queue of
// its own class, and the counts and bytes are per class.
TEST(Registry, HoldsBothClassesApart) {
  Registry r;
  double p[2], i[2];
  PairQueue *pq = r.create<PairQueue>(p);
  r.claim();
  IdQueue *iq = r.create<IdQueue>(i);
  r.claim();
  ASSERT_TRUE(pq != nullptr && iq != nullptr);
  EXPECT_NE(p[1], i[1]);  // numbers are the registry's, whatever the class
  EXPECT_EQ(r.find<PairQueue>(p, 2), pq);
  EXPECT_EQ(r.find<IdQueue>(i, 2), iq);
  EXPECT_EQ(r.find<IdQueue>(p, 2), nullptr);
  EXPECT_EQ(r.find<PairQueue>(i, 2), nullptr);
  EXPECT_EQ(r.live(Class::kPairQueue), 1u);
  EXPECT_EQ(r.live(Class::kIdQueue), 1u);
  ASSERT_TRUE(change(*iq, {50, 2}, {1, 2}, false));
  ASSERT_EQ(pq->reserve(3, true), PairQueue::Room::kOk);
  EXPECT_EQ(r.bytes(Class::kIdQueue), iq->bytes());
  EXPECT_GE(r.bytes(Class::kIdQueue), 4 * 51);
  EXPECT_EQ(r.bytes(Class::kPairQueue), pq->bytes());
  double j[2];
  IdQueue *second = r.create<IdQueue>(j);
  r.claim();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(r.live(Class::kIdQueue), 2u);
  EXPECT_EQ(r.bytes(Class::kIdQueue), iq->bytes());

  // Released only as its own class.
  r.release(Class::kPairQueue, i, 2);
  r.release(Class::kIdQueue, p, 2);
  EXPECT_EQ(r.find<IdQueue>(i, 2), iq);
  EXPECT_EQ(r.find<PairQueue>(p, 2), pq);
  r.release(Class::kIdQueue, i, 2);
  EXPECT_EQ(r.find<IdQueue>(i, 2), nullptr);
  EXPECT_EQ(r.live(Class::kIdQueue), 1u);
  EXPECT_EQ(r.bytes(Class::kIdQueue), 0);
  EXPECT_EQ(r.live(Class::kPairQueue), 1u);

  // A pending idqueue goes back as a pairqueue does.
  double k[2];
  ASSERT_NE(r.create<IdQueue>(k), nullptr);
  EXPECT_EQ(r.live(Class::kIdQueue), 2u);
  r.release_pending();
  EXPECT_EQ(r.find<IdQueue>(k, 2), nullptr);
  EXPECT_EQ(r.live(Class::kIdQueue), 1u);

  r.release_all();
  EXPECT_EQ(r.live(Class::kIdQueue), 0u);
  EXPECT_EQ(r.live(Class::kPairQueue), 0u);
  EXPECT_EQ(r.find<IdQueue>(j, 2), nullptr);
}

// A refusal's text and identifier.
struct Refused {
  std::string text, id;
};

template <class F>
Refused refused(F f) {
  return {refusal(f), refusal_id(f)};
}

const Arg kLogical = array(Arg::Kind::kLogical, "logical", 1, 2);
const Arg kCell = array(Arg::Kind::kOther, "cell", 1, 2);

TEST(IdChecks, IdsAndKeysOfEveryKindAndCount) {
  const struct {
    const char *name;
    Arg ids;
    bool with_keys;
    Arg keys;
    std::string want;  // the number of ids, or the message
    std::string id;    // the refusal's identifier
  } cases[] = {
      {"doubles", doubles(2, 3), true, doubles(6, 1), "6", ""},
      {"ids alone", doubles(1, 4), false, {}, "4", ""},
      {"int8 ids, logical keys", array(Arg::Kind::kNumeric, "int8", 1, 2), true,
       kLogical, "2", ""},
      {"empty", doubles(0, 0), true, doubles(1, 0), "0", ""},
      {"the most per call",
       doubles(kLargestId, 1),
       false,
       {},
       "1073741824",
       ""},
      {"logical ids", kLogical, true, doubles(1, 2),
       "idqueue: ids must be a real numeric array, not logical.",
       "idqueue:badIds"},
      {"logical ids alone",
       kLogical,
       false,
       {},
       "idqueue: ids must be a real numeric array, not logical.",
       "idqueue:badIds"},
      {"char ids",
       array(Arg::Kind::kOther, "char", 1, 2),
       false,
       {},
       "idqueue: ids must be a real numeric array, not char.",
       "idqueue:badIds"},
      {"complex ids", array(Arg::Kind::kNumeric, "double", 1, 2, true), true,
       doubles(1, 2), "idqueue: ids must be real, not complex.",
       "idqueue:badIds"},
      {"ids before keys", kCell, true, kCell,
       "idqueue: ids must be a real numeric array, not cell.",
       "idqueue:badIds"},
      {"cell keys", doubles(1, 2), true, kCell,
       "idqueue: keys must be a real numeric or logical array, not cell.",
       "idqueue:badKeys"},
      {"complex keys", doubles(1, 2), true,
       array(Arg::Kind::kNumeric, "single", 1, 2, true),
       "idqueue: keys must be real, not complex.", "idqueue:badKeys"},
      {"keys' class before the counts", doubles(1, 3), true, kCell,
       "idqueue: keys must be a real numeric or logical array, not cell.",
       "idqueue:badKeys"},
      {"different counts", doubles(1, 3), true, doubles(2, 1),
       "idqueue: ids and keys must have the same number of elements, not 3 "
       "and 2.",
       "idqueue:badIds"},
      {"beyond the most per call, before anything else",
       doubles(kLargestId + 1, 1), true, kCell,
       "idqueue: 1073741825 ids exceed the limit of 1073741824 per call.",
       "idqueue:limit"},
      {"far beyond",
       doubles(1 << 30, 4),
       false,
       {},
       "idqueue: 4294967296 ids exceed the limit of 1073741824 per call.",
       "idqueue:limit"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    int32_t n = -1;
    const auto judge = [&] {
      n = c.with_keys ? queues::check_ids_keys(c.ids, c.keys)
                      : queues::check_ids(c.ids);
    };
    const Refused got = refused(judge);
    EXPECT_EQ(got.text == "accepted" ? std::to_string(n) : got.text, c.want);
    EXPECT_EQ(got.id == "accepted" ? "" : got.id, c.id);
  }
}

// The values of the ids once converted: whole numbers from 1 to 2^30, the
// first that is none named; the largest given back.
TEST(IdChecks, IdValues) {
  const std::string none =
      "ids must be whole numbers from 1 to 1073741824, not ";
  const struct {
    const char *name;
    std::vector<double> ids;
    std::string want;  // the largest, or the value shown
  } cases[] = {
      {"whole numbers", {3, 9, 2}, "9"},
      {"none", {}, "0"},
      {"the largest id", {1, kLargestId}, "1073741824"},
      {"0", {0}, "0"},
      {"-0", {-0.0}, "-0"},
      {"-1", {-1}, "-1"},
      {"one beyond", {kLargestId + 1.0}, "1073741825"},
      {"2^31", {2147483648.0}, "2147483648"},
      {"a fraction", {1.5}, "1.5"},
      {"near a whole number", {2.0000001}, "2.0000001"},
      {"0.1 + 0.2, which 15 digits do not give back",
       {0.1 + 0.2},
       "0.30000000000000004"},
      {"NaN", {kNaN}, "NaN"},
      {"Inf", {kInf}, "Inf"},
      {"-Inf", {-kInf}, "-Inf"},
      {"the first that is none", {1, 2, 0.5, -3}, "0.5"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    for (bool saved : {false, true}) {
      int32_t most = -1;
      const Refused got = refused([&] {
        most = queues::check_id_values(
            c.ids.data(), static_cast<int32_t>(c.ids.size()), saved);
      });
      if (got.text == "accepted") {
        EXPECT_EQ(std::to_string(most), c.want);
        continue;
      }
      EXPECT_EQ(got.text, std::string("idqueue: ") +
                              (saved ? "the saved Ids must be whole numbers "
                                       "from 1 to 1073741824, not "
                                     : none) +
                              c.want + ".");
      EXPECT_EQ(got.id, saved ? "idqueue:badSaved" : "idqueue:badIds");
    }
  }
}

TEST(IdChecks, AbsentAndRepeatedIds) {
  const struct {
    const char *name;
    std::function<void()> f;
    std::string text, id;
  } cases[] = {
      {"absent", [] { queues::refuse_absent(7); },
       "idqueue: id 7 is not in the queue.", "idqueue:absent"},
      {"absent, the largest id", [] { queues::refuse_absent(kLargestId); },
       "idqueue: id 1073741824 is not in the queue.", "idqueue:absent"},
      {"repeated in a saved queue", [] { queues::refuse_repeated_saved(12); },
       "idqueue: the saved Ids hold 12 more than once.", "idqueue:badSaved"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Refused got = refused(c.f);
    EXPECT_EQ(got.text, c.text);
    EXPECT_EQ(got.id, c.id);
  }
}

// The refusals that both classes share, in the idqueue's words: m, ids,
// an idqueue.
TEST(IdChecks, SharedRefusalsNameTheClass) {
  Registry r;
  double p[2], i[2];
  ASSERT_NE(r.create<PairQueue>(p), nullptr);
  r.claim();
  IdQueue *q = r.create<IdQueue>(i);
  r.claim();
  const Arg logical = array(Arg::Kind::kLogical, "logical", 1, 1);
  const std::string none =
      "idqueue: the queue has no storage (it was deleted, or its backend "
      "was unloaded).";
  const struct {
    const char *name;
    std::function<void()> f;
    std::string text, id;
  } cases[] = {
      {"m of a class", [&] { queues::check_k(Class::kIdQueue, logical); },
       "idqueue: m must be a real numeric scalar, not logical.",
       "idqueue:badM"},
      {"m of a size", [&] { queues::check_k(Class::kIdQueue, doubles(2, 2)); },
       "idqueue: m must be a scalar, not 2x2.", "idqueue:badM"},
      {"m complex",
       [&] {
         queues::check_k(Class::kIdQueue,
                         array(Arg::Kind::kNumeric, "double", 1, 1, true));
       },
       "idqueue: m must be real, not complex.", "idqueue:badM"},
      {"m beyond Count", [&] { queues::check_k_value(Class::kIdQueue, 6, 5); },
       "idqueue: m is 6, but the queue holds 5 ids.", "idqueue:badM"},
      {"m beyond one", [&] { queues::check_k_value(Class::kIdQueue, 2, 1); },
       "idqueue: m is 2, but the queue holds 1 id.", "idqueue:badM"},
      {"m negative", [&] { queues::check_k_value(Class::kIdQueue, -1, 5); },
       "idqueue: m must be a whole number from 0 to Count, not -1.",
       "idqueue:badM"},
      {"another class",
       [&] {
         queues::check_queues(Class::kIdQueue,
                              Object{false, "pairqueue", 1, p, 2});
       },
       "idqueue: q must be an idqueue, not pairqueue.", "idqueue:notQueue"},
      {"an array",
       [&] {
         queues::check_one_queue(Class::kIdQueue,
                                 Object{true, "idqueue", 3, i, 2});
       },
       "idqueue: q must be one idqueue, not an array of 3.",
       "idqueue:notQueue"},
      {"a pairqueue's id never finds an idqueue",
       [&] {
         queues::find_queue<IdQueue>(r, Object{true, "idqueue", 1, p, 2});
       },
       none, "idqueue:noStorage"},
      {"an empty queue",
       [&] { queues::check_not_empty(Class::kIdQueue, Op::kPop, 0); },
       "idqueue: pop of an empty queue.", "idqueue:empty"},
      {"peek of an empty queue",
       [&] { queues::check_not_empty(Class::kIdQueue, Op::kPeek, 0); },
       "idqueue: peek of an empty queue.", "idqueue:empty"},
      {"memory for a queue",
       [&] { queues::refuse_memory(Class::kIdQueue, 12); },
       "idqueue: out of memory for a queue of 12 ids.", "idqueue:outOfMemory"},
      {"memory for the table",
       [&] { queues::refuse_memory_for_table(1073741824); },
       "idqueue: out of memory for the table of ids up to 1073741824.",
       "idqueue:outOfMemory"},
      {"working memory of a call",
       [&] { queues::refuse_memory_for_call(20000000); },
       "idqueue: out of memory for the working memory of a call of 20000000 "
       "ids.",
       "idqueue:outOfMemory"},
      {"memory for results",
       [&] { queues::refuse_memory_for_results(Class::kIdQueue, 12); },
       "idqueue: out of memory for results of 12 ids.", "idqueue:outOfMemory"},
      {"a load into a filled queue",
       [&] { queues::refuse_load_into_filled(Class::kIdQueue); },
       "idqueue: the backend's load takes a new queue, not one with ids.",
       "idqueue:backend"},
      {"no queue",
       [&] { queues::refuse_no_queue(Class::kIdQueue, Op::kUpdate); },
       "idqueue: the backend's update takes the queue after its name.",
       "idqueue:backend"},
      {"no queue to copy into",
       [&] { queues::refuse_no_queue(Class::kIdQueue, Op::kCopy); },
       "idqueue: the backend's copy takes the queue and the new queue after "
       "its name.",
       "idqueue:backend"},
      {"the layout",
       [&] { queues::refuse_layout(Class::kIdQueue, Op::kRemove); },
       "idqueue: the backend's remove takes the method's arguments as one "
       "cell.",
       "idqueue:backend"},
      {"no operation", [&] { queues::refuse_no_operation(Class::kIdQueue); },
       "idqueue: the backend takes an operation name first.",
       "idqueue:backend"},
      {"an operation of the other class",
       [&] { queues::operation(Class::kIdQueue, "push", 4); },
       "idqueue: 'push' is no operation of the backend.", "idqueue:backend"},
      {"a method of the other class",
       [&] { queues::method(Class::kIdQueue, "push", 4); },
       "idqueue: 'push' is no method of the class.", "idqueue:backend"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Refused got = refused(c.f);
    EXPECT_EQ(got.text, c.text);
    EXPECT_EQ(got.id, c.id);
  }
  const Object own{true, "idqueue", 1, i, 2};
  EXPECT_EQ(&queues::find_queue<IdQueue>(r, own), q);
  EXPECT_EQ(queues::find_queue_or_null<PairQueue>(
                r, Object{true, "pairqueue", 1, i, 2}),
            nullptr);
  EXPECT_EQ(queues::check_k_value(Class::kIdQueue, -0.0, 0), 0);
}

// Every operation of the idqueue backend and every method that m-code
// serves over them, with the counts of arguments and results each takes.
TEST(IdChecks, OperationsAndTheirCounts) {
  const OperationCounts cases[] = {
      {"new", true, 0, 2,
       "idqueue: idqueue takes no argument, or ids and keys.", 1,
       "idqueue: idqueue gives at most 1 result, not %d."},
      {"free", true, 0, 0, "idqueue: delete takes no argument.", 0,
       "idqueue: delete gives no result."},
      {"update", true, 2, 2, "idqueue: update takes ids and keys.", 0,
       "idqueue: update gives no result."},
      {"decrease", true, 2, 2, "idqueue: decrease takes ids and keys.", 0,
       "idqueue: decrease gives no result."},
      {"remove", true, 1, 1, "idqueue: remove takes ids.", 1,
       "idqueue: remove gives at most 1 result, not %d."},
      {"has", true, 1, 1, "idqueue: has takes ids.", 1,
       "idqueue: has gives at most 1 result, not %d."},
      {"key", true, 1, 1, "idqueue: key takes ids.", 1,
       "idqueue: key gives at most 1 result, not %d."},
      {"pop", true, 0, 1, "idqueue: pop takes at most one argument, m.", 2,
       "idqueue: pop gives at most 2 results, not %d."},
      {"peek", true, 0, 0, "idqueue: peek takes no argument.", 2,
       "idqueue: peek gives at most 2 results, not %d."},
      {"count", true, 0, 0, "idqueue: Count takes no argument.", 1,
       "idqueue: Count gives at most 1 result, not %d."},
      {"isempty", true, 0, 0, "idqueue: isempty takes no argument.", 1,
       "idqueue: isempty gives at most 1 result, not %d."},
      {"copy", true, 0, 0, "idqueue: copy takes no argument.", 1,
       "idqueue: copy gives at most 1 result, not %d."},
      {"contents", true, 0, 0, "idqueue: contents takes no argument.", 2,
       "idqueue: contents gives at most 2 results, not %d."},
      {"describe", true, 0, 0, "idqueue: describe takes no argument.", 3,
       "idqueue: describe gives at most 3 results, not %d."},
      {"load", true, 2, 2, "idqueue: load takes ids and keys.", 0,
       "idqueue: load gives no result."},
      {"live", true, 0, 0, "idqueue: live takes no argument.", 2,
       "idqueue: live gives at most 2 results, not %d."},
      {"check", true, 0, 0, "idqueue: check takes no argument.", 0,
       "idqueue: check gives no result."},
      {"disp", false, 0, 0, "idqueue: disp takes no argument.", 0,
       "idqueue: disp gives no result."},
      {"saveobj", false, 0, 0, "idqueue: saveobj takes no argument.", 1,
       "idqueue: saveobj gives at most 1 result, not %d."},
      {"loadobj", false, 1, 1, "idqueue: loadobj takes one argument, s.", 1,
       "idqueue: loadobj gives at most 1 result, not %d."},
  };
  for (const auto &c : cases) expect_counts(Class::kIdQueue, c);
}

// The registry's cases of every class (registry_cases.h), for idqueue:
// the ids 1 to n.
struct Idqueue {
  using Stored = IdQueue;
  static constexpr Class kClass = Class::kIdQueue;
  static int64_t grow(IdQueue &q, int32_t n) {
    std::vector<double> ids(n);
    for (int32_t j = 0; j < n; ++j) ids[j] = j + 1;
    EXPECT_TRUE(change(q, ids, ids, false));
    return q.bytes();
  }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Idqueue, RegistryOfAClass, Idqueue);

}  // namespace
