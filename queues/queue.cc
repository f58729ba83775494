#include "queue.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "arrival_heap.h"

QUEUES_BEGIN
namespace {

// Growth starts at this many pairs, and trimming never goes below it.
constexpr int32_t kFloor = 16;

// realloc keeps the contents up to the smaller size and, for large blocks,
// moves pages instead of copying them; it gives null and leaves the block
// as it was when it cannot.  A capacity of 0 frees the block (realloc to
// 0 bytes may free it and give null, which would read as a failure).
template <class T>
bool reallocate(T **block, int32_t capacity) {
  if (capacity == 0) {
    std::free(*block);
    *block = nullptr;
    return true;
  }
  const uint64_t bytes = static_cast<uint64_t>(capacity) * sizeof(T);
  if (bytes > std::numeric_limits<std::size_t>::max()) return false;
  void *p = std::realloc(*block, static_cast<std::size_t>(bytes));
  if (p == nullptr) return false;
  *block = static_cast<T *>(p);
  return true;
}

// One block to `capacity`, or as it was; its capacity in *cap.
template <class T>
bool resize_block(T **block, int32_t *cap, int32_t capacity) {
  if (*cap == capacity) return true;
  if (!reallocate(block, capacity)) return false;
  *cap = capacity;
  return true;
}

// A grown block back to `before` (glibc returns a shrunk block's pages);
// should that shrink fail, the larger block is kept and counted.
template <class T>
void undo_growth(T **block, int32_t *cap, int32_t before) {
  if (*cap > before) resize_block(block, cap, before);
}

template <class T>
void copy_n(T *to, const T *from, int32_t n) {
  if (n > 0) std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof(T));
}

}  // namespace

PairQueue::Arrays::~Arrays() {
  std::free(x);
  std::free(y);
  std::free(s);
}

int32_t PairQueue::Arrays::capacity() const {
  int32_t c = cap_x < cap_y ? cap_x : cap_y;
  if (with_s && cap_s < c) c = cap_s;
  return c;
}

int64_t PairQueue::Arrays::bytes() const {
  return (static_cast<int64_t>(cap_x) + cap_y) *
             static_cast<int64_t>(sizeof(double)) +
         static_cast<int64_t>(cap_s) * static_cast<int64_t>(sizeof(uint32_t));
}

// Every array to this capacity (>= what they hold), or, when one cannot be
// had, each as it was: a refused growth keeps no memory it could not use.
// Shrinking a block back keeps its first pairs.
bool PairQueue::Arrays::resize(int32_t capacity) {
  const int32_t bx = cap_x, by = cap_y;
  if (!resize_block(&x, &cap_x, capacity)) return false;
  if (!resize_block(&y, &cap_y, capacity)) {
    undo_growth(&x, &cap_x, bx);
    return false;
  }
  if (with_s && !resize_block(&s, &cap_s, capacity)) {
    undo_growth(&x, &cap_x, bx);
    undo_growth(&y, &cap_y, by);
    return false;
  }
  return true;
}

void PairQueue::Arrays::trim(int32_t used) {
  int32_t target = capacity();
  while (target / 2 >= kFloor && used < target / 4) target /= 2;
  if (target != capacity()) resize(target);
}

void PairQueue::Arrays::swap(Arrays &o) {
  std::swap(x, o.x);
  std::swap(y, o.y);
  std::swap(s, o.s);
  std::swap(cap_x, o.cap_x);
  std::swap(cap_y, o.cap_y);
  std::swap(cap_s, o.cap_s);
  std::swap(with_s, o.with_s);
  std::swap(count, o.count);
  std::swap(head, o.head);
  std::swap(end, o.end);
}

void PairQueue::Arrays::compact() {
  if (head == 0) return;
  const int32_t live = end - head;
  if (live > 0) {
    std::memmove(x, x + head, static_cast<std::size_t>(live) * sizeof(double));
    std::memmove(y, y + head, static_cast<std::size_t>(live) * sizeof(double));
  }
  head = 0;
  end = live;
}

