// The operations of a queue class's backend and of its compiled methods,
// written once over any host and over either class.  A shim (oct/ for
// Octave, mex/ for the MEX hosts) wraps its host's call in a Call
// (call_contract.h) and hands it to serve<CLASS>() or serve_method<CLASS>()
// with its plug-in's registry, and calls the registry's release_pending() when
// a call fails, whatever failed.  The class is a template argument: each
// plug-in compiles the operations of its own class alone, and what a class
// does of its own is the specialization OwnSteps<Q> of its queue Q
// (serve_pairqueue.h, serve_idqueue.h, which a shim includes).  They refuse
// (refusal.h) before any queue changes and make the results before it, so
// a host that fails to make one leaves the queue as it was.
#ifndef PAIRHEAP_QUEUES_SERVE_H
#define PAIRHEAP_QUEUES_SERVE_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "argument_checks.h"
#include "call_contract.h"
#include "flavour.h"
#include "operation_table.h"
#include "refusal.h"
#include "registry.h"

QUEUES_BEGIN

// The queue of class c, as QueueOf<c>::type; given with each class's OwnSteps.
template <Class c>
struct QueueOf;

// What the operations below need of a class's queue Q beyond what every
// queue gives (count (), pop (a, b), trim ()), each a static member of
// OwnSteps<Q>:
//
//   make (c, registry)        CLASS (...): the id of a new queue
//   first_pair (q, a, b)      the pair a pop of q takes next, without
//                             taking it; requires q.count () >= 1
//   hold (q)                  what put_back needs, taken before pops
//   put_back (q, held, n, a, b)
//                             takes back the n pairs popped into a and b
//                             since hold
//   copy_into (r, q)          r holds what q holds
//   load (c, q)               loadobj: a saved queue's pairs into q, new
//   contents (c, q)           the pairs, as a heap in the queue's order
//   on_own (c, op, q)         op, of those only Q's class has; any other
//                             op aborts (abort_missing_operation)
template <class Q>
struct OwnSteps;

// Argument k as a whole number from 0 to 2^31 - 1, where it is one.
template <class Call>
bool whole_argument(Call &c, int k, int *value) {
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

// q's first pair as results slot and slot + 1.
template <class Q, class Call>
void give_first(Call &c, const Q &q, int slot) {
  double a, b;
  OwnSteps<Q>::first_pair(q, &a, &b);
  c.give_scalar(slot, a);
  c.give_scalar(slot + 1, b);
}

// [key, value] = pop (q), [keys, values] = pop (q, k) of a pairqueue,
// [id, key] = pop (q), [ids, keys] = pop (q, m) of an idqueue.  The pair a
// pop takes is the queue's first, bit for bit.
template <class Q, class Call>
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
    const auto held = OwnSteps<Q>::hold(q);
    for (int32_t j = 0; j < k; ++j) {
      if (j % kPopsPerLook == kPopsPerLook - 1 && c.interrupted()) {
        OwnSteps<Q>::put_back(q, held, j, as, bs);
        c.interrupt();
      }
      q.pop(as + j, bs + j);
    }
    if (k > 0 && c.interrupted()) {
      OwnSteps<Q>::put_back(q, held, k, as, bs);
      c.interrupt();
    }
  }
  q.trim();
}

template <class Q, class Call>
void peek(Call &c, const Q &q) {
  check_not_empty(Q::kClass, Op::kPeek, q.count());
  give_first(c, q, 0);
}

// copy (q) into r, the queue argument after ARGS; r is the result.
template <class Q, class Call>
void copy(Call &c, Registry &registry, const Q &q) {
  OwnSteps<Q>::copy_into(find_queue<Q>(registry, c.object(3)), q);
  c.give_argument(0, 3);
}

// For disp: the count, or -1 for a queue without storage, and the first
// pair, or two empty arrays.
template <class Q, class Call>
void describe(Call &c, const Q *q) {
  c.give_scalar(0, q == nullptr ? -1 : q->count());
  if (q == nullptr || q->count() == 0) {
    c.give_empty(1);
    c.give_empty(2);
  } else {
    give_first(c, *q, 1);
  }
}

