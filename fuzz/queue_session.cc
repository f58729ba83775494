// What the queue fuzzers share of their drivers (queue_session.h).

#include "queue_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "format.h"

using standin::ArrayPtr;
using standin::Class;
using standin::Outcome;

// abort raises SIGABRT, which libFuzzer reports together with the input that led to it. Callers
// rely on this not returning: refused reads *out.error right after its check, and id_of has no
// value to give once its loop ends.
void fail(const std::string &why) {
  std::fprintf(stderr, "fuzz: %s\n", why.c_str());
  std::abort();
}

// firsts is indexed by Via::First, so its texts must stay in the order of that enum. The nlhs
// shown is computed again from the same ask byte, so it is the number the call was made with.
std::string Via::name(const char *method_name, int most) const {
  static const char *const firsts[] = {
      "", ", another array first", ", an array of queues first",
      ", a queue without storage first", ", no argument"};
  std::string s = method_name;
  s += method ? " (the method"
              : std::string(" (the ") + home_name(backend) + " backend";
  s += ", nlhs " + std::to_string(nlhs(most));
  return s + firsts[first] + ")";
}

// The bytes read here fix where the rest of the input is read from, so changing their number
// changes the meaning of stored inputs. Route 0 reads none, routes 1 and 2 one, and route 3 three,
// plus those of make_argument for another array.
Via route_of(int route, Home home, Reader &in, uint64_t &seed) {
  Via v;
  v.backend = home;
  if (route == 0) return v;
  if (route < 3) {
    v.method = true;
    v.asked = true;
    v.ask = in.byte();
    return v;
  }
  const uint8_t b = in.byte();
  v.method = (b & 1) != 0;
  v.asked = true;
  v.ask = in.byte();
  const uint8_t c = in.byte();
  // Bit 0 of b has already picked method or backend; the bits above pick what stands first. With b
  // = 5 the method is called and 2 % 5 gives a loaded queue.
  switch ((b >> 1) % 5) {
    case 0:
      v.first = Via::kOther;
      v.other = make_argument(in, seed);
      v.queue_at = c % 2;
      break;
    case 1:
      v.first = Via::kArray;
      v.rows = c % 3;
      v.cols = c / 3 % 3;
      // A 1x1 array would be one ordinary queue, which judge_route would wrongly expect to be
      // refused, so it becomes 1x2.
      if (v.rows == 1 && v.cols == 1) v.cols = 2;
      break;
    case 2:
      v.first = Via::kLoaded;
      v.loaded = c % 5;
      break;
    case 3:
      v.first = Via::kNone;
      break;
    // Only backends can be tried on the wrong registry, since the methods serve the shared one
    // alone; the method bit is therefore overridden. The first argument stays the real queue, and
    // judge_route then expects it to have no storage there.
    case 4:
      v.method = false;
      v.backend = other(home);
      break;
  }
  return v;
}

std::string shown(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Inf" : "-Inf";
  // 0.1 reads back from 15 digits and is shown as 0.1. The sum 0.1 + 0.2 does not, as 15 digits
  // give 0.3, so it is shown as 0.30000000000000004. Seventeen digits identify every double, so
  // that round needs no check.
  for (int digits : {15, 17}) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    if (digits == 17 || std::strtod(text, nullptr) == v) return text;
  }
  return "";
}

std::string ClassWords::no_storage() const {
  return std::string(name) +
         ": the queue has no storage (it was deleted, or its backend was "
         "unloaded).";
}

