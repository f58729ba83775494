// The backend cases that every queue class passes alike (storage, ids,
// lifetime and the counts of "check"), one typed test body run for each
// class.  A class's test file gives its traits T and instantiates the
// suite:
//   T::kName       the class, which begins each refusal
//   T::probe(b, q) a call of the class that reaches q's storage, with no
//                  argument beyond what any queue takes
#ifndef PAIRHEAP_TESTS_QUEUE_BACKEND_CASES_H
#define PAIRHEAP_TESTS_QUEUE_BACKEND_CASES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "loader.h"
#include "queue_plugin.h"
#include "special_doubles.h"

// The refusal of a queue without storage, in the words of class `name`.
inline std::string no_storage(const std::string &name) {
  return name +
         ": the queue has no storage (it was deleted, or its backend was "
         "unloaded).";
}

// "check" of `method` with the arguments `args` and `results` asked.
inline standin::Outcome check_counts(const QueuePlugin &b, const char *method,
                                     std::vector<standin::ArrayPtr> args,
                                     const mxArray *results) {
  const standin::ArrayPtr name = standin::text(u"check");
  const standin::ArrayPtr m = standin::text(wide(method));
  const standin::ArrayPtr given = standin::cell(std::move(args));
  return b.call(0, {name.get(), m.get(), given.get(), results});
}

// One load of the backend of the class of traits T.
template <class T>
class ClassPlugin : public QueuePlugin {
 public:
  ClassPlugin() : QueuePlugin(T::kName) {}
};

template <class T>
class QueueBackend : public ::testing::Test {};

TYPED_TEST_SUITE_P(QueueBackend);

// Released queues, stale and made-up ids: nothing reaches a queue but its
// own live id, and release of one reaching nothing does nothing.
TYPED_TEST_P(QueueBackend, IdsAndRelease) {
  using standin::ArrayPtr;
  const std::string kName = TypeParam::kName;
  const std::string kNoStorage = no_storage(kName);
  const ClassPlugin<TypeParam> b;
  const ArrayPtr q = b.make(Args(Col({1}), Col({2})));
  const ArrayPtr r = b.make();
  EXPECT_EQ(b.live(), 2);
  ExpectClean(b.call(0, "free", r.get(), {}, nullptr, false));
  EXPECT_EQ(b.live(), 1);
  // Released again, or without storage: nothing happens.
  ExpectClean(b.call(0, "free", r.get(), {}, nullptr, false));
  EXPECT_EQ(b.live(), 1);
  EXPECT_EQ(b.call(1, "count", r.get(), {}, nullptr, false).error, kNoStorage);
  const standin::Outcome described =
      b.call(3, "describe", r.get(), {}, nullptr, false);
  ExpectClean(described);
  EXPECT_EQ(described.result(0)->re, std::vector<double>{-1});

  const mxArray &id = *q->properties[0].second;
  // A queue of the class whose Id is `made`.
  const auto with_id = [&](ArrayPtr made) {
    std::vector<std::pair<std::string, ArrayPtr>> p;
    p.emplace_back("Id", std::move(made));
    return standin::object(kName, std::move(p));
  };
  const struct {
    const char *name;
    std::function<ArrayPtr()> object;
  } strangers[] = {
      {"a loaded queue: no Id", [&] { return standin::object(kName, {}); }},
      {"an empty Id", [&] { return with_id(standin::matrix(0, 0, {})); }},
      {"the next number",
       [&] {
         return with_id(Col({id.re[0], id.re[1] + 2}));
       }},
      {"one further",
       [&] {
         return with_id(Col({id.re[0], id.re[1] + 3}));
       }},
      {"another tag",
       [&] {
         return with_id(Col({id.re[0] + 1, id.re[1]}));
       }},
      {"an int32 Id",
       [&] {
         return with_id(standin::numeric(standin::Class::kInt32, 2, 1,
                                         {id.re[0], id.re[1]}));
       }},
      {"a complex Id",
       [&] {
         return with_id(standin::complex_matrix(2, 1, id.re, {0, 0}));
       }},
  };
  for (const auto &s : strangers) {
    SCOPED_TRACE(s.name);
    const ArrayPtr o = s.object();
    EXPECT_EQ(b.call(2, "pop", o.get(), {}).error, kNoStorage);
    EXPECT_EQ(TypeParam::probe(b, o.get()).error, kNoStorage);
    ExpectClean(b.call(0, "free", o.get(), {}, nullptr, false));
    EXPECT_EQ(b.live(), 1);
  }
  EXPECT_EQ(b.contents(q.get()).first, std::vector<double>{1});
}