// op on q, once the layout and the number of the arguments are judged.
template <class Q, class Call>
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
      OwnSteps<Q>::contents(c, q);
      return;
    case Op::kLoad:
      OwnSteps<Q>::load(c, q);
      return;
    default:
      OwnSteps<Q>::on_own(c, op, q);
      return;
  }
}

// op on the queue of class Q that the object stands for, once the layout
// and the number of the arguments are judged: the backend's calls and the
// method files'.
template <class Q, class Call>
void on_object(Call &c, Registry &registry, Op op, const Object &object) {
  // isempty of an empty array of queues is true, as for any array.
  if (op == Op::kIsEmpty && object.is_queue && object.numel == 0) {
    c.give_logical(0, true);
    return;
  }
  on_queue(c, registry, op, find_queue<Q>(registry, object));
}

// delete (q): releases the storage of each queue of class Q of object,
// argument k; one without storage has nothing to release.
template <class Q, class Call>
void release_queues(Call &c, Registry &registry, const Object &object, int k) {
  check_queues(Q::kClass, object);
  if (object.numel == 1) {
    registry.release(Q::kClass, object.id, object.id_length);
    return;
  }
  for (int64_t j = 0; j < object.numel; ++j) {
    Object e{true, class_name(Q::kClass), 1, nullptr, 0};
    c.id_of(k, j, e);
    registry.release(Q::kClass, e.id, e.id_length);
  }
}

// One call of the backend of class `served`, as the class makes it:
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
// layout and number, the queue, the user's arguments; all before anything
// changes, so that no call, however made, takes a pair out that it does
// not give, or makes a queue that it does not give back.  Holds no object
// with a destructor: a refusal may leave by longjmp (see RefusalHandler).
template <Class served, class Call>
void serve(Call &c, Registry &registry) {
  using Q = typename QueueOf<served>::type;
  const char *name = nullptr;
  std::size_t length = 0;
  if (c.nargin() < 1 || !c.text(0, &name, &length)) refuse_no_operation(served);
  const Op op = operation(served, name, length);
  check_number_of_results(served, op, c.results());
  if (op == Op::kCheck) {
    int asked = 0;
    if (c.nargin() != 4 || !c.text(1, &name, &length) || !c.arguments(2) ||
        !whole_argument(c, 3, &asked))
      refuse_layout(served, op);
    const Op called = method(served, name, length);
    check_number_of_results(served, called, asked);
    check_number_of_arguments(served, called, c.given());
    return;
  }
  // Where ARGS stands, and how many arguments the layout has at most.
  const bool queue = op != Op::kNew && op != Op::kLive;
  const int at = queue ? 2 : 1;
  const int most = op == Op::kCopy ? 4 : at + 1;
  if ((queue && c.nargin() < 2) || (op == Op::kCopy && c.nargin() < 4))
    refuse_no_queue(served, op);
  if (c.nargin() > most || (c.nargin() > at && !c.arguments(at)))
    refuse_layout(served, op);
  check_number_of_arguments(served, op, c.given());
  switch (op) {
    case Op::kNew:
      OwnSteps<Q>::make(c, registry);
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
      release_queues<Q>(c, registry, object, 1);
      return;
    case Op::kDescribe:
      describe(c, find_queue_or_null<Q>(registry, object));
      return;
    default:
      break;
  }
  on_object<Q>(c, registry, op, object);
}

// One call of a method file of class `served` (pop.oct, pop.mex, ...),
// which the interpreter gives the method's own arguments, the queue first,
// and the number of results the caller asked for: pop (q), pop (q, k),
// push (q, keys, values), peek (q), isempty (q), delete (q), which the
// interpreter also calls as the destructor.  The host's ARGS are the
// arguments after the queue.  Checked in order: the results, the
// arguments' number, the queue, the arguments themselves.  Holds no object
// with a destructor, as serve().
template <Class served, class Call>
void serve_method(Call &c, Registry &registry, Op op) {
  using Q = typename QueueOf<served>::type;
  // The interpreter dispatches only on a queue among the arguments.
  if (c.nargin() < 1) refuse_no_queue(served, op);
  check_number_of_results(served, op, c.results());
  check_number_of_arguments(served, op, c.given());
  if (op == Op::kFree)
    release_queues<Q>(c, registry, c.object(0), 0);
  else
    on_object<Q>(c, registry, op, c.object(0));
}

QUEUES_END

#endif
