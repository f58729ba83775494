// The registry of a flavour's queues, once per process: it lives in the
// flavour's shared library (libpairqueue-FLAVOUR-VERSION.so in the class
// folder), which the backend and every compiled method link, so that a
// queue made through one of them is found by all.
#ifndef PAIRHEAP_PAIRQUEUE_REGISTRY_H
#define PAIRHEAP_PAIRQUEUE_REGISTRY_H

#include "pairqueue_store.h"

namespace pairqueue {

Registry &shared_registry();

}  // namespace pairqueue

#endif
