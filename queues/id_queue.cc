#include "id_queue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(_WIN32)
#include <malloc.h>
#endif

QUEUES_BEGIN
namespace {

// Growth starts at this many entries.
constexpr int32_t kFloor = 16;

// Trimming never goes below this many entries (12 KB).  The order array is
// aligned and so cannot shrink in place: a queue that empties and fills
// again at every call (an event queue) took a new block each time, and the
// allocator's lists grew by 1.1 MB per 2*10^4 such rounds in Octave's MEX
// host for three rounds before they settled.
constexpr int32_t kKeptEntries = 1024;

// Ids added between two releases of the table's unheld pages, at least.
constexpr int64_t kReleaseFloor = 1 << 16;

// Scratch beyond this many elements per array goes back after each call.
constexpr int64_t kKeptScratch = 1024;

// The core's sifts compare four sibling images in one cache line when the
// images start on one (id_heap.h).
constexpr std::size_t kLine = 64;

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
  std::free(scratch_ids_);
  std::free(scratch_keys_);
}

int32_t IdQueue::largest() const {
  int32_t most = 0;
  for (int32_t p = ID_HEAP_ROOT; p < ID_HEAP_ROOT + heap_.count; ++p)
    most = std::max(most, heap_.id[p]);
  return most;
}

int64_t IdQueue::bytes() const {
  const int64_t entry = sizeof(uint64_t) + sizeof(int32_t);
  const int64_t by_id = sizeof(double) + sizeof(int32_t);
  return capacity_ * entry + table_.ids() * by_id +
         (scratch_ + scratch_keys_n_) * static_cast<int64_t>(sizeof(double));
}

// Both arrays or neither: a refused call keeps no scratch it took.
bool IdQueue::scratch(int64_t n, bool keys, bool ids) {
  const bool more_ids = ids && n > scratch_,
             more_keys = keys && n > scratch_keys_n_;
  if (!more_ids && !more_keys) return true;
  if (!fits(static_cast<uint64_t>(n), sizeof(double))) return false;
  const std::size_t size = static_cast<std::size_t>(n) * sizeof(double);
  double *got = more_ids ? static_cast<double *>(std::malloc(size)) : nullptr;
  double *more = more_keys ? static_cast<double *>(std::malloc(size)) : nullptr;
  if ((more_ids && got == nullptr) || (more_keys && more == nullptr)) {
    std::free(got);
    std::free(more);
    return false;
  }
  if (more_ids) {
    std::free(scratch_ids_);
    scratch_ids_ = got;
    scratch_ = n;
  }
  if (more_keys) {
    std::free(scratch_keys_);
    scratch_keys_ = more;
    scratch_keys_n_ = n;
  }
  return true;
}

void IdQueue::number(int32_t n) {
  // Ascending, each number's 4 bytes land on a double already read.
  unsigned char *bytes = reinterpret_cast<unsigned char *>(scratch_ids_);
  for (int32_t j = 0; j < n; ++j) {
    double id;
    std::memcpy(&id, bytes + sizeof(double) * j, sizeof id);
    const int32_t k = static_cast<int32_t>(id);
    std::memcpy(bytes + sizeof(int32_t) * j, &k, sizeof k);
  }
}

bool IdQueue::held(int32_t id) const {
  return id < table_.ids() && heap_.position[id] != 0;
}

