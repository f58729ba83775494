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
  *empty_array = false;
  const int most = kMostResults[m];
  // The backend judges the results right after the operation's name; a
  // method file sees no queue at all before it judges them.
  const bool too_many = nlhs(v, m) > most;
  std::string results;
  if (too_many && most == 0)
    results = format("pairqueue: %s gives no result.", name);
  else if (too_many)
    results = format("pairqueue: %s gives at most %d result%s, not %d.", name,
                     most, most == 1 ? "" : "s", nlhs(v, m));
  if (!v.method && too_many) return results;
  if (v.first == Via::kNone)
    return format("pairqueue: the backend's %s takes the queue after its name.",
                  name);
  if (too_many) return results;
  switch (m) {
    case kPop:
      if (given > 1) return "pairqueue: pop takes at most one argument, k.";
      break;
    case kPush:
      if (given != 2) return "pairqueue: push takes keys and values.";
      break;
    default:
      if (given != 0) return format("pairqueue: %s takes no argument.", name);
      break;
  }
  switch (v.first) {
    case Via::kOther:
      return "pairqueue: q must be a pairqueue, not " + v.other.class_name +
             ".";
    case Via::kArray:
      if (m == kIsEmpty && v.rows * v.cols == 0) {
        *empty_array = true;
        return "";
      }
      return format("pairqueue: q must be one pairqueue, not an array of %d.",
                    v.rows * v.cols);
    case Via::kLoaded:
      return kNoStorage;
    default:
      if (!s.live || s.home != v.registry()) return kNoStorage;
      return "";
  }
}

std::string judge_k(const Argument &a, int64_t count, int64_t *k) {
  const double x =
      a.array->cls == Class::kDouble && !a.array->re.empty() && !a.array->sparse
          ? a.array->re[0]
          : (a.doubles.empty() ? 0 : a.doubles[0]);
  *k = static_cast<int64_t>(x >= 0 && x <= count ? x : 0);
  if (a.kind != Argument::kNumeric)
    return "pairqueue: k must be a real numeric scalar, not " + a.class_name +
           ".";
  if (a.complex) return "pairqueue: k must be real, not complex.";
  if (a.numel != 1)
    return format("pairqueue: k must be a scalar, not %dx%d.", a.array->rows,
                  a.array->cols);
  if (!(x >= 0) || x != std::floor(x))
    return "pairqueue: k must be a whole number from 0 to Count, not " +
           shown(x) + ".";
  if (x > count)
    return "pairqueue: k is " + shown(x) + ", but the queue holds " +
           std::to_string(count) + (count == 1 ? " pair." : " pairs.");
  return "";
}

std::string identifier(const std::string &text) {
  const auto has = [&](const char *part) {
    return text.find(part) != std::string::npos;
  };
  if (has(" has no storage ")) return "pairqueue:noStorage";
  if (has(" the backend")) return "pairqueue:backend";
  if (has(" gives ")) return "pairqueue:results";
  if (has(" takes ")) return "pairqueue:arguments";
  if (has(": q must be ")) return "pairqueue:notQueue";
  if (has(": k ")) return "pairqueue:badK";
  if (has(" would exceed the limit ")) return "pairqueue:limit";
  if (has(" of an empty queue.")) return "pairqueue:empty";
  if (has(": out of memory ")) return "pairqueue:outOfMemory";
  return "pairqueue:badPairs";
}
