// A queue class's MATLAB plug-in (CLASS_backend.mexa64, .mexw32, .mexw64)
// loaded from the folder under test and called through the stand-in as
// the class calls it in MATLAB, with the builders its tests share.
#ifndef PAIRHEAP_TESTS_QUEUE_PLUGIN_H
#define PAIRHEAP_TESTS_QUEUE_PLUGIN_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "loader.h"
#include "plugin_dir.h"

inline standin::ArrayPtr Col(std::vector<double> v) {
  return standin::column(std::move(v));
}
inline standin::ArrayPtr Num(double v) { return standin::scalar(v); }

// The arguments of one method call, moved into the list.
template <class... A>
std::vector<standin::ArrayPtr> Args(A... a) {
  std::vector<standin::ArrayPtr> v;
  (v.push_back(std::move(a)), ...);
  return v;
}

inline std::u16string wide(const std::string &s) {
  return std::u16string(s.begin(), s.end());
}

// A call that ended without an error, a warning or a fault.
inline void ExpectClean(const standin::Outcome &out) {
  EXPECT_FALSE(out.error.has_value()) << *out.error;
  EXPECT_TRUE(out.warnings.empty());
  EXPECT_TRUE(out.faults.empty());
}

// One load of the backend of class `name`, its symbols kept to it or put
// in the global space.  Going away, it runs the exit functions first, as a
// host does before it unloads a plug-in.
class QueuePlugin {
 public:
  explicit QueuePlugin(const std::string &name,
                       standin::Symbols symbols = standin::Symbols::kOwn)
      : name_(name),
        plugin_(new standin::Plugin(
            standin::plugin_path(plugin_dir(), name + "_backend"), symbols)) {}
  ~QueuePlugin() { standin::run_exit_functions(); }
  QueuePlugin(const QueuePlugin &) = delete;
  QueuePlugin &operator=(const QueuePlugin &) = delete;

  standin::Outcome call(int nlhs,
                        const std::vector<const mxArray *> &prhs) const {
    return plugin_->call(nlhs, prhs);
  }

  // CLASS_backend (OP, [q,] ARGS[, r]) with nlhs results; q and r may be
  // null to leave them out, and `cell` false passes no ARGS.
  standin::Outcome call(int nlhs, const std::string &op, const mxArray *q,
                        std::vector<standin::ArrayPtr> args,
                        const mxArray *r = nullptr, bool cell = true) const {
    const standin::ArrayPtr name = standin::text(wide(op));
    const standin::ArrayPtr given = standin::cell(std::move(args));
    std::vector<const mxArray *> prhs{name.get()};
    if (q != nullptr) prhs.push_back(q);
    if (cell) prhs.push_back(given.get());
    if (r != nullptr) prhs.push_back(r);
    return plugin_->call(nlhs, prhs);
  }

  // A queue as the constructor makes it: the object with the Id that
  // "new" gives.
  standin::ArrayPtr make(std::vector<standin::ArrayPtr> args = {}) const {
    const standin::Outcome out = call(1, "new", nullptr, std::move(args));
    EXPECT_FALSE(out.error.has_value()) << *out.error;
    standin::ArrayPtr q = standin::object(name_, {});
    if (out.result(0) != nullptr)
      standin::set_property(*q, "Id", standin::clone(*out.result(0)));
    return q;
  }

  // The queue's two arrays, through "contents".
  std::pair<std::vector<double>, std::vector<double>> contents(
      const mxArray *q) const {
    const standin::Outcome out = call(2, "contents", q, {});
    EXPECT_FALSE(out.error.has_value()) << *out.error;
    if (out.results_stored() != 2) return {};
    return {out.result(0)->re, out.result(1)->re};
  }

  // The number of live queues of the class.
  double live() const {
    const standin::Outcome out = call(1, "live", nullptr, {}, nullptr, false);
    return out.result(0) != nullptr ? out.result(0)->re[0] : -1;
  }

 private:
  std::string name_;
  std::unique_ptr<standin::Plugin> plugin_;
};

#endif
