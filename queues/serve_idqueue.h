// What an idqueue's operations do of their own (serve.h's OwnSteps): its
// construction, update and decrease, remove and has, key, and its parts of
// pop, copy, load and contents.
#ifndef PAIRHEAP_QUEUES_SERVE_IDQUEUE_H
#define PAIRHEAP_QUEUES_SERVE_IDQUEUE_H

#include <cstdint>

#include "flavour.h"
#include "id_checks.h"
#include "id_queue.h"
#include "serve.h"

QUEUES_BEGIN

template <>
struct QueueOf<Class::kIdQueue> {
  using type = IdQueue;
};

template <>
struct OwnSteps<IdQueue> {
  // Refuses a reservation that failed: of the table up to the id
  // `largest`, or of the entries of a queue of `size` ids.
  static void refuse_room(IdQueue::Room room, int32_t largest, int64_t size) {
    if (room == IdQueue::Room::kTable) refuse_memory_for_table(largest);
    if (room == IdQueue::Room::kEntries) refuse_memory(Class::kIdQueue, size);
  }

  // The n ids of ARGS element 0 into q's scratch, judged (check_ids or
  // check_ids_keys has passed the array) and numbered, with room for n
  // keys when `keys`: gives the largest.  The call's working memory: 8
  // bytes per id, 16 with keys.
  template <class Call>
  static int32_t take_ids(Call &c, IdQueue &q, int32_t n, bool keys,
                          bool saved = false) {
    if (!q.scratch(n, keys)) refuse_memory_for_call(n);
    c.convert(0, n, q.scratch_ids());
    const int32_t largest = check_id_values(
        q.scratch_ids(), n, saved, [&c](int32_t j) { return c.exact(0, j); });
    q.number(n);
    return largest;
  }

  // update or decrease of the n pairs of ARGS into q: all or none.
  template <class Call>
  static void change(Call &c, IdQueue &q, int32_t n, bool decrease,
                     bool saved = false) {
    const int32_t largest = take_ids(c, q, n, true, saved);
    c.convert(1, n, q.scratch_keys());
    const int32_t more = q.absent(n);
    refuse_room(q.reserve(largest, more), largest,
                static_cast<int64_t>(q.count()) + more);
    const int32_t twice = saved ? q.repeated(n) : -1;
    if (twice >= 0) refuse_repeated_saved(q.numbered(twice));
    if (decrease)
      q.decrease(n);
    else
      q.update(n);
  }

  // The n pairs of ARGS into the new queue q, read where the host gives
  // them as doubles (a real full double array: no working memory), else
  // converted into scratch, 8 bytes per id or key so read.
  template <class Call>
  static void fill(Call &c, IdQueue &q, int32_t n) {
    const double *ids = c.doubles(0), *keys = c.doubles(1);
    if (!q.scratch(n, keys == nullptr, ids == nullptr))
      refuse_memory_for_call(n);
    if (ids == nullptr) {
      c.convert(0, n, q.scratch_ids());
      ids = q.scratch_ids();
    }
    if (keys == nullptr) {
      c.convert(1, n, q.scratch_keys());
      keys = q.scratch_keys();
    }
    int32_t largest = 0;
    const IdQueue::Room room = q.make(n, ids, keys, &largest);
    // An id that is none: named as every call names it.
    if (largest == 0)
      check_id_values(ids, n, false, [&c](int32_t j) { return c.exact(0, j); });
    refuse_room(room, largest, n);
  }

  // idqueue (), idqueue (ids, keys): the id of a new queue, made as a
  // pairqueue is, but the result only once the ids are judged: their
  // values are judged as they go into the new queue, and a refusal makes
  // no result.  The queue is pending until its id is given, so that a host
  // that fails to make the result leaves it to release_pending().
  template <class Call>
  static void make(Call &c, Registry &registry) {
    c.keep_class();
    int32_t n = 0;
    if (c.given() == 2) n = check_ids_keys(c.arg(0), c.arg(1));
    double id[kIdLength];
    IdQueue *q = registry.create<IdQueue>(id);
    if (q == nullptr) refuse_memory(Class::kIdQueue, n);
    if (n > 0) fill(c, *q, n);
    q->trim();
    give_new(c, registry, c.give_column(0, kIdLength), id);
  }

  // tf = remove (q, ids), tf = has (q, ids): logical, shaped as ids.
  template <class Call>
  static void flags(Call &c, IdQueue &q, bool remove) {
    const int32_t n = check_ids(c.arg(0));
    take_ids(c, q, n, false);
    unsigned char *tf = c.give_flags_like(0, 0);
    if (remove)
      q.remove(n, tf);
    else
      q.has(n, tf);
  }

  // k = key (q, ids): shaped as ids; an absent id refuses the call.
  template <class Call>
  static void key(Call &c, IdQueue &q) {
    const int32_t n = check_ids(c.arg(0));
    take_ids(c, q, n, false);
    const int32_t absent =
        q.keys_of(n, [&c] { return c.give_doubles_like(0, 0); });
    if (absent >= 0) refuse_absent(q.numbered(absent));
  }

  static void first_pair(const IdQueue &q, double *id, double *key) {
    q.peek(id, key);
  }

  // The popped pairs' room is still held.
  struct Held {};
  static Held hold(const IdQueue &) { return {}; }
  static void put_back(IdQueue &q, Held, int32_t n, const double *ids,
                       const double *keys) {
    q.restore(n, ids, keys);
  }

  static void copy_into(IdQueue &r, const IdQueue &q) {
    refuse_room(r.assign(q), q.largest(), q.count());
  }

  // loadobj: the ids and keys of a saved queue into the new queue q; ids
  // that are no ids, or repeated, refuse it.
  template <class Call>
  static void load(Call &c, IdQueue &q) {
    if (q.count() != 0) refuse_load_into_filled(Class::kIdQueue);
    change(c, q, check_ids_keys(c.arg(0), c.arg(1)), false, true);
    q.trim();
  }

  template <class Call>
  static void contents(Call &c, const IdQueue &q) {
    const int32_t n = q.count();
    double *ids = c.give_column(0, n);
    double *keys = c.give_column(1, n);
    if (!q.contents(ids, keys)) refuse_memory_for_results(Class::kIdQueue, n);
  }

  template <class Call>
  static void on_own(Call &c, Op op, IdQueue &q) {
    switch (op) {
      case Op::kUpdate:
      case Op::kDecrease:
        change(c, q, check_ids_keys(c.arg(0), c.arg(1)), op == Op::kDecrease);
        break;
      case Op::kRemove:
      case Op::kHas:
        flags(c, q, op == Op::kRemove);
        break;
      case Op::kKey:
        key(c, q);
        break;
      default:
        abort_missing_operation(Class::kIdQueue, op);
    }
    q.trim();
  }
};

QUEUES_END

#endif