std::string judge_route(const ClassWords &t, const Via &v, const char *method,
                        int most, const std::string &count_refusal, bool here,
                        bool *empty_array) {
  *empty_array = false;
  // The backend judges the results right after the operation's name; a
  // method file sees no queue at all before it judges them.
  const int asked = v.nlhs(most);
  // For most = 2 and ask = 15, nlhs takes its rare branch (15 % 8 is 7) and gives 2 + 1 + 1 = 4,
  // so the text says at most 2 results, not 4.
  const bool too_many = asked > most;
  std::string results;
  if (too_many && most == 0)
    results = format("%s: %s gives no result.", t.name, method);
  else if (too_many)
    results = format("%s: %s gives at most %d result%s, not %d.", t.name,
                     method, most, most == 1 ? "" : "s", asked);
  if (!v.method && too_many) return results;
  if (v.first == Via::kNone)
    return format("%s: the backend's %s takes the queue after its name.",
                  t.name, method);
  if (too_many) return results;
  // A wrong count hides whatever is wrong with the queue, so this must stay ahead of the switch.
  if (!count_refusal.empty()) return count_refusal;
  switch (v.first) {
    case Via::kOther:
      return format("%s: q must be %s %s, not %s.", t.name, t.article, t.name,
                    v.other.class_name.c_str());
    case Via::kArray:
      // An array of 0x2 queues has no element to look up, so isempty accepts it. The flag tells
      // SessionOf::count to expect true whatever the slot's own queue holds.
      if (std::strcmp(method, "isempty") == 0 && v.rows * v.cols == 0) {
        *empty_array = true;
        return "";
      }
      return format("%s: q must be one %s, not an array of %d.", t.name, t.name,
                    v.rows * v.cols);
    case Via::kLoaded:
      return t.no_storage();
    default:
      // here matters only when the slot's real queue was passed; the cases above are refused or
      // accepted without looking at the registry.
      return here ? "" : t.no_storage();
  }
}

std::string judge_count(const ClassWords &t, const Argument &a, int64_t count,
                        int64_t *k) {
  // A scalar from count_argument leaves doubles empty, so a dense double is read from the array
  // itself. *k is set before any refusal, and NaN, negative or too large values give 0, because
  // casting them to an integer could be undefined.
  const double x =
      a.array->cls == Class::kDouble && !a.array->re.empty() && !a.array->sparse
          ? a.array->re[0]
          : (a.doubles.empty() ? 0 : a.doubles[0]);
  *k = static_cast<int64_t>(x >= 0 && x <= count ? x : 0);
  if (a.kind != Argument::kNumeric)
    return format("%s: %s must be a real numeric scalar, not %s.", t.name,
                  t.counter, a.class_name.c_str());
  if (a.complex)
    return format("%s: %s must be real, not complex.", t.name, t.counter);
  if (a.numel != 1)
    return format("%s: %s must be a scalar, not %dx%d.", t.name, t.counter,
                  a.array->rows, a.array->cols);
  // Written as !(x >= 0) so that NaN is refused too. -0 passes and counts as 0. Inf equals its own
  // floor, so it gets past this test and is refused below as more than the queue holds.
  if (!(x >= 0) || x != std::floor(x))
    return format("%s: %s must be a whole number from 0 to Count, not %s.",
                  t.name, t.counter, shown(x).c_str());
  if (x > count)
    return format("%s: %s is %s, but the queue holds %lld %s%s.", t.name,
                  t.counter, shown(x).c_str(), static_cast<long long>(count),
                  t.element, count == 1 ? "" : "s");
  return "";
}

// SessionOf::pop has used bit 0 of b to decide that there is an argument at all, so the choices
// here start at bit 1. With b = 7 the value is candidates[3], count + 1, and 7 >> 5 is 0, so it is
// passed as a plain scalar.
Argument count_argument(Reader &in, uint64_t &seed, uint8_t b, int64_t count) {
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
      a.array = standin::scalar(value);
      break;
    case 2:
      a = make_argument(in, seed);
      break;
    case 3:
      a.array = standin::numeric(Class::kLogical, 1, 1, {1});
      a.kind = Argument::kLogical;
      a.class_name = "logical";
      break;
  }
  // The scalars built above still have the default numel of 0, which judge_count would take for a
  // wrong size.
  if (a.numel == 0 && a.array->rows == 1 && a.array->cols == 1) a.numel = 1;
  return a;
}