// The counts of a method that m-code serves, judged by "check" with the
// method's texts; its layout, and nothing else.
TYPED_TEST_P(QueueBackend, CheckJudgesAMethodsCounts) {
  using standin::ArrayPtr;
  const std::string kName = TypeParam::kName;
  const ClassPlugin<TypeParam> b;
  const auto check = [&](const char *method, std::vector<ArrayPtr> args,
                         const mxArray *results) {
    return check_counts(b, method, std::move(args), results);
  };
  const ArrayPtr zero = Num(0), one = Num(1), two = Num(2);
  ExpectClean(check("disp", {}, zero.get()));
  ExpectClean(check("saveobj", {}, one.get()));
  ExpectClean(check("loadobj", Args(Num(5)), one.get()));
  EXPECT_EQ(check("disp", {}, one.get()).error,
            kName + ": disp gives no result.");
  EXPECT_EQ(check("saveobj", Args(Num(1)), zero.get()).error,
            kName + ": saveobj takes no argument.");
  EXPECT_EQ(check("loadobj", {}, one.get()).error,
            kName + ": loadobj takes one argument, s.");
  EXPECT_EQ(check("loadobj", Args(Num(5)), two.get()).error,
            kName + ": loadobj gives at most 1 result, not 2.");
  EXPECT_EQ(check("display", {}, zero.get()).error,
            kName + ": 'display' is no method of the class.");
  const std::string layout =
      kName +
      ": the backend's check takes a method's name, its arguments as one "
      "cell and the number of results asked.";
  const ArrayPtr half = Num(0.5), negative = Num(-1);
  const ArrayPtr text = standin::text(u"1");
  for (const mxArray *bad : {half.get(), negative.get(), text.get()})
    EXPECT_EQ(check("disp", {}, bad).error, layout);
  const ArrayPtr name = standin::text(u"check");
  const ArrayPtr disp = standin::text(u"disp");
  EXPECT_EQ(b.call(0, {name.get(), disp.get()}).error, layout);
  const standin::Outcome asked =
      b.call(1, {name.get(), disp.get(), standin::cell({}).get(), zero.get()});
  EXPECT_EQ(asked.error, kName + ": check gives no result.");
}

// Results go only to the slots the host gives; pop and peek do the same
// job for every nlhs (a first result even for nlhs 0: it becomes ans).
TYPED_TEST_P(QueueBackend, PopsPerNlhs) {
  using standin::ArrayPtr;
  const ClassPlugin<TypeParam> b;
  for (int nlhs : {0, 1, 2}) {
    SCOPED_TRACE("nlhs " + std::to_string(nlhs));
    const ArrayPtr q = b.make(Args(Col({3, 1, 2}), Col({30, 10, 20})));
    const standin::Outcome popped = b.call(nlhs, "pop", q.get(), {});
    ExpectClean(popped);
    EXPECT_EQ(popped.results_stored(), std::max(nlhs, 1));
    EXPECT_EQ(popped.result(0)->re, std::vector<double>{1});
    auto arrays = b.contents(q.get());
    EXPECT_EQ(arrays.first, (std::vector<double>{2, 3}));
    EXPECT_EQ(arrays.second, (std::vector<double>{20, 30}));
    const standin::Outcome peeked = b.call(nlhs, "peek", q.get(), {});
    ExpectClean(peeked);
    EXPECT_EQ(peeked.results_stored(), std::max(nlhs, 1));
    EXPECT_EQ(peeked.result(0)->re, std::vector<double>{2});
    const standin::Outcome many = b.call(nlhs, "pop", q.get(), Args(Num(1)));
    ExpectClean(many);
    EXPECT_EQ(many.results_stored(), std::max(nlhs, 1));
    arrays = b.contents(q.get());
    EXPECT_EQ(arrays.first, std::vector<double>{3});
    EXPECT_EQ(arrays.second, std::vector<double>{30});
  }
}

// What a host does when it unloads the plug-in: the exit function releases
// every queue; a later load has another tag, so an id from before reaches
// nothing there either.
TYPED_TEST_P(QueueBackend, UnloadingReleasesEveryQueue) {
  using standin::ArrayPtr;
  const std::string kName = TypeParam::kName;
  const std::string kNoStorage = no_storage(kName);
  ArrayPtr kept;
  {
    const ClassPlugin<TypeParam> b;
    kept = b.make(Args(Col({2, 1}), Col({20, 10})));
    const ArrayPtr other = b.make();
    EXPECT_EQ(b.live(), 2);
    EXPECT_EQ(standin::run_exit_functions(), 1);
    EXPECT_EQ(b.live(), 0);
    EXPECT_EQ(b.call(2, "pop", kept.get(), {}).error, kNoStorage);
    const ArrayPtr fresh = b.make(Args(Col({5}), Col({6})));
    EXPECT_EQ(b.live(), 1);
  }
  const ClassPlugin<TypeParam> again;
  EXPECT_EQ(again.live(), 0);
  EXPECT_EQ(again.call(2, "pop", kept.get(), {}).error, kNoStorage);
  EXPECT_EQ(TypeParam::probe(again, kept.get()).error, kNoStorage);
  const ArrayPtr q = again.make(Args(Col({7}), Col({8})));
  EXPECT_NE(q->properties[0].second->re[0], kept->properties[0].second->re[0]);
  const auto arrays = again.contents(q.get());
  EXPECT_EQ(arrays.first, std::vector<double>{7});
  EXPECT_EQ(arrays.second, std::vector<double>{8});
}

REGISTER_TYPED_TEST_SUITE_P(QueueBackend, IdsAndRelease,
                            CheckJudgesAMethodsCounts, PopsPerNlhs,
                            UnloadingReleasesEveryQueue);

#endif
