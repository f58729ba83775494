// The MATLAB plug-in heappush of the platform (heappush.mexa64, .mexw32,
// .mexw64), loaded and called through the stand-in as MATLAB would,
// alone and together with popmin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "double_bits.h"
#include "loader.h"
#include "plugin_dir.h"
#include "reference_heap.h"

namespace {

using standin::ArrayPtr;
using standin::Class;
using standin::Outcome;

using Args = std::vector<ArrayPtr>;

// The tests keep the returned ArrayPtr for the whole call and read its re afterwards, because
// heappush and popmin change x and y in place instead of returning new columns.
ArrayPtr Col(std::vector<double> v) { return standin::column(std::move(v)); }
ArrayPtr Num(double v) { return standin::scalar(v); }

// One load of each plug-in serves all tests of the suite. Each test makes its own columns and its
// own count n, so no heap passes from one test to the next.
class Heappush : public ::testing::Test {
 protected:
  // GoogleTest runs this once, before the suite's first test and so after main has read
  // --plugin-dir. A static initializer would ask plugin_dir() too early.
  static void SetUpTestSuite() {
    push_ = new standin::Plugin(standin::plugin_path(plugin_dir(), "heappush"));
    pop_ = new standin::Plugin(standin::plugin_path(plugin_dir(), "popmin"));
  }
  static void TearDownTestSuite() {
    delete push_;
    delete pop_;
  }

  // heappush(n, x, y, key, value) with one result asked for; gives the
  // result, which must be a real double scalar.
  static double Push(double n, const ArrayPtr &x, const ArrayPtr &y, double key,
                     double value) {
    // The three scalars get names because call takes raw pointers: the arrays have to live until
    // it returns.
    const ArrayPtr an = Num(n), ak = Num(key), av = Num(value);
    const Outcome out =
        push_->call(1, {an.get(), x.get(), y.get(), ak.get(), av.get()});
    // Checks in this helper are EXPECTs, since GoogleTest's fatal ASSERTs return without a value
    // and do not compile in a function that returns double.
    ExpectAccepted(out);
    EXPECT_EQ(out.results_stored(), 1);
    const mxArray *r = out.result(0);
    // NAN equals no number, so a caller that compares the count fails as well instead of going on
    // with a made-up one.
    if (r == nullptr) return NAN;
    EXPECT_TRUE(r->cls == Class::kDouble && !r->complex && !r->sparse &&
                r->rows == 1 && r->cols == 1);
    return r->re[0];
  }

  static void ExpectAccepted(const Outcome &out) {
    EXPECT_FALSE(out.error.has_value()) << *out.error;
    EXPECT_TRUE(out.warnings.empty());
    EXPECT_TRUE(out.faults.empty());
  }

