// Octave backend of the idqueue class: idqueue_backend (OPERATION, q, ...)
// as serve.h describes it, over the queues of the flavour's shared
// registry (registry.h), which the compiled methods of @idqueue/ and the
// pairqueue class serve too.

#include "octave_call.h"

QUEUES_BACKEND (idqueue)

// clang-format off
/*
## The backend refuses what the class never passes, naming the class.
%!error <^idqueue: the backend takes an operation name first\.$> idqueue_backend ()
%!error <^idqueue: 'push' is no operation of the backend\.$> idqueue_backend ("push")
%!error <^idqueue: the backend's update takes the queue after its name\.$> idqueue_backend ("update")
%!error <^idqueue: q must be an idqueue, not double\.$> idqueue_backend ("pop", [1 2])

## Each class finds only its own queues in the one registry: a
## pairqueue's id reaches no idqueue, and the other way round.
%!test
%! q = idqueue ([3 1 2], [30 10 20]);
%! p = pairqueue ([1 2], [3 4]);
%! fail ("idqueue_backend ('count', p)", "q must be an idqueue, not pairqueue");
%! fail ("pairqueue_backend ('count', q)", "q must be a pairqueue, not idqueue");
%! r = idqueue ();
%! idqueue_backend ("free", r);
%! fail ("idqueue_backend ('count', r)", "no storage");
%! assert ({q.Count, p.Count}, {3, 2});
*/
