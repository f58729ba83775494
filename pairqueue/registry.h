// The registry of a flavour's queues, once per process: it lives in the
// flavour's shared library (libpairqueue-FLAVOUR-VERSION.so in the class
// folder), which the backend and every compiled method link, so that a
// queue made through one of them is found by all.
#ifndef PAIRHEAP_PAIRQUEUE_REGISTRY_H
#define PAIRHEAP_PAIRQUEUE_REGISTRY_H

#include "pairqueue_store.h"

namespace pairqueue {

Registry &shared_registry();

// In Octave, keeps the class's definition registered while the process
// runs, as the queues are kept: after `clear functions` (or as its folder
// leaves the path) Octave would otherwise forget the class, and find none
// of the methods of the queues made before by name (pop (q) undefined,
// isempty (q) the built-in one) until the class is loaded again.  Defined
// only in the Octave flavours' library (pairqueue_keep_class.cc).
void keep_class();

}  // namespace pairqueue

#endif
