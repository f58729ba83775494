// What the indexed heap (core/id_heap.h) must do, kept deliberately simple:
// a map from id to key bits, whose smallest entry is found by a scan in the
// order of id_heap.h, decided on the doubles themselves (no image).  With it,
// the arrays of a heap owned by a test, and the check of every invariant
// of id_heap.h against the model.  Keys are bit patterns throughout, made
// into doubles only in memory (double_bits.h says why).
#ifndef PAIRHEAP_REFERENCE_ID_HEAP_H
#define PAIRHEAP_REFERENCE_ID_HEAP_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "double_bits.h"
#include "id_heap.h"

namespace reference {

inline bool is_nan(uint64_t k) {
  return (k & 0x7FFFFFFFFFFFFFFFull) > 0x7FF0000000000000ull;
}

// Key a with id ia comes before key b with id ib: numbers by value (-0 and
// +0 equal), NaNs after every number and equal among themselves, ties by id.
inline bool id_before(uint64_t a, int32_t ia, uint64_t b, int32_t ib) {
  const bool na = is_nan(a), nb = is_nan(b);
  if (na != nb) return nb;
  if (!na) {
    double x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    if (x < y) return true;
    if (y < x) return false;
  }
  return ia < ib;
}

class IdQueue {
 public:
  const std::map<int32_t, uint64_t> &held() const { return held_; }

  int update(int32_t id, uint64_t key) {
    const bool inserted = held_.count(id) == 0;
    held_[id] = key;
    return inserted;
  }

  int decrease(int32_t id, uint64_t key) {
    auto it = held_.find(id);
    if (it == held_.end()) {
      held_[id] = key;
      return 1;
    }
    // Strictly before: with the same id on both sides, ties never win.
    if (!id_before(key, id, it->second, id)) return 0;
    it->second = key;
    return 1;
  }

  int remove(int32_t id) { return static_cast<int>(held_.erase(id)); }

  // The smallest entry; requires one.
  std::pair<int32_t, uint64_t> peek() const {
    auto best = held_.begin();
    for (auto it = held_.begin(); it != held_.end(); ++it)
      if (id_before(it->second, it->first, best->second, best->first))
        best = it;
    return *best;
  }

  std::pair<int32_t, uint64_t> pop() {
    const auto top = peek();
    held_.erase(top.first);
    return top;
  }

 private:
  std::map<int32_t, uint64_t> held_;
};

}  // namespace reference

// Key bits as the double argument the core takes, made in memory.
inline double as_key(uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// The arrays of an id_heap with room for `capacity` entries and ids below
// `table`, every position zero (all ids absent), and every key a signalling
// NaN with a payload of its own, which the core must never give for a key
// it was not given (the table is read only for zeros and NaN, and written
// first).  order is aligned to 64 bytes, as id_heap.h asks for speed, and
// holds exactly its entries, so that a sanitizer sees a step past them.
class OwnedIdHeap {
 public:
  OwnedIdHeap(int32_t capacity, int32_t table)
      : entries_(ID_HEAP_ROOT + static_cast<size_t>(capacity)),
        order_(static_cast<uint64_t *>(::operator new[](
            entries_ * sizeof(uint64_t), std::align_val_t{64}))),
        id_(entries_),
        key_(static_cast<size_t>(table), as_key(0x7FF4DEADBEEF0BADull)),
        position_(static_cast<size_t>(table)) {
    heap_.order = order_.get();
    heap_.id = id_.data();
    heap_.key = key_.data();
    heap_.position = position_.data();
    heap_.count = 0;
  }
  OwnedIdHeap(const OwnedIdHeap &) = delete;
  OwnedIdHeap &operator=(const OwnedIdHeap &) = delete;

  id_heap *get() { return &heap_; }
  const id_heap &heap() const { return heap_; }
  int32_t table() const { return static_cast<int32_t>(position_.size()); }

  // Every id absent again.
  void clear() {
    std::fill(position_.begin(), position_.end(), 0);
    heap_.count = 0;
  }

  // This heap becomes a copy of other, of the same capacity and table.
  void copy(const OwnedIdHeap &other) {
    const size_t n = ID_HEAP_ROOT + static_cast<size_t>(other.heap_.count);
    std::memcpy(heap_.order, other.heap_.order, n * sizeof(uint64_t));
    std::memcpy(heap_.id, other.heap_.id, n * sizeof(int32_t));
    key_ = other.key_;
    position_ = other.position_;
    heap_.count = other.heap_.count;
  }

 private:
  struct Release {
    void operator()(uint64_t *p) const {
      ::operator delete[](p, std::align_val_t{64});
    }
  };
  size_t entries_;
  std::unique_ptr<uint64_t[], Release> order_;
  std::vector<int32_t> id_;
  std::vector<double> key_;
  std::vector<int32_t> position_;
  id_heap heap_;
};

// Empty when the heap h holds exactly the model's pairs, bit for bit, with
// every invariant of id_heap.h; otherwise what is wrong.  The positions of the
// ids in `absent` (ids the model does not hold) must say absent.
inline std::string id_heap_fault(const id_heap &h, const reference::IdQueue &m,
                                 const std::vector<int32_t> &absent) {
  std::ostringstream out;
  if (h.count != static_cast<int32_t>(m.held().size())) {
    out << "count " << h.count << ", model " << m.held().size();
    return out.str();
  }
  const int32_t end = ID_HEAP_ROOT + h.count;
  for (int32_t p = ID_HEAP_ROOT; p < end; ++p) {
    const int32_t id = h.id[p];
    auto it = m.held().find(id);
    if (it == m.held().end()) {
      out << "position " << p << " holds id " << id << ", not held";
      return out.str();
    }
    if (h.position[id] != p) {
      out << "id " << id << " at position " << p << ", its position says "
          << h.position[id];
      return out.str();
    }
    double got;
    id_heap_key(&h, id, &got);
    const uint64_t key = bits(&got, 1)[0];
    if (key != it->second) {
      out << "id " << id << " has key 0x" << std::hex << key << ", model 0x"
          << it->second;
      return out.str();
    }
    if (h.order[p] != id_heap_order(got)) {
      out << "position " << p << ": order is not the image of its key";
      return out.str();
    }
    if (p > ID_HEAP_ROOT) {
      const int32_t q = p / 4 + 2;
      const uint64_t parent = m.held().at(h.id[q]);
      if (reference::id_before(key, id, parent, h.id[q])) {
        out << "id " << id << " at position " << p
            << " comes before its parent, id " << h.id[q];
        return out.str();
      }
    }
  }
  for (int32_t id : absent)
    if (m.held().count(id) == 0 && h.position[id] != 0) {
      out << "absent id " << id << " has position " << h.position[id];
      return out.str();
    }
  return "";
}

#endif
