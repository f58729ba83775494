#include "id_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "double_bits.h"
#include "reference_id_heap.h"

namespace {

// Keys as bit patterns.
const uint64_t kPlusZero = 0x0000000000000000ull;
const uint64_t kMinusZero = 0x8000000000000000ull;
const uint64_t kQuietNaN = 0x7FF8000000000000ull;
const uint64_t kNaNPayload = 0x7FF8000000000123ull;
const uint64_t kNegativeNaN = 0xFFF800000000BEEFull;
const uint64_t kSignallingNaN = 0x7FF0000000000001ull;
const uint64_t kInf = 0x7FF0000000000000ull;
const uint64_t kMinusInf = 0xFFF0000000000000ull;
const uint64_t kMax = 0x7FEFFFFFFFFFFFFFull;
const uint64_t kMinusMax = 0xFFEFFFFFFFFFFFFFull;
const uint64_t kSubnormal = 0x0000000000000001ull;
const uint64_t kMinusSubnormal = 0x8000000000000001ull;
const uint64_t kOne = 0x3FF0000000000000ull;
const uint64_t kTwo = 0x4000000000000000ull;
const uint64_t kThree = 0x4008000000000000ull;
const uint64_t kFive = 0x4014000000000000ull;
const uint64_t kSix = 0x4018000000000000ull;
const uint64_t kMinusOne = 0xBFF0000000000000ull;

// Every kind of key: ties, both zeros, infinities, extremes, subnormals,
// NaNs with payloads, of both signs, and a signalling one.
const uint64_t kAlphabet[] = {kPlusZero,   kMinusZero,   kQuietNaN,
                              kNaNPayload, kNegativeNaN, kSignallingNaN,
                              kInf,        kMinusInf,    kMax,
                              kMinusMax,   kSubnormal,   kMinusSubnormal,
                              kOne,        kOne,         kTwo,
                              kThree,      kMinusOne,    kFive};

enum class Op { kUpdate, kDecrease, kRemove, kPop, kPeek, kWrite, kBuild };

struct Step {
  Op op;
  int32_t id;    // update, decrease, remove, write; for pop and peek the id
                 // expected
  uint64_t key;  // update, decrease, write; for pop and peek the key expected
  int want;      // what update, decrease and remove return
};

Step update(int32_t id, uint64_t key, int want) {
  return {Op::kUpdate, id, key, want};
}
Step decrease(int32_t id, uint64_t key, int want) {
  return {Op::kDecrease, id, key, want};
}
Step remove(int32_t id, int want) { return {Op::kRemove, id, 0, want}; }
Step pop(int32_t id, uint64_t key) { return {Op::kPop, id, key, 0}; }
Step peek(int32_t id, uint64_t key) { return {Op::kPeek, id, key, 0}; }
Step write(int32_t id, uint64_t key) { return {Op::kWrite, id, key, 0}; }
Step build() { return {Op::kBuild, 0, 0, 0}; }

struct Case {
  const char *name;
  std::vector<Step> steps;
};

// Each case runs on the core and on the model; every step's result is the
// one written, and after every step but a write the heap is the model's.
// clang-format off
const Case kCases[] = {
  {"pop to empty",
   {update(3, kTwo, 1), update(1, kThree, 1), update(2, kOne, 1),
    pop(2, kOne), pop(3, kTwo), pop(1, kThree)}},
  {"ties go to the smaller id",
   {update(5, kOne, 1), update(2, kOne, 1), update(9, kOne, 1),
    update(4, kTwo, 1), pop(2, kOne), pop(5, kOne), pop(9, kOne),
    pop(4, kTwo)}},
  {"-0 and +0 tie, each keeps its bits",
   {update(4, kMinusZero, 1), update(3, kPlusZero, 1), update(6, kMinusZero, 1),
    pop(3, kPlusZero), pop(4, kMinusZero), pop(6, kMinusZero)}},
  {"every NaN after every number",
   {update(1, kQuietNaN, 1), update(2, kInf, 1), update(3, kNegativeNaN, 1),
    update(4, kMax, 1), pop(4, kMax), pop(2, kInf), pop(1, kQuietNaN),
    pop(3, kNegativeNaN)}},
  {"NaNs tie by id and keep their payloads",
   {update(7, kNaNPayload, 1), update(3, kNegativeNaN, 1),
    update(5, kSignallingNaN, 1), peek(3, kNegativeNaN), pop(3, kNegativeNaN),
    pop(5, kSignallingNaN), pop(7, kNaNPayload)}},
  {"extremes and subnormals in order",
   {update(1, kMax, 1), update(2, kMinusMax, 1), update(3, kInf, 1),
    update(4, kMinusInf, 1), update(5, kSubnormal, 1),
    update(6, kMinusSubnormal, 1), update(7, kPlusZero, 1),
    pop(4, kMinusInf), pop(2, kMinusMax), pop(6, kMinusSubnormal),
    pop(7, kPlusZero), pop(5, kSubnormal), pop(1, kMax), pop(3, kInf)}},
  {"decrease with a smaller key",
   {update(1, kFive, 1), update(2, kThree, 1), decrease(1, kOne, 1),
    pop(1, kOne), pop(2, kThree)}},
  {"decrease with an equal key keeps the bits",
   {update(1, kPlusZero, 1), decrease(1, kMinusZero, 0), peek(1, kPlusZero),
    update(2, kMinusZero, 1), decrease(2, kPlusZero, 0), pop(1, kPlusZero),
    pop(2, kMinusZero)}},
  {"decrease with a larger key changes nothing",
   {update(1, kTwo, 1), update(2, kThree, 1), decrease(1, kFive, 0),
    pop(1, kTwo), pop(2, kThree)}},
  {"decrease with a NaN changes nothing",
   {update(1, kTwo, 1), decrease(1, kQuietNaN, 0), decrease(1, kSignallingNaN, 0),
    pop(1, kTwo)}},
  {"decrease of a NaN with a NaN keeps the payload",
   {update(1, kNaNPayload, 1), decrease(1, kQuietNaN, 0),
    decrease(1, kSignallingNaN, 0), pop(1, kNaNPayload)}},
  {"decrease of a NaN with a number",
   {update(1, kNaNPayload, 1), update(2, kInf, 1), decrease(1, kFive, 1),
    pop(1, kFive), pop(2, kInf)}},
  {"decrease with -Inf to the root",
   {update(1, kOne, 1), update(2, kTwo, 1), update(3, kThree, 1),
    update(4, kFive, 1), update(5, kFive, 1), update(6, kFive, 1),
    decrease(6, kMinusInf, 1), pop(6, kMinusInf), pop(1, kOne)}},
  {"decrease inserts an absent id",
   {decrease(4, kOne, 1), update(2, kTwo, 1), decrease(9, kMinusOne, 1),
    pop(9, kMinusOne), pop(4, kOne), pop(2, kTwo)}},
  {"update with a larger key sinks",
   {update(1, kOne, 1), update(2, kTwo, 1), update(3, kThree, 1),
    update(1, kFive, 0), pop(2, kTwo), pop(3, kThree), pop(1, kFive)}},
  {"update with an equal key takes its bits",
   {update(1, kPlusZero, 1), update(1, kMinusZero, 0), peek(1, kMinusZero),
    update(1, kQuietNaN, 0), update(1, kNegativeNaN, 0),
    pop(1, kNegativeNaN)}},
  {"update of a NaN with a number rises",
   {update(1, kOne, 1), update(2, kQuietNaN, 1), update(2, kMinusOne, 0),
    pop(2, kMinusOne), pop(1, kOne)}},
  {"update with a signalling NaN keeps it",
   {update(1, kOne, 1), update(1, kSignallingNaN, 0), peek(1, kSignallingNaN),
    pop(1, kSignallingNaN)}},
  {"remove of an absent id",
   {remove(8, 0), update(1, kOne, 1), remove(8, 0), remove(2, 0),
    pop(1, kOne), remove(1, 0)}},
  {"remove of the root, the last and a middle entry",
   {update(1, kOne, 1), update(2, kTwo, 1), update(3, kThree, 1),
    update(4, kFive, 1), update(5, kFive, 1), update(6, kThree, 1),
    remove(1, 1), remove(6, 1), remove(3, 1), pop(2, kTwo), pop(4, kFive),
    pop(5, kFive)}},
  {"remove where the last entry rises",
   // Root id 1; below it ids 2 to 5; below id 2 (key 5) ids 6 to 9; id 10
   // (key 3) last, below id 3.  Removing id 7 puts id 10 below id 2, which
   // it passes.
   {update(1, kMinusOne, 1), update(2, kFive, 1), update(3, kTwo, 1),
    update(4, kTwo, 1), update(5, kTwo, 1), update(6, kSix, 1),
    update(7, kSix, 1), update(8, kSix, 1), update(9, kSix, 1),
    update(10, kThree, 1), remove(7, 1), pop(1, kMinusOne), pop(3, kTwo),
    pop(4, kTwo), pop(5, kTwo), pop(10, kThree), pop(2, kFive), pop(6, kSix),
    pop(8, kSix), pop(9, kSix)}},
  {"remove then insert again",
   {update(1, kOne, 1), remove(1, 1), update(1, kTwo, 1), decrease(1, kOne, 1),
    pop(1, kOne)}},
  {"build of none",
   {build()}},
  {"build of one",
   {write(5, kTwo), build(), pop(5, kTwo)}},
  {"build of two",
   {write(5, kTwo), write(2, kOne), build(), pop(2, kOne), pop(5, kTwo)}},
  {"build of five, one level full",
   {write(5, kFive), write(4, kThree), write(3, kQuietNaN), write(2, kOne),
    write(1, kMinusZero), build(), pop(1, kMinusZero), pop(2, kOne),
    pop(4, kThree), pop(5, kFive), pop(3, kQuietNaN)}},
  {"build of seven, a partial group",
   {write(7, kOne), write(6, kTwo), write(5, kThree), write(4, kFive),
    write(3, kMinusOne), write(2, kPlusZero), write(1, kMinusZero), build(),
    pop(3, kMinusOne), pop(1, kMinusZero), pop(2, kPlusZero), pop(7, kOne),
    pop(6, kTwo), pop(5, kThree), pop(4, kFive)}},
  {"a write twice takes its last key",
   {write(3, kOne), write(4, kTwo), write(3, kFive), build(), pop(4, kTwo),
    pop(3, kFive)}},
  {"writes onto a held heap, then a build",
   {update(1, kOne, 1), update(2, kTwo, 1), update(3, kThree, 1),
    write(1, kFive), write(9, kMinusOne), build(), pop(9, kMinusOne),
    pop(2, kTwo), pop(3, kThree), pop(1, kFive)}},
};
// clang-format on

void run_case(const Case &c) {
  OwnedIdHeap owned(32, 32);
  id_heap *h = owned.get();
  reference::IdQueue model;
  std::vector<int32_t> ids;
  for (int32_t id = 1; id < owned.table(); ++id) ids.push_back(id);
  for (size_t s = 0; s < c.steps.size(); ++s) {
    const Step &step = c.steps[s];
    SCOPED_TRACE("step " + std::to_string(s));
    const double key = as_key(step.key);
    switch (step.op) {
      case Op::kUpdate:
        EXPECT_EQ(id_heap_update(h, step.id, key), step.want);
        model.update(step.id, step.key);
        break;
      case Op::kDecrease:
        EXPECT_EQ(id_heap_decrease(h, step.id, key), step.want);
        model.decrease(step.id, step.key);
        break;
      case Op::kRemove:
        EXPECT_EQ(id_heap_remove(h, step.id), step.want);
        model.remove(step.id);
        break;
      case Op::kPop:
      case Op::kPeek: {
        ASSERT_GE(h->count, 1);
        int32_t id = 0;
        double got = 0;
        if (step.op == Op::kPop) {
          id_heap_pop(h, &id, &got);
          model.pop();
        } else {
          id_heap_peek(h, &id, &got);
        }
        EXPECT_EQ(id, step.id);
        EXPECT_EQ(bits(&got, 1)[0], step.key) << std::hex << bits(&got, 1)[0];
        break;
      }
      case Op::kWrite:
        id_heap_write(h, step.id, key);
        model.update(step.id, step.key);
        continue;  // out of order until the build
      case Op::kBuild:
        id_heap_build(h);
        break;
    }
    ASSERT_EQ(id_heap_fault(owned.heap(), model, ids), "");
  }
}

TEST(IdHeap, TableOfCases) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    run_case(c);
  }
}

