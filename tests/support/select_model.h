// The model of the selection (core/select.h) that its test and its fuzzer
// hold it against: per lane, a stable sort by a comparison written out
// plainly, cut after k.  Deliberately simple: no keys, no bar, no buffer.
#ifndef PAIRHEAP_SELECT_MODEL_H
#define PAIRHEAP_SELECT_MODEL_H

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "select.h"

namespace select_model {

using pairheap::ComplexBy;
using pairheap::Extreme;

// The model's comparisons: "a comes before b".  NaN after every number;
// for the largest, numbers in reverse.
template <class T>
bool is_nan(const T& v) {
  if constexpr (std::is_floating_point<T>::value)
    return std::isnan(v);
  else
    return false;
}

template <class T>
bool value_before(Extreme e, T a, T b) {
  if (is_nan(a)) return false;
  if (is_nan(b)) return true;
  return e == Extreme::smallest ? a < b : b < a;
}

// Magnitude as a wide number, and the angle as 0 (positive or zero) or 1
// (negative).
template <class T>
long double magnitude(T v) {
  if constexpr (std::is_floating_point<T>::value)
    return std::fabs(static_cast<long double>(v));
  else if constexpr (std::is_signed<T>::value)
    return v < 0 ? -static_cast<long double>(v) : static_cast<long double>(v);
  else
    return static_cast<long double>(v);
}

template <class T>
bool magnitude_before(Extreme e, T a, T b) {
  if (is_nan(a)) return false;
  if (is_nan(b)) return true;
  const long double ma = magnitude(a), mb = magnitude(b);
  const int sa = a < 0, sb = b < 0;
  if (ma != mb) return e == Extreme::smallest ? ma < mb : mb < ma;
  return e == Extreme::smallest ? sa < sb : sb < sa;
}

template <class F>
bool complex_before(Extreme e, ComplexBy by, std::complex<F> a,
                    std::complex<F> b) {
  auto nan = [](std::complex<F> z) {
    return std::isnan(z.real()) || std::isnan(z.imag());
  };
  if (nan(a)) return false;
  if (nan(b)) return true;
  auto parts = [by](std::complex<F> z) {
    if (by == ComplexBy::real_part) return std::make_pair(z.real(), z.imag());
    F angle = std::arg(z);
    if (angle == -static_cast<F>(3.14159265358979323846L))
      angle = static_cast<F>(3.14159265358979323846L);
    return std::make_pair(std::abs(z), angle);
  };
  auto pa = parts(a), pb = parts(b);
  if (e == Extreme::largest) std::swap(pa, pb);
  return pa.first < pb.first || (pa.first == pb.first && pa.second < pb.second);
}

// The model: per lane, the t of a stable sort by BEFORE, the first k.
// Elements in a block of their own (std::vector<bool> holds no array of
// bool).
template <class T>
using Elements = std::unique_ptr<T[]>;

template <class T, class Before>
std::vector<int64_t> model(const Elements<T>& x, int64_t inner, int64_t n,
                           int64_t outer, int64_t k, Before before) {
  const int64_t kk = std::min(k, n);
  std::vector<int64_t> out(inner * kk * outer);
  for (int64_t o = 0; o < outer; ++o)
    for (int64_t a = 0; a < inner; ++a) {
      const T* lane = x.get() + a + o * inner * n;
      std::vector<int64_t> t(n);
      for (int64_t i = 0; i < n; ++i) t[i] = i;
      std::stable_sort(t.begin(), t.end(), [&](int64_t i, int64_t j) {
        return before(lane[i * inner], lane[j * inner]);
      });
      for (int64_t j = 0; j < kk; ++j)
        out[a + j * inner + o * inner * kk] = t[j];
    }
  return out;
}

}  // namespace select_model

#endif
