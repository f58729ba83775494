#include "id_table.h"

#include <algorithm>
#include <cstring>

#include "id_heap.h"

// Which way the table grows (id_table.h): by remapping on Linux, into a
// reservation elsewhere.  PAIRHEAP_ID_TABLE_RESERVE builds the reservation
// on Linux too, so that its tests run here.
#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#define PAIRHEAP_ID_TABLE_RESERVED 1
#else
#include <sys/mman.h>
#include <unistd.h>
#if !defined(__linux__) || defined(PAIRHEAP_ID_TABLE_RESERVE)
#define PAIRHEAP_ID_TABLE_RESERVED 1
#endif
#endif

QUEUES_BEGIN
namespace {

// Every id there is, and element 0.
constexpr int64_t kAllIds = int64_t{ID_HEAP_MAX_ID} + 1;

std::size_t page_bytes() {
#if defined(_WIN32)
  static const std::size_t bytes = [] {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return static_cast<std::size_t>(info.dwPageSize);
  }();
#else
  static const std::size_t bytes =
      static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
  return bytes;
}

// Whole pages holding `bytes`.
std::size_t page_ceil(std::size_t bytes) {
  const std::size_t page = page_bytes();
  return (bytes + page - 1) / page * page;
}

std::size_t key_bytes(int64_t ids) {
  return static_cast<std::size_t>(ids) * sizeof(double);
}
std::size_t position_bytes(int64_t ids) {
  return static_cast<std::size_t>(ids) * sizeof(int32_t);
}

// Pages no id holds any more go back this way.  Their positions are 0 and
// their keys are never read, so a system that may keep a discarded page's
// bytes (Windows' MEM_RESET, macOS) serves as well as one that zeroes it.
#if defined(_WIN32)
void discard_pages(void *p, std::size_t bytes) {
  VirtualAlloc(p, bytes, MEM_RESET, PAGE_NOACCESS);
  // Unlocking pages that are not locked takes them out of the working set
  // (and fails, saying they were not locked).
  VirtualUnlock(p, bytes);
}
#else
void discard_pages(void *p, std::size_t bytes) {
#if defined(__APPLE__) && defined(MADV_FREE_REUSABLE)
  // What the Mac's own allocator gives back with: the pages leave the
  // process's footprint at once.
  madvise(p, bytes, MADV_FREE_REUSABLE);
#else
  madvise(p, bytes, MADV_DONTNEED);
#endif
}
#endif

#if defined(PAIRHEAP_ID_TABLE_RESERVED)
// Address space of `bytes` that nothing may touch yet, nullptr when it
// cannot be had; committing a range of it makes that range zeroed memory.
#if defined(_WIN32)
char *reserve_space(std::size_t bytes) {
  return static_cast<char *>(
      VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS));
}
bool commit(char *p, std::size_t bytes) {
  return VirtualAlloc(p, bytes, MEM_COMMIT, PAGE_READWRITE) != nullptr;
}
void release_space(char *p, std::size_t /* bytes */) {
  VirtualFree(p, 0, MEM_RELEASE);
}
#else
char *reserve_space(std::size_t bytes) {
  int flags = MAP_PRIVATE | MAP_ANON;
#if defined(MAP_NORESERVE)
  flags |= MAP_NORESERVE;
#endif
  void *p = mmap(nullptr, bytes, PROT_NONE, flags, -1, 0);
  return p == MAP_FAILED ? nullptr : static_cast<char *>(p);
}
bool commit(char *p, std::size_t bytes) {
  return mprotect(p, bytes, PROT_READ | PROT_WRITE) == 0;
}
void release_space(char *p, std::size_t bytes) { munmap(p, bytes); }
#endif

// Commits bytes [from, to) of a reservation at base.
bool commit_bytes(void *base, std::size_t from, std::size_t to) {
  const std::size_t page = page_bytes();
  from = from / page * page;
  return commit(static_cast<char *>(base) + from, page_ceil(to) - from);
}

// Both arrays, reserved for `span` ids and committed for `ids`; false when
// they cannot be had, and then nothing taken.
bool reserve_both(int64_t span, int64_t ids, double **key, int32_t **position) {
  char *k = reserve_space(key_bytes(span));
  char *p = k != nullptr ? reserve_space(position_bytes(span)) : nullptr;
  if (p != nullptr && commit_bytes(k, 0, key_bytes(ids)) &&
      commit_bytes(p, 0, position_bytes(ids))) {
    *key = reinterpret_cast<double *>(k);
    *position = reinterpret_cast<int32_t *>(p);
    return true;
  }
  if (k != nullptr) release_space(k, key_bytes(span));
  if (p != nullptr) release_space(p, position_bytes(span));
  return false;
}

void release_both(double *key, int32_t *position, int64_t span) {
  if (key == nullptr) return;
  release_space(reinterpret_cast<char *>(key), key_bytes(span));
  release_space(reinterpret_cast<char *>(position), position_bytes(span));
}

