// The quiet NaN and the infinity of the queue tests' keys.
#ifndef PAIRHEAP_TESTS_SPECIAL_DOUBLES_H
#define PAIRHEAP_TESTS_SPECIAL_DOUBLES_H

#include <limits>

inline const double kNaN = std::numeric_limits<double>::quiet_NaN();
inline const double kInf = std::numeric_limits<double>::infinity();

#endif