PairQueue::PairQueue(int32_t limit, uint64_t numbers)
    : numbers_(numbers > kArrivalNumbers ? kArrivalNumbers : numbers),
      limit_(limit < 0 ? 0 : (limit > kMaxPairs ? kMaxPairs : limit)) {
  // After a renumbering the heap and a push of the most pairs that fit
  // take at most limit_ numbers.
  if (numbers_ < static_cast<uint64_t>(limit_)) numbers_ = limit_;
}

PairQueue::~PairQueue() = default;

const double *PairQueue::first_key() const {
  return heap_.count > 0 ? heap_.x : nan_.x + nan_.head;
}

const double *PairQueue::first_value() const {
  return heap_.count > 0 ? heap_.y : nan_.y + nan_.head;
}

bool PairQueue::set_ties(Ties ties) {
  const bool with_s = ties == Ties::kArrival;
  if (with_s && heap_.cap_s < heap_.capacity() &&
      !resize_block(&heap_.s, &heap_.cap_s, heap_.capacity()))
    return false;
  heap_.with_s = with_s;
  ties_ = ties;
  return true;
}

PairQueue::Room PairQueue::reserve(int64_t more, bool exact) {
  if (more < 0) more = 0;
  if (count() + more > limit_) return Room::kLimit;
  const int64_t need = heap_.count + more;
  if (need <= capacity()) return Room::kOk;
  int64_t target = need;
  if (!exact) {
    const int64_t doubled = 2 * static_cast<int64_t>(capacity());
    if (target < doubled) target = doubled;
    if (target < kFloor) target = kFloor;
    if (target > limit_) target = limit_;
  }
  if (heap_.resize(static_cast<int32_t>(target))) return Room::kOk;
  // Where doubling cannot be had, exactly what the call needs may still
  // fit: near the end of memory a push succeeds rather than fails.
  if (target > need && heap_.resize(static_cast<int32_t>(need)))
    return Room::kOk;
  return Room::kMemory;
}

// Compacts the waiting NaN pairs to the front only when that moves no more
// than it frees, or before a growth: each move is paid for by a pop.
bool PairQueue::nan_room(int32_t more) {
  const int32_t cap = nan_.capacity();
  if (static_cast<int64_t>(nan_.end) + more <= cap) return true;
  const int32_t live = nan_count();
  if (nan_.head >= live || static_cast<int64_t>(live) + more > cap)
    nan_.compact();
  if (static_cast<int64_t>(nan_.end) + more <= cap) return true;
  // count() + more is within the limit: reserve judged it.
  const int64_t need = static_cast<int64_t>(live) + more;
  int64_t target = 2 * static_cast<int64_t>(cap);
  if (target < need) target = need;
  if (target < kFloor) target = kFloor;
  if (target > limit_) target = limit_;
  if (nan_.resize(static_cast<int32_t>(target))) return true;
  return target > need && nan_.resize(static_cast<int32_t>(need));
}

int32_t PairQueue::take_nans(int32_t more) {
  double *x = key_slots();
  double *y = value_slots();
  int32_t nans = 0;
  for (int32_t j = 0; j < more; ++j) nans += std::isnan(x[j]) ? 1 : 0;
  if (nans == 0) return more;
  if (!nan_room(nans)) return -1;
  int32_t kept = 0;
  for (int32_t j = 0; j < more; ++j) {
    if (std::isnan(x[j])) {
      nan_.x[nan_.end] = x[j];
      nan_.y[nan_.end] = y[j];
      ++nan_.end;
    } else {
      x[kept] = x[j];
      y[kept] = y[j];
      ++kept;
    }
  }
  return kept;
}

void PairQueue::number(int32_t from, int32_t n) {
  if (ties_ != Ties::kArrival) return;
  if (next_ + static_cast<uint64_t>(n) > numbers_) {
    arrival_heap_renumber(from, heap_.x, heap_.y, heap_.s);
    next_ = static_cast<uint64_t>(from);
  }
  uint32_t *s = heap_.s + from;
  const uint32_t first = static_cast<uint32_t>(next_);
  for (int32_t j = 0; j < n; ++j) s[j] = first + static_cast<uint32_t>(j);
  next_ += static_cast<uint64_t>(n);
}