// The image sorts as the model's order does: for every two keys of the
// alphabet, a smaller image exactly when the key comes first (same id), equal
// images exactly when neither does.
TEST(IdHeap, OrderImageSortsAsTheKeys) {
  for (uint64_t a : kAlphabet)
    for (uint64_t b : kAlphabet) {
      SCOPED_TRACE(::testing::Message()
                   << std::hex << "0x" << a << " against 0x" << b);
      const uint64_t oa = id_heap_order(as_key(a));
      const uint64_t ob = id_heap_order(as_key(b));
      EXPECT_EQ(oa < ob, reference::id_before(a, 1, b, 1));
      EXPECT_EQ(oa == ob, !reference::id_before(a, 1, b, 1) &&
                              !reference::id_before(b, 1, a, 1));
    }
}

// One random operation of every kind on the core and the model: ids from
// [1, ids], keys from the alphabet or, with `spread`, random numbers among
// them.  Writes come in runs closed by a build.
class RandomRun {
 public:
  RandomRun(uint64_t seed, int32_t ids, bool spread)
      : rng_(seed), ids_(ids), spread_(spread), owned_(ids, ids + 1) {
    for (int32_t id = 1; id <= ids; ++id) all_.push_back(id);
  }

  id_heap *heap() { return owned_.get(); }
  const reference::IdQueue &model() const { return model_; }

