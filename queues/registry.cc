/*
 * Keeps live queues in an open-addressed table keyed by a sequential number, and turns ids of two
 * doubles back into queue pointers. Insertion makes room, numbers the queue and writes its id;
 * lookup checks tag and number before probing. Lookup, insertion, erasure and rehashing share one
 * probe, which needs a power-of-two capacity and at least one free slot to stop. Entries own their
 * queues, so erasing one deletes it.
 */
#include "registry.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

QUEUES_BEGIN
namespace {

// The table's smallest capacity.
constexpr std::size_t kFewestSlots = 16;

}  // namespace

Registry::Registry(int32_t limit) : limit_(limit) {
  // Nanoseconds of the monotonic clock: two registries of one process are
  // made at different moments, so their tags differ.
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  tag_ = static_cast<double>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  if (!(tag_ > 0)) tag_ = 1;
}

Registry::~Registry() {
  release_all();
  std::free(slots_);
}

std::size_t Registry::slot_of(uint64_t n) const {
  const std::size_t mask = capacity_ - 1;
  // With 16 slots, numbers 1 and 17 both start at slot 1; the later one takes the next free slot.
  std::size_t k = static_cast<std::size_t>(n) & mask;
  while (slots_[k].number != 0 && slots_[k].number != n) k = (k + 1) & mask;
  return k;
}

bool Registry::rehash(std::size_t capacity) {
  Entry *slots = static_cast<Entry *>(std::calloc(capacity, sizeof(Entry)));
  if (slots == nullptr) return false;
  Entry *old = slots_;
  const std::size_t old_capacity = capacity_;
  // The new table goes in before the loop because slot_of() probes the members; calloc's zeros
  // already mark its slots free.
  slots_ = slots;
  capacity_ = capacity;
  for (std::size_t k = 0; k < old_capacity; ++k)
    if (old[k].number != 0) slots_[slot_of(old[k].number)] = old[k];
  std::free(old);
  return true;
}

bool Registry::insert(Class c, Stored *q, double id[kIdLength]) {
  // With 16 slots the 12th entry still fits (48 > 48 is false), while the 13th doubles the table
  // first. A failure here uses up no number.
  if (4 * (entries_ + 1) > 3 * capacity_ &&
      !rehash(capacity_ == 0 ? kFewestSlots : 2 * capacity_))
    return false;
  const uint64_t n = next_++;
  slots_[slot_of(n)] = Entry{n, c, q};
  ++entries_;
  pending_ = n;
  id[0] = tag_;
  id[1] = static_cast<double>(n);
  return true;
}

void Registry::erase(std::size_t k) {
  Stored *q = slots_[k].queue;
  // Backward shift: each entry after the gap that may not stay past it
  // (its probe starts at or before the gap) moves into it.
  const std::size_t mask = capacity_ - 1;
  for (std::size_t j = (k + 1) & mask; slots_[j].number != 0;
       j = (j + 1) & mask) {
    const std::size_t home = static_cast<std::size_t>(slots_[j].number) & mask;
    // With 16 slots, 17 in slot 2 has home 1, so when slot 1 empties it moves there (1 >= 1);
    // number 2 in slot 2 is at home and stays (0 >= 1 fails).
    if (((j - home) & mask) >= ((j - k) & mask)) {
      slots_[k] = slots_[j];
      k = j;
    }
  }
  slots_[k] = Entry{0, Class::kPairQueue, nullptr};
  --entries_;
  delete q;
  // A failed shrink keeps the table as it is.
  if (capacity_ > kFewestSlots && 8 * entries_ < capacity_)
    rehash(capacity_ / 2);
}

bool Registry::number_of(const double *id, std::size_t length,
                         uint64_t *n) const {
  if (id == nullptr || length != kIdLength || id[0] != tag_) return false;
  const double number = id[1];
  // Numbers stay far below 2^53, where doubles count exactly.
  if (!(number >= 1 && number < static_cast<double>(next_)) ||
      number != std::floor(number))
    return false;
  *n = static_cast<uint64_t>(number);
  return true;
}

Stored *Registry::find(Class c, const double *id, std::size_t length) const {
  uint64_t n;
  // Before the first insertion there is no table, and slot_of() would read through a null pointer.
  if (capacity_ == 0 || !number_of(id, length, &n)) return nullptr;
  const Entry &e = slots_[slot_of(n)];
  return e.number == n && e.kind == c ? e.queue : nullptr;
}

void Registry::release(Class c, const double *id, std::size_t length) {
  if (find(c, id, length) == nullptr) return;
  // find() has already proved id[1] a whole number in range, so the cast is exact.
  erase(slot_of(static_cast<uint64_t>(id[1])));
}

void Registry::release_pending() {
  if (pending_ != 0 && capacity_ != 0) {
    const std::size_t k = slot_of(pending_);
    // The pending queue may already have been released by its id; the probe then ends on a free
    // slot.
    if (slots_[k].number == pending_) erase(k);
  }
  pending_ = 0;
}

void Registry::release_all() {
  for (std::size_t k = 0; k < capacity_; ++k) {
    delete slots_[k].queue;
    // The table and next_ are kept, so later queues get fresh numbers.
    slots_[k] = Entry{0, Class::kPairQueue, nullptr};
  }
  entries_ = 0;
  pending_ = 0;
}

std::size_t Registry::live(Class c) const {
  std::size_t n = 0;
  for (std::size_t k = 0; k < capacity_; ++k)
    n += slots_[k].number != 0 && slots_[k].kind == c;
  return n;
}

int64_t Registry::bytes(Class c) const {
  int64_t total = 0;
  for (std::size_t k = 0; k < capacity_; ++k)
    if (slots_[k].number != 0 && slots_[k].kind == c)
      total += slots_[k].queue->bytes();
  return total;
}

QUEUES_END
