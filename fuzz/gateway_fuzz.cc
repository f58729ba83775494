// libFuzzer target for the MATLAB gateways: heapify.mexa64, popmin.mexa64
// and heappush.mexa64 of the build, called through the stand-in as MATLAB
// would, with random argument and result counts, shapes, classes, sparse
// and complex arrays, arrays that only report sizes beyond 2^30, and one
// array in several slots.  Each call must end exactly as the documented
// order of the checks says (see run_call), with no fault of the stand-in
// and no warning; ASan and UBSan watch the plug-ins' memory accesses.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "double_bits.h"
#include "format.h"
#include "fuzz_reader.h"
#include "loader.h"
#include "reference_heap.h"

namespace {

using standin::ArrayPtr;
using standin::Class;
using standin::Outcome;

constexpr int32_t kLimit = 1 << 30;
constexpr int kMaxCalls = 16;

enum Command { kHeapify, kPopmin, kHeappush };
const char *const kCommandNames[] = {"heapify", "popmin", "heappush"};
const int kArgCount[] = {2, 3, 5};
const int kMaxResults[] = {-1, 3, 1};  // -1: any number, none is given

// Every message a gateway may raise, as documented; %s stands for a name
// the message may carry, %d for a size, %c for a class name (with
// "complex " in front for a complex array).
const char *const kMessages[] = {
    "Two input arguments expected.",
    "Exactly 3 input arguments expected.",
    "Exactly 5 input arguments expected.",
    "Too many output arguments.",
    "x exceeds the limit of 2^30 elements.",
    "Expected '%s' to be a dense %dx%d matrix.  Instead it's %dx%d.\n",
    "Expected '%s' to be a real double matrix.  Instead it's %c.\n",
    "Expected '%s' to be a scalar.  Instead it's %dx%d.\n",
    "Expected 'n' to be a real numeric scalar.  Instead it's %c.\n",
    "n must not be NaN.",
    "n must be at least 1.",
    "n must be at least 0.",
    "n is longer than size(x,1).",
    "x has no room beyond n elements.",
};

const std::vector<std::regex> &message_patterns() {
  static const std::vector<std::regex> patterns = [] {
    std::vector<std::regex> v;
    for (const char *m : kMessages) {
      std::string re;
      for (const char *p = m; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
          re += "(x|y|n|key|value)";
          ++p;
        } else if (p[0] == '%' && p[1] == 'd') {
          re += "(0|[1-9][0-9]*)";
          ++p;
        } else if (p[0] == '%' && p[1] == 'c') {
          re +=
              "(complex )?(double|single|u?int(8|16|32|64)|logical|char|cell|"
              "struct|function_handle)";
          ++p;
        } else if (std::strchr(".^()[]*+?{}|\\$", *p) != nullptr) {
          re += '\\';
          re += *p;
        } else {
          re += *p;
        }
      }
      v.emplace_back(re);
    }
    return v;
  }();
  return patterns;
}

bool documented(const std::string &text) {
  for (const std::regex &re : message_patterns())
    if (std::regex_match(text, re)) return true;
  return false;
}

const standin::Plugin *plugins[3];

// What a count slot can hold, around the heap's size and beyond 32 bits.
double count_value(uint8_t b, int32_t m, int32_t n) {
  const double values[] = {
      static_cast<double>(n),
      static_cast<double>(n),
      static_cast<double>(n) - 1,
      static_cast<double>(n) + 1,
      n + 0.5,
      n - 0.5,
      static_cast<double>(m),
      static_cast<double>(m) - 1,
      static_cast<double>(m) + 1,
      0.0,
      -0.0,
      -1,
      0.5,
      2.9,
      NAN,
      INFINITY,
      -INFINITY,
      2147483648.0,
      -2147483648.0,
      2147483647.0,
      -2147483649.0,
      1e300,
      -1e300,
      static_cast<double>(kLimit),
      kLimit + 1.0,
      from_bits(0xFFF8000000001234ull),
      4.0e-324,
      -0.5,
  };
  return values[b % (sizeof values / sizeof values[0])];
}

const Class kOtherNumeric[] = {Class::kSingle, Class::kInt8,   Class::kUint8,
                               Class::kInt16,  Class::kUint16, Class::kInt32,
                               Class::kUint32, Class::kInt64,  Class::kUint64,
                               Class::kLogical};
const Class kOpaque[] = {Class::kCell, Class::kStruct, Class::kFunctionHandle};

