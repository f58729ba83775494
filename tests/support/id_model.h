// The model of an idqueue that the tests and the fuzzer hold the queues
// to, kept deliberately simple: each held id with its key in a map, the
// next pop found by a linear scan.
#ifndef PAIRHEAP_TESTS_ID_MODEL_H
#define PAIRHEAP_TESTS_ID_MODEL_H

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

using IdModel = std::map<int32_t, double>;

// The order of the queue, written out: ascending key, every NaN after
// every number, ties (-0 and +0, NaN and NaN among them) by ascending id.
inline bool id_before(double a, int32_t ia, double b, int32_t ib) {
  const bool na = std::isnan(a), nb = std::isnan(b);
  if (na != nb) return nb;
  if (!na && a != b) return a < b;
  return ia < ib;
}

// Whether decrease replaces the key `held` by `offered`: only by one
// strictly before it in the order of keys alone (an equal key keeps its
// bits).
inline bool decreases(double offered, double held) {
  if (std::isnan(offered)) return false;
  return std::isnan(held) || offered < held;
}

// The id and key the model pops next; requires a filled model.
inline std::pair<int32_t, double> next_pop(const IdModel &m) {
  auto best = m.begin();
  for (auto it = m.begin(); it != m.end(); ++it)
    if (id_before(it->second, it->first, best->second, best->first)) best = it;
  return *best;
}

// update (decrease = false) or decrease of n ids with their keys.
inline void apply_change(IdModel &m, const double *ids, const double *keys,
                         int64_t n, bool decrease) {
  for (int64_t j = 0; j < n; ++j) {
    const int32_t id = static_cast<int32_t>(ids[j]);
    const auto it = m.find(id);
    if (!decrease || it == m.end() || decreases(keys[j], it->second))
      m[id] = keys[j];
  }
}

#endif
