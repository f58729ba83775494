// The registry of the queues: it owns them and hands out their ids.  Knows
// no host.
#ifndef PAIRHEAP_QUEUES_REGISTRY_H
#define PAIRHEAP_QUEUES_REGISTRY_H

#include <cstddef>
#include <cstdint>
#include <new>

#include "flavour.h"
#include "queue_class.h"

QUEUES_BEGIN

// An id as the hosts hold it: two doubles, the registry's tag and the
// queue's number.
constexpr std::size_t kIdLength = 2;

// The tag is drawn from the monotonic clock when the registry is made; its
// queues are numbered 1, 2, 3, ... and no number is reused.  An id reaches a
// queue only while it lives and only in this registry, so an id kept from
// before the backend was unloaded and loaded again, or copied out of a
// saved object, finds nothing rather than another queue's pairs.
class Registry {
 public:
  explicit Registry(int32_t limit = kMaxPairs);
  ~Registry();
  Registry(const Registry &) = delete;
  Registry &operator=(const Registry &) = delete;

  // A new empty queue of class T (PairQueue, IdQueue) of this registry's
  // limit; its id goes to id[0], id[1].  Null when memory for it cannot be
  // had.  The queue is pending until claim(): the id has not reached a
  // caller yet, and release_pending() takes it back.
  template <class T>
  T *create(double id[kIdLength]) {
    // Not a throwing new: a plug-in may be unable to catch its own
    // exceptions (RefusalHandler).
    T *q = new (std::nothrow) T(limit_);
    if (q != nullptr && !insert(T::kClass, q, id)) {
      delete q;
      q = nullptr;
    }
    return q;
  }

  // The pending queue's id has been handed out.
  void claim() { pending_ = 0; }

  // Releases the queue created last if it has not been claimed: the call
  // that made it failed, so its id never reached a caller.
  void release_pending();

  // The live queue of class T of this id, or null: for an id of another
  // length, of another registry, of a queue released, never given out, or
  // of another class's queue.
  template <class T>
  T *find(const double *id, std::size_t length) const {
    return static_cast<T *>(find(T::kClass, id, length));
  }

  // Releases the queue of class c of this id and its storage; an id that
  // finds none is ignored.
  void release(Class c, const double *id, std::size_t length);

  // Releases every queue (the backend is going away).  Their ids find
  // nothing from then on, and numbers are still never reused.
  void release_all();

  // The live queues of class c, and the storage they hold in bytes.
  std::size_t live(Class c) const;
  int64_t bytes(Class c) const;
  double tag() const { return tag_; }
  int32_t limit() const { return limit_; }

 private:
  // A live queue; number 0 marks a free slot.
  struct Entry {
    uint64_t number;
    Class kind;
    Stored *queue;  // owned
  };

  // Takes q as the queue of the next number, pending; false, with nothing
  // changed, when the table's room for it cannot be had.
  bool insert(Class c, Stored *q, double id[kIdLength]);
  Stored *find(Class c, const double *id, std::size_t length) const;
  bool number_of(const double *id, std::size_t length, uint64_t *n) const;
  // The slot of number n, or of the free slot where it would go.
  std::size_t slot_of(uint64_t n) const;
  // Releases the queue of slot k and closes the gap it leaves.
  void erase(std::size_t k);
  // The entries moved into a table of `capacity` slots, a power of two
  // above the entries; false, with the table as it was, when the memory
  // cannot be had.
  bool rehash(std::size_t capacity);

  double tag_;
  uint64_t next_ = 1;
  uint64_t pending_ = 0;  // 0: none
  int32_t limit_;
  // The live queues by number, open addressing with linear probing from
  // slot number % capacity_: numbers come in sequence, so they spread
  // without a hash.  Allocated by calloc, whose failure reports rather
  // than throws; at most three quarters full, and halved once under an
  // eighth.
  Entry *slots_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t entries_ = 0;
};

// The registry of a flavour's queues, once per process: it lives in the
// flavour's shared library (libpairqueue-FLAVOUR-VERSION.so in the class
// folder), which the backend and every compiled method link, so that a
// queue made through one of them is found by all (shared_registry.cc).
Registry &shared_registry();

QUEUES_END

#endif
