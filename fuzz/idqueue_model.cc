// The model of the idqueue fuzzer (idqueue_model.h).

#include "idqueue_model.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "format.h"
#include "fuzz_reader.h"
#include "queue_arguments.h"

using standin::Class;

namespace {

// Whole numbers from 1 to 8, with ties, and a far id (its table 4 MB).
const double kGoodIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 1000000};

// The same with values that are no ids: 0, -0, negative, a fraction,
// beyond the largest id (exactly so in single as well), NaN and the
// infinities.
const double kAnyIds[] = {
    1,      2,    3,  4,   5,   6,        7,         8,
    0,      -0.0, -1, 0.5, NAN, INFINITY, -INFINITY, 2147483648.0,
    1000000};

}  // namespace

Argument make_ids(Reader &in, uint64_t &seed) {
  if (in.byte() % 4 != 0)
    return make_argument(in, seed, kGoodIds, std::size(kGoodIds));
  return make_argument(in, seed, kAnyIds, std::size(kAnyIds));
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
    results = format("idqueue: %s gives no result.", name);
  else if (too_many)
    results = format("idqueue: %s gives at most %d result%s, not %d.", name,
                     most, most == 1 ? "" : "s", nlhs(v, m));
  if (!v.method && too_many) return results;
  if (v.first == Via::kNone)
    return format("idqueue: the backend's %s takes the queue after its name.",
                  name);
  if (too_many) return results;
  switch (m) {
    case kUpdate:
    case kDecrease:
      if (given != 2) return format("idqueue: %s takes ids and keys.", name);
      break;
    case kRemove:
    case kHas:
    case kKey:
      if (given != 1) return format("idqueue: %s takes ids.", name);
      break;
    case kPop:
      if (given > 1) return "idqueue: pop takes at most one argument, m.";
      break;
    default:
      if (given != 0) return format("idqueue: %s takes no argument.", name);
      break;
  }
  switch (v.first) {
    case Via::kOther:
      return "idqueue: q must be an idqueue, not " + v.other.class_name + ".";
    case Via::kArray:
      if (m == kIsEmpty && v.rows * v.cols == 0) {
        *empty_array = true;
        return "";
      }
      return format("idqueue: q must be one idqueue, not an array of %d.",
                    v.rows * v.cols);
    case Via::kLoaded:
      return kNoStorage;
    default:
      if (!s.live || s.home != v.registry()) return kNoStorage;
      return "";
  }
}

std::string judge_ids(const Argument &ids) {
  if (ids.kind != Argument::kNumeric)
    return "idqueue: ids must be a real numeric array, not " + ids.class_name +
           ".";
  if (ids.complex) return "idqueue: ids must be real, not complex.";
  if (ids.numel > kLimit)
    return format("idqueue: %lld ids exceed the limit of %lld per call.",
                  static_cast<long long>(ids.numel),
                  static_cast<long long>(kLimit));
  return "";
}

std::string judge_ids_keys(const Argument &ids, const Argument &keys) {
  const std::string refused = judge_ids(ids);
  if (!refused.empty()) return refused;
  if (keys.kind == Argument::kOther)
    return "idqueue: keys must be a real numeric or logical array, not " +
           keys.class_name + ".";
  if (keys.complex) return "idqueue: keys must be real, not complex.";
  if (ids.numel != keys.numel)
    return format(
        "idqueue: ids and keys must have the same number of elements, not "
        "%lld and %lld.",
        static_cast<long long>(ids.numel), static_cast<long long>(keys.numel));
  return "";
}

std::string judge_id_values(const Argument &ids, bool saved) {
  for (double id : ids.doubles)
    if (!(id >= 1 && id <= kLimit) || id != std::floor(id))
      return std::string("idqueue: ") + (saved ? "the saved Ids" : "ids") +
             " must be whole numbers from 1 to 1073741824, not " + shown(id) +
             ".";
  return "";
}

std::string judge_m(const Argument &a, int64_t count, int64_t *m) {
  const double x =
      a.array->cls == Class::kDouble && !a.array->re.empty() && !a.array->sparse
          ? a.array->re[0]
          : (a.doubles.empty() ? 0 : a.doubles[0]);
  *m = static_cast<int64_t>(x >= 0 && x <= count ? x : 0);
  if (a.kind != Argument::kNumeric)
    return "idqueue: m must be a real numeric scalar, not " + a.class_name +
           ".";
  if (a.complex) return "idqueue: m must be real, not complex.";
  if (a.numel != 1)
    return format("idqueue: m must be a scalar, not %dx%d.", a.array->rows,
                  a.array->cols);
  if (!(x >= 0) || x != std::floor(x))
    return "idqueue: m must be a whole number from 0 to Count, not " +
           shown(x) + ".";
  if (x > count)
    return "idqueue: m is " + shown(x) + ", but the queue holds " +
           std::to_string(count) + (count == 1 ? " id." : " ids.");
  return "";
}

std::string identifier(const std::string &text) {
  const auto has = [&](const char *part) {
    return text.find(part) != std::string::npos;
  };
  if (has(" has no storage ")) return "idqueue:noStorage";
  if (has(" the backend")) return "idqueue:backend";
  if (has(" gives ")) return "idqueue:results";
  if (has(" takes ")) return "idqueue:arguments";
  if (has(": q must be ")) return "idqueue:notQueue";
  if (has(": m ")) return "idqueue:badM";
  if (has(" exceed the limit ")) return "idqueue:limit";
  if (has(" of an empty queue.")) return "idqueue:empty";
  if (has(": out of memory ")) return "idqueue:outOfMemory";
  if (has(" is not in the queue.")) return "idqueue:absent";
  if (has(": the saved Ids ")) return "idqueue:badSaved";
  if (has(": keys ")) return "idqueue:badKeys";
  return "idqueue:badIds";
}