// One call's arguments: handles into the pool of the input's arrays, so
// that one array can fill several slots.  The columns x and y and the count
// n that accepted calls leave persist through the calls of one input, so
// that sequences of heapify, popmin and heappush reach the deep paths.
struct World {
  std::vector<ArrayPtr> pool;
  size_t x = 0, y = 0;  // the persistent columns
  int32_t m = 0;
  int32_t n = 0;  // the count the accepted calls leave
  uint64_t seed = 0;

  size_t add(ArrayPtr a) {
    pool.push_back(std::move(a));
    return pool.size() - 1;
  }

  double key() { return kDoubles[splitmix(seed) % kDoubleCount]; }

  std::vector<double> values(size_t count) {
    std::vector<double> v(count);
    for (double &d : v) d = key();
    return v;
  }
};

// The argument of slot k (cmd's own meaning) from the input.  Kinds (the
// first byte modulo 16):
//   0-5  the natural argument of the slot: the persistent x and y, a count
//        (one more byte), a key or value (one more byte for a count-like
//        value, or the key alphabet)
//   6    the array of an earlier slot (one byte: which)
//   7    dense double, r x c (one byte: r = b % 5, c = b / 5 % 5)
//   8    sparse double, r x c (as 7)
//   9    complex double, r x c (as 7)
//   10   another numeric class or logical (one byte: the class, one byte:
//        r x c as 7; bit 7 of the first makes it complex)
//   11   char, r x c (as 7)
//   12   cell, struct or function handle (one byte: which, one: r x c)
//   13   an array that reports more than 2^30 rows, or several columns,
//        without holding data (two bytes)
//   14   an empty shape (one byte: 0x0, 0x1, 1x0, 0x3, 3x0)
//   15   the other persistent column, or a column of m-1 or m+1 rows
size_t make_arg(Reader &in, World &w, Command cmd, int k,
                const std::vector<size_t> &slots) {
  const uint8_t kind = in.byte() % 16;
  const auto shape = [&](int32_t &r, int32_t &c) {
    const uint8_t b = in.byte();
    r = b % 5;
    c = b / 5 % 5;
  };
  int32_t r = 0, c = 0;
  switch (kind) {
    default: {  // 0-5: natural
      const bool count_slot = cmd != kHeapify && k == 0;
      const bool column_slot = cmd == kHeapify ? k < 2 : (k == 1 || k == 2);
      if (column_slot) return (cmd == kHeapify ? k == 0 : k == 1) ? w.x : w.y;
      const uint8_t b = in.byte();
      if (count_slot || (b & 0x80) != 0)
        return w.add(standin::scalar(count_value(b, w.m, w.n)));
      return w.add(standin::scalar(kDoubles[b % kDoubleCount]));
    }
    case 6:
      if (slots.empty()) return w.x;
      return slots[in.byte() % slots.size()];
    case 7:
      shape(r, c);
      return w.add(standin::matrix(r, c, w.values(r * c)));
    case 8: {
      shape(r, c);
      std::vector<double> v = w.values(r * c);
      for (size_t i = 0; i < v.size(); i += 2) v[i] = 0;
      return w.add(standin::sparse_matrix(r, c, v));
    }
    case 9:
      shape(r, c);
      return w.add(
          standin::complex_matrix(r, c, w.values(r * c), w.values(r * c)));
    case 10: {
      const uint8_t b = in.byte();
      const Class cls = kOtherNumeric[b % 10];
      shape(r, c);
      std::vector<double> v(r * c), im;
      for (double &d : v) d = static_cast<double>(splitmix(w.seed) % 7) - 2;
      if ((b & 0x80) != 0 && cls != Class::kLogical) im = v;
      return w.add(standin::numeric(cls, r, c, v, im));
    }
    case 11: {
      shape(r, c);
      std::u16string text(r * c, u'a');
      return w.add(standin::char_matrix(r, c, text));
    }
    case 12: {
      const Class cls = kOpaque[in.byte() % 3];
      shape(r, c);
      return w.add(standin::opaque(cls, r, c));
    }
    case 13: {
      // Never a size whose data a sound gateway would ask for: more rows
      // than the limit, or several columns.
      const uint8_t a = in.byte(), b = in.byte();
      const int32_t big[] = {kLimit + 1, kLimit + 2, 2147483647,
                             static_cast<int32_t>(kLimit + (b << 20))};
      if ((a & 1) != 0) {
        r = big[a / 2 % 4];
        c = b % 3;
      } else {
        r = b % 3;
        c = (a & 2) != 0 ? 2147483647 : 2 + b % 5;
      }
      const Class cls = (a & 4) != 0 ? kOtherNumeric[b % 10] : Class::kDouble;
      const bool sparse =
          (a & 8) != 0 && (cls == Class::kDouble || cls == Class::kLogical);
      const bool complex = (a & 16) != 0 && cls != Class::kLogical;
      return w.add(standin::size_only(r, c, cls, sparse, complex));
    }
    case 14: {
      const int32_t shapes[][2] = {{0, 0}, {0, 1}, {1, 0}, {0, 3}, {3, 0}};
      const auto &s = shapes[in.byte() % 5];
      return w.add(standin::matrix(s[0], s[1], {}));
    }
    case 15: {
      const uint8_t b = in.byte() % 3;
      if (b == 0) return k == (cmd == kHeapify ? 0 : 1) ? w.y : w.x;
      const int32_t rows = w.m + (b == 1 ? -1 : 1);
      return w.add(standin::column(w.values(rows < 0 ? 0 : rows)));
    }
  }
}

