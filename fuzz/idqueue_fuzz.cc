// libFuzzer target for the idqueue plug-ins through the stand-in: the
// plain backend idqueue_backend.mexa64 of the build, over queues of its
// own, and the class folder of the fuzz build (fuzz-methods/), whose
// backend and compiled methods update, decrease, remove, has, key, pop,
// peek and isempty serve the queues of one shared library.  Random
// sequences of every operation, made as the class makes them through a
// backend or as the interpreter calls a method, by every route of
// queue_session.h, on released queues, on queues of the other registry and
// across unloadings of the plain backend, with ids and keys of every
// class, shape and count (queue_arguments.h).  Each call must end as one
// model of all the queues and of the checks' documented order says
// (idqueue_model.h; see Session), bit for bit, with no fault of the
// stand-in and no warning; ASan and UBSan watch the plug-ins.  This file
// is the driver: the session of plug-ins and the input's calls.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "double_bits.h"
#include "fuzz_reader.h"
#include "id_model.h"
#include "idqueue_model.h"
#include "loader.h"
#include "queue_arguments.h"
#include "queue_session.h"

namespace {

using standin::Class;
using standin::Outcome;

constexpr int kMaxCalls = 40;
constexpr int kSlots = 4;

// Every call is judged against the model (id_model.h, one map per queue
// of both registries), which names exactly one outcome:
//   - a refusal: exactly the predicted text and its kind's identifier, no
//     result stored, and every queue's ids and keys as they were;
//   - an acceptance: the results the model gives, as many as asked, of
//     the class and shape the call gives (flags and keys shaped like the
//     ids, popped ids and keys as columns, bit for bit), and the queue it
//     worked on the model's afterwards.
// The checks come in their documented order: a method's results, the
// arguments' count, the queue (of this registry), then the arguments'
// classes and counts, then the values of the ids.  Each backend's count
// of live queues must be the model's for its registry.
struct Session : SessionOf<Slot, kSlots> {
  // The backend's contents of a live slot are the model's, bit for bit.
  void check(const Slot &s, const char *after) {
    const Outcome out = call(s.home, 2, "contents", s.object.get());
    accepted(out, "contents");
    const mxArray *ids = out.result(0);
    const mxArray *keys = out.result(1);
    const size_t n = s.m.size();
    if (ids == nullptr || keys == nullptr || ids->re.size() != n ||
        keys->re.size() != n || ids->cols != 1 || keys->cols != 1)
      fail(std::string("after ") + after + ": contents of another size");
    size_t j = 0;
    for (const auto &e : s.m) {
      if (ids->re[j] != e.first || bits(keys->re[j]) != bits(e.second))
        fail(std::string("after ") + after + ": id " + std::to_string(e.first) +
             " differs from the model");
      ++j;
    }
  }

  void check_all(const char *after) {
    for (const Slot &s : slots)
      if (s.live) check(s, after);
    check_live(after);
  }

  Outcome deliver(const Via &v, Method m, const Slot &s,
                  std::vector<Argument> &args) {
    return plugins->deliver(v, m, nlhs(v, m), s.object.get(), id_of(*s.object),
                            args, name(v, m));
  }

  // A result of n ids or keys: an n-by-1 double column.
  static void column(const mxArray *a, int64_t n, const std::string &op) {
    if (a == nullptr || a->cls != Class::kDouble || a->sparse || a->complex ||
        a->rows != n || a->cols != 1 || static_cast<int64_t>(a->re.size()) != n)
      fail(op + ": a result of another class or size");
  }

  // A result shaped like ids of rows x cols, of class c.
  static void shaped(const mxArray *a, Class c, int32_t rows, int32_t cols,
                     const std::string &op) {
    if (a == nullptr || a->cls != c || a->sparse || a->complex ||
        a->rows != rows || a->cols != cols)
      fail(op + ": a result not shaped like the ids");
  }

