// Sift-up, the insertion of the heap core.
//
// The exchange form (heap.h) exchanges the pair with its parent while the
// parent's key is greater.  Each ancestor is untouched until the pair passes
// it and is compared with the pair's own key, so for any arrays, heap or
// not, the pair passes the ancestors from the parent on up to the first
// whose key is not greater; each one passed moves down a level and the pair
// lands in the place of the last.  As in heap.cc the pair is held in
// registers and every position written gets its final pair, which for
// separate arrays is the exchange form's result bit for bit; when x and y
// are one array the exchange form changes nothing, and when they overlap
// otherwise it runs itself.
//
// Speed: a random key rises 0, 1, 2, 3 ... levels with probabilities of
// about 0.39, 0.29, 0.16, 0.08 ..., so a branch per level is mispredicted
// about once per insert.  With SSE2 the pair goes up through windows of four
// ancestors without that branch (window below), and only a pair that passes
// all four goes on to the next window; a pair that ends an ascending run
// leaves before, by a test of its own (stays_in_run).  The scalar loop takes
// the top levels, windows whose keys are out of order, and targets without
// SSE2.
#include <stddef.h>

#include "heap.h"
#include "heap_exchange.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using pairheap_detail::exchange;
using pairheap_detail::Layout;
using pairheap_detail::layout;

void exchange_insert(int32_t n, double *x, double *y) {
  // The ordered comparison is false for an equal parent and for a NaN on
  // either side: the pair rises only past a strictly greater parent.
  for (int32_t c = n; c > 0;) {
    const int32_t p = (c - 1) / 2;
    if (!(x[p] > x[c])) break;
    exchange(x, y, p, c);
    c = p;
  }
}

// The pair (v, w), held out of position c, rises one level at a time and is
// written where it stops.
void rise(int32_t c, double v, double w, double *x, double *y) {
  while (c > 0) {
    const int32_t p = (c - 1) / 2;
    const double key = x[p];
    if (!(key > v)) break;
    x[c] = key;
    y[c] = y[p];
    c = p;
  }
  x[c] = v;
  y[c] = w;
}

#if defined(__SSE2__)

// Positions from here on have four ancestors, the first where a window
// fits.  Measured, with the windows starting deeper and without them: n
// pairs pushed in turn onto an empty heap (bench/push_bench.cc, insert/),
// g++ -O2, on a shared 15-core EPYC under a load of 13 to 15; each figure
// the median over 5 interleaved runs of the time against 15 in the same
// run, the first row 15's ns per pair.  Ties and NaN keys went as random
// ones (1.34 to 1.46 without windows).
//
// clang-format off
//                        random            descending        ascending
//   n =              10^3  10^5  10^6   10^3  10^5  10^6   10^3  10^5  10^6
//   15 (ns per pair)  7.8   8.4   8.4    8.6  13.9  16.9    1.9   1.9   2.2
//   31               0.99  1.00  1.01   0.97  0.95  1.00   1.07  1.07  1.09
//   63               0.98  1.02  1.03   0.88  0.96  1.00   1.08  1.04  1.08
//   no windows       1.43  1.46  1.52   0.76  0.81  0.84   1.09  1.13  1.12
// clang-format on
//
// Counted by valgrind --tool=cachegrind --branch-sim=yes over 10^6 random
// pushes, less the drawing of the keys: 0.11 mispredicted branches and 175
// instructions per push with windows, 1.10 and 72 without.  Keys that rise
// to the root every time (descending) predict the plain loop's branch and
// lose by the window's extra work; random keys, the common case, gain a
// third.
const int32_t kWindowFrom = 15;

enum Window { PLACED, GOES_ON, OUT_OF_ORDER };

// (p[i], p[j]), read as plain doubles, which the sanitizers see.
inline __m128d load_two(const double *p, int32_t i, int32_t j) {
  return _mm_set_pd(p[j], p[i]);
}

// Lanes of a where mask is set, of b elsewhere.  A select moves patterns
// unchanged; minpd and maxpd would do here in fewer steps, but they turn
// subnormal keys into zeros when the caller runs with denormals-are-zero.
inline __m128d pick(__m128d mask, __m128d a, __m128d b) {
  return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b));
}

