// peek (q): the compiled method of the pairqueue class.
#include "pairqueue_oct_host.h"

// clang-format off
DEFUN_DLD(peek, args, nargout,
          "-*- texinfo -*-\n\
@deftypefn {} {[@var{key}, @var{value}] =} peek (@var{q})\n\
The smallest pair of the queue @var{q}, left in it: the pair the\n\
next @code{pop} takes.  An empty queue refuses a peek.\n\
@end deftypefn")
// clang-format on
{
  return serve_method(args, nargout, pairqueue::Op::kPeek);
}
