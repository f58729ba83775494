#include "heap.h"

namespace {

// Exchange of one position pair in both vectors, keys first.  Plain
// assignments of doubles copy the 64-bit pattern on every target we build for
// (no x87 loads), so payloads and signed zeros survive.
inline void exchange(double *x, double *y, int32_t i, int32_t j) {
  double t = x[i];
  x[i] = x[j];
  x[j] = t;
  t = y[i];
  y[i] = y[j];
  y[j] = t;
}

}  // namespace

extern "C" void heap_sift(int32_t r, int32_t L, double *x, double *y) {
  for (;;) {
    int32_t c = 2 * r + 1;
    if (c > L) return;
    if (c < L && x[c] > x[c + 1]) ++c;  // ties and NaN keep the left child
    if (x[c] >= x[r]) return;           // NaN on either side goes on
    exchange(x, y, r, c);
    r = c;
  }
}

extern "C" void heap_build(int32_t n, double *x, double *y) {
  for (int32_t k = n / 2; k >= 0; --k) heap_sift(k, n - 1, x, y);
}

extern "C" int32_t heap_del_min(int32_t n, double *x, double *y) {
  if (n < 1) return 0;
  exchange(x, y, 0, n - 1);
  heap_sift(0, n - 2, x, y);
  return n - 1;
}
