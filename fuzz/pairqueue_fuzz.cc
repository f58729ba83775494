// libFuzzer target for the pairqueue plug-ins through the stand-in:
// the plain backend pairqueue_backend.mexa64 of the build, over queues of
// its own, and the class folder of the fuzz build (fuzz-methods/), whose
// backend and compiled methods pop, push, peek and isempty serve the
// queues of one shared library.  Random sequences of every operation, made
// as the class makes them through a backend or as the interpreter calls a
// method (the queue first, the arguments flat, any number of results
// asked), with another array, an array of queues, a queue without storage
// or nothing where the queue stands, on released queues, on queues of the
// other registry and across unloadings of the plain backend, with
// arguments of every class, shape and count (queue_arguments.h).  Each
// call must end as one model of all the queues and of the checks'
// documented order says (pairqueue_model.h; see Session), with no fault of
// the stand-in and no warning; ASan and UBSan watch the plug-ins.  This
// file is the driver: the session of plug-ins and the input's calls.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "double_bits.h"
#include "format.h"
#include "fuzz_reader.h"
#include "loader.h"
#include "pairqueue_model.h"
#include "queue_arguments.h"
#include "queue_session.h"
#include "reference_heap.h"

namespace {

using standin::Class;
using standin::Outcome;

constexpr int kMaxCalls = 40;
constexpr int kSlots = 4;

// Every call is judged against the model (the exchange-form reference over
// vectors of its own for the pairs with a number key and ties "any", the
// NaN pairs in arrival order, and a plain list for ties "arrival"; one for
// all the queues of both registries), which
// names exactly one outcome:
//   - a refusal: exactly the predicted text and its kind's identifier, no
//     result stored, and every queue's arrays bit for bit as they were;
//   - an acceptance: the results the model gives, as many as asked (popped
//     and peeked pairs bit for bit, counts, ids), and the arrays of the
//     queue it worked on bit for bit the model's afterwards.
// The checks come in their documented order: a method's results, the
// arguments' count, the queue (of this registry), then the arguments.  A
// fault of the stand-in: data asked of an array that only reports its
// size, or a slot written beyond those given.  Each backend's count of live
// queues must be the model's for its registry; the shared one's is the
// methods' too.
struct Session : SessionOf<Slot, kSlots> {
  // The backend's arrays of a live slot are the model's, bit for bit.
  void check(const Slot &s, const char *after) {
    const Outcome out = call(s.home, 2, "contents", s.object.get());
    accepted(out, "contents");
    const mxArray *k = out.result(0);
    const mxArray *v = out.result(1);
    if (k == nullptr || v == nullptr || k->re.size() != held(s) ||
        v->re.size() != held(s) || k->cols != 1 || v->cols != 1)
      fail(std::string("after ") + after + ": contents of another size");
    if (!same_contents(s, k->re, v->re))
      fail(std::string("after ") + after + ": contents differ from the model");
  }

  void check_all(const char *after) {
    for (const Slot &s : slots)
      if (s.live) check(s, after);
    check_live(after);
  }

  // The call of m on slot s by way of v, with the user's arguments args
  // (fitted by v).
  Outcome deliver(const Via &v, Method m, const Slot &s,
                  std::vector<Argument> &args) {
    return plugins->deliver(v, m, nlhs(v, m), s.object.get(), id_of(*s.object),
                            args, name(v, m));
  }

  // A result of n pairs: an n-by-1 double column (a scalar for n = 1).
  static void column(const mxArray *a, int64_t n, const std::string &op) {
    if (a == nullptr || a->cls != Class::kDouble || a->sparse || a->complex ||
        a->rows != n || a->cols != 1 || static_cast<int64_t>(a->re.size()) != n)
      fail(op + ": a result of another class or size");
  }

  // Text as the class passes an option.
  static Argument text(const char16_t *t) {
    Argument a;
    const std::u16string chars(t);
    const int32_t n = static_cast<int32_t>(chars.size());
    a.array = standin::char_matrix(n == 0 ? 0 : 1, n, chars);
    a.kind = Argument::kOther;
    a.class_name = "char";
    a.numel = n;
    return a;
  }