  // Gives id the key `value` in the core and the model alike.
  void update(int32_t id, double value) {
    const uint64_t key = bits(&value, 1)[0];
    id_heap_update(owned_.get(), id, as_key(key));
    model_.update(id, key);
  }
  const std::vector<int32_t> &all() const { return all_; }

  // One operation; false and a message in `what` when the core and the
  // model disagree on a result.
  bool step(std::string *what) {
    id_heap *h = owned_.get();
    const int32_t id = 1 + static_cast<int32_t>(rng_() % ids_);
    const uint64_t key = next_key();
    const double k = as_key(key);
    const int kind = static_cast<int>(rng_() % 16);
    std::ostringstream out;
    if (kind < 4) {
      const int got = id_heap_update(h, id, k), want = model_.update(id, key);
      if (got != want) out << "update " << id << ": " << got;
    } else if (kind < 8) {
      const int got = id_heap_decrease(h, id, k),
                want = model_.decrease(id, key);
      if (got != want) out << "decrease " << id << ": " << got;
    } else if (kind < 10) {
      const int got = id_heap_remove(h, id), want = model_.remove(id);
      if (got != want) out << "remove " << id << ": " << got;
    } else if (kind < 14) {
      if (h->count > 0) {
        int32_t got_id = 0;
        double got_key = 0;
        const bool popping = kind < 13;
        if (popping)
          id_heap_pop(h, &got_id, &got_key);
        else
          id_heap_peek(h, &got_id, &got_key);
        const auto want = popping ? model_.pop() : model_.peek();
        if (got_id != want.first || bits(&got_key, 1)[0] != want.second)
          out << (popping ? "pop" : "peek") << ": id " << got_id << ", want "
              << want.first;
      }
    } else if (kind < 15) {
      // A run of writes and its build.
      const int32_t run = static_cast<int32_t>(rng_() % 8);
      for (int32_t j = 0; j < run; ++j) {
        const int32_t wid = 1 + static_cast<int32_t>(rng_() % ids_);
        const uint64_t wkey = next_key();
        id_heap_write(h, wid, as_key(wkey));
        model_.update(wid, wkey);
      }
      id_heap_build(h);
    } else {
      // A bulk update, one way or the other by the rule.
      const int32_t k = static_cast<int32_t>(rng_() % (ids_ / 2 + 2));
      std::vector<int32_t> bulk_ids(k);
      std::vector<uint64_t> bulk_keys(k);
      for (int32_t j = 0; j < k; ++j) {
        bulk_ids[j] = 1 + static_cast<int32_t>(rng_() % ids_);
        bulk_keys[j] = next_key();
        model_.update(bulk_ids[j], bulk_keys[j]);
      }
      const std::vector<double> keys = from_bits(bulk_keys);
      id_heap_update_many(h, k, bulk_ids.data(), keys.data());
    }
    *what = out.str();
    return what->empty();
  }