  static const standin::Plugin *push_;
  static const standin::Plugin *pop_;
};

const standin::Plugin *Heappush::push_ = nullptr;
const standin::Plugin *Heappush::pop_ = nullptr;

TEST_F(Heappush, PushedKeysComeOutInIncreasingOrder) {
  // The columns have their full length from the start: heappush fills entry n+1 of an existing
  // column and does not lengthen it.
  const ArrayPtr x = Col({0, 0, 0, 0});
  const ArrayPtr y = Col({0, 0, 0, 0});
  const double keys[] = {5, 3, 1, 4};
  double n = 0;
  for (int k = 0; k < 4; ++k) {
    // Entry i has its parent at i/2, rounded down. 5 lands at 1; 3 rises above it, giving {3, 5};
    // 1 lands at 3 and rises, giving {1, 5, 3}; 4 lands at 4 and passes the 5 at entry 2 but not
    // the 1, giving {1, 4, 3, 5}. The companions 1 to 4 move along with their keys.
    n = Push(n, x, y, keys[k], k + 1);
    EXPECT_EQ(n, k + 1);
  }
  EXPECT_EQ(x->re, (std::vector<double>{1, 4, 3, 5}));
  EXPECT_EQ(y->re, (std::vector<double>{3, 4, 2, 1}));
  std::vector<double> got;
  while (n > 0) {
    const ArrayPtr an = Num(n);
    // popmin gives the new count, the smallest key and its companion. The count goes into the next
    // call, so a count that did not fall would keep this loop from ending.
    const Outcome out = pop_->call(3, {an.get(), x.get(), y.get()});
    ExpectAccepted(out);
    ASSERT_EQ(out.results_stored(), 3);
    n = out.result(0)->re[0];
    got.push_back(out.result(1)->re[0]);
    got.push_back(out.result(2)->re[0]);
  }
  // Keys and companions alternate here: the pairs are (1, 3), (3, 2), (4, 4) and (5, 1).
  EXPECT_EQ(got, (std::vector<double>{1, 3, 3, 2, 4, 4, 5, 1}));
}

// Random pushes and pops on one pair of columns, with ties, NaN keys,
// signed zeros and NaN payloads among keys and companions: after every call
// the columns match the reference bit for bit.
TEST_F(Heappush, MixedWithPopminMatchesTheReference) {
  // 2.0 stands here twice so that ties come up more often, and two NaN patterns show whether a NaN
  // keeps its own bits on the way through the heap.
  const double keys[] = {NAN,      from_bits(0x7FF8000000000123ull),
                         0.0,      -0.0,
                         INFINITY, -INFINITY,
                         1.0,      2.0,
                         2.0,      1e-310};
  const double payload = from_bits(0xFFF800000000BEEFull);
  std::mt19937_64 rng(5);
  // With m 1 the heap is full after one push, so pushes and pops alternate strictly; with 40 it
  // gets several levels deep.
  for (int32_t m : {1, 2, 7, 40}) {
    SCOPED_TRACE("m " + std::to_string(m));
    const ArrayPtr x = Col(std::vector<double>(m, 0));
    const ArrayPtr y = Col(std::vector<double>(m, 0));
    std::vector<double> rx = x->re, ry = y->re;
    int32_t n = 0;
    for (int step = 0; step < 4 * m; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      // A full heap must pop and an empty one must push; in between, two steps in three push, so
      // the heap tends to grow. The fixed seed makes a failing step repeatable.
      if (n < m && (n == 0 || rng() % 3 != 0)) {
        const double key = keys[rng() % std::size(keys)];
        const double value = rng() % 3 == 0 ? payload : step;
        // The reference takes the new pair already written behind its heap, at 0-based index n,
        // and insert then moves it up. heappush gets key and value as arguments and writes that
        // entry itself.
        rx[n] = key;
        ry[n] = value;
        const int32_t want = reference::insert(n, rx.data(), ry.data());
        ASSERT_EQ(Push(n, x, y, key, value), want);
        n = want;
      } else {
        const ArrayPtr an = Num(n);
        // With no result asked for, popmin still has to change the columns. The next count is
        // therefore taken from the reference.
        const Outcome out = pop_->call(0, {an.get(), x.get(), y.get()});
        ExpectAccepted(out);
        n = reference::del_min(n, rx.data(), ry.data());
      }
      // The comparison covers all m entries, so what a pop leaves behind the heap must agree too.
      // Bits are needed because NaN differs from itself under == while 0.0 equals -0.0.
      ASSERT_EQ(bits(x->re), bits(rx));
      ASSERT_EQ(bits(y->re), bits(ry));
    }
  }
}

// A 1x1 array holding the pattern, made without a double returned by value,
// which on 32-bit Windows comes back through the x87 stack, quiet.
ArrayPtr PatternScalar(uint64_t pattern) {
  // from_bits is used in its vector form here, so the pattern stays in memory from the integer to
  // the array.
  return standin::column(from_bits(std::vector<uint64_t>{pattern}));
}

// Signalling NaNs (quiet bit clear, payload not zero), as keys and as
// values, land in the columns bit for bit on every platform, 32-bit Windows
// included: against the reference on the same patterns, and with every
// pattern pushed still in the columns.
TEST_F(Heappush, StoresSignallingNansBitForBit) {
  const uint64_t keys[] = {0x7FF0000000000001ull, 0x4000000000000000ull,
                           0xFFF0000000000002ull, 0x3FF0000000000000ull,
                           0x7FF4000000000000ull, 0x7FF7FFFFFFFFFFFFull};
  // The columns have exactly one entry per key, so the last push fills them and no untouched zero
  // is left to disturb the sorted comparison at the end.
  const int32_t m = std::size(keys);
  const ArrayPtr x = Col(std::vector<double>(m, 0));
  const ArrayPtr y = Col(std::vector<double>(m, 0));
  std::vector<double> rx = x->re, ry = y->re;
  std::vector<uint64_t> pushed_keys, pushed_values;
  for (int32_t n = 0; n < m; ++n) {
    SCOPED_TRACE("n " + std::to_string(n));
    // Each companion is a different pattern, ending in C0 for n 0 up to C5 for n 5, so a companion
    // that was lost or stored twice shows.
    const uint64_t value = 0xFFF00000000000C0ull + n;
    const ArrayPtr an = Num(n), key = PatternScalar(keys[n]),
                   val = PatternScalar(value);
    const Outcome out =
        push_->call(0, {an.get(), x.get(), y.get(), key.get(), val.get()});
    ExpectAccepted(out);
    // memcpy moves the bytes without a floating-point load, which could set the quiet bit of a
    // signalling NaN and spoil the reference itself.
    std::memcpy(&rx[n], &keys[n], sizeof keys[n]);
    std::memcpy(&ry[n], &value, sizeof value);
    reference::insert(n, rx.data(), ry.data());
    ASSERT_EQ(bits(x->re), bits(rx));
    ASSERT_EQ(bits(y->re), bits(ry));
    pushed_keys.push_back(keys[n]);
    pushed_values.push_back(value);
  }
  std::vector<uint64_t> got_keys = bits(x->re), got_values = bits(y->re);
  // The patterns are sorted as integers. Doubles would not do: with NaNs among them, < is no
  // strict weak ordering, which std::sort requires.
  std::sort(got_keys.begin(), got_keys.end());
  std::sort(got_values.begin(), got_values.end());
  std::sort(pushed_keys.begin(), pushed_keys.end());
  std::sort(pushed_values.begin(), pushed_values.end());
  // This does not rest on the reference: even if both heaps went wrong in the same way, a changed,
  // lost or doubled pattern would show here.
  EXPECT_EQ(got_keys, pushed_keys);
  EXPECT_EQ(got_values, pushed_values);
}

TEST_F(Heappush, StoresItsResultOnlyBelowNlhs) {
  for (int nlhs : {0, 1}) {
    SCOPED_TRACE("nlhs " + std::to_string(nlhs));
    const ArrayPtr n = Num(2), key = Num(0), value = Num(7);
    // Key 0 lands at entry 3, whose parent is entry 1 with key 1. It moves up, so x goes from {1,
    // 3, 9} to {0, 3, 1} and the old 9 behind the heap is overwritten.
    const ArrayPtr x = Col({1, 3, 9});
    const ArrayPtr y = Col({10, 30, 90});
    const Outcome out =
        push_->call(nlhs, {n.get(), x.get(), y.get(), key.get(), value.get()});
    ExpectAccepted(out);
    // With nlhs 0 the new count is not stored at all, yet the columns must change just as they do
    // with nlhs 1.
    EXPECT_EQ(out.results_stored(), nlhs);
    if (nlhs == 1) {
      EXPECT_EQ(out.result(0)->re[0], 3);
    }
    EXPECT_EQ(out.arrays_released, 0);
    EXPECT_EQ(x->re, (std::vector<double>{0, 3, 1}));
    EXPECT_EQ(y->re, (std::vector<double>{7, 30, 10}));
  }
}

TEST_F(Heappush, CountsAndTheEntriesBehindTheHeap) {
  const struct {
    const char *name;
    // A function and not an array, so that each case builds its n when it runs and can choose its
    // class.
    std::function<ArrayPtr()> n;
    double key, value;
    // Both columns are listed in full, so that entries which must stay untouched are checked along
    // with the heap.
    std::vector<double> x_after, y_after;
    double result;
  } cases[] = {
      {"n 0 of a full column: the pair lands at entry 1",
       [] { return Num(0); },
       8,
       80,
       {8, 2, 9, 9},
       {80, 20, 90, 90},
       1},
      {"n -0.5 counts as 0",
       [] { return Num(-0.5); },
       8,
       80,
       {8, 2, 9, 9},
       {80, 20, 90, 90},
       1},
      {"n 2.9 counts as 2; entries after n+1 stay",
       [] { return Num(2.9); },
       0,
       5,
       {0, 2, 1, 9},
       {5, 20, 10, 90},
       3},
      {"n given as int32 counts by its value",
       [] { return standin::numeric(Class::kInt32, 1, 1, {2}); },
       0,
       5,
       {0, 2, 1, 9},
       {5, 20, 10, 90},
       3},
      {"n 3 fills the column",
       [] { return Num(3); },
       1,
       5,
       {1, 1, 9, 2},
       {10, 5, 90, 20},
       4},
      {"a key equal to its parent stays below it",
       [] { return Num(1); },
       1,
       5,
       {1, 1, 9, 9},
       {10, 5, 90, 90},
       2},
      {"a NaN key stays where it lands",
       [] { return Num(2); },
       NAN,
       5,
       {1, 2, NAN, 9},
       {10, 20, 5, 90},
       3},
  };
  // Every case starts from the same columns. For n 3 with key 1: the key lands at entry 4, passes
  // the 2 at entry 2, then meets an equal 1 at entry 1 and stops, giving {1, 1, 9, 2} and the
  // count 4. For n 2.9 the fraction is dropped, so the key lands at entry 3, not 4.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const ArrayPtr n = c.n(), key = Num(c.key), value = Num(c.value);
    const ArrayPtr x = Col({1, 2, 9, 9});
    const ArrayPtr y = Col({10, 20, 90, 90});
    const Outcome out =
        push_->call(1, {n.get(), x.get(), y.get(), key.get(), value.get()});
    ExpectAccepted(out);
    ASSERT_EQ(out.results_stored(), 1);
    EXPECT_EQ(out.result(0)->re[0], c.result);
    // Bits again, since the NaN case would fail under == even when the column is right.
    EXPECT_EQ(bits(x->re), bits(c.x_after));
    EXPECT_EQ(bits(y->re), bits(c.y_after));
  }
}