  // new, with ids and keys or without, in the registry `home`; the object
  // takes the id given.
  void make(Slot &s, Reader &in, bool with_ids, Home home) {
    std::vector<Argument> args;
    if (with_ids) {
      args.push_back(make_ids(in, seed));
      args.push_back(make_argument(in, seed));
      if (in.byte() % 16 == 0) args.pop_back();  // idqueue (ids) alone
    }
    std::string want;
    if (args.size() == 1)
      want = "idqueue: idqueue takes no argument, or ids and keys.";
    else if (with_ids)
      want = judge_ids_keys(args[0], args[1]);
    if (want.empty() && with_ids) want = judge_id_values(args[0], false);
    IdModel m;
    if (want.empty() && with_ids)
      apply_change(m, args[0].doubles.data(), args[1].doubles.data(),
                   args[0].numel, false);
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
    s.m = m;
  }

  // The arguments of a method that takes ids (and keys), mostly as many
  // as it takes.
  std::vector<Argument> arguments(Reader &in, bool keys) {
    std::vector<Argument> args;
    const uint8_t b = in.byte();
    const int count = b % 8 == 0 ? b / 8 % 4 : keys ? 2 : 1;
    for (int j = 0; j < count; ++j)
      args.push_back(j == 0 ? make_ids(in, seed) : make_argument(in, seed));
    return args;
  }

  // update (q, ids, keys) or decrease (q, ids, keys).
  void change(Slot &s, Reader &in, Method m, const Via &v) {
    std::vector<Argument> args = arguments(in, true);
    v.fit(args);
    bool empty_array;
    std::string want = judge_call(v, m, v.given(args), s, &empty_array);
    if (want.empty()) want = judge_ids_keys(args[0], args[1]);
    if (want.empty()) want = judge_id_values(args[0], false);
    IdModel after = s.m;
    if (want.empty())
      apply_change(after, args[0].doubles.data(), args[1].doubles.data(),
                   args[0].numel, m == kDecrease);
    const std::string op = name(v, m);
    const Outcome out = deliver(v, m, s, args);
    if (!want.empty()) return refused(out, want, op);
    accepted(out, op);
    if (out.results_stored() != 0) fail(op + ": a result stored");
    s.m = after;
  }

  // remove (q, ids), has (q, ids), key (q, ids).
  void by_id(Slot &s, Reader &in, Method m, const Via &v) {
    std::vector<Argument> args = arguments(in, false);
    v.fit(args);
    bool empty_array;
    std::string want = judge_call(v, m, v.given(args), s, &empty_array);
    if (want.empty()) want = judge_ids(args[0]);
    if (want.empty()) want = judge_id_values(args[0], false);
    std::vector<double> ids;
    int32_t rows = 0, cols = 0;
    if (want.empty()) {
      ids = args[0].doubles;
      rows = args[0].array->rows;
      cols = args[0].array->cols;
    }
    if (want.empty() && m == kKey)
      for (double id : ids)
        if (s.m.count(static_cast<int32_t>(id)) == 0) {
          want = "idqueue: id " + shown(id) + " is not in the queue.";
          break;
        }
    const std::string op = name(v, m);
    const Outcome out = deliver(v, m, s, args);
    if (!want.empty()) return refused(out, want, op);
    accepted(out, op);
    if (out.results_stored() != 1) fail(op + ": results not as asked");
    const mxArray *r = out.result(0);
    shaped(r, m == kKey ? Class::kDouble : Class::kLogical, rows, cols, op);
    for (size_t j = 0; j < ids.size(); ++j) {
      const int32_t id = static_cast<int32_t>(ids[j]);
      const bool held = s.m.count(id) != 0;
      if (m == kKey) {
        if (bits(r->re[j]) != bits(s.m[id])) fail(op + ": a key differs");
        continue;
      }
      if (r->raw[j] != (held ? 1 : 0)) fail(op + ": a flag differs");
      if (m == kRemove) s.m.erase(id);
    }
  }

