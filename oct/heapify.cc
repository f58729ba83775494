// Octave command heapify: [x, y] = heapify (x, y) returns x arranged into
// min-heap order over all its elements (column-major), with the first
// numel (x) elements of y moved in step.  The caller's variables never
// change: the work is done on private copies that become the results.

#include <octave/oct.h>

#include "heap.h"
#include "octave_checks.h"

enum { IN_X, IN_Y, N_IN };

// clang-format off
DEFUN_DLD(heapify, args, ,
  "-*- texinfo -*-\n"
  "heapify input vectors\n"
  "\n"
  "@deftypefn {} {[@var{x}, @var{y}] =} heapify (@var{x}, @var{y})\n"
  "Arranges the keys @var{x} into binary min-heap order over all\n"
  "@code{numel (@var{x})} of its elements, in column-major order, and moves\n"
  "the first @code{numel (@var{x})} elements of the companions @var{y} in\n"
  "step: every exchange of two keys exchanges the same two elements of\n"
  "@var{y}.  Afterwards no key is greater than the keys at its child\n"
  "positions 2k and 2k+1, and @code{@var{x}(1)} is a smallest key.  Works in\n"
  "linear time.\n"
  "\n"
  "@var{x}: any real numeric or logical array (converted to double).\n"
  "@var{y}: at least @code{numel (@var{x})} elements; those after\n"
  "@code{numel (@var{x})} come back as they were.  Both results keep their\n"
  "argument's shape and are full real double arrays.  The caller's variables\n"
  "never change: assign the results.  Keys and companions are moved bit for\n"
  "bit.  Of two equal children the left one rises; NaN keys are not ordered.\n"
  "\n"
  "Errors, in the order of the checks (a refused call changes nothing):\n"
  "\n"
  "@example\n"
  "heapify: two input arguments expected.\n"
  "heapify: x exceeds the limit of 2^30 elements.\n"
  "heapify: problem with inputs (REASON)   (not a numeric array)\n"
  "heapify: x must be real, not complex.   (likewise y)\n"
  "heapify: y must have at least as many elements as x.\n"
  "@end example\n"
  "\n"
  "Example:\n"
  "\n"
  "@example\n"
  "[x, y] = heapify ([5;3;1;4], [1;2;3;4]);   % x = [1;3;5;4], y = [3;2;1;4]\n"
  "[n, key, value, x, y] = popmin (4, x, y);  % n = 3, key = 1, value = 3\n"
  "@end example\n"
  "\n"
  "@seealso{popmin, heappush}\n"
  "@end deftypefn")
// clang-format on
{
  if (args.length () != N_IN)
    error ("heapify: two input arguments expected.");

  // Counted before the conversion, which for a sparse array or a range
  // would first make every element of an argument refused anyway.
  pairheap::require_heap_count ("heapify", args (IN_X).numel (), "x");

  // x is converted before y; the first refusal wins.
  NDArray x = pairheap::real_array ("heapify", args (IN_X), "x");
  NDArray y = pairheap::real_array ("heapify", args (IN_Y), "y");

  pairheap::require_real ("heapify", args (IN_X), "x");
  pairheap::require_real ("heapify", args (IN_Y), "y");
  if (y.numel () < x.numel ())
    error ("heapify: y must have at least as many elements as x.");

  // The private copies (x before y); fortran_vec then copies nothing more.
  pairheap::make_private (x);
  pairheap::make_private (y);
  heap_build (static_cast<int32_t> (x.numel ()), x.fortran_vec (),
              y.fortran_vec ());

  octave_value_list retval;
  retval (0) = x;
  retval (1) = y;
  return retval;
}