// A refused call: exactly this text, every argument as it was, no result
// slot written, nothing else from the stand-in.
TEST_F(Heappush, Refusals) {
  const auto make = [](ArrayPtr n, ArrayPtr x, ArrayPtr y, ArrayPtr key,
                       ArrayPtr value) {
    Args v;
    v.push_back(std::move(n));
    v.push_back(std::move(x));
    v.push_back(std::move(y));
    v.push_back(std::move(key));
    v.push_back(std::move(value));
    return v;
  };
  // A heap of 2 in columns of 3, with an optional bad argument in slot k.
  const auto heap = [&](int k, std::function<ArrayPtr()> bad) {
    // As it stands this call would be accepted: two ordered keys and one free entry. What a case
    // puts into slot k is thus the one thing wrong with the arguments, unless the case changes a
    // second slot itself.
    Args v = make(Num(2), Col({1, 3, 0}), Col({3, 2, 0}), Num(1), Num(2));
    v[k] = bad();
    return v;
  };
  // The values are positions in the argument list, in the order make pushes them.
  enum { N, X, Y, KEY, VALUE };
  // n is rounded toward zero first, so -0.5 passes and -1 does not. The case -2^31-1 lies just
  // below the int32 range: narrowing it before the range check would not give a dependable number.
  const std::string at_least_0 = "n must be at least 0.";
  // Columns have 3 rows here, so 4 is too long. 2^31 and infinity do not fit an int32 and must
  // still get this message.
  const std::string longer = "n is longer than size(x,1).";
  // 3 and 3.5 both count as 3, which is no longer than the column but leaves no entry for the new
  // pair.
  const std::string full = "x has no room beyond n elements.";
  const struct {
    const char *name;
    int nlhs;
    std::function<Args()> args;
    std::string message;
  } cases[] = {
      {"no arguments", 0, [] { return Args(); },
       "Exactly 5 input arguments expected."},
      {"four arguments, two results", 2,
       [] {
         // Both counts are wrong in this case, and the message shows that inputs are judged before
         // outputs.
         Args v;
         for (int k = 0; k < 4; ++k) v.push_back(Num(1));
         return v;
       },
       "Exactly 5 input arguments expected."},
      {"six arguments", 1,
       [] {
         Args v;
         for (int k = 0; k < 6; ++k) v.push_back(Num(1));
         return v;
       },
       "Exactly 5 input arguments expected."},
      {"two results", 2, [&] { return heap(N, [] { return Num(2); }); },
       "Too many output arguments."},
      {"two results, bad x", 2,
       [&] { return heap(X, [] {
               // The bad x goes unmentioned: the number of results is judged before any argument
               // is looked at.
               return standin::matrix(1, 2, {1, 2});
             }); },
       "Too many output arguments."},
      {"row x", 1,
       [&] { return heap(X, [] {
               // The message asks for 1x1 because the row count is taken from x itself, here 1,
               // and only the number of columns is prescribed.
               return standin::matrix(1, 3, {1, 3, 0});
             }); },
       "Expected 'x' to be a dense 1x1 matrix.  Instead it's 1x3.\n"},
      {"int32 x", 1,
       [&] {
         return heap(X, [] {
           return standin::numeric(Class::kInt32, 3, 1, {1, 3, 0});
         });
       },
       "Expected 'x' to be a real double matrix.  Instead it's int32.\n"},
      {"x of more than 2^30 rows", 1,
       [&] {
         // x and y have the same size, so the limit is the only objection. 2^30+1 still fits an
         // int, and a size-only array needs no memory for its elements.
         return make(Num(2), standin::size_only((1 << 30) + 1, 1),
                     standin::size_only((1 << 30) + 1, 1), Num(1), Num(2));
       },
       "x exceeds the limit of 2^30 elements."},
      {"y shorter than x", 1,
       [&] { return heap(Y, [] {
               return Col({3, 2});
             }); },
       "Expected 'y' to be a dense 3x1 matrix.  Instead it's 2x1.\n"},
      {"complex y", 1,
       [&] {
         return heap(Y, [] {
           return standin::complex_matrix(3, 1, {3, 2, 0}, {0, 1, 0});
         });
       },
       "Expected 'y' to be a real double matrix.  Instead it's complex "
       "double.\n"},
      {"bad y and bad n: y first", 1,
       [&] {
         // y holds one row instead of 3 and n is NaN; the columns are judged before n.
         Args v = heap(Y, [] { return Col({3}); });
         v[N] = Num(NAN);
         return v;
       },
       "Expected 'y' to be a dense 3x1 matrix.  Instead it's 1x1.\n"},
      {"n 1x2", 1,
       [&] { return heap(N, [] {
               return standin::matrix(1, 2, {2, 3});
             }); },
       "Expected 'n' to be a scalar.  Instead it's 1x2.\n"},
      {"sparse n", 1,
       [&] {
         // The size is right, and the text still says 1x1: being sparse is refused by the same
         // check as a wrong size.
         return heap(N, [] { return standin::sparse_matrix(1, 1, {2}); });
       },
       "Expected 'n' to be a scalar.  Instead it's 1x1.\n"},
      {"function handle n", 1,
       [&] {
         return heap(N, [] { return standin::opaque(Class::kFunctionHandle); });
       },
       "Expected 'n' to be a real numeric scalar.  Instead it's "
       "function_handle.\n"},
      {"logical n", 1,
       [&] {
         // Logical is refused for n, though int32 is accepted.
         return heap(
             N, [] { return standin::numeric(Class::kLogical, 1, 1, {1}); });
       },
       "Expected 'n' to be a real numeric scalar.  Instead it's logical.\n"},
      {"complex n", 1,
       [&] {
         // The imaginary part is zero and the call is refused all the same: the array being
         // complex decides, not its value.
         return heap(N, [] { return standin::complex_matrix(1, 1, {1}, {0}); });
       },
       "Expected 'n' to be a real numeric scalar.  Instead it's complex "
       "double.\n"},
      {"n NaN", 1, [&] { return heap(N, [] { return Num(NAN); }); },
       "n must not be NaN."},
      {"n -1", 1, [&] { return heap(N, [] { return Num(-1); }); }, at_least_0},
      {"n -2^31-1", 1,
       [&] { return heap(N, [] { return Num(-2147483649.0); }); }, at_least_0},
      {"n -infinite", 1, [&] { return heap(N, [] { return Num(-INFINITY); }); },
       at_least_0},
      {"n above m", 1, [&] { return heap(N, [] { return Num(4); }); }, longer},
      {"n 2^31", 1, [&] { return heap(N, [] { return Num(2147483648.0); }); },
       longer},
      {"n infinite", 1, [&] { return heap(N, [] { return Num(INFINITY); }); },
       longer},
      {"a full heap", 1, [&] { return heap(N, [] { return Num(3); }); }, full},
      {"a full heap, n 3.5", 1,
       [&] { return heap(N, [] { return Num(3.5); }); }, full},
      {"no room in an empty column", 1,
       [&] {
         // With n 0 and no rows, n is not longer than the column, so the refusal comes from the
         // missing room.
         return make(Num(0), standin::matrix(0, 1, {}),
                     standin::matrix(0, 1, {}), Num(1), Num(2));
       },
       full},
      {"a full heap and a bad key: n first", 1,
       [&] {
         // The 0x0 key would be refused too, but n and the room are settled before the key.
         Args v = heap(N, [] { return Num(3); });
         v[KEY] = standin::matrix(0, 0, {});
         return v;
       },
       full},
      {"key 1x2", 1,
       [&] { return heap(KEY, [] {
               return standin::matrix(1, 2, {1, 2});
             }); },
       "Expected 'key' to be a scalar.  Instead it's 1x2.\n"},
      {"empty key", 1,
       [&] { return heap(KEY, [] { return standin::matrix(0, 0, {}); }); },
       "Expected 'key' to be a scalar.  Instead it's 0x0.\n"},
      {"sparse key", 1,
       [&] {
         return heap(KEY, [] { return standin::sparse_matrix(1, 1, {1}); });
       },
       "Expected 'key' to be a scalar.  Instead it's 1x1.\n"},
      {"int32 key", 1,
       [&] {
         // Stricter than for n: key and value must be double, so even an int32 scalar is turned
         // down.
         return heap(KEY,
                     [] { return standin::numeric(Class::kInt32, 1, 1, {1}); });
       },
       "Expected 'key' to be a real double matrix.  Instead it's int32.\n"},
      {"complex key", 1,
       [&] {
         return heap(KEY,
                     [] { return standin::complex_matrix(1, 1, {1}, {1}); });
       },
       "Expected 'key' to be a real double matrix.  Instead it's complex "
       "double.\n"},
      {"bad key and bad value: key first", 1,
       [&] {
         // Both are bad, and the key is named because it comes first in the argument list.
         Args v = heap(KEY, [] { return standin::opaque(Class::kCell); });
         v[VALUE] = standin::matrix(2, 1, {1, 2});
         return v;
       },
       "Expected 'key' to be a real double matrix.  Instead it's cell.\n"},
      {"value 2x1", 1, [&] { return heap(VALUE, [] {
                               return Col({1, 2});
                             }); },
       "Expected 'value' to be a scalar.  Instead it's 2x1.\n"},
      {"logical value", 1,
       [&] {
         return heap(VALUE, [] {
           return standin::numeric(Class::kLogical, 1, 1, {1});
         });
       },
       "Expected 'value' to be a real double matrix.  Instead it's "
       "logical.\n"},
      {"function handle value", 1,
       [&] {
         return heap(VALUE,
                     [] { return standin::opaque(Class::kFunctionHandle); });
       },
       "Expected 'value' to be a real double matrix.  Instead it's "
       "function_handle.\n"},
      {"char value", 1,
       [&] { return heap(VALUE, [] { return standin::text(u"a"); }); },
       "Expected 'value' to be a real double matrix.  Instead it's char.\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Args args = c.args();
    Args before;
    std::vector<const mxArray *> prhs;
    for (const ArrayPtr &a : args) {
      // The clones are taken before the call, so that a write into an argument can be seen
      // afterwards.
      before.push_back(standin::clone(*a));
      prhs.push_back(a.get());
    }
    const Outcome out = push_->call(c.nlhs, prhs);
    // Fatal, because the next line reads the text inside the optional.
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(*out.error, c.message);
    for (size_t k = 0; k < args.size(); ++k)
      EXPECT_TRUE(*args[k] == *before[k]) << "argument " << k;
    EXPECT_EQ(out.results_stored(), 0);
    EXPECT_TRUE(out.warnings.empty());
    EXPECT_TRUE(out.faults.empty());
  }
}

TEST_F(Heappush, TakesExactly2To30RowsToTheData) {
  // Past the limit, the first data request is the stand-in's refusal to hand
  // out data a size-only array does not hold.
  const ArrayPtr n = Num(1), key = Num(1), value = Num(2);
  // n 1 leaves room and all other arguments are good, so a size of exactly 2^30 has to pass every
  // check on the way to the data.
  const ArrayPtr x = standin::size_only(1 << 30, 1);
  const ArrayPtr y = standin::size_only(1 << 30, 1);
  const Outcome out =
      push_->call(1, {n.get(), x.get(), y.get(), key.get(), value.get()});
  ASSERT_TRUE(out.error.has_value());
  EXPECT_EQ(*out.error,
            "standin: mxGetPr on an array that only reports its size");
  EXPECT_EQ(x->data_requests, 1);
  EXPECT_EQ(y->data_requests, 0);
}

}  // namespace
