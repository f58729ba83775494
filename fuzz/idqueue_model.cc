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

// A byte that is no multiple of 4, three values in four, draws from kGoodIds; a multiple of 4, 0
// included, draws from kAnyIds, whose bad values judge_id_values has to refuse.
Argument make_ids(Reader &in, uint64_t &seed) {
  if (in.byte() % 4 != 0)
    return make_argument(in, seed, kGoodIds, std::size(kGoodIds));
  return make_argument(in, seed, kAnyIds, std::size(kAnyIds));
}

std::string judge_call(const Via &v, Method m, int given, const Slot &s,
                       bool *empty_array) {
  const char *name = kMethodNames[m];
  // A wrong count is not returned at once: its text goes to judge_route, which weighs it against
  // the refusals of the route. A queue live in the other registry is passed there as not live.
  std::string count;
  switch (m) {
    case kUpdate:
    case kDecrease:
      if (given != 2) count = format("idqueue: %s takes ids and keys.", name);
      break;
    case kRemove:
    case kHas:
    case kKey:
      if (given != 1) count = format("idqueue: %s takes ids.", name);
      break;
    case kPop:
      if (given > 1) count = "idqueue: pop takes at most one argument, m.";
      break;
    default:
      if (given != 0) count = format("idqueue: %s takes no argument.", name);
      break;
  }
  return judge_route(kWords, v, name, kMostResults[m], count,
                     s.live && s.home == v.registry(), empty_array);
}

// Class comes before complexity and complexity before count, so only the first failing check is
// named. Exactly kLimit ids still pass.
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
  // Ids are settled by now, so two bad arrays give the refusal of the ids. Logical keys pass here,
  // while judge_ids takes kNumeric alone.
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
  // The range test is negated so that NaN, for which both comparisons are false, is refused too.
  // The first bad element in array order is the one shown. The driver casts ids to int32_t only
  // after this check.
  for (double id : ids.doubles)
    if (!(id >= 1 && id <= kLimit) || id != std::floor(id))
      return std::string("idqueue: ") + (saved ? "the saved Ids" : "ids") +
             " must be whole numbers from 1 to 1073741824, not " + shown(id) +
             ".";
  return "";
}

std::string identifier(const std::string &text) {
  const std::string shared = shared_identifier(kWords, text);
  if (!shared.empty()) return shared;
  const auto has = [&](const char *part) {
    return text.find(part) != std::string::npos;
  };
  if (has(" is not in the queue.")) return "idqueue:absent";
  if (has(": the saved Ids ")) return "idqueue:badSaved";
  // The colon limits this to texts that open with keys: "idqueue: ids and keys must have the same
  // number" does not match and ends as badIds.
  if (has(": keys ")) return "idqueue:badKeys";
  return "idqueue:badIds";
}
