// Selection of the k first elements of each lane of an array, in a total
// order: the core of mink and maxk.  It knows no host.
//
// A lane is the n elements x[base + t*inner], t = 0..n-1, with base = a +
// o*inner*n for 0 <= a < inner and 0 <= o < outer: the vectors along one
// dimension of a column-major array whose dimensions before it multiply to
// inner and after it to outer.
//
// An order ranks each element by a key (order.key (v), of a type with <
// and ==), smaller first; of two equal keys the element at the smaller t
// comes first.  That makes the order total, so the k first of a lane are
// one set in one sequence: exactly the first k of a stable sort of the
// lane by key.  Every order below sends NaN to one greatest key, so NaN
// comes after every number in both directions, NaNs in their own order of
// t.
//
// select_lanes writes, for every lane and j < min (k, n), the t of the
// lane's j-th element to out[a + j*inner + o*inner*min (k, n)]: the
// layout of the result along the dimension.  It reads every element once
// from memory (the first of a lane again from cache, once its first bar is
// made; a selected one again when it is copied) and never writes x.
//
// How: per lane, candidates (key, t) and a bar made from the k-th of them.  An
// element that does not beat the bar is rejected by one comparison
// (order.beats, on the element as it is: no key is made for it; SSE2 tests a
// block of elements at once where the order allows); one that does becomes a
// candidate.  For k up to HEAP_K the candidates are a max-heap of k, whose root
// is the bar: a new one replaces the root, in O(log k); for k up to
// FIRST_GROUPS under an order that SSE2 tests, the bar is there before the
// scan, made from the bests of groups of the lane's first elements (first_bar,
// first_bars), so that the heap fills with few of them instead of its first
// k.  For larger k they are a buffer of k + max (k, SLACK), cut back to its k
// first (nth_element) when full, which raises the bar; a cut costs O(1) per
// candidate that joined since the last.  So even the worst order (every element
// joins: maxk of ascending data) costs O(n log min (k, HEAP_K)) per lane.  At
// the end the k first are sorted; memory is O(k) per lane.  Lanes along a
// dimension past the first (inner > 1) are scanned up to INNER_BLOCK lanes at a
// time, element t of each in turn, so that memory is read in the order it lies,
// PREFETCH steps asked for ahead.
#ifndef PAIRHEAP_SELECT_H
#define PAIRHEAP_SELECT_H

#include <stdint.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pairheap {

// Which end of the order the k come from.
enum class Extreme { smallest, largest };

// A key of two parts, compared first by hi, then by lo.
struct Key2 {
  uint64_t hi;
  uint64_t lo;
  bool operator<(const Key2& b) const {
    return hi < b.hi || (hi == b.hi && lo < b.lo);
  }
  bool operator==(const Key2& b) const { return hi == b.hi && lo == b.lo; }
};

namespace select_detail {

constexpr uint64_t kNaNKey = std::numeric_limits<uint64_t>::max();

// Keys of numbers stay below kNaNKey; reversal maps them onto [0,
// kNaNKey) backwards, so that NaN stays last.
inline uint64_t reversed(uint64_t key) { return kNaNKey - 1 - key; }

// The bits of a float or double, as an unsigned integer of its width.
template <class F>
using Bits =
    typename std::conditional<sizeof(F) == 8, uint64_t, uint32_t>::type;

// A key rising with the value of a number, -0 and +0 one key; NaN gives
// kNaNKey.
template <class F>
uint64_t float_key(F v) {
  if (std::isnan(v)) return kNaNKey;
  if (v == 0) v = 0;  // -0 ties with +0
  Bits<F> b;
  std::memcpy(&b, &v, sizeof b);
  constexpr Bits<F> sign = Bits<F>(1) << (8 * sizeof(F) - 1);
  return (b & sign) ? Bits<F>(~b) : Bits<F>(b | sign);
}

// The neighbour of the number v (not NaN, not the infinity it moves to)
// toward -Inf (DOWN) or +Inf, as std::nextafter gives it, without its call.
template <bool DOWN, class F>
F next_toward(F v) {
  Bits<F> b;
  std::memcpy(&b, &v, sizeof b);
  constexpr Bits<F> sign = Bits<F>(1) << (8 * sizeof(F) - 1);
  if (v == 0)
    b = DOWN ? Bits<F>(sign | 1) : Bits<F>(1);  // the smallest subnormal
  else if (DOWN == !(b & sign))
    --b;  // toward zero
  else
    ++b;  // away from zero
  std::memcpy(&v, &b, sizeof b);
  return v;
}

// The angle of a complex number in (-pi, pi]: atan2's -pi is pi.
template <class F>
F angle(const std::complex<F>& z) {
  F a = std::arg(z);
  return a == -static_cast<F>(3.14159265358979323846L)
             ? static_cast<F>(3.14159265358979323846L)
             : a;
}

}  // namespace select_detail

