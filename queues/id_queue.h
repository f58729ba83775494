// A queue of keys by id as the idqueue class holds it between calls: at
// most one key per id, ids from 1 to kLargestId, keys kept bit for bit.
// Knows no host: the .oct and MEX shims translate host values to and from
// what is declared here.
//
// Order: ascending key, every NaN after every number, ties (-0 against +0,
// NaN against NaN among them) by ascending id; so every pop is determined,
// and popping every entry gives the held pairs stably sorted by key after
// ordering them by id.
#ifndef PAIRHEAP_QUEUES_ID_QUEUE_H
#define PAIRHEAP_QUEUES_ID_QUEUE_H

#include <cfloat>
#include <cstdint>

#include "flavour.h"
#include "id_heap.h"
#include "id_table.h"
#include "queue_class.h"

QUEUES_BEGIN

// Largest id of an idqueue, and so the most ids it holds.
constexpr int32_t kLargestId = ID_HEAP_MAX_ID;

// The id a double names, a whole number from 1 to kLargestId; 0 where it
// names none (NaN among them).  Without a branch: the judgement of every
// call's ids and of a construction's fast path.
inline int32_t id_named(double id) {
  const bool in = (id >= 1) & (id <= kLargestId);
#if FLT_EVAL_METHOD == 0
  // A double below 2^52 plus 2^52 rounds to a whole number: the id itself
  // exactly when it is one.  (idqueue (ids, keys) of 10^6 ids in random
  // order, six alternating sessions of 15: median 6.2 ms, against 6.5 by
  // the round trip below.)
  const bool whole = (id + 4503599627370496.0) - 4503599627370496.0 == id;
#else
  // Intermediates wider than a double would keep the fraction there.
  const bool whole =
      static_cast<double>(static_cast<int32_t>(in ? id : 0.0)) == id;
#endif
  return static_cast<int32_t>((in & whole) ? id : 0.0);
}

// An indexed heap in the sense of id_heap.h, in arrays of its own and
// changed only through the core: its entries (12 bytes each) and, for each
// id up to the largest the queue has held, the id's key and its entry's
// position, 12 bytes per id of address space (id_table.h: a growth copies
// nothing and only the pages that ids reached are resident; the pages that
// no id holds any more go back once enough ids were added since, see
// trim).  The entries' capacity grows by doubling and
// halves once three quarters are unused, down to 1024 entries.  Every
// operation either needs no memory or is preceded by a reservation that,
// when it fails, leaves the queue as it was.
class IdQueue final : public Stored {
 public:
  static constexpr Class kClass = Class::kIdQueue;

  // The registry's limit counts pairs; an idqueue is bounded by its ids.
  explicit IdQueue(int32_t /* limit */ = 0) {}
  ~IdQueue() override;
  IdQueue(const IdQueue &) = delete;
  IdQueue &operator=(const IdQueue &) = delete;

  int32_t count() const { return heap_.count; }
  // The largest id held, 0 when none.  O(count).
  int32_t largest() const;
  // Its entries, its table and its scratch, in bytes.
  int64_t bytes() const override;

  // Room for one call's n ids as doubles (unless `ids` is false), and with
  // `keys` for n keys: false when the memory cannot be had, the queue as
  // it was.  The arrays stay valid until the next call of scratch() or
  // trim().  Once judged, number(n) turns the n ids into the core's, in
  // place: every call below over "the scratch ids" takes them so.
  bool scratch(int64_t n, bool keys, bool ids = true);
  double *scratch_ids() { return scratch_ids_; }
  double *scratch_keys() { return scratch_keys_; }
  void number(int32_t n);
  // Scratch id j, once numbered.
  int32_t numbered(int32_t j) const { return numbers()[j]; }

  // Of the first n scratch ids (each a whole number from 1 to kLargestId),
  // how many are not held: an upper bound of the entries an update adds.
  int32_t absent(int32_t n);

  // What a reservation could not have, if anything.
  enum class Room { kOk, kTable, kEntries };

  // Room in the table for ids up to `largest` and for `more` entries
  // beyond count(); when the memory cannot be had, the queue as it was.
  Room reserve(int32_t largest, int64_t more);

  // The first n scratch ids, with their keys, in order: update gives each
  // id its key, inserted where absent (a repeated id ends with its last
  // key); decrease gives each the smaller of its key and the given one,
  // inserted where absent, and changes a key only to a strictly smaller
  // one (an equal key keeps its bits; a repeated id ends with the
  // smallest).  Require reserve(largest, absent(n)).
  void update(int32_t n);
  void decrease(int32_t n);

  // An empty queue takes the n pairs, the ids as doubles, as update would
  // (a repeated id ends with its last key), with no scratch: kOk, or what
  // could not be had, and then the queue empty.  *largest is the largest
  // id, or 0 when one is no whole number from 1 to kLargestId (the queue
  // then empty; check_id_values names the first) or when the entries
  // could not be had before the ids were judged.  O(n).
  Room make(int32_t n, const double *ids, const double *keys, int32_t *largest);

  // The first of the n scratch ids that is given more than once, or -1;
  // requires reserve(largest, 0) and an empty queue (a saved queue's ids).
  int32_t repeated(int32_t n);

  // remove takes the first n scratch ids out, flags[j] whether id j was
  // held when its turn came; has sets flags[j] whether it is held.
  void remove(int32_t n, unsigned char *flags);
  void has(int32_t n, unsigned char *flags);

  // The first of the n scratch ids that is not held, or -1 when every one
  // is: then keys = give () (a double *, called only then) and keys[j]
  // the key of id j.  O(n), two passes.
  template <class Give>
  int32_t keys_of(int32_t n, Give give) const {
    const int32_t absent = first_absent(n);
    if (absent < 0) write_keys(n, give());
    return absent;
  }

  // The root, taken out or left in; require count() >= 1.
  void pop(double *id, double *key);
  void peek(double *id, double *key) const;

  // The n pairs that the last pops gave join the queue again.  Requires
  // no other change since: their room is still held.
  void restore(int32_t n, const double *ids, const double *keys);

  // The held ids in ascending order with their keys, count() of each;
  // false when its working memory cannot be had.  Ids that fill a quarter
  // of the table or more need none: the table is read in order.
  bool contents(double *ids, double *keys) const;

  // This queue becomes a copy of other, its table up to the largest id
  // other holds; when the memory cannot be had, this queue as it was.
  Room assign(const IdQueue &other);

  // Gives back storage that is mostly unused, and large scratch; once the
  // ids added since the last time outnumber 2^16 and twice the ids held,
  // the table's pages that hold no id.
  void trim();

 private:
  // The numbered scratch ids, in the scratch ids' storage.
  const int32_t *numbers() const {
    return reinterpret_cast<const int32_t *>(scratch_ids_);
  }
  bool held(int32_t id) const;
  int32_t first_absent(int32_t n) const;
  void write_keys(int32_t n, double *keys) const;
  bool resize_entries(int32_t capacity);
  bool grow_entries(int64_t need);
  void release_unheld();
  void populate(int32_t largest, int64_t more);
  bool grow_table(int64_t need);

  id_heap heap_ = {nullptr, nullptr, nullptr, nullptr, 0};
  int32_t capacity_ = 0;  // entries the arrays hold beyond ID_HEAP_ROOT
  IdTable table_;         // heap_.key and heap_.position
  int64_t added_ = 0;     // ids reserved for since the last release
  double *scratch_ids_ = nullptr;
  double *scratch_keys_ = nullptr;
  int64_t scratch_ = 0;         // scratch ids
  int64_t scratch_keys_n_ = 0;  // scratch keys
};

QUEUES_END

#endif
