// The MATLAB plug-in idqueue_backend.mexa64, loaded and called through the
// stand-in as the class calls it in MATLAB: every operation against the
// model of an idqueue, results shaped like the ids, the caller's arrays
// never written and not read before a refusal that needs no data, every
// refusal leaving the queue as it was, nlhs, ids of the other class, and
// lifetime (release, unloading).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "double_bits.h"
#include "id_model.h"
#include "loader.h"
#include "queue_backend_cases.h"
#include "queue_plugin.h"

namespace {

using standin::ArrayPtr;
using standin::Class;
using standin::Outcome;

const double kPayload = from_bits(0x7FF8000000000123ull);

// The class in the cases every queue passes (queue_backend_cases.h).
struct Idqueue {
  static constexpr const char *kName = "idqueue";
  static standin::Outcome probe(const QueuePlugin &b, const mxArray *q) {
    return b.call(1, "has", q, Args(Num(1)));
  }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Idqueue, QueueBackend, Idqueue);

// One load of the idqueue backend.
using Backend = ClassPlugin<Idqueue>;

const std::string kNoStorage = no_storage(Idqueue::kName);

// A 1-by-n double array that takes over v's storage. The length is read into n first, because the
// size of v can't be relied on once it has been moved into the call.
ArrayPtr Row(std::vector<double> v) {
  const int32_t n = static_cast<int32_t>(v.size());
  return standin::matrix(1, n, std::move(v));
}

// The queue holds exactly the model: contents in ascending id, the keys
// bit for bit, two columns.
::testing::AssertionResult holds(const Backend &b, const mxArray *q,
                                 const IdModel &m) {
  // Asks for both results, ids and keys, through the plug-in itself, so this check goes through
  // the same call path as the operations under test. It returns a result instead of asserting,
  // which lets callers choose EXPECT or ASSERT and keep their own trace.
  const Outcome out = b.call(2, "contents", q, {});
  if (out.error.has_value())
    return ::testing::AssertionFailure() << "contents: " << *out.error;
  const mxArray *ids = out.result(0);
  const mxArray *keys = out.result(1);
  const int32_t n = static_cast<int32_t>(m.size());
  // Both columns must be exactly n-by-1 before the loop below, which indexes them by the model's
  // size: a shorter result would otherwise be read past its end. An empty queue must therefore
  // give 0-by-1 columns, not 0-by-0.
  if (ids == nullptr || keys == nullptr || ids->rows != n || ids->cols != 1 ||
      keys->rows != n || keys->cols != 1)
    return ::testing::AssertionFailure() << "contents of another shape";
  int32_t j = 0;
  // Walks the model and the two columns in step, j being the row, so ids that are right but out of
  // ascending order fail as well.
  for (const auto &e : m) {
    // Ids are whole numbers and compare as values. Keys compare as bits, so 0.0 returned for -0.0
    // is a mismatch while a NaN returned with its own payload is a match.
    if (ids->re[j] != e.first || bits(keys->re[j]) != bits(e.second))
      return ::testing::AssertionFailure()
             << "contents " << j << ": (" << ids->re[j] << ", " << keys->re[j]
             << "), model (" << e.first << ", " << e.second << ")";
    ++j;
  }
  return ::testing::AssertionSuccess();
}

// Random calls of every operation on one queue against the model: each
// result and the contents after each call bit for bit.
TEST(IdqueueBackend, MatchesTheModel) {
  Backend b;
  // The fixed seed makes each run draw the same sequence, so a failing round and step can be
  // reproduced. Adding or reordering a draw changes everything drawn after it.
  std::mt19937_64 rng(5);
  // Few distinct keys, so ties are frequent: 2.0 stands twice, and the two zeros are equal in
  // value but differ in bits, as do the two NaNs in payload.
  const double keys[] = {kNaN, kPayload, 0.0, -0.0, 1.0, 2.0, 2.0, kInf, -kInf};
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Draws n ids from 1 to 12, or n keys from the list above. The id range is small on purpose:
    // calls often repeat an id within one array and often meet ids already held, and the queue
    // never grows beyond 12 entries.
    const auto some = [&](int32_t n, bool ids) {
      std::vector<double> v(n);
      for (double &d : v)
        d = ids ? 1.0 + static_cast<double>(rng() % 12)
                : keys[rng() % std::size(keys)];
      return v;
    };
    const int32_t n = static_cast<int32_t>(rng() % 10);
    const std::vector<double> ids0 = some(n, true), keys0 = some(n, false);
    const ArrayPtr q = b.make(Args(Row(ids0), Col(keys0)));
    IdModel m;
    // The constructor's result is modelled as an update of an empty queue. The last argument picks
    // the rule: false for update, true for decrease, as in the step below.
    apply_change(m, ids0.data(), keys0.data(), n, false);
    ASSERT_TRUE(holds(b, q.get(), m));
    for (int step = 0; step < 40; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      // From 0 to 5 ids, so calls with empty arrays are part of the mix.
      const int32_t k = static_cast<int32_t>(rng() % 6);
      const std::vector<double> ids = some(k, true);
      switch (rng() % 6) {
        case 0:
        // Two of the six draws land here, so changes of keys come up about twice as often as each
        // other kind of call and the queue tends to stay filled.
        case 1: {
          const bool decrease = rng() % 2 == 0;
          // The ids go in as a column and the keys as a row: the two must agree in their number of
          // elements, not in shape.
          const std::vector<double> ks = some(k, false);
          ExpectClean(b.call(0, decrease ? "decrease" : "update", q.get(),
                             Args(Col(ids), Row(ks))));
          apply_change(m, ids.data(), ks.data(), k, decrease);
          break;
        }
        case 2: {
          const bool remove = rng() % 2 == 0;
          const Outcome out =
              b.call(1, remove ? "remove" : "has", q.get(), Args(Row(ids)));
          ExpectClean(out);
          // The expected flags come from replaying the ids one at a time. With id 4 held, ids {4,
          // 4} give {1, 1} for has, but {1, 0} for remove, because the model loses 4 before the
          // second one is looked up.
          std::vector<unsigned char> want(k);
          for (int32_t j = 0; j < k; ++j) {
            const int32_t id = static_cast<int32_t>(ids[j]);
            want[j] = m.count(id) != 0;
            if (remove) m.erase(id);
          }
          ASSERT_NE(out.result(0), nullptr);
          EXPECT_EQ(out.result(0)->raw, want);
          break;
        }
        case 3: {
          const Outcome out = b.call(1, "key", q.get(), Args(Row(ids)));
          // The refusal names the first absent id in the order given, not the smallest: with only
          // 3 held, ids {3, 11, 9} must name 11. The break below leaves the switch, so the
          // contents are still checked after a refused call.
          const auto absent =
              std::find_if(ids.begin(), ids.end(), [&](double id) {
                return m.count(static_cast<int32_t>(id)) == 0;
              });
          if (absent != ids.end()) {
            EXPECT_EQ(out.error, "idqueue: id " +
                                     std::to_string(static_cast<int>(*absent)) +
                                     " is not in the queue.");
            EXPECT_EQ(out.error_id, "idqueue:absent");
            break;
          }
          ExpectClean(out);
          ASSERT_NE(out.result(0), nullptr);
          // m[id] would add an entry for an id not held; that can't happen here, since the search
          // above found each id in the model.
          for (int32_t j = 0; j < k; ++j)
            EXPECT_EQ(bits(out.result(0)->re[j]),
                      bits(m[static_cast<int32_t>(ids[j])]));
          break;
        }
        case 4: {
          const int32_t count = static_cast<int32_t>(m.size());
          // The form without m is used only when something is held, as popping an empty queue that
          // way is an error. Otherwise m runs from 0 to the count, both included; on an empty
          // queue it is 0, which must succeed with no rows.
          const bool one = rng() % 2 == 0 && count > 0;
          const int32_t take =
              one ? 1 : static_cast<int32_t>(rng() % (count + 1));
          const Outcome out = one ? b.call(2, "pop", q.get(), {})
                                  : b.call(2, "pop", q.get(), Args(Num(take)));
          ExpectClean(out);
          ASSERT_EQ(out.results_stored(), 2);
          ASSERT_EQ(out.result(0)->rows, take);
          // One call that pops several must equal as many single pops of the model. next_pop only
          // finds the next entry, so it is erased here before the following one is looked up; the
          // peek case uses the same function and erases nothing.
          for (int32_t j = 0; j < take; ++j) {
            const auto want = next_pop(m);
            EXPECT_EQ(out.result(0)->re[j], want.first);
            EXPECT_EQ(bits(out.result(1)->re[j]), bits(want.second));
            m.erase(want.first);
          }
          break;
        }
        case 5: {
          // Peeking an empty queue is refused, and Refusals covers that, so the step is left with
          // only the contents check.
          if (m.empty()) break;
          const Outcome out = b.call(2, "peek", q.get(), {});
          ExpectClean(out);
          const auto want = next_pop(m);
          EXPECT_EQ(out.result(0)->re, std::vector<double>{double(want.first)});
          EXPECT_EQ(bits(out.result(1)->re),
                    bits(std::vector<double>{want.second}));
          break;
        }
      }
      // Runs after each step, has, key and peek included, so an operation that should only read is
      // caught if it changes the queue. ASSERT ends the test at the first difference, as later
      // ones would only follow from it.
      ASSERT_TRUE(holds(b, q.get(), m));
    }
  }
}

