// MATLAB command [n, key, value] = popmin(n, x, y): takes the smallest pair
// out of the heap held in the first n entries of the caller's columns x and
// y.  It gives up to three results (n-1, x(1) and y(1) as they stood), then,
// where the columns lie, moves that pair to entry n and restores heap order
// over entries 1 to n-1.  Entries after n are never touched.  Every check
// comes before the first result and the first write, so a refused call
// leaves the columns and the result slots as they were.

#include <cstdint>

#include "heap.h"
#include "mex.h"
#include "mex_checks.h"
#include "mex_entry.h"

enum { IN_N, IN_X, IN_Y, N_IN };
enum { OUT_N, OUT_KEY, OUT_VALUE, N_OUT };

PAIRHEAP_EXPORT void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                                 const mxArray *prhs[]) {
  // Check the arguments: their number, the number of results, then x, y
  // and n, in this order.
  const HeapColumns heap =
      assertHeapCall(nlhs, N_OUT, nrhs, prhs, N_IN, IN_X, IN_Y);
  // n in [1, m] before x[0] is read or the core runs.
  const int32_t n = assertCount(prhs[IN_N], "n", 1, heap.m);

  // Do the job.  The results are read from position 0 before the deletion
  // moves that pair to position n-1.
  if (nlhs > OUT_N) plhs[OUT_N] = mxCreateDoubleScalar(n - 1);
  if (nlhs > OUT_KEY) plhs[OUT_KEY] = mxCreateDoubleScalar(heap.x[0]);
  if (nlhs > OUT_VALUE) plhs[OUT_VALUE] = mxCreateDoubleScalar(heap.y[0]);
  heap_del_min(n, heap.x, heap.y);
}

