// The MATLAB plug-ins heapify and popmin of the platform (heapify.mexa64,
// heapify.mexw32, heapify.mexw64, ...), loaded and called through the
// stand-in as MATLAB would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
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

// The pointers are borrowed, so args has to outlive the call that uses them. Their order is the
// order in which the plug-in sees its arguments.
std::vector<const mxArray *> Pointers(const Args &args) {
  std::vector<const mxArray *> p;
  for (const ArrayPtr &a : args) p.push_back(a.get());
  return p;
}

// Holds one loaded copy of each plug-in for the whole suite, along with the two ways of judging a
// call. Arrays are not shared here: each test makes its own, because both plug-ins change their
// arguments in place.
class Gateway : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so each plug-in is loaded once and not again for
  // each test.
  static void SetUpTestSuite() {
    heapify_ =
        new standin::Plugin(standin::plugin_path(plugin_dir(), "heapify"));
    popmin_ = new standin::Plugin(standin::plugin_path(plugin_dir(), "popmin"));
  }
  static void TearDownTestSuite() {
    // Runs after the last test. The arrays and outcomes are locals of the tests, so they are gone
    // before the plug-ins are.
    delete heapify_;
    delete popmin_;
  }

  // A refused call: exactly this text, every argument as it was, no result
  // slot written, nothing else from the stand-in.
  static void ExpectRefused(const standin::Plugin &plugin, int nlhs,
                            const Args &args, const std::string &message) {
    // Copied before the call, as the plug-ins work in place and a later copy would hide a change.
    // With no arguments the list is empty and the comparison loop below does nothing.
    Args before;
    for (const ArrayPtr &a : args) before.push_back(standin::clone(*a));
    const Outcome out = plugin.call(nlhs, Pointers(args));
    // Stops before the dereference below when a call was wrongly accepted.
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(*out.error, message);
    // The arguments are compared one by one so that a failure can name the one that changed. It
    // covers a bad y too: x has passed its checks by then but must not have been rearranged.
    for (size_t k = 0; k < args.size(); ++k)
      EXPECT_TRUE(*args[k] == *before[k]) << "argument " << k;
    EXPECT_EQ(out.results_stored(), 0);
    EXPECT_TRUE(out.warnings.empty());
    EXPECT_TRUE(out.faults.empty());
  }

  static void ExpectAccepted(const Outcome &out) {
    // The streamed text is evaluated only when the expectation fails, that is, when there is an
    // error to show. An accepted call never dereferences the empty optional.
    EXPECT_FALSE(out.error.has_value()) << *out.error;
    EXPECT_TRUE(out.warnings.empty());
    EXPECT_TRUE(out.faults.empty());
  }

  // Pointers to const, so a test can call the plug-ins but not replace their state through these
  // members.
  static const standin::Plugin *heapify_;
  static const standin::Plugin *popmin_;
};

const standin::Plugin *Gateway::heapify_ = nullptr;
const standin::Plugin *Gateway::popmin_ = nullptr;

// One row of a refusal table. Unlike a single-array check, a gateway is judged on its whole
// argument list and on the number of results asked for, so both belong to the case.
struct RefusalCase {
  const char *name;
  int nlhs;
  // Builds the arguments when the case runs, in the order in which the plug-in receives them: x, y
  // for heapify and n, x, y for popmin.
  std::function<Args()> make;
  std::string message;
};

// The pointers are moved in with push_back because a braced list for a vector would copy its
// elements. The longer overloads each build on the one before and append their last argument,
// which keeps the order.
Args Make(ArrayPtr a) {
  Args v;
  v.push_back(std::move(a));
  return v;
}
Args Make(ArrayPtr a, ArrayPtr b) {
  Args v = Make(std::move(a));
  v.push_back(std::move(b));
  return v;
}
Args Make(ArrayPtr a, ArrayPtr b, ArrayPtr c) {
  Args v = Make(std::move(a), std::move(b));
  v.push_back(std::move(c));
  return v;
}
Args Make(ArrayPtr a, ArrayPtr b, ArrayPtr c, ArrayPtr d) {
  Args v = Make(std::move(a), std::move(b), std::move(c));
  v.push_back(std::move(d));
  return v;
}

