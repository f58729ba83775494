// Octave command mink: [B, I] = mink (A, k, dim, "ComparisonMethod", c),
// the k smallest elements along dim in ascending order, as the first k of
// Octave's stable sort (oct/select_command.h, core/select.h).

#include <octave/oct.h>

#include "select_command.h"

// clang-format off
PAIRHEAP_SELECT_DEFUN(mink, smallest, "maxk", "ascending",
    "[B, I] = mink ([4 NaN 1 3 1], 2);           % B = [1 1], I = [3 5]\n"
    "B = mink ([3 1; 2 4], 1);                   % B = [2 1]\n"
    "B = mink ([-1 1 -2], 2, \"ComparisonMethod\", \"abs\"); % B = [1 -1]\n")

/*
%!test
%! [B, I] = mink ([4 NaN 1 3 1], 2);
%! assert ({B, I}, {[1 1], [3 5]});

## NaN only once the numbers run out; -0 and +0 tie, in the order of their
## indices, each kept bit for bit.
%!test
%! [B, I] = mink ([NaN 2 -0 0 NaN], 5);
%! assert (I, [3 4 2 1 5]);
%! assert (typecast (B(1:2), "uint64"), typecast ([-0 0], "uint64"));

%!test
%! assert (mink ([5 4; 1 2; 3 0], 2), [1 0; 3 2]);
%! assert (mink ([5 4; 1 2; 3 0], 1, 2), [4; 1; 0]);
%! assert (size (mink (zeros (3, 4), 0)), [0 4]);

%!error <^mink: k must be a nonnegative whole real scalar\.$> mink (1:3, -1)
*/