// Ids of every real numeric class and keys of every real numeric class,
// logical and sparse ones, become the doubles their values are, in
// column-major order.
TEST(IdqueueBackend, ConvertsEveryClass) {
  // A double can't hold 2^64 - 1: the literal rounds to 2^64, which is also what the largest
  // uint64 becomes when converted, so the same constant serves as input and as expected key. Being
  // static, it can be named in the lambdas without a capture.
  static constexpr double big = 18446744073709551615.0;  // uint64 max
  // The arrays are given as functions that make them, because each case needs fresh ones four
  // times: for the constructor, then for update, decrease and load. No case repeats an id, since
  // load would refuse that.
  const struct {
    const char *name;
    std::function<ArrayPtr()> ids, keys;
    IdModel want;
  } cases[] = {
      {"double ids and keys",
       [] {
         return Col({3, 1, 2});
       },
       [] {
         return Col({30, -0.0, kNaN});
       },
       {{1, -0.0}, {2, kNaN}, {3, 30}}},
      {"int8 ids",
       [] {
         return standin::numeric(Class::kInt8, 1, 3, {3, 1, 127});
       },
       [] {
         return Col({1, 2, 3});
       },
       {{1, 2}, {3, 1}, {127, 3}}},
      {"uint16 ids",
       [] {
         return standin::numeric(Class::kUint16, 3, 1, {65535, 2, 1});
       },
       [] {
         return Col({1, 2, 3});
       },
       {{1, 3}, {2, 2}, {65535, 1}}},
      {"int32 ids",
       [] {
         return standin::numeric(Class::kInt32, 1, 2, {1 << 20, 5});
       },
       [] {
         return Col({1, 2});
       },
       {{5, 2}, {1 << 20, 1}}},
      {"uint64 ids",
       [] {
         return standin::numeric(Class::kUint64, 1, 2, {9, 8});
       },
       [] {
         return Col({1, 2});
       },
       {{8, 2}, {9, 1}}},
      {"single ids",
       [] {
         return standin::numeric(Class::kSingle, 1, 2, {4, 4194304});
       },
       [] {
         return Col({1, 2});
       },
       {{4, 1}, {4194304, 2}}},
      {"int8 keys",
       [] {
         return Col({1, 2, 3});
       },
       [] {
         return standin::numeric(Class::kInt8, 1, 3, {-128, 5, 127});
       },
       {{1, -128}, {2, 5}, {3, 127}}},
      {"uint64 keys beyond 2^53",
       [] {
         return Col({1, 2});
       },
       [] {
         // The second literal, 2^53 + 1, lies halfway between two doubles and rounds to the even
         // one, 2^53 = 9007199254740992, which is the key expected below.
         return standin::numeric(Class::kUint64, 2, 1,
                                 {big, 9007199254740993.0});
       },
       {{1, big}, {2, 9007199254740992.0}}},
      {"single keys",
       [] {
         return Col({1, 2});
       },
       [] {
         // 0.1 has no exact form in either precision, so the key must be the single value widened,
         // about 0.100000001, and not the double 0.1. -2.5 is exact in both.
         return standin::numeric(Class::kSingle, 1, 2, {0.1, -2.5});
       },
       {{1, static_cast<double>(0.1f)}, {2, -2.5}}},
      {"logical keys",
       [] {
         return Col({1, 2, 3});
       },
       [] {
         return standin::numeric(Class::kLogical, 1, 3, {1, 0, 1});
       },
       {{1, 1}, {2, 0}, {3, 1}}},
      {"sparse keys",
       [] {
         return Col({1, 2, 3});
       },
       [] {
         // Only the 4 is nonzero, yet three keys are expected: the zeros of a sparse array count
         // as elements, each at its place.
         return standin::sparse_matrix(3, 1, {0, 4, 0});
       },
       {{1, 0}, {2, 4}, {3, 0}}},
  };
  Backend b;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const ArrayPtr made = b.make(Args(c.ids(), c.keys()));
    EXPECT_TRUE(holds(b, made.get(), c.want));
    // On a new queue with distinct ids these three operations must all end in the same contents as
    // the constructor: decrease inserts absent ids, and load accepts the queue because it holds
    // nothing yet.
    for (const char *op : {"update", "decrease", "load"}) {
      SCOPED_TRACE(op);
      const ArrayPtr q = b.make();
      ExpectClean(b.call(0, op, q.get(), Args(c.ids(), c.keys())));
      EXPECT_TRUE(holds(b, q.get(), c.want));
    }
  }
  // Sparse ids: their zeros are ids too, and no id is 0.
  const Outcome zeros = b.call(
      1, "new", nullptr,
      Args(standin::sparse_matrix(2, 2, {0, 7, 8, 0}), Col({1, 2, 3, 4})));
  // In column-major order the 2-by-2 array reads 0, 7, 8, 0, so a zero is met at once. Had only
  // the nonzeros been taken, the refusal would have been about 2 ids against 4 keys instead.
  EXPECT_EQ(zeros.error,
            "idqueue: ids must be whole numbers from 1 to 1073741824, not 0.");
  const ArrayPtr q =
      b.make(Args(standin::sparse_matrix(1, 2, {8, 7}), Col({1, 2})));
  EXPECT_TRUE(holds(b, q.get(), {{7, 2}, {8, 1}}));
}

