// What a pairqueue's operations do of their own (serve.h's OwnSteps): its
// construction with its option, push, Ties, and its parts of pop, copy,
// load and contents.
#ifndef PAIRHEAP_QUEUES_SERVE_PAIRQUEUE_H
#define PAIRHEAP_QUEUES_SERVE_PAIRQUEUE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "flavour.h"
#include "pair_checks.h"
#include "queue.h"
#include "serve.h"

QUEUES_BEGIN

template <>
struct QueueOf<Class::kPairQueue> {
  using type = PairQueue;
};

template <>
struct OwnSteps<PairQueue> {
  // The tie order that the user's arguments at and at + 1, an option and
  // its value, choose.
  template <class Call>
  static Ties option(Call &c, int at) {
    // A Call keeps one text at a time: the name's characters are copied.
    char name[kShownName];
    const char *chars = nullptr, *value = nullptr;
    std::size_t name_length = 0, value_length = 0;
    const bool named = c.given_text(at, &chars, &name_length);
    if (named)
      std::memcpy(name, chars,
                  name_length < kShownName ? name_length : kShownName);
    if (!c.given_text(at + 1, &value, &value_length)) value = nullptr;
    return check_option(c.arg(at), named ? name : nullptr, name_length,
                        c.arg(at + 1), value, value_length);
  }

  // The n pairs of ARGS into the empty queue q, made q's by `join`
  // (PairQueue::build_written, PairQueue::adopt_written); all or none.
  // check_pairs has held n to the limit: only memory can fail here.
  template <class Call>
  static void fill(Call &c, PairQueue &q, int32_t n,
                   PairQueue::Room (PairQueue::*join)(int32_t)) {
    if (q.reserve(n, true) != PairQueue::Room::kOk)
      refuse_memory(Class::kPairQueue, n);
    c.convert(0, n, q.key_slots());
    c.convert(1, n, q.value_slots());
    if ((q.*join)(n) != PairQueue::Room::kOk)
      refuse_memory(Class::kPairQueue, n);
  }

  // pairqueue (), pairqueue (keys, values), each followed by "Ties" and
  // its value or not: the id of a new queue.
  template <class Call>
  static void make(Call &c, Registry &registry) {
    c.keep_class();
    // Two arguments are an option when the first names it, or when both
    // are text (a misspelt name); otherwise keys and values, so that keys
    // of text are refused as keys.
    int pairs = c.given();
    Ties ties = Ties::kAny;
    const char *chars = nullptr;
    std::size_t length = 0;
    if (pairs == 4 ||
        (pairs == 2 && c.given_text(0, &chars, &length) &&
         (is_option_name(chars, length) || c.given_text(1, &chars, &length)))) {
      pairs -= 2;
      ties = option(c, pairs);
    }
    int32_t n = 0;
    if (pairs == 2) n = check_pairs(c.arg(0), c.arg(1), 0, registry.limit());
    // The result first: a host that fails to make it leaves no queue
    // behind.  The new queue is pending until its id is given: a refusal or
    // a host error on the way leaves it to the shim's release_pending(), as
    // no guard object may (see RefusalHandler).
    double *out = c.give_column(0, kIdLength);
    double id[kIdLength];
    PairQueue *q = registry.create<PairQueue>(id);
    if (q == nullptr || !q->set_ties(ties)) refuse_memory(Class::kPairQueue, n);
    if (n > 0) fill(c, *q, n, &PairQueue::build_written);
    give_new(c, registry, out, id);
  }

  // push (q, keys, values): all pairs or none.
  template <class Call>
  static void push(Call &c, PairQueue &q) {
    const int32_t n = check_pairs(c.arg(0), c.arg(1), q.count(), q.limit());
    check_room(q.reserve(n), q, n);
    c.convert(0, n, q.key_slots());
    c.convert(1, n, q.value_slots());
    check_room(q.push_written(n), q, n);
  }

  static void first_pair(const PairQueue &q, double *key, double *value) {
    *key = *q.first_key();
    *value = *q.first_value();
  }

  // The popped pairs stay in the arrays behind the heap and before the
  // waiting NaN pairs, which one build takes in again, in linear time.
  // The queue then holds all it held, in its order (for ties "any" the
  // numbers arranged as heapify arranges them).
  static PairQueue::Mark hold(const PairQueue &q) { return q.mark(); }
  static void put_back(PairQueue &q, PairQueue::Mark held, int32_t,
                       const double *, const double *) {
    q.restore(held);
  }

  // Same pairs, same positions, same ties.
  static void copy_into(PairQueue &r, const PairQueue &q) {
    if (&r != &q && r.assign(q) != PairQueue::Room::kOk)
      refuse_memory(Class::kPairQueue, q.count());
  }

  // loadobj: the pairs of a saved queue into the new queue q (made with
  // the saved ties), the numbers in their positions when they are a heap.
  template <class Call>
  static void load(Call &c, PairQueue &q) {
    if (q.count() != 0) refuse_load_into_filled(Class::kPairQueue);
    fill(c, q, check_pairs(c.arg(0), c.arg(1), 0, q.limit()),
         &PairQueue::adopt_written);
  }

  // The heap of the numbers, then the NaN pairs in arrival order: itself
  // a heap in the queue's order.
  template <class Call>
  static void contents(Call &c, const PairQueue &q) {
    const int32_t n = q.heap_count(), m = q.nan_count();
    double *keys = c.give_column(0, n + m);
    double *values = c.give_column(1, n + m);
    if (n > 0) {
      std::memcpy(keys, q.keys(), static_cast<std::size_t>(n) * sizeof(double));
      std::memcpy(values, q.values(),
                  static_cast<std::size_t>(n) * sizeof(double));
    }
    if (m > 0) {
      std::memcpy(keys + n, q.nan_keys(),
                  static_cast<std::size_t>(m) * sizeof(double));
      std::memcpy(values + n, q.nan_values(),
                  static_cast<std::size_t>(m) * sizeof(double));
    }
  }

  template <class Call>
  static void on_own(Call &c, Op op, PairQueue &q) {
    switch (op) {
      case Op::kPush:
        push(c, q);
        return;
      case Op::kTies:
        c.give_scalar(0, static_cast<double>(q.ties()));
        return;
      default:
        abort_missing_operation(Class::kPairQueue, op);
    }
  }
};

QUEUES_END

#endif
