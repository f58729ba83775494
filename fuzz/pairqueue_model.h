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
const Texts kTexts{"pairqueue", "a", "pair", "k", "badK"};

// The compiled methods, and the most results each gives.
enum Method { kPop, kPush, kPeek, kIsEmpty };
constexpr const char *kMethodNames[] = {"pop", "push", "peek", "isempty"};
constexpr int kMostResults[] = {2, 0, 2, 1};

// A queue as the class holds it, and the model of it.
struct Slot {
  standin::ArrayPtr object;  // null: nothing made in this slot yet
  Home home = kPlain;
  bool live = false;  // in its home registry
  std::vector<double> x, y;
};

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
