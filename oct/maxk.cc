// Octave command maxk: [B, I] = maxk (A, k, dim, "ComparisonMethod", c),
// the k largest elements along dim in descending order, NaN last, as the
// first k of Octave's stable descending sort with the NaNs moved after the
// numbers (oct/select_command.h, core/select.h).

#include <octave/oct.h>

#include "select_command.h"

// clang-format off
PAIRHEAP_SELECT_DEFUN(maxk, largest, "mink", "descending",
    "[B, I] = maxk ([4 NaN 1 4 3], 2);           % B = [4 4], I = [1 4]\n"
    "B = maxk ([3 1; 2 4], 1);                   % B = [3 4]\n"
    "B = maxk ([-1 1 -2], 2, \"ComparisonMethod\", \"abs\"); % B = [-2 -1]\n")

/*
%!test
%! [B, I] = maxk ([4 NaN 1 4 3], 2);
%! assert ({B, I}, {[4 4], [1 4]});

## NaN last, not first as in sort (..., "descend"), and only once the
## numbers run out; -0 and +0 tie, in the order of their indices.
%!test
%! [B, I] = maxk ([NaN -1 -0 0 NaN], 5);
%! assert (I, [3 4 2 1 5]);
%! assert (typecast (B(1:2), "uint64"), typecast ([-0 0], "uint64"));

%!test
%! assert (maxk ([5 4; 1 2; 3 0], 2), [5 4; 3 2]);
%! assert (maxk ([5 4; 1 2; 3 0], 1, 2), [5; 2; 3]);
%! assert (size (maxk (zeros (3, 4), 0)), [0 4]);

%!error <^maxk: k must be a nonnegative whole real scalar\.$> maxk (1:3, -1)
*/
