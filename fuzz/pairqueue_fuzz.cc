// libFuzzer target for the pairqueue backend: pairqueue_backend.mexa64 of
// the build, called through the stand-in host as the class calls it, in
// random sequences of every operation, calls on released queues and
// unloadings of the plug-in, with arguments of every class, shape and
// count.  Each call must end as a model of the queues and of the checks'
// documented order says (see Session), with no host fault and no warning;
// ASan and UBSan watch the plug-in.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "double_bits.h"
#include "fuzz_reader.h"
#include "loader.h"
#include "reference_heap.h"

namespace {

using mexhost::ArrayPtr;
using mexhost::Class;
using mexhost::Outcome;

constexpr int kMaxCalls = 40;
constexpr int kSlots = 4;
constexpr int64_t kLimit = int64_t{1} << 30;

const std::string kNoStorage =
    "pairqueue: the queue has no storage (it was saved and loaded, or its "
    "backend was unloaded).";

[[noreturn]] void fail(const std::string &why) {
  std::fprintf(stderr, "pairqueue_fuzz: %s\n", why.c_str());
  std::abort();
}

std::string text_of(const char *format, ...)
    __attribute__((format(printf, 1, 2)));
std::string text_of(const char *format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// An argument with what the model knows of it: the class's verdict and
// the doubles its elements stand for.
struct Argument {
  ArrayPtr array;
  enum Kind { kNumeric, kLogical, kOther } kind = kNumeric;
  std::string class_name = "double";
  bool complex = false;
  int64_t numel = 0;
  std::vector<double> doubles;  // for the accepted kinds
};

// Converted as the hosts convert: integers exactly (the values are small),
// single by a float cast, logical to 0 or 1, sparse with its zeros (-0 is
// not stored).
Argument make_argument(Reader &in, uint64_t &seed) {
  const uint8_t kind = in.byte();
  const uint8_t shape = in.byte();
  int32_t rows = shape % 4, cols = shape / 4 % 4;
  if ((kind & 0x40) != 0) {  // the common shapes: a scalar, a column
    rows = (shape & 1) != 0 ? 1 : 1 + shape % 6;
    cols = 1;
  }
  const int32_t n = rows * cols;
  Argument a;
  a.numel = n;
  std::vector<double> v(n);
  for (double &d : v) d = kDoubles[splitmix(seed) % kDoubleCount];
  switch (kind % 12) {
    default:  // 0-3: double
      a.array = mexhost::matrix(rows, cols, v);
      a.doubles = v;
      return a;
    case 4: {
      const Class ints[] = {Class::kInt8,   Class::kUint8, Class::kInt16,
                            Class::kUint16, Class::kInt32, Class::kUint32,
                            Class::kInt64,  Class::kUint64};
      const Class c = ints[shape % 8];
      for (double &d : v) d = static_cast<double>(splitmix(seed) % 9);
      a.array = mexhost::numeric(c, rows, cols, v);
      a.class_name = mexhost::class_name(c);
      a.doubles = v;
      return a;
    }
    case 5:
      a.array = mexhost::numeric(Class::kSingle, rows, cols, v);
      a.class_name = "single";
      for (double &d : v) d = static_cast<double>(static_cast<float>(d));
      a.doubles = v;
      return a;
    case 6:
      a.array = mexhost::numeric(Class::kLogical, rows, cols, v);
      a.kind = Argument::kLogical;
      a.class_name = "logical";
      for (double &d : v) d = d != 0 ? 1 : 0;
      a.doubles = v;
      return a;
    case 7:
      a.array = mexhost::sparse_matrix(rows, cols, v);
      for (double &d : v)
        if (d == 0) d = 0.0;
      a.doubles = v;
      return a;
    case 8:
      a.array = mexhost::complex_matrix(rows, cols, v, v);
      a.complex = true;
      return a;
    case 9:
      a.array = mexhost::char_matrix(rows, cols, std::u16string(n, u'k'));
      a.kind = Argument::kOther;
      a.class_name = "char";
      return a;
    case 10: {
      const Class opaque[] = {Class::kCell, Class::kStruct,
                              Class::kFunctionHandle};
      const Class c = opaque[shape % 3];
      a.array = mexhost::opaque(c, rows, cols);
      a.kind = Argument::kOther;
      a.class_name = mexhost::class_name(c);
      return a;
    }
    case 11: {
      // More pairs than any queue may hold, reported without data: the
      // backend must refuse before it asks for any.
      const int32_t big = static_cast<int32_t>(kLimit + 1 + (shape % 8));
      a.array = mexhost::size_only(big, 1);
      a.numel = big;
      return a;
    }
  }
}

// What the model predicts of keys and values offered to a queue of
// `count` pairs: the refusal, or "" and the pairs.
std::string judge_pairs(const Argument &keys, const Argument &values,
                        int64_t count) {
  const Argument *both[] = {&keys, &values};
  const char *names[] = {"keys", "values"};
  for (int j = 0; j < 2; ++j) {
    if (both[j]->kind == Argument::kOther)
      return text_of(
          "pairqueue: %s must be a real numeric or logical array, not %s.",
          names[j], both[j]->class_name.c_str());
    if (both[j]->complex)
      return text_of("pairqueue: %s must be real, not complex.", names[j]);
  }
  if (keys.numel != values.numel)
    return text_of(
        "pairqueue: keys and values must have the same number of elements, "
        "not %lld and %lld.",
        static_cast<long long>(keys.numel),
        static_cast<long long>(values.numel));
  if (count + keys.numel > kLimit)
    return text_of(
        "pairqueue: %lld pairs would exceed the limit of %lld per queue.",
        static_cast<long long>(count + keys.numel),
        static_cast<long long>(kLimit));
  return "";
}

// A queue as the class holds it, and the model of it.
struct Slot {
  ArrayPtr object;  // null: nothing made in this slot yet
  bool live = false;
  std::vector<double> x, y;
};

// Every call is judged against the model (the exchange-form reference over
// vectors of its own), which names exactly one outcome:
//   - a refusal: exactly the predicted text, no result stored, and every
//     queue's arrays bit for bit as they were;
//   - an acceptance: the results the model gives (popped and peeked pairs
//     bit for bit, counts, ids), and the arrays of the queue it worked on
//     bit for bit the model's afterwards.
// A host fault: data asked of an array that only reports its size, or a
// slot written beyond those given.  The backend's count of live queues must
// be the model's.
struct Session {
  std::unique_ptr<mexhost::Plugin> plugin;
  Slot slots[kSlots];
  uint64_t seed = 0;

  void load() {
    plugin = std::make_unique<mexhost::Plugin>(
        mexhost::plugin_path(PAIRHEAP_PLUGIN_DIR, "pairqueue_backend"));
  }

  // As a host unloads a plug-in: its exit functions, then the file.
  void unload() {
    mexhost::run_exit_functions();
    plugin.reset();
    for (Slot &s : slots) s.live = false;
  }

  Outcome call(int nlhs, const char *op, const mxArray *q,
               std::vector<Argument> &args, const mxArray *r = nullptr) {
    std::vector<ArrayPtr> elements;
    for (Argument &a : args) elements.push_back(std::move(a.array));
    const ArrayPtr name = mexhost::text(std::u16string(op, op + strlen(op)));
    const ArrayPtr cell = mexhost::cell(std::move(elements));
    std::vector<const mxArray *> prhs{name.get()};
    if (q != nullptr) prhs.push_back(q);
    prhs.push_back(cell.get());
    if (r != nullptr) prhs.push_back(r);
    Outcome out = plugin->call(nlhs, prhs);
    if (!out.faults.empty()) fail(std::string(op) + ": " + out.faults[0]);
    if (!out.warnings.empty()) fail(std::string(op) + ": a warning");
    return out;
  }

  Outcome call(int nlhs, const char *op, const mxArray *q) {
    std::vector<Argument> none;
    return call(nlhs, op, q, none);
  }

  // The outcome must be this refusal, with nothing stored.
  void refused(const Outcome &out, const std::string &want, const char *op) {
    if (!out.error.has_value())
      fail(std::string(op) + ": accepted, expected: " + want);
    if (*out.error != want)
      fail(std::string(op) + ": refused with '" + *out.error + "', expected '" +
           want + "'");
    if (out.results_stored() != 0)
      fail(std::string(op) + ": refused but stored results");
  }

  void accepted(const Outcome &out, const char *op) {
    if (out.error.has_value())
      fail(std::string(op) + ": refused with '" + *out.error + "'");
  }

  // The backend's arrays of a live slot are the model's, bit for bit.
  void check(const Slot &s, const char *after) {
    const Outcome out = call(2, "contents", s.object.get());
    accepted(out, "contents");
    const mxArray *k = out.result(0);
    const mxArray *v = out.result(1);
    if (k == nullptr || v == nullptr || k->re.size() != s.x.size() ||
        v->re.size() != s.y.size() || k->cols != 1 || v->cols != 1)
      fail(std::string("after ") + after + ": contents of another size");
    for (size_t p = 0; p < s.x.size(); ++p)
      if (bits(k->re[p]) != bits(s.x[p]) || bits(v->re[p]) != bits(s.y[p]))
        fail(std::string("after ") + after + ": position " + std::to_string(p) +
             " differs from the model");
  }

  void check_all(const char *after) {
    for (const Slot &s : slots)
      if (s.live) check(s, after);
    const Outcome out = call(1, "live", nullptr);
    accepted(out, "live");
    size_t live = 0;
    for (const Slot &s : slots) live += s.live;
    if (out.result(0) == nullptr ||
        out.result(0)->re[0] != static_cast<double>(live))
      fail(std::string("after ") + after + ": live count differs");
  }

  // new, with keys and values or without; the object takes the id given.
  void make(Slot &s, Reader &in, bool with_pairs) {
    std::vector<Argument> args;
    if (with_pairs) {
      args.push_back(make_argument(in, seed));
      args.push_back(make_argument(in, seed));
    }
    const std::string want = with_pairs ? judge_pairs(args[0], args[1], 0) : "";
    std::vector<double> x, y;
    if (want.empty() && with_pairs) {
      x = args[0].doubles;
      y = args[1].doubles;
      reference::build(static_cast<int32_t>(x.size()), x.data(), y.data());
    }
    const Outcome out = call(1, "new", nullptr, args);
    if (!want.empty()) return refused(out, want, "new");
    accepted(out, "new");
    const mxArray *id = out.result(0);
    if (id == nullptr || id->cls != Class::kDouble || id->re.size() != 2)
      fail("new: no id");
    // The old object goes; its queue with it, as the class's delete does.
    if (s.live) accepted(call(0, "free", s.object.get()), "free");
    s.object = mexhost::object("pairqueue", {});
    mexhost::set_property(*s.object, "Id", mexhost::clone(*id));
    s.live = true;
    s.x = x;
    s.y = y;
  }

  void push(Slot &s, Reader &in) {
    std::vector<Argument> args;
    const int count = in.byte() % 8 == 0 ? in.byte() % 4 : 2;
    for (int j = 0; j < count; ++j) args.push_back(make_argument(in, seed));
    // The argument count is judged before the queue, the queue before
    // the pairs.
    std::string want;
    if (count != 2)
      want = "pairqueue: push takes keys and values.";
    else if (!s.live)
      want = kNoStorage;
    else
      want = judge_pairs(args[0], args[1], static_cast<int64_t>(s.x.size()));
    std::vector<double> keys, values;
    if (want.empty()) {
      keys = args[0].doubles;
      values = args[1].doubles;
    }
    const Outcome out = call(0, "push", s.object.get(), args);
    if (!want.empty()) return refused(out, want, "push");
    accepted(out, "push");
    const int32_t n = static_cast<int32_t>(s.x.size());
    s.x.insert(s.x.end(), keys.begin(), keys.end());
    s.y.insert(s.y.end(), values.begin(), values.end());
    reference::push_block(n, static_cast<int32_t>(keys.size()), s.x.data(),
                          s.y.data());
  }

  // pop (q), pop (q, k) with k of every kind, and peek (q).
  void pop(Slot &s, Reader &in, bool peek) {
    const uint8_t b = in.byte();
    std::vector<Argument> args;
    std::string want;
    int64_t k = 1;
    const int64_t count = static_cast<int64_t>(s.x.size());
    const char *op = peek ? "peek" : "pop";
    if ((b & 1) != 0) {
      Argument a;
      const double candidates[] = {0,
                                   1,
                                   static_cast<double>(count),
                                   static_cast<double>(count + 1),
                                   -1,
                                   -0.0,
                                   0.5,
                                   NAN,
                                   INFINITY,
                                   -INFINITY,
                                   2147483648.0,
                                   static_cast<double>(count / 2)};
      const double value = candidates[(b >> 1) % std::size(candidates)];
      switch ((b >> 5) % 4) {
        case 0:
        case 1:
          a.array = mexhost::scalar(value);
          break;
        case 2:
          a = make_argument(in, seed);
          break;
        case 3:
          a.array = mexhost::numeric(Class::kLogical, 1, 1, {1});
          a.kind = Argument::kLogical;
          a.class_name = "logical";
          break;
      }
      if (a.numel == 0 && a.array->rows == 1 && a.array->cols == 1) a.numel = 1;
      const double v = a.array->cls == Class::kDouble && !a.array->re.empty() &&
                               !a.array->sparse
                           ? a.array->re[0]
                           : (a.doubles.empty() ? 0 : a.doubles[0]);
      if (peek)
        want = "pairqueue: peek takes no argument.";
      else if (!s.live)
        want = kNoStorage;
      else if (a.kind != Argument::kNumeric)
        want = "pairqueue: k must be a real numeric scalar, not " +
               a.class_name + ".";
      else if (a.complex)
        want = "pairqueue: k must be real, not complex.";
      else if (a.numel != 1)
        want = text_of("pairqueue: k must be a scalar, not %dx%d.",
                       a.array->rows, a.array->cols);
      else if (!(v >= 0) || v != std::floor(v))
        want = "pairqueue: k must be a whole number from 0 to Count, not " +
               shown(v) + ".";
      else if (v > count)
        want = "pairqueue: k is " + shown(v) + ", but the queue holds " +
               std::to_string(count) + (count == 1 ? " pair." : " pairs.");
      k = static_cast<int64_t>(v >= 0 && v <= count ? v : 0);
      args.push_back(std::move(a));
    } else if (!s.live) {
      want = kNoStorage;
    } else if (count == 0) {
      want = std::string("pairqueue: ") + op + " of an empty queue.";
    }
    const bool one = args.empty();
    const Outcome out = call(2, op, s.object.get(), args);
    if (!want.empty()) return refused(out, want, op);
    accepted(out, op);
    const mxArray *keys = out.result(0);
    const mxArray *values = out.result(1);
    if (keys == nullptr || values == nullptr || keys->rows != k ||
        keys->cols != 1 || values->rows != k || values->cols != 1 ||
        (one && k != 1))
      fail(std::string(op) + ": results of another size");
    for (int64_t j = 0; j < k; ++j) {
      if (bits(keys->re[j]) != bits(s.x[0]) ||
          bits(values->re[j]) != bits(s.y[0]))
        fail(std::string(op) + ": a pair other than the model's root");
      if (!peek) {
        const int32_t m = reference::del_min(static_cast<int32_t>(s.x.size()),
                                             s.x.data(), s.y.data());
        s.x.resize(m);
        s.y.resize(m);
      }
    }
  }

  static std::string shown(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Inf" : "-Inf";
    // The shortest of 15 and 17 significant digits that gives v back.
    for (int digits : {15, 17}) {
      char text[32];
      std::snprintf(text, sizeof text, "%.*g", digits, v);
      if (digits == 17 || std::strtod(text, nullptr) == v) return text;
    }
    return "";
  }

  // copy (q) into the queue of another slot, which is made afresh first.
  void copy(Slot &from, Slot &to) {
    Reader none(nullptr, 0);
    make(to, none, false);
    std::vector<Argument> args;
    const Outcome out =
        call(0, "copy", from.object.get(), args, to.object.get());
    if (&from == &to) {
      // The slot was just made afresh: an empty copy of itself.
      accepted(out, "copy");
      return;
    }
    if (!from.live) return refused(out, kNoStorage, "copy");
    accepted(out, "copy");
    to.x = from.x;
    to.y = from.y;
  }

  void count(Slot &s) {
    const Outcome n = call(1, "count", s.object.get());
    const Outcome e = call(1, "isempty", s.object.get());
    const Outcome d = call(3, "describe", s.object.get());
    accepted(d, "describe");
    if (!s.live) {
      refused(n, kNoStorage, "count");
      refused(e, kNoStorage, "isempty");
      if (d.result(0)->re[0] != -1) fail("describe: storage seen");
      return;
    }
    accepted(n, "count");
    accepted(e, "isempty");
    if (n.result(0)->re[0] != static_cast<double>(s.x.size()))
      fail("count differs");
    if (e.result(0)->cls != Class::kLogical ||
        e.result(0)->raw[0] != (s.x.empty() ? 1 : 0))
      fail("isempty differs");
    if (d.result(0)->re[0] != static_cast<double>(s.x.size()))
      fail("describe: count differs");
  }

  // A call with more arguments than the method takes, on any slot.
  void too_many(Slot &s, Reader &in) {
    const char *ops[] = {"peek", "contents", "isempty", "pop", "push"};
    const char *texts[] = {"pairqueue: peek takes no argument.",
                           "pairqueue: contents takes no argument.",
                           "pairqueue: isempty takes no argument.",
                           "pairqueue: pop takes at most one argument, k.",
                           "pairqueue: push takes keys and values."};
    const uint8_t which = in.byte() % 5;
    std::vector<Argument> args;
    for (int j = 0; j < 3; ++j) args.push_back(make_argument(in, seed));
    const Outcome out = call(2, ops[which], s.object.get(), args);
    refused(out, texts[which], ops[which]);
  }
};

Session &session() {
  static Session s = [] {
    Session t;
    t.load();
    return t;
  }();
  return s;
}

}  // namespace

// Input layout (bytes; reading past the end gives zeros):
//   0..7   seed of the keys and values
//   then up to kMaxCalls calls, each: one byte, the operation (the switch
//          below), and the bytes the operation reads.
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
    if (q.object == nullptr && op % 16 != 15) s.make(q, none, false);
    switch (op % 16) {
      case 0:
        s.make(q, in, false);
        break;
      case 1:
      case 2:
        s.make(q, in, true);
        break;
      case 3:
      case 4:
      case 5:
        s.push(q, in);
        break;
      case 6:
      case 7:
      case 8:
        s.pop(q, in, false);
        break;
      case 9:
        s.pop(q, in, true);
        break;
      case 10:
        s.count(q);
        break;
      case 11:
        s.copy(q, s.slots[in.byte() % kSlots]);
        break;
      case 12:
        // Released as the class's delete releases it; the object stays,
        // without storage.
        s.accepted(s.call(0, "free", q.object.get()), "free");
        q.live = false;
        break;
      case 13:
        s.too_many(q, in);
        break;
      case 14:
        if (in.byte() == 0xA5) {  // rare: dlclose and dlopen are slow
          s.unload();
          s.load();
        }
        break;
      case 15:
        break;
    }
    s.check_all("a call");
  }
  // Nothing outlives the input: release what is live.
  for (Slot &slot : s.slots) {
    if (slot.live) s.accepted(s.call(0, "free", slot.object.get()), "free");
    slot = Slot();
  }
  return 0;
}
