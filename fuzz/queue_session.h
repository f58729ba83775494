// What the queue fuzzers share of their drivers: the plug-ins of one class
// (the plain backend of the build, over queues of its own, and the class
// folder of the fuzz build, whose backend and compiled methods serve the
// queues of one shared library), the routes by which a call reaches a
// queue, the delivery of a call by its route, and the judgement of an
// outcome as a refusal or an acceptance.  The model of each class's
// queues and checks is its fuzzer's own.
#ifndef PAIRHEAP_FUZZ_QUEUE_SESSION_H
#define PAIRHEAP_FUZZ_QUEUE_SESSION_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "array.h"
#include "call.h"
#include "double_bits.h"
#include "fuzz_reader.h"
#include "loader.h"
#include "queue_arguments.h"

// Ends the run with a finding.
[[noreturn]] void fail(const std::string &why);

// The two registries: the plain backend's own, and the shared library's,
// which its backend and the compiled methods serve.
enum Home { kPlain, kShared };

inline Home other(Home h) { return h == kPlain ? kShared : kPlain; }

inline const char *home_name(Home h) {
  return h == kPlain ? "plain" : "shared";
}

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
  int loaded = 0;              // kLoaded: which Id (loaded_queue)

  Home registry() const { return method ? kShared : backend; }

  // Mostly as many results as the method gives (`most`) or fewer, now and
  // then more (the class's m-code asks its backend for what it was asked).
  int nlhs(int most) const {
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

  // The call as a finding names it.
  std::string name(const char *method_name, int most) const;
};

// The route of a call on a queue of registry `home`, from the route bits
// of its operation byte: 0 the queue's backend; 1 and 2 the method; 3
// either with something else where the queue stands, or the other
// registry's backend.  Reads the route's bytes from the input (none for
// route 0); the values of an argument it makes are drawn from seed.
Via route_of(int route, Home home, Reader &in, uint64_t &seed);

// A double as the checks show it in their refusals: NaN, Inf and -Inf,
// otherwise the shorter of 15 and 17 significant digits that gives it
// back.
std::string shown(double v);

// What the refusals of a class say of it.
struct ClassWords {
  const char *name;          // the class, which begins each text
  const char *article;       // "a pairqueue", "an idqueue"
  const char *element;       // what a queue holds, counted: "pair", "id"
  const char *counter;       // the argument of pop that counts them: "k", "m"
  const char *counter_kind;  // the kind of its refusals: "badK", "badM"

  // The refusal of a queue without storage.
  std::string no_storage() const;
};

// What a call of `method`, which gives at most `most` results, by way of
// v must refuse before the checks of its own arguments, or "" to go on, in
// the checks' order: the results asked of the backend, the queue after the
// name, the results asked of a method file, the count of the arguments
// (`count_refusal`, judged by the caller; "" when it fits), the queue
// (`here`: the slot's queue is live in the registry v reaches).
// *empty_array: the call is isempty of an empty array of queues, which
// gives true.
std::string judge_route(const ClassWords &t, const Via &v, const char *method,
                        int most, const std::string &count_refusal, bool here,
                        bool *empty_array);

// pop's argument counting what it takes (k, m), for a queue of `count`
// elements: the refusal, or "" and *k, the number asked for.
std::string judge_count(const ClassWords &t, const Argument &a, int64_t count,
                        int64_t *k);

// That argument, as byte b of the input says: a scalar of a value near
// the edges (0, count, count + 1, -0, a fraction, NaN, ...), an argument of
// any kind, or logical true.
Argument count_argument(Reader &in, uint64_t &seed, uint8_t b, int64_t count);

// The identifier of a refusal of this text when its kind is one that
// every class has ("CLASS:KIND"), or "".
std::string shared_identifier(const ClassWords &t, const std::string &text);

// The outcome must be this refusal, with identifier `id` and nothing
// stored.
void refused(const standin::Outcome &out, const std::string &want,
             const std::string &id, const std::string &op);

void accepted(const standin::Outcome &out, const std::string &op);

