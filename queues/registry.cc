/*
 * Keeps queues in a map under ascending numbers and checks each id a host passes back before using
 * it. Creation stores the queue, marks it pending and writes tag and number into the id; lookup
 * and release decode that id again through one shared check.
 */
#include "registry.h"

#include <chrono>
#include <cmath>
#include <new>
#include <utility>

PAIRQUEUE_BEGIN

Registry::Registry(int32_t limit) : limit_(limit) {
  // Nanoseconds of the monotonic clock: two registries of one process are
  // made at different moments, so their tags differ.
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  tag_ = static_cast<double>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  // A clock reading of zero or below becomes 1, so the tag is positive.
  if (!(tag_ > 0)) tag_ = 1;
}

bool Registry::insert(Class c, std::unique_ptr<Stored> queue,
                      double id[kIdLength]) {
  try {
    const uint64_t n = next_;
    queues_.emplace(n, Entry{c, std::move(queue)});
    // Advances only once emplace has succeeded, so a failed insert uses up no number.
    ++next_;
    pending_ = n;
    id[0] = tag_;
    id[1] = static_cast<double>(n);
    return true;
  } catch (const std::bad_alloc &) {
    return false;
  }
}

bool Registry::number_of(const double *id, std::size_t length,
                         uint64_t *n) const {
  if (id == nullptr || length != kIdLength || id[0] != tag_) return false;
  // With next_ at 4, numbers 1 to 3 pass, while 2.5, 4 and NaN fail before the cast.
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
  if (!number_of(id, length, &n)) return nullptr;
  const auto it = queues_.find(n);
  // The kind must match because the find template casts the result to its class unchecked.
  if (it == queues_.end() || it->second.kind != c) return nullptr;
  return it->second.queue.get();
}

void Registry::release(Class c, const double *id, std::size_t length) {
  if (find(c, id, length) == nullptr) return;
  queues_.erase(static_cast<uint64_t>(id[1]));
}

void Registry::release_pending() {
  if (pending_ != 0) queues_.erase(pending_);
  pending_ = 0;
}

void Registry::release_all() {
  // next_ stays, so old numbers still decode but miss in the map.
  queues_.clear();
  pending_ = 0;
}

std::size_t Registry::live(Class c) const {
  std::size_t n = 0;
  for (const auto &q : queues_) n += q.second.kind == c;
  return n;
}

int64_t Registry::bytes(Class c) const {
  int64_t total = 0;
  for (const auto &q : queues_)
    if (q.second.kind == c) total += q.second.queue->bytes();
  return total;
}

PAIRQUEUE_END