// The least reservation: 64 KB of positions and 128 KB of keys, Windows'
// granularity of address space.
constexpr int64_t kLeastReserved = 16 * 1024;
#else
// A mapping of `to` bytes holding the first `from` of p (nullptr when from
// is 0), the rest zero; nullptr when it cannot be had, p as it was.
void *remap(void *p, std::size_t from, std::size_t to) {
  void *q;
  if (from == 0)
    q = mmap(nullptr, page_ceil(to), PROT_READ | PROT_WRITE,
             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  else
    q = mremap(p, page_ceil(from), page_ceil(to), MREMAP_MAYMOVE);
  return q == MAP_FAILED ? nullptr : q;
}

void unmap(void *p, std::size_t bytes) {
  if (p != nullptr) munmap(p, page_ceil(bytes));
}
#endif

}  // namespace

int64_t IdTable::block_ids() {
  return static_cast<int64_t>(page_bytes() / sizeof(int32_t));
}

bool IdTable::grow(int64_t need, const int32_t *held, int32_t n) {
  if (need <= ids_) return true;
  const int64_t target = std::min(std::max(2 * ids_, need), kAllIds);
  if (resize(target, held, n)) return true;
  // Where doubling cannot be had, exactly what the call needs may.
  return target > need && resize(need, held, n);
}

void IdTable::discard(int64_t from, int64_t to) {
  if (from >= to) return;
  discard_pages(position_ + from, position_bytes(to - from));
  discard_pages(key_ + from, key_bytes(to - from));
}

#if defined(PAIRHEAP_ID_TABLE_RESERVED)
IdTable::~IdTable() { release_both(key_, position_, key_span_); }

bool IdTable::resize(int64_t ids, const int32_t *held, int32_t n) {
  if (ids <= key_span_) {
    // What a failure committed stays so, beyond ids_.
    if (!commit_bytes(key_, key_bytes(ids_), key_bytes(ids)) ||
        !commit_bytes(position_, position_bytes(ids_), position_bytes(ids)))
      return false;
    ids_ = ids;
    return true;
  }
  // A new reservation: for every id where a 64-bit process can have it, so
  // that it is the last; else for the ids asked for (which grow doubles),
  // no more, for then address space is what runs out: a 32-bit process
  // holding a table of 5*10^7 ids has not the room for a copy of it beside
  // a reservation twice as large.
  const int64_t per = block_ids();
  const auto blocks = [per](int64_t k) { return (k + per - 1) / per * per; };
  const int64_t spans[2] = {sizeof(void *) >= 8 ? blocks(kAllIds) : 0,
                            blocks(std::max(ids, kLeastReserved))};
  for (int64_t span : spans) {
    if (span < ids || !fits(static_cast<uint64_t>(span), sizeof(double)))
      continue;
    double *key;
    int32_t *position;
    if (!reserve_both(span, ids, &key, &position)) continue;
    // The held ids alone: the rest of the new reservation is zero, as
    // the old one was.
    for (int32_t j = 0; j < n; ++j) {
      const int32_t id = held[j];
      position[id] = position_[id];
      uint64_t bits;
      std::memcpy(&bits, key_ + id, sizeof bits);
      if (bits != 0) std::memcpy(key + id, &bits, sizeof bits);
    }
    release_both(key_, position_, key_span_);
    position_ = position;
    key_ = key;
    position_span_ = key_span_ = span;
    ids_ = ids;
    return true;
  }
  return false;
}

void IdTable::populate(int64_t /* ids */) {}
#else
IdTable::~IdTable() {
  unmap(key_, key_bytes(key_span_));
  unmap(position_, position_bytes(position_span_));
}

bool IdTable::resize(int64_t ids, const int32_t * /* held */, int32_t /* n */) {
  // On 32 bits, 2^29 keys would wrap the size.
  if (!fits(static_cast<uint64_t>(ids), sizeof(double))) return false;
  if (key_span_ < ids) {
    void *key = remap(key_, key_bytes(key_span_), key_bytes(ids));
    if (key == nullptr) return false;
    key_ = static_cast<double *>(key);
    key_span_ = ids;
  }
  void *position =
      remap(position_, position_bytes(position_span_), position_bytes(ids));
  if (position == nullptr) {
    // The keys' growth goes back, for its address space is what a cap
    // refused; should that fail, the keys keep their span.
    if (ids_ == 0) {
      unmap(key_, key_bytes(key_span_));
      key_ = nullptr;
      key_span_ = 0;
    } else if (void *back =
                   remap(key_, key_bytes(key_span_), key_bytes(ids_))) {
      key_ = static_cast<double *>(back);
      key_span_ = ids_;
    }
    return false;
  }
  position_ = static_cast<int32_t *>(position);
  position_span_ = ids;
  ids_ = ids;
  return true;
}

void IdTable::populate(int64_t ids) {
#if defined(MADV_POPULATE_WRITE)
  // In huge pages only while populated (IdQueue::populate says why).
  const std::size_t bytes = page_ceil(position_bytes(std::min(ids, ids_)));
#if defined(MADV_HUGEPAGE) && defined(MADV_NOHUGEPAGE)
  madvise(position_, bytes, MADV_HUGEPAGE);
  madvise(position_, bytes, MADV_POPULATE_WRITE);
  madvise(position_, bytes, MADV_NOHUGEPAGE);
#else
  madvise(position_, bytes, MADV_POPULATE_WRITE);
#endif
#else
  (void)ids;
#endif
}
#endif

QUEUES_END
