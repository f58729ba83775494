// Doubles as their bit patterns, for the tests and fuzzers that compare
// arrays exactly: NaN payloads, signalling NaNs and signed zeros told apart.
//
// from_bits gives its double by value, which on 32-bit x86 quiets a
// signalling NaN (core/heap.h): wherever signalling NaNs are made or read,
// use the array forms, which copy memory only.
#ifndef PAIRHEAP_TESTS_DOUBLE_BITS_H
#define PAIRHEAP_TESTS_DOUBLE_BITS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

inline uint64_t bits(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

inline double from_bits(uint64_t u) {
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

// The patterns of p[0, count).
inline std::vector<uint64_t> bits(const double *p, std::size_t count) {
  std::vector<uint64_t> b(count);
  if (count > 0) std::memcpy(b.data(), p, count * sizeof(double));
  return b;
}

inline std::vector<uint64_t> bits(const std::vector<double> &v) {
  return bits(v.data(), v.size());
}

// The doubles of these patterns.
inline std::vector<double> from_bits(const std::vector<uint64_t> &b) {
  std::vector<double> v(b.size());
  if (!b.empty()) std::memcpy(v.data(), b.data(), b.size() * sizeof(double));
  return v;
}

#endif
