#include "mex_checks.h"

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "heap.h"

namespace {

// Room for the longest message of sizes: a template of under 80 bytes, a
// name cut to 8 bytes and at most four numbers of at most 20 characters
// each.  Only a class name of unusual length needs more, which then comes
// from the host's call memory; no message is ever cut.
constexpr std::size_t kMessageRoom = 256;

[[noreturn]] void refuse(const char *format, ...)
    __attribute__((format(printf, 1, 2)));

void refuse(const char *format, ...) {
  char room[kMessageRoom];
  char *text = room;
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  const int length = std::vsnprintf(room, sizeof room, format, args);
  va_end(args);
  if (length >= static_cast<int>(sizeof room)) {
    const std::size_t size = static_cast<std::size_t>(length) + 1;
    text = static_cast<char *>(mxCalloc(size, 1));
    std::vsnprintf(text, size, format, again);
  }
  va_end(again);
  mexErrMsgTxt(text);
  // A host error does not return.  Should one ever, nothing that follows a
  // refusal may run.
  std::abort();
}

// Sizes as the host reports them, widened: a 64-bit host reports sizes
// beyond the signed 32-bit range, which then never match and appear in
// full.  The templates print them with %lld where the texts show %d; the
// digits are the same.
long long rowsOf(const mxArray *a) { return static_cast<long long>(mxGetM(a)); }

// Octave's MEX host leaks a range's data when its columns were asked for
// before the data is read (mxGetN or mxGetDimensions, then mxGetPr): there
// the columns come from the element count wherever there are rows.  (Other
// hosts may report sizes whose product a 32-bit size_t cannot hold.)
long long colsOf(const mxArray *a) {
#if defined(HAVE_OCTAVE)
  const std::size_t m = mxGetM(a);
  if (m > 0) return static_cast<long long>(mxGetNumberOfElements(a) / m);
#endif
  return static_cast<long long>(mxGetN(a));
}

// mxGetPr hands out the storage of any class as if it held doubles (one
// host even aborts on some classes), and a complex array would be
// rearranged by its real parts alone; such arrays never get that far.
void requireRealDouble(const mxArray *a, const char *name) {
  if (mxIsDouble(a) && !mxIsComplex(a)) return;
  refuse("Expected '%.8s' to be a real double matrix.  Instead it's %s%s.\n",
         name, mxIsComplex(a) ? "complex " : "", mxGetClassName(a));
}

// The data of a real double array of rows x cols, sparse or dense as asked:
// shape and sparsity judged first, then the class, before the data is
// touched.
double *requireDoubles(const mxArray *a, int32_t rows, int32_t cols,
                       bool sparse, const char *name) {
  const long long m = rowsOf(a);
  const long long n = colsOf(a);
  if (m != rows || n != cols || static_cast<bool>(mxIsSparse(a)) != sparse)
    refuse(
        "Expected '%.8s' to be a %s %dx%d matrix.  Instead it's "
        "%lldx%lld.\n",
        name, sparse ? "sparse" : "dense", rows, cols, m, n);
  requireRealDouble(a, name);
  return mxGetPr(a);
}

}  // namespace

double *assertMatrix(const mxArray *a, int32_t rows, int32_t cols,
                     const char *name) {
  return requireDoubles(a, rows, cols, false, name);
}

double *assertSparse(const mxArray *a, int32_t rows, int32_t cols,
                     const char *name) {
  return requireDoubles(a, rows, cols, true, name);
}

HeapColumns assertHeapColumns(const mxArray *x, const mxArray *y) {
  const int32_t m = assertHeapRows(x);
  double *xs = assertMatrix(x, m, 1, "x");
  double *ys = assertMatrix(y, m, 1, "y");
  return HeapColumns{m, xs, ys};
}

HeapColumns assertHeapCall(int nlhs, int outputs, int nrhs,
                           const mxArray *prhs[], int inputs, int x, int y) {
  if (nrhs != inputs) refuse("Exactly %d input arguments expected.", inputs);
  if (nlhs > outputs) refuse("Too many output arguments.");
  return assertHeapColumns(prhs[x], prhs[y]);
}

double assertScalar(const mxArray *a, const char *name) {
  const long long m = rowsOf(a);
  const long long n = colsOf(a);
  if (m != 1 || n != 1 || mxIsSparse(a))
    refuse("Expected '%.8s' to be a scalar.  Instead it's %lldx%lld.\n", name,
           m, n);
  // mxGetScalar of a class without a numeric value raises the host's own
  // error, which names no command; of a char or logical it gives a code or
  // a truth value, and of a complex value its real part alone.
  if (!mxIsNumeric(a) || mxIsComplex(a))
    refuse("Expected '%.8s' to be a real numeric scalar.  Instead it's %s%s.\n",
           name, mxIsComplex(a) ? "complex " : "", mxGetClassName(a));
  return mxGetScalar(a);
}

int32_t assertHeapRows(const mxArray *x) {
  const long long m = rowsOf(x);
  if (m > HEAP_MAX_COUNT) refuse("x exceeds the limit of 2^30 elements.");
  return static_cast<int32_t>(m);
}

int32_t assertCount(const mxArray *a, const char *name, int32_t lowest,
                    int32_t m) {
  const double v = assertScalar(a, name);
  if (std::isnan(v)) refuse("%.8s must not be NaN.", name);
  const double count = std::trunc(v);
  if (count < lowest) refuse("%.8s must be at least %d.", name, lowest);
  if (count > m) refuse("%.8s is longer than size(x,1).", name);
  return static_cast<int32_t>(count);
}

char *assertString(const mxArray *a, const char *name, int32_t extra) {
  const long long m = rowsOf(a);
  const long long n = colsOf(a);
  if (m != 1 || mxIsSparse(a))
    refuse("Expected '%.8s' to be a single string.  Instead it's %lldx%lld.\n",
           name, m, n);

  // The text and its NUL, then the extra bytes, which the copy never
  // reaches and which stay zero.
  const std::size_t length = static_cast<std::size_t>(n) + 1;
  const std::size_t room =
      length + static_cast<std::size_t>(extra > 0 ? extra : 0);
  char *buf = static_cast<char *>(mxCalloc(room, 1));
  // The host's length type may be narrower than the text's length; a
  // shorter limit only keeps the copy further inside the buffer.
  const auto widest =
      static_cast<std::size_t>(std::numeric_limits<mwSize>::max());
  const auto limit = static_cast<mwSize>(length < widest ? length : widest);
  if (mxGetString(a, buf, limit) != 0) {
    char text[kMessageRoom];
    std::snprintf(text, sizeof text,
                  "Not enough space.  '%.8s' was trucated.\n", name);
    mexWarnMsgTxt(text);
  }
  return buf;
}

SparseOut newSparse(mxArray **out, int32_t rows, int32_t cols, int32_t nzmax) {
  mxArray *a = mxCreateSparse(rows, cols, nzmax, mxREAL);
  *out = a;
  double *pr = mxGetPr(a);
  mwIndex *ir = mxGetIr(a);
  mwIndex *jc = mxGetJc(a);
  return SparseOut{cols, rows, nzmax, ir, jc, pr};
}
