/*
 * Judges the option, the pairs and the room of a pairqueue call. The check functions return only
 * when what they test is acceptable; otherwise they leave through a refusal, which never returns,
 * so code after a check may rely on it. check_pairs compares with the limit itself, while
 * check_room turns the outcome of a reservation into a refusal; both report an exceeded limit
 * through refuse_limit.
 */
#include "pair_checks.h"

#include <cctype>
#include <cstring>

#include "refusal.h"

QUEUES_BEGIN
namespace {

// The tie orders of a pairqueue, by the value of Ties (queues/@pairqueue's
// tie_orders.m lists them in this order for q.Ties).
const char *const kTieOrders[] = {"any", "arrival"};

// `word` must be lower case, since only `name` is folded: "TIES" with length 4 matches "ties".
// Comparing lengths first keeps the loop within both, so `name` needs no terminating null.
bool same_in_any_case(const char *word, const char *name, std::size_t length) {
  if (std::strlen(word) != length) return false;
  for (std::size_t k = 0; k < length; ++k)
    if (std::tolower(static_cast<unsigned char>(name[k])) != word[k])
      return false;
  return true;
}

[[noreturn]] void refuse_limit(int64_t total, int32_t limit) {
  refuse(Class::kPairQueue, "limit",
         "%lld pairs would exceed the limit of %d per queue.",
         static_cast<long long>(total), limit);
}

void check_array(const Arg &a, const char *name) {
  if (a.kind == Arg::Kind::kOther)
    refuse(Class::kPairQueue, "badPairs",
           "%s must be a real numeric or logical array, not %s.", name,
           a.class_name);
  if (a.complex)
    refuse(Class::kPairQueue, "badPairs", "%s must be real, not complex.",
           name);
}

}  // namespace

bool is_option_name(const char *name, std::size_t length) {
  return same_in_any_case("ties", name, length);
}

Ties check_option(const Arg &name_arg, const char *name,
                  std::size_t name_length, const Arg &value_arg,
                  const char *value, std::size_t value_length) {
  const Class c = Class::kPairQueue;
  if (name == nullptr)
    refuse(
        c, "arguments",
        "an option name must be a row of characters (\"Ties\"), not %s.",
        name_arg.kind == Arg::Kind::kNumeric ? "numeric" : name_arg.class_name);
  if (!is_option_name(name, name_length))
    refuse(c, "arguments", "'%s' is no option of pairqueue; it takes \"Ties\".",
           shown_name(name, name_length).text);
  // The index found is the choice: "Arrival" matches at t = 1, which becomes Ties::kArrival.
  if (value != nullptr)
    for (std::size_t t = 0; t < sizeof kTieOrders / sizeof *kTieOrders; ++t)
      if (same_in_any_case(kTieOrders[t], value, value_length))
        return static_cast<Ties>(t);
  if (value == nullptr)
    refuse(c, "arguments", "Ties must be \"any\" or \"arrival\", not %s.",
           value_arg.kind == Arg::Kind::kNumeric ? "numeric"
                                                 : value_arg.class_name);
  refuse(c, "arguments", "Ties must be \"any\" or \"arrival\", not '%s'.",
         shown_name(value, value_length).text);
}

int32_t check_pairs(const Arg &keys, const Arg &values, int32_t count,
                    int32_t limit) {
  check_array(keys, "keys");
  check_array(values, "values");
  check_same_numel(Class::kPairQueue, "badPairs", "keys and values", keys,
                   values);
  // Added in 64 bits, as the sum could overflow int32_t before it is judged. With count 3, numel 5
  // and limit 7, the total 8 is refused; a total equal to the limit passes.
  const int64_t total = static_cast<int64_t>(count) + keys.numel;
  if (total > limit) refuse_limit(total, limit);
  return static_cast<int32_t>(keys.numel);
}

void check_room(PairQueue::Room room, const PairQueue &q, int64_t more) {
  // A failed reservation leaves count() as it was, so this is the size the call asked for.
  const int64_t total = static_cast<int64_t>(q.count()) + more;
  switch (room) {
    case PairQueue::Room::kOk:
      return;
    case PairQueue::Room::kLimit:
      refuse_limit(total, q.limit());
    case PairQueue::Room::kMemory:
      refuse_memory(Class::kPairQueue, total);
  }
}

QUEUES_END
