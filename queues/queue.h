// A queue of (key, value) pairs as the pairqueue class holds it between
// calls.  Knows no host: the .oct and MEX shims translate host values to
// and from what is declared here.
#ifndef PAIRHEAP_QUEUES_QUEUE_H
#define PAIRHEAP_QUEUES_QUEUE_H

#include <cstdint>

#include "flavour.h"
#include "heap.h"
#include "queue_class.h"

QUEUES_BEGIN

// Arrival numbers a queue gives before it numbers its pairs anew: all of
// arrival_heap.h's 32 bits, four times kMaxPairs.
constexpr uint64_t kArrivalNumbers = uint64_t{1} << 32;

// How a queue orders equal keys.
enum class Ties {
  kAny,      // as the heap's positions fall: the core of heap.h
  kArrival,  // in arrival order: the core of arrival_heap.h
};

// The pairs of a pairqueue, ascending by key with every NaN key after every
// number.  The pairs with a number key are a heap in two arrays of their
// own (keys x, values y, and for kArrival the arrival numbers s, positions
// [0, heap_count())), changed only through a core: for kAny heap.h's
// (heap_build for the pairs it is made from, heap_insert per pushed pair,
// heap_del_min per pop), so without NaN keys it pops, bit for bit, what
// heapify and then popmin give, and pushes leave the arrays heappush
// leaves.  The pairs with a NaN key all tie: they wait apart, in arrival
// order, and leave once no number is left; so a NaN never changes the
// order of the numbers.  Each array's capacity at least doubles and halves
// once three quarters are unused: n pushes cost O(n) in copying, and above
// a small floor the storage is at most four times what the pairs need.
class PairQueue final : public Stored {
 public:
  static constexpr Class kClass = Class::kPairQueue;

  // limit: the most pairs this queue may hold, at most kMaxPairs (tests
  // use smaller ones to reach the boundary without gigabytes); numbers:
  // the arrival numbers it gives before numbering anew, from limit to
  // kArrivalNumbers (tests use few to reach the renumbering).
  explicit PairQueue(int32_t limit = kMaxPairs,
                     uint64_t numbers = kArrivalNumbers);
  ~PairQueue() override;
  PairQueue(const PairQueue &) = delete;
  PairQueue &operator=(const PairQueue &) = delete;

  // Every pair, number keys and NaN keys.
  int32_t count() const { return heap_.count + nan_count(); }
  int32_t heap_count() const { return heap_.count; }
  int32_t nan_count() const { return nan_.end - nan_.head; }
  int32_t capacity() const { return heap_.capacity(); }
  int32_t limit() const { return limit_; }
  Ties ties() const { return ties_; }
  // The storage the queue holds, in bytes.
  int64_t bytes() const override { return heap_.bytes() + nan_.bytes(); }
  // The heap of the number keys, heap_count() pairs each.
  const double *keys() const { return heap_.x; }
  const double *values() const { return heap_.y; }
  // The NaN pairs, nan_count() each, in arrival order.
  const double *nan_keys() const { return nan_.x + nan_.head; }
  const double *nan_values() const { return nan_.y + nan_.head; }
  // The first pair: the heap's root, or, without numbers, the NaN pair that
  // came first.  Requires count() >= 1.
  const double *first_key() const;
  const double *first_value() const;

  // Sets how equal keys leave; requires an empty queue that never held a
  // pair.  false when the memory for it cannot be had (nothing changed).
  bool set_ties(Ties ties);

  enum class Room { kOk, kLimit, kMemory };

  // Room for `more` pairs behind the current ones.  kLimit when count() +
  // more exceeds limit() (more < 0 counts as 0), kMemory when the storage
  // cannot be had; either way the pairs and the storage are as they were.
  // Grows to at least twice the capacity, or, when that cannot be had or
  // when `exact`, exactly to what is needed.
  Room reserve(int64_t more, bool exact = false);

  // The slots behind the heap, capacity() - heap_count() of each, for the
  // caller to fill before push_written, build_written or adopt_written.
  // Valid until the next call that changes the capacity.
  double *key_slots() { return heap_.x + heap_.count; }
  double *value_slots() { return heap_.y + heap_.count; }

