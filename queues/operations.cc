#include "operations.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

PAIRQUEUE_BEGIN
namespace {

#if defined(__GNUC__)
// Positions count from 1: the format is the third parameter of refuse() and its values start at
// the fourth, so both numbers must move if a parameter is added before them.
#define PAIRQUEUE_PRINTF_LIKE __attribute__((format(printf, 3, 4)))
#else
#define PAIRQUEUE_PRINTF_LIKE
#endif

// Null means that refusals leave as C++ exceptions. One handler serves both classes.
RefusalHandler handler = nullptr;

// What the refusals of a class say of it.
struct Said {
  const char *name;     // the class, which begins each text
  const char *article;  // "a pairqueue", "an idqueue"
  const char *element;  // what a queue holds, counted: "pair", "id"
  const char *count;    // the argument of pop that counts them: "k", "m"
};

// Any class other than kIdQueue gets the pairqueue's words. The statics are built at the first
// call and last from then on, so the reference may be kept.
const Said &said(Class c) {
  static const Said kPairQueue{class_name(Class::kPairQueue), "a", "pair", "k"};
  static const Said kIdQueue{class_name(Class::kIdQueue), "an", "id", "m"};
  return c == Class::kIdQueue ? kIdQueue : kPairQueue;
}

// Each kind of refusal has an identifier of its own, "CLASS:KIND"
// (docs/pairqueue.md and docs/idqueue.md list them).  The text and the
// identifier go into buffers of their own, valid until the next refusal:
// a handler may leave by longjmp and use them afterwards.
[[noreturn]] void refuse(Class c, const char *kind, const char *format,
                         ...) PAIRQUEUE_PRINTF_LIKE;

// The class name leads both strings: kind "badK" gives the identifier "pairqueue:badK" and a text
// that starts "pairqueue: ".
void refuse(Class c, const char *kind, const char *format, ...) {
  static char id[64];
  static char text[512];
  const char *name = said(c).name;
  std::snprintf(id, sizeof id, "%s:%s", name, kind);
  // The length written becomes the offset for the message proper: 11 for "pairqueue: ", which
  // leaves 501 of the 512 bytes, terminator included.
  const int at = std::snprintf(text, sizeof text, "%s: ", name);
  va_list args;
  va_start(args, format);
  // Class names are the only unbounded parts; a text cut at the end still
  // names the argument.
  std::vsnprintf(text + at, sizeof text - at, format, args);
  // Has to come before the handler runs, because a longjmp out of the handler would skip it.
  va_end(args);
  if (handler != nullptr) {
    handler(id, text);
    std::abort();  // a handler that returns breaks its contract
  }
  throw Refusal(id, text);
}

// A double as a message shows it: NaN and Inf in the hosts' spelling, the
// rest with 15 significant digits, or 17 where 15 do not give the value
// back (so that 2.0000001 never reads as 2).  Into a buffer: no object
// with a destructor may be alive when refuse() runs its handler.
struct Shown {
  // The longest text is a 17-digit one such as -1.7976931348623157e+308, 24 characters and the
  // terminator.
  char text[32];
};
// Returned by value, so the text lives until the end of the full expression, which covers the
// refuse() call it is passed to.
Shown shown(double v) {
  Shown s;
  if (std::isnan(v)) {
    std::snprintf(s.text, sizeof s.text, "NaN");
  } else if (std::isinf(v)) {
    std::snprintf(s.text, sizeof s.text, "%s", v > 0 ? "Inf" : "-Inf");
  } else {
    // Reading the text back decides the precision: 0.1 + 0.2 prints as 0.3 at 15 digits, which is
    // another double, so it is printed again as 0.30000000000000004.
    std::snprintf(s.text, sizeof s.text, "%.15g", v);
    if (std::strtod(s.text, nullptr) != v)
      std::snprintf(s.text, sizeof s.text, "%.17g", v);
  }
  return s;
}

// One row of a class's table. The two names differ where the class renames an operation: "free" is
// what the backend is asked for, "delete" is what the user reads.
struct Named {
  Op op;
  const char *name;    // the operation, as the class passes it; null for a
                       // method that m-code serves over other operations
  const char *method;  // as messages name it
  int fewest, most;    // arguments of the user after the queue
  const char *takes;   // what the method takes, for the message
  int results;         // the most results it gives
};

// The operations of each class of its own, or named or counted its own
// way, then those of both classes (kBothOperations).  A table begins with
// kNew, which stands for an op that the tables lack.
const Named kPairQueueOperations[] = {
    {Op::kNew, "new", "pairqueue", 0, 4,
     "no argument, or keys and values; either may be followed by \"Ties\" "
     "and its value",
     1},
    {Op::kPush, "push", "push", 2, 2, "keys and values", 0},
    {Op::kPop, "pop", "pop", 0, 1, "at most one argument, k", 2},
    {Op::kTies, "ties", "Ties", 0, 0, "no argument", 1},
    {Op::kLoad, "load", "load", 2, 2, "keys and values", 0},
};

const Named kIdQueueOperations[] = {
    {Op::kNew, "new", "idqueue", 0, 2, "no argument, or ids and keys", 1},
    {Op::kUpdate, "update", "update", 2, 2, "ids and keys", 0},
    {Op::kDecrease, "decrease", "decrease", 2, 2, "ids and keys", 0},
    {Op::kRemove, "remove", "remove", 1, 1, "ids", 1},
    {Op::kHas, "has", "has", 1, 1, "ids", 1},
    {Op::kKey, "key", "key", 1, 1, "ids", 1},
    {Op::kPop, "pop", "pop", 0, 1, "at most one argument, m", 2},
    {Op::kLoad, "load", "load", 2, 2, "ids and keys", 0},
};

const Named kBothOperations[] = {
    {Op::kFree, "free", "delete", 0, 0, "no argument", 0},
    {Op::kPeek, "peek", "peek", 0, 0, "no argument", 2},
    {Op::kCount, "count", "Count", 0, 0, "no argument", 1},
    {Op::kIsEmpty, "isempty", "isempty", 0, 0, "no argument", 1},
    {Op::kCopy, "copy", "copy", 0, 0, "no argument", 1},
    {Op::kContents, "contents", "contents", 0, 0, "no argument", 2},
    {Op::kDescribe, "describe", "describe", 0, 0, "no argument", 3},
    {Op::kLive, "live", "live", 0, 0, "no argument", 2},
    {Op::kCheck, "check", "check", 0, 0, "no argument", 0},
    {Op::kDisp, nullptr, "disp", 0, 0, "no argument", 0},
    {Op::kSaveObj, nullptr, "saveobj", 0, 0, "no argument", 1},
    {Op::kLoadObj, nullptr, "loadobj", 1, 1, "one argument, s", 1},
};

// Class c's own table, as [begin, end).
struct Table {
  const Named *begin, *end;
};
Table own_table(Class c) {
  if (c == Class::kIdQueue)
    return {std::begin(kIdQueueOperations), std::end(kIdQueueOperations)};
  return {std::begin(kPairQueueOperations), std::end(kPairQueueOperations)};
}

// The first row of class c's operations, its own then both classes', that
// `matches`; null when none does.
template <class Matches>
const Named *find_named(Class c, Matches matches) {
  const Table own = own_table(c);
  for (const Named *n = own.begin; n != own.end; ++n)
    if (matches(*n)) return n;
  for (const Named &n : kBothOperations)
    if (matches(n)) return &n;
  return nullptr;
}

const Named &named(Class c, Op op) {
  const Named *n = find_named(c, [op](const Named &m) { return m.op == op; });
  return n != nullptr ? *n : *own_table(c).begin;
}

// Compares whole words by length, so the name needs no terminator and neither "po" nor "pops"
// matches "pop". A null word matches nothing, which keeps rows without a backend name out of
// operation().
bool same(const char *word, const char *name, std::size_t length) {
  return word != nullptr && std::strlen(word) == length &&
         std::memcmp(word, name, length) == 0;
}

// A name as a refusal shows it: as far as it is printable, and not at
// unbounded length.  Into a buffer, as shown() below.
struct ShownName {
  char text[kShownName + 1];
};
// Works byte by byte: a tab becomes one '?', a two-byte UTF-8 character two. A longer name is cut
// at kShownName characters without a mark.
ShownName shown_name(const char *name, std::size_t length) {
  ShownName s;
  std::size_t k = 0;
  for (; k < length && k < kShownName; ++k)
    s.text[k] = name[k] >= ' ' && name[k] <= '~' ? name[k] : '?';
  s.text[k] = '\0';
  return s;
}

// The total is 64 bits wide because the count that would have resulted may not fit the 32 bits of
// the limit.
[[noreturn]] void refuse_limit(int64_t total, int32_t limit) {
  refuse(Class::kPairQueue, "limit",
         "%lld pairs would exceed the limit of %d per queue.",
         static_cast<long long>(total), limit);
}

// The class name is read for kind kOther alone; the Octave side leaves it unset for numeric
// arguments to spare an allocation.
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

// Gives back the handler it replaces so that the caller can restore it; passing null returns to
// throwing.
RefusalHandler set_refusal_handler(RefusalHandler h) {
  const RefusalHandler previous = handler;
  handler = h;
  return previous;
}

const char *method_name(Class c, Op op) { return named(c, op).method; }

Op operation(Class c, const char *name, std::size_t length) {
  const Named *n =
      find_named(c, [=](const Named &m) { return same(m.name, name, length); });
  if (n != nullptr) return n->op;
  refuse(c, "backend", "'%s' is no operation of the backend.",
         shown_name(name, length).text);
}

Op method(Class c, const char *name, std::size_t length) {
  const Named *n = find_named(
      c, [=](const Named &m) { return same(m.method, name, length); });
  if (n != nullptr) return n->op;
  refuse(c, "backend", "'%s' is no method of the class.",
         shown_name(name, length).text);
}

void refuse_no_operation(Class c) {
  refuse(c, "backend", "the backend takes an operation name first.");
}

// Apart from check, op must have a backend name, as the text prints it.
void refuse_layout(Class c, Op op) {
  if (op == Op::kCheck)
    refuse(c, "backend",
           "the backend's check takes a method's name, its arguments as one "
           "cell and the number of results asked.");
  refuse(c, "backend",
         "the backend's %s takes the method's arguments as one cell.",
         named(c, op).name);
}

void refuse_no_queue(Class c, Op op) {
  refuse(c, "backend", "the backend's %s takes %s after its name.",
         named(c, op).name,
         op == Op::kCopy ? "the queue and the new queue" : "the queue");
}

// Asking for fewer results than the operation gives is fine, zero included. With pop, 3 asked
// gives "pop gives at most 2 results, not 3."
void check_result_count(Class c, Op op, int asked) {
  const Named &n = named(c, op);
  if (asked <= n.results) return;
  if (n.results == 0) refuse(c, "results", "%s gives no result.", n.method);
  refuse(c, "results", "%s gives at most %d result%s, not %d.", n.method,
         n.results, n.results == 1 ? "" : "s", asked);
}

void check_argument_count(Class c, Op op, int given) {
  const Named &n = named(c, op);
  // CLASS (keys) alone is no queue: values (keys) are as many as keys
  // (ids); an option comes with its value.
  if (given < n.fewest || given > n.most || (op == Op::kNew && given % 2 == 1))
    refuse(c, "arguments", "%s takes %s.", n.method, n.takes);
}

namespace {

// The tie orders of a pairqueue, by the value of Ties (queues/@pairqueue's
// tie_orders.m lists them in this order for q.Ties).
const char *const kTieOrders[] = {"any", "arrival"};

bool same_in_any_case(const char *word, const char *name, std::size_t length) {
  if (std::strlen(word) != length) return false;
  for (std::size_t k = 0; k < length; ++k)
    if (std::tolower(static_cast<unsigned char>(name[k])) != word[k])
      return false;
  return true;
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

// Compares element counts, not shapes, so 1x4 keys go with 2x2 values. Two empty arrays pass and
// give 0 pairs.
int32_t check_pairs(const Arg &keys, const Arg &values, int32_t count,
                    int32_t limit) {
  check_array(keys, "keys");
  check_array(values, "values");
  if (keys.numel != values.numel)
    refuse(Class::kPairQueue, "badPairs",
           "keys and values must have the same number of elements, not %lld "
           "and %lld.",
           static_cast<long long>(keys.numel),
           static_cast<long long>(values.numel));
  // Added in 64 bits, where the sum cannot wrap. Once it is within the 32-bit limit, the number of
  // new pairs fits the narrowed result too.
  const int64_t total = static_cast<int64_t>(count) + keys.numel;
  if (total > limit) refuse_limit(total, limit);
  return static_cast<int32_t>(keys.numel);
}

// Keys may be logical, ids may not. Since check_ids bounds the number of ids and the keys must
// match it, the narrowed count fits.
int32_t check_ids_keys(const Arg &ids, const Arg &keys) {
  check_ids(ids);
  if (keys.kind == Arg::Kind::kOther)
    refuse(Class::kIdQueue, "badKeys",
           "keys must be a real numeric or logical array, not %s.",
           keys.class_name);
  if (keys.complex)
    refuse(Class::kIdQueue, "badKeys", "keys must be real, not complex.");
  if (ids.numel != keys.numel)
    refuse(Class::kIdQueue, "badIds",
           "ids and keys must have the same number of elements, not %lld and "
           "%lld.",
           static_cast<long long>(ids.numel),
           static_cast<long long>(keys.numel));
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
  return static_cast<int32_t>(ids.numel);
}

int32_t check_id_values(const double *ids, int32_t n, bool saved) {
  return check_id_values(ids, n, saved,
                         [](int32_t) -> const char * { return nullptr; });
}

void refuse_bad_id(double id, const char *exact, bool saved) {
  refuse(Class::kIdQueue, saved ? "badSaved" : "badIds",
         "%s must be whole numbers from 1 to %d, not %s.",
         saved ? "the saved Ids" : "ids", kLargestId,
         exact != nullptr ? exact : shown(id).text);
}

void refuse_repeated_saved(double id) {
  refuse(Class::kIdQueue, "badSaved", "the saved Ids hold %s more than once.",
         shown(id).text);
}

void refuse_absent(double id) {
  refuse(Class::kIdQueue, "absent", "id %s is not in the queue.",
         shown(id).text);
}

// Looks at the description alone, so the value is read after it is known to be one real number. A
// logical scalar is refused. Columns are the product of the later dimensions, so a 2x3x4 array
// reads as 2x12.
void check_k(Class c, const Arg &k) {
  const char *name = said(c).count;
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
  const Said &s = said(c);
  const char *kind = c == Class::kIdQueue ? "badM" : "badK";
  if (!(value >= 0) || value != std::floor(value))
    refuse(c, kind, "%s must be a whole number from 0 to Count, not %s.",
           s.count, exact != nullptr ? exact : shown(value).text);
  if (value > count)
    refuse(c, kind, "%s is %s, but the queue holds %d %s%s.", s.count,
           exact != nullptr ? exact : shown(value).text, count, s.element,
           count == 1 ? "" : "s");
  return static_cast<int32_t>(value);
}

// Sets no condition on the number of queues, so an empty array of the class passes.
void check_queues(Class c, const Object &q) {
  if (!q.is_queue)
    refuse(c, "notQueue", "q must be %s %s, not %s.", said(c).article,
           said(c).name, q.class_name);
}

// The class is judged first, so the count is reported for queue arrays alone; an empty one is
// refused as an array of 0.
void check_one_queue(Class c, const Object &q) {
  check_queues(c, q);
  if (q.numel != 1)
    refuse(c, "notQueue", "q must be one %s, not an array of %lld.",
           said(c).name, static_cast<long long>(q.numel));
}

void refuse_no_storage(Class c) {
  refuse(c, "noStorage",
         "the queue has no storage (it was deleted, or its backend was "
         "unloaded).");
}

// The operation appears under its method name, as in "pop of an empty queue."
void check_not_empty(Class c, Op op, int64_t count) {
  if (count == 0)
    refuse(c, "empty", "%s of an empty queue.", method_name(c, op));
}

// Turns the verdict a queue gave on taking `more` pairs into a refusal. The total serves the
// message and decides nothing here.
void check_room(Queue::Room room, const Queue &q, int64_t more) {
  const int64_t total = static_cast<int64_t>(q.count()) + more;
  switch (room) {
    case Queue::Room::kOk:
      return;
    case Queue::Room::kLimit:
      // No break is needed: refuse_limit does not return.
      refuse_limit(total, q.limit());
    case Queue::Room::kMemory:
      refuse_memory(Class::kPairQueue, total);
  }
}

void refuse_load_into_filled(Class c) {
  refuse(c, "backend",
         "the backend's load takes a new queue, not one with %ss.",
         said(c).element);
}

// Shares its identifier with refuse_memory; the text alone tells whether the results or the
// queue's own storage did not fit.
void refuse_memory_for_results(Class c, int64_t elements) {
  refuse(c, "outOfMemory", "out of memory for results of %lld %s%s.",
         static_cast<long long>(elements), said(c).element,
         elements == 1 ? "" : "s");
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

void refuse_memory(Class c, int64_t elements) {
  refuse(c, "outOfMemory", "out of memory for a queue of %lld %s%s.",
         static_cast<long long>(elements), said(c).element,
         elements == 1 ? "" : "s");
}

PAIRQUEUE_END
