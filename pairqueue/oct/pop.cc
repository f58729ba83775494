// pop (q), pop (q, k): the compiled method of the pairqueue class.
#include "pairqueue_oct_host.h"

// clang-format off
DEFUN_DLD(pop, args, nargout,
          "-*- texinfo -*-\n\
@deftypefn  {} {[@var{key}, @var{value}] =} pop (@var{q})\n\
@deftypefnx {} {[@var{keys}, @var{values}] =} pop (@var{q}, @var{k})\n\
Takes the smallest pair out of the queue @var{q}.  With @var{k}, a\n\
whole number from 0 to Count, takes the @var{k} smallest out and\n\
gives them in pop order as @var{k}-by-1 columns (two 0-by-1 columns\n\
for @var{k} = 0).  An empty queue refuses a pop.  An interrupt\n\
(Ctrl-C) during or right after a pop of many loses no pair: the\n\
results reach the caller, or the queue holds every pair it held,\n\
arranged anew as @code{heapify} arranges them.\n\
@end deftypefn")
// clang-format on
{
  return serve_method(args, nargout, pairqueue::Op::kPop);
}
