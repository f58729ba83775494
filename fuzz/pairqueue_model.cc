// The model of the pairqueue fuzzer (pairqueue_model.h).

#include "pairqueue_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "array.h"
#include "double_bits.h"
#include "format.h"
#include "fuzz_reader.h"
#include "queue_arguments.h"
#include "reference_heap.h"

using standin::Class;

std::string judge_pairs(const Argument &keys, const Argument &values,
                        int64_t count) {
  const Argument *both[] = {&keys, &values};
  const char *names[] = {"keys", "values"};
  // Keys pass both tests before values are looked at, so complex keys beside values of a wrong
  // class are refused as complex keys.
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
  // The queue's present pairs count as well, those with NaN keys included; a construction passes
  // 0. A total of exactly kLimit is accepted.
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
  return judge_route(kWords, v, name, kMostResults[m], count,
                     s.live && s.home == v.registry(), empty_array);
}

std::string identifier(const std::string &text) {
  // Texts about options are settled before shared_identifier sees them. The rfind from position 0
  // is a prefix test: only a text that begins with "pairqueue: Ties " matches it.
  if (text.find("option") != std::string::npos ||
      text.rfind("pairqueue: Ties ", 0) == 0)
    return "pairqueue:arguments";
  const std::string shared = shared_identifier(kWords, text);
  return shared.empty() ? "pairqueue:badPairs" : shared;
}

namespace {

// The pairs with a NaN key of keys and values behind nan_x and nan_y, the
// others behind x and y; gives how many those are.
size_t split(Slot &s, const std::vector<double> &keys,
             const std::vector<double> &values) {
  size_t numbers = 0;
  for (size_t j = 0; j < keys.size(); ++j) {
    // An arrival slot keeps its NaN keys in x, or their place among the other arrivals would be
    // lost. Keys 3, NaN, 1 give x = 3, 1 and a result of 2 with ties "any", but x = 3, NaN, 1 and
    // a result of 3 with "arrival".
    const bool nan = std::isnan(keys[j]) && !s.arrival;
    (nan ? s.nan_x : s.x).push_back(keys[j]);
    (nan ? s.nan_y : s.y).push_back(values[j]);
    numbers += nan ? 0 : 1;
  }
  return numbers;
}

// The position of the first pair of an arrival slot.
size_t first_arrived(const Slot &s) {
  size_t best = 0;
  for (size_t j = 1; j < s.x.size(); ++j) {
    const double a = s.x[j], b = s.x[best];
    // The strict comparison leaves the earlier of two equal keys in place, and a number always
    // displaces a NaN. Keys NaN, 2, 1, 1 move best from 0 to 1 to 2, where it stays; with NaN keys
    // alone it stays 0.
    if (!std::isnan(a) && (std::isnan(b) || a < b)) best = j;
  }
  return best;
}

}  // namespace

void build(Slot &s, const std::vector<double> &keys,
           const std::vector<double> &values) {
  s.x.clear();
  s.y.clear();
  s.nan_x.clear();
  s.nan_y.clear();
  // s.arrival must be set before this call, since split reads it to place the NaN keys.
  split(s, keys, values);
  if (!s.arrival)
    reference::build(static_cast<int32_t>(s.x.size()), s.x.data(), s.y.data());
}

void arrive(Slot &s, const std::vector<double> &keys,
            const std::vector<double> &values) {
  // The old size must be read before split appends to x. With 5 pairs in x, pushing keys 2 and NaN
  // calls push_block with 5 and 1, as the NaN pair is no part of the heap.
  const int32_t n = static_cast<int32_t>(s.x.size());
  const size_t numbers = split(s, keys, values);
  if (!s.arrival)
    reference::push_block(n, static_cast<int32_t>(numbers), s.x.data(),
                          s.y.data());
}

void first(const Slot &s, double *key, double *value) {
  // NaN pairs come out only when x is empty, oldest first. An arrival slot has nothing in nan_x,
  // so there x must hold a pair.
  const bool nan = s.x.empty();
  const size_t p = s.arrival ? first_arrived(s) : 0;
  *key = nan ? s.nan_x[0] : s.x[p];
  *value = nan ? s.nan_y[0] : s.y[p];
}

void take_first(Slot &s) {
  // The cases must match those of first, so that the pair taken is the pair it gave.
  if (s.x.empty()) {
    s.nan_x.erase(s.nan_x.begin());
    s.nan_y.erase(s.nan_y.begin());
  } else if (s.arrival) {
    const size_t p = first_arrived(s);
    // Erasing in place keeps the rest in arrival order, on which later ties depend.
    s.x.erase(s.x.begin() + static_cast<std::ptrdiff_t>(p));
    s.y.erase(s.y.begin() + static_cast<std::ptrdiff_t>(p));
  } else {
    // The result of del_min is the number of pairs left, to which both vectors are then cut.
    const int32_t n = reference::del_min(static_cast<int32_t>(s.x.size()),
                                         s.x.data(), s.y.data());
    s.x.resize(n);
    s.y.resize(n);
  }
}

bool same_contents(const Slot &s, const std::vector<double> &keys,
                   const std::vector<double> &values) {
  // Comparing bit patterns lets a NaN equal itself and tells 0 from -0, which comparing doubles
  // would not.
  std::vector<std::pair<uint64_t, uint64_t>> got, want;
  for (size_t p = 0; p < keys.size(); ++p)
    got.emplace_back(bits(keys[p]), bits(values[p]));
  for (size_t p = 0; p < s.x.size(); ++p)
    want.emplace_back(bits(s.x[p]), bits(s.y[p]));
  for (size_t p = 0; p < s.nan_x.size(); ++p)
    want.emplace_back(bits(s.nan_x[p]), bits(s.nan_y[p]));
  // Sorting whole pairs ignores their order but still ties each value to its key.
  if (s.arrival) {
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
  }
  return got == want;
}

std::string judge_option(const Option &o, bool *arrival) {
  std::string name, value;
  for (const char16_t *c = o.name; *c != 0; ++c) name += static_cast<char>(*c);
  for (const char16_t *c = o.value; *c != 0; ++c)
    value += static_cast<char>(*c);
  const auto lower = [](std::string t) {
    for (char &c : t) c = static_cast<char>(std::tolower(c));
    return t;
  };
  // The name is judged before the value, so "Tie" with "arrival" is refused for its name. Case is
  // ignored, but the refusal quotes the text as given.
  if (lower(name) != "ties")
    return format(
        "pairqueue: '%s' is no option of pairqueue; it takes "
        "\"Ties\".",
        name.c_str());
  // A 0x0 text is no row of characters.
  if (value.empty())
    return "pairqueue: Ties must be \"any\" or \"arrival\", not char.";
  // "ANY" passes and "fifo" does not; *arrival is written only once the value has passed.
  if (lower(value) != "any" && lower(value) != "arrival")
    return format("pairqueue: Ties must be \"any\" or \"arrival\", not '%s'.",
                  value.c_str());
  *arrival = lower(value) == "arrival";
  return "";
}
