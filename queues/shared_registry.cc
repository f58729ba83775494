// The registry of a flavour's queues (registry.h), compiled into the
// flavour's shared library only: its one instance per process.
#include "registry.h"

QUEUES_BEGIN

Registry &shared_registry() {
  static Registry queues;
  return queues;
}

QUEUES_END
