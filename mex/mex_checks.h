// Argument checks of the MATLAB gateways, for either host's extension header
// (mwIndex: 32-bit under the stand-in, 64-bit under Octave).  A check judges
// one argument and gives what the gateway works with, or raises a host error
// whose text names the argument (its first 8 characters) with what was
// expected and found, and does not return.  It never changes or releases its
// array, and a refusal leaves nothing allocated for the caller.  C-style
// code: a host error may leave by longjmp, which runs no destructor, so no
// object of the checks or the gateways needs one.
#ifndef PAIRHEAP_MEX_CHECKS_H
#define PAIRHEAP_MEX_CHECKS_H

#include <stdint.h>

#include "mex.h"

// The storage of an array made by newSparse.  The counts are newSparse's
// arguments; the pointers stay valid as long as the array lives.  The record
// owns nothing.
struct SparseOut {
  int32_t cols;
  int32_t rows;
  int32_t nzmax;
  mwIndex *ir;
  mwIndex *jc;
  double *pr;
};

// A dense real double array of rows x cols: its data, which the caller may
// rearrange in place.  Shape and sparsity are judged first; an array of the
// right shape that is complex or of another class is refused before its
// data is touched.
double *assertMatrix(const mxArray *a, int32_t rows, int32_t cols,
                     const char *name);

// A dense 1x1 real array of a numeric class (double, single, an integer
// class): its value as a double, fraction included.  The shape is judged
// first; logical, char, the classes without a numeric value and complex
// arrays are then refused before the value is asked for.
double assertScalar(const mxArray *a, const char *name);

// The row count of a heap column x, the heap's capacity.  Refused above the
// core's limit of 2^30 (the core counts in signed 32 bits and needs 2p+1
// representable), before x is judged further.
int32_t assertHeapRows(const mxArray *x);

// A heap count: assertScalar's value truncated toward zero, which must lie
// in [lowest, m].  The tests are made on the double, so NaN, infinities and
// values beyond 32 bits are refused, never wrapped.  Unlike the texts
// above, these end without a line feed: "n must not be NaN.", "n must be at
// least 1.", "n is longer than size(x,1)." (for the name "n").
int32_t assertCount(const mxArray *a, const char *name, int32_t lowest,
                    int32_t m);

// The heap columns x and y of a gateway and their row count m, the heap's
// capacity: x refused as assertHeapRows does, then x and y unless both are
// dense real double columns of m rows (x before y).
struct HeapColumns {
  int32_t m;
  double *x;
  double *y;
};
HeapColumns assertHeapColumns(const mxArray *x, const mxArray *y);

// The checks that open a gateway with results: refuses nrhs other than
// `inputs` ("Exactly 3 input arguments expected." for 3), then nlhs above
// `outputs` ("Too many output arguments."), then gives assertHeapColumns
// of prhs[x] and prhs[y], which are read only once nrhs is judged.
HeapColumns assertHeapCall(int nlhs, int outputs, int nrhs,
                           const mxArray *prhs[], int inputs, int x, int y);

// A single row of text (1xN, not sparse): a copy in a zero-filled buffer of
// N + 1 + extra bytes from mxCalloc, which the caller owns under the host's
// rules.  When the host cannot copy the whole text it warns and still gives
// the buffer.  A negative extra counts as 0.
char *assertString(const mxArray *a, const char *name, int32_t extra);

// A sparse real double array of rows x cols: the values of its stored
// entries.  Same order of judgement as assertMatrix.
double *assertSparse(const mxArray *a, int32_t rows, int32_t cols,
                     const char *name);

// Creates a real sparse rows x cols array with room for nzmax entries and
// stores its handle in *out; gives its storage, with no entry written.
SparseOut newSparse(mxArray **out, int32_t rows, int32_t cols, int32_t nzmax);

#endif
