/* Paired-vector binary min-heap whose equal keys leave in arrival order.
 *
 * A heap of n elements is the triples (x[p], y[p], s[p]) at positions
 * 0 <= p < n of three separate arrays: x holds the keys, y the companion
 * values, s the arrival numbers (32-bit: 4 bytes a pair; the caller numbers
 * anew by arrival_heap_renumber before its counter would wrap).  The
 * children of position p are 2p+1 and 2p+2, as far as they are below n.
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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace arrival_heap_detail {

// Without a branch: the build's child choice is a coin toss on random keys.
inline bool before(double xa, uint32_t sa, double xb, uint32_t sb) {
  return (xa < xb) | ((xa == xb) & (sa < sb));
}

// Position `to` takes the triple at position `from`.
inline void move(int32_t to, int32_t from, double *x, double *y, uint32_t *s) {
  x[to] = x[from];
  y[to] = y[from];
  s[to] = s[from];
}

// Position p takes the triple (k, v, a).
inline void put(int32_t p, double *x, double *y, uint32_t *s, double k,
                double v, uint32_t a) {
  x[p] = k;
  y[p] = v;
  s[p] = a;
}

// The triple (k, v, a) into the hole at r of the heap [0, n), moving the
// earlier child up while it is before the triple.
inline void sift_hole(int32_t r, int32_t n, double *x, double *y, uint32_t *s,
                      double k, double v, uint32_t a) {
  for (;;) {
    int32_t c = 2 * r + 1;
    if (c >= n) break;
    if (c + 1 < n && before(x[c + 1], s[c + 1], x[c], s[c])) ++c;
    if (!before(x[c], s[c], k, a)) break;
    move(r, c, x, y, s);
    r = c;
  }
  put(r, x, y, s, k, v, a);
}

}  // namespace arrival_heap_detail

namespace arrival_heap_detail {

// Depth of position p >= 0: floor(log2(p + 1)).
inline int depth(int32_t p) {
  int d = 0;
  for (uint32_t q = static_cast<uint32_t>(p) + 1u; q > 1; q >>= 1) ++d;
  return d;
}

// Sift-down of r through a complete subtree h >= 1 levels deep in the full
// order, without a branch, as heap.cc's: after the triple stops, the
// remaining levels choose the same child again and stay, and the triple is
// written last.
inline void sift_complete(int32_t r, int h, double *x, double *y, uint32_t *s) {
  const double k = x[r], v = y[r];
  const uint32_t a = s[r];
  for (; h > 0; --h) {
    const int32_t l = 2 * r + 1;
    const double xl = x[l], xr = x[l + 1];
    const uint32_t sl = s[l], sr = s[l + 1];
    const int32_t right = before(xr, sr, xl, sl);
    const int32_t c = l + right;
    // Loaded again by index rather than chosen: a choice between two
    // doubles compiles to a branch.
    const double key = x[c];
    const uint32_t seq = s[c];
    x[r] = key;
    y[r] = y[c];
    s[r] = seq;
    const int32_t stay = !before(key, seq, k, a);
    r = c + ((r - c) & -stay);
  }
  put(r, x, y, s, k, v, a);
}

// Whether two keys were ever equal, kept in an SSE2 register where there
// is one: a compare and an or there are two instructions, where a compare
// for equality into a general register takes four (its parity for NaN).
#if defined(__SSE2__)
class EqualSeen {
 public:
  void note(double a, double b) {
    seen_ = _mm_or_pd(seen_, _mm_cmpeq_sd(_mm_set_sd(a), _mm_set_sd(b)));
  }
  bool any() const { return (_mm_movemask_pd(seen_) & 1) != 0; }

 private:
  __m128d seen_ = _mm_setzero_pd();
};
#else
class EqualSeen {
 public:
  void note(double a, double b) { seen_ |= a == b; }
  bool any() const { return seen_; }

 private:
  bool seen_ = false;
};
#endif

// sift_complete by the keys alone, as heap.cc's, the arrival numbers moved
// along: where no two keys it compares are equal, every comparison gives
// what the full order gives (with a NaN key, as everywhere here, only the
// triples are kept).  Where two were equal, the path is moved back (each
// position on it takes its parent's triple, the triple goes back to r) and
// returns true for the caller to sift in the full order; otherwise false.
// Its compares are half those of the full order, and none waits for an
// arrival number: at 10^6 random keys the build takes 3.0 ms instead of
// 6.2 (heap_build 2.3; g++ -O3, medians of 15 interleaved runs).
inline bool sift_by_keys(int32_t r, int h, double *x, double *y, uint32_t *s) {
  const int32_t top = r;
  const double k = x[r], v = y[r];
  const uint32_t a = s[r];
  EqualSeen equal;
  for (; h > 0; --h) {
    const int32_t l = 2 * r + 1;
    const double xl = x[l], xr = x[l + 1];
    const int32_t right = xl > xr;
    const int32_t c = l + right;
    const double key = right ? xr : xl;
    x[r] = key;
    y[r] = y[c];
    s[r] = s[c];
    equal.note(xl, xr);
    equal.note(key, k);
    const int32_t stay = key >= k;
    r = c + ((r - c) & -stay);
  }
  if (equal.any()) {
    for (; r != top; r = (r - 1) / 2) move(r, (r - 1) / 2, x, y, s);
    put(top, x, y, s, k, v, a);
    return true;
  }
  put(r, x, y, s, k, v, a);
  return false;
}

// Height of the subtrees built one at a time: 2^14 triples, 320 KiB.
const int kBlock = 13;
// The share of the levels sifted again above which the build sifts in the
// full order at once.  Measured at 10^6 keys of 16, 64, 1000 and 10^5
// values (g++ -O3, medians of 11 runs), 0.05, 0.1, 0.15 and 0.25 took the
// same time within 4%; keys of 16 and 64 values then build in 1.05 to 1.09
// times the full order's time, keys of 1000 values (few ties in each
// sift) in 0.6 times.
const double kAgain = 0.25;

// The levels a build sifted by the keys, and of those the levels of the
// sifts that met equal keys and ran again in the full order.
struct Tally {
  int64_t levels = 0;
  int64_t again = 0;
};

// Sifts the positions [lo, hi] of depth d, from hi down, in a heap of n
// whose last position lies at depth bottom: by the keys first when tally
// is given (and counted there), otherwise in the full order.
inline void build_level(int d, int32_t lo, int32_t hi, int32_t n, int bottom,
                        Tally *tally, double *x, double *y, uint32_t *s) {
  const int32_t last_parent = (n - 2) / 2;
  if (hi > last_parent) hi = last_parent;
  // Left of the ancestor of the last position the subtrees reach the
  // bottom, right of it they end one level higher; the ancestor's own one
  // may be incomplete.
  const int32_t ancestor = (n >> (bottom - d)) - 1;
  for (int32_t k = hi; k >= lo; --k) {
    if (k == ancestor) {
      sift_hole(k, n, x, y, s, x[k], y[k], s[k]);
      continue;
    }
    const int h = k > ancestor ? bottom - d - 1 : bottom - d;
    if (tally == nullptr) {
      sift_complete(k, h, x, y, s);
      continue;
    }
    tally->levels += h;
    if (sift_by_keys(k, h, x, y, s)) {
      sift_complete(k, h, x, y, s);
      tally->again += h;
    }
  }
}

}  // namespace arrival_heap_detail

/* Arranges [0, n) into heap order: a bottom-up build, one subtree of cache
 * size at a time, complete subtrees sifted without a branch.  The subtrees
 * sift by the keys first (sift_by_keys) until, in one of them, sifts that
 * met equal keys make more than kAgain of its levels: from there on, as
 * with few distinct keys, the rest sift in the full order at once.  n <= 1
 * changes nothing.  O(n). */