// has and remove give logical arrays and key a double array, each of the
// size of the ids, empty ones too; pop (q, m) gives m-by-1 columns.
TEST(IdqueueBackend, ResultsShapedLikeIds) {
  Backend b;
  const struct {
    int32_t rows, cols;
  } shapes[] = {{1, 1}, {1, 3}, {3, 1}, {2, 3}, {0, 0}, {1, 0}, {0, 3}};
  for (const auto &s : shapes) {
    SCOPED_TRACE(std::to_string(s.rows) + "x" + std::to_string(s.cols));
    const int32_t n = s.rows * s.cols;
    std::vector<double> ids(n);
    // The ids cycle through 1, 2, 3, all of them held. The 2-by-3 shape gives 1, 2, 3, 1, 2, 3 and
    // so brings in repeats; the last three shapes have no elements at all.
    for (int32_t j = 0; j < n; ++j) ids[j] = 1 + j % 3;
    const ArrayPtr q = b.make(Args(Col({1, 2, 3}), Col({10, 20, 30})));
    // The order matters: all three share one queue, and remove comes last because has and key
    // expect the ids to be still held.
    for (const char *op : {"has", "key", "remove"}) {
      SCOPED_TRACE(op);
      const Outcome out =
          b.call(1, op, q.get(), Args(standin::matrix(s.rows, s.cols, ids)));
      ExpectClean(out);
      const mxArray *r = out.result(0);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->rows, s.rows);
      EXPECT_EQ(r->cols, s.cols);
      EXPECT_FALSE(r->sparse);
      EXPECT_FALSE(r->complex);
      if (std::string(op) == "key") {
        EXPECT_EQ(r->cls, Class::kDouble);
        std::vector<double> want(n);
        for (int32_t j = 0; j < n; ++j) want[j] = 10 * ids[j];
        EXPECT_EQ(r->re, want);
      } else {
        EXPECT_EQ(r->cls, Class::kLogical);
        // remove: an id held when its turn came, so a repeated one once.
        std::vector<unsigned char> want(n, 1);
        // The first three ids are distinct and each later one repeats one of them, so for six ids
        // the flags are 1, 1, 1, 0, 0, 0.
        if (std::string(op) == "remove")
          for (int32_t j = 3; j < n; ++j) want[j] = 0;
        EXPECT_EQ(r->raw, want);
      }
    }
  }
  const ArrayPtr q = b.make(Args(Col({1, 2, 3}), Col({10, 20, 30})));
  // Popping 0 must give 0-by-1 columns and take nothing; popping 2 then takes ids 1 and 2. That
  // leaves id 3 with key 30 for the pop without m after the loop.
  for (int32_t m : {0, 2}) {
    SCOPED_TRACE("m " + std::to_string(m));
    const Outcome out = b.call(2, "pop", q.get(), Args(Num(m)));
    ExpectClean(out);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(out.result(k)->rows, m);
      EXPECT_EQ(out.result(k)->cols, 1);
      EXPECT_EQ(out.result(k)->cls, Class::kDouble);
    }
  }
  const Outcome last = b.call(2, "pop", q.get(), {});
  ExpectClean(last);
  EXPECT_EQ(last.result(0)->re, std::vector<double>{3});
  EXPECT_EQ(last.result(1)->re, std::vector<double>{30});
  EXPECT_EQ(last.result(0)->rows, 1);
}