// clang-format off
/*
%!test
%! [x, y] = heapify ([5;3;1;4], [1;2;3;4]);
%! assert (x, [1;3;5;4]);
%! assert (y, [3;2;1;4]);

## The worked cases of the core, seen through the command.
%!test
%! cases = { ...
%!   "distinct",         [3 1 2],   [10 20 30], [1 3 2],   [20 10 30];
%!   "equal children",   [2 1 1],   [20 10 11], [1 2 1],   [10 20 11];
%!   "equal to parent",  [1 1],     [10 20],    [1 1],     [10 20];
%!   "NaN left child",   [1 NaN 0], [10 20 30], [NaN 1 0], [20 10 30];
%!   "NaN at the root",  [NaN 2 1], [10 20 30], [1 2 NaN], [30 20 10];
%!   "already a heap",   [1 2 3 4], [4 3 2 1],  [1 2 3 4], [4 3 2 1];
%!   "one element",      7,         8,          7,         8;
%! };
%! for k = 1:rows (cases)
%!   [name, x, y, xe, ye] = cases{k,:};
%!   [xh, yh] = heapify (x, y);
%!   assert ({name, xh, yh}, {name, xe, ye});
%! endfor

## Value semantics: the arguments are never written, with or without results.
%!test
%! x = [3;1;2] + 0;  y = [30;10;20] + 0;
%! heapify (x, y);
%! assert (x, [3;1;2]);  assert (y, [30;10;20]);
%! w = x;
%! [a, b] = heapify (x, y);
%! assert (x, [3;1;2]);  assert (y, [30;10;20]);  assert (w, [3;1;2]);
%! assert (a, [1;3;2]);  assert (b, [10;30;20]);

## The private copies: a column of a matrix, one array as both x and y, and
## a converted argument come back rearranged while the caller's values stay.
%!test
%! A = [9 3; 8 1; 7 2] + 0;  B = A;
%! [x, y] = heapify (A(:,2), A(:,2));
%! assert ({x, y, A, B}, {[1;3;2], [1;3;2], B, B});
%! z = int8 ([2 1]);
%! [x, y] = heapify (z, A(1:2));
%! assert ({x, y, z, A}, {[1 2], [8 9], int8([2 1]), B});

## Shapes: each result keeps its argument's shape; the heap is column-major
## over all elements of x.
%!test
%! [x, y] = heapify ([4 3 2 1], [1 2 3 4]);
%! assert (x, [1 3 2 4]);  assert (y, [4 2 3 1]);
%!test
%! [x, y] = heapify ([6 4 2; 5 3 1], (1:6)');
%! assert (size (x), [2 3]);  assert (size (y), [6 1]);
%! assert (x(:)', [1 2 4 3 5 6]);
%! assert (y', [6 5 3 4 2 1]);
%!test
%! [x, y] = heapify (cat (3, [4 3], [2 1]), 1:4);
%! assert (size (x), [1 2 2]);
%! assert (x(:)', [1 3 2 4]);  assert (y, [4 2 3 1]);
%!test
%! [x, y] = heapify ([], [7 8]);
%! assert (x, []);  assert (y, [7 8]);
%!test
%! [x, y] = heapify (zeros (0, 1), zeros (1, 0));
%! assert (size (x), [0 1]);  assert (size (y), [1 0]);

## A y longer than x: the elements behind numel (x) stay where they are.
%!test
%! [x, y] = heapify ([2;1], [20;10;99;98]);
%! assert (x, [1;2]);  assert (y, [10;20;99;98]);

## Any numeric or logical argument comes back as a real double array.
%!test
%! for t = {@int8, @uint16, @int32, @single, @logical, @double}
%!   [x, y] = heapify (t{1} ([1 0 1]), t{1} ([1 1 0]));
%!   assert (class (x), "double");  assert (class (y), "double");
%!   assert (x, [0 1 1]);  assert (y, [1 1 0]);
%! endfor
%!test
%! [x, y] = heapify (sparse ([2 1]), 3:4);
%! assert (issparse (x), false);
%! assert (x, [1 2]);  assert (y, [4 3]);

## Bits of companions and keys survive: -0, NaN payloads.
%!test
%! p = typecast (uint64 (0x7FF8000000001234), "double");
%! [x, y] = heapify ([1; -0; 0], [p; -0; 5]);
%! assert (typecast (x, "uint64"), typecast ([-0; 1; 0], "uint64"));
%! assert (typecast (y, "uint64"), typecast ([-0; p; 5], "uint64"));

## The help starts with its one-line summary, then the calling form.
%!test
%! s = evalc ("help heapify");
%! assert (regexp (s, "\n\nheapify input vectors\n\n -- \\[X, Y\\] = heapify \\(X, Y\\)\n", "once"));

%!error <^heapify: two input arguments expected\.$> heapify ()
%!error <^heapify: two input arguments expected\.$> heapify ([1 2])
%!error <^heapify: two input arguments expected\.$> heapify (1, 2, 3)
%!error <^heapify: two input arguments expected\.$> [a, b] = heapify ({1}, 2, 3)
%!error <^heapify: problem with inputs \(.*cell.*\)$> heapify ({1}, 2)
%!error <^heapify: problem with inputs \(.+\)$> heapify (1, struct ("a", 1))
%!error <^heapify: problem with inputs \(.+\)$> heapify (@sin, 1)
%!error <^heapify: problem with inputs \(.*string.*\)$> heapify ("ab", [1 2])
%!error <^heapify: x must be real, not complex\.$> heapify ([1+2i 3], [1 2])
%!error <^heapify: y must be real, not complex\.$> heapify ([1 3], [1 2i])
## Complex kinds the conversion itself refuses get the same text.
%!error <^heapify: x must be real, not complex\.$> heapify (single ([1+2i 3]), [1 2])
%!error <^heapify: x must be real, not complex\.$> heapify (sparse ([1+2i 3]), [1 2])
%!error <^heapify: y must be real, not complex\.$> heapify ([1 3], single ([1 2i]))
%!error <^heapify: y must be real, not complex\.$> heapify ([1 3], sparse ([1 2i]))
%!error <^heapify: y must have at least as many elements as x\.$> heapify ([3 2 1], [1 2])
%!error <^heapify: y must have at least as many elements as x\.$> heapify (1, [])

## A refusal leaves the caller's variables as they were.
%!test
%! x = [3 1 2] + 0;  y = [1 2] + 0;  z = [1i 2 3] + 0;
%! fail ("heapify (x, y)", "fewer|at least");
%! fail ("[a, b] = heapify (z, [1 2 3])", "complex");
%! assert (x, [3 1 2]);  assert (y, [1 2]);  assert (z, [1i 2 3]);
*/
