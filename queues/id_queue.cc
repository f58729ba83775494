#include "id_queue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#if defined(_WIN32)
#include <malloc.h>
#endif

PAIRQUEUE_BEGIN
namespace {

// Growth starts at this many entries.
constexpr int32_t kFloor = 16;

// Trimming never goes below this many entries (12 KB).  The order array is
// aligned and so cannot shrink in place: a queue that empties and fills
// again at every call (an event queue) took a new block each time, and the
// allocator's lists grew by 1.1 MB per 2*10^4 such rounds in Octave's MEX
// host for three rounds before they settled.
constexpr int32_t kKeptEntries = 1024;

// Scratch beyond this many elements per array goes back after each call.
constexpr int64_t kKeptScratch = 1024;

// The core's sifts compare four sibling images in one cache line when the
// images start on one (id_heap.h).
constexpr std::size_t kLine = 64;

bool fits(uint64_t count, std::size_t size) {
  return count <= std::numeric_limits<std::size_t>::max() / size;
}

void *aligned(std::size_t bytes) {
#if defined(_WIN32)
  return _aligned_malloc(bytes, kLine);
#else
  void *p = nullptr;
  return posix_memalign(&p, kLine, bytes) == 0 ? p : nullptr;
#endif
}

void release_aligned(void *p) {
#if defined(_WIN32)
  _aligned_free(p);
#else
  std::free(p);
#endif
}

// Elements an entry array of `capacity` entries has: the core's positions
// start at ID_HEAP_ROOT.
std::size_t slots(int32_t capacity) {
  return static_cast<std::size_t>(capacity) + ID_HEAP_ROOT;
}

}  // namespace

IdQueue::~IdQueue() {
  release_aligned(heap_.order);
  std::free(heap_.id);
  std::free(heap_.key);
  std::free(heap_.position);
  std::free(scratch_ids_);
  std::free(scratch_keys_);
  std::free(scratch_numbers_);
}

int64_t IdQueue::bytes() const {
  const int64_t entry = sizeof(uint64_t) + sizeof(int32_t);
  const int64_t by_id = sizeof(double) + sizeof(int32_t);
  return capacity_ * entry + table_ * by_id +
         scratch_ * static_cast<int64_t>(2 * sizeof(double) + sizeof(int32_t));
}

bool IdQueue::scratch(int64_t n) {
  if (n <= scratch_) return true;
  if (!fits(static_cast<uint64_t>(n), sizeof(double))) return false;
  const std::size_t size = static_cast<std::size_t>(n) * sizeof(double);
  double *ids = static_cast<double *>(std::malloc(size));
  double *keys = static_cast<double *>(std::malloc(size));
  int32_t *numbers = static_cast<int32_t *>(
      std::malloc(static_cast<std::size_t>(n) * sizeof(int32_t)));
  if (ids == nullptr || keys == nullptr || numbers == nullptr) {
    std::free(ids);
    std::free(keys);
    std::free(numbers);
    return false;
  }
  std::free(scratch_ids_);
  std::free(scratch_keys_);
  std::free(scratch_numbers_);
  scratch_ids_ = ids;
  scratch_keys_ = keys;
  scratch_numbers_ = numbers;
  scratch_ = n;
  return true;
}

void IdQueue::number_ids(int32_t n) {
  for (int32_t j = 0; j < n; ++j)
    scratch_numbers_[j] = static_cast<int32_t>(scratch_ids_[j]);
}

bool IdQueue::held(int32_t id) const {
  return id < table_ && heap_.position[id] != 0;
}

int32_t IdQueue::absent(int32_t n) {
  // An empty queue holds none of them: a construction reads its ids once
  // less (the scan had 5% of the samples of idqueue (ids, keys) of 10^6).
  if (heap_.count == 0) return n;
  number_ids(n);
  int32_t k = 0;
  for (int32_t j = 0; j < n; ++j) k += held(scratch_numbers_[j]) ? 0 : 1;
  return k;
}

