#include "operations.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

PAIRQUEUE_BEGIN
namespace {

#if defined(__GNUC__)
#define PAIRQUEUE_PRINTF_LIKE __attribute__((format(printf, 2, 3)))
#else
#define PAIRQUEUE_PRINTF_LIKE
#endif

RefusalHandler handler = nullptr;

// Each kind of refusal has an identifier of its own (docs/pairqueue.md lists
// them).
[[noreturn]] void refuse(const char *id, const char *format,
                         ...) PAIRQUEUE_PRINTF_LIKE;

void refuse(const char *id, const char *format, ...) {
  char room[512];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(room, sizeof room, format, args);
  va_end(args);
  // Class names are the only unbounded parts; a text cut at the end still
  // names the argument.
  (void)length;
  if (handler != nullptr) {
    handler(id, room);
    std::abort();  // a handler that returns breaks its contract
  }
  throw Refusal(id, room);
}

// A double as a message shows it: NaN and Inf in the hosts' spelling, the
// rest with 15 significant digits, or 17 where 15 do not give the value
// back (so that 2.0000001 never reads as 2).  Into a buffer: no object
// with a destructor may be alive when refuse() runs its handler.
struct Shown {
  char text[32];
};
Shown shown(double v) {
  Shown s;
  if (std::isnan(v)) {
    std::snprintf(s.text, sizeof s.text, "NaN");
  } else if (std::isinf(v)) {
    std::snprintf(s.text, sizeof s.text, "%s", v > 0 ? "Inf" : "-Inf");
  } else {
    std::snprintf(s.text, sizeof s.text, "%.15g", v);
    if (std::strtod(s.text, nullptr) != v)
      std::snprintf(s.text, sizeof s.text, "%.17g", v);
  }
  return s;
}

struct Named {
  Op op;
  const char *name;    // the operation, as the class passes it; null for a
                       // method that m-code serves over other operations
  const char *method;  // as messages name it
  int fewest, most;    // arguments of the user after the queue
  const char *takes;   // what the method takes, for the message
  int results;         // the most results it gives
};

const Named kOperations[] = {
    {Op::kNew, "new", "pairqueue", 0, 2, "no argument, or keys and values", 1},
    {Op::kFree, "free", "delete", 0, 0, "no argument", 0},
    {Op::kPush, "push", "push", 2, 2, "keys and values", 0},
    {Op::kPop, "pop", "pop", 0, 1, "at most one argument, k", 2},
    {Op::kPeek, "peek", "peek", 0, 0, "no argument", 2},
    {Op::kCount, "count", "Count", 0, 0, "no argument", 1},
    {Op::kIsEmpty, "isempty", "isempty", 0, 0, "no argument", 1},
    {Op::kCopy, "copy", "copy", 0, 0, "no argument", 1},
    {Op::kContents, "contents", "contents", 0, 0, "no argument", 2},
    {Op::kDescribe, "describe", "describe", 0, 0, "no argument", 3},
    {Op::kLoad, "load", "load", 2, 2, "keys and values", 0},
    {Op::kLive, "live", "live", 0, 0, "no argument", 2},
    {Op::kCheck, "check", "check", 0, 0, "no argument", 0},
    {Op::kDisp, nullptr, "disp", 0, 0, "no argument", 0},
    {Op::kSaveObj, nullptr, "saveobj", 0, 0, "no argument", 1},
    {Op::kLoadObj, nullptr, "loadobj", 1, 1, "one argument, s", 1},
};

const Named &named(Op op) {
  for (const Named &n : kOperations)
    if (n.op == op) return n;
  return kOperations[0];
}

bool same(const char *word, const char *name, std::size_t length) {
  return word != nullptr && std::strlen(word) == length &&
         std::memcmp(word, name, length) == 0;
}

// A name as a refusal shows it: as far as it is printable, and not at
// unbounded length.  Into a buffer, as shown() below.
struct ShownName {
  char text[kShownName + 1];
};
ShownName shown_name(const char *name, std::size_t length) {
  ShownName s;
  std::size_t k = 0;
  for (; k < length && k < kShownName; ++k)
    s.text[k] = name[k] >= ' ' && name[k] <= '~' ? name[k] : '?';
  s.text[k] = '\0';
  return s;
}

[[noreturn]] void refuse_limit(int64_t total, int32_t limit) {
  refuse("pairqueue:limit",
         "pairqueue: %lld pairs would exceed the limit of %d per queue.",
         static_cast<long long>(total), limit);
}

void check_array(const Arg &a, const char *name) {
  if (a.kind == Arg::Kind::kOther)
    refuse("pairqueue:badPairs",
           "pairqueue: %s must be a real numeric or logical array, not %s.",
           name, a.class_name);
  if (a.complex)
    refuse("pairqueue:badPairs", "pairqueue: %s must be real, not complex.",
           name);
}

}  // namespace

RefusalHandler set_refusal_handler(RefusalHandler h) {
  const RefusalHandler previous = handler;
  handler = h;
  return previous;
}

const char *method_name(Op op) { return named(op).method; }

Op operation(const char *name, std::size_t length) {
  for (const Named &n : kOperations)
    if (same(n.name, name, length)) return n.op;
  refuse("pairqueue:backend", "pairqueue: '%s' is no operation of the backend.",
         shown_name(name, length).text);
}

