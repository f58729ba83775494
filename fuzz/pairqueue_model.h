// The model of the pairqueue fuzzer: the queues of both registries as the
// class holds them and their pairs, the routes by which a call reaches a
// queue, and the checks' documented order, which names the one outcome of
// each call (the refusal and its identifier, or an acceptance).  The
// driver (pairqueue_fuzz.cc) makes the calls and holds the plug-ins to it.
#ifndef PAIRHEAP_FUZZ_PAIRQUEUE_MODEL_H
#define PAIRHEAP_FUZZ_PAIRQUEUE_MODEL_H

#include <cstdint>
#include <string>
#include <vector>

#include "array.h"
#include "fuzz_reader.h"
#include "queue_arguments.h"

constexpr char kNoStorage[] =
    "pairqueue: the queue has no storage (it was deleted, or its backend "
    "was unloaded).";

// The two registries: the plain backend's own, and the shared library's,
// which its backend and the compiled methods serve.
enum Home { kPlain, kShared };

inline Home other(Home h) { return h == kPlain ? kShared : kPlain; }

inline const char *home_name(Home h) {
  return h == kPlain ? "plain" : "shared";
}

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

// How a call reaches a queue: through a backend as the class calls it
// (OPERATION, q, ARGS), or through the compiled method as the interpreter
// calls it (q, args..., nlhs the results asked for); and what stands where
// the queue should.
struct Via {
  enum First { kQueue, kOther, kArray, kLoaded, kNone };
  bool method = false;
  Home backend = kPlain;  // of a backend call
  bool asked = false;     // an nlhs picked by `ask`; otherwise the most
  uint8_t ask = 0;
  First first = kQueue;
  Argument other;  // kOther: stands first, the queue after it
  int queue_at = 0;
  int32_t rows = 0, cols = 0;  // kArray: an array of queues, never 1x1
  int loaded = 0;              // kLoaded: which Id

  Home registry() const { return method ? kShared : backend; }

  // Mostly as many results as the method gives or fewer, now and then
  // more (the class's m-code asks its backend for what it was asked).
  int nlhs(Method m) const {
    const int most = kMostResults[m];
    if (!asked) return most;
    if (ask % 8 != 7) return (ask >> 3) % (most + 1);
    return most + 1 + (ask >> 3) % 3;
  }

  // A method call with another array first passes the queue after it in
  // place of the last argument, so that the count may still fit.
  void fit(std::vector<Argument> &args) const {
    if (method && first == kOther && !args.empty()) args.pop_back();
  }

  // The arguments after the first.
  int given(const std::vector<Argument> &args) const {
    const int n = static_cast<int>(args.size());
    return method && first == kOther ? n + 1 : n;
  }

  std::string name(Method m) const;
};

// The route of a call on a queue of registry `home`, from the route bits
// of its operation byte: 0 the queue's backend; 1 and 2 the method; 3
// either with something else where the queue stands, or the other
// registry's backend.  Reads the route's bytes from the input (none for
// route 0); the values of an argument it makes are drawn from seed.
Via route_of(int route, Home home, Reader &in, uint64_t &seed);

// What the model predicts of keys and values offered to a queue of
// `count` pairs: the refusal, or "" and the pairs.
std::string judge_pairs(const Argument &keys, const Argument &values,
                        int64_t count);

// What a call of m with `given` arguments after the first must refuse
// before the checks of its own arguments, or "" to go on; *empty_array:
// the call is isempty of an empty array of queues, which gives true.
std::string judge_call(const Via &v, Method m, int given, const Slot &s,
                       bool *empty_array);

// What pop and peek refuse of the argument k, given for a queue of `count`
// pairs, or "" and *k, the number of pairs asked for.
std::string judge_k(const Argument &a, int64_t count, int64_t *k);

// The identifier of a refusal of this text: that of its kind, as the
// table of refusals (docs/pairqueue.md) gives them.
std::string identifier(const std::string &text);

#endif
