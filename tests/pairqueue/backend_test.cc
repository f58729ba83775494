// The MATLAB plug-in pairqueue_backend.mexa64, loaded and called through
// the stand-in as the class calls it in MATLAB: storage, ids,
// lifetime (release, exit functions, unloading) and refusals; and both
// classes' backends in one global symbol space.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "double_bits.h"
#include "loader.h"
#include "queue_backend_cases.h"
#include "queue_plugin.h"
#include "reference_heap.h"

namespace {

using standin::ArrayPtr;
using standin::Class;
using standin::Outcome;

// The class in the cases every queue passes (queue_backend_cases.h).
struct Pairqueue {
  // The expected refusal text in kNoStorage is built from this constant too, so the class under
  // test and the text it must give stay in step.
  static constexpr const char *kName = "pairqueue";
  // Count takes no pair out, so a shared case can put this question to a queue and go on using the
  // same queue afterwards.
  static standin::Outcome probe(const QueuePlugin &b, const mxArray *q) {
    return b.call(1, "count", q, {}, nullptr, false);
  }
};
// The first Pairqueue is only the prefix GoogleTest puts before the names of the instantiated
// tests; the last one is the type the shared cases run with.
INSTANTIATE_TYPED_TEST_SUITE_P(Pairqueue, QueueBackend, Pairqueue);

// One load of the pairqueue backend.
using Backend = ClassPlugin<Pairqueue>;

// The refusal expected from a handle whose queue has been released: the handle still exists, but
// its Id no longer leads to any pairs.
const std::string kNoStorage = no_storage(Pairqueue::kName);

// Ten keys picked for their edge cases: NaNs with and without a payload of their own, both zeros,
// a repeated 2, both infinities and a subnormal number. Queues of up to 29 pairs drawn from so few
// keys are full of ties, and the bitwise comparisons show a lost payload or a lost sign of zero.
const double kKeys[] = {kNaN,  from_bits(0x7FF8000000000123ull),
                        0.0,   -0.0,
                        1.0,   2.0,
                        2.0,   kInf,
                        -kInf, 1e-310};

// Text as the class passes an option.
ArrayPtr Text(const std::u16string &t) {
  // A 1-by-n row, because the backend takes an option name only as a row of characters. The length
  // counts UTF-16 units, which is the same as characters for the ASCII texts used here.
  return standin::char_matrix(1, static_cast<int32_t>(t.size()), t);
}

// A construction, then pushes of blocks and pops of one or of k pairs,
// against the reference: the pairs with a number key are its heap, those
// with a NaN key wait behind it in arrival order; every popped pair and the
// arrays after every call bit for bit.
TEST(PairqueueBackend, MatchesTheReference) {
  Backend b;
  // The fixed seed gives the same rounds in each run. The draws use the generator's raw output
  // with %, which the C++ standard fixes, rather than a distribution, whose results may differ
  // between libraries.
  std::mt19937_64 rng(3);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // From 0 to 29, so some rounds may construct from two empty columns.
    const int32_t n = static_cast<int32_t>(rng() % 30);
    std::vector<double> keys(n), values(n), x, y, nan_x, nan_y;
    for (int32_t j = 0; j < n; ++j) {
      keys[j] = kKeys[rng() % std::size(kKeys)];
      // About a third of the values are NaNs with the sign bit and a payload set. A value plays no
      // part in the order, so it must come through as plain bits even when it is a NaN.
      values[j] = rng() % 3 == 0 ? from_bits(0xFFF800000000BEEFull) : j;
    }
    // The pairs of a call into the reference, in their order.
    const auto arrive = [&](const std::vector<double> &k,
                            const std::vector<double> &v) {
      for (size_t j = 0; j < k.size(); ++j) {
        // The key alone picks the side: a pair with a number key and a NaN value still belongs to
        // the heap.
        auto &to_x = std::isnan(k[j]) ? nan_x : x;
        auto &to_y = std::isnan(k[j]) ? nan_y : y;
        to_x.push_back(k[j]);
        to_y.push_back(v[j]);
      }
    };
    const ArrayPtr q = b.make(Args(Col(keys), Col(values)));
    arrive(keys, values);
    // Only the number keys are built into the reference heap; the NaN pairs stay in nan_x and
    // nan_y just as they arrived.
    reference::build(static_cast<int32_t>(x.size()), x.data(), y.data());
    for (int step = 0; step < 30; ++step) {
      const size_t held = x.size() + nan_x.size();
      // An empty queue gets a push, since the first condition fails; otherwise pop and push are
      // equally likely.
      if (held > 0 && rng() % 2 == 0) {
        // Both ends are in the range: k may be 0, which takes nothing, or the whole queue. With 5
        // pairs held, k runs from 0 to 5.
        const int32_t k = static_cast<int32_t>(rng() % (held + 1));
        const bool one = rng() % 2 == 0;
        const Outcome out = one ? b.call(2, "pop", q.get(), {})
                                : b.call(2, "pop", q.get(), Args(Num(k)));
        ExpectClean(out);
        // An assertion that ends the test, because the lines below read through both results.
        ASSERT_EQ(out.results_stored(), 2);
        const int32_t taken = one ? 1 : k;
        ASSERT_EQ(out.result(0)->rows, taken);
        ASSERT_EQ(out.result(0)->cols, 1);
        for (int32_t j = 0; j < taken; ++j) {
          // The numbers run out before the first NaN leaves, and one pop may cross that border.
          // With 2 pairs in the heap, 3 waiting and k = 4, the first two turns take the root and
          // the next two take the oldest waiting pairs.
          if (x.empty()) {
            ASSERT_EQ(bits(out.result(0)->re[j]), bits(nan_x[0]));
            ASSERT_EQ(bits(out.result(1)->re[j]), bits(nan_y[0]));
            nan_x.erase(nan_x.begin());
            nan_y.erase(nan_y.begin());
            continue;
          }
          // The root is compared before del_min, which rearranges the arrays in place and would
          // put another pair there.
          ASSERT_EQ(bits(out.result(0)->re[j]), bits(x[0]));
          ASSERT_EQ(bits(out.result(1)->re[j]), bits(y[0]));
          // The return value is the number of pairs left, so the arrays are cut to it and the next
          // turn again sees nothing but the heap.
          const int32_t m = reference::del_min(static_cast<int32_t>(x.size()),
                                               x.data(), y.data());
          x.resize(m);
          y.resize(m);
        }
      } else {
        const int32_t more = static_cast<int32_t>(rng() % 4);
        std::vector<double> pushed(more), paired(more);
        // Taken before arrive appends to x, because push_block needs to know where the old heap
        // ends. With 5 pairs in the heap and keys 2, NaN, 1 pushed, n is 5 and x grows to 7, so a
        // block of 2 goes in and the NaN joins the waiting pairs.
        const int32_t n = static_cast<int32_t>(x.size());
        for (int32_t j = 0; j < more; ++j) {
          pushed[j] = kKeys[rng() % std::size(kKeys)];
          paired[j] = 100 + step;
        }
        // The new pairs must already stand behind the heap when push_block runs: it gets only the
        // arrays, the old size and the length of the block.
        arrive(pushed, paired);
        reference::push_block(n, static_cast<int32_t>(x.size()) - n, x.data(),
                              y.data());
        // The keys go as a row and the values as a column, since only their numbers of elements
        // have to agree. When more is 0, both are empty and the push must leave the queue as it
        // was.
        ExpectClean(
            b.call(0, "push", q.get(),
                   Args(standin::matrix(1, more, pushed), Col(paired))));
      }
      // Copies, because x and y must stay the bare heap for the next step; the waiting pairs are
      // joined on only for the comparison.
      std::vector<double> want_x = x, want_y = y;
      want_x.insert(want_x.end(), nan_x.begin(), nan_x.end());
      want_y.insert(want_y.end(), nan_y.begin(), nan_y.end());
      const auto arrays = b.contents(q.get());
      ASSERT_EQ(bits(arrays.first), bits(want_x));
      ASSERT_EQ(bits(arrays.second), bits(want_y));
    }
  }
}

