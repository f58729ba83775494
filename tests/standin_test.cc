// The stand-in itself: what it releases at the end of a call and the
// misuse it catches, on which the plug-in tests rely.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "loader.h"

namespace {

using standin::ArrayPtr;
using standin::Outcome;

// Two blocks and one array are made inside the call and only one block is freed by hand, so one
// block and one array remain for the end of the call to release, even though the call ends by an
// error.
TEST(Standin, ReleasesCallMemoryAtTheEndOfTheCallAfterAnErrorToo) {
  const Outcome out = standin::run([] {
    void *kept = mxCalloc(4, 1);
    void *freed = mxCalloc(8, 2);
    // A failed ASSERT returns from the lambda alone, so the expectations after the call would
    // still run.
    ASSERT_NE(kept, nullptr);
    mxFree(freed);
    mxCreateDoubleScalar(1);
    mexWarnMsgTxt("careful\n");
    // Control does not come back from this call, so it has to stay the last statement: the warning
    // must already be recorded by then.
    mexErrMsgTxt("stop");
  });
  // The error is an optional, and an absent one equals no string, so this also checks that an
  // error was raised.
  EXPECT_EQ(out.error, std::string("stop"));
  EXPECT_EQ(out.warnings, std::vector<std::string>{"careful\n"});
  EXPECT_EQ(out.blocks_released, 1);
  EXPECT_EQ(out.arrays_released, 1);
  EXPECT_TRUE(out.faults.empty());
}

// The text comes back as given, whatever it holds (an error is composed
// printf-style on its way), and the next call starts afresh.
TEST(Standin, AnErrorTextComesBackVerbatim) {
  const char *texts[] = {"", "100% of %d and %s\n", "x\n\ny"};
  for (const char *text : texts) {
    SCOPED_TRACE(text);
    const Outcome out = standin::run([text] { mexErrMsgTxt(text); });
    EXPECT_EQ(out.error, std::string(text));
    EXPECT_TRUE(out.faults.empty());
    // A call that does nothing must report no error, which shows that the text of the call just
    // before has not lingered.
    EXPECT_FALSE(standin::run([] {}).error.has_value());
  }
}

// One array is dropped and one is stored in plhs[0]. Only the dropped one counts as released. The
// argument is a temporary that lives until the full expression ends, so it outlasts the call.
TEST(Standin, StoredArraysBecomeResultsAndOthersAreReleased) {
  const Outcome out = standin::call(
      +[](int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
        mxCreateDoubleScalar(9);
        // The argument holds 2 and nrhs is 1, so the result is 3.
        plhs[0] = mxCreateDoubleScalar(mxGetScalar(prhs[0]) + nrhs);
      },
      1, {standin::scalar(2).get()});
  EXPECT_FALSE(out.error.has_value());
  ASSERT_NE(out.result(0), nullptr);
  EXPECT_EQ(out.result(0)->re, std::vector<double>{3});
  EXPECT_EQ(out.arrays_released, 1);
  EXPECT_EQ(out.slots_given, 1);
}

// Each case commits exactly one misuse and must leave exactly one fault. The first two end
// normally with the fault merely noted, while the two reads of unsuitable data also end the call
// with an error.
TEST(Standin, RecordsMisuseInsteadOfCorruptingMemory) {
  const struct {
    const char *name;
    int nlhs;
    standin::MexFunction f;
    const char *error;  // null when the call ends normally
  } cases[] = {
      {"a slot past max(nlhs, 1)", 1,
       +[](int, mxArray *plhs[], int, const mxArray *[]) {
         // With nlhs = 1 the only slot is plhs[0], so index 1 is the first one past the end.
         plhs[1] = mxCreateDoubleScalar(1);
       },
       nullptr},
      {"a slot holding a foreign array", 1,
       +[](int, mxArray *plhs[], int, const mxArray *prhs[]) {
         // The test owns this array through plain, so it must not become a result.
         plhs[0] = const_cast<mxArray *>(prhs[0]);
       },
       nullptr},
      {"data of a size-only array", 0,
       +[](int, mxArray *[], int, const mxArray *prhs[]) { mxGetPr(prhs[1]); },
       "standin: mxGetPr on an array that only reports its size"},
      {"doubles of an int32 array", 0,
       +[](int, mxArray *[], int, const mxArray *prhs[]) { mxGetPr(prhs[2]); },
       "standin: mxGetPr on an array of class int32, which holds no doubles"},
  };
  // The cases pick these arrays by position: plain is prhs[0], big is prhs[1] and ints is prhs[2].
  // All cases share them, so none may alter or release them.
  const ArrayPtr plain = standin::scalar(1);
  const ArrayPtr big = standin::size_only(1 << 30, 1);
  const ArrayPtr ints = standin::numeric(standin::Class::kInt32, 1, 1, {1});
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome out =
        standin::call(c.f, c.nlhs, {plain.get(), big.get(), ints.get()});
    EXPECT_EQ(out.faults.size(), 1u);
    if (c.error == nullptr)
      EXPECT_FALSE(out.error.has_value());
    else
      EXPECT_EQ(out.error, std::string(c.error));
  }
  // The case that put this array into a result slot must have left it alive and unchanged.
  EXPECT_EQ(plain->re, std::vector<double>{1});
}

