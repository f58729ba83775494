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
//   double scalar (int j);           its value, once check_k has found it a
//                                    real numeric scalar
//   void convert (int j, int32_t n, double *out);
//                                    its n elements, whose kind check_pairs
//                                    has accepted, as doubles in
//                                    column-major order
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

namespace pairs {

// Pops between two looks for an interrupt: a look costs about as much as a
// pop, so one in 2^16 is free, and 2^16 pops take about 10 ms.
constexpr int32_t kPopsPerLook = 1 << 16;

// pairqueue (), pairqueue (keys, values): the id of a new queue.
template <class Call>
void make(Call &c, Registry &registry) {
  c.keep_class();
  int32_t n = 0;
  if (c.given() == 2) n = check_pairs(c.arg(0), c.arg(1), 0, registry.limit());
  // The result first: a host that fails to make it leaves no queue behind.
  // The new queue is pending until its id is given: a refusal or a host
  // error on the way leaves it to the shim's release_pending(), as no guard
  // object may (see RefusalHandler).
  double *out = c.give_column(0, kIdLength);
  double id[kIdLength];
  Queue *q = registry.create<Queue>(id);
  if (q == nullptr) refuse_memory(Class::kPairQueue, n);
  if (n > 0) {
    // check_pairs has held n to the limit: only memory can fail here.
    if (q->reserve(n, true) != Queue::Room::kOk)
      refuse_memory(Class::kPairQueue, n);
    c.convert(0, n, q->key_slots());
    c.convert(1, n, q->value_slots());
    q->build_written(n);
  }
  std::memcpy(out, id, sizeof id);
  // An interrupt pending now would drop the id with the results: the queue
  // goes back rather than live on out of reach.
  if (c.interrupted()) {
    registry.release_pending();
    c.interrupt();
  }
  registry.claim();
}

// push (q, keys, values): all pairs or none.
template <class Call>
void push(Call &c, Queue &q) {
  const int32_t n = check_pairs(c.arg(0), c.arg(1), q.count(), q.limit());
  check_room(q.reserve(n), q, n);
  c.convert(0, n, q.key_slots());
  c.convert(1, n, q.value_slots());
  q.push_written(n);
}

// [key, value] = pop (q), [keys, values] = pop (q, k).  The pair a pop
// takes is the one at the root, bit for bit.
template <class Call>
void pop(Call &c, Queue &q) {
  double key, value;
  if (c.given() == 0) {
    check_not_empty(Class::kPairQueue, Op::kPop, q.count());
    c.give_scalar(0, q.keys()[0]);
    c.give_scalar(1, q.values()[0]);
    q.pop(&key, &value);
  } else {
    check_k(Class::kPairQueue, c.arg(0));
    const int32_t k = check_k_value(Class::kPairQueue, c.scalar(0), q.count());
    double *keys = c.give_column(0, k);
    double *values = c.give_column(1, k);
    // An interrupt, seen during the pops or after the last (the host then
    // drops the results), puts every pair back: they stay in the arrays
    // behind the heap, which one build takes in again, in linear time.  The
    // queue then holds all it held, arranged as heapify arranges them.
    const int32_t held = q.count();
    for (int32_t j = 0; j < k; ++j) {
      if (j % kPopsPerLook == kPopsPerLook - 1 && c.interrupted()) {
        q.restore(held);
        c.interrupt();
      }
      q.pop(keys + j, values + j);
    }
    if (k > 0 && c.interrupted()) {
      q.restore(held);
      c.interrupt();
    }
  }
  q.trim();
}

template <class Call>
void peek(Call &c, const Queue &q) {
  check_not_empty(Class::kPairQueue, Op::kPeek, q.count());
  c.give_scalar(0, q.keys()[0]);
  c.give_scalar(1, q.values()[0]);
}

// copy (q) into r, the queue argument after ARGS: same pairs, same
// positions; r is the result.
template <class Call>
void copy(Call &c, Registry &registry, const Queue &q) {
  Queue &r = find_queue(registry, c.object(3));
  if (&r != &q && r.assign(q) != Queue::Room::kOk)
    refuse_memory(Class::kPairQueue, q.count());
  c.give_argument(0, 3);
}

// loadobj: the pairs of a saved queue into the new queue q, in their
// positions when they are a heap.
template <class Call>
void load(Call &c, Queue &q) {
  if (q.count() != 0) refuse_load_into_filled(Class::kPairQueue);
  const int32_t n = check_pairs(c.arg(0), c.arg(1), 0, q.limit());
  if (q.reserve(n, true) != Queue::Room::kOk)
    refuse_memory(Class::kPairQueue, n);
  c.convert(0, n, q.key_slots());
  c.convert(1, n, q.value_slots());
  q.adopt_written(n);
}

template <class Call>
void contents(Call &c, const Queue &q) {
  const int32_t n = q.count();
  const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(double);
  double *keys = c.give_column(0, n);
  double *values = c.give_column(1, n);
  if (n > 0) {
    std::memcpy(keys, q.keys(), bytes);
    std::memcpy(values, q.values(), bytes);
  }
}

// For disp: the count, or -1 for a queue without storage, and the
// smallest pair, or two empty arrays.
template <class Call>
void describe(Call &c, const Queue *q) {
  c.give_scalar(0, q == nullptr ? -1 : q->count());
  if (q == nullptr || q->count() == 0) {
    c.give_empty(1);
    c.give_empty(2);
  } else {
    c.give_scalar(1, q->keys()[0]);
    c.give_scalar(2, q->values()[0]);
  }
}

// op on the queue the object stands for, once the layout and the count of
// the arguments are judged: the backend's calls and the method files'.
template <class Call>
void on_object(Call &c, Registry &registry, Op op, const Object &object) {
  // isempty of an empty array of queues is true, as for any array.
  if (op == Op::kIsEmpty && object.is_queue && object.numel == 0) {
    c.give_logical(0, true);
    return;
  }
  Queue &q = find_queue(registry, object);
  switch (op) {
    case Op::kPush:
      push(c, q);
      return;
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
      return;
  }
}

}  // namespace pairs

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
      // Each queue of an array; one without storage has nothing to
      // release.
      check_queues(served, object);
      if (object.numel == 1) {
        registry.release(served, object.id, object.id_length);
        return;
      }
      for (int64_t j = 0; j < object.numel; ++j) {
        Object e{true, class_name(served), 1, nullptr, 0};
        c.id_of(1, j, e);
        registry.release(served, e.id, e.id_length);
      }
      return;
    case Op::kDescribe:
      pairs::describe(c, find_queue_or_null(registry, object));
      return;
    default:
      break;
  }
  pairs::on_object(c, registry, op, object);
}

// One call of a method file (pop.oct, pop.mex, ...), which the interpreter
// gives the method's own arguments, the queue first, and the number of
// results the caller asked for: pop (q), pop (q, k), push (q, keys,
// values), peek (q), isempty (q).  The host's ARGS are the arguments after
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
  pairs::on_object(c, registry, op, c.object(0));
}

PAIRQUEUE_END

#endif
