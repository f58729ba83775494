// The one exchange of the core, shared by its sources (not part of heap.h's
// interface): x[i] with x[j], then y[i] with y[j], as the pairing rule of
// heap.h has it.  Why doubles move bit for bit: heap.h.
#ifndef PAIRHEAP_HEAP_EXCHANGE_H
#define PAIRHEAP_HEAP_EXCHANGE_H

#include <stdint.h>

namespace pairheap_detail {

inline void exchange(double *x, double *y, int32_t i, int32_t j) {
  double t = x[i];
  x[i] = x[j];
  x[j] = t;
  t = y[i];
  y[i] = y[j];
  y[j] = t;
}

}  // namespace pairheap_detail

#endif
