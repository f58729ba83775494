// The fuzzers' view of their input: read front to back; past its end every
// read gives 0, so any input, the empty one too, is a whole program.  With
// it, the generator that stretches a seed read from the input into longer
// arrays, and the doubles those arrays are drawn from.
#ifndef PAIRHEAP_FUZZ_READER_H
#define PAIRHEAP_FUZZ_READER_H

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "double_bits.h"

class Reader {
 public:
  Reader(const uint8_t *data, size_t size) : p_(data), end_(data + size) {}
  uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
  uint64_t u64() {
    uint64_t v = 0;
    for (int k = 0; k < 8; ++k) v |= static_cast<uint64_t>(byte()) << (8 * k);
    return v;
  }
  bool done() const { return p_ >= end_; }

 private:
  const uint8_t *p_;
  const uint8_t *end_;
};

// splitmix64: the next number of the sequence of seed s.
inline uint64_t splitmix(uint64_t &s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keys and values: ties, signed zeros, infinities, NaNs with payloads, a
// signalling NaN, a subnormal.
const double kDoubles[] = {1,
                           2,
                           2,
                           3,
                           -1,
                           0.5,
                           0.0,
                           -0.0,
                           INFINITY,
                           -INFINITY,
                           from_bits(0x7FF8000000000000ull),
                           from_bits(0xFFF800000000BEEFull),
                           from_bits(0x7FF0000000000001ull),
                           from_bits(1)};
constexpr int kDoubleCount = sizeof kDoubles / sizeof kDoubles[0];

#endif