  // The pairs the caller wrote to the first `more` slots join the queue, in
  // slot order: those with a NaN key behind the waiting NaN pairs, the
  // others the heap.  When rebuilds(heap_count(), numbers), with numbers the
  // new pairs with a number key, one build takes the old and the new ones
  // behind them, in linear time (for kAny the arrays end as heapify leaves
  // those); otherwise they join one at a time in slot order by the core's
  // insertion (as single pushes).  Requires reserve(more) to have
  // succeeded; kMemory (room for the NaN pairs) leaves the queue as it was.
  Room push_written(int32_t more);

  // A push of `more` pairs onto `count` rebuilds when it brings more than
  // one and at least a third as many as the heap holds: from about there on
  // one build costs less than the single insertions of random keys
  // (bench/push_bench.cc: the two cost the same at 0.3 times the heap).
  static bool rebuilds(int32_t count, int32_t more) {
    return more > 1 && 3 * static_cast<int64_t>(more) >= count;
  }

  // The queue is empty and the caller wrote n pairs to the slots: they
  // become its pairs, by one build.  Requires reserve(n) to have succeeded;
  // kMemory as push_written.
  Room build_written(int32_t n);

  // The same for pairs written in the positions of a saved queue: the
  // number pairs kept in their positions when they are a heap in the
  // queue's order, otherwise built into one.
  Room adopt_written(int32_t n);

  // Takes the first pair out and gives it.  Requires count() >= 1.  Does
  // not shrink the storage (see trim).
  void pop(double *key, double *value);

  // What restore() needs to take back the pops made since.
  struct Mark {
    int32_t heap;
    int32_t nan_head;
  };
  Mark mark() const { return {heap_.count, nan_.head}; }

  // The pairs popped since mark (they stay behind the heap and before the
  // waiting NaN pairs until a push or a trim) join the queue again, the
  // numbers by one build.  Requires no push or trim since.
  void restore(Mark mark);

  // Halves each capacity while three quarters of it are unused (never below
  // a small floor); a failed shrink keeps the storage as it is.
  void trim();

  // This queue becomes a copy of other: same pairs, same positions, same
  // ties.  kMemory leaves this queue as it was.
  Room assign(const PairQueue &other);

 private:
  // Arrays of one capacity, grown and shrunk together.
  struct Arrays {
    double *x = nullptr;
    double *y = nullptr;
    uint32_t *s = nullptr;  // kArrival's heap only
    int32_t cap_x = 0, cap_y = 0, cap_s = 0;
    bool with_s = false;
    int32_t count = 0;  // the heap's pairs
    int32_t head = 0;   // the NaN pairs wait at [head, end)
    int32_t end = 0;

    ~Arrays();
    int32_t capacity() const;
    int64_t bytes() const;
    bool resize(int32_t capacity);
    // Halves the capacity while `used` is below a quarter of it.
    void trim(int32_t used);
    void swap(Arrays &other);
    // The NaN pairs moved to [0, end - head).
    void compact();
  };

  // Room for `more` NaN pairs behind the waiting ones.
  bool nan_room(int32_t more);
  // The numbers' heap over [0, n) built, or the pair at n inserted, by the
  // queue's core.
  void build(int32_t n);
  void insert(int32_t n);
  // Moves the NaN pairs of the `more` slots behind the waiting ones and
  // packs the others at the slots' start; gives how many are left.
  int32_t take_nans(int32_t more);
  // The n pairs at [from, from + n) take the next arrival numbers; when
  // those would reach numbers_, the heap [0, from) is first numbered anew
  // from 0 in its order: `from` pops in place, at most once in
  // kArrivalNumbers - kMaxPairs arrivals, so at most a third of a pop per
  // arrival.
  void number(int32_t from, int32_t n);

  Arrays heap_;
  Arrays nan_;
  uint64_t next_ = 0;  // the arrival number of the next number pair
  uint64_t numbers_;   // how many arrival numbers are given before anew
  int32_t limit_;
  Ties ties_ = Ties::kAny;
};

QUEUES_END

#endif
