// The operations of the pairqueue backend and of the compiled methods,
// written once over any host.  A shim (oct/ for Octave, mex/ for the MEX
// hosts) wraps its host's call in a Call and hands it to serve() or
// serve_method() with its plug-in's registry, and calls the registry's
// release_pending() when a call fails, whatever failed.  They refuse
// (operations.h) before any queue changes and make the results before it,
// so a host that fails to make one leaves the queue as it was.
#ifndef PAIRHEAP_PAIRQUEUE_SERVE_H
#define PAIRHEAP_PAIRQUEUE_SERVE_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "flavour.h"
#include "operations.h"
#include "registry.h"

PAIRQUEUE_BEGIN

// What a Call gives, of the host call it wraps:
//
//   int count () const;              the number of the backend's arguments
//   int results () const;            the number of results the caller
//                                    asked for
//   bool text (int k, const char **chars, std::size_t *length);
//                                    argument k's characters, as
//                                    operation() takes them; false when it
//                                    is no row of characters
//   bool number (int k, double *value);
//                                    argument k's value, when it is a real
//                                    full double scalar; false otherwise
//   bool arguments (int k);          takes argument k as ARGS; false when
//                                    it is no cell
//   int given () const;              the number of elements of ARGS (0
//                                    before arguments() took one)
//   Arg arg (int j);                 element j of ARGS as an array
//   bool given_text (int j, const char **chars, std::size_t *length);
//                                    element j of ARGS as text() gives an
//                                    argument
//   double scalar (int j);           its value, once check_k has found it a
//                                    real numeric scalar
//   const double *doubles (int j);   its n elements, whose kind
//                                    check_pairs has accepted, as doubles
//                                    where the host gives them without a
//                                    copy of ours (a real full double
//                                    array read in place; in Octave, any
//                                    kind, converted by Octave); null
//                                    otherwise or when that memory cannot
//                                    be had (then convert); valid until
//                                    the call ends
//   void convert (int j, int32_t n, double *out);
//                                    its n elements, whose kind check_pairs
//                                    has accepted, as doubles in
//                                    column-major order
//   const char *exact (int j, int64_t e);
//                                    element e of ARGS element j as the
//                                    user gave it, when it is a 64-bit
//                                    integer that no double holds (beyond
//                                    2^53), for a refusal to name; null
//                                    otherwise; valid until the next call
//   Object object (int k);           argument k as a queue; its id stays
//                                    readable until the call ends
//   void id_of (int k, int64_t j, Object &queue);
//                                    sets queue's id to that of element j
//                                    of the queues of argument k
//                                    (check_queues has passed them),
//                                    readable until the next call of
//                                    id_of() or object()
//   double *give_column (int slot, int32_t n);
//                                    makes result `slot` an n-by-1 double
//                                    column and gives its storage; refuses
//                                    (refuse_memory_for_results) when the
//                                    memory cannot be had
//   unsigned char *give_flags_like (int slot, int j);
//   double *give_doubles_like (int slot, int j);
//                                    makes result `slot` a logical or
//                                    double array of the size of element j
//                                    of ARGS and gives its storage, one
//                                    byte or double per element; refuses
//                                    as give_column
//   void give_scalar (int slot, double v);
//   void give_logical (int slot, bool v);
//   void give_empty (int slot);      a 0x0 double
//   void give_argument (int slot, int k);
//                                    result `slot` is argument k
//   bool interrupted ();             whether the user interrupted the call
//                                    (Ctrl-C); false where the host tells
//                                    a plug-in nothing of it
//   void interrupt ();               ends the call as interrupted; never
//                                    returns
//   void keep_class ();              has the interpreter keep the served
//                                    class's definition while the process
//                                    runs (see registry.h), where the host
//                                    can; may refuse nothing
//   Class served () const;           the class whose backend or method
//                                    the call is

// A count of argument k: a whole number from 0 to 2^31 - 1.
template <class Call>
bool count_argument(Call &c, int k, int *value) {
  double d = 0;
  if (!c.number(k, &d) || !(d >= 0 && d <= 2147483647.0) || d != std::floor(d))
    return false;
  *value = static_cast<int>(d);
  return true;
}

// Pops between two looks for an interrupt: a look costs about as much as a
// pop, so one in 2^16 is free, and 2^16 pops take about 10 ms.
constexpr int32_t kPopsPerLook = 1 << 16;