// The plug-ins of the class `name` with the compiled methods `methods`,
// as one session loads them.  The shared plug-ins are loaded first and
// never unloaded: libFuzzer keeps one counter table per loaded module and
// takes a module loaded again for the same only when it was the last one
// loaded.
class Plugins {
 public:
  Plugins(std::string name, std::vector<std::string> methods,
          const std::string &plain_dir, const std::string &methods_dir);

  // As a host unloads the plain backend and loads it again: its exit
  // functions, the file, and the file anew.  The shared registry
  // registers none: its queues stay.
  void reload_plain();

  // A call of a plug-in: no fault of the stand-in, no warning.
  standin::Outcome invoke(const standin::Plugin &p, int nlhs,
                          const std::vector<const mxArray *> &prhs,
                          const std::string &what) const;

  // CLASS_backend (op, [q,] ARGS[, r]) through the backend of `home`; the
  // arrays of args are moved into ARGS.
  standin::Outcome call(Home home, int nlhs, const char *op, const mxArray *q,
                        std::vector<Argument> &args,
                        const mxArray *r = nullptr) const;
  standin::Outcome call(Home home, int nlhs, const char *op,
                        const mxArray *q) const;

  // A queue of the class whose Id is a copy of `id`.
  standin::ArrayPtr object(const mxArray &id) const;

  // The call of method `m` (an index into `methods`) by way of v, with
  // nlhs results, on the queue `queue`, whose Id is `id`, and the user's
  // arguments args (fitted by v); `what` names it in a finding.
  standin::Outcome deliver(const Via &v, int m, int nlhs, const mxArray *queue,
                           const mxArray &id, std::vector<Argument> &args,
                           const std::string &what) const;

 private:
  // A queue whose Id reaches no queue: as a saved and loaded one holds it
  // (empty), of another class, of another length, a number never given,
  // or none at all (kind 0 to 4).
  standin::ArrayPtr loaded_queue(int kind, const mxArray &id) const;

  void load_plain();

  std::string name_;
  std::vector<std::string> methods_;
  std::string plain_dir_;
  std::unique_ptr<standin::Plugin> backends_[2];
  std::vector<std::unique_ptr<standin::Plugin>> method_plugins_;
};

// A result of n elements: an n-by-1 double column.
void column(const mxArray *a, int64_t n, const std::string &op);

// Every call of a session is judged against the fuzzer's model, which
// names exactly one outcome:
//   - a refusal: exactly the predicted text and its kind's identifier, no
//     result stored, and every queue's contents as they were;
//   - an acceptance: the results the model gives, as many as asked, bit
//     for bit, and the contents of the queue it worked on the model's
//     afterwards.
// The checks come in their documented order: a method's results, the
// arguments' count, the queue (of this registry), then the class's own.
// Each backend's count of live queues must be the model's for its
// registry.
//
// A session of one fuzzer: the plug-ins, N slots of queues (each Slot
// with object, the queue as the class holds it, null until made; home,
// its registry; live, whether its home holds it; and the fuzzer's model
// of it) and the seed of the values.  What the drivers do alike with
// them; each fuzzer's Session (Derived) adds its class's operations and
// gives
//   check (slot, firsts, seconds, after)
//                            the contents of a live slot, two columns of
//                            held (slot) elements, are the model's
//   make (slot, in, with_elements, home)
//                            new, as the input's bytes say
//   described (slot, out)    the class's part of describe's results
//   front (slot, &first, &second), take_front (slot)
//                            the model's next pop, and taking it
//   operation (slot, op, route, home, in)
//                            the calls of the input that are the class's
//                            own (every operation byte but 0 and 12 to 15)
//   too_many (slot, in, via) a call of a method the input picks with more
//                            arguments than it takes (refuse_extra)
// and its model the free functions held (slot), nlhs (via, method), name
// (via, method) and judge_call (via, method, given, slot, &empty_array),
// which the calls here find by the types of their arguments.
template <class Derived, class Slot, int N = 4>
struct SessionOf {
  static constexpr int kSlots = N;
  std::unique_ptr<Plugins> plugins;
  Slot slots[N];
  uint64_t seed = 0;
  const ClassWords *texts = nullptr;
  // The identifier of a refusal of a text (the model's).
  std::string (*identify)(const std::string &) = nullptr;