// Both arrays to `capacity` entries (>= count), or, when either cannot be
// had, both as they were.
bool IdQueue::resize_entries(int32_t capacity) {
  // On 32 bits, 2^29 images would wrap the size.
  if (!fits(slots(capacity), sizeof(uint64_t))) return false;
  uint64_t *order =
      static_cast<uint64_t *>(aligned(slots(capacity) * sizeof(uint64_t)));
  if (order == nullptr) return false;
  void *id = std::realloc(heap_.id, slots(capacity) * sizeof(int32_t));
  if (id == nullptr) {
    release_aligned(order);
    return false;
  }
  heap_.id = static_cast<int32_t *>(id);
  if (heap_.count > 0)
    std::memcpy(order + ID_HEAP_ROOT, heap_.order + ID_HEAP_ROOT,
                static_cast<std::size_t>(heap_.count) * sizeof(uint64_t));
  release_aligned(heap_.order);
  heap_.order = order;
  capacity_ = capacity;
  return true;
}

bool IdQueue::grow_entries(int64_t need) {
  if (need <= capacity_) return true;
  int64_t target =
      std::max<int64_t>(2 * static_cast<int64_t>(capacity_), kFloor);
  target = std::min<int64_t>(std::max(target, need), ID_HEAP_MAX_ID);
  if (resize_entries(static_cast<int32_t>(target))) return true;
  // Where doubling cannot be had, exactly what the call needs may.
  return target > need && resize_entries(static_cast<int32_t>(need));
}

// Both tables from zeroed pages (calloc), so that the part no id reaches is
// never touched: the old part is copied, the rest stays as the system gave
// it.  Both grow or neither does.
bool IdQueue::grow_table(int64_t need) {
  if (need <= table_) return true;
  int64_t target = std::min<int64_t>(std::max(2 * table_, need),
                                     int64_t{ID_HEAP_MAX_ID} + 1);
  for (;;) {
    const std::size_t n = static_cast<std::size_t>(target);
    double *key = static_cast<double *>(std::calloc(n, sizeof(double)));
    int32_t *position =
        key != nullptr ? static_cast<int32_t *>(std::calloc(n, sizeof(int32_t)))
                       : nullptr;
    if (position != nullptr) {
      const std::size_t old = static_cast<std::size_t>(table_);
      if (old > 0) {
        std::memcpy(key, heap_.key, old * sizeof(double));
        std::memcpy(position, heap_.position, old * sizeof(int32_t));
      }
      std::free(heap_.key);
      std::free(heap_.position);
      heap_.key = key;
      heap_.position = position;
      table_ = target;
      return true;
    }
    std::free(key);
    // Where doubling cannot be had, exactly what the call needs may.
    if (target == need) return false;
    target = need;
  }
}

bool IdQueue::reserve(int32_t largest, int64_t more) {
  if (more < 0) more = 0;
  const int64_t need = std::min<int64_t>(heap_.count + more, ID_HEAP_MAX_ID);
  // The table first: should the entries then fail, a grown table holds
  // the same keys and positions, and the queue is as it was.
  return grow_table(static_cast<int64_t>(largest) + 1) && grow_entries(need);
}

void IdQueue::update(int32_t n) {
  number_ids(n);
  id_heap_update_many(&heap_, n, scratch_numbers_, scratch_keys_);
}

void IdQueue::decrease(int32_t n) {
  number_ids(n);
  id_heap_decrease_many(&heap_, n, scratch_numbers_, scratch_keys_);
}

int32_t IdQueue::repeated(int32_t n) {
  number_ids(n);
  // The queue is empty, so every position is 0: a 1 marks an id seen, and
  // every mark goes again before returning.
  int32_t found = -1;
  int32_t j = 0;
  for (; j < n; ++j) {
    int32_t &mark = heap_.position[scratch_numbers_[j]];
    if (mark != 0) {
      found = j;
      break;
    }
    mark = 1;
  }
  for (int32_t i = 0; i < j; ++i) heap_.position[scratch_numbers_[i]] = 0;
  return found;
}

void IdQueue::remove(int32_t n, unsigned char *flags) {
  number_ids(n);
  for (int32_t j = 0; j < n; ++j) {
    const int32_t id = scratch_numbers_[j];
    flags[j] = id < table_ && id_heap_remove(&heap_, id) ? 1 : 0;
  }
}