// Gives an n x 1 column, the shape both plug-ins want for x and y.
ArrayPtr Col(std::vector<double> v) { return standin::column(std::move(v)); }
// Gives a real double 1x1 array, the usual form of popmin's n.
ArrayPtr Num(double v) { return standin::scalar(v); }

// One row past the limit, 1073741825, which still fits in an int32_t. It serves both as a row
// count for size_only arrays, which need no memory of that size, and as a value for n.
constexpr int32_t kAboveLimit = (1 << 30) + 1;

// heapify

TEST_F(Gateway, HeapifyArrangesTheCallersArraysAndSetsNoResult) {
  // The count of results asked for makes no difference to heapify: even with 3 it raises no error
  // and stores nothing. The arrangement in place is its whole effect.
  for (int nlhs : {0, 1, 3}) {
    SCOPED_TRACE("nlhs " + std::to_string(nlhs));
    const ArrayPtr x = Col({5, 3, 1, 4});
    const ArrayPtr y = Col({1, 2, 3, 4});
    const Outcome out = heapify_->call(nlhs, {x.get(), y.get()});
    ExpectAccepted(out);
    // The parent 3 is already below its child 4 and stays. The root 5 has the children 3 and 1 and
    // trades places with the smaller, which gives {1, 3, 5, 4}. Each companion moves with its key,
    // so y goes from {1, 2, 3, 4} to {3, 2, 1, 4}.
    EXPECT_EQ(x->re, (std::vector<double>{1, 3, 5, 4}));
    EXPECT_EQ(y->re, (std::vector<double>{3, 2, 1, 4}));
    EXPECT_EQ(out.results_stored(), 0);
  }
}

