// MATLAB command heapify(x, y): arranges the caller's column x into min-heap
// order where it lies, moving the entries of the column y in step.  Gives no
// result; what it leaves is the caller's rearranged x and y.  Every check
// comes before the first write, so a refused call leaves both as they were.

#include <cstdint>

#include "heap.h"
#include "mex.h"
#include "mex_checks.h"
#include "mex_entry.h"

enum { IN_X, IN_Y, N_IN };

PAIRHEAP_EXPORT void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                                 const mxArray *prhs[]) {
  // The command has no result; nlhs and plhs stay unread and unwritten.
  (void)nlhs;
  (void)plhs;

  // Check the arguments.
  if (nrhs != N_IN) {
    mexErrMsgTxt("Two input arguments expected.");
    return;
  }
  const HeapColumns heap = assertHeapColumns(prhs[IN_X], prhs[IN_Y]);

  // Do the job.
  heap_build(heap.m, heap.x, heap.y);
}

// clang-format off
/*
## pairheap_test_refused and pairheap_test_same live in tests/octave/helpers/:
## add that folder to the path before running `test mex_heapify` by hand.

## In place: the caller's own arrays are rearranged.
%!test
%! x = [5;3;1;4] + 0;  y = [1;2;3;4] + 0;
%! heapify (x, y);
%! assert (x, [1;3;5;4]);
%! assert (y, [3;2;1;4]);

## Every variable that shares the storage sees the change.
%!test
%! x = [3;1;2] + 0;  y = [10;20;30] + 0;  w = x;  v = y;
%! heapify (x, y);
%! assert (w, [1;3;2]);
%! assert (v, [20;10;30]);

## Empty and one-element columns are accepted and stay as they are.
%!test
%! x = zeros (0, 1);  y = zeros (0, 1);
%! heapify (x, y);
%! assert (size (x), [0 1]);
%! assert (size (y), [0 1]);
%!test
%! x = 7 + 0;  y = 8 + 0;
%! heapify (x, y);
%! assert ([x y], [7 8]);

%!error <^heapify: Two input arguments expected\.$> heapify ()
%!error <^heapify: Two input arguments expected\.$> heapify ([3;1;2] + 0)
%!error <^heapify: Two input arguments expected\.$> heapify ([1 2], {}, @sin)

%!test
%! col = @() [3;1;2] + 0;
%! cases = { ...
%!   @() [3 1 2] + 0, @() [1 2 3] + 0, ...
%!     "heapify: Expected 'x' to be a dense 1x1 matrix.  Instead it's 1x3.";
%!   @() zeros (0, 0), @() zeros (0, 1), ...
%!     "heapify: Expected 'x' to be a dense 0x1 matrix.  Instead it's 0x0.";
%!   @() [3 1; 2 4; 5 6] + 0, col, ...
%!     "heapify: Expected 'x' to be a dense 3x1 matrix.  Instead it's 3x2.";
%!   col, @() [1;2] + 0, ...
%!     "heapify: Expected 'y' to be a dense 3x1 matrix.  Instead it's 2x1.";
%!   @() sparse ([3;1;2]), col, ...
%!     "heapify: Expected 'x' to be a dense 3x1 matrix.  Instead it's 3x1.";
%!   col, @() sparse ([1;2;3]), ...
%!     "heapify: Expected 'y' to be a dense 3x1 matrix.  Instead it's 3x1.";
%!   @() int32 ([3;1;2]), col, ...
%!     "heapify: Expected 'x' to be a real double matrix.  Instead it's int32.";
%!   col, @() logical ([1;0;1]), ...
%!     "heapify: Expected 'y' to be a real double matrix.  Instead it's logical.";
%!   @() single ([3;1;2]), col, ...
%!     "heapify: Expected 'x' to be a real double matrix.  Instead it's single.";
%!   @() [3;1;2] + 1i, col, ...
%!     "heapify: Expected 'x' to be a real double matrix.  Instead it's complex double.";
%!   col, @() single ([1;2;3]) + 2i, ...
%!     "heapify: Expected 'y' to be a real double matrix.  Instead it's complex single.";
%!   @() @sin, @() 1 + 0, ...
%!     "heapify: Expected 'x' to be a real double matrix.  Instead it's function_handle.";
%!   col, @() char ([97;98;99]), ...
%!     "heapify: Expected 'y' to be a real double matrix.  Instead it's char.";
%!   @() {3;1;2}, col, ...
%!     "heapify: Expected 'x' to be a real double matrix.  Instead it's cell.";
%!   @() sparse (2^30 + 1, 1), @() 1 + 0, ...
%!     "heapify: x exceeds the limit of 2^30 elements.";
%!   @() zeros (0, 2^31), @() zeros (0, 1), ...
%!     "heapify: Expected 'x' to be a dense 0x1 matrix.  Instead it's 0x2147483648.";
%!   col, @() sparse (2^31, 1), ...
%!     "heapify: Expected 'y' to be a dense 3x1 matrix.  Instead it's 2147483648x1.";
%! };
%! for k = 1:rows (cases)
%!   pairheap_test_refused ("heapify", 0, cases{k,:});
%! endfor
*/