// The first match wins, so the order counts. The refusal "the backend's pop takes the queue after
// its name" contains both " the backend" and " takes ", and must be found as backend before
// arguments is tried.
std::string shared_identifier(const ClassWords &t, const std::string &text) {
  const auto has = [&](const char *part) {
    return text.find(part) != std::string::npos;
  };
  const auto kind = [&](const char *k) {
    return std::string(t.name) + ":" + k;
  };
  if (has(" has no storage ")) return kind("noStorage");
  if (has(" the backend")) return kind("backend");
  if (has(" gives ")) return kind("results");
  if (has(" takes ")) return kind("arguments");
  if (has(": q must be ")) return kind("notQueue");
  if (has(" of an empty queue.")) return kind("empty");
  if (has(": out of memory ")) return kind("outOfMemory");
  if (has(" exceed the limit ")) return kind("limit");
  if (text.find(std::string(": ") + t.counter + " ") != std::string::npos)
    return kind(t.counter_kind);
  return "";
}

void refused(const Outcome &out, const std::string &want, const std::string &id,
             const std::string &op) {
  if (!out.error.has_value()) fail(op + ": accepted, expected: " + want);
  if (*out.error != want)
    fail(op + ": refused with '" + *out.error + "', expected '" + want + "'");
  // A missing identifier is compared as "(none)", so it fails even when id is "", the answer for a
  // text of no known kind.
  if (out.error_id.value_or("(none)") != id)
    fail(op + ": refused as " + out.error_id.value_or("(none)") +
         ", expected " + id);
  if (out.results_stored() != 0) fail(op + ": refused but stored results");
}

// The null test comes first because the others read through a. For n = 0 the result must still be
// 0-by-1, not 0-by-0.
void column(const mxArray *a, int64_t n, const std::string &op) {
  if (a == nullptr || a->cls != Class::kDouble || a->sparse || a->complex ||
      a->rows != n || a->cols != 1 || static_cast<int64_t>(a->re.size()) != n)
    fail(op + ": a result of another class or size");
}

void accepted(const Outcome &out, const std::string &op) {
  if (out.error.has_value()) fail(op + ": refused with '" + *out.error + "'");
}

// The reference points into the object, so it is valid only while the object keeps that property.
const mxArray &id_of(const mxArray &object) {
  for (const auto &p : object.properties)
    if (p.first == "Id") return *p.second;
  fail("a queue object without Id");
}

Plugins::Plugins(std::string name, std::vector<std::string> methods,
                 const std::string &plain_dir, const std::string &methods_dir)
    : name_(std::move(name)),
      methods_(std::move(methods)),
      plain_dir_(plain_dir) {
  // The body uses name_ and methods_ because the parameters they came from have been moved from.
  // method_plugins_ is filled in the order of methods_, and deliver uses one index for both.
  backends_[kShared] = std::make_unique<standin::Plugin>(
      standin::plugin_path(methods_dir, name_ + "_backend"));
  for (const std::string &m : methods_)
    method_plugins_.push_back(std::make_unique<standin::Plugin>(
        standin::plugin_path(methods_dir + "/@" + name_, m)));
  load_plain();
}

void Plugins::load_plain() {
  backends_[kPlain] = std::make_unique<standin::Plugin>(
      standin::plugin_path(plain_dir_, name_ + "_backend"));
}

void Plugins::reload_plain() {
  // The exit functions must run while the plug-in's code is still loaded. The reset must come
  // before load_plain, whose assignment would otherwise create the new plug-in while the old one
  // was still held. The caller then has to mark the plain queues as gone, as SessionOf::reload
  // does.
  standin::run_exit_functions();
  backends_[kPlain].reset();
  load_plain();
}

// A refusal is not a finding here: out.error goes back to the caller, which compares it with the
// model. Faults and warnings end the run whatever the model expects.
Outcome Plugins::invoke(const standin::Plugin &p, int nlhs,
                        const std::vector<const mxArray *> &prhs,
                        const std::string &what) const {
  Outcome out = p.call(nlhs, prhs);
  if (!out.faults.empty()) fail(what + ": " + out.faults[0]);
  if (!out.warnings.empty()) fail(what + ": a warning");
  return out;
}