 private:
  uint64_t next_key() {
    if (spread_ && rng_() % 4 != 0) {
      double d = static_cast<double>(rng_() % 1000000) / 7.0 - 50000.0;
      return bits(&d, 1)[0];
    }
    return kAlphabet[rng_() % std::size(kAlphabet)];
  }

  std::mt19937_64 rng_;
  int32_t ids_;
  bool spread_;
  OwnedIdHeap owned_;
  reference::IdQueue model_;
  std::vector<int32_t> all_;
};

// Long random runs on few ids (every operation meets held and absent ids,
// ties and NaNs): the heap is the model's, bit for bit, after every step.
TEST(IdHeap, RandomRunsMatchTheModel) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    for (int32_t ids : {1, 2, 5, 17, 64}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", ids " +
                   std::to_string(ids));
      RandomRun run(seed * 1000 + ids, ids, seed % 2 == 0);
      for (int s = 0; s < 600; ++s) {
        std::string what;
        ASSERT_TRUE(run.step(&what)) << "step " << s << ": " << what;
        ASSERT_EQ(id_heap_fault(*run.heap(), run.model(), run.all()), "")
            << "after step " << s;
      }
    }
  }
}

// Deep heaps (several levels of prefetching, groups of four at every
// level): the same operations, checked in full every few hundred steps, then
// drained against the model.
TEST(IdHeap, DeepRandomRunsMatchTheModel) {
  for (int32_t ids : {3000, 20000}) {
    for (bool spread : {true, false}) {
      SCOPED_TRACE("ids " + std::to_string(ids) + (spread ? ", spread" : ""));
      RandomRun run(ids + spread, ids, spread);
      id_heap *h = run.heap();
      // Fill most ids first, then mix.
      std::string what;
      for (int32_t id = 1; id <= ids; id += 1 + (id % 3 == 0))
        run.update(id, spread ? id * 7919 % 1000 : id % 16);
      ASSERT_EQ(id_heap_fault(*h, run.model(), run.all()), "");
      for (int s = 0; s < 6000; ++s) {
        ASSERT_TRUE(run.step(&what)) << "step " << s << ": " << what;
        if (s % 997 == 0) {
          ASSERT_EQ(id_heap_fault(*h, run.model(), run.all()), "")
              << "after step " << s;
        }
      }
      ASSERT_EQ(id_heap_fault(*h, run.model(), run.all()), "");
    }
  }
}