Op method(const char *name, std::size_t length) {
  for (const Named &n : kOperations)
    if (same(n.method, name, length)) return n.op;
  refuse("pairqueue:backend", "pairqueue: '%s' is no method of the class.",
         shown_name(name, length).text);
}

void refuse_no_operation() {
  refuse("pairqueue:backend",
         "pairqueue: the backend takes an operation name first.");
}

void refuse_layout(Op op) {
  if (op == Op::kCheck)
    refuse("pairqueue:backend",
           "pairqueue: the backend's check takes a method's name, its "
           "arguments as one cell and the number of results asked.");
  refuse("pairqueue:backend",
         "pairqueue: the backend's %s takes the method's arguments as one "
         "cell.",
         named(op).name);
}

void refuse_no_queue(Op op) {
  refuse("pairqueue:backend",
         "pairqueue: the backend's %s takes %s after its name.", named(op).name,
         op == Op::kCopy ? "the queue and the new queue" : "the queue");
}

void check_result_count(Op op, int asked) {
  const Named &n = named(op);
  if (asked <= n.results) return;
  if (n.results == 0)
    refuse("pairqueue:results", "pairqueue: %s gives no result.", n.method);
  refuse("pairqueue:results",
         "pairqueue: %s gives at most %d result%s, not %d.", n.method,
         n.results, n.results == 1 ? "" : "s", asked);
}

void check_argument_count(Op op, int given) {
  const Named &n = named(op);
  // pairqueue (keys) alone is no queue: values are as many as keys.
  if (given < n.fewest || given > n.most || (op == Op::kNew && given == 1))
    refuse("pairqueue:arguments", "pairqueue: %s takes %s.", n.method, n.takes);
}

int32_t check_pairs(const Arg &keys, const Arg &values, int32_t count,
                    int32_t limit) {
  check_array(keys, "keys");
  check_array(values, "values");
  if (keys.numel != values.numel)
    refuse("pairqueue:badPairs",
           "pairqueue: keys and values must have the same number of elements, "
           "not %lld and %lld.",
           static_cast<long long>(keys.numel),
           static_cast<long long>(values.numel));
  const int64_t total = static_cast<int64_t>(count) + keys.numel;
  if (total > limit) refuse_limit(total, limit);
  return static_cast<int32_t>(keys.numel);
}

void check_k(const Arg &k) {
  if (k.kind != Arg::Kind::kNumeric)
    refuse("pairqueue:badK",
           "pairqueue: k must be a real numeric scalar, not %s.", k.class_name);
  if (k.complex)
    refuse("pairqueue:badK", "pairqueue: k must be real, not complex.");
  if (k.numel != 1)
    refuse("pairqueue:badK", "pairqueue: k must be a scalar, not %lldx%lld.",
           static_cast<long long>(k.rows), static_cast<long long>(k.cols));
}

int32_t check_k_value(double value, int32_t count) {
  if (!(value >= 0) || value != std::floor(value))
    refuse("pairqueue:badK",
           "pairqueue: k must be a whole number from 0 to Count, not %s.",
           shown(value).text);
  if (value > count)
    refuse("pairqueue:badK",
           "pairqueue: k is %s, but the queue holds %d pair%s.",
           shown(value).text, count, count == 1 ? "" : "s");
  return static_cast<int32_t>(value);
}

void check_queues(const Object &q) {
  if (!q.is_pairqueue)
    refuse("pairqueue:notQueue", "pairqueue: q must be a pairqueue, not %s.",
           q.class_name);
}

Queue *find_queue_or_null(const Registry &registry, const Object &q) {
  check_queues(q);
  if (q.numel != 1)
    refuse("pairqueue:notQueue",
           "pairqueue: q must be one pairqueue, not an array of %lld.",
           static_cast<long long>(q.numel));
  return registry.find(q.id, q.id_length);
}

Queue &find_queue(const Registry &registry, const Object &q) {
  Queue *queue = find_queue_or_null(registry, q);
  if (queue == nullptr)
    refuse("pairqueue:noStorage",
           "pairqueue: the queue has no storage (it was deleted, or its "
           "backend was unloaded).");
  return *queue;
}

void check_not_empty(Op op, const Queue &q) {
  if (q.count() == 0)
    refuse("pairqueue:empty", "pairqueue: %s of an empty queue.",
           method_name(op));
}

void check_room(Queue::Room room, const Queue &q, int64_t more) {
  const int64_t total = static_cast<int64_t>(q.count()) + more;
  switch (room) {
    case Queue::Room::kOk:
      return;
    case Queue::Room::kLimit:
      refuse_limit(total, q.limit());
    case Queue::Room::kMemory:
      refuse_memory(total);
  }
}

void refuse_load_into_pairs() {
  refuse("pairqueue:backend",
         "pairqueue: the backend's load takes a new queue, not one with "
         "pairs.");
}

void refuse_memory_for_results(int64_t pairs) {
  refuse("pairqueue:outOfMemory",
         "pairqueue: out of memory for results of %lld pairs.",
         static_cast<long long>(pairs));
}

void refuse_memory(int64_t pairs) {
  refuse("pairqueue:outOfMemory",
         "pairqueue: out of memory for a queue of %lld pairs.",
         static_cast<long long>(pairs));
}

PAIRQUEUE_END
