// The model of the idqueue fuzzer: the queues of both registries as the
// class holds them (id_model.h), and the checks' documented order along
// each route by which a call reaches a queue (queue_session.h), which
// names the one outcome of each call (the refusal and its identifier, or
// an acceptance).  The driver (idqueue_fuzz.cc) makes the calls and holds
// the plug-ins to it.
#ifndef PAIRHEAP_FUZZ_IDQUEUE_MODEL_H
#define PAIRHEAP_FUZZ_IDQUEUE_MODEL_H

#include <cstdint>
#include <string>
#include <vector>

#include "array.h"
#include "id_model.h"
#include "queue_arguments.h"
#include "queue_session.h"

// What the refusals say of the class.
const ClassWords kWords{"idqueue", "an", "id", "m", "badM"};

// The compiled methods, and the most results each gives.
enum Method { kUpdate, kDecrease, kRemove, kHas, kKey, kPop, kPeek, kIsEmpty };
constexpr const char *kMethodNames[] = {
    "update", "decrease", "remove", "has", "key", "pop", "peek", "isempty"};
constexpr int kMostResults[] = {0, 0, 1, 1, 1, 2, 2, 1};

inline int nlhs(const Via &v, Method m) { return v.nlhs(kMostResults[m]); }
inline std::string name(const Via &v, Method m) {
  return v.name(kMethodNames[m], kMostResults[m]);
}

// A queue as the class holds it, and the model of it.
struct Slot {
  standin::ArrayPtr object;  // null: nothing made in this slot yet
  Home home = kPlain;
  bool live = false;  // in its home registry
  IdModel m;
};

// The ids the model holds.
inline size_t held(const Slot &s) { return s.m.size(); }

// Ids: mostly whole numbers from 1 to 8, a far one, and now and then one
// that is none (every such value is none in single too, so that no id
// needs a table of 2^30).
Argument make_ids(Reader &in, uint64_t &seed);

// What a call of m with `given` arguments after the first must refuse
// before the checks of its own arguments, or "" to go on; *empty_array:
// the call is isempty of an empty array of queues, which gives true.
std::string judge_call(const Via &v, Method m, int given, const Slot &s,
                       bool *empty_array);

// What the checks refuse of ids (and keys, where given) before their
// values, or "".
std::string judge_ids(const Argument &ids);
std::string judge_ids_keys(const Argument &ids, const Argument &keys);

// What the checks refuse of the values of the ids (of a saved queue, with
// its texts), or "".
std::string judge_id_values(const Argument &ids, bool saved);

// The identifier of a refusal of this text: that of its kind, as the
// help of the class (idqueue.m, docs/reference/idqueue.md) lists them.
std::string identifier(const std::string &text);

#endif
