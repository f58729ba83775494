// The registry's cases that hold for the queues of every class alike (ids,
// release, pending queues, tags), one typed test body run for each class.
// A class's store test gives its traits T and instantiates the suite:
//   T::Stored      the class's queue (queues::PairQueue, queues::IdQueue)
//   T::kClass      its queues::Class
//   T::grow(q, n)  gives q room for n entries; the bytes q then holds
#ifndef PAIRHEAP_TESTS_REGISTRY_CASES_H
#define PAIRHEAP_TESTS_REGISTRY_CASES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "registry.h"
#include "special_doubles.h"

// A registry that holds two queues of the class, a and b.
template <class T>
class RegistryOfAClass : public ::testing::Test {
 protected:
  using Stored = typename T::Stored;
  queues::Registry r;
  double a[2], b[2];
  Stored *qa = r.create<Stored>(a);
  Stored *qb = r.create<Stored>(b);
};

TYPED_TEST_SUITE_P(RegistryOfAClass);

// An id reaches only its live queue: ids that no live queue of the class
// was given find nothing and release nothing, and numbers are never given
// again, not even after everything went.
TYPED_TEST_P(RegistryOfAClass, IdsReachOnlyTheirLiveQueue) {
  using Stored = typename TypeParam::Stored;
  const queues::Class c = TypeParam::kClass;
  queues::Registry &r = this->r;
  double *a = this->a, *b = this->b;
  Stored *qa = this->qa, *qb = this->qb;
  ASSERT_TRUE(qa != nullptr && qb != nullptr && qa != qb);
  EXPECT_EQ(a[0], r.tag());
  EXPECT_EQ(b[0], r.tag());
  EXPECT_EQ(a[1], 1);
  EXPECT_EQ(b[1], 2);
  EXPECT_EQ(r.find<Stored>(a, 2), qa);
  EXPECT_EQ(r.find<Stored>(b, 2), qb);
  EXPECT_EQ(r.live(c), 2u);
  EXPECT_EQ(r.bytes(c), 0);

  const struct {
    const char *name;
    std::vector<double> id;
  } strangers[] = {
      {"another tag", {r.tag() + 1, 1}},
      {"number 0", {r.tag(), 0}},
      {"a number never given", {r.tag(), 3}},
      {"a negative number", {r.tag(), -1}},
      {"a fraction", {r.tag(), 1.5}},
      {"NaN", {r.tag(), kNaN}},
      {"NaN tag", {kNaN, 1}},
      {"infinite number", {r.tag(), kInf}},
      {"one element", {r.tag()}},
      {"three elements", {r.tag(), 1, 1}},
      {"empty", {}},
  };
  for (const auto &s : strangers) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(r.find<Stored>(s.id.data(), s.id.size()), nullptr);
    r.release(c, s.id.data(), s.id.size());
    EXPECT_EQ(r.live(c), 2u);
  }
  EXPECT_EQ(r.find<Stored>(nullptr, 2), nullptr);

  r.release(c, a, 2);
  EXPECT_EQ(r.find<Stored>(a, 2), nullptr);
  EXPECT_EQ(r.find<Stored>(b, 2), qb);
  r.release(c, a, 2);  // again: nothing
  EXPECT_EQ(r.live(c), 1u);

  r.release_all();
  EXPECT_EQ(r.live(c), 0u);
  EXPECT_EQ(r.find<Stored>(b, 2), nullptr);
  double d[2];
  ASSERT_NE(r.create<Stored>(d), nullptr);
  EXPECT_EQ(d[1], 3);
  EXPECT_EQ(r.find<Stored>(a, 2), nullptr);
  EXPECT_EQ(r.find<Stored>(b, 2), nullptr);
}

// The bytes of a class are those its live queues hold.
TYPED_TEST_P(RegistryOfAClass, CountsTheBytesOfItsQueues) {
  const queues::Class c = TypeParam::kClass;
  ASSERT_TRUE(this->qa != nullptr && this->qb != nullptr);
  EXPECT_EQ(this->r.bytes(c), 0);
  const int64_t grown = TypeParam::grow(*this->qa, 10);
  const int64_t held = grown + TypeParam::grow(*this->qb, 3);
  EXPECT_GT(grown, 0);
  EXPECT_EQ(this->r.bytes(c), held);
  this->r.release(c, this->a, 2);
  EXPECT_EQ(this->r.bytes(c), held - grown);
}

// A queue stays pending from create() to claim(); release_pending() takes
// back only that one.
TYPED_TEST_P(RegistryOfAClass, ReleasesOnlyThePendingQueue) {
  using Stored = typename TypeParam::Stored;
  queues::Registry r;
  double a[2], b[2];
  ASSERT_NE(r.create<Stored>(a), nullptr);
  r.claim();
  r.release_pending();
  EXPECT_NE(r.find<Stored>(a, 2), nullptr);
  ASSERT_NE(r.create<Stored>(b), nullptr);
  r.release_pending();
  EXPECT_EQ(r.find<Stored>(b, 2), nullptr);
  EXPECT_NE(r.find<Stored>(a, 2), nullptr);
  r.release_pending();
  EXPECT_EQ(r.live(TypeParam::kClass), 1u);
}

// A registry made later (a backend loaded again) has another tag, so the
// ids of the first reach nothing in it.
TYPED_TEST_P(RegistryOfAClass, TwoRegistriesShareNoId) {
  using Stored = typename TypeParam::Stored;
  queues::Registry first;
  double id[2];
  ASSERT_NE(first.create<Stored>(id), nullptr);
  queues::Registry second;
  double other[2];
  ASSERT_NE(second.create<Stored>(other), nullptr);
  EXPECT_NE(first.tag(), second.tag());
  EXPECT_GT(second.tag(), first.tag());
  EXPECT_EQ(other[1], id[1]);
  EXPECT_EQ(second.find<Stored>(id, 2), nullptr);
  EXPECT_EQ(first.find<Stored>(other, 2), nullptr);
}

REGISTER_TYPED_TEST_SUITE_P(RegistryOfAClass, IdsReachOnlyTheirLiveQueue,
                            CountsTheBytesOfItsQueues,
                            ReleasesOnlyThePendingQueue,
                            TwoRegistriesShareNoId);

#endif
