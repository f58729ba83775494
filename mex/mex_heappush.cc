// MATLAB command n = heappush(n, x, y, key, value): adds the pair (key,
// value) to the heap held in the first n entries of the caller's columns x
// and y.  Where the columns lie, it writes the pair to entry n+1 and sifts
// it up until entries 1 to n+1 are in heap order again; it gives the new
// count n+1 as its only result.  Entries after n+1 are never touched.  Every
// check comes before the first result and the first write, so a refused call
// leaves the columns and the result slot as they were.

#include <cstdint>

#include "heap.h"
#include "mex.h"
#include "mex_checks.h"
#include "mex_entry.h"

enum { IN_N, IN_X, IN_Y, IN_KEY, IN_VALUE, N_IN };
enum { OUT_N, N_OUT };

namespace {

// key and value are stored into x and y bit for bit, so they must be real
// doubles already: reading another class would convert it, and a complex
// one would lose its imaginary part.  A wrong shape gets the scalar message
// (as n does), a wrong class the message of the columns.
const double *assertRealScalar(const mxArray *a, const char *name) {
  // With one row the element count is the column count, asked for without
  // mxGetN (which in Octave leaks a range's data read after it).
  if (mxGetM(a) != 1 || mxGetNumberOfElements(a) != 1 || mxIsSparse(a))
    assertScalar(a, name);  // refuses: the shape is not 1x1 dense
  return assertMatrix(a, 1, 1, name);
}

}  // namespace

PAIRHEAP_EXPORT void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                                 const mxArray *prhs[]) {
  // Check the arguments: their number, the number of results, then x, y,
  // n, key and value, in this order.
  const HeapColumns heap =
      assertHeapCall(nlhs, N_OUT, nrhs, prhs, N_IN, IN_X, IN_Y);
  // n in [0, m-1], so that position n exists for the new pair.
  const int32_t n = assertCount(prhs[IN_N], "n", 0, heap.m);
  if (n == heap.m) {
    mexErrMsgTxt("x has no room beyond n elements.");
    return;
  }
  // Both read before anything is written: either may share storage with x
  // or y (a 1x1 x is a valid key).
  const double key = *assertRealScalar(prhs[IN_KEY], "key");
  const double value = *assertRealScalar(prhs[IN_VALUE], "value");

  // Do the job.  The result is made first, so that a host failure while
  // making it leaves the columns as they were.
  if (nlhs > OUT_N) plhs[OUT_N] = mxCreateDoubleScalar(n + 1);
  heap.x[n] = key;
  heap.y[n] = value;
  heap_insert(n, heap.x, heap.y);
}