  // The session of the class of `t`, whose compiled methods are
  // `methods`; identify gives a refusal's identifier.
  template <std::size_t M>
  static Derived &the(const ClassWords &t, const char *const (&methods)[M],
                      std::string (*identify)(const std::string &),
                      const std::string &plain_dir,
                      const std::string &methods_dir) {
    static Derived d = [&] {
      Derived made;
      made.texts = &t;
      made.identify = identify;
      made.plugins = std::make_unique<Plugins>(
          t.name, std::vector<std::string>(methods, methods + M), plain_dir,
          methods_dir);
      return made;
    }();
    return d;
  }

  Derived &self() { return static_cast<Derived &>(*this); }

  // Every live slot's contents are two columns of held (s) elements that
  // its model takes (Derived::check), and the live counts are the model's.
  void check_all(const char *after) {
    for (const Slot &s : slots) {
      if (!s.live) continue;
      const standin::Outcome out = call(s.home, 2, "contents", s.object.get());
      accepted(out, "contents");
      const mxArray *firsts = out.result(0);
      const mxArray *seconds = out.result(1);
      if (firsts == nullptr || seconds == nullptr ||
          firsts->re.size() != held(s) || seconds->re.size() != held(s) ||
          firsts->cols != 1 || seconds->cols != 1)
        fail(std::string("after ") + after + ": contents of another size");
      self().check(s, firsts->re, seconds->re, after);
    }
    check_live(after);
  }

  // The call of method m on slot s by way of v, with the user's arguments
  // args (fitted by v).
  template <class Method>
  standin::Outcome deliver(const Via &v, Method m, const Slot &s,
                           std::vector<Argument> &args) {
    return plugins->deliver(v, m, nlhs(v, m), s.object.get(), id_of(*s.object),
                            args, name(v, m));
  }

  // pop (q) or pop (q, k) with k of every kind (method pop), or peek (q)
  // (method peek, `is_peek`): the model's next elements, first and second
  // results bit for bit.
  template <class Method>
  void pop(Slot &s, Reader &in, Method m, bool is_peek, const Via &v) {
    const uint8_t b = in.byte();
    std::vector<Argument> args;
    std::string k_want;
    int64_t k = 1;
    const int64_t count = static_cast<int64_t>(held(s));
    if ((b & 1) != 0) {
      Argument a = count_argument(in, seed, b, count);
      k_want = judge_count(*texts, a, count, &k);
      args.push_back(std::move(a));
    }
    v.fit(args);
    const bool one = args.empty();
    bool empty_array;
    std::string want = judge_call(v, m, v.given(args), s, &empty_array);
    if (want.empty()) {
      if (!one)
        want = k_want;
      else if (count == 0)
        want = std::string(texts->name) + ": " + (is_peek ? "peek" : "pop") +
               " of an empty queue.";
    }
    const std::string op = name(v, m);
    const standin::Outcome out = deliver(v, m, s, args);
    if (!want.empty()) return refused(out, want, op);
    accepted(out, op);
    if (one) k = 1;
    // The first result even for nlhs 0: it becomes ans.
    const int asked = std::max(nlhs(v, m), 1);
    if (out.results_stored() != asked) fail(op + ": results not as asked");
    const mxArray *firsts = out.result(0);
    const mxArray *seconds = asked > 1 ? out.result(1) : nullptr;
    column(firsts, k, op);
    if (asked > 1) column(seconds, k, op);
    for (int64_t j = 0; j < k; ++j) {
      double first, second;
      self().front(s, &first, &second);
      if (bits(firsts->re[j]) != bits(first) ||
          (seconds != nullptr && bits(seconds->re[j]) != bits(second)))
        fail(op + ": an element other than the model's next");
      if (!is_peek) self().take_front(s);
    }
  }