// With ties in arrival order, the pops against a plain model: the pairs in
// arrival order, sorted stably by key with NaN after every number (-0
// equal to 0); each pop gives the model's first, bit for bit.  q.Ties reads
// the choice, and a copy keeps it.
TEST(PairqueueBackend, ArrivalTiesMatchThePlainModel) {
  Backend b;
  std::mt19937_64 rng(31);
  const auto later = [](double a, double b) {
    // A plain a < b is no valid order for std::stable_sort once NaNs are present. Here a NaN comes
    // before nothing and a number comes before a NaN, so two NaNs tie, as do -0 and 0, and the
    // stable sort keeps their arrival order.
    return std::isnan(a) ? false : std::isnan(b) || a < b;
  };
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int32_t n = static_cast<int32_t>(rng() % 30);
    std::vector<double> keys(n), values(n);
    for (int32_t j = 0; j < n; ++j) {
      keys[j] = kKeys[rng() % std::size(kKeys)];
      // The value is the arrival position, so two tied pairs of the construction that changed
      // places would show in the popped values.
      values[j] = j;
    }
    // An empty round gives the option alone, without keys and values. The spellings differ between
    // the two branches because case must not matter in the name or in its value.
    const ArrayPtr q = b.make(
        n == 0 ? Args(Text(u"Ties"), Text(u"arrival"))
               : Args(Col(keys), Col(values), Text(u"TIES"), Text(u"Arrival")));
    const Outcome ties = b.call(1, "ties", q.get(), {});
    ExpectClean(ties);
    // The backend reports the order as a number, and 1 stands for arrival.
    ASSERT_EQ(ties.result(0)->re[0], 1);
    // The model: (key, value) in arrival order.
    std::vector<std::pair<double, double>> model;
    for (int32_t j = 0; j < n; ++j) model.emplace_back(keys[j], values[j]);
    for (int step = 0; step < 30; ++step) {
      if (!model.empty() && rng() % 2 == 0) {
        const int32_t k = static_cast<int32_t>(rng() % (model.size() + 1));
        const Outcome out = b.call(2, "pop", q.get(), Args(Num(k)));
        ExpectClean(out);
        // Sorting just before a pop is enough. Earlier sorts moved tied pairs only together, and
        // later pushes went to the end: with keys 2, 1, 2 sorted to 1, 2, 2, a further 2 lands
        // behind both and stays there.
        std::stable_sort(model.begin(), model.end(),
                         [&](const auto &l, const auto &r) {
                           return later(l.first, r.first);
                         });
        for (int32_t j = 0; j < k; ++j) {
          ASSERT_EQ(bits(out.result(0)->re[j]), bits(model[j].first));
          ASSERT_EQ(bits(out.result(1)->re[j]), bits(model[j].second));
        }
        // With k = 0 this range is empty and the model keeps its pairs.
        model.erase(model.begin(), model.begin() + k);
      } else {
        const int32_t more = static_cast<int32_t>(rng() % 4);
        std::vector<double> pushed(more), paired(more);
        for (int32_t j = 0; j < more; ++j) {
          pushed[j] = kKeys[rng() % std::size(kKeys)];
          // At most 3 pairs go in per push, so j never reaches the tens and each pushed value
          // differs from the other pushed ones: round 2, step 5, j = 1 gives 2051. A failed
          // comparison thus tells which push the pair came from.
          paired[j] = 1000 * round + 10 * step + j;
          model.emplace_back(pushed[j], paired[j]);
        }
        ExpectClean(
            b.call(0, "push", q.get(),
                   Args(standin::matrix(1, more, pushed), Col(paired))));
      }
    }
  }
}

