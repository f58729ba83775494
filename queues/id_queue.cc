#include "id_queue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

PAIRQUEUE_BEGIN
namespace {

// Growth starts at this many entries, and trimming never goes below it.
constexpr int32_t kFloor = 16;

// Scratch beyond this many elements per array goes back after each call.
constexpr int64_t kKeptScratch = 1024;

// Whether key a comes before key b: every number before every NaN, -0 and
// +0 equal, NaN and NaN equal.
inline bool key_before(double a, double b) {
  return a < b || (b != b && a == a);
}

bool fits(uint64_t count, std::size_t size) {
  return count <= std::numeric_limits<std::size_t>::max() / size;
}

}  // namespace

IdQueue::~IdQueue() {
  std::free(entries_);
  std::free(position_);
  std::free(scratch_ids_);
  std::free(scratch_keys_);
}

int64_t IdQueue::bytes() const {
  return static_cast<int64_t>(capacity_) * static_cast<int64_t>(sizeof(Entry)) +
         table_ * static_cast<int64_t>(sizeof(int32_t)) +
         scratch_ * 2 * static_cast<int64_t>(sizeof(double));
}

bool IdQueue::scratch(int64_t n) {
  if (n <= scratch_) return true;
  if (!fits(static_cast<uint64_t>(n), sizeof(double))) return false;
  const std::size_t size = static_cast<std::size_t>(n) * sizeof(double);
  double *ids = static_cast<double *>(std::malloc(size));
  double *keys = static_cast<double *>(std::malloc(size));
  if (ids == nullptr || keys == nullptr) {
    std::free(ids);
    std::free(keys);
    return false;
  }
  std::free(scratch_ids_);
  std::free(scratch_keys_);
  scratch_ids_ = ids;
  scratch_keys_ = keys;
  scratch_ = n;
  return true;
}

bool IdQueue::held(double id) const {
  const int64_t i = static_cast<int64_t>(id);
  return i < table_ && position_[i] != 0;
}

int32_t IdQueue::absent(int32_t n) const {
  int32_t k = 0;
  for (int32_t j = 0; j < n; ++j) k += held(scratch_ids_[j]) ? 0 : 1;
  return k;
}

bool IdQueue::grow_entries(int64_t need) {
  if (need <= capacity_) return true;
  int64_t target =
      std::max<int64_t>(2 * static_cast<int64_t>(capacity_), kFloor);
  target = std::min<int64_t>(std::max(target, need), kLargestId);
  for (;;) {
    void *p = std::realloc(entries_,
                           static_cast<std::size_t>(target) * sizeof(Entry));
    if (p != nullptr) {
      entries_ = static_cast<Entry *>(p);
      capacity_ = static_cast<int32_t>(target);
      return true;
    }
    // Where doubling cannot be had, exactly what the call needs may.
    if (target == need) return false;
    target = need;
  }
}

// From zeroed pages (calloc), so that the part of the table no id reaches
// is never touched: the old part is copied, the rest stays untouched.
bool IdQueue::grow_table(int64_t need) {
  if (need <= table_) return true;
  int64_t target =
      std::min<int64_t>(std::max(2 * table_, need), int64_t{kLargestId} + 1);
  for (;;) {
    void *p = std::calloc(static_cast<std::size_t>(target), sizeof(int32_t));
    if (p != nullptr) {
      if (table_ > 0)
        std::memcpy(p, position_,
                    static_cast<std::size_t>(table_) * sizeof(int32_t));
      std::free(position_);
      position_ = static_cast<int32_t *>(p);
      table_ = target;
      return true;
    }
    if (target == need) return false;
    target = need;
  }
}

bool IdQueue::reserve(int32_t largest, int64_t more) {
  if (more < 0) more = 0;
  const int64_t need = std::min<int64_t>(count_ + more, kLargestId);
  // The table first: should the entries then fail, a grown table holds
  // the same positions, and the queue is as it was.
  return grow_table(static_cast<int64_t>(largest) + 1) && grow_entries(need);
}

void IdQueue::set(int32_t at, Entry e) {
  entries_[at] = e;
  position_[e.id] = at + 1;
}

// Hole form: the entry moving up or down is held aside and written once,
// where it ends.
void IdQueue::up(int32_t at) {
  const Entry e = entries_[at];
  while (at > 0) {
    const int32_t parent = (at - 1) / 2;
    const Entry &p = entries_[parent];
    if (!(key_before(e.key, p.key) ||
          (!key_before(p.key, e.key) && e.id < p.id)))
      break;
    set(at, p);
    at = parent;
  }
  set(at, e);
}

void IdQueue::down(int32_t at) {
  const Entry e = entries_[at];
  for (;;) {
    int32_t child = 2 * at + 1;
    if (child >= count_) break;
    const auto before = [](const Entry &a, const Entry &b) {
      return key_before(a.key, b.key) ||
             (!key_before(b.key, a.key) && a.id < b.id);
    };
    if (child + 1 < count_ && before(entries_[child + 1], entries_[child]))
      ++child;
    if (!before(entries_[child], e)) break;
    set(at, entries_[child]);
    at = child;
  }
  set(at, e);
}

void IdQueue::build() {
  for (int32_t at = count_ / 2 - 1; at >= 0; --at) down(at);
}

void IdQueue::insert(Entry e) {
  set(count_, e);
  ++count_;
  up(count_ - 1);
}