  // count, describe and isempty; isempty (method m) by way of v, the
  // others through the slot's backend.
  template <class Method>
  void count(Slot &s, Method m, const Via &v) {
    const standin::Outcome n = call(s.home, 1, "count", s.object.get());
    const standin::Outcome d = call(s.home, 3, "describe", s.object.get());
    accepted(d, "describe");
    if (!s.live) {
      refused(n, texts->no_storage(), "count");
      if (d.result(0)->re[0] != -1) fail("describe: storage seen");
    } else {
      accepted(n, "count");
      if (n.result(0)->re[0] != static_cast<double>(held(s)))
        fail("count differs");
      if (d.result(0)->re[0] != static_cast<double>(held(s)))
        fail("describe: count differs");
      self().described(s, d);
    }
    std::vector<Argument> args;
    bool empty_array;
    const std::string want = judge_call(v, m, v.given(args), s, &empty_array);
    const std::string op = name(v, m);
    const standin::Outcome e = deliver(v, m, s, args);
    if (!want.empty()) return refused(e, want, op);
    accepted(e, op);
    const mxArray *r = e.result(0);
    if (e.results_stored() != 1 || r == nullptr ||
        r->cls != standin::Class::kLogical || r->rows != 1 || r->cols != 1 ||
        r->raw.size() != 1 ||
        r->raw[0] != (empty_array || held(s) == 0 ? 1 : 0))
      fail(op + " differs");
  }

  // Method m with three arguments of any kind, which it refuses.
  template <class Method>
  void refuse_extra(Slot &s, Method m, Reader &in, const Via &v) {
    std::vector<Argument> args;
    for (int j = 0; j < 3; ++j) args.push_back(make_argument(in, seed));
    v.fit(args);
    bool empty_array;
    const std::string want = judge_call(v, m, v.given(args), s, &empty_array);
    if (want.empty()) fail("too many arguments judged acceptable");
    refused(deliver(v, m, s, args), want, name(v, m));
  }

  // The accepted outcome of new into slot s, in the registry `home`: the
  // object takes the id given; the slot's old object goes, its queue with
  // it, as the class's delete does.  The caller sets the slot's model.
  void take_new(Slot &s, const standin::Outcome &out, Home home) {
    accepted(out, "new");
    const mxArray *id = out.result(0);
    if (id == nullptr || id->cls != standin::Class::kDouble ||
        id->re.size() != 2)
      fail("new: no id");
    if (s.live) accepted(call(s.home, 0, "free", s.object.get()), "free");
    s.object = plugins->object(*id);
    s.home = home;
    s.live = true;
  }

  // copy (q) of `from` into the queue of `to`, which is made afresh first,
  // in from's registry or (route 3) in the other: whether the caller
  // copies the model.
  bool copy_into(Slot &from, Slot &to, int route) {
    Reader none(nullptr, 0);
    self().make(to, none, false, route == 3 ? other(from.home) : from.home);
    return copied(*texts, from, to);
  }

  // The calls of one input (bytes; reading past the end gives zeros):
  //   0..7   the seed of the values
  //   then up to kMaxCalls calls, each: one byte, the operation (its low
  //          four bits), the slot (the next two) and the route (the top
  //          two, route_of); the bytes of the route unless it is 0; the
  //          bytes the operation reads.
  // Operations 0 and 12 to 15 are every class's (new without elements,
  // delete, too many arguments by Derived::too_many, a rare unloading, and
  // nothing); the others the class's (Derived::operation).  A slot not
  // made yet is made first, in the registry that the route's calls reach.
  void run(const uint8_t *data, std::size_t size) {
    constexpr int kMaxCalls = 40;
    Reader in(data, size);
    seed = in.u64();
    Reader none(nullptr, 0);
    for (int n = 0; n < kMaxCalls && !in.done(); ++n) {
      const uint8_t op = in.byte();
      Slot &q = slots[(op >> 4) % N];
      const int route = op >> 6;
      // Queues made for the methods live where the methods look.
      const Home home = route == 0 ? kPlain : kShared;
      if (q.object == nullptr && op % 16 != 15)
        self().make(q, none, false, home);
      switch (op % 16) {
        case 0:
          self().make(q, in, false, home);
          break;
        case 12: {
          // delete, by route (release); route 2 with another slot's queue
          // in the array.
          Slot &r = route == 2 ? slots[in.byte() % N] : q;
          if (r.object == nullptr) self().make(r, none, false, home);
          release(q, r, route);
          break;
        }
        case 13: {
          const Via v = route_of(route, q.home, in, seed);
          self().too_many(q, in, v);
          break;
        }
        case 14:
          if (in.byte() == 0xA5) reload();  // rare: dlclose, dlopen are slow
          break;
        case 15:
          break;
        default:
          self().operation(q, op % 16, route, home, in);
          break;
      }
      check_all("a call");
    }
    release_all();
  }

