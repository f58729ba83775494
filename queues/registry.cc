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
  if (!(tag_ > 0)) tag_ = 1;
}

Queue *Registry::create(double id[kIdLength]) {
  try {
    // Not a throwing new: a plug-in may be unable to catch its own
    // exceptions (RefusalHandler).  (No make_unique: MEX compilers may hold
    // to C++11.)
    std::unique_ptr<Queue> queue(new (std::nothrow) Queue(limit_));
    if (queue == nullptr) return nullptr;
    Queue *q = queue.get();
    const uint64_t n = next_;
    queues_.emplace(n, std::move(queue));
    ++next_;
    pending_ = n;
    id[0] = tag_;
    id[1] = static_cast<double>(n);
    return q;
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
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

Queue *Registry::find(const double *id, std::size_t length) const {
  uint64_t n;
  if (!number_of(id, length, &n)) return nullptr;
  const auto it = queues_.find(n);
  return it == queues_.end() ? nullptr : it->second.get();
}

void Registry::release(const double *id, std::size_t length) {
  uint64_t n;
  if (number_of(id, length, &n)) queues_.erase(n);
}

void Registry::release_pending() {
  if (pending_ != 0) queues_.erase(pending_);
  pending_ = 0;
}

void Registry::release_all() {
  queues_.clear();
  pending_ = 0;
}

int64_t Registry::bytes() const {
  int64_t total = 0;
  for (const auto &q : queues_) total += q.second->bytes();
  return total;
}

PAIRQUEUE_END
