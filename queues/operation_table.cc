#include "operation_table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "refusal.h"

QUEUES_BEGIN
namespace {

// What one class's method of an operation takes and gives.
struct Usage {
  const char *method;  // as messages name it; null where the class lacks it
  int fewest, most;    // arguments of the user after the queue
  const char *takes;   // what the method takes, for the message
  int results;         // the most results it gives
};

constexpr Usage kLacks{nullptr, 0, 0, nullptr, 0};

struct Row {
  Op op;
  const char *name;       // the operation, as the class passes it; null for a
                          // method that m-code serves over other operations
  Usage usage[kClasses];  // by Class
};

// A row that both classes have alike.
constexpr Row both(Op op, const char *name, Usage usage) {
  return Row{op, name, {usage, usage}};
}

// One row per operation, at the operation's index (in_order below), with
// a column per class.
constexpr Row kTable[] = {
    {Op::kNew,
     "new",
     {{"pairqueue", 0, 4,
       "no argument, or keys and values; either may be followed by \"Ties\" "
       "and its value",
       1},
      {"idqueue", 0, 2, "no argument, or ids and keys", 1}}},
    both(Op::kFree, "free", {"delete", 0, 0, "no argument", 0}),
    {Op::kPush, "push", {{"push", 2, 2, "keys and values", 0}, kLacks}},
    {Op::kUpdate, "update", {kLacks, {"update", 2, 2, "ids and keys", 0}}},
    {Op::kDecrease,
     "decrease",
     {kLacks, {"decrease", 2, 2, "ids and keys", 0}}},
    {Op::kRemove, "remove", {kLacks, {"remove", 1, 1, "ids", 1}}},
    {Op::kHas, "has", {kLacks, {"has", 1, 1, "ids", 1}}},
    {Op::kKey, "key", {kLacks, {"key", 1, 1, "ids", 1}}},
    {Op::kPop,
     "pop",
     {{"pop", 0, 1, "at most one argument, k", 2},
      {"pop", 0, 1, "at most one argument, m", 2}}},
    both(Op::kPeek, "peek", {"peek", 0, 0, "no argument", 2}),
    both(Op::kCount, "count", {"Count", 0, 0, "no argument", 1}),
    {Op::kTies, "ties", {{"Ties", 0, 0, "no argument", 1}, kLacks}},
    both(Op::kIsEmpty, "isempty", {"isempty", 0, 0, "no argument", 1}),
    both(Op::kCopy, "copy", {"copy", 0, 0, "no argument", 1}),
    both(Op::kContents, "contents", {"contents", 0, 0, "no argument", 2}),
    both(Op::kDescribe, "describe", {"describe", 0, 0, "no argument", 3}),
    {Op::kLoad,
     "load",
     {{"load", 2, 2, "keys and values", 0}, {"load", 2, 2, "ids and keys", 0}}},
    both(Op::kLive, "live", {"live", 0, 0, "no argument", 2}),
    both(Op::kCheck, "check", {"check", 0, 0, "no argument", 0}),
    both(Op::kDisp, nullptr, {"disp", 0, 0, "no argument", 0}),
    both(Op::kSaveObj, nullptr, {"saveobj", 0, 0, "no argument", 1}),
    both(Op::kLoadObj, nullptr, {"loadobj", 1, 1, "one argument, s", 1}),
};

// Whether rows [k, kOperations) of kTable stand at their operations'
// indices.  (Recursive: C++11 constexpr, as class_of.)
constexpr bool in_order(int k) {
  return k == kOperations ||
         (static_cast<int>(kTable[k].op) == k && in_order(k + 1));
}
static_assert(sizeof kTable / sizeof *kTable == kOperations,
              "the table has a row per operation");
static_assert(in_order(0), "each row stands at its operation's index");

const Usage &usage(Class c, Op op) {
  const Usage &u = kTable[static_cast<int>(op)].usage[static_cast<int>(c)];
  if (u.method == nullptr) abort_missing_operation(c, op);
  return u;
}

// The operation's name, as the class passes it to the backend.
const char *name_of(Class c, Op op) {
  usage(c, op);
  const char *name = kTable[static_cast<int>(op)].name;
  if (name == nullptr) abort_missing_operation(c, op);
  return name;
}

bool same(const char *word, const char *name, std::size_t length) {
  return word != nullptr && std::strlen(word) == length &&
         std::memcmp(word, name, length) == 0;
}

// The first operation of class c whose row gives a word (the operation's
// name or the method's) equal to `name`; -1 when none does.
template <class Word>
int find(Class c, Word word, const char *name, std::size_t length) {
  for (int k = 0; k < kOperations; ++k) {
    const Row &row = kTable[k];
    if (row.usage[static_cast<int>(c)].method != nullptr &&
        same(word(row), name, length))
      return k;
  }
  return -1;
}

}  // namespace

bool has_operation(Class c, Op op) {
  return kTable[static_cast<int>(op)].usage[static_cast<int>(c)].method !=
         nullptr;
}

const char *method_name(Class c, Op op) { return usage(c, op).method; }

void abort_missing_operation(Class c, Op op) {
  std::fprintf(stderr, "%s: operation %d reached without a case of its own\n",
               class_name(c), static_cast<int>(op));
  std::abort();
}

Op operation(Class c, const char *name, std::size_t length) {
  const int k = find(
      c, [](const Row &row) { return row.name; }, name, length);
  if (k >= 0) return static_cast<Op>(k);
  refuse(c, "backend", "'%s' is no operation of the backend.",
         shown_name(name, length).text);
}

Op method(Class c, const char *name, std::size_t length) {
  const int k = find(
      c, [c](const Row &row) { return row.usage[static_cast<int>(c)].method; },
      name, length);
  if (k >= 0) return static_cast<Op>(k);
  refuse(c, "backend", "'%s' is no method of the class.",
         shown_name(name, length).text);
}

void refuse_no_operation(Class c) {
  refuse(c, "backend", "the backend takes an operation name first.");
}

void refuse_layout(Class c, Op op) {
  if (op == Op::kCheck)
    refuse(c, "backend",
           "the backend's check takes a method's name, its arguments as one "
           "cell and the number of results asked.");
  refuse(c, "backend",
         "the backend's %s takes the method's arguments as one cell.",
         name_of(c, op));
}

void refuse_no_queue(Class c, Op op) {
  refuse(c, "backend", "the backend's %s takes %s after its name.",
         name_of(c, op),
         op == Op::kCopy ? "the queue and the new queue" : "the queue");
}

void check_number_of_results(Class c, Op op, int asked) {
  const Usage &u = usage(c, op);
  if (asked <= u.results) return;
  if (u.results == 0) refuse(c, "results", "%s gives no result.", u.method);
  refuse(c, "results", "%s gives at most %d result%s, not %d.", u.method,
         u.results, u.results == 1 ? "" : "s", asked);
}

void check_number_of_arguments(Class c, Op op, int given) {
  const Usage &u = usage(c, op);
  // CLASS (keys) alone is no queue: values (keys) are as many as keys
  // (ids); an option comes with its value.
  if (given < u.fewest || given > u.most || (op == Op::kNew && given % 2 == 1))
    refuse(c, "arguments", "%s takes %s.", u.method, u.takes);
}

QUEUES_END
