// The heap core in hole form.
//
// The exchange form of heap.h moves the sifted pair down one exchange at a
// time.  Here the pair is held in registers while the chosen children move up
// one position each, and it is written once, where the exchange form would
// leave it.  The comparisons are the same ones, on the same values, in the
// same order (the children of a position are untouched until the pair passes
// it, and the key compared against them is always the held key), so for
// separate arrays every result is bit for bit the exchange form's.  The two
// layouts where holding a pair would differ are handled apart: when x and y
// are one array the exchange form changes nothing, and when they overlap
// otherwise the exchange form itself runs.
//
// Speed: the child choice is branch-free (a compare and a minimum, no jump),
// the stop test is a branch, which a sift-down from the root predicts well.
// Builds go one subtree of cache size at a time (a sift depends only on the
// subtree below it, so any order that finishes the subtrees below a position
// before it gives the same arrays), and sift positions whose subtrees are
// complete without any branch at all.  In deep heaps the keys a few levels
// ahead are prefetched.
#include "heap.h"

#include <stddef.h>

#include "heap_exchange.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A function holding only prefetches has no effect the compiler must keep, so
// it drops calls to it that it does not inline: the one below is forced.
#if defined(__GNUC__)
#define HEAP_PREFETCH(p) __builtin_prefetch(p)
#define HEAP_INLINE inline __attribute__((always_inline))
#else
#define HEAP_PREFETCH(p) ((void)0)
#define HEAP_INLINE inline
#endif

