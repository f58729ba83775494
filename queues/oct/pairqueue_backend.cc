// Octave backend of the pairqueue class: pairqueue_backend (OPERATION, q,
// ...) as serve.h describes it, over the queues of the flavour's shared
// registry (registry.h), which the compiled methods of @pairqueue/ serve
// too.  The class passes the object itself, and its Id is read here:
// property access from the interpreter costs more than the rest of a call.

#include "octave_call.h"

QUEUES_BACKEND (pairqueue)

// clang-format off
/*
## The backend refuses what the class never passes, naming the class.
%!error <^pairqueue: the backend takes an operation name first\.$> pairqueue_backend ()
%!error <^pairqueue: the backend takes an operation name first\.$> pairqueue_backend (1)
%!error <^pairqueue: the backend takes an operation name first\.$> pairqueue_backend (["ab"; "cd"])
%!error <^pairqueue: 'nothing' is no operation of the backend\.$> pairqueue_backend ("nothing")
%!error <^pairqueue: the backend's pop takes the queue after its name\.$> pairqueue_backend ("pop")
%!error <^pairqueue: q must be a pairqueue, not double\.$> pairqueue_backend ("pop", [1 2])
%!error <^pairqueue: q must be a pairqueue, not struct\.$> pairqueue_backend ("free", struct ("Id", [1 2]))
%!error <^pairqueue: the backend's push takes the method's arguments as one cell\.$> pairqueue_backend ("push", pairqueue (), 1, 2)
%!error <^pairqueue: the backend's new takes the method's arguments as one cell\.$> pairqueue_backend ("new", {}, 1)
%!error <^pairqueue: the backend's copy takes the queue and the new queue after its name\.$> pairqueue_backend ("copy", pairqueue (), {})

## An id made up, or kept from a queue released, reaches no queue.
%!test
%! q = pairqueue ([3 1 2], [30 10 20]);
%! r = pairqueue ();
%! pairqueue_backend ("free", r);
%! fail ("pairqueue_backend ('count', r)", "no storage");
%! pairqueue_backend ("free", r);
%! assert (q.Count, 3);
*/