TEST_F(Gateway, HeapifyAcceptsEmptyAndOneElementColumns) {
  // The sizes below the first possible exchange: no element at all, and a root without children.
  // Both must be accepted and left as they are.
  const struct {
    const char *name;
    std::vector<double> x, y;
  } cases[] = {{"0x1", {}, {}}, {"1x1", {7}, {8}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The size is spelled out as rows by 1, because an empty column has to be 0x1. A 0x0 array is
    // refused, as the refusal table shows.
    const ArrayPtr x = standin::matrix(c.x.size(), 1, c.x);
    const ArrayPtr y = standin::matrix(c.y.size(), 1, c.y);
    ExpectAccepted(heapify_->call(0, {x.get(), y.get()}));
    EXPECT_EQ(x->re, c.x);
    EXPECT_EQ(y->re, c.y);
  }
}

// The table fixes the order of the checks: the argument count, the limit on x's rows, the shape
// and class of x, then those of y. The size both columns must have is read from x alone, as its
// number of rows by 1. That is why a 1x5 row is told that 1x1 was expected, and a 0x0 array that
// 0x1 was.
TEST_F(Gateway, HeapifyRefusals) {
  const RefusalCase cases[] = {
      {"no arguments", 0, [] { return Args(); },
       "Two input arguments expected."},
      {"one argument", 0,
       [] {
         return Make(Col({3, 1, 2}));
       },
       "Two input arguments expected."},
      {"three arguments that would fail their checks", 0,
       [] {
         // None of the three would pass a check of its own, yet the message is about the count, so
         // the count is settled before an argument is looked at.
         return Make(standin::matrix(1, 2, {2, 1}),
                     standin::sparse_matrix(2, 1, {1, 2}),
                     standin::numeric(Class::kInt32, 1, 1, {1}));
       },
       "Two input arguments expected."},
      {"row x", 0,
       [] {
         return Make(standin::matrix(1, 5, {5, 4, 3, 2, 1}), Num(1));
       },
       "Expected 'x' to be a dense 1x1 matrix.  Instead it's 1x5.\n"},
      {"0x0 x", 0,
       [] {
         return Make(standin::matrix(0, 0, {}), standin::matrix(0, 1, {}));
       },
       "Expected 'x' to be a dense 0x1 matrix.  Instead it's 0x0.\n"},
      {"5x2 x", 0,
       [] {
         return Make(standin::matrix(5, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                     Col({1, 2, 3, 4, 5}));
       },
       "Expected 'x' to be a dense 5x1 matrix.  Instead it's 5x2.\n"},
      {"sparse x", 0,
       [] {
         return Make(standin::sparse_matrix(3, 1, {3, 1, 2}), Col({1, 2, 3}));
       },
       "Expected 'x' to be a dense 3x1 matrix.  Instead it's 3x1.\n"},
      {"y shorter than x", 0,
       [] {
         // Here x is valid and sets the size to 5x1, so the blame falls on y although either
         // column could be called the wrong one.
         return Make(Col({5, 4, 3, 2, 1}), Col({1, 2, 3, 4}));
       },
       "Expected 'y' to be a dense 5x1 matrix.  Instead it's 4x1.\n"},
      {"sparse y", 0,
       [] {
         return Make(Col({3, 1, 2}), standin::sparse_matrix(3, 1, {1, 2, 3}));
       },
       "Expected 'y' to be a dense 3x1 matrix.  Instead it's 3x1.\n"},
      {"bad x and bad y: x first", 0,
       [] {
         // With x of 1 row, y is wrong as well, being 0x0 and not 1x1. Only the first failure is
         // reported, since raising the error ends the call.
         return Make(standin::matrix(1, 2, {2, 1}), standin::matrix(0, 0, {}));
       },
       "Expected 'x' to be a dense 1x1 matrix.  Instead it's 1x2.\n"},
      {"results asked for", 2,
       [] {
         // Two results are asked for and the message is still about x: heapify has no refusal for
         // too many outputs, in contrast to popmin.
         return Make(standin::matrix(1, 2, {2, 1}), Col({1}));
       },
       "Expected 'x' to be a dense 1x1 matrix.  Instead it's 1x2.\n"},
      {"int32 x", 0,
       [] {
         // The array is 3x1 as required, so its class alone is at fault. The class cases that
         // follow keep to the right size for the same reason.
         return Make(standin::numeric(Class::kInt32, 3, 1, {3, 1, 2}),
                     Col({1, 2, 3}));
       },
       "Expected 'x' to be a real double matrix.  Instead it's int32.\n"},
      {"logical y", 0,
       [] {
         return Make(Col({3, 1, 2}),
                     standin::numeric(Class::kLogical, 3, 1, {1, 0, 1}));
       },
       "Expected 'y' to be a real double matrix.  Instead it's logical.\n"},
      {"single x", 0,
       [] {
         return Make(standin::numeric(Class::kSingle, 3, 1, {3, 1, 2}),
                     Col({1, 2, 3}));
       },
       "Expected 'x' to be a real double matrix.  Instead it's single.\n"},
      {"complex x", 0,
       [] {
         return Make(standin::complex_matrix(3, 1, {3, 1, 2}, {1, 0, 0}),
                     Col({1, 2, 3}));
       },
       "Expected 'x' to be a real double matrix.  Instead it's complex "
       "double.\n"},
      {"complex y", 0,
       [] {
         return Make(Col({3, 1, 2}),
                     standin::complex_matrix(3, 1, {1, 2, 3}, {0, 0, 1}));
       },
       "Expected 'y' to be a real double matrix.  Instead it's complex "
       "double.\n"},
      {"function handle x", 0,
       [] { return Make(standin::opaque(Class::kFunctionHandle), Num(1)); },
       "Expected 'x' to be a real double matrix.  Instead it's "
       "function_handle.\n"},
      {"char y", 0,
       [] {
         return Make(Col({3, 1, 2}), standin::char_matrix(3, 1, u"abc"));
       },
       "Expected 'y' to be a real double matrix.  Instead it's char.\n"},
      {"cell x", 0,
       [] {
         return Make(standin::opaque(Class::kCell, 3, 1), Col({1, 2, 3}));
       },
       "Expected 'x' to be a real double matrix.  Instead it's cell.\n"},
      {"x of more than 2^30 rows", 0,
       [] {
         return Make(standin::size_only(kAboveLimit, 1),
                     standin::size_only(kAboveLimit, 1));
       },
       "x exceeds the limit of 2^30 elements."},
      {"x of more than 2^30 rows and two columns", 0,
       [] {
         // The array breaks both rules, having too many rows and two columns. The limit is tested
         // first, so its message wins over the shape message.
         return Make(standin::size_only(kAboveLimit, 2),
                     standin::size_only(kAboveLimit, 1));
       },
       "x exceeds the limit of 2^30 elements."},
      {"y of more than 2^30 rows", 0,
       [] {
         // The limit applies to x only. A y of that length simply fails to match the 3 rows of x
         // and gets the usual shape message.
         return Make(Col({3, 1, 2}), standin::size_only(kAboveLimit, 1));
       },
       "Expected 'y' to be a dense 3x1 matrix.  Instead it's 1073741825x1.\n"},
  };
  for (const RefusalCase &c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(*heapify_, c.nlhs, c.make(), c.message);
  }
}

TEST_F(Gateway, HeapifyAndPopminTakeExactly2To30RowsToTheData) {
  // Past the limit check, the first data request is the stand-in's refusal to
  // hand out data a size-only array does not hold.
  const ArrayPtr x = standin::size_only(1 << 30, 1);
  const ArrayPtr y = standin::size_only(1 << 30, 1);
  // Equal to the number of rows and therefore a valid count, so nothing about n could explain the
  // error popmin ends with.
  const ArrayPtr n = Num(1 << 30);
  const struct {
    const char *name;
    const standin::Plugin *plugin;
    std::vector<const mxArray *> args;
  } cases[] = {
      {"heapify", heapify_, {x.get(), y.get()}},
      {"popmin", popmin_, {n.get(), x.get(), y.get()}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Both plug-ins are given the same two arrays, so the counters have to start again from zero
    // for each case.
    x->data_requests = 0;
    y->data_requests = 0;
    const Outcome out = c.plugin->call(0, c.args);
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(*out.error,
              "standin: mxGetPr on an array that only reports its size");
    // The error raised by the first request ends the call. x is asked once and y not at all, which
    // shows that x is handled completely before y's data is touched.
    EXPECT_EQ(x->data_requests, 1);
    EXPECT_EQ(y->data_requests, 0);
  }
}

// popmin

TEST_F(Gateway, PopminTakesTheKeysOutInIncreasingOrder) {
  // Already in heap order, and the same arrays serve all the steps. Each step starts from what the
  // one before left, so the steps cannot be reordered or run alone.
  const ArrayPtr x = Col({1, 3, 5, 4});
  const ArrayPtr y = Col({3, 2, 1, 4});
  // The results are the new count, the key taken out and its companion. For n 4 the last key 4
  // goes to the root, sinks below 3, and the old root 1 is put in slot 4: x becomes {3, 4, 5, 1}
  // and the results are 3, 1 and 3. Each removed key lands just behind the shrunken heap, so after
  // the last step x holds the keys in decreasing order, {5, 4, 3, 1}.
  const struct {
    double n;
    std::vector<double> results, x, y;
  } steps[] = {
      {4, {3, 1, 3}, {3, 4, 5, 1}, {2, 4, 1, 3}},
      {3, {2, 3, 2}, {4, 5, 3, 1}, {4, 1, 2, 3}},
      {2, {1, 4, 4}, {5, 4, 3, 1}, {1, 4, 2, 3}},
      {1, {0, 5, 1}, {5, 4, 3, 1}, {1, 4, 2, 3}},
  };
  for (const auto &s : steps) {
    SCOPED_TRACE("n " + std::to_string(s.n));
    const ArrayPtr n = Num(s.n);
    const Outcome out = popmin_->call(3, {n.get(), x.get(), y.get()});
    ExpectAccepted(out);
    // Has to hold before the loop below looks at the three results.
    ASSERT_EQ(out.results_stored(), 3);
    for (int k = 0; k < 3; ++k) {
      const mxArray *r = out.result(k);
      ASSERT_NE(r, nullptr);
      // The count is given back as a real double 1x1 array like the key and the companion, and not
      // in an integer class.
      EXPECT_TRUE(r->cls == Class::kDouble && !r->complex && !r->sparse &&
                  r->rows == 1 && r->cols == 1);
      EXPECT_EQ(r->re[0], s.results[k]) << "result " << k;
    }
    // The whole columns are compared, including the entries behind the heap, which later steps
    // must leave in place.
    EXPECT_EQ(x->re, s.x);
    EXPECT_EQ(y->re, s.y);
    // The caller's n is not counted down. A caller who wants to go on has to pass the first result
    // as the next n, as the steps do by hand.
    EXPECT_EQ(n->re[0], s.n);
  }
}

TEST_F(Gateway, PopminStoresResultsOnlyBelowNlhs) {
  const std::vector<double> all = {3, 1, 3};
  // Zero results is a valid request: the heap is then shortened and nothing is given back.
  for (int nlhs = 0; nlhs <= 3; ++nlhs) {
    SCOPED_TRACE("nlhs " + std::to_string(nlhs));
    const ArrayPtr n = Num(4);
    const ArrayPtr x = Col({1, 3, 5, 4});
    const ArrayPtr y = Col({3, 2, 1, 4});
    const Outcome out = popmin_->call(nlhs, {n.get(), x.get(), y.get()});
    ExpectAccepted(out);
    // With nlhs 0 not even the first slot may be written, so the number stored is nlhs itself and
    // not at least one.
    EXPECT_EQ(out.results_stored(), nlhs);
    for (int k = 0; k < nlhs; ++k) {
      ASSERT_NE(out.result(k), nullptr);
      EXPECT_EQ(out.result(k)->re[0], all[k]) << "result " << k;
    }
    EXPECT_EQ(out.arrays_released, 0);
    // The columns change in the same way for each nlhs, so leaving out results does not leave out
    // the work.
    EXPECT_EQ(x->re, (std::vector<double>{3, 4, 5, 1}));
    EXPECT_EQ(y->re, (std::vector<double>{2, 4, 1, 3}));
  }
}

TEST_F(Gateway, PopminCountsAndTheEntriesBehindTheHeap) {
  // The fraction of n is dropped: 2.9 counts as 2, so 1 and 2 change places and the entries 9 and
  // 8 behind them stay. In the last case {9, 1, 2} is no heap. The root 9 is taken out as if it
  // were the smallest, 2 replaces it and sinks below 1, and x ends as {1, 2, 9}. Putting the
  // columns in heap order beforehand is the caller's duty.
  const struct {
    const char *name;
    // A function, since n varies in class as well as in value: the int32 case must behave like a
    // double 2.
    std::function<ArrayPtr()> n;
    std::vector<double> x, y, results, x_after, y_after;
  } cases[] = {
      {"n 1 changes nothing",
       [] { return Num(1); },
       {4, 3},
       {1, 2},
       {0, 4, 1},
       {4, 3},
       {1, 2}},
      {"n 2.9 counts as 2; entries after n stay",
       [] { return Num(2.9); },
       {1, 2, 9, 8},
       {10, 20, 90, 80},
       {1, 1, 10},
       {2, 1, 9, 8},
       {20, 10, 90, 80}},
      {"n given as int32 counts by its value",
       [] { return standin::numeric(Class::kInt32, 1, 1, {2}); },
       {1, 2, 9, 8},
       {10, 20, 90, 80},
       {1, 1, 10},
       {2, 1, 9, 8},
       {20, 10, 90, 80}},
      {"heap order is not checked",
       [] { return Num(3); },
       {9, 1, 2},
       {1, 2, 3},
       {2, 9, 1},
       {1, 2, 9},
       {2, 3, 1}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const ArrayPtr n = c.n();
    const ArrayPtr x = Col(c.x);
    const ArrayPtr y = Col(c.y);
    const Outcome out = popmin_->call(3, {n.get(), x.get(), y.get()});
    ExpectAccepted(out);
    ASSERT_EQ(out.results_stored(), 3);
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(out.result(k)->re[0], c.results[k]) << "result " << k;
    EXPECT_EQ(x->re, c.x_after);
    EXPECT_EQ(y->re, c.y_after);
  }
}

// The checks run in a fixed order: the argument count, the number of results, then x, then y, and
// n last, first its shape and class and then its value. Cases with two faults pin that order down.
// Unlike heapify, popmin refuses to be asked for more results than it has.
TEST_F(Gateway, PopminRefusals) {
  // Supplies a valid x and y of 4 rows, so a refusal can only be due to n. Fresh columns are made
  // for each case. The cases hold this lambda by reference, which works because they are used up
  // within this test.
  const auto heap = [](ArrayPtr n) {
    return Make(std::move(n), Col({1, 3, 5, 4}), Col({3, 2, 1, 4}));
  };
  // The fraction is dropped before this test, so 0.5 and -0.5 both count as 0 and are refused. NaN
  // has a message of its own, because comparisons with it are false and neither bound would catch
  // it.
  const std::string at_least_1 = "n must be at least 1.";
  // Values such as 2^31, 1e300 and infinity must get this message too. They do not fit an int32_t,
  // and converting them first would be undefined, so n has to be judged as a double before it is
  // narrowed.
  const std::string longer = "n is longer than size(x,1).";
  const RefusalCase cases[] = {
      {"two arguments, four results", 4, [] { return Make(Num(1), Col({1})); },
       "Exactly 3 input arguments expected."},
      {"no arguments", 0, [] { return Args(); },
       "Exactly 3 input arguments expected."},
      {"four arguments", 1,
       [] { return Make(Num(1), Col({1}), Col({1}), Col({1})); },
       "Exactly 3 input arguments expected."},
      {"four results", 4, [&] { return heap(Num(4)); },
       "Too many output arguments."},
      {"four results, bad x", 4,
       [] {
         // Both x and the number of results are wrong. The message is about the results, so that
         // test comes before the arguments are examined.
         return Make(Num(1), standin::matrix(1, 2, {1, 2}), Col({1}));
       },
       "Too many output arguments."},
      {"row x", 3,
       [] {
         return Make(Num(4), standin::matrix(1, 4, {1, 3, 5, 4}),
                     standin::matrix(1, 4, {3, 2, 1, 4}));
       },
       "Expected 'x' to be a dense 1x1 matrix.  Instead it's 1x4.\n"},
      {"bad x and bad n: x first", 3,
       [] {
         // The first argument, n, is wrong as well, but x is the one named: the checks do not
         // follow the order of the arguments.
         return Make(standin::matrix(1, 2, {2, 3}),
                     standin::matrix(1, 4, {1, 3, 5, 4}), Col({3, 2, 1, 4}));
       },
       "Expected 'x' to be a dense 1x1 matrix.  Instead it's 1x4.\n"},
      {"y shorter than x", 3,
       [] {
         return Make(Num(1), Col({1, 3, 5, 4}), Col({3, 2, 1}));
       },
       "Expected 'y' to be a dense 4x1 matrix.  Instead it's 3x1.\n"},
      {"sparse y and bad n: y first", 3,
       [] {
         // x is valid here, which lets the check reach y. The empty n would be refused too, but
         // its turn comes after y.
         return Make(standin::matrix(0, 0, {}), Col({1, 3, 5, 4}),
                     standin::sparse_matrix(4, 1, {3, 2, 1, 4}));
       },
       "Expected 'y' to be a dense 4x1 matrix.  Instead it's 4x1.\n"},
      {"n 1x2", 3,
       [&] {
         return heap(standin::matrix(1, 2, {2, 3}));
       },
       "Expected 'n' to be a scalar.  Instead it's 1x2.\n"},
      {"sparse n", 3, [&] { return heap(standin::sparse_matrix(1, 1, {2})); },
       "Expected 'n' to be a scalar.  Instead it's 1x1.\n"},
      {"empty n", 3, [&] { return heap(standin::matrix(0, 0, {})); },
       "Expected 'n' to be a scalar.  Instead it's 0x0.\n"},
      // Refused before its value is asked for: the host would raise an
      // error of its own (Octave's names no command), or give a character
      // code or a real part.
      {"function handle n", 3,
       [&] { return heap(standin::opaque(Class::kFunctionHandle)); },
       "Expected 'n' to be a real numeric scalar.  Instead it's "
       "function_handle.\n"},
      {"char n", 3, [&] { return heap(standin::text(u"2")); },
       "Expected 'n' to be a real numeric scalar.  Instead it's char.\n"},
      {"complex n", 3,
       [&] { return heap(standin::complex_matrix(1, 1, {4}, {1})); },
       "Expected 'n' to be a real numeric scalar.  Instead it's complex "
       "double.\n"},
      {"n above m", 3, [&] { return heap(Num(5)); }, longer},
      {"n 2^30+1", 3, [&] { return heap(Num(kAboveLimit)); }, longer},
      {"n 2^31", 3, [&] { return heap(Num(2147483648.0)); }, longer},
      {"n 1e300", 3, [&] { return heap(Num(1e300)); }, longer},
      {"n infinite", 3, [&] { return heap(Num(INFINITY)); }, longer},
      {"n 1 of an empty heap", 3,
       [] {
         // An empty heap has no valid n at all. Here 1 is more than its 0 rows, and in the case of
         // n 0 below the lower bound refuses instead.
         return Make(Num(1), standin::matrix(0, 1, {}),
                     standin::matrix(0, 1, {}));
       },
       longer},
      {"n 0", 3, [&] { return heap(Num(0)); }, at_least_1},
      {"n 0 of an empty heap", 3,
       [] {
         return Make(Num(0), standin::matrix(0, 1, {}),
                     standin::matrix(0, 1, {}));
       },
       at_least_1},
      {"n 0.5", 3, [&] { return heap(Num(0.5)); }, at_least_1},
      {"n -0.5", 3, [&] { return heap(Num(-0.5)); }, at_least_1},
      {"n -1", 3, [&] { return heap(Num(-1)); }, at_least_1},
      {"n -2^31", 3, [&] { return heap(Num(-2147483648.0)); }, at_least_1},
      {"n -2^31-1", 3, [&] { return heap(Num(-2147483649.0)); }, at_least_1},
      {"n -infinite", 3, [&] { return heap(Num(-INFINITY)); }, at_least_1},
      {"n NaN", 3, [&] { return heap(Num(NAN)); }, "n must not be NaN."},
      {"int32 x", 3,
       [] {
         // n and y are valid for 2 rows, which leaves the class of x as the only fault.
         return Make(Num(2), standin::numeric(Class::kInt32, 2, 1, {1, 2}),
                     Col({1, 2}));
       },
       "Expected 'x' to be a real double matrix.  Instead it's int32.\n"},
      {"logical y", 3,
       [] {
         return Make(Num(2), Col({1, 2}),
                     standin::numeric(Class::kLogical, 2, 1, {1, 0}));
       },
       "Expected 'y' to be a real double matrix.  Instead it's logical.\n"},
      {"single x", 3,
       [] {
         return Make(Num(2), standin::numeric(Class::kSingle, 2, 1, {1, 2}),
                     Col({1, 2}));
       },
       "Expected 'x' to be a real double matrix.  Instead it's single.\n"},
      {"complex x", 3,
       [] {
         return Make(Num(2), standin::complex_matrix(2, 1, {1, 2}, {1, 1}),
                     Col({1, 2}));
       },
       "Expected 'x' to be a real double matrix.  Instead it's complex "
       "double.\n"},
      {"function handle y", 3,
       [] {
         return Make(Num(1), Col({1}), standin::opaque(Class::kFunctionHandle));
       },
       "Expected 'y' to be a real double matrix.  Instead it's "
       "function_handle.\n"},
      {"x of more than 2^30 rows", 3,
       [] {
         // The limit guards popmin as it guards heapify. y has the same number of rows and n is 1,
         // so only the size of x can be refused.
         return Make(Num(1), standin::size_only(kAboveLimit, 1),
                     standin::size_only(kAboveLimit, 1));
       },
       "x exceeds the limit of 2^30 elements."},
  };
  for (const RefusalCase &c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(*popmin_, c.nlhs, c.make(), c.message);
  }
}

// Signalling NaNs are made and read here as bit patterns only, never as a
// double returned by value (double_bits.h).
std::vector<uint64_t> Sorted(std::vector<uint64_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Keys and companions that are signalling NaNs (quiet bit clear, payload
// not zero, either sign) move bit for bit on every platform, 32-bit Windows
// included, and popmin gives them as its key and value results unchanged.
// Judged against the reference on the same patterns, and by the multiset of
// patterns in each column, which a quieted NaN anywhere would change.
TEST_F(Gateway, SignallingNansKeepTheirBitsInTheColumnsAndInPopminsResults) {
  // Ordinary numbers are mixed with the NaNs so that exchanges do take place. A comparison with
  // NaN is false, so where a key ends up depends on exactly which comparisons are made. The
  // expected arrangement is therefore taken from the reference and not written out by hand.
  const std::vector<uint64_t> keys = {
      0x4008000000000000ull,  // 3
      0x7FF0000000000001ull,  // the smallest payload
      0x3FF0000000000000ull,  // 1
      0xFFF0000000000001ull,  // negative
      0x4000000000000000ull,  // 2
      0x7FF4000000000000ull,  // only the bit below the quiet bit
      0x8000000000000000ull,  // -0
      0x7FF7FFFFFFFFFFFFull,  // the largest payload
      0xFFF0DEADBEEF0000ull,
  };
  std::vector<uint64_t> companions;
  // Each companion is a signalling NaN too and carries its starting position in its lowest bits:
  // the third key gets a pattern ending in A2. A pair that came apart or a companion stored twice
  // would show.
  for (size_t k = 0; k < keys.size(); ++k)
    companions.push_back(0x7FF00000000000A0ull + k);
  const auto m = static_cast<int32_t>(keys.size());

  const ArrayPtr x = Col(from_bits(keys));
  const ArrayPtr y = Col(from_bits(companions));
  // The reference works in place like the plug-ins, so it needs columns of its own that start from
  // the same patterns.
  std::vector<double> rx = from_bits(keys), ry = from_bits(companions);
  ExpectAccepted(heapify_->call(0, {x.get(), y.get()}));
  reference::build(m, rx.data(), ry.data());
  // Assertions, because the rounds below go on from this state, and one early difference would
  // make each later comparison fail as well.
  ASSERT_EQ(bits(x->re.data(), m), bits(rx.data(), m));
  ASSERT_EQ(bits(y->re.data(), m), bits(ry.data(), m));
  // Does not lean on the reference: if both sides had quieted the same NaN, the two lines above
  // would agree, but this one would not.
  ASSERT_EQ(Sorted(bits(x->re.data(), m)), Sorted(keys));
  ASSERT_EQ(Sorted(bits(y->re.data(), m)), Sorted(companions));

  // Empties the heap from 9 entries down to 1, so that each of the nine pairs is given back as a
  // result once.
  for (int32_t n = m; n >= 1; --n) {
    SCOPED_TRACE("n " + std::to_string(n));
    const ArrayPtr an = Num(n);
    const Outcome out = popmin_->call(3, {an.get(), x.get(), y.get()});
    ExpectAccepted(out);
    ASSERT_EQ(out.results_stored(), 3);
    // Compared before the reference takes its own step, while its first entries are still the root
    // that popmin has just removed. After del_min the next root would stand there.
    EXPECT_EQ(bits(out.result(1)->re.data(), 1), bits(rx.data(), 1));
    EXPECT_EQ(bits(out.result(2)->re.data(), 1), bits(ry.data(), 1));
    reference::del_min(n, rx.data(), ry.data());
    // Covers all m entries and not just the n in the heap, so pairs already taken out are checked
    // again in each round.
    EXPECT_EQ(bits(x->re.data(), m), bits(rx.data(), m));
    EXPECT_EQ(bits(y->re.data(), m), bits(ry.data(), m));
  }
  // After nine rounds the columns must still hold the starting patterns, in whatever order:
  // nothing was lost, doubled or quieted on the way.
  EXPECT_EQ(Sorted(bits(x->re.data(), m)), Sorted(keys));
  EXPECT_EQ(Sorted(bits(y->re.data(), m)), Sorted(companions));
}

}  // namespace