  // pop (q), pop (q, m) with m of every kind, and peek (q).
  void pop(Slot &s, Reader &in, bool peek, const Via &v) {
    const uint8_t b = in.byte();
    std::vector<Argument> args;
    std::string m_want;
    int64_t k = 1;
    const int64_t count = static_cast<int64_t>(s.m.size());
    const Method m = peek ? kPeek : kPop;
    if ((b & 1) != 0) {
      Argument a = count_argument(in, seed, b, count);
      m_want = judge_count(kTexts, a, count, &k);
      args.push_back(std::move(a));
    }
    v.fit(args);
    const bool one = args.empty();
    bool empty_array;
    std::string want = judge_call(v, m, v.given(args), s, &empty_array);
    if (want.empty()) {
      if (!one)
        want = m_want;
      else if (count == 0)
        want =
            std::string("idqueue: ") + kMethodNames[m] + " of an empty queue.";
    }
    const std::string op = name(v, m);
    const Outcome out = deliver(v, m, s, args);
    if (!want.empty()) return refused(out, want, op);
    accepted(out, op);
    if (one) k = 1;
    // The first result even for nlhs 0: it becomes ans.
    const int asked = std::max(nlhs(v, m), 1);
    if (out.results_stored() != asked) fail(op + ": results not as asked");
    const mxArray *ids = out.result(0);
    const mxArray *keys = asked > 1 ? out.result(1) : nullptr;
    column(ids, k, op);
    if (asked > 1) column(keys, k, op);
    IdModel left = s.m;
    for (int64_t j = 0; j < k; ++j) {
      const auto want_pop = next_pop(left);
      if (ids->re[j] != want_pop.first ||
          (keys != nullptr && bits(keys->re[j]) != bits(want_pop.second)))
        fail(op + ": an id other than the model's next");
      left.erase(want_pop.first);
    }
    if (!peek) s.m = left;
  }

  // copy (q) into the queue of another slot, which is made afresh first,
  // in from's registry or (route 3) in the other.
  void copy(Slot &from, Slot &to, int route) {
    Reader none(nullptr, 0);
    make(to, none, false, route == 3 ? other(from.home) : from.home);
    if (copied(kTexts, from, to)) to.m = from.m;
  }

  // A saved queue (its contents, now and then tampered with, or made up)
  // loaded into a new queue of the registry `home`, as loadobj does; or
  // into a filled one, which is refused.
  void load(Slot &s, Reader &in, Home home) {
    const uint8_t b = in.byte();
    std::vector<Argument> args;
    if (b % 4 == 0 && s.live) {
      // The saved contents of the queue, a tampering of them: an id given
      // twice, or nothing changed.
      Argument ids, keys;
      std::vector<double> i, k;
      for (const auto &e : s.m) {
        i.push_back(e.first);
        k.push_back(e.second);
      }
      if ((b & 4) != 0 && !i.empty()) {
        i.push_back(i[b / 8 % i.size()]);
        k.push_back(1);
      }
      const int32_t n = static_cast<int32_t>(i.size());
      ids.array = standin::matrix(n, 1, i);
      ids.numel = n;
      ids.doubles = i;
      keys.array = standin::matrix(n, 1, k);
      keys.numel = n;
      keys.doubles = k;
      args.push_back(std::move(ids));
      args.push_back(std::move(keys));
    } else {
      args.push_back(make_ids(in, seed));
      args.push_back(make_argument(in, seed));
    }
    // Into the queue itself while it holds ids, or into a new one.
    std::string want;
    IdModel saved;
    if ((b & 2) != 0 && s.live && !s.m.empty()) {
      want = "idqueue: the backend's load takes a new queue, not one with ids.";
    } else {
      Reader none(nullptr, 0);
      make(s, none, false, home);
      want = judge_ids_keys(args[0], args[1]);
      if (want.empty()) want = judge_id_values(args[0], true);
      const std::vector<double> &i = args[0].doubles;
      for (size_t j = 0; want.empty() && j < i.size(); ++j) {
        const int32_t id = static_cast<int32_t>(i[j]);
        if (saved.count(id) != 0)
          want =
              "idqueue: the saved Ids hold " + shown(i[j]) + " more than once.";
        saved[id] = args[1].doubles[j];
      }
    }
    const Outcome out = call(s.home, 0, "load", s.object.get(), args);
    if (!want.empty()) return refused(out, want, "load");
    accepted(out, "load");
    if (out.results_stored() != 0) fail("load: a result stored");
    s.m = saved;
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
      if (n.result(0)->re[0] != static_cast<double>(s.m.size()))
        fail("count differs");
      if (d.result(0)->re[0] != static_cast<double>(s.m.size()))
        fail("describe: count differs");
      if (!s.m.empty()) {
        const auto root = next_pop(s.m);
        if (d.result(1)->re != std::vector<double>{double(root.first)} ||
            bits(d.result(2)->re) != bits(std::vector<double>{root.second}))
          fail("describe: another root");
      } else if (d.result(1)->rows != 0 || d.result(2)->rows != 0) {
        fail("describe: a root of an empty queue");
      }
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
        r->raw[0] != (empty_array || s.m.empty() ? 1 : 0))
      fail(op + " differs");
  }