// The arguments are read, never written: the arrays in the cell the class
// passes are as they were after every operation that reads them.
TEST(IdqueueBackend, NeverWritesTheCallersArrays) {
  Backend b;
  // Builds the same cell anew at each call: one copy is handed to the plug-in, the other stays
  // here for comparison. Id 3 stands twice, which new, update and decrease accept and load
  // refuses.
  const auto given = [] {
    std::vector<ArrayPtr> a;
    a.push_back(Row({5, 3, 1, 4, 3}));
    a.push_back(Col({-0.0, kPayload, 2, 1, 0}));
    return standin::cell(std::move(a));
  };
  const ArrayPtr kept = given();
  const ArrayPtr args = given();
  const ArrayPtr ids = standin::cell(Args(Row({5, 3, 1, 4, 3})));
  const ArrayPtr ids_kept = standin::cell(Args(Row({5, 3, 1, 4, 3})));
  const ArrayPtr made = standin::text(u"new");
  // Calls with the raw argument list instead of b.make, so that the test keeps hold of the very
  // cell that was passed and can inspect its arrays afterwards.
  const Outcome out = b.call(1, {made.get(), args.get()});
  ExpectClean(out);
  // Puts together the queue object by hand: an idqueue without properties, whose Id is then set to
  // a copy of what "new" returned.
  ArrayPtr q = standin::object("idqueue", {});
  standin::set_property(*q, "Id", standin::clone(*out.result(0)));
  for (const char *op : {"update", "decrease"}) {
    const ArrayPtr name = standin::text(wide(op));
    ExpectClean(b.call(0, {name.get(), q.get(), args.get()}));
  }
  // The ids hold 1, 3, 4 and 5, all in the queue, so key succeeds as long as it runs before
  // remove. After remove the queue is empty, which the contents check at the end relies on.
  for (const char *op : {"has", "key", "remove"}) {
    const ArrayPtr name = standin::text(wide(op));
    ExpectClean(b.call(1, {name.get(), q.get(), ids.get()}));
  }
  const ArrayPtr r = b.make();
  const ArrayPtr load = standin::text(u"load");
  // This load is meant to fail: it must read the ids to find that 3 is repeated, and even then it
  // may neither write to them nor leave anything in r.
  const Outcome loaded = b.call(0, {load.get(), r.get(), args.get()});
  EXPECT_EQ(loaded.error, "idqueue: the saved Ids hold 3 more than once.");
  for (int k = 0; k < 2; ++k) {
    EXPECT_TRUE(*args->elements[k] == *kept->elements[k]) << k;
    // Shows that the comparison above means something: the plug-in did ask for the data of both
    // arrays.
    EXPECT_GT(args->elements[k]->data_requests, 0) << k;
  }
  EXPECT_TRUE(*ids->elements[0] == *ids_kept->elements[0]);
  EXPECT_TRUE(holds(b, q.get(), {}));
  EXPECT_TRUE(holds(b, r.get(), {}));
}

// Results go only to the slots the host gives; the job is the same for
// every nlhs (pop and peek: QueueBackend.PopsPerNlhs).
TEST(IdqueueBackend, ResultsPerNlhs) {
  Backend b;
  for (int nlhs : {0, 1}) {
    SCOPED_TRACE("nlhs " + std::to_string(nlhs));
    const ArrayPtr q = b.make(Args(Col({3}), Col({30})));
    EXPECT_TRUE(holds(b, q.get(), {{3, 30}}));
    const Outcome removed = b.call(nlhs, "remove", q.get(), Args(Num(3)));
    ExpectClean(removed);
    EXPECT_EQ(removed.results_stored(), 1);
    EXPECT_EQ(removed.result(0)->raw, std::vector<unsigned char>{1});
    EXPECT_TRUE(holds(b, q.get(), {}));
    for (const char *op : {"has", "isempty", "count"}) {
      const Outcome out = b.call(
          nlhs, op, q.get(), std::string(op) == "has" ? Args(Num(3)) : Args());
      ExpectClean(out);
      EXPECT_EQ(out.results_stored(), 1) << op;
    }
  }
  const ArrayPtr q = b.make(Args(Col({3, 1, 2}), Col({30, 10, 20})));
  for (const char *op : {"update", "decrease"}) {
    const Outcome out = b.call(0, op, q.get(), Args(Num(4), Num(0)));
    ExpectClean(out);
    EXPECT_EQ(out.results_stored(), 0) << op;
  }
  const Outcome key = b.call(0, "key", q.get(), Args(Num(4)));
  ExpectClean(key);
  EXPECT_EQ(key.result(0)->re, std::vector<double>{0});
  const Outcome seen = b.call(3, "describe", q.get(), {}, nullptr, false);
  ExpectClean(seen);
  EXPECT_EQ(seen.result(0)->re, std::vector<double>{4});
  EXPECT_EQ(seen.result(1)->re, std::vector<double>{4});
  EXPECT_EQ(seen.result(2)->re, std::vector<double>{0});
  const Outcome contents = b.call(1, "contents", q.get(), {});
  ExpectClean(contents);
  EXPECT_EQ(contents.results_stored(), 1);
  EXPECT_EQ(contents.result(0)->re, (std::vector<double>{1, 2, 3, 4}));
}