inline void arrival_heap_build(int32_t n, double *x, double *y, uint32_t *s) {
  using namespace arrival_heap_detail;
  if (n <= 1) return;
  const int bottom = depth(n - 1);
  const int top = bottom > kBlock ? bottom - kBlock : 0;
  const int32_t last_parent = (n - 2) / 2;
  Tally tally, *by_keys = &tally;
  for (int32_t t = (int32_t{2} << top) - 2; t >= (int32_t{1} << top) - 1; --t) {
    if (t > last_parent) continue;
    tally = Tally();
    for (int d = bottom - 1; d >= top; --d) {
      const int sh = d - top;
      build_level(d, ((t + 1) << sh) - 1, ((t + 2) << sh) - 2, n, bottom,
                  by_keys, x, y, s);
    }
    if (by_keys != nullptr && tally.again > kAgain * tally.levels)
      by_keys = nullptr;
  }
  for (int d = top - 1; d >= 0; --d)
    build_level(d, (int32_t{1} << d) - 1, (int32_t{2} << d) - 2, n, bottom,
                by_keys, x, y, s);
}

/* Requires [0, n) to be a heap of n >= 1 elements.  Moves its first triple
 * to position n-1 and leaves [0, n-1) a heap; returns n-1.  n < 1 touches
 * nothing and returns 0.  O(log n). */
inline int32_t arrival_heap_del_min(int32_t n, double *x, double *y,
                                    uint32_t *s) {
  if (n < 1) return 0;
  --n;
  const double k = x[0], v = y[0];
  const uint32_t a = s[0];
  arrival_heap_detail::sift_hole(0, n, x, y, s, x[n], y[n], s[n]);
  arrival_heap_detail::put(n, x, y, s, k, v, a);
  return n;
}

/* Requires [0, n) to be a heap and 0 <= n < HEAP_MAX_COUNT.  The triple at
 * position n joins it by sift-up (it passes each parent it is before),
 * which leaves [0, n] a heap; returns n+1.  n < 0 touches nothing and
 * returns 0.  O(log n). */
inline int32_t arrival_heap_insert(int32_t n, double *x, double *y,
                                   uint32_t *s) {
  if (n < 0) return 0;
  const double k = x[n], v = y[n];
  const uint32_t a = s[n];
  int32_t c = n;
  while (c > 0) {
    const int32_t p = (c - 1) / 2;
    if (!arrival_heap_detail::before(k, a, x[p], s[p])) break;
    arrival_heap_detail::move(c, p, x, y, s);
    c = p;
  }
  arrival_heap_detail::put(c, x, y, s, k, v, a);
  return n + 1;
}

/* Requires [0, n) to be a heap.  Gives its triples the arrival numbers 0
 * to n-1 in its order, so that they pop as before, and leaves them sorted
 * in that order, which is a heap: n pops in place, then the sequence
 * reversed.  n <= 1 numbers the one triple 0.  O(n log n). */
inline void arrival_heap_renumber(int32_t n, double *x, double *y,
                                  uint32_t *s) {
  for (int32_t m = n; m > 1;) m = arrival_heap_del_min(m, x, y, s);
  for (int32_t i = 0, j = n - 1; i < j; ++i, --j) {
    const double k = x[i], v = y[i];
    x[i] = x[j];
    y[i] = y[j];
    x[j] = k;
    y[j] = v;
  }
  for (int32_t p = 0; p < n; ++p) s[p] = static_cast<uint32_t>(p);
}

#endif
