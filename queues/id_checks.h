// The judgement of the arguments that only an idqueue's operations take:
// its ids, their keys and their values, and the refusals of its memory.
// Knows no host.
#ifndef PAIRHEAP_QUEUES_ID_CHECKS_H
#define PAIRHEAP_QUEUES_ID_CHECKS_H

#include <cstdint>

#include "argument_checks.h"
#include "flavour.h"
#include "id_queue.h"

QUEUES_BEGIN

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
// double (a 64-bit integer beyond 2^53: see the Call's exact in
// call_contract.h).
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

// Refuses an idqueue whose table by id, up to the id `largest`, cannot be
// had, and a call of n ids whose working memory cannot be had.
[[noreturn]] void refuse_memory_for_table(int64_t largest);
[[noreturn]] void refuse_memory_for_call(int64_t n);

template <class Exact>
int32_t check_id_values(const double *ids, int32_t n, bool saved, Exact exact) {
  int32_t largest = 0;
  for (int32_t j = 0; j < n; ++j) {
    const double id = ids[j];
    if (id_named(id) == 0) refuse_bad_id(id, exact(j), saved);
    if (id > largest) largest = static_cast<int32_t>(id);
  }
  return largest;
}

QUEUES_END

#endif
