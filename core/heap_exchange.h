// What the core's sources share (not part of heap.h's interface): how the two
// arrays lie to each other, which decides between the hole form and the
// exchange form, and the one exchange, x[i] with x[j], then y[i] with y[j],
// as the pairing rule of heap.h has it.  Why doubles move bit for bit: heap.h.
#ifndef PAIRHEAP_HEAP_EXCHANGE_H
#define PAIRHEAP_HEAP_EXCHANGE_H

#include <stdint.h>

namespace pairheap_detail {

enum class Layout { SEPARATE, SAME, OVERLAPPING };

// How [x, x + count) and [y, y + count) lie to each other: one array, sharing
// a byte without being one, or apart.
inline Layout layout(const double *x, const double *y, int32_t count) {
  if (x == y) return Layout::SAME;
  const uintptr_t a = reinterpret_cast<uintptr_t>(x);
  const uintptr_t b = reinterpret_cast<uintptr_t>(y);
  const uintptr_t bytes = static_cast<uintptr_t>(count) * sizeof(double);
  return a < b + bytes && b < a + bytes ? Layout::OVERLAPPING
                                        : Layout::SEPARATE;
}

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
