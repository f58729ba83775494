/*
 * Judges arguments from the kind, shape and class the host reports, before any change to a queue;
 * the first fault ends in refuse, which does not return. check_k must pass before check_k_value,
 * as only a real scalar has the single value judged there.
 */
#include "argument_checks.h"

#include <cmath>

QUEUES_BEGIN

void check_k(Class c, const Arg &k) {
  const char *name = words(c).counter;
  const char *kind = c == Class::kIdQueue ? "badM" : "badK";
  if (k.kind != Arg::Kind::kNumeric)
    refuse(c, kind, "%s must be a real numeric scalar, not %s.", name,
           k.class_name);
  if (k.complex) refuse(c, kind, "%s must be real, not complex.", name);
  if (k.numel != 1)
    refuse(c, kind, "%s must be a scalar, not %lldx%lld.", name,
           static_cast<long long>(k.rows), static_cast<long long>(k.cols));
}

int32_t check_k_value(Class c, double value, int32_t count, const char *exact) {
  const ClassWords &w = words(c);
  const char *kind = c == Class::kIdQueue ? "badM" : "badK";
  // NaN fails every comparison, so the negated test refuses it where value < 0 would let it
  // through. Infinity equals its own floor and is refused by the next test, against count.
  if (!(value >= 0) || value != std::floor(value))
    refuse(c, kind, "%s must be a whole number from 0 to Count, not %s.",
           w.counter, exact != nullptr ? exact : shown_number(value).text);
  if (value > count)
    refuse(c, kind, "%s is %s, but the queue holds %d %s%s.", w.counter,
           exact != nullptr ? exact : shown_number(value).text, count,
           w.element, count == 1 ? "" : "s");
  // Whole and within 0 to count by now, so the cast is exact; -0 becomes 0.
  return static_cast<int32_t>(value);
}

void check_same_numel(Class c, const char *kind, const char *names,
                      const Arg &a, const Arg &b) {
  // Only the counts are compared: a 1x6 and a 2x3 array pass together.
  if (a.numel != b.numel)
    refuse(c, kind,
           "%s must have the same number of elements, not %lld and %lld.",
           names, static_cast<long long>(a.numel),
           static_cast<long long>(b.numel));
}

void check_queues(Class c, const Object &q) {
  if (!q.is_queue)
    refuse(c, "notQueue", "q must be %s %s, not %s.", words(c).article,
           words(c).name, q.class_name);
}

void check_one_queue(Class c, const Object &q) {
  check_queues(c, q);
  // An empty object array, numel 0, is refused here too.
  if (q.numel != 1)
    refuse(c, "notQueue", "q must be one %s, not an array of %lld.",
           words(c).name, static_cast<long long>(q.numel));
}

void check_not_empty(Class c, Op op, int64_t count) {
  if (count == 0)
    refuse(c, "empty", "%s of an empty queue.", method_name(c, op));
}

QUEUES_END
