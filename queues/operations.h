// The operations of the queue classes' backends and their methods, with the
// counts of arguments and results each takes, and the judgement of every
// call: shared by the .oct and the MEX shim so that both refuse the same
// calls with the same texts.  Knows no host: a shim describes an argument
// (Arg, Object) from what its host tells without reading data.  Every
// check comes before the first change to a queue; a refusal's text begins
// with its class's name ("pairqueue: ", "idqueue: ") and names the
// argument, and its identifier is "CLASS:KIND".
#ifndef PAIRHEAP_PAIRQUEUE_OPERATIONS_H
#define PAIRHEAP_PAIRQUEUE_OPERATIONS_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "flavour.h"
#include "id_queue.h"
#include "queue.h"
#include "registry.h"

PAIRQUEUE_BEGIN

// By default a refusal is thrown as Refusal, which the shim turns into its
// host's error.  A plug-in that must not throw (a 32-bit Windows plug-in
// with its own runtime, in a process that has loaded the shared one, cannot
// catch its own exceptions) sets a RefusalHandler instead.  The code
// between a shim and a refusal holds no object with a destructor, so that
// a handler may leave by longjmp.
class Refusal {
 public:
  Refusal(std::string id, std::string text)
      : id_(std::move(id)), text_(std::move(text)) {}
  // The kind of refusal, "CLASS:KIND".
  const std::string &id() const { return id_; }
  const std::string &text() const { return text_; }

 private:
  std::string id_;
  std::string text_;
};

// Takes the refusal's identifier and text, both valid until the next
// refusal, and never returns.
using RefusalHandler = void (*)(const char *id, const char *text);

// Sets how refusals leave (null: thrown as Refusal) and gives the previous.
RefusalHandler set_refusal_handler(RefusalHandler handler);

// The operations of the backends and the methods that m-code serves, of
// both classes; each class's table (operations.cc) says which it has.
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
  kLoadObj,  // q = CLASS.loadobj (s)
};

// The method a user called, as messages name it.
const char *method_name(Class c, Op op);

// Longest text that a refusal shows of a name given to the backend; a
// name longer than every operation's is none, whatever follows.
constexpr std::size_t kShownName = 32;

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
void check_argument_count(Class c, Op op, int given);

// Refuses more results than op gives (`asked`: the caller's count, which
// the backend and a method file see; the m-code of the class passes on
// what it was asked).
void check_result_count(Class c, Op op, int asked);

// What a host tells of an array argument without reading its data.
struct Arg {
  enum class Kind { kNumeric, kLogical, kOther };
  Kind kind;               // kOther: char, cell, struct, objects, ...
  const char *class_name;  // as the host names it; read only when the kind
                           // is not kNumeric (a refusal's text)
  bool complex;
  int64_t rows;  // the host's 2-D view: rows, and the product of the
  int64_t cols;  // other dimensions
  int64_t numel;
};

// The option of pairqueue (..., NAME, VALUE): NAME "Ties", VALUE "any" or
// "arrival", both in any case.  `name` and `value` are their characters as
// operation() takes them (`name_length` and `value_length` of them), or
// null when the argument is no row of characters (then its Arg names its
// class).  Gives the choice.
// Whether `name` (as check_option takes it) names the option.
bool is_option_name(const char *name, std::size_t length);

Ties check_option(const Arg &name_arg, const char *name,
                  std::size_t name_length, const Arg &value_arg,
                  const char *value, std::size_t value_length);

// keys and values for a pairqueue now holding `count` pairs of at most
// `limit`: each a real numeric or logical array, of equal numel, together
// within the limit.  Gives the number of pairs.
int32_t check_pairs(const Arg &keys, const Arg &values, int32_t count,
                    int32_t limit);

// ids and keys for an idqueue: ids a real numeric array, keys a real
// numeric or logical one, of equal numel.  Gives the number of ids.  The
// values of the ids are judged once converted (check_id_values).
int32_t check_ids_keys(const Arg &ids, const Arg &keys);

// ids alone (remove, has, key): a real numeric array.  Gives its numel.
int32_t check_ids(const Arg &ids);

