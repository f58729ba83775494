// A queue of (key, value) pairs as the pairqueue class holds it between
// calls.  Knows no host: the .oct and MEX shims translate host values to
// and from what is declared here.
#ifndef PAIRHEAP_PAIRQUEUE_QUEUE_H
#define PAIRHEAP_PAIRQUEUE_QUEUE_H

#include <cstdint>

#include "flavour.h"
#include "heap.h"

PAIRQUEUE_BEGIN

// The classes whose queues a registry holds.
enum class Class { kPairQueue, kIdQueue };

// The host's name of a class's objects, which begins its refusals.
constexpr const char *class_name(Class c) {
  return c == Class::kIdQueue ? "idqueue" : "pairqueue";
}

constexpr bool same_name(const char *a, const char *b) {
  return *a == *b && (*a == '\0' || same_name(a + 1, b + 1));
}

// The class of this name; in a constant expression, a name of no class
// fails to compile.  (C++11 constexpr: the plug-ins that build_mex makes
// may be compiled as C++11.)
constexpr Class class_of(const char *name) {
  return same_name(name, class_name(Class::kPairQueue)) ? Class::kPairQueue
         : same_name(name, class_name(Class::kIdQueue))
             ? Class::kIdQueue
             : throw "no queue class";
}

// What a registry holds of a queue of any class.
class Stored {
 public:
  virtual ~Stored() = default;
  // The storage the queue holds, in bytes.
  virtual int64_t bytes() const = 0;
};

// Most pairs a queue holds: the core's limit.
constexpr int32_t kMaxPairs = HEAP_MAX_COUNT;

// A heap in the sense of heap.h (keys x, values y, positions [0, count)) in
// two arrays of its own, changed only through the core: heap_build for the
// pairs it is made from, heap_insert per pushed pair, heap_del_min per pop.
// So it pops, bit for bit, what heapify and then popmin give, and pushes
// leave the arrays heappush leaves.  Capacity at least doubles and halves
// once three quarters are unused: n pushes cost O(n) in copying, and above
// a small floor the storage is at most four times what the pairs need.
class Queue final : public Stored {
 public:
  static constexpr Class kClass = Class::kPairQueue;

  // limit: the most pairs this queue may hold, at most kMaxPairs (tests
  // use smaller ones to reach the boundary without gigabytes).
  explicit Queue(int32_t limit = kMaxPairs);
  ~Queue() override;
  Queue(const Queue &) = delete;
  Queue &operator=(const Queue &) = delete;

  int32_t count() const { return count_; }
  int32_t capacity() const { return cap_x_ < cap_y_ ? cap_x_ : cap_y_; }
  int32_t limit() const { return limit_; }
  // The storage the queue holds, in bytes: both arrays' capacity.
  int64_t bytes() const override {
    return (static_cast<int64_t>(cap_x_) + cap_y_) *
           static_cast<int64_t>(sizeof(double));
  }
  // The heap arrays, count() pairs each.
  const double *keys() const { return x_; }
  const double *values() const { return y_; }

  enum class Room { kOk, kLimit, kMemory };

  // Room for `more` pairs behind the current ones.  kLimit when count() +
  // more exceeds limit() (more < 0 counts as 0), kMemory when the storage
  // cannot be had; either way the pairs and the storage are as they were.
  // Grows to at least twice the capacity, or, when that cannot be had or
  // when `exact`, exactly to what is needed.
  Room reserve(int64_t more, bool exact = false);

  // The slots behind the heap, capacity() - count() of each, for the caller
  // to fill before push_written or build_written.  Valid until the next
  // call that changes the capacity.
  double *key_slots() { return x_ + count_; }
  double *value_slots() { return y_ + count_; }

  // The pairs the caller wrote to the first `more` slots join the heap.
  // When rebuilds(count(), more), heap_build takes the old pairs and the
  // new ones behind them, in linear time: the arrays end as heapify leaves
  // those.  Otherwise they join one at a time in slot order, each by
  // heap_insert: the arrays end as `more` single pushes leave them.
  // Requires reserve(more) to have succeeded.
  void push_written(int32_t more);

  // A push of `more` pairs onto `count` rebuilds when it brings more than
  // one and at least a third as many as the heap holds: from about there on
  // one build costs less than the single insertions of random keys
  // (bench/push_bench.cc: the two cost the same at 0.3 times the heap).
  static bool rebuilds(int32_t count, int32_t more) {
    return more > 1 && 3 * static_cast<int64_t>(more) >= count;
  }

  // The queue is empty and the caller wrote n pairs to the slots: they
  // become its heap by heap_build.  Requires reserve(n) to have succeeded.
  void build_written(int32_t n);

  // The same for pairs written in heap positions (a saved queue's): kept
  // as they are when they are in heap order as heap.h states it (no parent
  // key greater than a child's), otherwise built into a heap.
  void adopt_written(int32_t n);

  // Takes the smallest pair out by heap_del_min and gives it.  Requires
  // count() >= 1.  Does not shrink the storage (see trim).
  void pop(double *key, double *value);

  // The pairs popped since the queue held `held` (they stay behind the
  // heap until a push or a trim) join it again by heap_build.  Requires no
  // push or trim since, and held >= count().
  void restore(int32_t held);

  // Halves the capacity while three quarters of it are unused (never below
  // a small floor); a failed shrink keeps the storage as it is.
  void trim();

  // This queue becomes a copy of other, same pairs in the same positions.
  // kMemory leaves this queue as it was.
  Room assign(const Queue &other);

 private:
  bool resize(int32_t capacity);

  double *x_ = nullptr;
  double *y_ = nullptr;
  int32_t count_ = 0;
  int32_t cap_x_ = 0;
  int32_t cap_y_ = 0;
  int32_t limit_;
};

PAIRQUEUE_END

#endif