int32_t IdQueue::absent(int32_t n) {
  // An empty queue holds none of them: a construction reads its ids once
  // less (the scan had 5% of the samples of idqueue (ids, keys) of 10^6).
  if (heap_.count == 0) return n;
  const int32_t *ids = numbers();
  int32_t k = 0;
  for (int32_t j = 0; j < n; ++j) k += held(ids[j]) ? 0 : 1;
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

// A call that adds many ids (2^16 or more), dense enough to touch most
// pages of positions up to the largest (that is at most twice the ids it
// would hold), has those pages made in one go rather than a fault at a
// time (Linux 5.14 and later; elsewhere, or when it fails, they come by
// faults), in huge pages where the system has them.  idqueue (ids, keys)
// of 10^6 in Octave, 11 runs each, three times on a busy machine: 9.1 ms
// without populating, 8.2 to 8.5 with for random ids; 9.6 to 9.7 and 7.9
// to 8.1 for 1:10^6.  Huge pages, 1:10^6, 21 rounds interleaved in one
// session, twice: 6.12 and 6.17 ms without, 5.32 and 5.36 with (for the
// entries too: no gain).  The range is marked for huge pages only while
// it is populated: pages that later growth adds stay small, so that sparse
// ids still cost a page each.
void IdQueue::populate(int32_t largest, int64_t more) {
  constexpr int64_t kMany = 1 << 16;  // ids added, at least
  if (more < kMany || largest > 2 * (heap_.count + more)) return;
  table_.populate(int64_t{largest} + 1);
}

bool IdQueue::grow_table(int64_t need) {
  const bool grown = table_.grow(
      need, heap_.count > 0 ? heap_.id + ID_HEAP_ROOT : nullptr, heap_.count);
  heap_.key = table_.key();
  heap_.position = table_.position();
  return grown;
}

IdQueue::Room IdQueue::reserve(int32_t largest, int64_t more) {
  if (more < 0) more = 0;
  added_ += more;
  const int64_t need = std::min<int64_t>(heap_.count + more, ID_HEAP_MAX_ID);
  // The table first: should the entries then fail, a grown table holds
  // the same keys and positions, and the queue is as it was.
  if (!grow_table(static_cast<int64_t>(largest) + 1)) return Room::kTable;
  populate(largest, more);
  return grow_entries(need) ? Room::kOk : Room::kEntries;
}

void IdQueue::update(int32_t n) {
  id_heap_update_many(&heap_, n, numbers(), scratch_keys_);
}

void IdQueue::decrease(int32_t n) {
  id_heap_decrease_many(&heap_, n, numbers(), scratch_keys_);
}

IdQueue::Room IdQueue::make(int32_t n, const double *ids, const double *keys,
                            int32_t *largest) {
  *largest = 0;
  if (!grow_entries(n)) return Room::kEntries;
  // Ids 1 to n in order (a common construction) are judged as they are
  // placed, in one pass over both arrays: tried in a table up to n where
  // the first and the last are 1 and n.
  int32_t placed = 0;
  if (n > 0 && ids[0] == 1 && ids[n - 1] == n && reserve(n, n) == Room::kOk)
    placed = id_heap_place_ascending(&heap_, n, ids, keys);
  if (placed == n) {
    *largest = n;
    id_heap_build(&heap_);
    return Room::kOk;
  }
  // The others: one pass judges them, numbers them into the entries' id
  // array (where they wait for the core to write the entries over them)
  // and finds the largest, with no branch per id.
  int32_t *numbered = heap_.id + ID_HEAP_ROOT;
  int32_t most = placed;
  bool whole = true;
  for (int32_t j = placed; j < n; ++j) {
    const int32_t k = id_named(ids[j]);
    numbered[j] = k;
    whole &= k != 0;
    most = std::max(most, k);
  }
  *largest = whole ? most : 0;
  const Room room = whole ? reserve(most, n - placed) : Room::kOk;
  if (!whole || room != Room::kOk) {
    // Empty again, as it came.
    for (int32_t id = 1; id <= placed; ++id) heap_.position[id] = 0;
    heap_.count = 0;
    return room;
  }
  id_heap_make(&heap_, n, keys);
  return Room::kOk;
}

int32_t IdQueue::repeated(int32_t n) {
  const int32_t *ids = numbers();
  // The queue is empty, so every position is 0: a 1 marks an id seen, and
  // every mark goes again before returning.
  int32_t found = -1;
  int32_t j = 0;
  for (; j < n; ++j) {
    int32_t &mark = heap_.position[ids[j]];
    if (mark != 0) {
      found = j;
      break;
    }
    mark = 1;
  }
  for (int32_t i = 0; i < j; ++i) heap_.position[ids[i]] = 0;
  return found;
}

void IdQueue::remove(int32_t n, unsigned char *flags) {
  const int32_t *ids = numbers();
  for (int32_t j = 0; j < n; ++j) {
    const int32_t id = ids[j];
    flags[j] = id < table_.ids() && id_heap_remove(&heap_, id) ? 1 : 0;
  }
}

void IdQueue::has(int32_t n, unsigned char *flags) {
  const int32_t *ids = numbers();
  for (int32_t j = 0; j < n; ++j) flags[j] = held(ids[j]) ? 1 : 0;
}

int32_t IdQueue::first_absent(int32_t n) const {
  const int32_t *ids = numbers();
  for (int32_t j = 0; j < n; ++j)
    if (!held(ids[j])) return j;
  return -1;
}

// Requires every one of the n ids held.
void IdQueue::write_keys(int32_t n, double *keys) const {
  // Bit for bit: the key is copied, never held in a register as a double.
  for (int32_t j = 0; j < n; ++j) id_heap_key(&heap_, numbers()[j], keys + j);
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
  const int64_t table = table_.ids();
  if (table <= 4 * static_cast<int64_t>(n)) {
    int32_t k = 0;
    for (int64_t i = 1; i < table && k < n; ++i) {
      if (heap_.position[i] == 0) continue;
      ids[k] = static_cast<double>(i);
      id_heap_key(&heap_, static_cast<int32_t>(i), keys + k);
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
    id_heap_key(&heap_, held_ids[k], keys + k);
  }
  std::free(held_ids);
  return true;
}

IdQueue::Room IdQueue::assign(const IdQueue &other) {
  if (this == &other) return Room::kOk;
  if (!grow_table(int64_t{other.largest()} + 1)) return Room::kTable;
  if (!grow_entries(other.heap_.count)) return Room::kEntries;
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
  return Room::kOk;
}

// Gives back the table's pages that hold no id: the blocks of block_ids()
// ids none of which is held, found from the held ids in O(count + table /
// block_ids()) and a bit per block of working memory (none taken when it
// cannot be had).  Their positions are 0 and stay 0 as the system gives
// them again; an absent id's key is never read.
void IdQueue::release_unheld() {
  added_ = 0;
  const int64_t per = IdTable::block_ids();
  const int64_t blocks = (table_.ids() + per - 1) / per;
  if (blocks < 2) return;
  unsigned char *held_block = static_cast<unsigned char *>(
      std::calloc(static_cast<std::size_t>(blocks + 7) / 8, 1));
  if (held_block == nullptr) return;
  for (int32_t p = ID_HEAP_ROOT; p < ID_HEAP_ROOT + heap_.count; ++p) {
    const int64_t b = heap_.id[p] / per;
    held_block[b / 8] |= static_cast<unsigned char>(1u << (b % 8));
  }
  // Runs of blocks without an id, each given back in one call per table;
  // the table's last, partial, page stays.
  const int64_t whole = table_.ids() / per;
  for (int64_t b = 0; b < whole;) {
    if (held_block[b / 8] & (1u << (b % 8))) {
      ++b;
      continue;
    }
    int64_t e = b + 1;
    while (e < whole && !(held_block[e / 8] & (1u << (e % 8)))) ++e;
    table_.discard(b * per, e * per);
    b = e;
  }
  std::free(held_block);
}

void IdQueue::trim() {
  // Once the ids added since the last release, each of which may have
  // touched a block, outnumber twice the ids held and kReleaseFloor, the
  // blocks no id holds go back: a queue whose ids move on (a simulation
  // numbering its events) holds the blocks of its ids and of at most that
  // many added since, and a release's cost is spread over the additions.
  if (added_ >= kReleaseFloor &&
      added_ >= 2 * static_cast<int64_t>(heap_.count))
    release_unheld();
  if (scratch_ > kKeptScratch) {
    std::free(scratch_ids_);
    scratch_ids_ = nullptr;
    scratch_ = 0;
  }
  if (scratch_keys_n_ > kKeptScratch) {
    std::free(scratch_keys_);
    scratch_keys_ = nullptr;
    scratch_keys_n_ = 0;
  }
  int32_t target = capacity_;
  while (target / 2 >= kKeptEntries && heap_.count < target / 4) target /= 2;
  if (target != capacity_) resize_entries(target);
}

QUEUES_END
