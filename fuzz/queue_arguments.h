// The arguments that the queue fuzzers pass, made from their input, each
// with what the model of the queues knows of it.
#ifndef PAIRHEAP_FUZZ_QUEUE_ARGUMENTS_H
#define PAIRHEAP_FUZZ_QUEUE_ARGUMENTS_H

#include <cstdint>
#include <string>
#include <vector>

#include "array.h"
#include "fuzz_reader.h"

// The most pairs one pairqueue may hold, and the most ids one call of an
// idqueue takes.
constexpr int64_t kLimit = int64_t{1} << 30;

// An argument with what the model knows of it: the class's verdict and
// the doubles its elements stand for.
struct Argument {
  standin::ArrayPtr array;
  enum Kind { kNumeric, kLogical, kOther } kind = kNumeric;
  std::string class_name = "double";
  bool complex = false;
  int64_t numel = 0;
  std::vector<double> doubles;  // for the accepted kinds
};

// An argument of any class, shape and count of elements, as two bytes of
// the input say; its values are drawn from seed, out of the `count`
// doubles of `values` (integer classes: whole numbers from 0 to 8).  Converted
// as the hosts convert: integers exactly (the values are small), single by a
// float cast, logical to 0 or 1, sparse with its zeros (-0 is not stored).
Argument make_argument(Reader &in, uint64_t &seed,
                       const double *values = kDoubles,
                       int count = kDoubleCount);

#endif
