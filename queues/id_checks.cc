/*
 * Judges an idqueue's ids and keys in two stages: kind, complexity and count from the Arg alone,
 * then the values once they are doubles. The refusals below word the faults that only show during
 * an operation, such as a repeated or absent id or memory that cannot be had; none of them
 * returns.
 */
#include "id_checks.h"

#include "refusal.h"

QUEUES_BEGIN

int32_t check_ids_keys(const Arg &ids, const Arg &keys) {
  check_ids(ids);
  // Logical keys pass, whereas check_ids refuses logical ids.
  if (keys.kind == Arg::Kind::kOther)
    refuse(Class::kIdQueue, "badKeys",
           "keys must be a real numeric or logical array, not %s.",
           keys.class_name);
  if (keys.complex)
    refuse(Class::kIdQueue, "badKeys", "keys must be real, not complex.");
  check_same_numel(Class::kIdQueue, "badIds", "ids and keys", ids, keys);
  return static_cast<int32_t>(ids.numel);
}

int32_t check_ids(const Arg &ids) {
  if (ids.kind != Arg::Kind::kNumeric)
    refuse(Class::kIdQueue, "badIds",
           "ids must be a real numeric array, not %s.", ids.class_name);
  if (ids.complex)
    refuse(Class::kIdQueue, "badIds", "ids must be real, not complex.");
  // Judged before a single id is converted.
  if (ids.numel > kLargestId)
    refuse(Class::kIdQueue, "limit",
           "%lld ids exceed the limit of %d per call.",
           static_cast<long long>(ids.numel), kLargestId);
  // The limit above bounds numel, so narrowing it to 32 bits loses nothing.
  return static_cast<int32_t>(ids.numel);
}

int32_t check_id_values(const double *ids, int32_t n, bool saved) {
  // A namer that gives null for every index, so a refusal shows the id's double.
  return check_id_values(ids, n, saved,
                         [](int32_t) -> const char * { return nullptr; });
}

// The double alone could misname an id: a 64-bit integer 9007199254740993 (2^53 + 1) converts to
// 9007199254740992, so exact takes precedence where it is given.
void refuse_bad_id(double id, const char *exact, bool saved) {
  refuse(Class::kIdQueue, saved ? "badSaved" : "badIds",
         "%s must be whole numbers from 1 to %d, not %s.",
         saved ? "the saved Ids" : "ids", kLargestId,
         exact != nullptr ? exact : shown_number(id).text);
}

void refuse_repeated_saved(double id) {
  refuse(Class::kIdQueue, "badSaved", "the saved Ids hold %s more than once.",
         shown_number(id).text);
}

void refuse_absent(double id) {
  refuse(Class::kIdQueue, "absent", "id %s is not in the queue.",
         shown_number(id).text);
}

void refuse_memory_for_table(int64_t largest) {
  refuse(Class::kIdQueue, "outOfMemory",
         "out of memory for the table of ids up to %lld.",
         static_cast<long long>(largest));
}

void refuse_memory_for_call(int64_t n) {
  refuse(Class::kIdQueue, "outOfMemory",
         "out of memory for the working memory of a call of %lld id%s.",
         static_cast<long long>(n), n == 1 ? "" : "s");
}

QUEUES_END