// The id of a new queue, pending in registry, into the result `out` made
// for it.  An interrupt pending now would drop the id with the results:
// the queue goes back rather than live on out of reach.
template <class Call>
void give_new(Call &c, Registry &registry, double *out,
              const double id[kIdLength]) {
  std::memcpy(out, id, kIdLength * sizeof(double));
  if (c.interrupted()) {
    registry.release_pending();
    c.interrupt();
  }
  registry.claim();
}

// The steps that only a pairqueue's operations take.
namespace pairs {

// The tie order that the user's arguments at and at + 1, an option and its
// value, choose.
template <class Call>
Ties option(Call &c, int at) {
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
// (Queue::build_written, Queue::adopt_written); all or none.  check_pairs
// has held n to the limit: only memory can fail here.
template <class Call>
void fill(Call &c, Queue &q, int32_t n, Queue::Room (Queue::*join)(int32_t)) {
  if (q.reserve(n, true) != Queue::Room::kOk)
    refuse_memory(Class::kPairQueue, n);
  c.convert(0, n, q.key_slots());
  c.convert(1, n, q.value_slots());
  if ((q.*join)(n) != Queue::Room::kOk) refuse_memory(Class::kPairQueue, n);
}

// pairqueue (), pairqueue (keys, values), each followed by "Ties" and its
// value or not: the id of a new queue.
template <class Call>
void make(Call &c, Registry &registry) {
  c.keep_class();
  // Two arguments are an option when the first names it, or when both are
  // text (a misspelt name); otherwise keys and values, so that keys of
  // text are refused as keys.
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
  // The result first: a host that fails to make it leaves no queue behind.
  // The new queue is pending until its id is given: a refusal or a host
  // error on the way leaves it to the shim's release_pending(), as no guard
  // object may (see RefusalHandler).
  double *out = c.give_column(0, kIdLength);
  double id[kIdLength];
  Queue *q = registry.create<Queue>(id);
  if (q == nullptr || !q->set_ties(ties)) refuse_memory(Class::kPairQueue, n);
  if (n > 0) fill(c, *q, n, &Queue::build_written);
  give_new(c, registry, out, id);
}

// push (q, keys, values): all pairs or none.
template <class Call>
void push(Call &c, Queue &q) {
  const int32_t n = check_pairs(c.arg(0), c.arg(1), q.count(), q.limit());
  check_room(q.reserve(n), q, n);
  c.convert(0, n, q.key_slots());
  c.convert(1, n, q.value_slots());
  check_room(q.push_written(n), q, n);
}

}  // namespace pairs

// The steps that only an idqueue's operations take.
namespace ids {

// Refuses a reservation that failed: of the table up to the id `largest`,
// or of the entries of a queue of `count` ids.
inline void refuse_room(IdQueue::Room room, int32_t largest, int64_t count) {
  if (room == IdQueue::Room::kTable) refuse_memory_for_table(largest);
  if (room == IdQueue::Room::kEntries) refuse_memory(Class::kIdQueue, count);
}

// The n ids of ARGS element 0 into q's scratch, judged (check_ids or
// check_ids_keys has passed the array) and numbered, with room for n keys
// when `keys`: gives the largest.  The call's working memory: 8 bytes per
// id, 16 with keys.
template <class Call>
int32_t take_ids(Call &c, IdQueue &q, int32_t n, bool keys,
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
void change(Call &c, IdQueue &q, int32_t n, bool decrease, bool saved = false) {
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
void fill(Call &c, IdQueue &q, int32_t n) {
  const double *ids = c.doubles(0), *keys = c.doubles(1);
  if (!q.scratch(n, keys == nullptr, ids == nullptr)) refuse_memory_for_call(n);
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
// pairqueue is, but the result only once the ids are judged: their values
// are judged as they go into the new queue, and a refusal makes no result.
// The queue is pending until its id is given, so that a host that fails to
// make the result leaves it to release_pending().
template <class Call>
void make(Call &c, Registry &registry) {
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
void flags(Call &c, IdQueue &q, bool remove) {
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
void key(Call &c, IdQueue &q) {
  const int32_t n = check_ids(c.arg(0));
  take_ids(c, q, n, false);
  const int32_t absent = q.first_absent(n);
  if (absent >= 0) refuse_absent(q.numbered(absent));
  q.keys_of(n, c.give_doubles_like(0, 0));
}

}  // namespace ids

// Where the operations below are the same for both classes, each class's
// queue Q gives what differs, an overload for each:
//
//   first_pair (q, a, b)      the pair a pop of q takes next, without
//                             taking it; requires q.count () >= 1
//   hold (q)                  what put_back needs, taken before pops
//   put_back (q, held, n, a, b)
//                             takes back the n pairs popped into a and b
//                             since hold
//   copy_into (r, q)          r holds what q holds
//   load (c, q)               loadobj: a saved queue's pairs into q, new
//   contents (c, q)           the pairs, as a heap in the queue's order
//   on_own (c, op, q)         op, of those only Q's class has
//
// A pairqueue's:

inline void first_pair(const Queue &q, double *key, double *value) {
  *key = *q.first_key();
  *value = *q.first_value();
}

// The popped pairs stay in the arrays behind the heap and before the
// waiting NaN pairs, which one build takes in again, in linear time.  The
// queue then holds all it held, in its order (for ties "any" the numbers
// arranged as heapify arranges them).
inline Queue::Mark hold(const Queue &q) { return q.mark(); }
inline void put_back(Queue &q, Queue::Mark held, int32_t, const double *,
                     const double *) {
  q.restore(held);
}

// Same pairs, same positions, same ties.
inline void copy_into(Queue &r, const Queue &q) {
  if (&r != &q && r.assign(q) != Queue::Room::kOk)
    refuse_memory(Class::kPairQueue, q.count());
}

// loadobj: the pairs of a saved queue into the new queue q (made with the
// saved ties), the numbers in their positions when they are a heap.
template <class Call>
void load(Call &c, Queue &q) {
  if (q.count() != 0) refuse_load_into_filled(Class::kPairQueue);
  pairs::fill(c, q, check_pairs(c.arg(0), c.arg(1), 0, q.limit()),
              &Queue::adopt_written);
}

// The heap of the numbers, then the NaN pairs in arrival order: itself a
// heap in the queue's order.
template <class Call>
void contents(Call &c, const Queue &q) {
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

// op on q, of those that only a pairqueue has.
template <class Call>
void on_own(Call &c, Op op, Queue &q) {
  switch (op) {
    case Op::kPush:
      pairs::push(c, q);
      return;
    case Op::kTies:
      c.give_scalar(0, static_cast<double>(q.ties()));
      return;
    default:
      return;
  }
}

// An idqueue's:

inline void first_pair(const IdQueue &q, double *id, double *key) {
  q.peek(id, key);
}

// The popped pairs' room is still held.
struct Held {};
inline Held hold(const IdQueue &) { return {}; }
inline void put_back(IdQueue &q, Held, int32_t n, const double *ids,
                     const double *keys) {
  q.restore(n, ids, keys);
}

inline void copy_into(IdQueue &r, const IdQueue &q) {
  ids::refuse_room(r.assign(q), q.largest(), q.count());
}

// loadobj: the ids and keys of a saved queue into the new queue q; ids
// that are no ids, or repeated, refuse it.
template <class Call>
void load(Call &c, IdQueue &q) {
  if (q.count() != 0) refuse_load_into_filled(Class::kIdQueue);
  ids::change(c, q, check_ids_keys(c.arg(0), c.arg(1)), false, true);
  q.trim();
}

template <class Call>
void contents(Call &c, const IdQueue &q) {
  const int32_t n = q.count();
  double *ids = c.give_column(0, n);
  double *keys = c.give_column(1, n);
  if (!q.contents(ids, keys)) refuse_memory_for_results(Class::kIdQueue, n);
}

// op on q, of those that only an idqueue has.
template <class Call>
void on_own(Call &c, Op op, IdQueue &q) {
  switch (op) {
    case Op::kUpdate:
    case Op::kDecrease:
      ids::change(c, q, check_ids_keys(c.arg(0), c.arg(1)),
                  op == Op::kDecrease);
      break;
    case Op::kRemove:
    case Op::kHas:
      ids::flags(c, q, op == Op::kRemove);
      break;
    case Op::kKey:
      ids::key(c, q);
      break;
    default:
      return;
  }
  q.trim();
}

// q's first pair as results slot and slot + 1.
template <class Call, class Q>
void give_first(Call &c, const Q &q, int slot) {
  double a, b;
  first_pair(q, &a, &b);
  c.give_scalar(slot, a);
  c.give_scalar(slot + 1, b);
}

// [key, value] = pop (q), [keys, values] = pop (q, k) of a pairqueue,
// [id, key] = pop (q), [ids, keys] = pop (q, m) of an idqueue.  The pair a
// pop takes is the queue's first, bit for bit.
template <class Call, class Q>
void pop(Call &c, Q &q) {
  if (c.given() == 0) {
    check_not_empty(Q::kClass, Op::kPop, q.count());
    give_first(c, q, 0);
    double a, b;
    q.pop(&a, &b);
  } else {
    check_k(Q::kClass, c.arg(0));
    const int32_t k =
        check_k_value(Q::kClass, c.scalar(0), q.count(), c.exact(0, 0));
    double *as = c.give_column(0, k);
    double *bs = c.give_column(1, k);
    // An interrupt, seen during the pops or after the last (the host then
    // drops the results), puts every popped pair back.
    const auto held = hold(q);
    for (int32_t j = 0; j < k; ++j) {
      if (j % kPopsPerLook == kPopsPerLook - 1 && c.interrupted()) {
        put_back(q, held, j, as, bs);
        c.interrupt();
      }
      q.pop(as + j, bs + j);
    }
    if (k > 0 && c.interrupted()) {
      put_back(q, held, k, as, bs);
      c.interrupt();
    }
  }
  q.trim();
}

template <class Call, class Q>
void peek(Call &c, const Q &q) {
  check_not_empty(Q::kClass, Op::kPeek, q.count());
  give_first(c, q, 0);
}

// copy (q) into r, the queue argument after ARGS; r is the result.
template <class Call, class Q>
void copy(Call &c, Registry &registry, const Q &q) {
  copy_into(find_queue<Q>(registry, c.object(3)), q);
  c.give_argument(0, 3);
}

// For disp: the count, or -1 for a queue without storage, and the first
// pair, or two empty arrays.
template <class Call, class Q>
void describe(Call &c, const Q *q) {
  c.give_scalar(0, q == nullptr ? -1 : q->count());
  if (q == nullptr || q->count() == 0) {
    c.give_empty(1);
    c.give_empty(2);
  } else {
    give_first(c, *q, 1);
  }
}

// op on q, once the layout and the count of the arguments are judged.
template <class Call, class Q>
void on_queue(Call &c, Registry &registry, Op op, Q &q) {
  switch (op) {
    case Op::kPop:
      pop(c, q);
      return;
    case Op::kPeek:
      peek(c, q);
      return;
    case Op::kCount:
      c.give_scalar(0, q.count());
      return;
    case Op::kIsEmpty:
      c.give_logical(0, q.count() == 0);
      return;
    case Op::kCopy:
      copy(c, registry, q);
      return;
    case Op::kContents:
      contents(c, q);
      return;
    case Op::kLoad:
      load(c, q);
      return;
    default:
      on_own(c, op, q);
      return;
  }
}

// op on the queue the object stands for, of the class served, once the
// layout and the count of the arguments are judged: the backend's calls
// and the method files'.
template <class Call>
void on_object(Call &c, Registry &registry, Op op, const Object &object) {
  // isempty of an empty array of queues is true, as for any array.
  if (op == Op::kIsEmpty && object.is_queue && object.numel == 0) {
    c.give_logical(0, true);
    return;
  }
  if (c.served() == Class::kIdQueue)
    on_queue(c, registry, op, find_queue<IdQueue>(registry, object));
  else
    on_queue(c, registry, op, find_queue<Queue>(registry, object));
}

// delete (q): releases the storage of each queue of object, argument k;
// one without storage has nothing to release.
template <class Call>
void release_queues(Call &c, Registry &registry, const Object &object, int k) {
  const Class served = c.served();
  check_queues(served, object);
  if (object.numel == 1) {
    registry.release(served, object.id, object.id_length);
    return;
  }
  for (int64_t j = 0; j < object.numel; ++j) {
    Object e{true, class_name(served), 1, nullptr, 0};
    c.id_of(k, j, e);
    registry.release(served, e.id, e.id_length);
  }
}

// One call of a backend, as its class makes it (CLASS_backend: the class
// the Call serves):
//
//   CLASS_backend (OPERATION, ARGS)          new, live (ARGS optional)
//   CLASS_backend (OPERATION, q, ARGS)       the others (ARGS optional)
//   CLASS_backend ("copy", q, ARGS, r)       r: the new queue to fill,
//                                            which it gives back
//   CLASS_backend ("check", METHOD, ARGS, RESULTS)
//
// ARGS is the cell of the user's arguments to the method (its varargin,
// passed whole: expanding it costs the interpreter more); live gives the
// number of live queues of the class and the bytes of storage they hold.
// The class's m-code asks for as many results as its caller asked of it,
// so that the backend judges those too; "check" judges, for a method that
// m-code serves over other operations (disp, saveobj, loadobj), the
// numbers of its arguments, ARGS, and of the results asked, RESULTS.
// Checked in order: the operation, the results asked, the arguments'
// layout and count, the queue, the user's arguments; all before anything
// changes, so that no call, however made, takes a pair out that it does
// not give, or makes a queue that it does not give back.  Holds no object
// with a destructor: a refusal may leave by longjmp (see RefusalHandler).
template <class Call>
void serve(Call &c, Registry &registry) {
  const Class served = c.served();
  const char *name = nullptr;
  std::size_t length = 0;
  if (c.count() < 1 || !c.text(0, &name, &length)) refuse_no_operation(served);
  const Op op = operation(served, name, length);
  check_result_count(served, op, c.results());
  if (op == Op::kCheck) {
    int asked = 0;
    if (c.count() != 4 || !c.text(1, &name, &length) || !c.arguments(2) ||
        !count_argument(c, 3, &asked))
      refuse_layout(served, op);
    const Op called = method(served, name, length);
    check_result_count(served, called, asked);
    check_argument_count(served, called, c.given());
    return;
  }
  // Where ARGS stands, and how many arguments the layout has at most.
  const bool queue = op != Op::kNew && op != Op::kLive;
  const int at = queue ? 2 : 1;
  const int most = op == Op::kCopy ? 4 : at + 1;
  if ((queue && c.count() < 2) || (op == Op::kCopy && c.count() < 4))
    refuse_no_queue(served, op);
  if (c.count() > most || (c.count() > at && !c.arguments(at)))
    refuse_layout(served, op);
  check_argument_count(served, op, c.given());
  switch (op) {
    case Op::kNew:
      if (served == Class::kIdQueue)
        ids::make(c, registry);
      else
        pairs::make(c, registry);
      return;
    case Op::kLive:
      c.give_scalar(0, static_cast<double>(registry.live(served)));
      c.give_scalar(1, static_cast<double>(registry.bytes(served)));
      return;
    default:
      break;
  }
  const Object object = c.object(1);
  switch (op) {
    case Op::kFree:
      release_queues(c, registry, object, 1);
      return;
    case Op::kDescribe:
      if (served == Class::kIdQueue)
        describe(c, find_queue_or_null<IdQueue>(registry, object));
      else
        describe(c, find_queue_or_null<Queue>(registry, object));
      return;
    default:
      break;
  }
  on_object(c, registry, op, object);
}

// One call of a method file (pop.oct, pop.mex, ...), which the interpreter
// gives the method's own arguments, the queue first, and the number of
// results the caller asked for: pop (q), pop (q, k), push (q, keys,
// values), peek (q), isempty (q), delete (q), which the interpreter also
// calls as the destructor.  The host's ARGS are the arguments after
// the queue.  Checked in order: the results, the arguments' count, the
// queue, the arguments themselves.  Holds no object with a destructor, as
// serve().
template <class Call>
void serve_method(Call &c, Registry &registry, Op op) {
  const Class served = c.served();
  // The interpreter dispatches only on a queue among the arguments.
  if (c.count() < 1) refuse_no_queue(served, op);
  check_result_count(served, op, c.results());
  check_argument_count(served, op, c.given());
  if (op == Op::kFree)
    release_queues(c, registry, c.object(0), 0);
  else
    on_object(c, registry, op, c.object(0));
}

PAIRQUEUE_END

#endif