  // A call with more arguments than the method takes, on any slot.
  void too_many(Slot &s, Reader &in, const Via &v) {
    const Method of[] = {kUpdate, kDecrease, kRemove, kHas,
                         kKey,    kPop,      kPeek,   kIsEmpty};
    const Method m = of[in.byte() % std::size(of)];
    std::vector<Argument> args;
    for (int j = 0; j < 3; ++j) args.push_back(make_argument(in, seed));
    v.fit(args);
    bool empty_array;
    const std::string want = judge_call(v, m, v.given(args), s, &empty_array);
    if (want.empty()) fail("too many arguments judged acceptable");
    refused(deliver(v, m, s, args), want, name(v, m));
  }
};

Session &session() {
  static Session s = [] {
    Session t;
    t.identify = identifier;
    t.plugins = std::make_unique<Plugins>(
        "idqueue",
        std::vector<std::string>(std::begin(kMethodNames),
                                 std::end(kMethodNames)),
        PAIRHEAP_PLUGIN_DIR, PAIRQUEUE_METHODS_DIR);
    return t;
  }();
  return s;
}

}  // namespace

// Input layout (bytes; reading past the end gives zeros):
//   0..7   seed of the ids and keys
//   then up to kMaxCalls calls, each: one byte, the operation (its low
//          four bits, the switch below), the slot (the next two) and the
//          route (the top two, route_of); the bytes of the route unless it
//          is 0; the bytes the operation reads.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Session &s = session();
  Reader in(data, size);
  s.seed = in.u64();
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
        s.make(q, in, true, home);
        break;
      case 2:
      case 3: {
        const Via v = route_of(route, q.home, in, s.seed);
        s.change(q, in, op % 16 == 2 ? kUpdate : kDecrease, v);
        break;
      }
      case 4:
      case 5:
      case 6: {
        const Via v = route_of(route, q.home, in, s.seed);
        const Method of[] = {kRemove, kHas, kKey};
        s.by_id(q, in, of[op % 16 - 4], v);
        break;
      }
      case 7:
      case 8: {
        const Via v = route_of(route, q.home, in, s.seed);
        s.pop(q, in, op % 16 == 8, v);
        break;
      }
      case 9: {
        const Via v = route_of(route, q.home, in, s.seed);
        s.count(q, v);
        break;
      }
      case 10:
        s.copy(q, s.slots[in.byte() % kSlots], route);
        break;
      case 11:
        s.load(q, in, home);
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
        if (in.byte() == 0xA5) s.reload();  // rare: dlclose, dlopen are slow
        break;
      case 15:
        break;
    }
    s.check_all("a call");
  }
  s.release_all();
  return 0;
}
