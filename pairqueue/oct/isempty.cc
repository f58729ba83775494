// isempty (q): the compiled method of the pairqueue class.
#include "pairqueue_oct_host.h"

// clang-format off
DEFUN_DLD(isempty, args, nargout,
          "-*- texinfo -*-\n\
@deftypefn {} {@var{tf} =} isempty (@var{q})\n\
True when the queue @var{q} holds no pair.\n\
@end deftypefn")
// clang-format on
{
  return serve_method(args, nargout, pairqueue::Op::kIsEmpty);
}
