// The judgement of the arguments that only a pairqueue's operations take:
// its option, its pairs and the room for them.  Knows no host.
#ifndef PAIRHEAP_QUEUES_PAIR_CHECKS_H
#define PAIRHEAP_QUEUES_PAIR_CHECKS_H

#include <cstddef>
#include <cstdint>

#include "argument_checks.h"
#include "flavour.h"
#include "queue.h"

QUEUES_BEGIN

// Whether `name` (as check_option takes it) names the option.
bool is_option_name(const char *name, std::size_t length);

// The option of pairqueue (..., NAME, VALUE): NAME "Ties", VALUE "any" or
// "arrival", both in any case.  `name` and `value` are their characters as
// operation() takes them (`name_length` and `value_length` of them), or
// null when the argument is no row of characters (then its Arg names its
// class).  Gives the choice.
Ties check_option(const Arg &name_arg, const char *name,
                  std::size_t name_length, const Arg &value_arg,
                  const char *value, std::size_t value_length);

// keys and values for a pairqueue now holding `count` pairs of at most
// `limit`: each a real numeric or logical array, of equal numel, together
// within the limit.  Gives the number of pairs.
int32_t check_pairs(const Arg &keys, const Arg &values, int32_t count,
                    int32_t limit);

// Refuses a reservation of a pairqueue that failed: over the limit, or out
// of memory.
void check_room(PairQueue::Room room, const PairQueue &q, int64_t more);

QUEUES_END

#endif
