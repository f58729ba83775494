// Octave command popmin: [n, key, value, x, y] = popmin (n, x, y) takes the
// smallest pair out of the heap held in the first n elements of x and y
// (column-major): it gives the new count n-1, x(1) and y(1) as they stood,
// and x and y with that pair moved to element n and elements 1 to n-1 in
// heap order again.  Elements after n are untouched.  The caller's variables
// never change: the work is done on private copies that become the results.

#include <octave/oct.h>

#include "heap.h"
#include "octave_checks.h"

enum { IN_N, IN_X, IN_Y, N_IN };

// clang-format off
DEFUN_DLD(popmin, args, ,
  "-*- texinfo -*-\n"
  "Delete smallest element from heap\n"
  "\n"
  "@deftypefn {} {[@var{n}, @var{key}, @var{value}, @var{x}, @var{y}] =} popmin (@var{n}, @var{x}, @var{y})\n"
  "Takes the smallest pair out of the heap held in the first @var{n}\n"
  "elements of @var{x} and @var{y} (column-major), as made by\n"
  "@code{heapify}, @code{heappush} and earlier @code{popmin} calls.  Gives\n"
  "the new count @code{@var{n}-1}, @code{@var{key} = @var{x}(1)} and\n"
  "@code{@var{value} = @var{y}(1)} as they stood, and @var{x} and @var{y}\n"
  "with that pair moved to element @var{n} and elements 1 to @code{@var{n}-1}\n"
  "in heap order again; elements after @var{n} are untouched.  Calling again\n"
  "with the count it gave takes the keys out in increasing order, and a\n"
  "drained heap holds them in decreasing order.  The heap order is not\n"
  "checked.  Asking for fewer results changes nothing in what it does.\n"
  "\n"
  "@var{n}: a real scalar, truncated toward zero,\n"
  "@code{1 <= @var{n} <= numel (@var{x})}.  @var{x}, @var{y}: real numeric\n"
  "or logical arrays (converted to double); @var{y} has at least @var{n}\n"
  "elements.  The caller's variables never change: assign results 1, 4 and 5\n"
  "back.  Each call copies @var{x} and @var{y}, so it costs time in\n"
  "proportion to @code{numel (@var{x})}.\n"
  "\n"
  "Errors, in the order of the checks (a refused call changes nothing):\n"
  "\n"
  "@example\n"
  "popmin: expecte 3 input and 5 outputs.\n"
  "popmin: x exceeds the limit of 2^30 elements.\n"
  "popmin: problem with inputs (REASON)   (not a numeric array)\n"
  "popmin: n must be a scalar.\n"
  "popmin: n is longer than size(x,1).\n"
  "popmin: x must be real, not complex.   (likewise y and n)\n"
  "popmin: n must be at least 1.          (also NaN and -Inf)\n"
  "popmin: y must have at least n elements.\n"
  "@end example\n"
  "\n"
  "Example:\n"
  "\n"
  "@example\n"
  "[x, y] = heapify ([5;3;1;4], [1;2;3;4]);\n"
  "n = numel (x);\n"
  "[n, key, value, x, y] = popmin (n, x, y);  % n = 3, key = 1, value = 3\n"
  "[n, key, value, x, y] = popmin (n, x, y);  % n = 2, key = 3, value = 2\n"
  "@end example\n"
  "\n"
  "@seealso{heapify, heappush}\n"
  "@end deftypefn")
// clang-format on
{
  if (args.length () != N_IN)
    error ("popmin: expecte 3 input and 5 outputs.");

  // Counted before the conversion, which for a sparse array or a range
  // would first make every element of an argument refused anyway.  Every
  // n that passes n <= numel (x) below is then within the core's limit.
  pairheap::require_heap_count ("popmin", args (IN_X).numel (), "x");

  // x before y before n; the first refusal wins.
  NDArray x = pairheap::real_array ("popmin", args (IN_X), "x");
  NDArray y = pairheap::real_array ("popmin", args (IN_Y), "y");
  const int n = pairheap::count_value ("popmin", args (IN_N), "n");

  pairheap::require_scalar ("popmin", args (IN_N), "n");
  if (n > x.numel ())
    error ("popmin: n is longer than size(x,1).");
  pairheap::require_real ("popmin", args (IN_X), "x");
  pairheap::require_real ("popmin", args (IN_Y), "y");
  // int_value would silently take the real part of a complex count.
  pairheap::require_real ("popmin", args (IN_N), "n");
  // int_value truncates toward zero and maps NaN and -Inf to INT_MIN.
  if (n < 1)
    error ("popmin: n must be at least 1.");
  if (y.numel () < n)
    error ("popmin: y must have at least n elements.");

  // The private copies (x before y); fortran_vec then copies nothing more.
  pairheap::make_private (x);
  pairheap::make_private (y);
  double *xd = x.fortran_vec ();
  double *yd = y.fortran_vec ();

  octave_value_list retval (5);
  retval (0) = n - 1;
  retval (1) = xd[0];
  retval (2) = yd[0];
  heap_del_min (n, xd, yd);
  retval (3) = x;
  retval (4) = y;
  return retval;
}