void IdQueue::has(int32_t n, unsigned char *flags) {
  number_ids(n);
  for (int32_t j = 0; j < n; ++j) flags[j] = held(scratch_numbers_[j]) ? 1 : 0;
}

int32_t IdQueue::first_absent(int32_t n) {
  number_ids(n);
  for (int32_t j = 0; j < n; ++j)
    if (!held(scratch_numbers_[j])) return j;
  return -1;
}

void IdQueue::keys_of(int32_t n, double *keys) const {
  // Bit for bit: the key is copied, never held in a register as a double.
  for (int32_t j = 0; j < n; ++j)
    std::memcpy(keys + j, heap_.key + scratch_numbers_[j], sizeof(double));
}

void IdQueue::pop(double *id, double *key) {
  int32_t i = 0;
  id_heap_pop(&heap_, &i, key);
  *id = i;
}

void IdQueue::peek(double *id, double *key) const {
  int32_t i = 0;
  id_heap_peek(&heap_, &i, key);
  *id = i;
}

void IdQueue::restore(int32_t n, const double *ids, const double *keys) {
  for (int32_t j = 0; j < n; ++j)
    id_heap_write(&heap_, static_cast<int32_t>(ids[j]), keys[j]);
  id_heap_build(&heap_);
}

bool IdQueue::contents(double *ids, double *keys) const {
  const int32_t n = heap_.count;
  if (n == 0) return true;
  // Dense ids: one pass over the table.  Sparse ones: the held ids sorted,
  // O(n log n), in working memory of their own.
  if (table_ <= 4 * static_cast<int64_t>(n)) {
    int32_t k = 0;
    for (int64_t i = 1; i < table_ && k < n; ++i) {
      if (heap_.position[i] == 0) continue;
      ids[k] = static_cast<double>(i);
      std::memcpy(keys + k, heap_.key + i, sizeof(double));
      ++k;
    }
    return true;
  }
  int32_t *held_ids = static_cast<int32_t *>(
      std::malloc(static_cast<std::size_t>(n) * sizeof(int32_t)));
  if (held_ids == nullptr) return false;
  std::memcpy(held_ids, heap_.id + ID_HEAP_ROOT,
              static_cast<std::size_t>(n) * sizeof(int32_t));
  std::sort(held_ids, held_ids + n);
  for (int32_t k = 0; k < n; ++k) {
    ids[k] = held_ids[k];
    std::memcpy(keys + k, heap_.key + held_ids[k], sizeof(double));
  }
  std::free(held_ids);
  return true;
}

bool IdQueue::assign(const IdQueue &other) {
  if (this == &other) return true;
  if (!grow_table(other.table_) || !grow_entries(other.heap_.count))
    return false;
  // The positions of the ids held: the rest of both tables is zero.
  for (int32_t p = ID_HEAP_ROOT; p < ID_HEAP_ROOT + heap_.count; ++p)
    heap_.position[heap_.id[p]] = 0;
  const int32_t n = other.heap_.count;
  if (n > 0) {
    std::memcpy(heap_.order + ID_HEAP_ROOT, other.heap_.order + ID_HEAP_ROOT,
                static_cast<std::size_t>(n) * sizeof(uint64_t));
    std::memcpy(heap_.id + ID_HEAP_ROOT, other.heap_.id + ID_HEAP_ROOT,
                static_cast<std::size_t>(n) * sizeof(int32_t));
  }
  for (int32_t p = ID_HEAP_ROOT; p < ID_HEAP_ROOT + n; ++p) {
    const int32_t id = heap_.id[p];
    heap_.position[id] = other.heap_.position[id];
    std::memcpy(heap_.key + id, other.heap_.key + id, sizeof(double));
  }
  heap_.count = n;
  return true;
}

void IdQueue::trim() {
  if (scratch_ > kKeptScratch) {
    std::free(scratch_ids_);
    std::free(scratch_keys_);
    std::free(scratch_numbers_);
    scratch_ids_ = scratch_keys_ = nullptr;
    scratch_numbers_ = nullptr;
    scratch_ = 0;
  }
  int32_t target = capacity_;
  while (target / 2 >= kKeptEntries && heap_.count < target / 4) target /= 2;
  if (target != capacity_) resize_entries(target);
}

PAIRQUEUE_END