// An entry point that makes its result along the dimensions prhs[0]
// gives: logical when prhs[1](1) is nonzero, otherwise of the class and
// complexity prhs[1](2) and prhs[1](3) give.
void make_shaped(int, mxArray *plhs[], int, const mxArray *prhs[]) {
  const mxArray *shape = prhs[0];
  // No object with a destructor: a refusal jumps out of this function.
  mwSize dims[8] = {};
  const mwSize ndim = static_cast<mwSize>(mxGetN(shape));
  // The error leaves the function here, which keeps the loop below within the eight elements of
  // dims.
  if (ndim > 8) mexErrMsgTxt("make_shaped: at most 8 dimensions");
  // For an empty shape the loop body never runs, so the data of a 1x0 array is not asked for.
  for (mwSize d = 0; d < ndim; ++d)
    dims[d] = static_cast<mwSize>(mxGetPr(shape)[d]);
  // Indices count from 0 here, so how[0] is prhs[1](1). The class and complexity are read only
  // when that is zero.
  const double *how = mxGetPr(prhs[1]);
  plhs[0] = how[0] != 0 ? mxCreateLogicalArray(ndim, dims)
                        : mxCreateNumericArray(
                              ndim, dims, static_cast<mxClassID>(how[1]),
                              static_cast<mxComplexity>(how[2]));
}