// A bulk update applied one pair at a time, by writes and one build, and
// by id_heap_update_many (whichever way its rule picks), on three copies of
// one heap: all three hold the model's pairs.  Likewise a bulk decrease,
// one pair at a time and by id_heap_decrease_many.
TEST(IdHeap, BulkChangeEitherWay) {
  std::mt19937_64 rng(77);
  for (bool lower : {false, true}) {
    for (int32_t n : {0, 1, 2, 10, 100, 1000}) {
      for (int32_t k : {0, 1, 2, 3, 50, 200, 2000}) {
        SCOPED_TRACE(std::string(lower ? "decrease" : "update") + ", n " +
                     std::to_string(n) + ", k " + std::to_string(k));
        const int32_t table = 2 * (n + k) + 2;
        OwnedIdHeap one(n + k, table), bulk(n + k, table), ruled(n + k, table);
        reference::IdQueue model;
        for (int32_t j = 0; j < n; ++j) {
          const int32_t id = 1 + static_cast<int32_t>(rng() % (table - 1));
          const uint64_t key = kAlphabet[rng() % std::size(kAlphabet)];
          for (OwnedIdHeap *o : {&one, &bulk, &ruled})
            id_heap_update(o->get(), id, as_key(key));
          model.update(id, key);
        }
        std::vector<int32_t> ids(k);
        std::vector<uint64_t> keys(k);
        for (int32_t j = 0; j < k; ++j) {
          ids[j] = 1 + static_cast<int32_t>(rng() % (table - 1));
          keys[j] = kAlphabet[rng() % std::size(kAlphabet)];
          if (lower)
            model.decrease(ids[j], keys[j]);
          else
            model.update(ids[j], keys[j]);
        }
        const std::vector<double> d = from_bits(keys);
        std::vector<OwnedIdHeap *> checked{&one, &ruled};
        if (lower) {
          for (int32_t j = 0; j < k; ++j)
            id_heap_decrease(one.get(), ids[j], d[j]);
          id_heap_decrease_many(ruled.get(), k, ids.data(), d.data());
        } else {
          for (int32_t j = 0; j < k; ++j)
            id_heap_update(one.get(), ids[j], d[j]);
          for (int32_t j = 0; j < k; ++j)
            id_heap_write(bulk.get(), ids[j], d[j]);
          id_heap_build(bulk.get());
          id_heap_update_many(ruled.get(), k, ids.data(), d.data());
          checked.push_back(&bulk);
        }
        std::vector<int32_t> all;
        for (int32_t id = 1; id < table; ++id) all.push_back(id);
        for (OwnedIdHeap *o : checked)
          ASSERT_EQ(id_heap_fault(o->heap(), model, all), "");
      }
    }
  }
}