// Keys of every numeric class, logical and sparse ones become the doubles
// their values are, in column-major order.
TEST(PairqueueBackend, ConvertsEveryClass) {
  Backend b;
  // uint64 max, as the nearest double (2^64).
  static constexpr double big = 18446744073709551615.0;
  // Keys holds a function rather than an array because the loop needs the same array twice, once
  // for a construction and once for a push, and each call gets a fresh one.
  const struct {
    const char *name;
    std::function<ArrayPtr()> keys;
    std::vector<double> want;
  } cases[] = {
      {"double",
       [] {
         return Col({3, -0.0, kNaN});
       },
       {3, -0.0, kNaN}},
      {"int8",
       [] {
         return standin::numeric(Class::kInt8, 1, 3, {-128, 5, 127});
       },
       {-128, 5, 127}},
      {"uint16",
       [] {
         return standin::numeric(Class::kUint16, 3, 1, {1, 2, 65535});
       },
       {1, 2, 65535}},
      {"int32",
       [] {
         return standin::numeric(Class::kInt32, 1, 3, {-7, 0, 7});
       },
       {-7, 0, 7}},
      {"uint64 beyond 2^53",
       [] {
         return standin::numeric(Class::kUint64, 3, 1,
                                 {big, 0, 9007199254740992.0});
       },
       {big, 0, 9007199254740992.0}},
      {"int64",
       [] {
         return standin::numeric(Class::kInt64, 1, 3, {-5, 1, 2});
       },
       {-5, 1, 2}},
      {"single",
       [] {
         // 0.1 is rounded to single first, so the double expected is the widened 0.1f, about
         // 0.1000000015, and not 0.1. The other two values are exact in both types.
         return standin::numeric(Class::kSingle, 1, 3, {0.1, 2.5, -1});
       },
       {static_cast<double>(0.1f), 2.5, -1}},
      {"logical",
       [] {
         return standin::numeric(Class::kLogical, 1, 3, {1, 0, 1});
       },
       {1, 0, 1}},
      {"sparse",
       [] {
         // The zeros count as keys although sparse storage does not hold them: three pairs are
         // expected, not one.
         return standin::sparse_matrix(3, 1, {0, 4, 0});
       },
       {0, 4, 0}},
      {"sparse 2x2",
       [] {
         // Column by column: 0 and 7 are the first column, 8 and 0 the second. Read by rows, the
         // companions of 7 and 8 would be swapped.
         return standin::sparse_matrix(2, 2, {0, 7, 8, 0});
       },
       {0, 7, 8, 0}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t n = static_cast<int32_t>(c.want.size());
    // As companions the positions, so the heap shows where each key went.
    std::vector<double> positions(n);
    for (int32_t j = 0; j < n; ++j) positions[j] = j;
    // The two ways into a queue may lay the same pairs out differently, so each is held against
    // its own reference: build for the construction, push_block on an empty heap for the push.
    const ArrayPtr made = b.make(Args(c.keys(), Col(positions)));
    const ArrayPtr pushed = b.make();
    ExpectClean(
        b.call(0, "push", pushed.get(), Args(c.keys(), Col(positions))));
    std::vector<double> x = c.want, y = positions;
    // Here the reference gets the NaN of the first case along with the numbers. That case puts it
    // last, which is also where a queue's contents show a waiting pair.
    reference::build(n, x.data(), y.data());
    EXPECT_EQ(bits(b.contents(made.get()).first), bits(x));
    EXPECT_EQ(b.contents(made.get()).second, y);
    // Build has reordered x and y in place, so both start again from the input order.
    x = c.want;
    y = positions;
    reference::push_block(0, n, x.data(), y.data());
    EXPECT_EQ(bits(b.contents(pushed.get()).first), bits(x));
    EXPECT_EQ(b.contents(pushed.get()).second, y);
  }
}

// The arguments are read, never written: the arrays in the cell the class
// passes are bit for bit as they were after a construction and a push.
TEST(PairqueueBackend, NeverWritesTheCallersArrays) {
  Backend b;
  // Out of heap order on purpose: a backend that built its heap inside the caller's array would
  // have to move these keys.
  const ArrayPtr keys = Col({5, 3, 1, 4});
  const ArrayPtr values = Col({1, 2, 3, 4});
  std::vector<ArrayPtr> args;
  // The cell gets clones, and the originals never reach the plug-in, so they can serve as the
  // measure at the end.
  args.push_back(standin::clone(*keys));
  args.push_back(standin::clone(*values));
  const ArrayPtr given = standin::cell(std::move(args));
  const ArrayPtr name = standin::text(u"new");
  // The call is spelled out as name and cell instead of going through make, so that the test keeps
  // hold of the very cell the plug-in reads.
  const Outcome made = b.call(1, {name.get(), given.get()});
  ExpectClean(made);
  // A handle made by hand: an object of the class whose Id property is the result of new. That is
  // all the following calls need to find the queue.
  ArrayPtr q = standin::object("pairqueue", {});
  standin::set_property(*q, "Id", standin::clone(*made.result(0)));
  const ArrayPtr push = standin::text(u"push");
  ExpectClean(b.call(0, {push.get(), q.get(), given.get()}));
  EXPECT_TRUE(*given->elements[0] == *keys);
  EXPECT_TRUE(*given->elements[1] == *values);
  // The same cell served both calls, so 4 constructed and 4 pushed pairs make 8. This shows that
  // the arguments were really read.
  EXPECT_EQ(b.contents(q.get()).first.size(), 8u);
}

// Results go only to the slots the host gives (pop and peek:
// QueueBackend.PopsPerNlhs), and results beyond the slots are left to the
// host.
TEST(PairqueueBackend, ResultsPerNlhs) {
  Backend b;
  const ArrayPtr q = b.make(Args(Col({3, 1, 2}), Col({30, 10, 20})));
  // Scalars count as arrays of one element. The key 0 is below the three present, which makes it
  // the first pair that peek must show below.
  const Outcome pushed = b.call(0, "push", q.get(), Args(Num(0), Num(0)));
  ExpectClean(pushed);
  EXPECT_EQ(pushed.results_stored(), 0);
  const Outcome count = b.call(1, "count", q.get(), {}, nullptr, false);
  ExpectClean(count);
  EXPECT_EQ(count.result(0)->re, std::vector<double>{4});
  const Outcome empty = b.call(1, "isempty", q.get(), {});
  ExpectClean(empty);
  EXPECT_EQ(empty.result(0)->cls, Class::kLogical);
  // A logical result is checked through its raw bytes, one per element; 0 means false, as the
  // queue holds 4 pairs.
  EXPECT_EQ(empty.result(0)->raw, std::vector<unsigned char>{0});
  const Outcome peek = b.call(2, "peek", q.get(), {});
  ExpectClean(peek);
  EXPECT_EQ(peek.result(0)->re, std::vector<double>{0});
  // Three slots are offered, but only the first two results are compared; the first must agree
  // with the count above.
  const Outcome seen = b.call(3, "describe", q.get(), {}, nullptr, false);
  ExpectClean(seen);
  EXPECT_EQ(seen.result(0)->re, std::vector<double>{4});
  EXPECT_EQ(seen.result(1)->re, std::vector<double>{0});
}

TEST(PairqueueBackend, CopyKeepsPositionsAndIsIndependent) {
  Backend b;
  const ArrayPtr q = b.make(Args(Col({4, 2, 6, 1}), Col({40, 20, 60, 10})));
  const ArrayPtr r = b.make();
  // The fifth argument is the queue that receives the copy. It has to exist beforehand, which is
  // why r is made empty first.
  const Outcome copied = b.call(1, "copy", q.get(), {}, r.get());
  ExpectClean(copied);
  // The new queue is the result: the same handle.
  ASSERT_NE(copied.result(0), nullptr);
  EXPECT_EQ(copied.result(0)->properties, r->properties);
  // Compared array by array, not as sorted pairs: a copy that pushed the pairs anew could hold the
  // same pairs in other positions.
  EXPECT_EQ(b.contents(r.get()), b.contents(q.get()));
  // Only the copy loses a pair. If the two shared storage, the sizes below could not be 4 and 3.
  ExpectClean(b.call(2, "pop", r.get(), {}));
  EXPECT_EQ(b.contents(q.get()).first.size(), 4u);
  EXPECT_EQ(b.contents(r.get()).first.size(), 3u);
  // A copy into the queue itself changes nothing.
  ExpectClean(b.call(0, "copy", q.get(), {}, q.get()));
  // The heap of 4, 2, 6, 1: the root 1 stands over 2 and 6, and 2 stands over 4. A copy that
  // cleared its target before reading the source would leave nothing here.
  EXPECT_EQ(b.contents(q.get()).first, (std::vector<double>{1, 2, 6, 4}));
}

// delete of an array of queues releases each; of an empty array, none;
// of another class, nothing but a refusal.
TEST(PairqueueBackend, FreeReleasesEachQueueOfAnArray) {
  Backend b;
  const ArrayPtr q = b.make(Args(Col({1}), Col({2})));
  const ArrayPtr r = b.make(Args(Col({3}), Col({4})));
  const ArrayPtr kept = b.make(Args(Col({5}), Col({6})));
  std::vector<ArrayPtr> both;
  // Cloning a handle copies its Id, not the pairs, so the array names the same two queues as q and
  // r, and freeing it must make those two handles useless.
  both.push_back(standin::clone(*q));
  both.push_back(standin::clone(*r));
  const ArrayPtr pair = standin::objects(std::move(both), 1, 2);
  EXPECT_EQ(b.live(), 3);
  ExpectClean(b.call(0, "free", pair.get(), {}));
  EXPECT_EQ(b.live(), 1);
  EXPECT_EQ(b.call(2, "pop", q.get(), {}).error, kNoStorage);
  EXPECT_EQ(b.call(2, "pop", r.get(), {}).error, kNoStorage);
  const ArrayPtr none = standin::object("pairqueue", {}, 0, 0);
  ExpectClean(b.call(0, "free", none.get(), {}));
  const ArrayPtr number = Num(3);
  EXPECT_EQ(b.call(0, "free", number.get(), {}).error,
            "pairqueue: q must be a pairqueue, not double.");
  // Neither the empty array nor the refused number may touch the one queue left.
  EXPECT_EQ(b.live(), 1);
  EXPECT_EQ(b.contents(kept.get()).first, std::vector<double>{5});
}

// The name of an operation is judged character by character: a NUL ends
// nothing, and a long name is shown cut.
TEST(PairqueueBackend, OperationNames) {
  Backend b;
  const ArrayPtr q = b.make(Args(Col({3, 1, 2}), Col({30, 10, 20})));
  // Characters outside printable ASCII appear as '?' in the text, and 40 letters are cut to 32.
  // The lengths 4 and 7 are given because a literal alone would end at its NUL. The low byte of
  // U+0170 is 0x70, the letter p, so a name cut down to bytes would read as pop.
  const struct {
    std::u16string name;
    std::string message;
  } cases[] = {
      {std::u16string(u"pop\0", 4),
       "pairqueue: 'pop?' is no operation of the backend."},
      {std::u16string(u"pop\0xyz", 7),
       "pairqueue: 'pop?xyz' is no operation of the backend."},
      {u"p\u00f6p", "pairqueue: 'p?p' is no operation of the backend."},
      {u"\u0170op", "pairqueue: '?op' is no operation of the backend."},
      {std::u16string(40, u'x'), "pairqueue: '" + std::string(32, 'x') +
                                     "' is no operation of the backend."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    const ArrayPtr name = standin::text(c.name);
    // Two results and an empty cell are just what a real pop accepts, so the name is the only
    // thing left to refuse. A name mistaken for pop would take a pair out, which the size after
    // the loop would show.
    const Outcome out =
        b.call(2, {name.get(), q.get(), standin::cell({}).get()});
    EXPECT_EQ(out.error, c.message);
    EXPECT_EQ(out.error_id, "pairqueue:backend");
  }
  EXPECT_EQ(b.contents(q.get()).first.size(), 3u);
}

// A refused call: exactly this text, the queue's pairs as they were, no
// result stored, nothing else from the stand-in.
TEST(PairqueueBackend, Refusals) {
  Backend b;
  const ArrayPtr q = b.make(Args(Col({3, 1, 2}), Col({30, 10, 20})));
  const ArrayPtr empty = b.make();
  const auto before = b.contents(q.get());
  using List = std::vector<ArrayPtr>;
  // The table holds makers instead of arrays, so a case's arguments come into being only when its
  // call is made.
  const auto args = [](std::vector<std::function<ArrayPtr()>> makers) {
    List a;
    for (auto &m : makers) a.push_back(m());
    return a;
  };
  const auto one = [] { return Num(1); };
  const auto row2 = [] { return standin::matrix(1, 2, {1, 2}); };
  // Two elements, like row2, so that the class and not a difference in size is what gets refused.
  const auto cell = [] { return standin::opaque(Class::kCell, 1, 2); };
  // The queue q holds 3 pairs, and 3 + (2^30 - 2) = 1073741825, one more than the limit of 2^30.
  // The sizes alone decide, so no arrays of that length are needed.
  const auto big = [] { return standin::size_only((1 << 30) - 2, 1); };
  const struct {
    const char *name;
    std::string op;
    const mxArray *queue;
    std::function<List()> given;
    std::string message;
    int nlhs = -1;  // -1: as many as the operation gives
  } cases[] = {
      {"push of one argument", "push", q.get(), [&] { return args({one}); },
       "pairqueue: push takes keys and values."},
      {"push of keys and values of different numel", "push", q.get(),
       [&] {
         return args({row2, one});
       },
       "pairqueue: keys and values must have the same number of elements, "
       "not 2 and 1."},
      {"push of cell keys", "push", q.get(),
       [&] {
         return args({cell, row2});
       },
       "pairqueue: keys must be a real numeric or logical array, not cell."},
      {"push of char values", "push", q.get(),
       [&] {
         return args({one, [] { return standin::text(u"a"); }});
       },
       "pairqueue: values must be a real numeric or logical array, not char."},
      {"push of function handle keys", "push", q.get(),
       [&] {
         return args(
             {[] { return standin::opaque(Class::kFunctionHandle); }, one});
       },
       "pairqueue: keys must be a real numeric or logical array, not "
       "function_handle."},
      {"push of complex keys", "push", q.get(),
       [&] {
         return args(
             {[] { return standin::complex_matrix(1, 1, {1}, {1}); }, one});
       },
       "pairqueue: keys must be real, not complex."},
      {"push beyond 2^30, before any data is read", "push", q.get(),
       [&] {
         return args({big, big});
       },
       "pairqueue: 1073741825 pairs would exceed the limit of 1073741824 per "
       "queue."},
      {"pop of an empty queue", "pop", empty.get(), [] { return List(); },
       "pairqueue: pop of an empty queue."},
      {"peek of an empty queue", "peek", empty.get(), [] { return List(); },
       "pairqueue: peek of an empty queue."},
      {"pop of two arguments", "pop", q.get(),
       [&] {
         return args({one, one});
       },
       "pairqueue: pop takes at most one argument, k."},
      {"pop of more than Count", "pop", q.get(),
       [&] { return args({[] { return Num(4); }}); },
       "pairqueue: k is 4, but the queue holds 3 pairs."},
      {"pop of -1", "pop", q.get(),
       [&] { return args({[] { return Num(-1); }}); },
       "pairqueue: k must be a whole number from 0 to Count, not -1."},
      {"pop of 0.5", "pop", q.get(),
       [&] { return args({[] { return Num(0.5); }}); },
       "pairqueue: k must be a whole number from 0 to Count, not 0.5."},
      {"pop of NaN", "pop", q.get(),
       [&] { return args({[] { return Num(kNaN); }}); },
       "pairqueue: k must be a whole number from 0 to Count, not NaN."},
      {"pop of 1x2", "pop", q.get(), [&] { return args({row2}); },
       "pairqueue: k must be a scalar, not 1x2."},
      {"pop of logical", "pop", q.get(),
       [&] {
         return args(
             {[] { return standin::numeric(Class::kLogical, 1, 1, {1}); }});
       },
       "pairqueue: k must be a real numeric scalar, not logical."},
      {"pop of a struct", "pop", q.get(),
       [&] { return args({[] { return standin::opaque(Class::kStruct); }}); },
       "pairqueue: k must be a real numeric scalar, not struct."},
      {"peek of an argument", "peek", q.get(), [&] { return args({one}); },
       "pairqueue: peek takes no argument."},
      {"contents of an argument", "contents", q.get(),
       [&] { return args({one}); }, "pairqueue: contents takes no argument."},
      {"isempty of an argument", "isempty", q.get(),
       [&] { return args({one}); }, "pairqueue: isempty takes no argument."},
      {"new of one argument", "new", nullptr, [&] { return args({one}); },
       "pairqueue: pairqueue takes no argument, or keys and values; either "
       "may be followed by \"Ties\" and its value."},
      {"new with an option of no name", "new", nullptr,
       [&] {
         // The first two arguments are read as keys and values, so the third stands where an
         // option name belongs.
         return args({one, one, one, one});
       },
       "pairqueue: an option name must be a row of characters (\"Ties\"), "
       "not numeric."},
      {"new with a tie order that is none", "new", nullptr,
       [&] {
         return args(
             {[] { return Text(u"Ties"); }, [] { return Text(u"stable"); }});
       },
       "pairqueue: Ties must be \"any\" or \"arrival\", not 'stable'."},
      {"an operation that is none", "popp", q.get(), [] { return List(); },
       "pairqueue: 'popp' is no operation of the backend."},
      {"the arguments where the queue belongs", "pop", nullptr,
       [] { return List(); }, "pairqueue: q must be a pairqueue, not cell."},
      // More results than an operation gives: refused before anything
      // changes, so that no pair is taken out and no queue made unseen.
      {"pop with three results", "pop", q.get(), [] { return List(); },
       "pairqueue: pop gives at most 2 results, not 3.", 3},
      {"pop of k with four results", "pop", q.get(),
       [&] { return args({one}); },
       "pairqueue: pop gives at most 2 results, not 4.", 4},
      {"new with two results", "new", nullptr,
       [&] {
         // Keys and values are valid here, so only the number of results can be refused, and the
         // count of live queues shows that none was made.
         return args({row2, row2});
       },
       "pairqueue: pairqueue gives at most 1 result, not 2.", 2},
      {"push with a result", "push", q.get(),
       [&] {
         return args({one, one});
       },
       "pairqueue: push gives no result.", 1},
      {"contents with three results", "contents", q.get(),
       [] { return List(); },
       "pairqueue: contents gives at most 2 results, not 3.", 3},
      {"free with a result", "free", q.get(), [] { return List(); },
       "pairqueue: delete gives no result.", 1},
      {"the results before the arguments", "peek", q.get(),
       [&] { return args({one}); },
       "pairqueue: peek gives at most 2 results, not 3.", 3},
  };
  // The number of results for the cases that set none. It stays within what the operation gives,
  // since an excess of results is refused first and would hide the refusal the case is about.
  const auto gives = [](const std::string &op) {
    if (op == "push" || op == "free") return 0;
    if (op == "new" || op == "isempty") return 1;
    return 2;
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The contents of q cannot show a queue made by a refused new, so the number of live queues is
    // compared as well.
    const double live = b.live();
    const Outcome out =
        b.call(c.nlhs >= 0 ? c.nlhs : gives(c.op), c.op, c.queue, c.given());
    // This must end the test if there is no error, because the next line reads the optional's
    // content.
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(*out.error, c.message);
    // Every refusal has an identifier of its kind (the table of bad inputs
    // in Octave holds each one).
    ASSERT_TRUE(out.error_id.has_value());
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the identifier begins with the class's prefix.
    EXPECT_EQ(out.error_id->rfind("pairqueue:", 0), 0u) << *out.error_id;
    if (c.message == "pairqueue: pop of an empty queue.") {
      EXPECT_EQ(*out.error_id, "pairqueue:empty");
    }
    EXPECT_EQ(out.results_stored(), 0);
    EXPECT_TRUE(out.warnings.empty());
    EXPECT_TRUE(out.faults.empty());
    EXPECT_EQ(b.contents(q.get()), before);
    EXPECT_EQ(b.live(), live);
  }

  // The layout the class uses, and nothing else.
  const ArrayPtr name = standin::text(u"pop");
  const ArrayPtr number = Num(3);
  const ArrayPtr loose = Num(1);
  // Five departures from the layout of name, queue and one cell: a bare number in place of the
  // cell, a fourth argument, a number in place of the name, a name alone, and nothing at all.
  EXPECT_EQ(b.call(2, {name.get(), q.get(), loose.get()}).error,
            "pairqueue: the backend's pop takes the method's arguments as one "
            "cell.");
  EXPECT_EQ(
      b.call(2, {name.get(), q.get(), standin::cell({}).get(), loose.get()})
          .error,
      "pairqueue: the backend's pop takes the method's arguments as one "
      "cell.");
  EXPECT_EQ(b.call(2, {loose.get()}).error,
            "pairqueue: the backend takes an operation name first.");
  EXPECT_EQ(b.call(2, {name.get()}).error,
            "pairqueue: the backend's pop takes the queue after its name.");
  EXPECT_EQ(b.call(2, {}).error,
            "pairqueue: the backend takes an operation name first.");
  EXPECT_EQ(b.call(2, "pop", number.get(), {}).error,
            "pairqueue: q must be a pairqueue, not double.");
  const ArrayPtr two = standin::object("pairqueue", {}, 1, 2);
  EXPECT_EQ(b.call(2, "pop", two.get(), {}).error,
            "pairqueue: q must be one pairqueue, not an array of 2.");
  // An empty array of queues is no error for isempty, which answers true, whereas pop refuses an
  // array of two.
  const ArrayPtr none = standin::object("pairqueue", {}, 0, 0);
  const Outcome empty_array = b.call(1, "isempty", none.get(), {});
  ExpectClean(empty_array);
  EXPECT_EQ(empty_array.result(0)->raw, std::vector<unsigned char>{1});
  EXPECT_EQ(b.contents(q.get()), before);
}

}  // namespace

// Both classes' backends in the one global symbol space, as a host that
// loads plug-ins so would: each keeps its own store (queues, refusal
// handler), so that refusals alternating between them each end in their
// own plug-in with their own class's text, and neither's queues change.
TEST(QueueBackends, EachKeepsItsOwnStoreInOneGlobalSymbolSpace) {
  const QueuePlugin pairs("pairqueue", standin::Symbols::kGlobal);
  const QueuePlugin ids("idqueue", standin::Symbols::kGlobal);
  const ArrayPtr p = pairs.make(Args(Col({3, 1, 2}), Col({30, 10, 20})));
  const ArrayPtr i = ids.make(Args(Col({7, 5}), Col({2, 1})));
  const auto pairs_before = pairs.contents(p.get());
  const auto ids_before = ids.contents(i.get());
  // The rows alternate between the plug-ins, so each refusal follows one from the other. The
  // operations cross as well: update exists only in idqueue and push only in pairqueue, so a call
  // that ended in the wrong plug-in would give another text.
  const struct {
    const char *name;
    const QueuePlugin &backend;
    std::string op;
    const mxArray *queue;
    std::string message, id;
  } cases[] = {
      {"a pairqueue push of one argument", pairs, "push", p.get(),
       "pairqueue: push takes keys and values.", "pairqueue:arguments"},
      {"an idqueue update of one argument", ids, "update", i.get(),
       "idqueue: update takes ids and keys.", "idqueue:arguments"},
      {"an operation pairqueue lacks", pairs, "update", p.get(),
       "pairqueue: 'update' is no operation of the backend.",
       "pairqueue:backend"},
      {"an operation idqueue lacks", ids, "push", i.get(),
       "idqueue: 'push' is no operation of the backend.", "idqueue:backend"},
  };
  // The second round lets a pairqueue refusal follow the last idqueue one, and shows that both
  // plug-ins still refuse properly after having done so before.
  for (int round = 0; round < 2; ++round) {
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      const Outcome out = c.backend.call(0, c.op, c.queue, Args(Num(1)));
      EXPECT_EQ(out.error, c.message);
      EXPECT_EQ(out.error_id, c.id);
      EXPECT_TRUE(out.faults.empty());
    }
  }
  EXPECT_EQ(pairs.contents(p.get()), pairs_before);
  EXPECT_EQ(ids.contents(i.get()), ids_before);
  // Each backend counts only its own queue; with a store in common, the count would be 2.
  EXPECT_EQ(pairs.live(), 1);
  EXPECT_EQ(ids.live(), 1);
}
