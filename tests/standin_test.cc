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

TEST(Standin, ReleasesCallMemoryAtTheEndOfTheCallAfterAnErrorToo) {
  const Outcome out = standin::run([] {
    void *kept = mxCalloc(4, 1);
    void *freed = mxCalloc(8, 2);
    ASSERT_NE(kept, nullptr);
    mxFree(freed);
    mxCreateDoubleScalar(1);
    mexWarnMsgTxt("careful\n");
    mexErrMsgTxt("stop");
  });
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
    EXPECT_FALSE(standin::run([] {}).error.has_value());
  }
}

TEST(Standin, StoredArraysBecomeResultsAndOthersAreReleased) {
  const Outcome out = standin::call(
      +[](int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
        mxCreateDoubleScalar(9);
        plhs[0] = mxCreateDoubleScalar(mxGetScalar(prhs[0]) + nrhs);
      },
      1, {standin::scalar(2).get()});
  EXPECT_FALSE(out.error.has_value());
  ASSERT_NE(out.result(0), nullptr);
  EXPECT_EQ(out.result(0)->re, std::vector<double>{3});
  EXPECT_EQ(out.arrays_released, 1);
  EXPECT_EQ(out.slots_given, 1);
}

TEST(Standin, RecordsMisuseInsteadOfCorruptingMemory) {
  const struct {
    const char *name;
    int nlhs;
    standin::MexFunction f;
    const char *error;  // null when the call ends normally
  } cases[] = {
      {"a slot past max(nlhs, 1)", 1,
       +[](int, mxArray *plhs[], int, const mxArray *[]) {
         plhs[1] = mxCreateDoubleScalar(1);
       },
       nullptr},
      {"a slot holding a foreign array", 1,
       +[](int, mxArray *plhs[], int, const mxArray *prhs[]) {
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
  EXPECT_EQ(plain->re, std::vector<double>{1});
}

TEST(Standin, PluginNeedsAFileThatLoads) {
  EXPECT_THROW(standin::Plugin(standin::plugin_path("/nonexistent", "heapify")),
               std::runtime_error);
}

}  // namespace