TEST(IdqueueBackend, CopyDescribeAndLoad) {
  Backend b;
  const ArrayPtr q = b.make(Args(Col({4, 2, 6}), Col({40, kPayload, -0.0})));
  const IdModel m = {{2, kPayload}, {4, 40}, {6, -0.0}};
  const ArrayPtr r = b.make();
  // copy fills r, a queue made beforehand, instead of making one itself, and its result carries
  // r's properties, so it stands for the same queue as r.
  const Outcome copied = b.call(1, "copy", q.get(), {}, r.get());
  ExpectClean(copied);
  ASSERT_NE(copied.result(0), nullptr);
  EXPECT_EQ(copied.result(0)->properties, r->properties);
  EXPECT_TRUE(holds(b, r.get(), m));
  // Popping from the copy must not touch the source: r loses id 6, whose -0.0 is the smallest key,
  // while q still holds all three.
  ExpectClean(b.call(2, "pop", r.get(), {}));
  EXPECT_TRUE(holds(b, q.get(), m));
  EXPECT_TRUE(holds(b, r.get(), {{2, kPayload}, {4, 40}}));
  // Source and target are the same queue here. A copy that cleared its target before reading the
  // source would lose everything, so the contents are checked again.
  ExpectClean(b.call(0, "copy", q.get(), {}, q.get()));
  EXPECT_TRUE(holds(b, q.get(), m));

  const Outcome seen = b.call(3, "describe", q.get(), {}, nullptr, false);
  ExpectClean(seen);
  EXPECT_EQ(seen.result(0)->re, std::vector<double>{3});
  EXPECT_EQ(seen.result(1)->re, std::vector<double>{6});
  // Compared as bits, since 0.0 in place of -0.0 would pass an ordinary comparison.
  EXPECT_EQ(bits(seen.result(2)->re[0]), bits(-0.0));
  const ArrayPtr empty = b.make();
  const Outcome none = b.call(3, "describe", empty.get(), {}, nullptr, false);
  ExpectClean(none);
  // An empty queue is no error for describe: the count is 0, and the id and key are 0-by-0 arrays.
  EXPECT_EQ(none.result(0)->re, std::vector<double>{0});
  for (int k = 1; k < 3; ++k) {
    EXPECT_EQ(none.result(k)->rows, 0);
    EXPECT_EQ(none.result(k)->cols, 0);
  }

  // A saved queue's arrays into a new queue, as loadobj gives them.
  const auto saved = b.call(2, "contents", q.get(), {});
  const ArrayPtr loaded = b.make();
  ExpectClean(b.call(0, "load", loaded.get(),
                     Args(standin::clone(*saved.result(0)),
                          standin::clone(*saved.result(1)))));
  EXPECT_TRUE(holds(b, loaded.get(), m));
  // The same queue isn't new any more, so a second load is refused and leaves the first one's
  // contents in place.
  EXPECT_EQ(b.call(0, "load", loaded.get(), Args(Col({1}), Col({1}))).error,
            "idqueue: the backend's load takes a new queue, not one with ids.");
  EXPECT_TRUE(holds(b, loaded.get(), m));
}

