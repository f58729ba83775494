// Octave command heappush: [n, x, y] = heappush (n, x, y, key, value) adds
// the pair (key, value) to the heap held in the first n elements of x and y
// (column-major): it writes the pair to element n+1 and sifts it up, and
// gives the new count n+1 with x and y.  Elements after n+1 are untouched.
// A vector (or empty array) with no element beyond n grows by one, keeping
// its orientation; an empty one, or one of a single element, grows into a
// column.  The caller's variables never change: the work is done on private
// copies that become the results.

#include <octave/oct.h>

#include "heap.h"
#include "octave_checks.h"

enum { IN_N, IN_X, IN_Y, IN_KEY, IN_VALUE, N_IN };

namespace {

// Makes room for element n+1 (0-based position n) in a, which holds at
// least n elements.  A row of two or more elements grows along its row, any
// other vector or empty array into an (n+1)x1 column; a matrix or N-d array
// without room is refused.
void make_room (NDArray& a, octave_idx_type n, const char *name)
{
  if (a.numel () > n)
    return;
  // An empty array of any shape holds nothing to keep; resize cannot turn
  // an N-d one into a column.
  if (a.numel () == 0)
    {
      a = NDArray (dim_vector (n + 1, 1));
      return;
    }
  const dim_vector dv = a.dims ();
  const bool row = dv.ndims () == 2 && dv (0) == 1 && dv (1) >= 2;
  if (! row && ! dv.isvector ())
    error ("heappush: %s has no room beyond n elements.", name);
  a.resize (row ? dim_vector (1, n + 1) : dim_vector (n + 1, 1));
}

}  // namespace

// clang-format off
DEFUN_DLD(heappush, args, ,
  "-*- texinfo -*-\n"
  "Insert element into heap\n"
  "\n"
  "@deftypefn {} {[@var{n}, @var{x}, @var{y}] =} heappush (@var{n}, @var{x}, @var{y}, @var{key}, @var{value})\n"
  "Adds the pair (@var{key}, @var{value}) to the heap held in the first\n"
  "@var{n} elements of @var{x} and @var{y} (column-major): writes it to\n"
  "element @code{@var{n}+1} and moves it up past every parent whose key is\n"
  "greater, so that elements 1 to @code{@var{n}+1} are a heap again, and\n"
  "gives the new count @code{@var{n}+1}; elements after @code{@var{n}+1} are\n"
  "untouched.  An equal parent stops the key, and a NaN key stays where it\n"
  "lands.\n"
  "\n"
  "@var{n}: a real scalar, truncated toward zero,\n"
  "@code{0 <= @var{n} <= numel (@var{x})}.  @var{x}, @var{y}: real numeric\n"
  "or logical arrays (converted to double); @var{y} has at least @var{n}\n"
  "elements.  Where @var{x} (or @var{y}) has an element beyond @var{n}, it is\n"
  "overwritten and the shape stays; where it has none, a vector grows by one\n"
  "element (a row as a row, a column as a column) and an empty array or a\n"
  "single element grows into a column, so a heap can start from @code{[]}.\n"
  "@var{key}, @var{value}: one real element each.  The caller's variables\n"
  "never change: assign the results back.  Each call copies @var{x} and\n"
  "@var{y}.\n"
  "\n"
  "Errors, in the order of the checks (a refused call changes nothing):\n"
  "\n"
  "@example\n"
  "heappush: five input arguments expected.\n"
  "heappush: x exceeds the limit of 2^30 elements.\n"
  "heappush: problem with inputs (REASON)   (not a numeric array)\n"
  "heappush: x must be real, not complex.   (likewise y, n, key, value)\n"
  "heappush: n must be a scalar.\n"
  "heappush: n must be at least 0.          (also NaN and -Inf)\n"
  "heappush: n is longer than size(x,1).\n"
  "heappush: n+1 exceeds the limit of 2^30 elements.\n"
  "heappush: y must have at least n elements.\n"
  "heappush: key must be a scalar.          (likewise value)\n"
  "heappush: x has no room beyond n elements.   (a full matrix; likewise y)\n"
  "@end example\n"
  "\n"
  "Example:\n"
  "\n"
  "@example\n"
  "x = [];  y = [];  n = 0;\n"
  "[n, x, y] = heappush (n, x, y, 5, 1);      % x = 5, y = 1\n"
  "[n, x, y] = heappush (n, x, y, 3, 2);      % x = [3;5], y = [2;1]\n"
  "[n, key, value, x, y] = popmin (n, x, y);  % n = 1, key = 3, value = 2\n"
  "@end example\n"
  "\n"
  "@seealso{heapify, popmin}\n"
  "@end deftypefn")
