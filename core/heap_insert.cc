// Sift-up, the insertion of the heap core.
//
// Kept in exchange form: one exchange per level, keys first, then
// companions.  A pair rises at most floor(log2(n + 1)) levels, so holding it
// in registers would save little, and the exchange form is right for every
// layout of the two arrays without a case apart (when x and y are one array
// each exchange of companions undoes the exchange of keys, and nothing
// changes).
#include "heap.h"
#include "heap_exchange.h"

using pairheap_detail::exchange;

extern "C" int32_t heap_insert(int32_t n, double *x, double *y) {
  if (n < 0) return 0;
  // The pair rises only past a strictly greater parent; the ordered
  // comparison is false for an equal parent and for a NaN on either side.
  for (int32_t c = n; c > 0;) {
    const int32_t p = (c - 1) / 2;
    if (!(x[p] > x[c])) break;
    exchange(x, y, p, c);
    c = p;
  }
  return n + 1;
}
