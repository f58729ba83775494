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
// is the driver: the class's calls (the input's loop and what every queue
// class shares of them: SessionOf, queue_session.h).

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

// The model (SessionOf says how a call is judged): id_model.h, one map
// per queue of both registries.  Results of the class and shape the call
// gives (flags and keys shaped like the ids, popped ids and keys as
// columns); the class's checks after the queue: the arguments' classes and
// counts, then the values of the ids.
struct Session : SessionOf<Session, Slot> {
  // The backend's contents of a live slot are the model's, in ascending
  // id, bit for bit.
  void check(const Slot &s, const std::vector<double> &ids,
             const std::vector<double> &keys, const char *after) const {
    size_t j = 0;
    for (const auto &e : s.m) {
      if (ids[j] != e.first || bits(keys[j]) != bits(e.second))
        fail(std::string("after ") + after + ": id " + std::to_string(e.first) +
             " differs from the model");
      ++j;
    }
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
    take_new(s, out, home);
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

  // The model's next id and its key, and taking it (SessionOf::pop).
  void front(const Slot &s, double *id, double *key) const {
    const auto next = next_pop(s.m);
    *id = next.first;
    *key = next.second;
  }
  void take_front(Slot &s) const { s.m.erase(next_pop(s.m).first); }

  // copy (q) into the queue of another slot (SessionOf::copy_into).
  void copy(Slot &from, Slot &to, int route) {
    if (copy_into(from, to, route)) to.m = from.m;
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

  // The root of a live slot, beside describe's count (SessionOf::count).
  void described(const Slot &s, const Outcome &d) const {
    if (!s.m.empty()) {
      const auto root = next_pop(s.m);
      if (d.result(1)->re != std::vector<double>{double(root.first)} ||
          bits(d.result(2)->re) != bits(std::vector<double>{root.second}))
        fail("describe: another root");
    } else if (d.result(1)->rows != 0 || d.result(2)->rows != 0) {
      fail("describe: a root of an empty queue");
    }
  }

  // A call with more arguments than the method takes, on any slot.
  void too_many(Slot &s, Reader &in, const Via &v) {
    const Method of[] = {kUpdate, kDecrease, kRemove, kHas,
                         kKey,    kPop,      kPeek,   kIsEmpty};
    refuse_extra(s, of[in.byte() % std::size(of)], in, v);
  }

  // The class's operations of an input's call (SessionOf::run).
  void operation(Slot &q, int op, int route, Home home, Reader &in) {
    if (op == 1) return make(q, in, true, home);
    if (op == 10) return copy(q, slots[in.byte() % kSlots], route);
    if (op == 11) return load(q, in, home);
    const Via v = route_of(route, q.home, in, seed);
    switch (op) {
      case 2:
      case 3:
        change(q, in, op == 2 ? kUpdate : kDecrease, v);
        break;
      case 4:
      case 5:
      case 6: {
        const Method of[] = {kRemove, kHas, kKey};
        by_id(q, in, of[op - 4], v);
        break;
      }
      case 7:
      case 8:
        pop(q, in, op == 8 ? kPeek : kPop, op == 8, v);
        break;
      case 9:
        count(q, kIsEmpty, v);
        break;
    }
  }
};

}  // namespace

PAIRHEAP_QUEUE_FUZZER(Session)