// id_heap_place_ascending, then id_heap_make, from nothing, for
// arrangements of ids a construction meets (in order, in order up to a
// point, repeats): the model's pairs, as id_heap_update_many would leave
// them, with the leading run of 1, 2, 3, ... placed, or none when the
// caller places none.
TEST(IdHeap, PlaceAndMakeFromNothing) {
  std::mt19937_64 rng(78);
  const int32_t k = 1000, table = 4 * k + 1;
  std::vector<int32_t> ascending(k), permuted(k), repeats(k), few(k);
  for (int32_t j = 0; j < k; ++j) {
    ascending[j] = j + 1;
    repeats[j] = 1 + static_cast<int32_t>(rng() % (table - 1));
    few[j] = 1 + static_cast<int32_t>(rng() % 5);
  }
  permuted = ascending;
  std::shuffle(permuted.begin(), permuted.end(), rng);
  std::vector<int32_t> last_again = ascending, swapped = ascending,
                       inside = ascending;
  last_again.back() = k - 1;
  std::swap(swapped[3], swapped[700]);
  inside[500] = 7;
  const struct {
    const char *name;
    const std::vector<int32_t> &ids;
    bool place;
    int32_t placed;
  } cases[] = {
      {"1 to k", ascending, true, k},
      {"1 to k, none placed", ascending, false, 0},
      {"1 to k - 1, then k - 1 again", last_again, true, k - 1},
      {"1 to k, two swapped", swapped, true, 3},
      {"1 to k, 7 again inside", inside, true, 500},
      {"a permutation", permuted, true, permuted[0] == 1 ? 1 : 0},
      {"random ids with repeats", repeats, true, repeats[0] == 1 ? 1 : 0},
      {"five ids, each many times", few, false, 0},
  };
  std::vector<int32_t> all;
  for (int32_t id = 1; id < table; ++id) all.push_back(id);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint64_t> keys(k);
    for (uint64_t &key : keys) key = kAlphabet[rng() % std::size(kAlphabet)];
    reference::IdQueue model;
    for (int32_t j = 0; j < k; ++j) model.update(c.ids[j], keys[j]);
    OwnedIdHeap made(k, table);
    const std::vector<double> d = from_bits(keys);
    const std::vector<double> given(c.ids.begin(), c.ids.end());
    const int32_t placed =
        c.place ? id_heap_place_ascending(made.get(), k, given.data(), d.data())
                : 0;
    ASSERT_EQ(placed, c.placed);
    ASSERT_EQ(made.heap().count, placed);
    std::copy(c.ids.begin() + placed, c.ids.end(),
              made.get()->id + ID_HEAP_ROOT + placed);
    id_heap_make(made.get(), k, d.data());
    ASSERT_EQ(id_heap_fault(made.heap(), model, all), "");
  }
}

