// The keeper of the queue classes' definitions in Octave, defined in the
// Octave flavours' library of queues (keep_class.cc), which the .oct and
// the Octave MEX plug-ins link.
#ifndef PAIRHEAP_QUEUES_KEEP_CLASS_H
#define PAIRHEAP_QUEUES_KEEP_CLASS_H

#include "flavour.h"

QUEUES_BEGIN

// Keeps the definition of the class of this name registered while the
// process runs, as the queues are kept: after `clear functions` (or as
// its folder leaves the path) Octave would otherwise forget the class, and
// find none of the methods of the queues made before by name (pop (q)
// undefined, isempty (q) the built-in one) until the class is loaded
// again.
void keep_class (const char *name);

QUEUES_END

#endif
