// The model of the pairqueue fuzzer (pairqueue_model.h).

#include "pairqueue_model.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "array.h"
#include "format.h"
#include "fuzz_reader.h"
#include "queue_arguments.h"

using standin::Class;

// Predicts the text and identifier of the refusal that a pairqueue call must meet. judge_call
// settles the argument count and the route, judge_pairs then weighs keys and values against the
// pairs already held, and an empty string from either means go on. The first failing test wins, so
// complex keys are reported before char values, and identifier reads the kind back out of the
// finished text.
std::string judge_pairs(const Argument &keys, const Argument &values,
                        int64_t count) {
  const Argument *both[] = {&keys, &values};
  const char *names[] = {"keys", "values"};
  for (int j = 0; j < 2; ++j) {
    if (both[j]->kind == Argument::kOther)
      return format(
          "pairqueue: %s must be a real numeric or logical array, not %s.",
          names[j], both[j]->class_name.c_str());
    if (both[j]->complex)
      return format("pairqueue: %s must be real, not complex.", names[j]);
  }
  if (keys.numel != values.numel)
    return format(
        "pairqueue: keys and values must have the same number of elements, "
        "not %lld and %lld.",
        static_cast<long long>(keys.numel),
        static_cast<long long>(values.numel));
  if (count + keys.numel > kLimit)
    return format(
        "pairqueue: %lld pairs would exceed the limit of %lld per queue.",
        static_cast<long long>(count + keys.numel),
        static_cast<long long>(kLimit));
  return "";
}

std::string judge_call(const Via &v, Method m, int given, const Slot &s,
                       bool *empty_array) {
  const char *name = kMethodNames[m];
  // Only a candidate: judge_route reports it after refusals for surplus results or a missing
  // queue.
  std::string count;
  switch (m) {
    case kPop:
      if (given > 1) count = "pairqueue: pop takes at most one argument, k.";
      break;
    case kPush:
      if (given != 2) count = "pairqueue: push takes keys and values.";
      break;
    default:
      if (given != 0) count = format("pairqueue: %s takes no argument.", name);
      break;
  }
  // A queue live in one registry has no storage in the other, so both tests must hold.
  return judge_route(kTexts, v, name, kMostResults[m], count,
                     s.live && s.home == v.registry(), empty_array);
}

std::string identifier(const std::string &text) {
  // Texts about the class, complexity or unequal numbers of keys and values match no shared phrase
  // and become badPairs.
  const std::string shared = shared_identifier(kTexts, text);
  return shared.empty() ? "pairqueue:badPairs" : shared;
}