  // As a host unloads the plain backend and loads it again: its queues go.
  void reload() {
    plugins->reload_plain();
    for (Slot &s : slots)
      if (s.home == kPlain) s.live = false;
  }

  standin::Outcome call(Home b, int nlhs, const char *op, const mxArray *q,
                        std::vector<Argument> &args,
                        const mxArray *r = nullptr) const {
    return plugins->call(b, nlhs, op, q, args, r);
  }

  standin::Outcome call(Home b, int nlhs, const char *op,
                        const mxArray *q) const {
    return plugins->call(b, nlhs, op, q);
  }

  // The outcome must be this refusal, with its kind's identifier and
  // nothing stored.
  void refused(const standin::Outcome &out, const std::string &want,
               const std::string &op) const {
    ::refused(out, want, identify(want), op);
  }

  // Each backend's count of live queues is the model's for its registry.
  void check_live(const char *after) const {
    for (Home b : {kPlain, kShared}) {
      const standin::Outcome out = call(b, 1, "live", nullptr);
      accepted(out, "live");
      std::size_t live = 0;
      for (const Slot &s : slots) live += s.live && s.home == b;
      if (out.result(0) == nullptr ||
          out.result(0)->re[0] != static_cast<double>(live))
        fail(std::string("after ") + after + ": live count of the " +
             home_name(b) + " registry differs");
    }
  }

  // delete as the class's delete makes it: of q (route 0 or 1), whose
  // object stays without storage; through the other registry, which
  // releases nothing of it (route 3); of an array of q and r, each that
  // q's registry holds (route 2).
  void release(Slot &q, Slot &r, int route) {
    if (route == 2) {
      std::vector<standin::ArrayPtr> both;
      both.push_back(standin::clone(*q.object));
      both.push_back(standin::clone(*r.object));
      const standin::ArrayPtr pair = standin::objects(std::move(both), 1, 2);
      accepted(call(q.home, 0, "free", pair.get()), "free");
      const Home freed = q.home;
      for (Slot *t : {&q, &r})
        if (t->home == freed) t->live = false;
    } else if (route == 3) {
      accepted(call(other(q.home), 0, "free", q.object.get()), "free");
    } else {
      accepted(call(q.home, 0, "free", q.object.get()), "free");
      q.live = false;
    }
  }

  // Nothing outlives an input: every live queue released, every slot
  // emptied.
  void release_all() {
    for (Slot &s : slots) {
      if (s.live) accepted(call(s.home, 0, "free", s.object.get()), "free");
      s = Slot();
    }
  }

  // copy (q) of `from` into the new queue of `to`, made afresh by the
  // caller: refused unless from's queue is live and `to` of its registry
  // (or is from itself); otherwise the result is the new queue, the same
  // handle.  Whether the caller copies the model.
  bool copied(const ClassWords &t, const Slot &from, const Slot &to) const {
    std::vector<Argument> args;
    const standin::Outcome out =
        call(from.home, 0, "copy", from.object.get(), args, to.object.get());
    if (&from != &to && (!from.live || to.home != from.home)) {
      refused(out, t.no_storage(), "copy");
      return false;
    }
    accepted(out, "copy");
    if (out.result(0) == nullptr ||
        out.result(0)->properties != to.object->properties)
      fail("copy: the result is not the new queue");
    // A slot made afresh is an empty copy of itself.
    return &from != &to;
  }
};

// The libFuzzer entry of a queue fuzzer: each input one run (SessionOf::run)
// of the session of the class's Session, of its model's kWords,
// kMethodNames and identifier, with the plug-ins of the build's folders.
#define PAIRHEAP_QUEUE_FUZZER(Session)                                      \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) { \
    Session::the(kWords, kMethodNames, identifier, PAIRHEAP_PLUGIN_DIR,     \
                 QUEUES_METHODS_DIR)                                        \
        .run(data, size);                                                   \
    return 0;                                                               \
  }

// The Id property of a queue object.
const mxArray &id_of(const mxArray &object);

#endif