// The orders.  Each has key (v), the element's rank, and a bar made from
// the key of the current k-th candidate with beats (v, bar): key
// (v) < that key, the one test every element gets, made on the value where
// the order allows.

// Real numbers by value: floats, doubles, integers, bool and char as the
// platform compares them.
template <class T, Extreme E>
struct ValueOrder {
  static constexpr bool is_float = std::is_floating_point<T>::value;
  // beats is one comparison of the element with the bar.
  static constexpr bool plain = true;
  static constexpr bool smallest = E == Extreme::smallest;
  using Key = uint64_t;
  Key key(T v) const {
    uint64_t k;
    if constexpr (is_float) {
      k = select_detail::float_key(v);
      if (k == select_detail::kNaNKey) return k;
    } else if constexpr (std::is_signed<T>::value) {
      k = static_cast<uint64_t>(static_cast<int64_t>(v)) ^ (uint64_t(1) << 63);
    } else {
      k = static_cast<uint64_t>(v);
    }
    if (E == Extreme::smallest) return k;
    return is_float ? select_detail::reversed(k) : ~k;
  }
  // The number whose key k is (-0 comes back as +0, which bars alike), or
  // NaN: the bar needs no read of the element behind its key.
  T value_of(Key k) const {
    if constexpr (is_float) {
      if (k == select_detail::kNaNKey)
        return std::numeric_limits<T>::quiet_NaN();
      if (E == Extreme::largest) k = select_detail::reversed(k);
      using B = select_detail::Bits<T>;
      constexpr B sign = B(1) << (8 * sizeof(T) - 1);
      B b = static_cast<B>(k);
      b = (b & sign) ? B(b & ~sign) : B(~b);
      T v;
      std::memcpy(&v, &b, sizeof v);
      return v;
    } else {
      if (E == Extreme::largest) k = ~k;
      if constexpr (std::is_signed<T>::value)
        return static_cast<T>(static_cast<int64_t>(k ^ (uint64_t(1) << 63)));
      else
        return static_cast<T>(k);
    }
  }
  // For integers the value itself; for floats the nearest value that
  // beats the k-th (x <= bar, or x >= bar for the largest), or +-Inf when
  // the k-th is NaN, or NaN when nothing beats it: a comparison false for
  // NaN elements, so that they never join a full buffer of numbers.
  using Bar = T;
  Bar bar(Key worst_key) const {
    const T worst = value_of(worst_key);
    if constexpr (is_float) {
      constexpr T inf = std::numeric_limits<T>::infinity();
      const T toward = E == Extreme::smallest ? -inf : inf;
      if (std::isnan(worst)) return -toward;
      if (worst == toward) return std::numeric_limits<T>::quiet_NaN();
      return select_detail::next_toward<E == Extreme::smallest>(worst);
    } else {
      return worst;
    }
  }
  bool beats(T v, Bar b) const {
    if constexpr (is_float)
      return E == Extreme::smallest ? v <= b : v >= b;
    else
      return E == Extreme::smallest ? v < b : v > b;
  }
  // The bar that v (a number, for integers not the last value of T toward
  // the far end) and every element before it in the order beat.
  Bar through(T v) const {
    if constexpr (is_float)
      return v;
    else
      return E == Extreme::smallest ? T(v + 1) : T(v - 1);
  }
};