// The documented outcome of a call: a refusal with its text, or an
// acceptance with the count it works with.
struct Expected {
  std::string error;  // empty: accepted
  int32_t n = 0;
};

std::string class_text(const mxArray &a) {
  return std::string(a.complex ? "complex " : "") + standin::class_name(a.cls);
}

// assertMatrix: the shape, then the class.
std::string check_matrix(const mxArray &a, int32_t rows, int32_t cols,
                         const char *name) {
  if (a.rows != rows || a.cols != cols || a.sparse)
    return format(
        "Expected '%s' to be a dense %dx%d matrix.  Instead it's %dx%d.\n",
        name, rows, cols, a.rows, a.cols);
  if (a.cls != Class::kDouble || a.complex)
    return format(
        "Expected '%s' to be a real double matrix.  Instead it's "
        "%s.\n",
        name, class_text(a).c_str());
  return "";
}

bool is_1x1(const mxArray &a) {
  return a.rows == 1 && a.cols == 1 && !a.sparse;
}

// A 1x1 dense array of a numeric class, as mxGetScalar reads it.
double value_of(const mxArray &a) {
  return a.cls == Class::kDouble ? a.re[0]
                                 : standin::decode(a.cls, a.raw.data());
}

bool numeric_class(Class c) {
  return c != Class::kLogical && c != Class::kChar && c != Class::kCell &&
         c != Class::kStruct && c != Class::kFunctionHandle;
}

Expected predict(Command cmd, int nlhs, const std::vector<const mxArray *> &a) {
  Expected e;
  const int nrhs = static_cast<int>(a.size());
  if (nrhs != kArgCount[cmd]) {
    e.error = cmd == kHeapify  ? "Two input arguments expected."
              : cmd == kPopmin ? "Exactly 3 input arguments expected."
                               : "Exactly 5 input arguments expected.";
    return e;
  }
  if (kMaxResults[cmd] >= 0 && nlhs > kMaxResults[cmd]) {
    e.error = "Too many output arguments.";
    return e;
  }
  const mxArray &x = *a[cmd == kHeapify ? 0 : 1];
  const mxArray &y = *a[cmd == kHeapify ? 1 : 2];
  if (x.rows > kLimit) {
    e.error = "x exceeds the limit of 2^30 elements.";
    return e;
  }
  const int32_t m = x.rows;
  if (!(e.error = check_matrix(x, m, 1, "x")).empty()) return e;
  if (!(e.error = check_matrix(y, m, 1, "y")).empty()) return e;
  if (cmd == kHeapify) {
    e.n = m;
    return e;
  }
  const mxArray &n = *a[0];
  if (!is_1x1(n)) {
    e.error = format("Expected 'n' to be a scalar.  Instead it's %dx%d.\n",
                     n.rows, n.cols);
    return e;
  }
  if (!numeric_class(n.cls) || n.complex) {
    e.error = "Expected 'n' to be a real numeric scalar.  Instead it's " +
              class_text(n) + ".\n";
    return e;
  }
  const double v = value_of(n);
  const double lowest = cmd == kPopmin ? 1 : 0;
  if (std::isnan(v))
    e.error = "n must not be NaN.";
  else if (std::trunc(v) < lowest)
    e.error =
        cmd == kPopmin ? "n must be at least 1." : "n must be at least 0.";
  else if (std::trunc(v) > m)
    e.error = "n is longer than size(x,1).";
  else if (cmd == kHeappush && std::trunc(v) == m)
    e.error = "x has no room beyond n elements.";
  if (!e.error.empty()) return e;
  e.n = static_cast<int32_t>(std::trunc(v));
  if (cmd == kHeappush) {
    for (int k : {3, 4}) {
      const char *name = k == 3 ? "key" : "value";
      const mxArray &s = *a[k];
      if (!is_1x1(s))
        e.error = format("Expected '%s' to be a scalar.  Instead it's %dx%d.\n",
                         name, s.rows, s.cols);
      else
        e.error = check_matrix(s, 1, 1, name);
      if (!e.error.empty()) return e;
    }
  }
  return e;
}

