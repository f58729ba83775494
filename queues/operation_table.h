// The operations of the queue classes' backends and their methods, one row
// each with the counts of arguments and results it takes for each class,
// and the refusals of a call whose operation, layout or counts are none of
// its class's.  Shared by the .oct and the MEX shim so that both refuse the
// same calls with the same texts.
#ifndef PAIRHEAP_QUEUES_OPERATION_TABLE_H
#define PAIRHEAP_QUEUES_OPERATION_TABLE_H

#include <cstddef>

#include "flavour.h"
#include "queue_class.h"

QUEUES_BEGIN

// The operations of the backends and the methods that m-code serves, of
// both classes; the table (operation_table.cc) has a row for each, in this
// order, which says which classes have it.
enum class Op {
  kNew,       // q = CLASS () or CLASS (..., ...): gives the id
  kFree,      // delete (q): releases the storage of each queue of an array,
              // never refuses a stale id
  kPush,      // push (q, keys, values)
  kUpdate,    // update (q, ids, keys)
  kDecrease,  // decrease (q, ids, keys)
  kRemove,    // tf = remove (q, ids)
  kHas,       // tf = has (q, ids)
  kKey,       // keys = key (q, ids)
  kPop,       // [key, value] = pop (q), [keys, values] = pop (q, k); for
              // an idqueue [id, key] and m
  kPeek,      // [key, value] = peek (q); [id, key]
  kCount,     // q.Count
  kTies,      // q.Ties of a pairqueue: 0 for "any", 1 for "arrival"
  kIsEmpty,   // isempty (q)
  kCopy,      // r = copy (q), into the new queue r, which it gives back
  kContents,  // [keys, values] = contents (q); [ids, keys]
  kDescribe,  // for disp: count (-1 without storage), the smallest pair
  kLoad,      // for loadobj: the saved arrays into the new queue q
  kLive,      // the number of live queues, and the bytes they hold
  kCheck,     // judges the counts of a call of a method that m-code serves
  // Methods that m-code serves over other operations, judged by kCheck;
  // no operation of the backend.
  kDisp,     // disp (q)
  kSaveObj,  // s = saveobj (q)
  kLoadObj,  // q = CLASS.loadobj (s), the last
};
constexpr int kOperations = static_cast<int>(Op::kLoadObj) + 1;

// Whether class c has op.
bool has_operation(Class c, Op op);

// The method a user called, as messages name it.
const char *method_name(Class c, Op op);

// The operation named by the first argument, OPERATION of the calls
// serve.h describes: `length` characters, of which `name`
// holds at least the first min(length, kShownName), not NUL-terminated;
// each one a byte, or any byte of 0x80 and above for a character beyond
// ASCII.  Refuses a name that is none.
Op operation(Class c, const char *name, std::size_t length);

// The method of that name (kCheck's METHOD, as messages name it): any
// operation's method, or one that m-code serves.  Refuses a name that is
// none.
Op method(Class c, const char *name, std::size_t length);

// Ends the process, naming c and op, when code reaches an operation that
// its class lacks or for which it has no case: a broken invariant, never
// a refusal (every name that reaches the dispatch is one of the class's).
[[noreturn]] void abort_missing_operation(Class c, Op op);

// Refuses a first argument that is no row of characters.
[[noreturn]] void refuse_no_operation(Class c);

// Refuses a call of op without the queue argument (for copy: without
// the queue and the new queue).
[[noreturn]] void refuse_no_queue(Class c, Op op);

// Refuses a call of op whose arguments are not laid out as the class lays
// them out: too many, or the user's arguments not in a cell.
[[noreturn]] void refuse_layout(Class c, Op op);

// Refuses unless `given`, the number of the arguments the user gave the
// method, suits op.
void check_number_of_arguments(Class c, Op op, int given);

// Refuses more results than op gives (`asked`: the caller's count, which
// the backend and a method file see; the m-code of the class passes on
// what it was asked).
void check_number_of_results(Class c, Op op, int asked);

QUEUES_END

#endif