void IdQueue::change(int32_t at, double key) {
  const double old = entries_[at].key;
  entries_[at].key = key;
  if (key_before(key, old))
    up(at);
  else if (key_before(old, key))
    down(at);
}

void IdQueue::take(int32_t at) {
  position_[entries_[at].id] = 0;
  --count_;
  if (at == count_) return;
  const Entry last = entries_[count_];
  const double old = entries_[at].key;
  const int32_t old_id = entries_[at].id;
  set(at, last);
  if (key_before(last.key, old) ||
      (!key_before(old, last.key) && last.id < old_id))
    up(at);
  else
    down(at);
}

void IdQueue::apply(int32_t n, bool decrease) {
  // One build costs less than the sifts of random keys from about a third
  // of the heap on, as for the pairs' block push.
  const bool rebuilds = n > 1 && 3 * static_cast<int64_t>(n) >= count_;
  for (int32_t j = 0; j < n; ++j) {
    const int32_t id = static_cast<int32_t>(scratch_ids_[j]);
    const double key = scratch_keys_[j];
    const int32_t at = position_[id] - 1;
    if (at < 0) {
      if (rebuilds) {
        set(count_, Entry{key, id});
        ++count_;
      } else {
        insert(Entry{key, id});
      }
    } else if (!decrease || key_before(key, entries_[at].key)) {
      if (rebuilds)
        entries_[at].key = key;
      else
        change(at, key);
    }
  }
  if (rebuilds) build();
}

void IdQueue::update(int32_t n) { apply(n, false); }

void IdQueue::decrease(int32_t n) { apply(n, true); }

int32_t IdQueue::repeated(int32_t n) {
  int32_t found = -1;
  int32_t j = 0;
  for (; j < n; ++j) {
    const int32_t id = static_cast<int32_t>(scratch_ids_[j]);
    if (position_[id] != 0) {
      found = j;
      break;
    }
    position_[id] = 1;
  }
  for (int32_t i = 0; i < j; ++i)
    position_[static_cast<int32_t>(scratch_ids_[i])] = 0;
  return found;
}

void IdQueue::remove(int32_t n, unsigned char *flags) {
  for (int32_t j = 0; j < n; ++j) {
    const bool was = held(scratch_ids_[j]);
    if (was) take(position_[static_cast<int32_t>(scratch_ids_[j])] - 1);
    flags[j] = was ? 1 : 0;
  }
}

void IdQueue::has(int32_t n, unsigned char *flags) const {
  for (int32_t j = 0; j < n; ++j) flags[j] = held(scratch_ids_[j]) ? 1 : 0;
}

int32_t IdQueue::first_absent(int32_t n) const {
  for (int32_t j = 0; j < n; ++j)
    if (!held(scratch_ids_[j])) return j;
  return -1;
}

void IdQueue::keys_of(int32_t n, double *keys) const {
  for (int32_t j = 0; j < n; ++j)
    keys[j] =
        entries_[position_[static_cast<int32_t>(scratch_ids_[j])] - 1].key;
}

void IdQueue::pop(double *id, double *key) {
  peek(id, key);
  take(0);
}

void IdQueue::peek(double *id, double *key) const {
  *id = entries_[0].id;
  *key = entries_[0].key;
}

void IdQueue::restore(int32_t n, const double *ids, const double *keys) {
  for (int32_t j = 0; j < n; ++j)
    set(count_ + j, Entry{keys[j], static_cast<int32_t>(ids[j])});
  count_ += n;
  build();
}

bool IdQueue::contents(double *ids, double *keys) const {
  if (count_ == 0) return true;
  Entry *sorted = static_cast<Entry *>(
      std::malloc(static_cast<std::size_t>(count_) * sizeof(Entry)));
  if (sorted == nullptr) return false;
  std::memcpy(sorted, entries_,
              static_cast<std::size_t>(count_) * sizeof(Entry));
  std::sort(sorted, sorted + count_,
            [](const Entry &a, const Entry &b) { return a.id < b.id; });
  for (int32_t j = 0; j < count_; ++j) {
    ids[j] = sorted[j].id;
    keys[j] = sorted[j].key;
  }
  std::free(sorted);
  return true;
}

bool IdQueue::assign(const IdQueue &other) {
  if (this == &other) return true;
  if (!grow_table(other.table_)) return false;
  if (!grow_entries(other.count_)) return false;
  // Positions of the held ids only: the rest of both tables is 0.
  for (int32_t j = 0; j < count_; ++j) position_[entries_[j].id] = 0;
  if (other.count_ > 0)
    std::memcpy(entries_, other.entries_,
                static_cast<std::size_t>(other.count_) * sizeof(Entry));
  count_ = other.count_;
  for (int32_t j = 0; j < count_; ++j) position_[entries_[j].id] = j + 1;
  return true;
}

void IdQueue::trim() {
  if (scratch_ > kKeptScratch) {
    std::free(scratch_ids_);
    std::free(scratch_keys_);
    scratch_ids_ = scratch_keys_ = nullptr;
    scratch_ = 0;
  }
  int32_t target = capacity_;
  while (target / 2 >= kFloor && count_ < target / 4) target /= 2;
  if (target == capacity_) return;
  void *p =
      std::realloc(entries_, static_cast<std::size_t>(target) * sizeof(Entry));
  if (p == nullptr) return;
  entries_ = static_cast<Entry *>(p);
  capacity_ = target;
}

PAIRQUEUE_END