  // new, with keys and values or without, and with the option or without
  // (as the input's byte says; `none` reads no byte), in the registry
  // `home`; the object takes the id given.
  void make(Slot &s, Reader &in, bool with_pairs, Home home) {
    std::vector<Argument> args;
    if (with_pairs) {
      args.push_back(make_argument(in, seed));
      args.push_back(make_argument(in, seed));
    }
    const uint8_t b = in.byte();
    bool arrival = false;
    std::string want;
    if (b % 4 == 1) {
      const Option &o = kOptions[(b / 4) % std::size(kOptions)];
      args.push_back(text(o.name));
      args.push_back(text(o.value));
      want = judge_option(o, &arrival);
    }
    // Two rows of text are an option (of no name: the fuzzer's text is
    // 'k's); the option is judged before the pairs.
    const auto row_of_text = [](const Argument &a) {
      return a.class_name == "char" && a.array->rows == 1;
    };
    if (with_pairs && args.size() == 2 && row_of_text(args[0]) &&
        row_of_text(args[1]))
      want = format(
          "pairqueue: '%s' is no option of pairqueue; it takes \"Ties\".",
          std::string(std::min<int64_t>(args[0].numel, 32), 'k').c_str());
    if (want.empty() && with_pairs) want = judge_pairs(args[0], args[1], 0);
    Slot made;
    made.arrival = arrival;
    if (want.empty() && with_pairs)
      build(made, args[0].doubles, args[1].doubles);
    const Outcome out = call(home, 1, "new", nullptr, args);
    if (!want.empty()) return refused(out, want, "new");
    accepted(out, "new");
    const mxArray *id = out.result(0);
    if (id == nullptr || id->cls != Class::kDouble || id->re.size() != 2)
      fail("new: no id");
    // The old object goes; its queue with it, as the class's delete does.
    if (s.live) accepted(call(s.home, 0, "free", s.object.get()), "free");
    s.object = plugins->object(*id);
    s.home = home;
    s.live = true;
    s.arrival = made.arrival;
    s.x = made.x;
    s.y = made.y;
    s.nan_x = made.nan_x;
    s.nan_y = made.nan_y;
  }

  void push(Slot &s, Reader &in, const Via &v) {
    std::vector<Argument> args;
    const int count = in.byte() % 8 == 0 ? in.byte() % 4 : 2;
    for (int j = 0; j < count; ++j) args.push_back(make_argument(in, seed));
    v.fit(args);
    // The argument count is judged before the queue, the queue before
    // the pairs.
    bool empty_array;
    std::string want = judge_call(v, kPush, v.given(args), s, &empty_array);
    if (want.empty())
      want = judge_pairs(args[0], args[1], static_cast<int64_t>(held(s)));
    std::vector<double> keys, values;
    if (want.empty()) {
      keys = args[0].doubles;
      values = args[1].doubles;
    }
    const std::string op = name(v, kPush);
    const Outcome out = deliver(v, kPush, s, args);
    if (!want.empty()) return refused(out, want, op);
    accepted(out, op);
    if (out.results_stored() != 0) fail(op + ": a result stored");
    arrive(s, keys, values);
  }

  // pop (q), pop (q, k) with k of every kind, and peek (q).
  void pop(Slot &s, Reader &in, bool peek, const Via &v) {
    const uint8_t b = in.byte();
    std::vector<Argument> args;
    std::string k_want;
    int64_t k = 1;
    const int64_t count = static_cast<int64_t>(held(s));
    const Method m = peek ? kPeek : kPop;
    if ((b & 1) != 0) {
      Argument a = count_argument(in, seed, b, count);
      k_want = judge_count(kTexts, a, count, &k);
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
        want = std::string("pairqueue: ") + kMethodNames[m] +
               " of an empty queue.";
    }
    const std::string op = name(v, m);
    const Outcome out = deliver(v, m, s, args);
    if (!want.empty()) return refused(out, want, op);
    accepted(out, op);
    if (one) k = 1;
    // The first result even for nlhs 0: it becomes ans.
    const int asked = std::max(nlhs(v, m), 1);
    if (out.results_stored() != asked) fail(op + ": results not as asked");
    const mxArray *keys = out.result(0);
    const mxArray *values = asked > 1 ? out.result(1) : nullptr;
    column(keys, k, op);
    if (asked > 1) column(values, k, op);
    for (int64_t j = 0; j < k; ++j) {
      double key, value;
      first(s, &key, &value);
      if (bits(keys->re[j]) != bits(key) ||
          (values != nullptr && bits(values->re[j]) != bits(value)))
        fail(op + ": a pair other than the model's first");
      if (!peek) take_first(s);
    }
  }

  // copy (q) into the queue of another slot, which is made afresh first,
  // in from's registry or (route 3) in the other.
  void copy(Slot &from, Slot &to, int route) {
    Reader none(nullptr, 0);
    make(to, none, false, route == 3 ? other(from.home) : from.home);
    if (copied(kTexts, from, to)) {
      to.arrival = from.arrival;
      to.x = from.x;
      to.y = from.y;
      to.nan_x = from.nan_x;
      to.nan_y = from.nan_y;
    }
  }

