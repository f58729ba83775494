/*
 * Hands each caller the same registry, built at the first call.
 */
#include "pairqueue_registry.h"

namespace pairqueue {

Registry &shared_registry() {
  static Registry queues;
  return queues;
}

}  // namespace pairqueue