// A refused call: exactly this text and identifier, the queue as it was,
// no result stored, nothing else from the stand-in; and where the refusal
// needs no value of the user's arrays, none asked for (a size-only array
// would be a fault).
TEST(IdqueueBackend, Refusals) {
  Backend b;
  const ArrayPtr q = b.make(Args(Col({3, 1, 2}), Col({30, 10, 20})));
  const ArrayPtr empty = b.make();
  const IdModel before = {{1, 10}, {2, 20}, {3, 30}};
  using Make = std::function<ArrayPtr()>;
  const Make one = [] { return Num(1); };
  const Make two = [] { return Row({1, 2}); };
  const Make logical = [] {
    return standin::numeric(Class::kLogical, 1, 2, {1, 1});
  };
  const Make cell = [] { return standin::opaque(Class::kCell, 1, 2); };
  const Make complex = [] {
    return standin::complex_matrix(1, 2, {1, 2}, {1, 0});
  };
  const Make big = [] { return standin::size_only((1 << 30) + 1, 1); };
  const auto ids = [](std::vector<double> v) -> Make {
    return [v] { return Row(v); };
  };
  const std::string whole =
      "idqueue: ids must be whole numbers from 1 to 1073741824, not ";
  const struct {
    const char *name;
    std::string op;
    const mxArray *queue;
    std::vector<Make> given;
    std::string message, id;
    bool reads;     // the refusal needs the values of the arrays
    int nlhs = -1;  // -1: as many as the operation gives
  } cases[] = {
      {"update of one argument",
       "update",
       q.get(),
       {two},
       "idqueue: update takes ids and keys.",
       "idqueue:arguments",
       false},
      {"update of three arguments",
       "update",
       q.get(),
       {two, two, two},
       "idqueue: update takes ids and keys.",
       "idqueue:arguments",
       false},
      {"update of logical ids",
       "update",
       q.get(),
       {logical, two},
       "idqueue: ids must be a real numeric array, not logical.",
       "idqueue:badIds",
       false},
      {"update of char ids",
       "update",
       q.get(),
       {[] { return standin::text(u"ab"); }, two},
       "idqueue: ids must be a real numeric array, not char.",
       "idqueue:badIds",
       false},
      {"update of complex ids",
       "update",
       q.get(),
       {complex, two},
       "idqueue: ids must be real, not complex.",
       "idqueue:badIds",
       false},
      {"update of cell keys",
       "update",
       q.get(),
       {two, cell},
       "idqueue: keys must be a real numeric or logical array, not cell.",
       "idqueue:badKeys",
       false},
      {"update of function handle keys",
       "update",
       q.get(),
       {one, [] { return standin::opaque(Class::kFunctionHandle); }},
       "idqueue: keys must be a real numeric or logical array, not "
       "function_handle.",
       "idqueue:badKeys",
       false},
      {"update of complex keys",
       "update",
       q.get(),
       {two, complex},
       "idqueue: keys must be real, not complex.",
       "idqueue:badKeys",
       false},
      {"update of different counts",
       "update",
       q.get(),
       {two, one},
       "idqueue: ids and keys must have the same number of elements, not 2 "
       "and 1.",
       "idqueue:badIds",
       false},
      {"update beyond the most per call, before any data",
       "update",
       q.get(),
       {big, big},
       "idqueue: 1073741825 ids exceed the limit of 1073741824 per call.",
       "idqueue:limit",
       false},
      {"update of id 0",
       "update",
       q.get(),
       {ids({0}), one},
       whole + "0.",
       "idqueue:badIds",
       true},
      {"update of a bad id after good ones",
       "update",
       q.get(),
       {ids({1, 2, 0.5}),
        [] {
          return Row({-1, -2, -3});
        }},
       whole + "0.5.",
       "idqueue:badIds",
       true},
      {"update of NaN",
       "update",
       q.get(),
       {ids({kNaN}), one},
       whole + "NaN.",
       "idqueue:badIds",
       true},
      {"update of Inf",
       "update",
       q.get(),
       {ids({kInf}), one},
       whole + "Inf.",
       "idqueue:badIds",
       true},
      {"update of one beyond the largest id",
       "update",
       q.get(),
       {ids({1073741825}), one},
       whole + "1073741825.",
       "idqueue:badIds",
       true},
      {"update of a negative int8 id",
       "update",
       q.get(),
       {[] { return standin::numeric(Class::kInt8, 1, 1, {-3}); }, one},
       whole + "-3.",
       "idqueue:badIds",
       true},
      {"update of uint64 max",
       "update",
       q.get(),
       {[] {
          return standin::numeric(Class::kUint64, 1, 1,
                                  {18446744073709551615.0});
        },
        one},
       // Named as given: no double holds a 64-bit integer beyond 2^53.
       whole + "18446744073709551615.",
       "idqueue:badIds",
       true},
      {"decrease of a bad id after good ones",
       "decrease",
       q.get(),
       {ids({1, -1}),
        [] {
          return Row({-5, -5});
        }},
       whole + "-1.",
       "idqueue:badIds",
       true},
      {"decrease of one argument",
       "decrease",
       q.get(),
       {two},
       "idqueue: decrease takes ids and keys.",
       "idqueue:arguments",
       false},
      {"remove of a bad id after good ones",
       "remove",
       q.get(),
       {ids({1, 2, 2.5})},
       whole + "2.5.",
       "idqueue:badIds",
       true},
      {"remove of two arguments",
       "remove",
       q.get(),
       {one, one},
       "idqueue: remove takes ids.",
       "idqueue:arguments",
       false},
      {"remove of no argument",
       "remove",
       q.get(),
       {},
       "idqueue: remove takes ids.",
       "idqueue:arguments",
       false},
      {"remove of logical ids",
       "remove",
       q.get(),
       {logical},
       "idqueue: ids must be a real numeric array, not logical.",
       "idqueue:badIds",
       false},
      {"remove beyond the most per call",
       "remove",
       q.get(),
       {big},
       "idqueue: 1073741825 ids exceed the limit of 1073741824 per call.",
       "idqueue:limit",
       false},
      {"has of a bad id",
       "has",
       q.get(),
       {ids({1, 0})},
       whole + "0.",
       "idqueue:badIds",
       true},
      {"has of a struct",
       "has",
       q.get(),
       {[] { return standin::opaque(Class::kStruct); }},
       "idqueue: ids must be a real numeric array, not struct.",
       "idqueue:badIds",
       false},
      {"key of an absent id after held ones",
       "key",
       q.get(),
       {ids({1, 7, 2, 8})},
       "idqueue: id 7 is not in the queue.",
       "idqueue:absent",
       true},
      {"key of a bad id before an absent one",
       "key",
       q.get(),
       {ids({7, 0})},
       whole + "0.",
       "idqueue:badIds",
       true},
      {"key of an empty queue",
       "key",
       empty.get(),
       {one},
       "idqueue: id 1 is not in the queue.",
       "idqueue:absent",
       true},
      {"key of complex ids",
       "key",
       q.get(),
       {complex},
       "idqueue: ids must be real, not complex.",
       "idqueue:badIds",
       false},
      {"pop of an empty queue",
       "pop",
       empty.get(),
       {},
       "idqueue: pop of an empty queue.",
       "idqueue:empty",
       false},
      {"peek of an empty queue",
       "peek",
       empty.get(),
       {},
       "idqueue: peek of an empty queue.",
       "idqueue:empty",
       false},
      {"pop of more than Count",
       "pop",
       q.get(),
       {[] { return Num(4); }},
       "idqueue: m is 4, but the queue holds 3 ids.",
       "idqueue:badM",
       true},
      {"pop of -1",
       "pop",
       q.get(),
       {[] { return Num(-1); }},
       "idqueue: m must be a whole number from 0 to Count, not -1.",
       "idqueue:badM",
       true},
      {"pop of 0.5",
       "pop",
       q.get(),
       {[] { return Num(0.5); }},
       "idqueue: m must be a whole number from 0 to Count, not 0.5.",
       "idqueue:badM",
       true},
      {"pop of NaN",
       "pop",
       q.get(),
       {[] { return Num(kNaN); }},
       "idqueue: m must be a whole number from 0 to Count, not NaN.",
       "idqueue:badM",
       true},
      {"pop of 1x2",
       "pop",
       q.get(),
       {two},
       "idqueue: m must be a scalar, not 1x2.",
       "idqueue:badM",
       false},
      {"pop of logical",
       "pop",
       q.get(),
       {[] { return standin::numeric(Class::kLogical, 1, 1, {1}); }},
       "idqueue: m must be a real numeric scalar, not logical.",
       "idqueue:badM",
       false},
      {"pop of two arguments",
       "pop",
       q.get(),
       {one, one},
       "idqueue: pop takes at most one argument, m.",
       "idqueue:arguments",
       false},
      {"peek of an argument",
       "peek",
       q.get(),
       {one},
       "idqueue: peek takes no argument.",
       "idqueue:arguments",
       false},
      {"contents of an argument",
       "contents",
       q.get(),
       {one},
       "idqueue: contents takes no argument.",
       "idqueue:arguments",
       false},
      {"new of one argument",
       "new",
       nullptr,
       {two},
       "idqueue: idqueue takes no argument, or ids and keys.",
       "idqueue:arguments",
       false},
      {"new of a bad id",
       "new",
       nullptr,
       {ids({2, 0}), two},
       whole + "0.",
       "idqueue:badIds",
       true},
      {"new of logical ids",
       "new",
       nullptr,
       {logical, two},
       "idqueue: ids must be a real numeric array, not logical.",
       "idqueue:badIds",
       false},
      {"load of a repeated id",
       "load",
       empty.get(),
       {ids({3, 1, 3}),
        [] {
          return Row({1, 2, 3});
        }},
       "idqueue: the saved Ids hold 3 more than once.",
       "idqueue:badSaved",
       true},
      {"load of a bad id",
       "load",
       empty.get(),
       {ids({1, 0}), two},
       "idqueue: the saved Ids must be whole numbers from 1 to 1073741824, "
       "not 0.",
       "idqueue:badSaved",
       true},
      {"load into a filled queue",
       "load",
       q.get(),
       {two, two},
       "idqueue: the backend's load takes a new queue, not one with ids.",
       "idqueue:backend",
       false},
      {"an operation of the other class",
       "push",
       q.get(),
       {two, two},
       "idqueue: 'push' is no operation of the backend.",
       "idqueue:backend",
       false},
      {"the arguments where the queue belongs",
       "pop",
       nullptr,
       {},
       "idqueue: q must be an idqueue, not cell.",
       "idqueue:notQueue",
       false},
      // More results than an operation gives: refused before anything
      // changes, so that no id is taken out and no queue made unseen.
      {"update with a result",
       "update",
       q.get(),
       {two, two},
       "idqueue: update gives no result.",
       "idqueue:results",
       false,
       1},
      {"decrease with a result",
       "decrease",
       q.get(),
       {two, two},
       "idqueue: decrease gives no result.",
       "idqueue:results",
       false,
       1},
      {"remove with two results",
       "remove",
       q.get(),
       {two},
       "idqueue: remove gives at most 1 result, not 2.",
       "idqueue:results",
       false,
       2},
      {"key with two results",
       "key",
       q.get(),
       {two},
       "idqueue: key gives at most 1 result, not 2.",
       "idqueue:results",
       false,
       2},
      {"pop of m with three results",
       "pop",
       q.get(),
       {one},
       "idqueue: pop gives at most 2 results, not 3.",
       "idqueue:results",
       false,
       3},
      {"new with two results",
       "new",
       nullptr,
       {two, two},
       "idqueue: idqueue gives at most 1 result, not 2.",
       "idqueue:results",
       false,
       2},
      {"the results before the arguments",
       "has",
       q.get(),
       {},
       "idqueue: has gives at most 1 result, not 2.",
       "idqueue:results",
       false,
       2},
  };
  const auto gives = [](const std::string &op) {
    if (op == "update" || op == "decrease" || op == "load") return 0;
    if (op == "pop" || op == "peek" || op == "contents") return 2;
    return 1;
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const double live = b.live();
    std::vector<ArrayPtr> given;
    for (const Make &m : c.given) given.push_back(m());
    const ArrayPtr name = standin::text(wide(c.op));
    const ArrayPtr args = standin::cell(std::move(given));
    std::vector<const mxArray *> prhs{name.get()};
    if (c.queue != nullptr) prhs.push_back(c.queue);
    prhs.push_back(args.get());
    const Outcome out = b.call(c.nlhs >= 0 ? c.nlhs : gives(c.op), prhs);
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(*out.error, c.message);
    EXPECT_EQ(out.error_id, c.id);
    EXPECT_EQ(out.results_stored(), 0);
    EXPECT_TRUE(out.warnings.empty());
    EXPECT_TRUE(out.faults.empty());
    if (!c.reads) {
      for (const auto &e : args->elements)
        EXPECT_EQ(e->data_requests, 0) << "data of an argument asked for";
    }
    EXPECT_TRUE(holds(b, q.get(), before));
    EXPECT_TRUE(holds(b, empty.get(), {}));
    EXPECT_EQ(b.live(), live);
  }
}

