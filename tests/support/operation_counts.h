// The table of a queue class's operations held against the checks of
// queues/operation_table.h: for each operation of the backend and each method
// that m-code serves, its name, the counts of arguments and results it
// takes and the texts of their refusals.  Shared by the tests of the
// classes' stores.
#ifndef PAIRHEAP_TESTS_OPERATION_COUNTS_H
#define PAIRHEAP_TESTS_OPERATION_COUNTS_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "operation_table.h"
#include "queue_class.h"
#include "refusal_text.h"

struct OperationCounts {
  const char *name;
  bool operation;  // an operation of the backend; else a method
  int fewest, most;
  std::string takes;  // for an argument count outside [fewest, most]
  int results;
  std::string gives;  // for more results; %d the number asked
};

// The operation (or method) of c's table that the case names: found under
// its name, under its method's name too, refused as an operation when it
// is a method; every count of arguments from 0 to 4 and of results from 0
// to 5 judged as the case says.
inline void expect_counts(queues::Class c, const OperationCounts &k) {
  using queues::Op;
  SCOPED_TRACE(k.name);
  const std::string prefix = std::string(queues::class_name(c)) + ": '";
  const std::size_t length = std::strlen(k.name);
  const Op op = k.operation ? queues::operation(c, k.name, length)
                            : queues::method(c, k.name, length);
  if (k.operation) {
    const char *method = queues::method_name(c, op);
    EXPECT_EQ(queues::method(c, method, std::strlen(method)), op);
  } else {
    EXPECT_EQ(refusal([&] { queues::operation(c, k.name, length); }),
              prefix + k.name + "' is no operation of the backend.");
  }
  for (int given = 0; given <= 4; ++given) {
    const bool fits = given >= k.fewest && given <= k.most &&
                      !(op == Op::kNew && given % 2 == 1);
    EXPECT_EQ(refusal([&] { queues::check_number_of_arguments(c, op, given); }),
              fits ? "accepted" : k.takes)
        << given << " arguments";
  }
  for (int asked = 0; asked <= 5; ++asked) {
    char gives[128];
    std::snprintf(gives, sizeof gives, k.gives.c_str(), asked);
    EXPECT_EQ(refusal([&] { queues::check_number_of_results(c, op, asked); }),
              asked <= k.results ? "accepted" : gives)
        << asked << " results";
  }
}

#endif