// clang-format on
{
  if (args.length () != N_IN)
    error ("heappush: five input arguments expected.");

  // Counted before the conversion, which for a sparse array or a range
  // would first make every element of an argument refused anyway.
  pairheap::require_heap_count ("heappush", args (IN_X).numel (), "x");

  // x before y before n, then key and value; the first refusal wins.
  NDArray x = pairheap::real_array ("heappush", args (IN_X), "x");
  NDArray y = pairheap::real_array ("heappush", args (IN_Y), "y");
  const int n = pairheap::count_value ("heappush", args (IN_N), "n");
  const NDArray key = pairheap::real_array ("heappush", args (IN_KEY), "key");
  const NDArray value
    = pairheap::real_array ("heappush", args (IN_VALUE), "value");

  pairheap::require_real ("heappush", args (IN_X), "x");
  pairheap::require_real ("heappush", args (IN_Y), "y");
  // int_value would silently take the real part of a complex count.
  pairheap::require_real ("heappush", args (IN_N), "n");
  pairheap::require_real ("heappush", args (IN_KEY), "key");
  pairheap::require_real ("heappush", args (IN_VALUE), "value");
  pairheap::require_scalar ("heappush", args (IN_N), "n");
  if (n < 0)
    error ("heappush: n must be at least 0.");
  if (n > x.numel ())
    error ("heappush: n is longer than size(x,1).");
  pairheap::require_heap_count ("heappush", octave_idx_type (n) + 1, "n+1");
  if (y.numel () < n)
    error ("heappush: y must have at least n elements.");
  if (key.numel () != 1)
    error ("heappush: key must be a scalar.");
  if (value.numel () != 1)
    error ("heappush: value must be a scalar.");
  make_room (x, n, "x");
  make_room (y, n, "y");

  // The private copies (x before y); an array just grown is private
  // already, and fortran_vec then copies nothing more.
  pairheap::make_private (x);
  pairheap::make_private (y);
  double *xd = x.fortran_vec ();
  double *yd = y.fortran_vec ();
  xd[n] = key (0);
  yd[n] = value (0);
  heap_insert (n, xd, yd);

  octave_value_list retval (3);
  retval (0) = n + 1;
  retval (1) = x;
  retval (2) = y;
  return retval;
}