[[noreturn]] void finding(Command cmd, int call, const std::string &what) {
  std::fprintf(stderr, "gateway_fuzz: call %d (%s): %s\n", call,
               kCommandNames[cmd], what.c_str());
  std::abort();
}

bool nan_free(const double *x, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (std::isnan(x[i])) return false;
  return true;
}

bool heap_ordered(const double *x, int32_t count) {
  for (int32_t c = 1; c < count; ++c)
    if (x[(c - 1) / 2] > x[c]) return false;
  return true;
}

// The (key, value) pairs of positions [0, count) as a multiset, by an
// order-free sum of mixed hashes of their bit patterns (a multiset of
// random 64-bit words), so that long heaps cost no sort.
uint64_t pair_hash(double key, double value) {
  uint64_t s = bits(key) * 0x9E3779B97F4A7C15ull ^ bits(value);
  return splitmix(s);
}

uint64_t pairs(const double *x, const double *y, int32_t count) {
  uint64_t sum = 0;
  for (int32_t i = 0; i < count; ++i) sum += pair_hash(x[i], y[i]);
  return sum;
}

// One call, judged against predict(), which names exactly one outcome:
//   - a refusal: exactly the predicted text, one of kMessages; every
//     argument bit for bit as it was; no result slot written;
//   - an acceptance: the arguments as the exchange-form reference leaves
//     them (bit for bit, aliased alike), the documented results in the
//     slots below nlhs only; and, without aliasing, the heap part in heap
//     order where it must be (no NaN keys, and for popmin and heappush a
//     heap before) holding the pairs it held, plus heappush's new one.
// A fault of the stand-in: data asked of an array that only reports its
// size, or a slot written beyond those handed over.
void run_call(Reader &in, World &w, int call) {
  const uint8_t head = in.byte();
  const Command cmd = static_cast<Command>((head & 3) % 3);
  const int nlhs = (head >> 2 & 7) % 6;
  int nrhs = kArgCount[cmd];
  if ((head & 0x20) != 0) nrhs = in.byte() % 7;

  std::vector<size_t> slots;
  for (int k = 0; k < nrhs; ++k)
    slots.push_back(make_arg(in, w, cmd, k, slots));
  std::vector<const mxArray *> prhs;
  for (size_t s : slots) prhs.push_back(w.pool[s].get());

  // The state of every array of the pool that the call is handed.
  std::map<size_t, ArrayPtr> before;
  for (size_t s : slots)
    if (before.count(s) == 0) before[s] = standin::clone(*w.pool[s]);

  const Expected e = predict(cmd, nlhs, prhs);
  const Outcome out = plugins[cmd]->call(nlhs, prhs);

  if (!out.faults.empty())
    finding(cmd, call, "stand-in fault: " + out.faults[0]);
  if (!out.warnings.empty()) finding(cmd, call, "warning: " + out.warnings[0]);

  if (!e.error.empty()) {
    if (!out.error.has_value())
      finding(cmd, call, "accepted; expected: " + e.error);
    if (*out.error != e.error)
      finding(
          cmd, call,
          "refused with \"" + *out.error + "\"; expected \"" + e.error + "\"");
    if (!documented(*out.error))
      finding(cmd, call, "undocumented message: " + *out.error);
    for (const auto &[s, a] : before)
      if (*w.pool[s] != *a) finding(cmd, call, "refused, but an array changed");
    if (out.results_stored() != 0)
      finding(cmd, call, "refused, but a result slot was written");
    return;
  }
  if (out.error.has_value())
    finding(cmd, call, "refused with \"" + *out.error + "\"; expected success");

  // What the reference leaves, on copies aliased as the arguments are.
  const size_t sx = slots[cmd == kHeapify ? 0 : 1];
  const size_t sy = slots[cmd == kHeapify ? 1 : 2];
  std::map<size_t, ArrayPtr> want;
  for (const auto &[s, a] : before) want[s] = standin::clone(*a);
  double *ex = want[sx]->re.data();
  double *ey = want[sy]->re.data();
  const double *ox = before[sx]->re.data();
  const double *oy = before[sy]->re.data();
  const int32_t m = before[sx]->rows;
  const int32_t n = e.n;
  std::vector<double> results;
  switch (cmd) {
    case kHeapify:
      reference::build(m, ex, ey);
      break;
    case kPopmin:
      results = {static_cast<double>(n - 1), ex[0], ey[0]};
      reference::del_min(n, ex, ey);
      break;
    case kHeappush: {
      const double key = before[slots[3]]->re[0];
      const double value = before[slots[4]]->re[0];
      results = {static_cast<double>(n + 1)};
      ex[n] = key;
      ey[n] = value;
      reference::insert(n, ex, ey);
      break;
    }
  }
  for (const auto &[s, a] : want)
    if (*w.pool[s] != *a)
      finding(cmd, call, "accepted, but an array differs from the reference");

  const int given = cmd == kHeapify ? 0 : nlhs;
  if (out.results_stored() != given)
    finding(cmd, call,
            format("%d result slots written, %d asked for",
                   out.results_stored(), given));
  for (int k = 0; k < given; ++k) {
    const mxArray *r = out.result(k);
    if (r == nullptr || r->cls != Class::kDouble || r->complex || r->sparse ||
        r->rows != 1 || r->cols != 1 || bits(r->re[0]) != bits(results[k]))
      finding(cmd, call, format("result %d is not the documented one", k));
  }

  // The heap's own properties, where x and y are apart.
  if (sx != sy) {
    const double *gx = w.pool[sx]->re.data();
    const double *gy = w.pool[sy]->re.data();
    const int32_t size = cmd == kHeapify ? m : cmd == kPopmin ? n - 1 : n + 1;
    const int32_t old = cmd == kHeappush ? n : cmd == kPopmin ? n : m;
    bool must_order = nan_free(ox, old) && nan_free(gx, size);
    if (cmd != kHeapify) must_order = must_order && heap_ordered(ox, old);
    if (must_order && !heap_ordered(gx, size))
      finding(cmd, call, "heap order broken");
    uint64_t want_pairs = pairs(ox, oy, old);
    if (cmd == kHeappush)
      want_pairs += pair_hash(before[slots[3]]->re[0], before[slots[4]]->re[0]);
    const int32_t kept = cmd == kPopmin ? n : size;
    if (pairs(gx, gy, kept) != want_pairs)
      finding(cmd, call, "the pairs changed");
  }
  // The count of the persistent heap, when the call worked on it.
  if (sx == w.x && sy == w.y)
    w.n = cmd == kPopmin ? n - 1 : cmd == kHeappush ? n + 1 : m;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  for (int c = 0; c < 3; ++c)
    plugins[c] = new standin::Plugin(
        standin::plugin_path(PAIRHEAP_PLUGIN_DIR, kCommandNames[c]));
  message_patterns();
  return 0;
}

// Input layout (bytes; reading past the end gives zeros):
//   0      m, the rows of x and y
//   1      flags: bit 0 a long heap (m = 256 + 8 * byte 0)
//   2..9   seed of the keys and companions
//   then up to kMaxCalls calls, each:
//     1    bits 0-1 the command (3 counts as heapify), bits 2-4 nlhs (6 and
//          7 count as 0), bit 5 another argument count, then
//     1    (bit 5 only) the argument count, modulo 7
//     per argument slot: one byte, the kind of array (see make_arg), and
//          the bytes that kind reads
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Reader in(data, size);
  World w;
  const uint8_t m = in.byte();
  const uint8_t flags = in.byte();
  w.seed = in.u64();
  w.m = (flags & 1) != 0 ? 256 + 8 * m : m;
  w.n = w.m;
  std::vector<double> keys = w.values(w.m), companions(w.m);
  for (int32_t i = 0; i < w.m; ++i)
    companions[i] = (splitmix(w.seed) & 3) == 0 ? w.key() : i + 1;
  w.x = w.add(standin::column(keys));
  w.y = w.add(standin::column(companions));
  for (int call = 0; call < kMaxCalls && !in.done(); ++call)
    run_call(in, w, call);
  return 0;
}