// clang-format off
/*
## pairheap_test_refused, pairheap_test_same and the reference heap
## (pairheap_ref_push, pairheap_ref_pop) live in tests/octave/helpers/: add
## that folder to the path before running `test mex_heappush` by hand.

## Pushing 5, 3, 1, 4 with companions 1 to 4 onto an empty heap, in the
## caller's own arrays, then taking four out.
%!test
%! x = zeros (4, 1) + 0;  y = zeros (4, 1) + 0;  n = 0;
%! for k = 1:4
%!   n = heappush (n, x, y, [5 3 1 4](k), k);
%!   assert (n, k);
%! endfor
%! assert (x, [1;4;3;5]);
%! assert (y, [3;4;2;1]);
%! got = zeros (4, 2);
%! for k = 1:4
%!   [n, got(k,1), got(k,2)] = popmin (n, x, y);
%! endfor
%! assert (got, [1 3; 3 2; 4 4; 5 1]);

## Random pushes and pops with ties, NaN keys, signed zeros and NaN payloads
## among the companions: after every call the arrays match the reference
## heap's bit for bit.
%!test
%! rand ("seed", 7);
%! p = typecast (uint64 (0x7FF8000000001234), "double");
%! keys = [NaN, 0, -0, 1, 2, 2, Inf, -Inf, p];
%! for m = [1 2 5 33]
%!   x = zeros (m, 1) + 0;  y = zeros (m, 1) + 0;  rx = x;  ry = y;  n = 0;
%!   for step = 1:4*m
%!     if (n < m && (n == 0 || rand () < 2/3))
%!       key = keys(randi (numel (keys)));
%!       value = step;
%!       if (rand () < 0.3)
%!         value = p;
%!       endif
%!       [rx, ry] = pairheap_ref_push (n, rx, ry, key, value);
%!       n = heappush (n, x, y, key, value);
%!     else
%!       [rx, ry] = pairheap_ref_pop (n, rx, ry);
%!       n = popmin (n, x, y);
%!     endif
%!     assert (typecast (x, "uint64"), typecast (rx, "uint64"));
%!     assert (typecast (y, "uint64"), typecast (ry, "uint64"));
%!   endfor
%! endfor

## Every variable that shares the storage sees the change; without a result
## asked for, the pair is pushed all the same.  n counts truncated toward
## zero, and entries after n+1 stay.
%!test
%! x = [1;3;9;9] + 0;  y = [10;30;90;90] + 0;  w = x;
%! heappush (2.9, x, y, 0, 5);
%! assert (x, [0;3;1;9]);
%! assert (w, [0;3;1;9]);
%! assert (y, [5;30;10;90]);
%! n = heappush (-0.5, x, y, 7, 8);
%! assert (n, 1);
%! assert (x, [7;3;1;9]);

## A key equal to its parent stays below it; a NaN key stays where it lands.
%!test
%! x = [1;2;0] + 0;  y = [10;20;0] + 0;
%! heappush (2, x, y, 1, 11);
%! assert ({x, y}, {[1;2;1], [10;20;11]});
%! x = [1;0] + 0;  y = [10;0] + 0;
%! heappush (1, x, y, NaN, 11);
%! assert (isnan (x(2)) && x(1) == 1 && isequal (y, [10;11]));

%!error <^heappush: Exactly 5 input arguments expected\.$> heappush (0, [1;2] + 0, [1;2] + 0, 1)
%!error <^heappush: Exactly 5 input arguments expected\.$> [a, b] = heappush (0, 1)
%!error <^heappush: Exactly 5 input arguments expected\.$> heappush (0, 1, 1, 1, 1, 1)

%!test
%! x = @() [1;3;0;0] + 0;  y = @() [3;2;0;0] + 0;  one = @() 1 + 0;
%! two = @() 2 + 0;
%! cases = { ...
%!   2, two, x, y, one, one, "heappush: Too many output arguments.";
%!   1, two, @() [1 3 0 0] + 0, y, one, one, ...
%!     "heappush: Expected 'x' to be a dense 1x1 matrix.  Instead it's 1x4.";
%!   1, two, @() int32 ([1;3;0;0]), y, one, one, ...
%!     "heappush: Expected 'x' to be a real double matrix.  Instead it's int32.";
%!   1, two, x, @() [3;2;0] + 0, one, one, ...
%!     "heappush: Expected 'y' to be a dense 4x1 matrix.  Instead it's 3x1.";
%!   1, two, x, @() sparse ([3;2;0;1]), one, one, ...
%!     "heappush: Expected 'y' to be a dense 4x1 matrix.  Instead it's 4x1.";
%!   1, @() [2 3], x, y, one, one, ...
%!     "heappush: Expected 'n' to be a scalar.  Instead it's 1x2.";
%!   1, @() @sin, x, y, one, one, ...
%!     "heappush: Expected 'n' to be a real numeric scalar.  Instead it's function_handle.";
%!   1, @() true, x, y, one, one, ...
%!     "heappush: Expected 'n' to be a real numeric scalar.  Instead it's logical.";
%!   1, @() 2 + 1i, x, y, one, one, ...
%!     "heappush: Expected 'n' to be a real numeric scalar.  Instead it's complex double.";
%!   1, @() NaN, x, y, one, one, "heappush: n must not be NaN.";
%!   1, @() -1, x, y, one, one, "heappush: n must be at least 0.";
%!   1, @() -Inf, x, y, one, one, "heappush: n must be at least 0.";
%!   1, @() 5, x, y, one, one, "heappush: n is longer than size(x,1).";
%!   1, @() Inf, x, y, one, one, "heappush: n is longer than size(x,1).";
%!   1, @() 4, x, y, one, one, "heappush: x has no room beyond n elements.";
%!   1, @() 4.5, x, y, one, one, "heappush: x has no room beyond n elements.";
%!   1, @() 0, @() zeros (0, 1), @() zeros (0, 1), one, one, ...
%!     "heappush: x has no room beyond n elements.";
%!   1, two, x, y, @() [1 2], one, ...
%!     "heappush: Expected 'key' to be a scalar.  Instead it's 1x2.";
%!   1, two, x, y, @() [], one, ...
%!     "heappush: Expected 'key' to be a scalar.  Instead it's 0x0.";
%!   1, two, x, y, @() sparse (1), one, ...
%!     "heappush: Expected 'key' to be a scalar.  Instead it's 1x1.";
%!   1, two, x, y, @() int32 (1), one, ...
%!     "heappush: Expected 'key' to be a real double matrix.  Instead it's int32.";
%!   1, two, x, y, @() single (1), one, ...
%!     "heappush: Expected 'key' to be a real double matrix.  Instead it's single.";
%!   1, two, x, y, @() 1 + 2i, one, ...
%!     "heappush: Expected 'key' to be a real double matrix.  Instead it's complex double.";
%!   1, two, x, y, one, @() true, ...
%!     "heappush: Expected 'value' to be a real double matrix.  Instead it's logical.";
%!   1, two, x, y, one, @() {1}, ...
%!     "heappush: Expected 'value' to be a real double matrix.  Instead it's cell.";
%!   1, two, x, y, one, @() @sin, ...
%!     "heappush: Expected 'value' to be a real double matrix.  Instead it's function_handle.";
%!   1, two, x, y, one, @() "a", ...
%!     "heappush: Expected 'value' to be a real double matrix.  Instead it's char.";
%!   1, two, @() sparse (2^30 + 1, 1), @() 1 + 0, one, one, ...
%!     "heappush: x exceeds the limit of 2^30 elements.";
%! };
%! for k = 1:rows (cases)
%!   pairheap_test_refused ("heappush", cases{k,:});
%! endfor
*/
