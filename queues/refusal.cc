/*
 * Turns a refused call into an identifier and a message and leaves, through the installed handler
 * or, without one, by throwing. The specific refusals all go through refuse(), and words() gives
 * them the nouns of their class. The handler and both message buffers are static, so one setting
 * serves both classes and each refusal overwrites the last one's text.
 */
#include "refusal.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

QUEUES_BEGIN
namespace {

RefusalHandler handler = nullptr;

}  // namespace

RefusalHandler set_refusal_handler(RefusalHandler h) {
  const RefusalHandler previous = handler;
  handler = h;
  return previous;
}

void refuse(Class c, const char *kind, const char *format, ...) {
  static char id[64];
  static char text[512];
  const char *name = words(c).name;
  std::snprintf(id, sizeof id, "%s:%s", name, kind);
  // `at` is the length of the prefix, 11 for "pairqueue: ", which leaves 501 of the 512 bytes for
  // the formatted rest and its null.
  const int at = std::snprintf(text, sizeof text, "%s: ", name);
  va_list args;
  va_start(args, format);
  // Class names are the only unbounded parts; a text cut at the end still
  // names the argument.
  std::vsnprintf(text + at, sizeof text - at, format, args);
  va_end(args);
  if (handler != nullptr) {
    handler(id, text);
    std::abort();  // a handler that returns breaks its contract
  }
  // Refusal copies both buffers into its own strings, so a caught one outlasts the next refusal.
  throw Refusal(id, text);
}

const ClassWords &words(Class c) {
  static const ClassWords kPairQueue{class_name(Class::kPairQueue), "a", "pair",
                                     "k"};
  static const ClassWords kIdQueue{class_name(Class::kIdQueue), "an", "id",
                                   "m"};
  return c == Class::kIdQueue ? kIdQueue : kPairQueue;
}

ShownNumber shown_number(double v) {
  ShownNumber s;
  if (std::isnan(v)) {
    std::snprintf(s.text, sizeof s.text, "NaN");
  } else if (std::isinf(v)) {
    std::snprintf(s.text, sizeof s.text, "%s", v > 0 ? "Inf" : "-Inf");
  } else {
    std::snprintf(s.text, sizeof s.text, "%.15g", v);
    // Reading the text back shows whether 15 digits suffice: 0.1 stays "0.1", but 0.1 + 0.2 would
    // read "0.3" and so becomes "0.30000000000000004".
    if (std::strtod(s.text, nullptr) != v)
      std::snprintf(s.text, sizeof s.text, "%.17g", v);
  }
  return s;
}

ShownName shown_name(const char *name, std::size_t length) {
  ShownName s;
  std::size_t k = 0;
  // Stops at kShownName, so a name of 40 characters shows its first 32 and nothing beyond them is
  // read.
  for (; k < length && k < kShownName; ++k)
    s.text[k] = name[k] >= ' ' && name[k] <= '~' ? name[k] : '?';
  s.text[k] = '\0';
  return s;
}

void refuse_no_storage(Class c) {
  refuse(c, "noStorage",
         "the queue has no storage (it was deleted, or its backend was "
         "unloaded).");
}

void refuse_memory(Class c, int64_t elements) {
  refuse(c, "outOfMemory", "out of memory for a queue of %lld %s%s.",
         static_cast<long long>(elements), words(c).element,
         elements == 1 ? "" : "s");
}

void refuse_memory_for_results(Class c, int64_t elements) {
  refuse(c, "outOfMemory", "out of memory for results of %lld %s%s.",
         static_cast<long long>(elements), words(c).element,
         elements == 1 ? "" : "s");
}

void refuse_load_into_filled(Class c) {
  refuse(c, "backend",
         "the backend's load takes a new queue, not one with %ss.",
         words(c).element);
}

QUEUES_END