// Real numbers by magnitude, of equal magnitude the positive (angle 0)
// before the negative (angle pi); -0 is +0.
template <class T, Extreme E>
struct MagnitudeOrder {
  static constexpr bool plain = false;
  static constexpr bool smallest = E == Extreme::smallest;
  using Key = Key2;
  Key key(T v) const {
    Key k;
    if constexpr (std::is_floating_point<T>::value) {
      if (std::isnan(v))
        return {select_detail::kNaNKey, select_detail::kNaNKey};
      k = {select_detail::float_key(std::fabs(v)), uint64_t(v < 0)};
    } else if constexpr (std::is_signed<T>::value) {
      const int64_t w = static_cast<int64_t>(v);
      const uint64_t m =
          w < 0 ? uint64_t(0) - static_cast<uint64_t>(w) : uint64_t(w);
      k = {m, uint64_t(w < 0)};
    } else {
      k = {static_cast<uint64_t>(v), 0};
    }
    if (E == Extreme::largest) {
      // Integer magnitudes fill all 64 bits: no key is left for NaN.
      constexpr bool f = std::is_floating_point<T>::value;
      k.hi = f ? select_detail::reversed(k.hi) : ~k.hi;
      k.lo = f ? select_detail::reversed(k.lo) : ~k.lo;
    }
    return k;
  }
  using Bar = Key;
  Bar bar(Key worst) const { return worst; }
  bool beats(T v, const Bar& b) const { return key(v) < b; }
};

// Complex numbers.  By magnitude, then angle in (-pi, pi] (as sort orders
// them), or by real part, then imaginary part.  A NaN in either part makes
// the element NaN.
enum class ComplexBy { magnitude, real_part };

template <class F, Extreme E, ComplexBy By>
struct ComplexOrder {
  using T = std::complex<F>;
  static constexpr bool plain = false;
  static constexpr bool smallest = E == Extreme::smallest;
  using Key = Key2;
  Key key(const T& v) const {
    if (std::isnan(v.real()) || std::isnan(v.imag()))
      return {select_detail::kNaNKey, select_detail::kNaNKey};
    Key k;
    if (By == ComplexBy::magnitude)
      k = {select_detail::float_key(std::abs(v)),
           select_detail::float_key(select_detail::angle(v))};
    else
      k = {select_detail::float_key(v.real()),
           select_detail::float_key(v.imag())};
    if (E == Extreme::largest) {
      k.hi = select_detail::reversed(k.hi);
      k.lo = select_detail::reversed(k.lo);
    }
    return k;
  }
  using Bar = Key;
  Bar bar(Key worst) const { return worst; }
  bool beats(const T& v, const Bar& b) const { return key(v) < b; }
};