// Arrays made along ndim dimensions, as the plug-ins make results shaped
// like an argument: the stand-in models two, so sizes beyond the second
// must be 1; a missing second is 1.  mxGetDimensions gives the sizes back.
TEST(Standin, ArraysMadeAlongDimensions) {
  const struct {
    const char *name;
    // mwSize must be signed for the case {2, -1}: a braced list of unsigned sizes would reject -1
    // as a narrowing conversion.
    std::vector<mwSize> dims;
    bool logical;
    mxClassID cls;
    mxComplexity complexity;
    // Refused cases fill these with 0, and the loop never reads them there.
    int rows, cols;     // when made
    const char *error;  // otherwise
  } cases[] = {
      {"2x3 doubles", {2, 3}, false, mxDOUBLE_CLASS, mxREAL, 2, 3, nullptr},
      {"2x3x1 doubles",
       {2, 3, 1},
       false,
       mxDOUBLE_CLASS,
       mxREAL,
       2,
       3,
       nullptr},
      {"complex doubles",
       {1, 2},
       false,
       mxDOUBLE_CLASS,
       mxCOMPLEX,
       1,
       2,
       nullptr},
      {"one dimension", {4}, false, mxDOUBLE_CLASS, mxREAL, 4, 1, nullptr},
      {"none", {}, false, mxDOUBLE_CLASS, mxREAL, 1, 1, nullptr},
      {"0x3 doubles", {0, 3}, false, mxDOUBLE_CLASS, mxREAL, 0, 3, nullptr},
      {"2x3 logicals", {2, 3}, true, mxLOGICAL_CLASS, mxREAL, 2, 3, nullptr},
      {"1x0x1 logicals",
       {1, 0, 1},
       true,
       mxLOGICAL_CLASS,
       mxREAL,
       1,
       0,
       nullptr},
      {"2x3x2 doubles",
       {2, 3, 2},
       false,
       mxDOUBLE_CLASS,
       mxREAL,
       0,
       0,
       "arrays of more than two dimensions are not modelled"},
      {"2x3x2 logicals",
       {2, 3, 2},
       true,
       mxLOGICAL_CLASS,
       mxREAL,
       0,
       0,
       "arrays of more than two dimensions are not modelled"},
      {"a negative size",
       {2, -1},
       true,
       mxLOGICAL_CLASS,
       mxREAL,
       0,
       0,
       "negative size"},
      {"int32",
       {2, 3},
       false,
       mxINT32_CLASS,
       mxREAL,
       0,
       0,
       "mxCreateNumericArray: only double arrays are modelled"},
      {"logicals beyond the largest allocation",
       {1 << 16, 1 << 15},
       true,
       mxLOGICAL_CLASS,
       mxREAL,
       0,
       0,
       "mxCreateLogicalArray: out of memory"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Sizes, class and complexity travel as doubles, since make_shaped reads both arguments
    // through mxGetPr. The temporary matrices live until the call has returned.
    const Outcome out = standin::call(
        make_shaped, 1,
        {standin::matrix(1, static_cast<int32_t>(c.dims.size()),
                         std::vector<double>(c.dims.begin(), c.dims.end()))
             .get(),
         standin::matrix(1, 3,
                         {c.logical ? 1.0 : 0.0, static_cast<double>(c.cls),
                          static_cast<double>(c.complexity)})
             .get()});
    // A refused creation is an ordinary error and not a misuse, so even the refused cases must
    // leave no fault.
    EXPECT_TRUE(out.faults.empty());
    if (c.error != nullptr) {
      EXPECT_EQ(out.error, std::string(c.error));
      // The error strikes before the assignment to plhs[0], so the slot stays empty.
      EXPECT_EQ(out.results_stored(), 0);
      continue;
    }
    ASSERT_FALSE(out.error.has_value()) << *out.error;
    const mxArray *a = out.result(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(mxGetClassID(a), c.cls);
    EXPECT_EQ(mxIsComplex(a), c.complexity == mxCOMPLEX);
    // Two are reported whatever the length of the list: {4} reads back as 4x1, an empty list as
    // 1x1 and {2, 3, 1} as 2x3.
    EXPECT_EQ(mxGetNumberOfDimensions(a), 2);
    const mwSize *dims = mxGetDimensions(a);
    EXPECT_EQ(dims[0], c.rows);
    EXPECT_EQ(dims[1], c.cols);
    EXPECT_EQ(mxGetM(a), c.rows);
    EXPECT_EQ(mxGetN(a), c.cols);
    // Converting rows first makes the product a size_t. For 0x3 it is 0, and the vectors below
    // must then be empty.
    const size_t n = static_cast<size_t>(c.rows) * c.cols;
    EXPECT_EQ(mxGetNumberOfElements(a), n);
    if (c.logical) {
      EXPECT_EQ(a->raw, std::vector<unsigned char>(n, 0));
    } else {
      EXPECT_EQ(a->re, std::vector<double>(n, 0.0));
      // A real array keeps no imaginary part at all, rather than one filled with zeros.
      EXPECT_EQ(a->im.size(), c.complexity == mxCOMPLEX ? n : 0u);
    }
  }
}

// mxGetDimensions of the arrays tests pass: rows, then the columns.
TEST(Standin, DimensionsOfEveryArray) {
  const struct {
    const char *name;
    ArrayPtr a;
    int rows, cols;
  } cases[] = {
      {"a scalar", standin::scalar(1), 1, 1},
      {"a 2x3 matrix", standin::matrix(2, 3, std::vector<double>(6)), 2, 3},
      {"an empty row", standin::matrix(1, 0, {}), 1, 0},
      {"a char row", standin::text(u"abc"), 1, 3},
      {"an int8 column",
       standin::numeric(standin::Class::kInt8, 3, 1, {1, 2, 3}), 3, 1},
      {"a size-only array", standin::size_only(1 << 30, 2), 1 << 30, 2},
      {"a 2x2 array of objects", standin::object("idqueue", {}, 2, 2), 2, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mxGetNumberOfDimensions(c.a.get()), 2);
    const mwSize *dims = mxGetDimensions(c.a.get());
    EXPECT_EQ(dims[0], c.rows);
    EXPECT_EQ(dims[1], c.cols);
    // Asking for sizes must not count as a request for data, which a size-only array could not
    // serve.
    EXPECT_EQ(c.a->data_requests, 0);
  }
}

TEST(Standin, PluginNeedsAFileThatLoads) {
  // Loading happens in the constructor, so a missing plug-in shows as an exception there. An
  // exception of an unrelated type would fail the test too.
  EXPECT_THROW(standin::Plugin(standin::plugin_path("/nonexistent", "heapify")),
               std::runtime_error);
}

}  // namespace
