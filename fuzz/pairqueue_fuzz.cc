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
// file is the driver: the class's calls (the input's loop and what every
// queue class shares of them: SessionOf, queue_session.h).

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

using standin::Outcome;

// The model (SessionOf says how a call is judged): the exchange-form
// reference over vectors of its own for the pairs with a number key and
// ties "any", the NaN pairs in arrival order, and a plain list for ties
// "arrival"; one for all the queues of both registries.  Popped and
// peeked pairs, counts and ids as it gives them; the class's checks after
// the queue are those of the arguments.  A fault of the stand-in: data
// asked of an array that only reports its size, or a slot written beyond
// those given.  The shared registry's count of live queues is the
// methods' too.
struct Session : SessionOf<Session, Slot> {
  // The backend's arrays of a live slot are the model's, bit for bit.
  void check(const Slot &s, const std::vector<double> &keys,
             const std::vector<double> &values, const char *after) const {
    if (!same_contents(s, keys, values))
      fail(std::string("after ") + after + ": contents differ from the model");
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
    take_new(s, out, home);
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

  // The model's next pair, and taking it (SessionOf::pop).
  void front(const Slot &s, double *key, double *value) const {
    first(s, key, value);
  }
  void take_front(Slot &s) const { take_first(s); }

  // copy (q) into the queue of another slot (SessionOf::copy_into).
  void copy(Slot &from, Slot &to, int route) {
    if (copy_into(from, to, route)) {
      to.arrival = from.arrival;
      to.x = from.x;
      to.y = from.y;
      to.nan_x = from.nan_x;
      to.nan_y = from.nan_y;
    }
  }

  // The ties of a live slot, beside describe's count (SessionOf::count).
  void described(const Slot &s, const Outcome &) const {
    const Outcome t = call(s.home, 1, "ties", s.object.get());
    accepted(t, "ties");
    if (t.result(0)->re[0] != (s.arrival ? 1 : 0)) fail("ties differ");
  }

  // A call with more arguments than the method takes, on any slot.
  void too_many(Slot &s, Reader &in, const Via &v) {
    // peek, contents, isempty, pop, push; contents has no method file.
    const uint8_t which = in.byte() % 5;
    if (which == 1) {
      std::vector<Argument> args;
      for (int j = 0; j < 3; ++j) args.push_back(make_argument(in, seed));
      const Outcome out = call(s.home, 2, "contents", s.object.get(), args);
      return refused(out, "pairqueue: contents takes no argument.", "contents");
    }
    const Method of[] = {kPeek, kPeek, kIsEmpty, kPop, kPush};
    refuse_extra(s, of[which], in, v);
  }

  // The class's operations of an input's call (SessionOf::run).
  void operation(Slot &q, int op, int route, Home home, Reader &in) {
    switch (op) {
      case 1:
      case 2:
        make(q, in, true, home);
        break;
      case 3:
      case 4:
      case 5:
        push(q, in, route_of(route, q.home, in, seed));
        break;
      case 6:
      case 7:
      case 8:
      case 9: {
        const Via v = route_of(route, q.home, in, seed);
        pop(q, in, op == 9 ? kPeek : kPop, op == 9, v);
        break;
      }
      case 10: {
        const Via v = route_of(route, q.home, in, seed);
        count(q, kIsEmpty, v);
        break;
      }
      case 11:
        copy(q, slots[in.byte() % kSlots], route);
        break;
    }
  }
};

}  // namespace

PAIRHEAP_QUEUE_FUZZER(Session)
