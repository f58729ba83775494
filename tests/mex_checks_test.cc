// The argument checks of the MATLAB gateways, called directly inside a
// call of the stand-in.

#include "mex_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "call.h"

namespace {

using standin::ArrayPtr;
using standin::Class;
using standin::Outcome;

// The five strict comparisons chain together, so they fix the order of all six fields. Moving a
// field stops the build here instead of letting a wrong layout through to run time.
static_assert(offsetof(SparseOut, cols) < offsetof(SparseOut, rows) &&
                  offsetof(SparseOut, rows) < offsetof(SparseOut, nzmax) &&
                  offsetof(SparseOut, nzmax) < offsetof(SparseOut, ir) &&
                  offsetof(SparseOut, ir) < offsetof(SparseOut, jc) &&
                  offsetof(SparseOut, jc) < offsetof(SparseOut, pr),
              "SparseOut fields: cols, rows, nzmax, ir, jc, pr");

// 2147483647 has ten digits, the longest size an int32_t can hold, so the cases that use it make
// the messages print their widest numbers.
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// A refused check: exactly this text, the array as it was, its data never
// asked for, and nothing allocated.
void ExpectRefused(const mxArray &a, const std::function<void()> &check,
                   const std::string &message) {
  // The copy has to be taken before the check runs. It is the only record of what the array held,
  // and the comparison below needs it to detect a write.
  const ArrayPtr before = standin::clone(a);
  // An error raised by the check ends up in the outcome instead of ending the test, so its text
  // can be compared afterwards.
  const Outcome out = standin::run(check);
  // This must be an ASSERT, because the next line reads the optional, which is undefined when it
  // is empty. A failure returns from this helper only, so a caller's loop still goes on to its
  // next case.
  ASSERT_TRUE(out.error.has_value());
  EXPECT_EQ(*out.error, message);
  EXPECT_TRUE(a == *before);
  // The count belongs to the array that was passed in. A caller must therefore hand over an array
  // whose data nothing has asked for yet, which is why the cases use fresh ones.
  EXPECT_EQ(a.data_requests, 0);
  // A block the check had allocated before refusing would be released at the end of the call and
  // counted here, as the buffer of a successful assertString is.
  EXPECT_EQ(out.blocks_released, 0);
  EXPECT_TRUE(out.warnings.empty());
  EXPECT_TRUE(out.faults.empty());
}

// Gives 1, 2, ..., count, so Iota(6) ends in 6 and no element is zero. Zero gives an empty vector;
// count must not be negative, since it would turn into a huge size.
std::vector<double> Iota(int count) {
  std::vector<double> v(count);
  for (int k = 0; k < count; ++k) v[k] = k + 1;
  return v;
}

// One refused array with the exact text expected for it. The tests of assertMatrix, assertSparse,
// assertScalar and assertString share it, and each passes on only the fields its check takes.
struct ShapeCase {
  const char *name;
  // A maker rather than an array, so that each case builds its array just before the check, under
  // its own trace and with no data request counted.
  std::function<ArrayPtr()> make;
  // The size asked for, not the size of the array made. The scalar and string checks take no size,
  // so in their tables these two are filler.
  int32_t rows, cols;
  const char *arg;
  // Compared whole, closing newline included. The name inside it is already cut to eight
  // characters where arg is longer.
  std::string message;
};

// The first cases are wrong in size or storage. From int32 on, each array has exactly the size
// asked for, so only its class or its complexity can be the cause of the refusal.
TEST(AssertMatrix, RefusesWithTheDenseMatrixOrClassMessage) {
  const ShapeCase cases[] = {
      {"sparse of the right size",
       [] {
         // The size is right and only the storage is wrong, so the message shows 3x1 on both sides
         // and the word "dense" carries the difference.
         return standin::sparse_matrix(3, 1, {1, 0, 2});
       },
       3, 1, "x",
       "Expected 'x' to be a dense 3x1 matrix.  Instead it's 3x1.\n"},
      {"row for a column",
       [] {
         // Three elements are wanted and three are there, so a check that compared only the
         // element count would let this row through.
         return standin::matrix(1, 3, {1, 2, 3});
       },
       3, 1, "x",
       "Expected 'x' to be a dense 3x1 matrix.  Instead it's 1x3.\n"},
      {"0x0 for 0x1", [] { return standin::matrix(0, 0, {}); }, 0, 1, "x",
       "Expected 'x' to be a dense 0x1 matrix.  Instead it's 0x0.\n"},
      {"sizes of several digits", [] { return standin::column(Iota(99)); }, 100,
       1, "x",
       "Expected 'x' to be a dense 100x1 matrix.  Instead it's 99x1.\n"},
      {"ten-character name",
       [] {
         // The name has ten characters and the message keeps the first eight: abcdefghij is
         // reported as abcdefgh.
         return standin::matrix(1, 2, {1, 2});
       },
       1, 1, "abcdefghij",
       "Expected 'abcdefgh' to be a dense 1x1 matrix.  Instead it's 1x2.\n"},
      {"reported beyond 2^30 rows",
       [] { return standin::size_only((1 << 30) + 1, 1); }, 3, 1, "y",
       "Expected 'y' to be a dense 3x1 matrix.  Instead it's "
       "1073741825x1.\n"},
      {"largest sizes in full",
       [] { return standin::size_only(kInt32Max, kInt32Max); }, kInt32Max - 1,
       kInt32Max, "abcdefgh",
       "Expected 'abcdefgh' to be a dense 2147483646x2147483647 matrix.  "
       "Instead it's 2147483647x2147483647.\n"},
      {"int32",
       [] {
         return standin::numeric(Class::kInt32, 3, 1, {3, 1, 2});
       },
       3, 1, "x",
       "Expected 'x' to be a real double matrix.  Instead it's int32.\n"},
      {"logical",
       [] {
         return standin::numeric(Class::kLogical, 3, 1, {1, 0, 1});
       },
       3, 1, "y",
       "Expected 'y' to be a real double matrix.  Instead it's logical.\n"},
      {"single",
       [] {
         // Refused although its values would fit in doubles: the check gives a double pointer into
         // the array itself, and 4-byte elements cannot be read through it.
         return standin::numeric(Class::kSingle, 3, 1, {3, 1, 2});
       },
       3, 1, "x",
       "Expected 'x' to be a real double matrix.  Instead it's single.\n"},
      {"uint8", [] { return standin::numeric(Class::kUint8, 1, 1, {7}); }, 1, 1,
       "x", "Expected 'x' to be a real double matrix.  Instead it's uint8.\n"},
      {"char", [] { return standin::char_matrix(3, 1, u"abc"); }, 3, 1, "x",
       "Expected 'x' to be a real double matrix.  Instead it's char.\n"},
      {"cell", [] { return standin::opaque(Class::kCell, 3, 1); }, 3, 1, "x",
       "Expected 'x' to be a real double matrix.  Instead it's cell.\n"},
      {"struct", [] { return standin::opaque(Class::kStruct); }, 1, 1, "x",
       "Expected 'x' to be a real double matrix.  Instead it's struct.\n"},
      {"function handle",
       [] { return standin::opaque(Class::kFunctionHandle); }, 1, 1, "x",
       "Expected 'x' to be a real double matrix.  Instead it's "
       "function_handle.\n"},
      {"complex double",
       [] {
         return standin::complex_matrix(2, 1, {1, 2}, {0, 1});
       },
       2, 1, "x",
       "Expected 'x' to be a real double matrix.  Instead it's complex "
       "double.\n"},
      {"complex single",
       [] {
         // The last list holds the imaginary parts. The message puts "complex" before the class
         // name, whichever class that is.
         return standin::numeric(Class::kSingle, 2, 1, {1, 2}, {3, 4});
       },
       2, 1, "y",
       "Expected 'y' to be a real double matrix.  Instead it's complex "
       "single.\n"},
      {"another class, before any data is read",
       [] { return standin::size_only(3, 1, Class::kInt64); }, 3, 1, "x",
       "Expected 'x' to be a real double matrix.  Instead it's int64.\n"},
      {"complex, before any data is read",
       [] { return standin::size_only(3, 1, Class::kDouble, false, true); }, 3,
       1, "x",
       "Expected 'x' to be a real double matrix.  Instead it's complex "
       "double.\n"},
  };
  for (const ShapeCase &c : cases) {
    SCOPED_TRACE(c.name);
    // Held in a local so that the array outlives both the check, which gets a bare pointer, and
    // the comparisons made after it.
    const ArrayPtr a = c.make();
    ExpectRefused(
        *a, [&] { assertMatrix(a.get(), c.rows, c.cols, c.arg); }, c.message);
  }
}

TEST(AssertMatrix, GivesTheDataOfADenseRealDoubleArray) {
  const struct {
    const char *name;
    ArrayPtr array;
    int32_t rows, cols;
  } cases[] = {
      {"3x1 column", standin::column({3, 1, 2}), 3, 1},
      {"2x3 matrix", standin::matrix(2, 3, Iota(6)), 2, 3},
      {"0x1 column", standin::matrix(0, 1, {}), 0, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    double *data = nullptr;
    const Outcome out = standin::run(
        [&] { data = assertMatrix(c.array.get(), c.rows, c.cols, "x"); });
    EXPECT_FALSE(out.error.has_value());
    // Compares addresses, not values: the caller gets the array's own storage, with no copy made.
    EXPECT_EQ(data, c.array->re.data());
  }
}

// The mirror of the dense check: here a dense array of the right size is refused. The wrong-class
// text is the same one assertMatrix uses and does not mention sparse.
TEST(AssertSparse, RefusesWithTheSparseMatrixOrClassMessage) {
  const ShapeCase cases[] = {
      {"dense of the right size",
       [] {
         return standin::column({1, 2, 3});
       },
       3, 1, "s",
       "Expected 's' to be a sparse 3x1 matrix.  Instead it's 3x1.\n"},
      {"sparse of another size",
       [] {
         return standin::sparse_matrix(2, 1, {1, 0});
       },
       3, 1, "s",
       "Expected 's' to be a sparse 3x1 matrix.  Instead it's 2x1.\n"},
      {"sparse logical",
       [] { return standin::size_only(3, 1, Class::kLogical, true); }, 3, 1,
       "s",
       "Expected 's' to be a real double matrix.  Instead it's logical.\n"},
  };
  for (const ShapeCase &c : cases) {
    SCOPED_TRACE(c.name);
    const ArrayPtr a = c.make();
    ExpectRefused(
        *a, [&] { assertSparse(a.get(), c.rows, c.cols, c.arg); }, c.message);
  }
}

TEST(AssertSparse, GivesTheStoredValues) {
  // Six values are given and two are not zero. The array stores only 5 and 7, so the pointer
  // returned leads to two values, not to rows times cols.
  const ArrayPtr a = standin::sparse_matrix(3, 2, {0, 5, 0, 7, 0, 0});
  double *values = nullptr;
  const Outcome out =
      standin::run([&] { values = assertSparse(a.get(), 3, 2, "s"); });
  EXPECT_FALSE(out.error.has_value());
  EXPECT_EQ(values, a->re.data());
  EXPECT_EQ(a->re, (std::vector<double>{5, 7}));
}

// A gateway's opening checks in their order: the argument count, the result
// count, then x before y; the counts are judged before any array is read.
TEST(AssertHeapCall, RefusesTheCountsThenTheColumnsInOrder) {
  // The row count asked for comes from x itself: a 1x2 x is told to be 1x1, and a y of one row
  // beside an x of two is told to be 2x1.
  const struct {
    const char *name;
    int nrhs, nlhs;
    ArrayPtr x, y;
    const char *message;
    bool y_refused;  // else x, or no array: its data is never asked for
  } cases[] = {
      {"too few arguments", 2, 0, standin::column({1}), standin::column({1}),
       "Exactly 3 input arguments expected.", false},
      {"too many arguments, and results", 4, 9, standin::column({1}),
       standin::column({1}), "Exactly 3 input arguments expected.", false},
      {"too many results", 3, 3, standin::column({1}), standin::column({1}),
       "Too many output arguments.", false},
      {"x and y both wrong", 3, 2, standin::matrix(1, 2, {1, 2}),
       standin::column({}),
       "Expected 'x' to be a dense 1x1 matrix.  Instead it's 1x2.\n", false},
      {"y shorter than x", 3, 0, standin::column({1, 2}), standin::column({1}),
       "Expected 'y' to be a dense 2x1 matrix.  Instead it's 1x1.\n", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Slot 0 is null because the check is told that x is at 1 and y at 2. There are three slots
    // even where nrhs says 4, so the count has to be refused before anything is looked up by it.
    const mxArray *prhs[] = {nullptr, c.x.get(), c.y.get()};
    // Only the refused array is examined. When y is refused, x has already passed, and its data
    // may have been asked for.
    ExpectRefused(
        c.y_refused ? *c.y : *c.x,
        [&] { assertHeapCall(c.nlhs, 2, c.nrhs, prhs, 3, 1, 2); }, c.message);
  }
}

TEST(AssertHeapCall, GivesTheColumnsAndTheirRowCount) {
  const ArrayPtr x = standin::column({3, 1, 2}), y = standin::column({4, 5, 6});
  const mxArray *prhs[] = {nullptr, x.get(), y.get()};
  HeapColumns heap{};
  // Two results are asked for and two are allowed, so the limit is inclusive; the refusal case
  // above asks for three.
  const Outcome out =
      standin::run([&] { heap = assertHeapCall(2, 2, 3, prhs, 3, 1, 2); });
  EXPECT_FALSE(out.error.has_value());
  EXPECT_EQ(heap.m, 3);
  EXPECT_EQ(heap.x, x->re.data());
  EXPECT_EQ(heap.y, y->re.data());
}

// Storage and shape give the "scalar" text, class and complexity the "real numeric scalar" text.
// An int32 is refused here only for its shape or for being complex, since a real 1x1 int32 is
// accepted.
TEST(AssertScalar, RefusesWithTheScalarMessage) {
  const ShapeCase cases[] = {
      {"sparse 1x1", [] { return standin::sparse_matrix(1, 1, {2}); }, 1, 1,
       "n", "Expected 'n' to be a scalar.  Instead it's 1x1.\n"},
      {"empty 0x0", [] { return standin::matrix(0, 0, {}); }, 1, 1, "n",
       "Expected 'n' to be a scalar.  Instead it's 0x0.\n"},
      {"1x2",
       [] {
         return standin::matrix(1, 2, {2, 3});
       },
       1, 1, "n", "Expected 'n' to be a scalar.  Instead it's 1x2.\n"},
      {"reported 1x2147483647", [] { return standin::size_only(1, kInt32Max); },
       1, 1, "count",
       "Expected 'count' to be a scalar.  Instead it's 1x2147483647.\n"},
      {"int32 1x2: the shape first",
       [] {
         return standin::numeric(Class::kInt32, 1, 2, {2, 3});
       },
       1, 1, "n", "Expected 'n' to be a scalar.  Instead it's 1x2.\n"},
      // A 1x1 array of a class without a numeric value, or a complex one,
      // is refused before its value is asked for: mxGetScalar would give a
      // character code, a truth value or a real part, or raise the host's
      // own error.
      {"logical", [] { return standin::numeric(Class::kLogical, 1, 1, {1}); },
       1, 1, "n",
       "Expected 'n' to be a real numeric scalar.  Instead it's logical.\n"},
      {"char", [] { return standin::text(u"4"); }, 1, 1, "n",
       "Expected 'n' to be a real numeric scalar.  Instead it's char.\n"},
      {"cell", [] { return standin::opaque(Class::kCell); }, 1, 1, "n",
       "Expected 'n' to be a real numeric scalar.  Instead it's cell.\n"},
      {"struct", [] { return standin::opaque(Class::kStruct); }, 1, 1, "n",
       "Expected 'n' to be a real numeric scalar.  Instead it's struct.\n"},
      {"function handle",
       [] { return standin::opaque(Class::kFunctionHandle); }, 1, 1, "n",
       "Expected 'n' to be a real numeric scalar.  Instead it's "
       "function_handle.\n"},
      {"complex", [] { return standin::complex_matrix(1, 1, {4}, {1}); }, 1, 1,
       "n",
       "Expected 'n' to be a real numeric scalar.  Instead it's complex "
       "double.\n"},
      {"complex int32 with a zero imaginary part",
       [] { return standin::numeric(Class::kInt32, 1, 1, {4}, {0}); }, 1, 1,
       "n",
       "Expected 'n' to be a real numeric scalar.  Instead it's complex "
       "int32.\n"},
  };
  for (const ShapeCase &c : cases) {
    SCOPED_TRACE(c.name);
    const ArrayPtr a = c.make();
    ExpectRefused(
        *a, [&] { assertScalar(a.get(), c.arg); }, c.message);
  }
}

// The values here survive exactly except the uint64: 2^64 - 1 needs 64 bits, a double has 53, and
// the nearest double is 2^64.
TEST(AssertScalar, GivesTheValueUnconverted) {
  const struct {
    const char *name;
    ArrayPtr array;
    double value;
  } cases[] = {
      {"fraction", standin::scalar(2.5), 2.5},
      {"negative zero", standin::scalar(-0.0), -0.0},
      {"infinity", standin::scalar(-INFINITY), -INFINITY},
      {"int32, by its value", standin::numeric(Class::kInt32, 1, 1, {4}), 4},
      {"single, widened", standin::numeric(Class::kSingle, 1, 1, {2.5}), 2.5},
      {"uint64, rounded to a double",
       standin::numeric(Class::kUint64, 1, 1, {18446744073709551615.0}),
       18446744073709551616.0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    double got = 0;
    const Outcome out =
        standin::run([&] { got = assertScalar(c.array.get(), "n"); });
    EXPECT_FALSE(out.error.has_value());
    // Compares bytes because == would take 0.0 for -0.0 and so miss a lost sign.
    EXPECT_EQ(std::memcmp(&got, &c.value, sizeof got), 0) << got;
  }
  // NaN stands apart from the table since the bits of its payload are not what matters. Starting
  // from 0 means a refused or skipped call fails the isnan test.
  double got = 0;
  const ArrayPtr nan = standin::scalar(NAN);
  standin::run([&] { got = assertScalar(nan.get(), "n"); });
  EXPECT_TRUE(std::isnan(got));
}

// The 0x0 text is refused although an empty 1x0 text is accepted in the next test: one row is
// required, characters are not.
TEST(AssertString, RefusesWithTheSingleStringMessage) {
  const ShapeCase cases[] = {
      {"2x3 text", [] { return standin::char_matrix(2, 3, u"abcdef"); }, 0, 0,
       "s", "Expected 's' to be a single string.  Instead it's 2x3.\n"},
      {"0x0 text", [] { return standin::char_matrix(0, 0, u""); }, 0, 0, "s",
       "Expected 's' to be a single string.  Instead it's 0x0.\n"},
      {"sparse row",
       [] {
         return standin::sparse_matrix(1, 3, {1, 0, 2});
       },
       0, 0, "s", "Expected 's' to be a single string.  Instead it's 1x3.\n"},
      {"ten-character name", [] { return standin::char_matrix(3, 1, u"abc"); },
       0, 0, "0123456789",
       "Expected '01234567' to be a single string.  Instead it's 3x1.\n"},
  };
  for (const ShapeCase &c : cases) {
    SCOPED_TRACE(c.name);
    const ArrayPtr a = c.make();
    // Room for 4 extra bytes is asked for, yet the helper expects no block released, so the
    // refusal has to come before the buffer is allocated.
    ExpectRefused(
        *a, [&] { assertString(a.get(), c.arg, 4); }, c.message);
  }
}

// The buffer holds the text, its NUL and the extra bytes, with a negative extra taken as 0. For
// "abc", 3 extra gives 3 + 1 + 3 = 7 bytes, and -5 gives 4.
TEST(AssertString, CopiesTheTextIntoAZeroFilledBufferWithExtraRoom) {
  const struct {
    const char *name;
    std::u16string text;
    int32_t extra;
    std::string bytes;  // the whole buffer
  } cases[] = {
      {"no extra room", u"abc", 0, std::string("abc\0", 4)},
      {"three extra bytes", u"abc", 3, std::string("abc\0\0\0\0", 7)},
      {"empty 1x0 text", u"", 2, std::string("\0\0\0", 3)},
      {"negative extra counts as none", u"abc", -5, std::string("abc\0", 4)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const ArrayPtr a = standin::text(c.text);
    std::string got;
    const Outcome out = standin::run([&] {
      const char *buf = assertString(a.get(), "s", c.extra);
      // Copied inside the call, because the buffer is gone once the call ends. The explicit length
      // carries the copy past the first NUL, so the zero fill is compared too.
      got.assign(buf, c.bytes.size());
    });
    EXPECT_FALSE(out.error.has_value());
    EXPECT_TRUE(out.warnings.empty());
    EXPECT_EQ(got, c.bytes);
    // The buffer is the stand-in's: released at the end of the call.
    EXPECT_EQ(out.blocks_released, 1);
  }
}

// The accented letter takes two bytes in UTF-8, so the text needs 1 + 2 and a NUL, 4 bytes. The
// buffer has 4 with the extra one, but the host is offered only the 3 meant for the text, so just
// "h" fits.
TEST(AssertString, WarnsWhenTheHostCannotCopyTheWholeText) {
  // Two characters need three bytes, while the buffer holds 2 + 1 of them
  // for the text and its NUL: the stand-in copies what fits.
  const ArrayPtr a = standin::text(u"h\u00e9");
  std::string got;
  const Outcome out = standin::run([&] {
    const char *buf = assertString(a.get(), "greetings!", 1);
    // Four bytes is the whole buffer: two characters, the NUL and one extra.
    got.assign(buf, 4);
  });
  // A text cut short is a warning and not an error, so the caller still gets a terminated string
  // and carries on with it.
  EXPECT_FALSE(out.error.has_value());
  EXPECT_EQ(out.warnings, std::vector<std::string>{
                              "Not enough space.  'greeting' was trucated.\n"});
  EXPECT_EQ(got, std::string("h\0\0\0", 4));
}

TEST(NewSparse, CreatesARealSparseArrayAndGivesItsStorage) {
  mxArray *handle = nullptr;
  // Zeroed first, so that a call that fails leaves null pointers and zero sizes for the checks
  // below to catch.
  SparseOut s{};
  bool real_sparse_double = false;
  std::vector<mwIndex> column_starts;
  const Outcome out = standin::run([&] {
    s = newSparse(&handle, 5, 3, 10);
    // The array is examined while the call that made it is still open, and the answers are kept in
    // locals for the checks after it.
    real_sparse_double = mxIsSparse(handle) && mxIsDouble(handle) &&
                         !mxIsComplex(handle) && mxGetM(handle) == 5 &&
                         mxGetN(handle) == 3;
    // The pointers must lead into the new array's own storage, so that what a caller writes
    // through them becomes the result.
    EXPECT_EQ(s.ir, handle->ir.data());
    EXPECT_EQ(s.jc, handle->jc.data());
    EXPECT_EQ(s.pr, handle->re.data());
    // At least 10 and not exactly 10: the array may have more room than was asked for.
    EXPECT_GE(handle->re.size(), 10u);
    column_starts = handle->jc;
  });
  EXPECT_FALSE(out.error.has_value());
  EXPECT_EQ(s.cols, 3);
  EXPECT_EQ(s.rows, 5);
  EXPECT_EQ(s.nzmax, 10);
  EXPECT_TRUE(real_sparse_double);
  // Three columns need 3 + 1 starts. Column c owns the entries from jc[c] up to jc[c + 1], so all
  // zeros means each column is empty, whatever room is reserved.
  EXPECT_EQ(column_starts, std::vector<mwIndex>(4, 0));  // no entry written
}

}  // namespace