// In words: window () does what four steps of rise () do.  It moves the
// pair (v, w) up past each of the next four ancestors of c whose key is
// greater than v, each passed ancestor's pair one level down, and gives
// PLACED when the pair stopped within the four (written there), GOES_ON
// when it passed all four (c is then the fourth, the hole it goes on
// from), and OUT_OF_ORDER, writing nothing, when the four keys are not in
// heap order among themselves (each no greater than the one below it, no
// NaN), where the plain rise takes over.
//
// One window: the pair (v, w) held out of position c >= kWindowFrom, whose
// ancestors 1 to 4 levels up hold the keys k1 .. k4.  When k4 <= k3 <= k2 <=
// k1 (ordered comparisons: no NaN among them), "kj > v" holds for j = 1 up
// to some r and for no j above, whatever v, so the exchange form passes
// exactly those r: each level j < 4 of the window (level 0 is c) ends with
// the pair of level j + 1 if that one is greater than v, else with (v, w) if
// level j is (always for level 0), else with its own pair.  All four levels
// are written so, and the fourth, if greater than v too, becomes the hole c
// that the pair goes on from.  Keys out of order (the arrays need not be a
// heap) leave the window untouched.
inline Window window(int32_t &c, double v, double w, double *x, double *y) {
  const uint32_t m = static_cast<uint32_t>(c) + 1u;  // ancestor j: m >> j, - 1
  const int32_t a1 = static_cast<int32_t>(m >> 1) - 1;
  const int32_t a2 = static_cast<int32_t>(m >> 2) - 1;
  const int32_t a3 = static_cast<int32_t>(m >> 3) - 1;
  const int32_t a4 = static_cast<int32_t>(m >> 4) - 1;
  const __m128d k12 = load_two(x, a1, a2), k34 = load_two(x, a3, a4);
  const __m128d k23 = _mm_shuffle_pd(k12, k34, 1);
  const __m128d ordered =
      _mm_and_pd(_mm_cmple_pd(k23, k12), _mm_cmple_pd(k34, k23));
  if (_mm_movemask_pd(ordered) != 3) return OUT_OF_ORDER;
  const __m128d held_x = _mm_set1_pd(v), held_y = _mm_set1_pd(w);
  const __m128d all = _mm_castsi128_pd(_mm_set1_epi32(-1));
  // above: level j + 1 is greater than v; here: level j is (level 0: all).
  const __m128d above01 = _mm_cmplt_pd(held_x, k12);
  const __m128d above23 = _mm_cmplt_pd(held_x, k34);
  const __m128d here01 = _mm_unpacklo_pd(all, above01);
  const __m128d here23 = _mm_shuffle_pd(above01, above23, 1);
  const __m128d x01 =
      pick(above01, k12, pick(here01, held_x, _mm_unpacklo_pd(held_x, k12)));
  const __m128d x23 = pick(above23, k34, pick(here23, held_x, k23));
  _mm_store_sd(x + c, x01);
  _mm_storeh_pd(x + a1, x01);
  _mm_store_sd(x + a2, x23);
  _mm_storeh_pd(x + a3, x23);
  const __m128d w12 = load_two(y, a1, a2), w34 = load_two(y, a3, a4);
  const __m128d y01 =
      pick(above01, w12, pick(here01, held_y, _mm_unpacklo_pd(held_y, w12)));
  const __m128d y23 =
      pick(above23, w34, pick(here23, held_y, _mm_shuffle_pd(w12, w34, 1)));
  _mm_store_sd(y + c, y01);
  _mm_storeh_pd(y + a1, y01);
  _mm_store_sd(y + a2, y23);
  _mm_storeh_pd(y + a3, y23);
  c = a4;
  return _mm_movemask_pd(above23) & 2 ? GOES_ON : PLACED;
}

// True only when the parent's key is not greater than v, so that the pair
// stays, and the keys at n - 3 .. n - 1 ascend to v: a branch on it is
// predictable both in ascending runs, where it holds, and for random keys,
// where it seldom does.  Ascending runs would pay more for the window, whose
// stores the next insert must load again.
inline bool stays_in_run(int32_t n, double v, const double *x) {
  const __m128d held = _mm_set1_pd(v);
  const __m128d above = _mm_cmplt_pd(held, load_two(x, (n - 1) / 2, n - 1));
  const __m128d descent =
      _mm_cmplt_pd(load_two(x, n - 2, n - 1), load_two(x, n - 3, n - 2));
  return _mm_movemask_pd(_mm_or_pd(above, descent)) == 0;
}

#endif

// Separate arrays, n >= 1.
void hole_insert(int32_t n, double *x, double *y) {
  const double v = x[n], w = y[n];
  int32_t c = n;
#if defined(__SSE2__)
  if (c >= kWindowFrom) {
    if (stays_in_run(n, v, x)) return;
    do {
      const Window step = window(c, v, w, x, y);
      if (step == PLACED) return;
      if (step == OUT_OF_ORDER) break;
    } while (c >= kWindowFrom);
  }
#endif
  rise(c, v, w, x, y);
}

}  // namespace

extern "C" int32_t heap_insert(int32_t n, double *x, double *y) {
  if (n < 0) return 0;
  if (n == 0) return n + 1;
  switch (layout(x, y, n + 1)) {
    case Layout::SAME:
      break;
    case Layout::OVERLAPPING:
      exchange_insert(n, x, y);
      break;
    case Layout::SEPARATE:
      hole_insert(n, x, y);
      break;
  }
  return n + 1;
}