// clang-format off
/*
## Pushing 5, 3, 1, 4 with companions 1 to 4 onto an empty heap, then
## taking four out.
%!test
%! x = [];  y = [];  n = 0;
%! for k = 1:4
%!   [n, x, y] = heappush (n, x, y, [5 3 1 4](k), k);
%! endfor
%! assert ({n, x, y}, {4, [1;4;3;5], [3;4;2;1]});
%! got = zeros (4, 2);
%! for k = 1:4
%!   [n, got(k,1), got(k,2), x, y] = popmin (n, x, y);
%! endfor
%! assert (got, [1 3; 3 2; 4 4; 5 1]);

## Growth keeps the orientation: rows grow as rows, columns, empties and
## single elements into columns; with room, element n+1 is overwritten and
## the shape stays, whatever it is.
%!test
%! cases = { ...
%!   "row",            2, [3 1],      [30 10],    [0 1 3],      [0 10 30];
%!   "column",         2, [3;1],      [30;10],    [0;1;3],      [0;10;30];
%!   "1x1",            1, 4,          40,         [0;4],        [0;40];
%!   "0x0",            0, [],         [],         0,            0;
%!   "1x0",            0, zeros(1,0), zeros(1,0), 0,            0;
%!   "0x3",            0, zeros(0,3), zeros(0,3), 0,            0;
%!   "1x1x0",          0, zeros(1,1,0), zeros(1,1,0), 0,          0;
%!   "0x1x2",          0, zeros(0,1,2), zeros(0,1,2), 0,          0;
%!   "1x0x3",          0, zeros(1,0,3), zeros(1,0,3), 0,          0;
%!   "0x0x0",          0, zeros(0,0,0), zeros(0,0,0), 0,          0;
%!   "N-d empty y",    0, [],         zeros(2,0,2), 0,            0;
%!   "room in a matrix", 2, [1 9; 3 9], [10 9; 30 9], [0 1; 3 9], [0 10; 30 9];
%!   "room in a 1x1x3", 0, ones(1,1,3), ones(1,1,3), ...
%!                     reshape([0 1 1],1,1,3), reshape([0 1 1],1,1,3);
%!   "x with room, y without", 2, [1 2 9], [10 20], [0 2 1], [0 20 10];
%!   "y with room, x without", 1, 1, [10 20 30], [0;1], [0 10 30];
%! };
%! for k = 1:rows (cases)
%!   [name, n, x, y, want_x, want_y] = cases{k,:};
%!   [n1, x1, y1] = heappush (n, x, y, 0, 0);
%!   try
%!     assert ({n1, x1, y1}, {n + 1, want_x, want_y});
%!   catch err
%!     error ("%s: %s", name, err.message);
%!   end_try_catch
%! endfor

## The exchange form of sift-up and of delete-minimum, the model the
## commands are checked against: the reference heap of
## tests/octave/helpers/ (pairheap_ref_push, pairheap_ref_pop) again, since
## `pkg test` runs these blocks with no folder of the tests on the path.
%!function [x, y] = ref_push (n, x, y, key, value)
%!  c = n + 1;  x(c) = key;  y(c) = value;
%!  while (c > 1 && x(floor (c / 2)) > x(c))
%!    p = floor (c / 2);
%!    x([p c]) = x([c p]);  y([p c]) = y([c p]);
%!    c = p;
%!  endwhile
%!endfunction
%!function [x, y] = ref_pop (n, x, y)
%!  x([1 n]) = x([n 1]);  y([1 n]) = y([n 1]);
%!  r = 1;  last = n - 1;
%!  while (2 * r <= last)
%!    c = 2 * r;
%!    if (c < last && x(c) > x(c + 1))
%!      c += 1;
%!    endif
%!    if (x(c) >= x(r))
%!      break;
%!    endif
%!    x([r c]) = x([c r]);  y([r c]) = y([c r]);
%!    r = c;
%!  endwhile
%!endfunction

## Random pushes and pops from an empty heap, with ties, NaN keys, signed
## zeros and NaN payloads: after every call the results match the model
## bit for bit.
%!test
%! rand ("seed", 3);
%! p = typecast (uint64 (0x7FF8000000001234), "double");
%! keys = [NaN, 0, -0, 1, 2, 2, Inf, -Inf, p];
%! x = zeros (0, 1);  y = x;  rx = x;  ry = y;  n = 0;
%! for step = 1:300
%!   if (n == 0 || rand () < 0.6)
%!     key = keys(randi (numel (keys)));
%!     value = step;
%!     if (rand () < 0.3)
%!       value = p;
%!     endif
%!     [rx, ry] = ref_push (n, rx, ry, key, value);
%!     [n, x, y] = heappush (n, x, y, key, value);
%!   else
%!     [rx, ry] = ref_pop (n, rx, ry);
%!     [n, ~, ~, x, y] = popmin (n, x, y);
%!   endif
%!   assert (columns (x) == 1 && columns (y) == 1);
%!   assert (typecast (x, "uint64"), typecast (rx(:), "uint64"));
%!   assert (typecast (y, "uint64"), typecast (ry(:), "uint64"));
%! endfor

## A key equal to its parent stays below it; a NaN key stays where it
## lands; a NaN at the root stops every key.
%!test
%! [n, x, y] = heappush (2, [1 2], [10 20], 1, 11);
%! assert ({n, x, y}, {3, [1 2 1], [10 20 11]});
%! [n, x, y] = heappush (2, [1 2], [10 20], NaN, 11);
%! assert ({n, x, y}, {3, [1 2 NaN], [10 20 11]});
%! [n, x, y] = heappush (1, NaN, 10, -Inf, 11);
%! assert ({n, x, y}, {2, [NaN; -Inf], [10; 11]});

## Value semantics; n truncated toward zero; results are doubles whatever
## the arguments were.
%!test
%! x = [1;3;9] + 0;  y = [10;30;90] + 0;  w = x;
%! [n, a, b] = heappush (1.9, x, y, 0, 5);
%! assert ({n, a, b}, {2, [0;1;9], [5;10;90]});
%! assert ({x, y, w}, {[1;3;9], [10;30;90], [1;3;9]});
%! [n, a, b] = heappush (int8 (1), int16 ([4 0]), single ([40 0]), true, ...
%!                       uint8 (7));
%! assert ({n, a, b}, {2, [1 4], [7 40]});
%! assert (cellfun (@class, {n, a, b}, "UniformOutput", false),
%!         repmat ({"double"}, 1, 3));
%! n = heappush (-0.5, [], [], 1, 2);
%! assert (n, 1);

## The help starts with its one-line summary, then the calling form.
%!test
%! s = evalc ("help heappush");
%! assert (regexp (s, "\n\nInsert element into heap\n\n -- \\[N, X, Y\\] = heappush \\(N, X, Y, KEY, VALUE\\)\n", "once"));

%!error <^heappush: five input arguments expected\.$> heappush ()
%!error <^heappush: five input arguments expected\.$> heappush (0, [], [], 1)
%!error <^heappush: five input arguments expected\.$> heappush (0, [], [], 1, 2, 3)
%!error <^heappush: n must be at least 0\.$> heappush (-1, [1 2], [1 2], 1, 2)
%!error <^heappush: n is longer than size\(x,1\)\.$> heappush (3, [1 2], [1 2], 1, 2)
%!error <^heappush: n is longer than size\(x,1\)\.$> heappush (Inf, [1 2], [1 2], 1, 2)
%!error <^heappush: y must have at least n elements\.$> heappush (2, [1 2], 1, 1, 2)
%!error <^heappush: x has no room beyond n elements\.$> heappush (4, [1 2; 3 4], 1:5, 1, 2)
%!error <^heappush: x has no room beyond n elements\.$> heappush (2, ones (1, 1, 2), 1:3, 1, 2)
%!error <^heappush: y has no room beyond n elements\.$> heappush (4, 1:4, [1 2; 3 4], 1, 2)
%!error <^heappush: key must be a scalar\.$> heappush (0, 1, 1, [1 2], 2)
%!error <^heappush: key must be a scalar\.$> heappush (0, 1, 1, [], 2)
%!error <^heappush: value must be a scalar\.$> heappush (0, 1, 1, 1, zeros (1, 0))
%!error <^heappush: x must be real, not complex\.$> heappush (0, 1i, 1, 1, 2)
%!error <^heappush: n must be real, not complex\.$> heappush (1i, 1, 1, 1, 2)
%!error <^heappush: key must be real, not complex\.$> heappush (0, 1, 1, 1i, 2)
%!error <^heappush: value must be real, not complex\.$> heappush (0, 1, 1, 1, 2i)
## Complex kinds the conversion itself refuses get the same text.
%!error <^heappush: x must be real, not complex\.$> heappush (0, single ([1i 2]), 1, 1, 2)
%!error <^heappush: y must be real, not complex\.$> heappush (0, 1, sparse (1i), 1, 2)
%!error <^heappush: n must be real, not complex\.$> heappush (single (1i), 1, 1, 1, 2)
%!error <^heappush: key must be real, not complex\.$> heappush (0, 1, 1, sparse (1i), 2)
%!error <^heappush: value must be real, not complex\.$> heappush (0, 1, 1, 1, single ([2i 1]))
## A count of several elements is refused, not read as its first.
%!error <^heappush: n must be a scalar\.$> heappush ([0 5], [], [], 1, 2)
%!error <^heappush: n must be a scalar\.$> heappush (0:1, [1 2], [1 2], 1, 2)
%!error <^heappush: problem with inputs \(.*cell.*\)$> heappush (0, {1}, 1, 1, 2)
%!error <^heappush: problem with inputs \(.+\)$> heappush ([], 1, 1, 1, 2)
%!error <^heappush: problem with inputs \(.+\)$> heappush (0, 1, 1, "a", 2)

## Counts below 0 after truncation, NaN and -Inf are all refused.
%!test
%! for n = {-1, -1.5, NaN, -Inf, -2^31}
%!   fail ("heappush (n{1}, [1 2], [3 4], 1, 2)",
%!         "^heappush: n must be at least 0\\.$");
%! endfor

## A refusal leaves the caller's variables as they were.
%!test
%! x = [1 2; 3 4] + 0;  y = 1:4;
%! fail ("[n, a, b] = heappush (4, x, y, 0, 0)", "no room");
%! assert ({x, y}, {[1 2; 3 4], 1:4});
*/