// The layout the class uses, and nothing else; an object of another
// class, an array of queues, and the empty array of isempty.
TEST(IdqueueBackend, TheQueueArgument) {
  Backend b;
  const ArrayPtr q = b.make(Args(Col({3, 1, 2}), Col({30, 10, 20})));
  const ArrayPtr name = standin::text(u"remove");
  const ArrayPtr loose = Num(1);
  // The argument is an array by itself instead of a cell holding the method's arguments. Its value
  // 1 is an id in the queue, so the last check of this test would show if it had been removed.
  EXPECT_EQ(b.call(1, {name.get(), q.get(), loose.get()}).error,
            "idqueue: the backend's remove takes the method's arguments as one "
            "cell.");
  EXPECT_EQ(b.call(1, {name.get()}).error,
            "idqueue: the backend's remove takes the queue after its name.");
  EXPECT_EQ(b.call(1, {loose.get()}).error,
            "idqueue: the backend takes an operation name first.");
  const ArrayPtr copy = standin::text(u"copy");
  // copy needs a second queue after the first; here the cell of arguments stands in its place.
  EXPECT_EQ(b.call(1, {copy.get(), q.get(), standin::cell({}).get()}).error,
            "idqueue: the backend's copy takes the queue and the new queue "
            "after its name.");
  const ArrayPtr number = Num(3);
  EXPECT_EQ(b.call(2, "pop", number.get(), {}).error,
            "idqueue: q must be an idqueue, not double.");
  const ArrayPtr two = standin::object("idqueue", {}, 1, 2);
  const Outcome array = b.call(2, "pop", two.get(), {});
  EXPECT_EQ(array.error, "idqueue: q must be one idqueue, not an array of 2.");
  EXPECT_EQ(array.error_id, "idqueue:notQueue");
  const ArrayPtr none = standin::object("idqueue", {}, 0, 0);
  // An empty array of queues holds nothing, so isempty answers true for it. The has call below
  // shows that other operations don't get this exception and want exactly one queue.
  const Outcome is_empty = b.call(1, "isempty", none.get(), {});
  ExpectClean(is_empty);
  EXPECT_EQ(is_empty.result(0)->raw, std::vector<unsigned char>{1});
  EXPECT_EQ(b.call(1, "has", none.get(), Args(Num(1))).error,
            "idqueue: q must be one idqueue, not an array of 0.");
  EXPECT_TRUE(holds(b, q.get(), {{1, 10}, {2, 20}, {3, 30}}));
}