// The n ids, converted to doubles: whole numbers from 1 to kLargestId.
// Refuses naming the first that is none; gives the largest (0 for none).
// `saved`: the ids of a saved idqueue, refused as such (idqueue:badSaved).
// `exact`, where given, names id j as the user gave it when that is no
// double (a 64-bit integer beyond 2^53: see Call::exact in serve.h).
template <class Exact>
int32_t check_id_values(const double *ids, int32_t n, bool saved, Exact exact);
int32_t check_id_values(const double *ids, int32_t n, bool saved);

// Refuses an id that is no whole number from 1 to kLargestId: named by
// `exact` where it is not null, by its double otherwise.
[[noreturn]] void refuse_bad_id(double id, const char *exact, bool saved);

// Refuses the saved ids of an idqueue that hold this one more than once.
[[noreturn]] void refuse_repeated_saved(double id);

// Refuses an id that the queue does not hold (key of an absent id).
[[noreturn]] void refuse_absent(double id);

// k of pop (q, k) (m for an idqueue): a real numeric scalar (check_k),
// whose value is a whole number from 0 to count, -0 counting as 0
// (check_k_value, which gives k).
// `exact`, where not null, names the value as the user gave it, as for
// check_id_values.
void check_k(Class c, const Arg &k);
int32_t check_k_value(Class c, double value, int32_t count,
                      const char *exact = nullptr);

// What a host tells of the queue argument.
struct Object {
  bool is_queue;           // an object of the class served
  const char *class_name;  // as the host names it
  int64_t numel;           // of the object array
  const double *id;        // the Id property of its first element as
  std::size_t id_length;   // doubles, or null when that is no real double
                           // array
};

// Refuses q unless it is of the class served: one queue or an array of any
// size (for "free", which releases each).
void check_queues(Class c, const Object &q);

// Refuses q unless it is one queue of the class served (not an array of
// other than one).
void check_one_queue(Class c, const Object &q);

// Refuses a queue without storage (null).
[[noreturn]] void refuse_no_storage(Class c);

// The queue of class T (Queue, IdQueue) that q stands for, or null for a
// queue without storage (for "describe", which never refuses it); refuses
// another class and an array of other than one queue.
template <class T>
T *find_queue_or_null(const Registry &registry, const Object &q) {
  check_one_queue(T::kClass, q);
  return registry.find<T>(q.id, q.id_length);
}

// The same, refusing a queue without storage.
template <class T>
T &find_queue(const Registry &registry, const Object &q) {
  T *queue = find_queue_or_null<T>(registry, q);
  if (queue == nullptr) refuse_no_storage(T::kClass);
  return *queue;
}

// Refuses pop or peek of an empty queue.
void check_not_empty(Class c, Op op, int64_t count);

// Refuses a reservation of a pairqueue that failed: over the limit, or out
// of memory.
void check_room(Queue::Room room, const Queue &q, int64_t more);

// Refuses a queue of `elements` pairs or ids that cannot be had.
[[noreturn]] void refuse_memory(Class c, int64_t elements);

// Refuses an idqueue whose table by id, up to the id `largest`, cannot be
// had, and a call of n ids whose working memory cannot be had.
[[noreturn]] void refuse_memory_for_table(int64_t largest);
[[noreturn]] void refuse_memory_for_call(int64_t n);

// Refuses a call whose results, of `elements` pairs or ids, cannot be had;
// nothing has changed yet.
[[noreturn]] void refuse_memory_for_results(Class c, int64_t elements);

// Refuses a load into a queue that already holds something (the class
// loads into a new one).
[[noreturn]] void refuse_load_into_filled(Class c);

template <class Exact>
int32_t check_id_values(const double *ids, int32_t n, bool saved, Exact exact) {
  int32_t largest = 0;
  for (int32_t j = 0; j < n; ++j) {
    const double id = ids[j];
    if (!(id >= 1 && id <= kLargestId) || id != std::floor(id))
      refuse_bad_id(id, exact(j), saved);
    if (id > largest) largest = static_cast<int32_t>(id);
  }
  return largest;
}

PAIRQUEUE_END

#endif