namespace {

using pairheap_detail::exchange;
using pairheap_detail::Layout;
using pairheap_detail::layout;

// Depth of position p >= 0: floor(log2(p + 1)).
inline int depth(int32_t p) {
#if defined(__GNUC__)
  return 31 - __builtin_clz(static_cast<uint32_t>(p) + 1u);
#else
  int d = 0;
  for (uint32_t q = static_cast<uint32_t>(p) + 1u; q > 1; q >>= 1) ++d;
  return d;
#endif
}

// ---- The exchange form, for arrays that overlap without being one --------

void exchange_sift(int32_t r, int32_t L, double *x, double *y) {
  for (;;) {
    int32_t c = 2 * r + 1;
    if (c > L) return;
    if (c < L && x[c] > x[c + 1]) ++c;  // ties and NaN keep the left child
    if (x[c] >= x[r]) return;           // NaN on either side goes on
    exchange(x, y, r, c);
    r = c;
  }
}

// ---- Hole form, separate arrays -------------------------------------------

// Heaps at least this deep prefetch: about from here on the levels below the
// top no longer stay in the second-level cache from one sift-down to the
// next.
const int kDeep = 14;
// Levels from this depth on prefetch, for the keys and the companions 4
// levels ahead (all 16 descendants, two cache lines of each).
const int kPrefetchFrom = 8;
const int kAheadX = 4;
const int kAheadY = 4;
//
// Measured: the drain of n random keys (bench/core_bench.cc, drain/core:
// heap_build, then n heap_del_min), one constant changed at a time, g++
// -O2, on a shared 15-core EPYC under a load of 13 to 15; each figure the
// median over 4 interleaved runs of the time against kDeep 14,
// kPrefetchFrom 8, kAheadX 4, kAheadY 2 in the same run, the first row
// their ns per element.  5000 and 20000 lie at depth 12 and 14.
//
// clang-format off
//   n =                   5000   20000   10^5   10^6   10^7
//   as listed (ns)        38.8    47.0   57.9   86.1    327
//   kDeep 10              1.03    1.00   1.00   0.95   0.96
//   kDeep 12              1.02    1.01   1.00   1.03   0.97
//   kDeep 16              1.00    0.99   1.01   0.96   0.99
//   no prefetch           0.98    0.98   1.01   1.19   1.64
//   kPrefetchFrom 4       1.01    1.00   0.95   0.98   1.02
//   kPrefetchFrom 6       1.01    1.01   0.97   0.96   0.95
//   kPrefetchFrom 10      1.03    1.01   1.04   1.01   1.04
//   kPrefetchFrom 12      0.99    1.00   1.04   1.16   1.05
//   kAheadX 3             1.00    1.00   1.00   1.10   1.05
//   kAheadX 5             0.99    1.01   1.02   1.07   0.89
//   kAheadY 1             0.99    1.00   0.98   0.95   1.06
//   kAheadY 3             0.99    1.00   1.00   0.94   0.87
// clang-format on
//
// One run drifts from the next by 5% and more, so that beside the prefetch
// itself only kPrefetchFrom 12 and kAheadX 3 lose clearly, and kDeep
// anywhere from 10 to 16 makes no difference.  kAheadY, run again against
// 2 alone: 8 interleaved runs, then 9 more of random keys and of keys with
// a NaN in 64:
//
// clang-format off
//   n =                   10^5   10^6   10^7   10^6 NaN   10^7 NaN
//   kAheadY 3             0.99   0.99   0.94
//   kAheadY 4             0.97   0.91   0.86
//   kAheadY 4, again             0.96   0.89     0.95       0.86
//   kAheadY 5                    1.04   0.93     1.03       0.90
// clang-format on
//
// 4 beat 2 in 45 of the 52 runs at 10^6 and 10^7; the companion of the
// child a level takes is read right after its key, and 2 levels ahead
// seem too few to hide the memory's latency for it.

// Prefetches, for position r, its descendants `ahead` levels down, cut at
// L: one touch per cache line of eight doubles.  Prefetching reads nothing.
HEAP_INLINE void prefetch_below(const double *p, int32_t r, int ahead,
                                int32_t L) {
  int64_t first = ((static_cast<int64_t>(r) + 1) << ahead) - 1;
  int64_t last = first + (int64_t{1} << ahead) - 1;
  if (last > L) last = L;
  if (first > L) first = L;
  for (int64_t q = first; q < last; q += 8) HEAP_PREFETCH(p + q);
  HEAP_PREFETCH(p + last);
}

// The sift of the pair (v, w) held out of position r, one level at a time.
// At each level: of the two children the right one only when left > right
// (equal keys and NaN keep the left), and the pair stops when the chosen key
// is >= its own (NaN on either side goes on).  Each step returns false where
// the pair stops, at r; otherwise the position r takes the chosen child's
// pair and r moves to that child.

// Prefetches below r when the heap is deep and r far enough down.
HEAP_INLINE void prefetch_level(bool deep, int d, int32_t r, int32_t L,
                                const double *x, const double *y) {
  if (deep && d >= kPrefetchFrom) {
    prefetch_below(x, r, kAheadX, L);
    prefetch_below(y, r, kAheadY, L);
  }
}

#if defined(__SSE2__)
// While the grandchildren are inside too (full >= 2 levels with both
// children), they are loaded with the children, and the next pair of
// children is picked from them in registers, so no level waits for a load
// that depends on its own choice.  Leaves full at 1 when it went through.
HEAP_INLINE bool descend_paired(int32_t &r, int &full, int bottom, bool deep,
                                int32_t L, double v, double *x, double *y) {
  const __m128d held = _mm_set_sd(v);
  __m128d kids = _mm_loadu_pd(x + 2 * r + 1);  // (left, right)
  for (; full > 1; --full) {
    prefetch_level(deep, bottom - 1 - full, r, L, x, y);
    const int32_t l = 2 * r + 1;
    const __m128d below_left = _mm_loadu_pd(x + 2 * l + 1);
    const __m128d below_right = _mm_loadu_pd(x + 2 * l + 3);
    const __m128d swapped = _mm_shuffle_pd(kids, kids, 1);
    // Low lane all ones when right < left, that is left > right; false for
    // equal keys and for NaN.
    const __m128d right = _mm_cmplt_pd(swapped, kids);
    const __m128d key =
        _mm_or_pd(_mm_and_pd(right, swapped), _mm_andnot_pd(right, kids));
    const int32_t c = l + (_mm_movemask_pd(right) & 1);
    if (_mm_comige_sd(key, held)) return false;
    const __m128d both = _mm_unpacklo_pd(right, right);
    kids = _mm_or_pd(_mm_and_pd(both, below_right),
                     _mm_andnot_pd(both, below_left));
    _mm_store_sd(x + r, key);
    y[r] = y[c];
    r = c;
  }
  return true;
}
#endif

// Levels where r has both children inside [0, L].
HEAP_INLINE bool descend(int32_t &r, int full, int bottom, bool deep, int32_t L,
                         double v, double *x, double *y) {
  for (; full > 0; --full) {
    prefetch_level(deep, bottom - 1 - full, r, L, x, y);
    const int32_t l = 2 * r + 1;
    const double a = x[l], b = x[l + 1];
    const bool right = a > b;
    const int32_t c = l + right;
    const double key = right ? b : a;
    if (key >= v) return false;
    x[r] = key;
    y[r] = y[c];
    r = c;
  }
  return true;
}

// The last level with children: two, one or none inside [0, L].
HEAP_INLINE void descend_last(int32_t &r, int32_t L, double v, double *x,
                              double *y) {
  int32_t c = 2 * r + 1;
  if (c > L) return;
  if (c < L && x[c] > x[c + 1]) ++c;
  const double key = x[c];
  if (key >= v) return;
  x[r] = key;
  y[r] = y[c];
  r = c;
}

// Moves the pair (v, w), taken out of position r, down through [r, L] and
// writes it where the exchange form leaves it.  Requires 2r + 1 <= L.
void sift_hole(int32_t r, int32_t L, double v, double w, double *x, double *y) {
  const int bottom = depth(L);
  const bool deep = bottom >= kDeep;
  int full = bottom - 1 - depth(r);
  bool going = true;
#if defined(__SSE2__)
  if (full >= 2) going = descend_paired(r, full, bottom, deep, L, v, x, y);
#endif
  if (going && descend(r, full, bottom, deep, L, v, x, y))
    descend_last(r, L, v, x, y);
  x[r] = v;
  y[r] = w;
}

// Sift-down of r through a complete subtree h >= 1 levels deep, without a
// branch: after the pair stops, the remaining levels compare the same
// children against the same key again and stay where they are (the key they
// leave at r is overwritten by the pair at the end).
inline void sift_complete(int32_t r, int h, double *x, double *y) {
  const double v = x[r], w = y[r];
  for (; h > 0; --h) {
    const int32_t l = 2 * r + 1;
    const double a = x[l], b = x[l + 1];
    const int32_t right = a > b;
    const int32_t c = l + right;
    const double key = right ? b : a;
    x[r] = key;
    y[r] = y[c];
    const int32_t stay = key >= v;
    r = c + ((r - c) & -stay);
  }
  x[r] = v;
  y[r] = w;
}

// Height of the subtrees built one at a time: 2^15 pairs, 512 KiB of keys
// and companions, which stay in a second-level cache of 1 MiB (the
// machine measured) while their subtree is built.  Measured: heap_build
// of n keys (bench/core_bench.cc, build/core), g++ -O2, on a shared
// 15-core EPYC under a load of 13 to 15; each figure the median over 5
// interleaved runs (13 for 14 and 15 at 10^6 and 10^7) of the time against
// 13 in the same run, the first row 13's ns per pair.  Ties and NaN keys went
// as random ones within 0.03.
//
// clang-format off
//   n =                       5000   20000   10^5   10^6   10^7
//   13 (ns per pair)           1.7     1.8    1.7    1.8    2.3
//   11                        0.97    0.97   0.98   0.98   1.13
//   12                        0.99    0.97   0.99   0.99   1.09
//   14                        0.99    1.00   0.99   0.99   0.90
//   15                        1.00    0.99   1.03   1.02   0.88
//   one block, level by level 0.98    0.96   1.09   1.18   3.63
// clang-format on
//
// 14 beat 13 at 10^7 in each of the 13 runs (0.85 to 0.99): the positions
// above the subtrees, each sifted through the whole depth, are half as
// many.
const int kBlock = 14;

// Sifts the positions [lo, hi] of depth d, from hi down, in a heap whose
// last position L lies at depth bottom.
inline void build_level(int d, int32_t lo, int32_t hi, int32_t L, int bottom,
                        double *x, double *y) {
  const int32_t last_parent = (L - 1) / 2;
  if (hi > last_parent) hi = last_parent;
  // Left of the ancestor of L the subtrees reach the bottom, right of it
  // they end one level higher; the ancestor's own one may be incomplete.
  const int32_t ancestor = ((L + 1) >> (bottom - d)) - 1;
  for (int32_t k = hi; k >= lo; --k) {
    if (k > ancestor)
      sift_complete(k, bottom - d - 1, x, y);
    else if (k < ancestor)
      sift_complete(k, bottom - d, x, y);
    else
      sift_hole(k, L, x[k], y[k], x, y);
  }
}

void build_separate(int32_t n, double *x, double *y) {
  const int32_t L = n - 1;
  const int bottom = depth(L);
  const int top = bottom > kBlock ? bottom - kBlock : 0;
  const int32_t last_parent = (L - 1) / 2;
  for (int32_t t = (int32_t{2} << top) - 2; t >= (int32_t{1} << top) - 1; --t) {
    if (t > last_parent) continue;
    for (int d = bottom - 1; d >= top; --d) {
      const int s = d - top;
      build_level(d, ((t + 1) << s) - 1, ((t + 2) << s) - 2, L, bottom, x, y);
    }
  }
  for (int d = top - 1; d >= 0; --d)
    build_level(d, (int32_t{1} << d) - 1, (int32_t{2} << d) - 2, L, bottom, x,
                y);
}

}  // namespace