// Each class's backend refuses the other's queues: by class, and by id
// (an idqueue whose Id is a pairqueue's finds nothing).
TEST(IdqueueBackend, TheOtherClassesQueues) {
  Backend b;
  QueuePlugin pairs("pairqueue");
  const ArrayPtr p = pairs.make(Args(Col({1}), Col({2})));
  const ArrayPtr q = b.make(Args(Col({1}), Col({2})));
  const Outcome by_class = b.call(1, "has", p.get(), Args(Num(1)));
  ASSERT_TRUE(by_class.error.has_value());
  // rfind with position 0 tests for a prefix only, so the test doesn't depend on how the message
  // names the foreign object's class.
  EXPECT_EQ(by_class.error->rfind("idqueue: q must be an idqueue, not ", 0), 0u)
      << *by_class.error;
  EXPECT_EQ(by_class.error_id, "idqueue:notQueue");
  const Outcome back = pairs.call(2, "pop", q.get(), {});
  ASSERT_TRUE(back.error.has_value());
  EXPECT_EQ(back.error->rfind("pairqueue: q must be a pairqueue, not ", 0), 0u)
      << *back.error;
  // An object that passes the check by class, as it says it is an idqueue, but carries the Id of
  // the pairqueue p. Only the lookup of the Id can turn it away.
  std::vector<std::pair<std::string, ArrayPtr>> id;
  id.emplace_back("Id", standin::clone(*p->properties[0].second));
  const ArrayPtr posing = standin::object("idqueue", std::move(id));
  EXPECT_EQ(b.call(1, "has", posing.get(), Args(Num(1))).error, kNoStorage);
  // Releasing it is accepted without an error but must release nothing: both plug-ins still count
  // one live queue, and both queues keep their contents.
  ExpectClean(b.call(0, "free", posing.get(), {}, nullptr, false));
  EXPECT_EQ(pairs.live(), 1);
  EXPECT_EQ(b.live(), 1);
  EXPECT_EQ(pairs.contents(p.get()).first, std::vector<double>{1});
  EXPECT_TRUE(holds(b, q.get(), {{1, 2}}));
}

// The ids that reach no queue, by the methods that take ids and keys;
// delete of an array releases each of its queues.
TEST(IdqueueBackend, IdsAndRelease) {
  Backend b;
  const ArrayPtr q = b.make(Args(Col({1}), Col({2})));
  const ArrayPtr s = b.make(Args(Col({5}), Col({6})));
  EXPECT_EQ(b.live(), 2);
  const mxArray &id = *q->properties[0].second;
  std::vector<std::pair<std::string, ArrayPtr>> next;
  next.emplace_back("Id", Col({id.re[0], id.re[1] + 3}));
  const ArrayPtr stranger = standin::object("idqueue", std::move(next));
  EXPECT_EQ(b.call(1, "key", stranger.get(), Args(Num(1))).error, kNoStorage);
  const ArrayPtr loaded = standin::object("idqueue", {});
  EXPECT_EQ(b.call(0, "update", loaded.get(), Args(Num(1), Num(1))).error,
            kNoStorage);
  std::vector<ArrayPtr> both;
  both.push_back(standin::clone(*q));
  both.push_back(standin::clone(*s));
  const ArrayPtr pair = standin::objects(std::move(both), 2, 1);
  ExpectClean(b.call(0, "free", pair.get(), {}));
  EXPECT_EQ(b.live(), 0);
  EXPECT_EQ(b.call(2, "pop", s.get(), {}).error, kNoStorage);
}

// The counts of the methods of ids that m-code serves, judged by "check"
// in the idqueue's words.
TEST(IdqueueBackend, CheckJudgesAMethodsCounts) {
  Backend b;
  const ArrayPtr zero = Num(0), one = Num(1);
  ExpectClean(check_counts(b, "update", Args(Num(1), Num(2)), zero.get()));
  EXPECT_EQ(check_counts(b, "remove", {}, one.get()).error,
            "idqueue: remove takes ids.");
  EXPECT_EQ(check_counts(b, "push", {}, zero.get()).error,
            "idqueue: 'push' is no method of the class.");
}

}  // namespace
