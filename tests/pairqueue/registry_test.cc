// The registry's table of live queues (queues/registry.h) against a plain
// model, through its growth, its shrinking and the gaps that releases
// leave, and near the end of memory, where a queue it cannot take is
// refused without an exception and without a change.
#include "registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>

#include "capped_memory.h"
#include "id_queue.h"
#include "queue.h"

namespace {

using queues::Class;
using queues::IdQueue;
using queues::PairQueue;
using queues::Registry;

struct ModelEntry {
  Class kind;
  const queues::Stored *queue;
};

// After every step: each id of the model finds its queue, under its class
// alone, and the counts agree.
void expect_as_model(const Registry &r,
                     const std::map<double, ModelEntry> &model) {
  std::size_t pairs = 0, ids = 0;
  for (const auto &m : model) {
    const double id[2] = {r.tag(), m.first};
    const bool pair = m.second.kind == Class::kPairQueue;
    pairs += pair;
    ids += !pair;
    ASSERT_EQ(
        pair ? static_cast<const queues::Stored *>(r.find<PairQueue>(id, 2))
             : r.find<IdQueue>(id, 2),
        m.second.queue);
    ASSERT_EQ(pair ? static_cast<const queues::Stored *>(r.find<IdQueue>(id, 2))
                   : r.find<PairQueue>(id, 2),
              nullptr);
  }
  ASSERT_EQ(r.live(Class::kPairQueue), pairs);
  ASSERT_EQ(r.live(Class::kIdQueue), ids);
}

// Phases of growth and release, each a run of random steps: a phase that
// mostly creates grows the table, one that mostly releases shrinks it, and
// releases in any order leave gaps among the numbers.
TEST(RegistryTable, FollowsAModelThroughGrowthAndRelease) {
  struct Phase {
    const char *name;
    int steps;
    double creates;  // the chance that a step creates rather than releases
  };
  const Phase kPhases[] = {
      {"grows past many doublings", 3000, 0.9},
      {"holds about as many", 2000, 0.5},
      {"shrinks to a few", 4000, 0.1},
      {"grows again", 1500, 0.8},
  };
  std::mt19937_64 random(31);
  Registry r;
  std::map<double, ModelEntry> model;
  for (const Phase &phase : kPhases) {
    SCOPED_TRACE(phase.name);
    for (int s = 0; s < phase.steps; ++s) {
      if (model.empty() ||
          std::uniform_real_distribution<>(0, 1)(random) < phase.creates) {
        double id[2];
        const bool pair = random() % 2 == 0;
        const queues::Stored *q =
            pair ? static_cast<const queues::Stored *>(r.create<PairQueue>(id))
                 : r.create<IdQueue>(id);
        ASSERT_NE(q, nullptr);
        r.claim();
        model[id[1]] =
            ModelEntry{pair ? Class::kPairQueue : Class::kIdQueue, q};
      } else {
        auto it = model.begin();
        std::advance(it, random() % model.size());
        const double id[2] = {r.tag(), it->first};
        r.release(it->second.kind, id, 2);
        model.erase(it);
      }
      if (s % 97 == 0) expect_as_model(r, model);
    }
    expect_as_model(r, model);
  }
  r.release_all();
  model.clear();
  expect_as_model(r, model);
}

// Near the end of memory, in a child process whose address space is capped
// a little above what it holds: the table of 2^17 slots, three quarters
// full, cannot double (3 MB to 6 MB), so the next queue, which itself fits,
// is refused with null rather than an exception, and every queue made
// before is still found.
#if PAIRHEAP_CAPPED_MEMORY
int capped_registry() {
  constexpr int kFull = (1 << 17) / 4 * 3;
  Registry r;
  std::map<double, const PairQueue *> made;
  double id[2];
  for (int j = 0; j < kFull; ++j) {
    const PairQueue *q = r.create<PairQueue>(id);
    if (q == nullptr) return 10;
    r.claim();
    made[id[1]] = q;
  }
  if (!cap(int64_t{2} << 20)) return 11;
  if (r.create<PairQueue>(id) != nullptr) return 12;
  if (r.live(Class::kPairQueue) != made.size()) return 13;
  for (const auto &m : made) {
    const double held[2] = {r.tag(), m.first};
    if (r.find<PairQueue>(held, 2) != m.second) return 14;
  }
  r.release_pending();
  if (r.live(Class::kPairQueue) != made.size()) return 15;
  return 0;
}
#endif

TEST(RegistryTable, RefusesAQueueItCannotTakeNearTheEndOfMemory) {
  PAIRHEAP_EXPECT_CAPPED(capped_registry);
}

}  // namespace
