// The checks of the queue layer (queues/refusal.h and the checks) called in
// tests without a host: the refusal a call raises, and the arrays a host would
// describe to them.
#ifndef PAIRHEAP_TESTS_REFUSAL_TEXT_H
#define PAIRHEAP_TESTS_REFUSAL_TEXT_H

#include <cstdint>
#include <string>

#include "argument_checks.h"
#include "refusal.h"

// The text a call raises, or "accepted".
template <class F>
std::string refusal(F f) {
  try {
    f();
  } catch (const queues::Refusal &r) {
    return r.text();
  }
  return "accepted";
}

// The identifier of the refusal a call raises ("CLASS:KIND"), or
// "accepted".
template <class F>
std::string refusal_id(F f) {
  try {
    f();
  } catch (const queues::Refusal &r) {
    return r.id();
  }
  return "accepted";
}

// An array argument as a host describes it.
inline queues::Arg array(queues::Arg::Kind kind, const char *cls, int64_t rows,
                         int64_t cols, bool complex = false) {
  return queues::Arg{kind, cls, complex, rows, cols, rows * cols};
}

inline queues::Arg doubles(int64_t rows, int64_t cols) {
  return array(queues::Arg::Kind::kNumeric, "double", rows, cols);
}

#endif
