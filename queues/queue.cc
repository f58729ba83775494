#include "queue.h"

#include <cstdlib>
#include <cstring>
#include <limits>

PAIRQUEUE_BEGIN
namespace {

// Growth starts at this many pairs, and trimming never goes below it.
constexpr int32_t kFloor = 16;

// realloc keeps the contents up to the smaller size and, for large blocks,
// moves pages instead of copying them; it gives null and leaves the block
// as it was when it cannot.  A capacity of 0 frees the block (realloc to
// 0 bytes may free it and give null, which would read as a failure).
bool reallocate(double **block, int32_t capacity) {
  if (capacity == 0) {
    std::free(*block);
    *block = nullptr;
    return true;
  }
  const uint64_t bytes = static_cast<uint64_t>(capacity) * sizeof(double);
  if (bytes > std::numeric_limits<std::size_t>::max()) return false;
  void *p = std::realloc(*block, static_cast<std::size_t>(bytes));
  if (p == nullptr) return false;
  *block = static_cast<double *>(p);
  return true;
}

}  // namespace

Queue::Queue(int32_t limit)
    : limit_(limit < 0 ? 0 : (limit > kMaxPairs ? kMaxPairs : limit)) {}

Queue::~Queue() {
  std::free(x_);
  std::free(y_);
}

// Both arrays to this capacity (>= count_, > 0), or, when either cannot be
// had, both as they were: a refused growth keeps no memory it could not
// use.  Shrinking a block back keeps its first count_ pairs.
bool Queue::resize(int32_t capacity) {
  const int32_t before = cap_x_;
  if (cap_x_ != capacity) {
    if (!reallocate(&x_, capacity)) return false;
    cap_x_ = capacity;
  }
  if (cap_y_ != capacity && !reallocate(&y_, capacity)) {
    // A grown block goes back (glibc returns a shrunk block's pages);
    // should that shrink fail, the larger block is kept and counted.
    if (cap_x_ > before && reallocate(&x_, before)) cap_x_ = before;
    return false;
  }
  cap_y_ = capacity;
  return true;
}

Queue::Room Queue::reserve(int64_t more, bool exact) {
  if (more < 0) more = 0;
  const int64_t need = count_ + more;
  if (need > limit_) return Room::kLimit;
  if (need <= capacity()) return Room::kOk;
  int64_t target = need;
  if (!exact) {
    const int64_t doubled = 2 * static_cast<int64_t>(capacity());
    if (target < doubled) target = doubled;
    if (target < kFloor) target = kFloor;
    if (target > limit_) target = limit_;
  }
  if (resize(static_cast<int32_t>(target))) return Room::kOk;
  // Where doubling cannot be had, exactly what the call needs may still
  // fit: near the end of memory a push succeeds rather than fails.
  if (target > need && resize(static_cast<int32_t>(need))) return Room::kOk;
  return Room::kMemory;
}

void Queue::push_written(int32_t more) {
  if (rebuilds(count_, more)) {
    heap_build(count_ + more, x_, y_);
  } else {
    for (int32_t k = 0; k < more; ++k) heap_insert(count_ + k, x_, y_);
  }
  count_ += more;
}

void Queue::build_written(int32_t n) {
  heap_build(n, x_, y_);
  count_ = n;
}

void Queue::adopt_written(int32_t n) {
  for (int32_t c = 1; c < n; ++c) {
    if (x_[(c - 1) / 2] > x_[c]) {
      build_written(n);
      return;
    }
  }
  count_ = n;
}

void Queue::pop(double *key, double *value) {
  // heap_del_min moves the smallest pair from position 0 to position
  // count_ - 1, bit for bit.
  count_ = heap_del_min(count_, x_, y_);
  *key = x_[count_];
  *value = y_[count_];
}

void Queue::restore(int32_t held) {
  heap_build(held, x_, y_);
  count_ = held;
}

void Queue::trim() {
  int32_t target = capacity();
  while (target / 2 >= kFloor && count_ < target / 4) target /= 2;
  if (target != capacity()) resize(target);
}

Queue::Room Queue::assign(const Queue &other) {
  const int32_t n = other.count_;
  if (n > capacity() && !resize(n)) return Room::kMemory;
  if (n > 0) {
    std::memcpy(x_, other.x_, static_cast<std::size_t>(n) * sizeof(double));
    std::memcpy(y_, other.y_, static_cast<std::size_t>(n) * sizeof(double));
  }
  count_ = n;
  return Room::kOk;
}

PAIRQUEUE_END
