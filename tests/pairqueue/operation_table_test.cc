// The table of the queue classes' operations (queues/operation_table.h):
// each class finds every operation it has by its names, and an operation
// it lacks is a broken invariant that ends the process rather than a call
// that quietly does nothing.
#include "operation_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "queue_class.h"

namespace {

using queues::Class;
using queues::Op;

// The operations only one class has; every other operation both have.
struct OwnCase {
  Op op;
  Class only;
};
constexpr OwnCase kOwn[] = {
    {Op::kPush, Class::kPairQueue}, {Op::kTies, Class::kPairQueue},
    {Op::kUpdate, Class::kIdQueue}, {Op::kDecrease, Class::kIdQueue},
    {Op::kRemove, Class::kIdQueue}, {Op::kHas, Class::kIdQueue},
    {Op::kKey, Class::kIdQueue},
};

bool only_of(Op op, Class *only) {
  for (const OwnCase &k : kOwn)
    if (k.op == op) {
      *only = k.only;
      return true;
    }
  return false;
}

constexpr Class kClasses[] = {Class::kPairQueue, Class::kIdQueue};

TEST(OperationTable, EachClassHasItsOwnAndTheSharedOperations) {
  for (Class c : kClasses)
    for (int k = 0; k < queues::kOperations; ++k) {
      const Op op = static_cast<Op>(k);
      Class only = c;
      const bool has = !only_of(op, &only) || only == c;
      SCOPED_TRACE(std::string(queues::class_name(c)) + " operation " +
                   std::to_string(k));
      ASSERT_EQ(queues::has_operation(c, op), has);
      if (!has) continue;
      const char *method = queues::method_name(c, op);
      EXPECT_EQ(queues::method(c, method, std::strlen(method)), op);
    }
}

// A class's own operation reached through the other class: the checks
// end the process, naming the class, rather than fall back on a row.
TEST(OperationTableDeathTest, AnOperationTheClassLacksAborts) {
#if defined(_WIN32)
  GTEST_SKIP() << "death tests need a fork, which wine's processes lack";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const OwnCase &k : kOwn) {
    const Class other =
        k.only == Class::kIdQueue ? Class::kPairQueue : Class::kIdQueue;
    SCOPED_TRACE(static_cast<int>(k.op));
    const std::string says = std::string(queues::class_name(other)) +
                             ": operation [0-9]+ reached without a case";
    EXPECT_DEATH(queues::method_name(other, k.op), says);
    EXPECT_DEATH(queues::check_number_of_arguments(other, k.op, 0), says);
    EXPECT_DEATH(queues::check_number_of_results(other, k.op, 0), says);
  }
#endif
}

}  // namespace