// The arrays leave args, so anything judged from them must be judged before this call, as
// SessionOf::pop does with k. name and cell own what prhs merely points to and have to live until
// invoke returns.
Outcome Plugins::call(Home home, int nlhs, const char *op, const mxArray *q,
                      std::vector<Argument> &args, const mxArray *r) const {
  std::vector<ArrayPtr> elements;
  for (Argument &a : args) elements.push_back(std::move(a.array));
  const ArrayPtr name = standin::text(std::u16string(op, op + strlen(op)));
  const ArrayPtr cell = standin::cell(std::move(elements));
  std::vector<const mxArray *> prhs{name.get()};
  if (q != nullptr) prhs.push_back(q);
  prhs.push_back(cell.get());
  if (r != nullptr) prhs.push_back(r);
  return invoke(*backends_[home], nlhs, prhs,
                std::string(op) + " (the " + home_name(home) + " backend)");
}

Outcome Plugins::call(Home home, int nlhs, const char *op,
                      const mxArray *q) const {
  // ARGS is still passed, as an empty cell.
  std::vector<Argument> none;
  return call(home, nlhs, op, q, none);
}

ArrayPtr Plugins::object(const mxArray &id) const {
  ArrayPtr q = standin::object(name_, {});
  // A copy, because id may belong to an outcome that is gone before the queue is, as in
  // SessionOf::take_new.
  standin::set_property(*q, "Id", standin::clone(id));
  return q;
}

ArrayPtr Plugins::loaded_queue(int kind, const mxArray &id) const {
  // id must hold two elements, which take_new checks. Kinds 1 to 3 keep these numbers and spoil
  // one thing each: the class, the length, or the second number, where 3 becomes 3.5.
  const double tag = id.re[0], n = id.re[1];
  std::vector<std::pair<std::string, ArrayPtr>> p;
  switch (kind) {
    case 0:
      p.emplace_back("Id", standin::matrix(1, 0, {}));
      break;
    case 1:
      p.emplace_back("Id", standin::numeric(Class::kSingle, 1, 2, {tag, n}));
      break;
    case 2:
      p.emplace_back("Id", standin::matrix(1, 3, {tag, n, 0}));
      break;
    case 3:
      p.emplace_back("Id", standin::matrix(1, 2, {tag, n + 0.5}));
      break;
    default:
      break;
  }
  return standin::object(name_, std::move(p));
}

Outcome Plugins::deliver(const Via &v, int m, int nlhs, const mxArray *queue,
                         const mxArray &id, std::vector<Argument> &args,
                         const std::string &what) const {
  const char *name = methods_[m].c_str();
  // Declared outside the switch because q may point into it until the call is made.
  ArrayPtr stand_in;
  const mxArray *q = queue;
  switch (v.first) {
    case Via::kOther:
      q = v.other.array.get();
      break;
    case Via::kArray: {
      std::vector<std::pair<std::string, ArrayPtr>> p;
      p.emplace_back("Id", standin::clone(id));
      stand_in = standin::object(name_, std::move(p), v.rows, v.cols);
      q = stand_in.get();
      break;
    }
    case Via::kLoaded:
      stand_in = loaded_queue(v.loaded, id);
      q = stand_in.get();
      break;
    default:
      break;
  }
  if (!v.method) {
    if (v.first != Via::kNone) return call(v.backend, nlhs, name, q, args);
    // call would add the cell of arguments, so the name is sent alone from here.
    const ArrayPtr op =
        standin::text(std::u16string(name, name + strlen(name)));
    return invoke(*backends_[v.backend], nlhs, {op.get()}, what);
  }
  std::vector<const mxArray *> prhs;
  if (v.first != Via::kNone) {
    // Unlike the backend path, this one only borrows the arrays, and args keeps them.
    for (const Argument &a : args) prhs.push_back(a.array.get());
    if (v.first == Via::kOther) {
      // The position counts among the arguments after the first, as q goes in front afterwards.
      // With args (a, b) and queue_at 1 the method gets (other, a, queue, b). The min keeps the
      // position valid when fit has left args empty.
      const size_t at = std::min<size_t>(v.queue_at, prhs.size());
      prhs.insert(prhs.begin() + at, queue);
    }
    prhs.insert(prhs.begin(), q);
  }
  return invoke(*method_plugins_[m], nlhs, prhs, what);
}