extern "C" void heap_sift(int32_t r, int32_t L, double *x, double *y) {
  if (2 * static_cast<int64_t>(r) + 1 > L) return;
  switch (layout(x, y, L + 1)) {
    case Layout::SAME:
      return;
    case Layout::OVERLAPPING:
      exchange_sift(r, L, x, y);
      return;
    case Layout::SEPARATE:
      sift_hole(r, L, x[r], y[r], x, y);
      return;
  }
}

extern "C" void heap_build(int32_t n, double *x, double *y) {
  if (n <= 1) return;
  switch (layout(x, y, n)) {
    case Layout::SAME:
      return;
    case Layout::OVERLAPPING:
      for (int32_t k = n / 2; k >= 0; --k) exchange_sift(k, n - 1, x, y);
      return;
    case Layout::SEPARATE:
      build_separate(n, x, y);
      return;
  }
}

// The last pair is sifted down from the root like any other, rather than
// the hole sunk to a leaf along the smaller children and the pair raised
// from there, which saves a comparison per level on random keys: with ties
// and NaN keys the pair would come to rest elsewhere than where the
// exchange form of heap.h leaves it (below an equal key, where the
// exchange form stops above it).
extern "C" int32_t heap_del_min(int32_t n, double *x, double *y) {
  if (n < 1) return 0;
  if (n == 1) return 0;
  switch (layout(x, y, n)) {
    case Layout::SAME:
      break;
    case Layout::OVERLAPPING:
      exchange(x, y, 0, n - 1);
      exchange_sift(0, n - 2, x, y);
      break;
    case Layout::SEPARATE: {
      // The exchange of positions 0 and n-1, with the pair from n-1 held.
      const double v = x[n - 1], w = y[n - 1];
      x[n - 1] = x[0];
      y[n - 1] = y[0];
      if (n == 2) {
        x[0] = v;
        y[0] = w;
      } else {
        sift_hole(0, n - 2, v, w, x, y);
      }
      break;
    }
  }
  return n - 1;
}
