// The table by id of an idqueue: for each id i below ids(), key()[i] (8
// bytes) and position()[i] (4 bytes), which the core reads and writes by
// the id itself (no lookup in the sifts' path); both zero where never
// written.  On every platform a growth writes only what it adds and never
// copies what the table holds, and a page is made when an id first touches
// it:
//
//   Linux: each array is a mapping of its own, grown by mremap, which moves
//   page tables, never pages.  Only the extent reached is address space, so
//   a capped address space (ulimit -v) pays for the ids reached only.
//
//   Windows and the other POSIX systems (macOS): a reservation of address
//   space for each array up to kLargestId (12 GiB), made once, committed
//   (VirtualAlloc MEM_COMMIT; mprotect) up to the extent reached as it
//   grows; Windows charges its commit limit for the extent, not its memory.
//   Where that much address space cannot be had (a 32-bit process, or a
//   64-bit one that has given it to other queues) the reservation spans the
//   extent reached, and a growth moves to a new one copying the held ids'
//   keys and positions only, O(held ids).
//
// Every growth either succeeds or leaves the table as it was.
#ifndef PAIRHEAP_QUEUES_ID_TABLE_H
#define PAIRHEAP_QUEUES_ID_TABLE_H

#include <cstddef>
#include <cstdint>
#include <limits>

#include "flavour.h"

QUEUES_BEGIN

// Whether count elements of size bytes each have a size in size_t.
inline bool fits(uint64_t count, std::size_t size) {
  return count <= std::numeric_limits<std::size_t>::max() / size;
}

class IdTable {
 public:
  IdTable() = default;
  ~IdTable();
  IdTable(const IdTable &) = delete;
  IdTable &operator=(const IdTable &) = delete;

  double *key() const { return key_; }
  int32_t *position() const { return position_; }
  int64_t ids() const { return ids_; }

  // Both arrays to at least `need` ids (at most ID_HEAP_MAX_ID + 1), by
  // doubling where it can and otherwise exactly; false when the memory
  // cannot be had, the table as it was.  held[0..n) are the ids whose key
  // and position the table holds (the rest are zero): a move to a new
  // reservation copies those alone.  Either pointer may change.
  bool grow(int64_t need, const int32_t *held, int32_t n);

  // Gives back the memory of ids [from, to), multiples of block_ids() up
  // to ids(), whose positions must be 0: they read 0 after, and their keys
  // anything.  O(1) calls to the system.
  void discard(int64_t from, int64_t to);

  // The ids of a page of positions (two pages of keys): the unit discard
  // gives back.
  static int64_t block_ids();

  // Makes the positions of ids [0, ids) up to ids() resident in one go
  // where the system can (Linux 5.14 and later), rather than a fault per
  // page; elsewhere, or when it fails, nothing.
  void populate(int64_t ids);

 private:
  bool resize(int64_t ids, const int32_t *held, int32_t n);

  double *key_ = nullptr;
  int32_t *position_ = nullptr;
  int64_t ids_ = 0;  // both arrays: ids [0, ids_)
  // The ids each array's address space spans (its mapping, or its
  // reservation), ids_ or more.
  int64_t key_span_ = 0;
  int64_t position_span_ = 0;
};

QUEUES_END

#endif
