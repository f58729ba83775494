// The plain exchange form of the heap operations, kept deliberately simple:
// the model the core is checked against, bit for bit.  Same contracts as
// heap.h; the only difference allowed is speed.
#ifndef PAIRHEAP_REFERENCE_HEAP_H
#define PAIRHEAP_REFERENCE_HEAP_H

#include <cstdint>
#include <utility>

namespace reference {

inline void sift(int32_t r, int32_t last, double *x, double *y) {
  for (int32_t c = 2 * r + 1; c <= last; r = c, c = 2 * r + 1) {
    if (c < last && x[c] > x[c + 1]) ++c;
    if (x[c] >= x[r]) return;
    std::swap(x[r], x[c]);
    std::swap(y[r], y[c]);
  }
}

inline void build(int32_t n, double *x, double *y) {
  for (int32_t k = n / 2; k >= 0; --k) sift(k, n - 1, x, y);
}

inline int32_t del_min(int32_t n, double *x, double *y) {
  if (n < 1) return 0;
  std::swap(x[0], x[n - 1]);
  std::swap(y[0], y[n - 1]);
  sift(0, n - 2, x, y);
  return n - 1;
}

// Sift-up of the pair at position n into the heap [0, n).
inline int32_t insert(int32_t n, double *x, double *y) {
  if (n < 0) return 0;
  for (int32_t c = n, p; c > 0 && x[p = (c - 1) / 2] > x[c]; c = p) {
    std::swap(x[p], x[c]);
    std::swap(y[p], y[c]);
  }
  return n + 1;
}

// A push of `more` pairs written behind the heap [0, n): one build of the
// n + more pairs when 3 more >= n (and more > 1), otherwise one insertion
// each, in turn.
inline int32_t push_block(int32_t n, int32_t more, double *x, double *y) {
  if (more > 1 && 3 * static_cast<int64_t>(more) >= n) {
    build(n + more, x, y);
  } else {
    for (int32_t j = 0; j < more; ++j) insert(n + j, x, y);
  }
  return n + more;
}

}  // namespace reference

#endif
