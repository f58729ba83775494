// The registry of the queues: it owns them and hands out their ids.  Knows
// no host.
#ifndef PAIRHEAP_PAIRQUEUE_REGISTRY_H
#define PAIRHEAP_PAIRQUEUE_REGISTRY_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>

#include "flavour.h"
#include "queue.h"

PAIRQUEUE_BEGIN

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
  ~Registry() = default;
  Registry(const Registry &) = delete;
  Registry &operator=(const Registry &) = delete;

  // A new empty queue of class T (Queue, IdQueue) of this registry's
  // limit; its id goes to id[0], id[1].  Null when memory for it cannot be
  // had.  The queue is pending until claim(): the id has not reached a
  // caller yet, and release_pending() takes it back.
  template <class T>
  T *create(double id[kIdLength]) {
    // Not a throwing new: a plug-in may be unable to catch its own
    // exceptions (RefusalHandler).  (No make_unique: MEX compilers may hold
    // to C++11.)
    std::unique_ptr<Stored> queue(new (std::nothrow) T(limit_));
    T *q = static_cast<T *>(queue.get());
    return queue != nullptr && insert(T::kClass, std::move(queue), id)
               ? q
               : nullptr;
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
  struct Entry {
    Class kind;
    std::unique_ptr<Stored> queue;
  };

  bool insert(Class c, std::unique_ptr<Stored> queue, double id[kIdLength]);
  Stored *find(Class c, const double *id, std::size_t length) const;
  bool number_of(const double *id, std::size_t length, uint64_t *n) const;

  double tag_;
  uint64_t next_ = 1;
  uint64_t pending_ = 0;  // 0: none
  int32_t limit_;
  std::unordered_map<uint64_t, Entry> queues_;
};

// The registry of a flavour's queues, once per process: it lives in the
// flavour's shared library (libpairqueue-FLAVOUR-VERSION.so in the class
// folder), which the backend and every compiled method link, so that a
// queue made through one of them is found by all (shared_registry.cc).
Registry &shared_registry();

// In Octave, keeps the definition of the class of this name registered
// while the process
// runs, as the queues are kept: after `clear functions` (or as its folder
// leaves the path) Octave would otherwise forget the class, and find none
// of the methods of the queues made before by name (pop (q) undefined,
// isempty (q) the built-in one) until the class is loaded again.  Defined
// only in the Octave flavours' library (oct/keep_class.cc).
void keep_class(const char *name);

PAIRQUEUE_END

#endif
