// The judgement of the arguments that both classes' operations take: what
// a host tells of an argument (Arg, Object) without reading data, the
// queue argument and the count that pop takes.  Knows no host.  Every
// check comes before the first change to a queue.
#ifndef PAIRHEAP_QUEUES_ARGUMENT_CHECKS_H
#define PAIRHEAP_QUEUES_ARGUMENT_CHECKS_H

#include <cstddef>
#include <cstdint>

#include "flavour.h"
#include "operation_table.h"
#include "queue_class.h"
#include "refusal.h"
#include "registry.h"

QUEUES_BEGIN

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

// What a host tells of the queue argument.
struct Object {
  bool is_queue;           // an object of the class served
  const char *class_name;  // as the host names it
  int64_t numel;           // of the object array
  const double *id;        // the Id property of its first element as
  std::size_t id_length;   // doubles, or null when that is no real double
                           // array
};

// k of pop (q, k) (m for an idqueue): a real numeric scalar (check_k),
// whose value is a whole number from 0 to count, -0 counting as 0
// (check_k_value, which gives k).
// `exact`, where not null, names the value as the user gave it, as for
// check_id_values (id_checks.h).
void check_k(Class c, const Arg &k);
int32_t check_k_value(Class c, double value, int32_t count,
                      const char *exact = nullptr);

// Refuses two arrays of unequal numel with the kind `kind`, `names`
// naming them ("keys and values").
void check_same_numel(Class c, const char *kind, const char *names,
                      const Arg &a, const Arg &b);

// Refuses q unless it is of the class served: one queue or an array of any
// size (for "free", which releases each).
void check_queues(Class c, const Object &q);

// Refuses q unless it is one queue of the class served (not an array of
// other than one).
void check_one_queue(Class c, const Object &q);

// The queue of class T (PairQueue, IdQueue) that q stands for, or null for
// a queue without storage (for "describe", which never refuses it);
// refuses another class and an array of other than one queue.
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

QUEUES_END

#endif
