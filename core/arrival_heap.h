/* Paired-vector binary min-heap whose equal keys leave in arrival order.
 *
 * A heap of n elements is the triples (x[p], y[p], s[p]) at positions
 * 0 <= p < n of three separate arrays: x holds the keys, y the companion
 * values, s the arrival numbers.  The children of position p are 2p+1 and
 * 2p+2, as far as they are below n.
 *
 * Order: (x, s) lexicographically, keys by IEEE comparison (so -0 and +0
 * tie) and ties by the smaller arrival number:
 *
 *     before(a, b)  =  x[a] < x[b]  or  (x[a] == x[b] and s[a] < s[b])
 *
 * Invariant: no child is before its parent, so position 0 holds the first
 * element in this order.  When no key is NaN and the arrival numbers are
 * distinct the order is total: the pops come out in exactly one sequence,
 * ascending key and, among equal keys, ascending arrival number, whatever
 * the positions.  (The queue keeps NaN keys apart; with a NaN key or a
 * repeated number every call still ends and keeps every triple.)
 *
 * Triples move whole and bit for bit, as heap.h moves its pairs (plain
 * assignments of doubles through SSE2 or general registers); the multiset
 * of triples never changes, only their positions.  The three arrays must
 * not overlap.
 *
 * Counts and positions are signed 32-bit, at most HEAP_MAX_COUNT; no
 * function reads or writes a position at or beyond its count, allocates,
 * or reports an error.
 */
#ifndef PAIRHEAP_ARRIVAL_HEAP_H
#define PAIRHEAP_ARRIVAL_HEAP_H

#include <stdint.h>

#include "heap.h"

namespace arrival_heap_detail {

inline bool before(double xa, uint64_t sa, double xb, uint64_t sb) {
  return xa < xb || (xa == xb && sa < sb);
}

// The triple (k, v, a) into the hole at r of the heap [0, n), moving the
// earlier child up while it is before the triple.
inline void sift_hole(int32_t r, int32_t n, double *x, double *y, uint64_t *s,
                      double k, double v, uint64_t a) {
  for (;;) {
    int32_t c = 2 * r + 1;
    if (c >= n) break;
    if (c + 1 < n && before(x[c + 1], s[c + 1], x[c], s[c])) ++c;
    if (!before(x[c], s[c], k, a)) break;
    x[r] = x[c];
    y[r] = y[c];
    s[r] = s[c];
    r = c;
  }
  x[r] = k;
  y[r] = v;
  s[r] = a;
}

}  // namespace arrival_heap_detail

/* Arranges [0, n) into heap order (bottom-up build).  n <= 1 changes
 * nothing.  O(n). */
inline void arrival_heap_build(int32_t n, double *x, double *y, uint64_t *s) {
  for (int32_t r = n / 2 - 1; r >= 0; --r)
    arrival_heap_detail::sift_hole(r, n, x, y, s, x[r], y[r], s[r]);
}

/* Requires [0, n) to be a heap of n >= 1 elements.  Moves its first triple
 * to position n-1 and leaves [0, n-1) a heap; returns n-1.  n < 1 touches
 * nothing and returns 0.  O(log n). */
inline int32_t arrival_heap_del_min(int32_t n, double *x, double *y,
                                    uint64_t *s) {
  if (n < 1) return 0;
  --n;
  const double k = x[0], v = y[0];
  const uint64_t a = s[0];
  arrival_heap_detail::sift_hole(0, n, x, y, s, x[n], y[n], s[n]);
  x[n] = k;
  y[n] = v;
  s[n] = a;
  return n;
}

/* Requires [0, n) to be a heap and 0 <= n < HEAP_MAX_COUNT.  The triple at
 * position n joins it by sift-up (it passes each parent it is before),
 * which leaves [0, n] a heap; returns n+1.  n < 0 touches nothing and
 * returns 0.  O(log n). */
inline int32_t arrival_heap_insert(int32_t n, double *x, double *y,
                                   uint64_t *s) {
  if (n < 0) return 0;
  const double k = x[n], v = y[n];
  const uint64_t a = s[n];
  int32_t c = n;
  while (c > 0) {
    const int32_t p = (c - 1) / 2;
    if (!arrival_heap_detail::before(k, a, x[p], s[p])) break;
    x[c] = x[p];
    y[c] = y[p];
    s[c] = s[p];
    c = p;
  }
  x[c] = k;
  y[c] = v;
  s[c] = a;
  return n + 1;
}

#endif
