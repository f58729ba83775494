// The model of the pairqueue fuzzer: the queues of both registries as the
// class holds them and their pairs, and the checks' documented order along
// each route by which a call reaches a queue (queue_session.h), which names
// the one outcome of each call (the refusal and its identifier, or an
// acceptance).  The
// driver (pairqueue_fuzz.cc) makes the calls and holds the plug-ins to it.
#ifndef PAIRHEAP_FUZZ_PAIRQUEUE_MODEL_H
#define PAIRHEAP_FUZZ_PAIRQUEUE_MODEL_H

#include <cstdint>
#include <string>
#include <vector>

#include "array.h"
#include "fuzz_reader.h"
#include "queue_arguments.h"
#include "queue_session.h"

// What the refusals say of the class.
const ClassWords kWords{"pairqueue", "a", "pair", "k", "badK"};

// The compiled methods, and the most results each gives.
enum Method { kPop, kPush, kPeek, kIsEmpty };
constexpr const char *kMethodNames[] = {"pop", "push", "peek", "isempty"};
constexpr int kMostResults[] = {2, 0, 2, 1};

// A queue as the class holds it, and the model of it.  With ties "any":
// the reference heap of the pairs with a number key (x, y), and those with
// a NaN key in arrival order (nan_x, nan_y), whose contents are x, y and
// then those.  With ties "arrival": every pair in arrival order (x, y),
// the first by key, NaN after every number, then arrival.
struct Slot {
  standin::ArrayPtr object;  // null: nothing made in this slot yet
  Home home = kPlain;
  bool live = false;  // in its home registry
  bool arrival = false;
  std::vector<double> x, y, nan_x, nan_y;
};

// The pairs the model holds.
inline size_t held(const Slot &s) { return s.x.size() + s.nan_x.size(); }

// The slot's pairs made of keys and values (a construction's), or pushed.
void build(Slot &s, const std::vector<double> &keys,
           const std::vector<double> &values);
void arrive(Slot &s, const std::vector<double> &keys,
            const std::vector<double> &values);

// The slot's first pair, which a pop or a peek gives; held(s) >= 1.
void first(const Slot &s, double *key, double *value);
// Takes it out.
void take_first(Slot &s);

// The pairs of contents (keys, values): for ties "any" exactly the model's
// arrays; for "arrival" the same multiset of pairs, bit for bit.
bool same_contents(const Slot &s, const std::vector<double> &keys,
                   const std::vector<double> &values);

// The option of a construction: its name and value, as the fuzzer passes
// them, and what the model predicts of them: the refusal, or "" and the
// ties chosen in *arrival.
struct Option {
  const char16_t *name;
  const char16_t *value;
};
constexpr Option kOptions[] = {
    {u"Ties", u"arrival"}, {u"ties", u"ANY"},  {u"TIES", u"Arrival"},
    {u"Tie", u"arrival"},  {u"Ties", u"fifo"}, {u"Ties", u""},
};
std::string judge_option(const Option &o, bool *arrival);

// The results a call of m by way of v asks for, and its name in a
// finding.
inline int nlhs(const Via &v, Method m) { return v.nlhs(kMostResults[m]); }
inline std::string name(const Via &v, Method m) {
  return v.name(kMethodNames[m], kMostResults[m]);
}

// What the model predicts of keys and values offered to a queue of
// `count` pairs: the refusal, or "" and the pairs.
std::string judge_pairs(const Argument &keys, const Argument &values,
                        int64_t count);

// What a call of m with `given` arguments after the first must refuse
// before the checks of its own arguments, or "" to go on; *empty_array:
// the call is isempty of an empty array of queues, which gives true.
std::string judge_call(const Via &v, Method m, int given, const Slot &s,
                       bool *empty_array);

// The identifier of a refusal of this text: that of its kind, as the
// table of refusals (docs/pairqueue.md) gives them.
std::string identifier(const std::string &text);

#endif
