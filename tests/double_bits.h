// Doubles as their bit patterns, for the tests and fuzzers that compare
// arrays exactly: NaN payloads, signalling NaNs and signed zeros told apart.
#ifndef PAIRHEAP_TESTS_DOUBLE_BITS_H
#define PAIRHEAP_TESTS_DOUBLE_BITS_H

#include <cstdint>
#include <cstring>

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

#endif