// clang-format off
/*
## pairheap_test_refused and pairheap_test_same live in tests/octave/helpers/:
## add that folder to the path before running `test mex_popmin` by hand.

## In place, call by call: the heap of heapify ([5;3;1;4], [1;2;3;4]) taken
## apart in the caller's own arrays.
%!test
%! x = [5;3;1;4] + 0;  y = [1;2;3;4] + 0;
%! heapify (x, y);
%! [n, k, v] = popmin (4, x, y);
%! assert ([n, k, v], [3, 1, 3]);
%! assert (x, [3;4;5;1]);
%! assert (y, [2;4;1;3]);
%! expected = [2 3 2; 1 4 4; 0 5 1];
%! for j = 1:3
%!   [n, k, v] = popmin (n, x, y);
%!   assert ([n, k, v], expected(j,:));
%! endfor
%! assert (x, [5;4;3;1]);
%! assert (y, [1;4;2;3]);

## Every variable that shares the storage sees the change; without results
## asked for, the arrays are rearranged all the same.
%!test
%! x = [1;3;5;4] + 0;  y = [3;2;1;4] + 0;  w = x;
%! popmin (4, x, y);
%! assert (x, [3;4;5;1]);
%! assert (w, [3;4;5;1]);
%! assert (y, [2;4;1;3]);
%! n = popmin (3, x, y);
%! assert (n, 2);
%! assert (x, [4;5;3;1]);

## n counts truncated toward zero; entries after n stay; n = 1 changes
## nothing.
%!test
%! x = [1;2;9;8] + 0;  y = [10;20;90;80] + 0;
%! [n, k, v] = popmin (2.9, x, y);
%! assert ([n, k, v], [1, 1, 10]);
%! assert (x, [2;1;9;8]);
%! assert (y, [20;10;90;80]);
%! [n, k, v] = popmin (1, x, y);
%! assert ([n, k, v], [0, 2, 20]);
%! assert (x, [2;1;9;8]);

%!error <^popmin: Exactly 3 input arguments expected\.$> popmin (1, [1;2] + 0)
%!error <^popmin: Exactly 3 input arguments expected\.$> [a, b, c, d] = popmin (1, 2)
%!error <^popmin: Exactly 3 input arguments expected\.$> popmin (1, 1, 1, 1)

%!test
%! x = @() [1;3;5;4] + 0;  y = @() [3;2;1;4] + 0;
%! at_least_1 = "popmin: n must be at least 1.";
%! longer = "popmin: n is longer than size(x,1).";
%! cases = { ...
%!   4, @() 4, x, y, "popmin: Too many output arguments.";
%!   3, @() 4, @() [1 3 5 4] + 0, y, ...
%!     "popmin: Expected 'x' to be a dense 1x1 matrix.  Instead it's 1x4.";
%!   3, @() [2 3], @() [1 3 5 4] + 0, y, ...
%!     "popmin: Expected 'x' to be a dense 1x1 matrix.  Instead it's 1x4.";
%!   3, @() 1, x, @() [3;2;1] + 0, ...
%!     "popmin: Expected 'y' to be a dense 4x1 matrix.  Instead it's 3x1.";
%!   3, @() 1, x, @() sparse ([3;2;1;4]), ...
%!     "popmin: Expected 'y' to be a dense 4x1 matrix.  Instead it's 4x1.";
%!   3, @() [2 3], x, y, ...
%!     "popmin: Expected 'n' to be a scalar.  Instead it's 1x2.";
%!   3, @() sparse (2), x, y, ...
%!     "popmin: Expected 'n' to be a scalar.  Instead it's 1x1.";
%!   3, @() [], x, y, ...
%!     "popmin: Expected 'n' to be a scalar.  Instead it's 0x0.";
%!   3, @() 5, x, y, longer;
%!   3, @() Inf, x, y, longer;
%!   3, @() 2^31, x, y, longer;
%!   3, @() 1, @() zeros (0, 1), @() zeros (0, 1), longer;
%!   3, @() 0, x, y, at_least_1;
%!   3, @() 0.5, x, y, at_least_1;
%!   3, @() -0.5, x, y, at_least_1;
%!   3, @() -1, x, y, at_least_1;
%!   3, @() -2^31, x, y, at_least_1;
%!   3, @() -Inf, x, y, at_least_1;
%!   3, @() NaN, x, y, "popmin: n must not be NaN.";
%!   3, @() 2, @() int32 ([1;2]), @() [1;2] + 0, ...
%!     "popmin: Expected 'x' to be a real double matrix.  Instead it's int32.";
%!   3, @() 2, @() [1;2] + 0, @() logical ([1;0]), ...
%!     "popmin: Expected 'y' to be a real double matrix.  Instead it's logical.";
%!   3, @() 2, @() single ([1;2]), @() [1;2] + 0, ...
%!     "popmin: Expected 'x' to be a real double matrix.  Instead it's single.";
%!   3, @() 2, @() [1;2] + 1i, @() [1;2] + 0, ...
%!     "popmin: Expected 'x' to be a real double matrix.  Instead it's complex double.";
%!   3, @() 2, @() sparse ([1;2]), @() [1;2] + 0, ...
%!     "popmin: Expected 'x' to be a dense 2x1 matrix.  Instead it's 2x1.";
%!   3, @() 1, @() 1 + 0, @() @sin, ...
%!     "popmin: Expected 'y' to be a real double matrix.  Instead it's function_handle.";
%!   3, @() 1, @() sparse (2^30 + 1, 1), @() 1 + 0, ...
%!     "popmin: x exceeds the limit of 2^30 elements.";
%!   ## Refused before mxGetScalar, which would raise an error of Octave's
%!   ## own, give a character code or take the real part alone.
%!   3, @() @sin, x, y, ...
%!     "popmin: Expected 'n' to be a real numeric scalar.  Instead it's function_handle.";
%!   0, @() {1}, x, y, ...
%!     "popmin: Expected 'n' to be a real numeric scalar.  Instead it's cell.";
%!   3, @() "2", x, y, ...
%!     "popmin: Expected 'n' to be a real numeric scalar.  Instead it's char.";
%!   3, @() complex (4, 0), x, y, ...
%!     "popmin: Expected 'n' to be a real numeric scalar.  Instead it's complex double.";
%! };
%! for k = 1:rows (cases)
%!   pairheap_test_refused ("popmin", cases{k,:});
%! endfor
*/