namespace select_detail {

// Measured on 10^7 doubles (k = 5 per column of 1000x10000, k = 10 and
// 1000 of a vector, maxk of 2*10^6 ascending): the heap took 11.4 ms per
// column against the buffer's 24.4 ms (its cuts of a buffer of k + SLACK
// dominate short lanes) and was as fast elsewhere up to k = 64; a slack of
// 16 instead of 64 took 4.3 ms instead of 3.1 ms for k = 1000.  Keeping
// k <= 16 in order instead of in a heap gained nothing measurable.
constexpr int64_t SLACK = 64;
constexpr int64_t HEAP_K = 64;
// Lanes scanned together along a later dimension: element t of 256 lanes
// is 2 KiB of doubles in a row.
constexpr int64_t INNER_BLOCK = 256;
// Steps ahead that a scan of lanes side by side asks memory for: along the
// rows of 10000x1000 doubles, k = 5, 15.0 ms without, 10.8 ms with 2,
// 9.7 ms with 16, 10.4 ms with 32 (blocks of 512 or 1024 lanes were slower
// with each).
constexpr int64_t PREFETCH = 16;
// Elements tested per step of the scan of one lane before any is looked
// at alone: the test of a block compiles to a few vector instructions.
constexpr int64_t SCAN_BLOCK = 16;

// SSE2 for the element types whose plain comparison it has: width
// elements to a register, the element's test of the smallest (down) and of
// the largest (up), the better of an element and a bound for the smallest
// (lower) and the largest (upper), a bound's if the element is NaN, the
// union of two tests (either) and the mask of a test's lanes.
template <class T>
struct Sse {
  static constexpr bool available = false;
};
#if defined(__SSE2__)
// Floats and doubles differ only in the suffix of their instructions.
#define PAIRHEAP_SSE_FLOATING(T, V, WIDTH, SUFFIX)                           \
  template <>                                                                \
  struct Sse<T> {                                                            \
    static constexpr bool available = true;                                  \
    static constexpr int64_t width = WIDTH;                                  \
    static V set1(T b) { return _mm_set1_##SUFFIX(b); }                      \
    static V load(const T* p) { return _mm_loadu_##SUFFIX(p); }              \
    static void store(T* p, V v) { _mm_storeu_##SUFFIX(p, v); }              \
    static V down(V v, V b) { return _mm_cmple_##SUFFIX(v, b); }             \
    static V up(V v, V b) { return _mm_cmpge_##SUFFIX(v, b); }               \
    static V lower(V v, V b) { return _mm_min_##SUFFIX(v, b); }              \
    static V upper(V v, V b) { return _mm_max_##SUFFIX(v, b); }              \
    static V either(V a, V b) { return _mm_or_##SUFFIX(a, b); }              \
    static uint32_t mask(V m) { return uint32_t(_mm_movemask_##SUFFIX(m)); } \
  };
PAIRHEAP_SSE_FLOATING(double, __m128d, 2, pd)
PAIRHEAP_SSE_FLOATING(float, __m128, 4, ps)
#undef PAIRHEAP_SSE_FLOATING
template <>
struct Sse<int32_t> {
  static constexpr bool available = true;
  static constexpr int64_t width = 4;
  static __m128i set1(int32_t b) { return _mm_set1_epi32(b); }
  static __m128i load(const int32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  static void store(int32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
  }
  static __m128i down(__m128i v, __m128i b) { return _mm_cmplt_epi32(v, b); }
  static __m128i up(__m128i v, __m128i b) { return _mm_cmpgt_epi32(v, b); }
  // SSE2 has no minimum of 32-bit integers: a choice by a test.
  static __m128i pick(__m128i m, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
  }
  static __m128i lower(__m128i v, __m128i b) {
    return pick(_mm_cmplt_epi32(v, b), v, b);
  }
  static __m128i upper(__m128i v, __m128i b) {
    return pick(_mm_cmpgt_epi32(v, b), v, b);
  }
  static __m128i either(__m128i a, __m128i b) { return _mm_or_si128(a, b); }
  static uint32_t mask(__m128i m) {
    return uint32_t(_mm_movemask_ps(_mm_castsi128_ps(m)));
  }
};
#endif

// The elements of x[0, SCAN_BLOCK) that beat their bar, as bit j for
// element j: bars[j], or with ONE_BAR the bar *bars for all.  Where the
// order is a plain comparison that SSE2 has, it tests several elements per
// instruction, and makes the mask only when one of them beats (the
// compilers do not vectorize the loop below on their own).
template <bool ONE_BAR, class Order, class T>
uint32_t beating(const Order& order, const T* x,
                 const typename Order::Bar* bars) {
  static_assert(SCAN_BLOCK <= 32, "one bit per element");
  uint32_t hits = 0;
  if constexpr (Order::plain && Sse<T>::available) {
    using V = Sse<T>;
    constexpr int64_t W = V::width;
    const auto one = V::set1(*bars);
    decltype(V::set1(*bars)) tests[SCAN_BLOCK / W];
    for (int64_t j = 0; j < SCAN_BLOCK; j += W) {
      const auto v = V::load(x + j);
      const auto b = ONE_BAR ? one : V::load(bars + j);
      tests[j / W] = Order::smallest ? V::down(v, b) : V::up(v, b);
    }
    if (ONE_BAR) {
      auto any = tests[0];
      for (int64_t j = 1; j < SCAN_BLOCK / W; ++j)
        any = V::either(any, tests[j]);
      if (V::mask(any) == 0) return 0;
    }
    for (int64_t j = 0; j < SCAN_BLOCK; j += W)
      hits |= V::mask(tests[j / W]) << j;
  } else {
    for (int64_t j = 0; j < SCAN_BLOCK; ++j)
      hits |= uint32_t(order.beats(x[j], ONE_BAR ? *bars : bars[j])) << j;
  }
  return hits;
}

// Groups whose best elements make the bar before the scan of a lane, and
// the elements of its start that they cover (a lane of 1000 doubles is in
// the first level of cache once read).
constexpr int64_t FIRST_GROUPS = 16;
constexpr int64_t FIRST_SPAN = 4096;
// Bytes of lanes side by side that their first bars cover, read again at
// once by their scan: along the rows of 10000x1000 doubles, k = 5, blocks of
// 256 lanes, 11.9 ms with 64 steps (128 KiB), 10.1 ms with 256, 9.5 ms with
// 512 (1 MiB, the second level of cache here), 10.4 ms with 1000.
constexpr int64_t FIRST_BYTES = int64_t(1) << 20;

// A bar before the scan of the lane x[0, n), for the kk first: group g
// holds the elements t = g mod FIRST_GROUPS of the lane's first span; the
// kk-th best of the groups' bests is beaten or equalled by at least kk
// elements, so no element it beats is among the kk first, and every
// element that beats or equals it passes the bar.  False where no such bar
// is made (no plain order with SSE2, too few elements or groups, or a
// kk-th best group of NaN only or at the far end of T).  About one vector
// instruction per vector of elements.
template <class Order, class T>
bool first_bar(const Order& order, const T* x, int64_t n, int64_t kk,
               typename Order::Bar& bar) {
  if constexpr (Order::plain && Sse<T>::available) {
    using V = Sse<T>;
    constexpr int64_t G = FIRST_GROUPS, W = V::width;
    const int64_t span = std::min(n, FIRST_SPAN) / G * G;
    if (kk > G || span == 0) return false;
    // The far end: Inf for floats (what NaN leaves a group with), else the
    // extreme of T.
    using L = std::numeric_limits<T>;
    const T far = Order::smallest
                      ? (L::has_infinity ? L::infinity() : L::max())
                      : (L::has_infinity ? -L::infinity() : L::min());
    decltype(V::set1(far)) best[G / W];
    for (auto& b : best) b = V::set1(far);
    for (int64_t t = 0; t < span; t += G)
      for (int64_t j = 0; j < G / W; ++j) {
        const auto v = V::load(x + t + j * W);
        // An element of NaN leaves the bound (the second operand) as it is.
        best[j] = Order::smallest ? V::lower(v, best[j]) : V::upper(v, best[j]);
      }
    T m[G];
    for (int64_t j = 0; j < G / W; ++j) V::store(m + j * W, best[j]);
    std::nth_element(m, m + (kk - 1), m + G,
                     [](T a, T b) { return Order::smallest ? a < b : a > b; });
    if (m[kk - 1] == far) return false;
    bar = order.through(m[kk - 1]);
    return true;
  } else {
    (void)order, (void)x, (void)n, (void)kk, (void)bar;
    return false;
  }
}

// Bars before the scan of m lanes side by side (lane a is x[t * inner +
// a]), for the kk first of each, as first_bar makes them but from kk
// groups per lane (t = g mod kk of the steps in its first FIRST_BYTES), the
// worst of their bests: a test of vectors across the lanes, with no work
// per lane but the bar.  False where any lane of them has no such bar.
template <class Order, class T>
bool first_bars(const Order& order, const T* x, int64_t inner, int64_t m,
                int64_t n, int64_t kk, typename Order::Bar* bars) {
  if constexpr (Order::plain && Sse<T>::available) {
    using V = Sse<T>;
    constexpr int64_t W = V::width;
    if (kk > FIRST_GROUPS) return false;
    // A step takes a line of cache at least.
    const int64_t row = std::max<int64_t>(64, m * int64_t(sizeof(T)));
    const int64_t span = std::min(n, FIRST_BYTES / row) / kk * kk;
    if (span == 0) return false;
    using L = std::numeric_limits<T>;
    const T far = Order::smallest
                      ? (L::has_infinity ? L::infinity() : L::max())
                      : (L::has_infinity ? -L::infinity() : L::min());
    // The better of an element and a best, the best where the element is
    // NaN.
    auto better = [](T v, T b) {
      return (Order::smallest ? v < b : v > b) ? v : b;
    };
    std::unique_ptr<T[]> best(new T[kk * m]);
    std::fill(best.get(), best.get() + kk * m, far);
    const int64_t mv = m / W * W;
    for (int64_t t = 0, g = 0; t < span; ++t, g = g + 1 == kk ? 0 : g + 1) {
      const T* xt = x + t * inner;
      T* bg = best.get() + g * m;
      if (t + PREFETCH < n)
        for (int64_t a = 0; a < m; a += 64 / sizeof(T))
          __builtin_prefetch(xt + PREFETCH * inner + a);
      for (int64_t a = 0; a < mv; a += W) {
        const auto v = V::load(xt + a), b = V::load(bg + a);
        V::store(bg + a, Order::smallest ? V::lower(v, b) : V::upper(v, b));
      }
      for (int64_t a = mv; a < m; ++a) bg[a] = better(xt[a], bg[a]);
    }
    for (int64_t a = 0; a < m; ++a) {
      T worst = best[a];
      for (int64_t g = 1; g < kk; ++g)
        worst =
            better(worst, best[g * m + a]) == worst ? best[g * m + a] : worst;
      if (worst == far) return false;
      bars[a] = order.through(worst);
    }
    return true;
  } else {
    (void)order, (void)x, (void)inner, (void)m, (void)n, (void)kk, (void)bars;
    return false;
  }
}

template <class Order>
struct Candidate {
  typename Order::Key key;
  int64_t t;
  bool operator<(const Candidate& b) const {
    return key < b.key || (key == b.key && t < b.t);
  }
};

}  // namespace select_detail

// See the top of the file.  Requires n >= 0, inner >= 1, outer >= 0,
// k >= 0; out has room for inner * min (k, n) * outer positions, and so has
// values, where not null, for the elements at them, copied from x while
// each lane is still in cache.
template <class T, class Order>
void select_lanes(const T* x, int64_t inner, int64_t n, int64_t outer,
                  int64_t k, const Order& order, int64_t* out,
                  T* values = nullptr) {
  using Candidate = select_detail::Candidate<Order>;
  using Bar = typename Order::Bar;
  constexpr int64_t S = select_detail::SCAN_BLOCK;
  const int64_t kk = std::min(k, n);
  if (kk == 0 || inner == 0 || outer == 0) return;
  // Capacity of a buffer: every element when that is no more.
  const int64_t slack = std::max(kk, select_detail::SLACK);
  const int64_t cap = n - kk <= slack ? n : kk + slack;
  const int64_t block =
      inner == 1
          ? 1
          : std::max<int64_t>(1, std::min<int64_t>(select_detail::INNER_BLOCK,
                                                   (int64_t(1) << 22) / cap));
  const int64_t lanes = std::min(block, inner);
  constexpr int64_t PREFETCH = select_detail::PREFETCH;
  // Lane a's buffer is buffers[a], its bar bars[a]: the bars side by side,
  // so that one step of the scan tests S lanes at once.
  std::vector<std::vector<Candidate>> buffers(lanes);
  for (auto& b : buffers) b.reserve(cap);
  std::unique_ptr<Bar[]> bars(new Bar[lanes]());  // no std::vector<bool>

  // Cuts a full buffer back to its kk first and raises its bar.
  auto cut = [&](int64_t a) {
    auto& b = buffers[a];
    std::nth_element(b.begin(), b.begin() + (kk - 1), b.end());
    b.resize(kk);
    const Candidate& worst = b[kk - 1];
    bars[a] = order.bar(worst.key);
  };
  // Small k: the buffer is a max-heap of the kk first once it holds kk.
  const bool heap = kk <= select_detail::HEAP_K && cap != n;
  auto join = [&](int64_t a, const T* lane_x, int64_t t)
      __attribute__((always_inline)) {
    auto& b = buffers[a];
    const Candidate c{order.key(lane_x[t * inner]), t};
    if (heap && static_cast<int64_t>(b.size()) == kk) {
      // Sift c down from the root, which it replaces.
      int64_t p = 0;
      for (;;) {
        int64_t l = 2 * p + 1;
        if (l >= kk) break;
        if (l + 1 < kk && b[l] < b[l + 1]) ++l;
        if (!(c < b[l])) break;
        b[p] = b[l];
        p = l;
      }
      b[p] = c;
      bars[a] = order.bar(b[0].key);
      return;
    }
    b.push_back(c);
    if (heap && static_cast<int64_t>(b.size()) == kk) {
      std::make_heap(b.begin(), b.end());
      bars[a] = order.bar(b[0].key);
      return;
    }
    if (static_cast<int64_t>(b.size()) == cap) cut(a);
  };
  auto finish = [&](int64_t a, const T* lane_x, int64_t r) {
    auto& b = buffers[a];
    if (static_cast<int64_t>(b.size()) > kk) {
      std::nth_element(b.begin(), b.begin() + (kk - 1), b.end());
      b.resize(kk);
    }
    std::sort(b.begin(), b.end());
    for (int64_t j = 0; j < kk; ++j) out[r + j * inner] = b[j].t;
    if (values)
      for (int64_t j = 0; j < kk; ++j)
        values[r + j * inner] = lane_x[b[j].t * inner];
    b.clear();
  };

  for (int64_t o = 0; o < outer; ++o) {
    const T* xo = x + o * inner * n;
    const int64_t r0 = o * inner * kk;
    for (int64_t a0 = 0; a0 < inner; a0 += block) {
      const int64_t m = std::min(block, inner - a0);
      const T* xa = xo + a0;
      // Joined without a test, but for a lane alone that has a bar before
      // its scan.
      int64_t first = heap ? kk : std::min(cap, n);
      if (heap &&
          (inner == 1 ? select_detail::first_bar(order, xa, n, kk, bars[0])
                      : select_detail::first_bars(order, xa, inner, m, n, kk,
                                                  bars.get())))
        first = 0;
      for (int64_t t = 0; t < first; ++t)
        for (int64_t a = 0; a < m; ++a) join(a, xa + a, t);
      if (inner == 1) {
        // Elements of x from the lane's first to the last of x.
        const int64_t rest = (outer - o) * n;
        int64_t t = first;
        // An element that missed the bar misses every later, higher bar:
        // only the hits are tested again, against the bar they meet.
        for (; t + S <= n; t += S) {
          // A scan behind a first bar reads what that bar's pass brought
          // into cache; the pass over the next span is asked for now.
          if (first == 0 && t + select_detail::FIRST_SPAN < rest)
            for (int64_t b = 0; b < S; b += 64 / sizeof(T))
              __builtin_prefetch(xa + t + b + select_detail::FIRST_SPAN, 0, 2);
          for (uint32_t h =
                   select_detail::beating<true>(order, xa + t, bars.get());
               h != 0; h &= h - 1) {
            const int64_t j = t + __builtin_ctz(h);
            if (order.beats(xa[j], bars[0])) join(0, xa, j);
          }
        }
        for (; t < n; ++t)
          if (order.beats(xa[t], bars[0])) join(0, xa, t);
      } else {
        for (int64_t t = first; t < n; ++t) {
          const T* xt = xa + t * inner;
          // Steps are inner elements apart, too far for the hardware to
          // see a stream: the lines of a later step are asked for now.
          if (t + PREFETCH < n)
            for (int64_t a = 0; a < m; a += 64 / sizeof(T))
              __builtin_prefetch(xt + PREFETCH * inner + a);
          int64_t a = 0;
          for (; a + S <= m; a += S)
            for (uint32_t h = select_detail::beating<false>(order, xt + a,
                                                            bars.get() + a);
                 h != 0; h &= h - 1) {
              const int64_t j = a + __builtin_ctz(h);
              join(j, xa + j, t);  // each lane joins once per step
            }
          for (; a < m; ++a)
            if (order.beats(xt[a], bars[a])) join(a, xa + a, t);
        }
      }
      for (int64_t a = 0; a < m; ++a) finish(a, xa + a, r0 + a0 + a);
    }
  }
}

}  // namespace pairheap

#endif