// clang-format off
/*
## The heap of heapify ([5;3;1;4], [1;2;3;4]) taken apart, call by call.
%!test
%! x = [1;3;5;4];  y = [3;2;1;4];  n = 4;
%! expected = [3 1 3; 2 3 2; 1 4 4; 0 5 1];
%! for k = 1:4
%!   [n, key, value, x, y] = popmin (n, x, y);
%!   assert ([n, key, value], expected(k,:));
%! endfor
%! assert (x, [5;4;3;1]);  assert (y, [1;4;2;3]);

## Draining a heap gives every key in order with its own companion; the
## drained x holds the keys in decreasing order.
%!test
%! keys = [0.5 -3 7 2 2 -0 9 1e300 -Inf Inf 4 4 4];
%! [x, y] = heapify (keys, 1:numel (keys));
%! n = numel (keys);  got = zeros (2, n);
%! for k = 1:numel (keys)
%!   [n, got(1,k), got(2,k), x, y] = popmin (n, x, y);
%! endfor
%! assert (got(1,:), sort (keys));
%! assert (keys(got(2,:)), got(1,:));
%! assert (x, fliplr (sort (keys)));
%! assert (keys(y), x);

## n = 1 changes nothing; n below the length leaves the tail alone; a
## fraction counts as its truncation; n may equal numel (x) of a row.
%!test
%! [n, k, v, x, y] = popmin (1, [4 3 2], [1 2 3]);
%! assert ({n, k, v, x, y}, {0, 4, 1, [4 3 2], [1 2 3]});
%!test
%! [n, k, v, x, y] = popmin (2.9, [1;2;0;-1], [10;20;30;40]);
%! assert ({n, k, v}, {1, 1, 10});
%! assert (x, [2;1;0;-1]);  assert (y, [20;10;30;40]);
%!test
%! [n, k, v, x, y] = popmin (3, [1 2 3], [1 2 3 4 5]);
%! assert ({n, k, v}, {2, 1, 1});
%! assert (x, [2 3 1]);  assert (y, [2 3 1 4 5]);
%!test
%! [n, k, v, x, y] = popmin (6, [1 3; 2 5; 4 6], 1:6);
%! assert ({n, k, v}, {5, 1, 1});
%! assert (size (x), [3 2]);  assert (x(:)', [2 3 4 6 5 1]);
%! assert (y, [2 4 3 6 5 1]);

## The heap order is not checked: results 2 and 3 are x(1) and y(1).
%!test
%! [n, k, v] = popmin (3, [9 1 2], [1 2 3]);
%! assert ({n, k, v}, {2, 9, 1});

## Results are doubles whatever the arguments were; the requested result
## count changes nothing.
%!test
%! [n, k, v, x, y] = popmin (int8 (2), int16 ([1 2]), single ([3 4]));
%! assert (cellfun (@class, {n, k, v, x, y}, "UniformOutput", false),
%!         repmat ({"double"}, 1, 5));
%! assert ({n, k, v, x, y}, {1, 1, 3, [2 1], [4 3]});
%! n1 = popmin (2, [1 2], [3 4]);
%! assert (n1, 1);

## Value semantics: the arguments are never written, with or without results.
%!test
%! x = [1;3;2] + 0;  y = [10;30;20] + 0;  w = x;
%! popmin (3, x, y);
%! [n, k, v, a, b] = popmin (3, x, y);
%! assert (x, [1;3;2]);  assert (y, [10;30;20]);  assert (w, [1;3;2]);
%! assert (a, [2;3;1]);  assert (b, [20;30;10]);

## Bits survive: -0 and a NaN payload among the companions.
%!test
%! p = typecast (uint64 (0x7FF8000000005678), "double");
%! [~, k, v, x, y] = popmin (2, [-0; 1], [p; -0]);
%! assert (typecast ([k; v], "uint64"), typecast ([-0; p], "uint64"));
%! assert (typecast (y, "uint64"), typecast ([-0; p], "uint64"));

## The help starts with its one-line summary, then the calling form.
%!test
%! s = evalc ("help popmin");
%! assert (regexp (s, "\n\nDelete smallest element from heap\n\n -- \\[N, KEY, VALUE, X, Y\\] = popmin \\(N, X, Y\\)\n", "once"));

%!error <^popmin: expecte 3 input and 5 outputs\.$> popmin ()
%!error <^popmin: expecte 3 input and 5 outputs\.$> popmin (1, [1 2])
%!error <^popmin: expecte 3 input and 5 outputs\.$> popmin (1, 2, 3, 4)
%!error <^popmin: n is longer than size\(x,1\)\.$> popmin (5, [1;2;3;4], [1;2;3;4])
%!error <^popmin: n is longer than size\(x,1\)\.$> popmin (1, [], [])
%!error <^popmin: n is longer than size\(x,1\)\.$> popmin (Inf, [1 2], [1 2])
%!error <^popmin: n is longer than size\(x,1\)\.$> popmin (2^31, [1 2], [1 2])
%!error <^popmin: x must be real, not complex\.$> popmin (1, [1i 2], [1 2])
%!error <^popmin: y must be real, not complex\.$> popmin (1, [1 2], [1 2i])
%!error <^popmin: y must have at least n elements\.$> popmin (3, [1 2 3], [1 2])
%!error <^popmin: y must have at least n elements\.$> popmin (1, 1, [])
%!error <^popmin: n must be real, not complex\.$> popmin (1+1i, [1 2], [1 2])
## Complex kinds the conversion itself refuses get the same text.
%!error <^popmin: x must be real, not complex\.$> popmin (1, single ([1i 2]), [1 2])
%!error <^popmin: x must be real, not complex\.$> popmin (1, sparse ([1i 2]), [1 2])
%!error <^popmin: y must be real, not complex\.$> popmin (1, [1 2], single ([1 2i]))
%!error <^popmin: y must be real, not complex\.$> popmin (1, [1 2], sparse ([1 2i]))
%!error <^popmin: n must be real, not complex\.$> popmin (single (1+1i), [1 2], [1 2])
%!error <^popmin: n must be real, not complex\.$> popmin (sparse (1+1i), [1 2], [1 2])
## A count of several elements is refused, not read as its first.
%!error <^popmin: n must be a scalar\.$> popmin ([2 3], [1 2 3], [1 2 3])
%!error <^popmin: n must be a scalar\.$> popmin ([1; 1], [1 2 3], [1 2 3])
%!error <^popmin: n must be a scalar\.$> popmin (2:3, [1 2 3], [1 2 3])
%!error <^popmin: n must be a scalar\.$> popmin (ones (1, 1, 2), [1 2 3], [1 2 3])
%!error <^popmin: problem with inputs \(.*cell.*\)$> popmin (1, {1}, 1)
%!error <^popmin: problem with inputs \(.*cell.*\)$> popmin ({1}, 1, 1)
%!error <^popmin: problem with inputs \(.+\)$> popmin ([], 1, 1)
%!error <^popmin: problem with inputs \(.+\)$> popmin ("1", 1, 1)

## Counts below 1 after truncation, NaN and -Inf are all refused.
%!test
%! for n = {0, -1, 0.5, -0.5, NaN, -Inf, -2^31}
%!   fail ("popmin (n{1}, [1 2], [3 4])", "^popmin: n must be at least 1\\.$");
%! endfor

## A refusal leaves the caller's variables as they were.
%!test
%! x = [1 2 3] + 0;  y = [1 2] + 0;
%! fail ("[n, k, v, a, b] = popmin (3, x, y)", "at least n");
%! fail ("popmin (0, x, y)", "at least 1");
%! assert (x, [1 2 3]);  assert (y, [1 2]);
*/