  // Count, isempty and describe; isempty by way of v, the others through
  // the slot's backend.
  void count(Slot &s, const Via &v) {
    const Outcome n = call(s.home, 1, "count", s.object.get());
    const Outcome d = call(s.home, 3, "describe", s.object.get());
    accepted(d, "describe");
    if (!s.live) {
      refused(n, kTexts.no_storage(), "count");
      if (d.result(0)->re[0] != -1) fail("describe: storage seen");
    } else {
      accepted(n, "count");
      if (n.result(0)->re[0] != static_cast<double>(held(s)))
        fail("count differs");
      if (d.result(0)->re[0] != static_cast<double>(held(s)))
        fail("describe: count differs");
      const Outcome t = call(s.home, 1, "ties", s.object.get());
      accepted(t, "ties");
      if (t.result(0)->re[0] != (s.arrival ? 1 : 0)) fail("ties differ");
    }
    std::vector<Argument> args;
    bool empty_array;
    const std::string want =
        judge_call(v, kIsEmpty, v.given(args), s, &empty_array);
    const std::string op = name(v, kIsEmpty);
    const Outcome e = deliver(v, kIsEmpty, s, args);
    if (!want.empty()) return refused(e, want, op);
    accepted(e, op);
    const mxArray *r = e.result(0);
    if (e.results_stored() != 1 || r == nullptr || r->cls != Class::kLogical ||
        r->rows != 1 || r->cols != 1 || r->raw.size() != 1 ||
        r->raw[0] != (empty_array || held(s) == 0 ? 1 : 0))
      fail(op + " differs");
  }

  // A call with more arguments than the method takes, on any slot.
  void too_many(Slot &s, Reader &in, const Via &v) {
    // peek, contents, isempty, pop, push; contents has no method file.
    const uint8_t which = in.byte() % 5;
    std::vector<Argument> args;
    for (int j = 0; j < 3; ++j) args.push_back(make_argument(in, seed));
    if (which == 1) {
      const Outcome out = call(s.home, 2, "contents", s.object.get(), args);
      return refused(out, "pairqueue: contents takes no argument.", "contents");
    }
    const Method of[] = {kPeek, kPeek, kIsEmpty, kPop, kPush};
    const Method m = of[which];
    v.fit(args);
    bool empty_array;
    const std::string want = judge_call(v, m, v.given(args), s, &empty_array);
    if (want.empty()) fail("too many arguments judged acceptable");
    const std::string op = name(v, m);
    refused(deliver(v, m, s, args), want, op);
  }
};

Session &session() {
  static Session s = [] {
    Session t;
    t.identify = identifier;
    t.plugins = std::make_unique<Plugins>(
        "pairqueue",
        std::vector<std::string>(std::begin(kMethodNames),
                                 std::end(kMethodNames)),
        PAIRHEAP_PLUGIN_DIR, PAIRQUEUE_METHODS_DIR);
    return t;
  }();
  return s;
}

}  // namespace

// Input layout (bytes; reading past the end gives zeros):
//   0..7   seed of the keys and values
//   then up to kMaxCalls calls, each: one byte, the operation (its low
//          four bits, the switch below), the slot (the next two) and the
//          route (the top two, Session::via); the bytes of the route
//          unless it is 0; the bytes the operation reads.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Session &s = session();
  Reader in(data, size);
  s.seed = 0;
  for (int k = 0; k < 8; ++k)
    s.seed |= static_cast<uint64_t>(in.byte()) << (8 * k);
  Reader none(nullptr, 0);
  for (int call = 0; call < kMaxCalls && !in.done(); ++call) {
    const uint8_t op = in.byte();
    Slot &q = s.slots[(op >> 4) % kSlots];
    const int route = op >> 6;
    // Queues made for the methods live where the methods look.
    const Home home = route == 0 ? kPlain : kShared;
    if (q.object == nullptr && op % 16 != 15) s.make(q, none, false, home);
    switch (op % 16) {
      case 0:
        s.make(q, in, false, home);
        break;
      case 1:
      case 2:
        s.make(q, in, true, home);
        break;
      case 3:
      case 4:
      case 5: {
        const Via v = route_of(route, q.home, in, s.seed);
        s.push(q, in, v);
        break;
      }
      case 6:
      case 7:
      case 8:
      case 9: {
        const Via v = route_of(route, q.home, in, s.seed);
        s.pop(q, in, op % 16 == 9, v);
        break;
      }
      case 10: {
        const Via v = route_of(route, q.home, in, s.seed);
        s.count(q, v);
        break;
      }
      case 11:
        s.copy(q, s.slots[in.byte() % kSlots], route);
        break;
      case 12: {
        // delete, by route (SessionOf::release); route 2 with another
        // slot's queue in the array.
        Slot &r = route == 2 ? s.slots[in.byte() % kSlots] : q;
        if (r.object == nullptr) s.make(r, none, false, home);
        s.release(q, r, route);
        break;
      }
      case 13: {
        const Via v = route_of(route, q.home, in, s.seed);
        s.too_many(q, in, v);
        break;
      }
      case 14:
        if (in.byte() == 0xA5) {  // rare: dlclose and dlopen are slow
          s.reload();
        }
        break;
      case 15:
        break;
    }
    s.check_all("a call");
  }
  s.release_all();
  return 0;
}