// The rule: one build from a fifth of the heap's size on below 2^15
// entries, from a tenth below 2^18, from a 32nd above; never for a single
// pair, always for more than one onto an empty heap.
TEST(IdHeap, RebuildRule) {
  const struct {
    const char *name;
    int32_t count, updates;
    int want;
  } cases[] = {
      {"none onto none", 0, 0, 0},
      {"one onto none", 0, 1, 0},
      {"two onto none", 0, 2, 1},
      {"one onto one", 1, 1, 0},
      {"just below a fifth", 5000, 999, 0},
      {"a fifth", 5000, 1000, 1},
      {"a fifth of the largest small heap", (1 << 15) - 1, 6553, 0},
      {"above a fifth of the largest small heap", (1 << 15) - 1, 6554, 1},
      {"a tenth of the smallest middle heap", 1 << 15, 3277, 1},
      {"below a tenth of the smallest middle heap", 1 << 15, 3276, 0},
      {"just below a tenth", 200000, 19999, 0},
      {"a tenth", 200000, 20000, 1},
      {"just below a 32nd", 1 << 20, 32767, 0},
      {"a 32nd", 1 << 20, 32768, 1},
      {"a thousandth of 10^6", 1000000, 1000, 0},
      {"the whole of the largest", ID_HEAP_MAX_ID, ID_HEAP_MAX_ID, 1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(id_heap_rebuilds(c.count, c.updates), c.want) << c.name;
}

// The extreme ids, 1 and 2^30, in tables of 2^30 + 1 keys and positions,
// which only a 64-bit address space holds (calloc leaves the untouched pages
// unmapped).
TEST(IdHeap, ExtremeIds) {
  if (sizeof(void *) < 8) GTEST_SKIP() << "tables of 2^30 ids need 64 bits";
  const size_t table = size_t{ID_HEAP_MAX_ID} + 1;
  std::unique_ptr<double, void (*)(void *)> keys(
      static_cast<double *>(std::calloc(table, sizeof(double))), std::free);
  std::unique_ptr<int32_t, void (*)(void *)> positions(
      static_cast<int32_t *>(std::calloc(table, sizeof(int32_t))), std::free);
  ASSERT_NE(keys.get(), nullptr);
  ASSERT_NE(positions.get(), nullptr);
  std::vector<uint64_t> order(ID_HEAP_ROOT + 4);
  std::vector<int32_t> id(order.size());
  id_heap h{order.data(), id.data(), keys.get(), positions.get(), 0};
  reference::IdQueue model;
  const std::vector<int32_t> watched = {1, 2, ID_HEAP_MAX_ID - 1,
                                        ID_HEAP_MAX_ID};
  const struct {
    int32_t id;
    uint64_t key;
  } pushes[] = {{ID_HEAP_MAX_ID, kOne},
                {1, kOne},
                {ID_HEAP_MAX_ID - 1, kMinusZero},
                {2, kPlusZero}};
  for (const auto &p : pushes) {
    EXPECT_EQ(id_heap_update(&h, p.id, as_key(p.key)), 1);
    model.update(p.id, p.key);
    ASSERT_EQ(id_heap_fault(h, model, watched), "");
  }
  EXPECT_EQ(id_heap_decrease(&h, ID_HEAP_MAX_ID, as_key(kMinusOne)), 1);
  model.decrease(ID_HEAP_MAX_ID, kMinusOne);
  ASSERT_EQ(id_heap_fault(h, model, watched), "");
  const int32_t want[] = {ID_HEAP_MAX_ID, 2, ID_HEAP_MAX_ID - 1, 1};
  for (int32_t w : want) {
    int32_t got = 0;
    double key = 0;
    id_heap_pop(&h, &got, &key);
    EXPECT_EQ(got, w);
    EXPECT_EQ(bits(&key, 1)[0], model.pop().second);
    ASSERT_EQ(id_heap_fault(h, model, watched), "");
  }
}

}  // namespace