void PairQueue::build(int32_t n) {
  if (ties_ == Ties::kArrival)
    arrival_heap_build(n, heap_.x, heap_.y, heap_.s);
  else
    heap_build(n, heap_.x, heap_.y);
}

void PairQueue::insert(int32_t n) {
  if (ties_ == Ties::kArrival)
    arrival_heap_insert(n, heap_.x, heap_.y, heap_.s);
  else
    heap_insert(n, heap_.x, heap_.y);
}

PairQueue::Room PairQueue::push_written(int32_t more) {
  const int32_t numbers = take_nans(more);
  if (numbers < 0) return Room::kMemory;
  const int32_t n = heap_.count;
  number(n, numbers);
  if (rebuilds(n, numbers)) {
    build(n + numbers);
  } else {
    for (int32_t k = 0; k < numbers; ++k) insert(n + k);
  }
  heap_.count = n + numbers;
  return Room::kOk;
}

PairQueue::Room PairQueue::build_written(int32_t n) {
  const int32_t numbers = take_nans(n);
  if (numbers < 0) return Room::kMemory;
  number(0, numbers);
  build(numbers);
  heap_.count = numbers;
  return Room::kOk;
}

PairQueue::Room PairQueue::adopt_written(int32_t n) {
  const int32_t numbers = take_nans(n);
  if (numbers < 0) return Room::kMemory;
  number(0, numbers);
  const double *x = heap_.x;
  const uint32_t *s = heap_.s;
  for (int32_t c = 1; c < numbers; ++c) {
    const int32_t p = (c - 1) / 2;
    const bool out_of_order =
        ties_ == Ties::kArrival
            ? arrival_heap_detail::before(x[c], s[c], x[p], s[p])
            : x[p] > x[c];
    if (out_of_order) {
      build(numbers);
      break;
    }
  }
  heap_.count = numbers;
  return Room::kOk;
}

void PairQueue::pop(double *key, double *value) {
  if (heap_.count == 0) {
    *key = nan_.x[nan_.head];
    *value = nan_.y[nan_.head];
    ++nan_.head;
    return;
  }
  // The core moves the first pair from position 0 to the heap's last
  // position, bit for bit.
  const int32_t n = heap_.count;
  heap_.count = ties_ == Ties::kArrival
                    ? arrival_heap_del_min(n, heap_.x, heap_.y, heap_.s)
                    : heap_del_min(n, heap_.x, heap_.y);
  *key = heap_.x[heap_.count];
  *value = heap_.y[heap_.count];
}

void PairQueue::restore(Mark mark) {
  nan_.head = mark.nan_head;
  build(mark.heap);
  heap_.count = mark.heap;
}

void PairQueue::trim() {
  heap_.trim(heap_.count);
  const int32_t live = nan_count();
  if (live == 0) nan_.head = nan_.end = 0;
  if (live < nan_.capacity() / 4) {
    nan_.compact();
    nan_.trim(live);
  }
}

PairQueue::Room PairQueue::assign(const PairQueue &other) {
  Arrays heap, nan;
  heap.with_s = other.heap_.with_s;
  const int32_t n = other.heap_.count, m = other.nan_count();
  if ((n > 0 && !heap.resize(n)) || (m > 0 && !nan.resize(m)))
    return Room::kMemory;
  copy_n(heap.x, other.heap_.x, n);
  copy_n(heap.y, other.heap_.y, n);
  if (heap.with_s) copy_n(heap.s, other.heap_.s, n);
  heap.count = n;
  copy_n(nan.x, other.nan_.x + other.nan_.head, m);
  copy_n(nan.y, other.nan_.y + other.nan_.head, m);
  nan.end = m;
  heap_.swap(heap);
  nan_.swap(nan);
  next_ = other.next_;
  ties_ = other.ties_;
  return Room::kOk;
}

QUEUES_END
