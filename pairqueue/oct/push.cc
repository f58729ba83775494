// push (q, keys, values): the compiled method of the pairqueue class.
#include "pairqueue_oct_host.h"

// clang-format off
DEFUN_DLD(push, args, nargout,
          "-*- texinfo -*-\n\
@deftypefn  {} {} push (@var{q}, @var{key}, @var{value})\n\
@deftypefnx {} {} push (@var{q}, @var{keys}, @var{values})\n\
Adds the pairs (@var{keys}(i), @var{values}(i)) to the queue\n\
@var{q}, one at a time in column-major order, each moved up past\n\
every parent with a greater key, as @code{heappush} does; or, when\n\
they are more than one and at least a third as many as the queue\n\
holds, behind its pairs, all rebuilt into a heap in linear time, as\n\
@code{heapify} arranges them.  @var{keys} and @var{values} are\n\
real numeric or logical arrays of the same number of elements,\n\
converted to double.  All pairs go in, or, when one argument is\n\
refused or the 2^30 pairs would be exceeded, none.\n\
@end deftypefn")
// clang-format on
{
  return serve_method(args, nargout, pairqueue::Op::kPush);
}
