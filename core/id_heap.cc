// The indexed heap of id_heap.h.
//
// Every sift is in hole form: the moving entry is held in registers, the
// entries it passes move one level each (their positions written as they
// go), and it is written once, where it stops.
//
// Speed: of four children the smallest by image is chosen without a branch
// (two pairs, then their winners, by selects); only when another child has
// the same image do the ids decide, on a slower path.  While the children
// are compared, the lines of their sixteen children are fetched, images and
// ids, so that no level of a deep heap waits a full memory latency for the
// images it compares or for the id of the child it moves up.  The ids were
// fetched late before: in Octave's loop of pop (q) at 10^6 (whose
// interpreter leaves little of the heap in the caches from one pop to the
// next) the load of that id held 56% of the pop's samples, and the pop
// cost 1.03 to 1.06x a pairqueue's (median 1.05 in .oct, 1.04 in the MEX
// host), 0.97 to 1.03x with them fetched (medians 1.02 and 1.01; six
// sessions each, interleaved; Dijkstra below unchanged within the noise,
// 0.95 to 1.03x in five runs).  Fetched further ahead, the images and
// ids a level deeper too, or the positions of the four children's ids
// before the choice, bench/id_heap_bench.cc's pops cost 1.14x and 1.08 to
// 1.25x these (Dijkstra at 10^6 1.02 to 1.12x; four runs each, -O2 and
// -O3).  Popping
// gives the key from the image (it maps back to the bits for every number
// but zero), so the table of keys is written and read only for zeros and
// NaNs, and a decrease is judged from the image at the id's position: no
// other key costs an access by id beside its position.
//
// The layout, measured: Dijkstra over a random graph of out-degree 5,
// weights uniform in [0, 1) (bench/id_heap_bench.cc's), g++ -O3, pinned to
// one core of a shared 15-core EPYC.  Each figure is the median over 5 to 15
// interleaved runs of the time against std::priority_queue with lazy
// deletion in the same run, at 10^5 | 10^6 nodes (std's queue peaks at 0.7
// entries per node); where runs were repeated, the range.
//
// clang-format off
//   children, layout                                   10^5        10^6
//   2, 16-byte entries (image, id), keys by id            -   1.13-1.26
//   4, the same                                           -   1.11-1.13
//   8, the same, next level fetched ahead                 -        1.13
//   4, the same, fetched ahead, siblings aligned       0.93   0.99-1.05
//   4, 16-byte entries (key bits, id), image made at
//      each comparison, fetched ahead, aligned         1.05        1.25
//   4, 24-byte entries (image, key bits, id), ahead       -   1.05-1.11
//   4, arrays of images and of ids; keys and positions
//      by id in two arrays; ahead, aligned             0.78   0.96-1.04
//   8, the same                                           -        1.06
//   4, the same with key bits instead of images   0.73-0.84   1.03-1.04
//   4, images and ids, selects instead of branches 0.64-0.80  1.00-1.05
//   4, the same, one record (key, position) by id  0.77-0.91  1.03-1.07
//   4, the same, keys and positions in two tables  0.75-0.83       1.09
//   4, the same, sinking to the bottom first       0.74-0.85  1.11
// clang-format on
//
// At 10^6 one run drifts from the next by 20% and more (the cache and the
// memory are shared), so the last five differ by less than the drift; the
// 16-byte entries and the binary and 8-ary heaps lost in every run.  At
// 10^5, in runs side by side, the two tables by id beat the record of both
// by 8 to 10%: the sifts write a position at every level, and 4 bytes per
// id keep those in the second-level cache where 16 did not.  Kept: that.
#include "id_heap.h"

#include <string.h>

#if defined(__GNUC__)
#define ID_HEAP_PREFETCH(p) __builtin_prefetch(p)
#define ID_HEAP_RARELY(c) __builtin_expect(!!(c), 0)
#define ID_HEAP_INLINE inline __attribute__((always_inline))
#else
#define ID_HEAP_PREFETCH(p) ((void)0)
#define ID_HEAP_RARELY(c) (c)
#define ID_HEAP_INLINE inline
#endif

namespace {

const uint64_t kSign = 0x8000000000000000ull;
const uint64_t kInfBits = 0x7FF0000000000000ull;
// The images of zero and of NaN: the two that do not map back to one key.
const uint64_t kZeroImage = kSign;
const uint64_t kNaNImage = ~uint64_t{0};

ID_HEAP_INLINE uint64_t bits_at(const double *d) {
  uint64_t u;
  memcpy(&u, d, sizeof u);
  return u;
}

// Sign and magnitude to an offset binary number: 2^63 + |key| for a positive
// key, 2^63 - |key| for a negative one (so both zeros give 2^63), and the
// largest image for every NaN.
ID_HEAP_INLINE uint64_t image(uint64_t u) {
  const uint64_t magnitude = u & ~kSign;
  const uint64_t negative = ~((u >> 63) - 1);  // all ones for a negative key
  const uint64_t offset = ((magnitude ^ negative) - negative) + kSign;
  return magnitude > kInfBits ? kNaNImage : offset;
}

// The key bits of an image other than kZeroImage and kNaNImage.
ID_HEAP_INLINE uint64_t key_bits(uint64_t o) {
  const uint64_t t = o - kSign;  // the key as a two's complement number
  const uint64_t negative = ~((t >> 63) - 1);
  return ((t ^ negative) - negative) | (negative & kSign);
}

// a before b in the order of id_heap.h.
ID_HEAP_INLINE bool before(uint64_t oa, int32_t ia, uint64_t ob, int32_t ib) {
  return oa < ob || (oa == ob && ia < ib);
}

// a where mask is all ones, b where it is zero.
ID_HEAP_INLINE uint64_t select(uint64_t mask, uint64_t a, uint64_t b) {
  return b ^ ((a ^ b) & mask);
}

ID_HEAP_INLINE int32_t parent(int32_t c) { return (c >> 2) + 2; }
ID_HEAP_INLINE int32_t first_child(int32_t p) { return 4 * p - 8; }

class Heap {
 public:
  explicit Heap(id_heap *h)
      : order_(h->order), id_(h->id), position_(h->position), h_(h) {}

  int32_t last() const { return ID_HEAP_ROOT + h_->count - 1; }

  void put(int32_t p, uint64_t o, int32_t i) {
    order_[p] = o;
    id_[p] = i;
    position_[i] = p;
  }

  // The entry (o, i), held out of position c, rises past every parent it
  // comes before and is written where it stops.
  void rise(int32_t c, uint64_t o, int32_t i) {
    while (c > ID_HEAP_ROOT && passes<true>(&c, parent(c), o, i)) {
    }
    put(c, o, i);
  }

  // The entry (o, i), held out of position p, sinks past every smallest
  // child that comes before it and is written where it stops.
  void sink(int32_t p, uint64_t o, int32_t i) {
    const int32_t end = last();
    const int32_t last_parent = parent(end);  // below ID_HEAP_ROOT when none
    while (p <= last_parent) {
      const int32_t c = first_child(p);
      int32_t m;
      if (c + 3 <= end) {
        if (c <= last_parent) fetch_below(c, end);
        m = smallest_of_four(c);
      } else {
        m = smallest(c, end);
      }
      if (!passes<false>(&p, m, o, i)) break;
    }
    put(p, o, i);
  }

  // The entry at p takes the image o: it moves up or down as it requires.
  void reorder(int32_t p, uint64_t o, int32_t i) {
    const uint64_t was = order_[p];
    if (o < was)
      rise(p, o, i);
    else if (o > was)
      sink(p, o, i);
  }

 private:
  // Whether the entry (o, i), held out of the hole at *at, passes the
  // entry at `next`, its parent when `up`, else its smallest child: then
  // that entry moves into the hole, which moves to `next`.
  template <bool up>
  ID_HEAP_INLINE bool passes(int32_t *at, int32_t next, uint64_t o, int32_t i) {
    const uint64_t no = order_[next];
    const int32_t ni = id_[next];
    if (up ? !before(o, i, no, ni) : !before(no, ni, o, i)) return false;
    put(*at, no, ni);
    *at = next;
    return true;
  }

  // Fetches the images and the ids of the (up to sixteen) children of the
  // four siblings from c, which lie in [first_child (c), end]: two lines of
  // images, and the one or two lines their ids straddle.  Every address
  // formed lies inside the heap.
  ID_HEAP_INLINE void fetch_below(int32_t c, int32_t end) const {
    const int32_t first = first_child(c);
    const int32_t last = first + 15 < end ? first + 15 : end;
    ID_HEAP_PREFETCH(order_ + first);
    ID_HEAP_PREFETCH(order_ + (first + 8 < end ? first + 8 : end));
    ID_HEAP_PREFETCH(id_ + first);
    ID_HEAP_PREFETCH(id_ + last);
  }

  // The smallest of the children [c, end], by (order, id).
  int32_t smallest(int32_t c, int32_t end) const {
    int32_t m = c;
    for (int32_t k = c + 1; k <= end; ++k)
      if (before(order_[k], id_[k], order_[m], id_[m])) m = k;
    return m;
  }

  // The smallest of the four children from c: by image without a branch;
  // when another child has the same image, by smallest().
  int32_t smallest_of_four(int32_t c) const {
    const uint64_t *g = order_ + c;
    const uint64_t g0 = g[0], g1 = g[1], g2 = g[2], g3 = g[3];
    const uint64_t right01 = g1 < g0, right23 = g3 < g2;
    const uint64_t v01 = select(0 - right01, g1, g0);
    const uint64_t v23 = select(0 - right23, g3, g2);
    const uint64_t second = v23 < v01;
    const uint64_t at = select(0 - second, 2 + right23, right01);
    const bool tie =
        (v01 == v23) | ((g0 == g1) & !second) | ((g2 == g3) & (second != 0));
    if (ID_HEAP_RARELY(tie)) return smallest(c, c + 3);
    return c + static_cast<int32_t>(at);
  }

  uint64_t *const order_;
  int32_t *const id_;
  int32_t *const position_;
  id_heap *const h_;
};

// Whether the image o gives its key back: all but those of zero and NaN.
ID_HEAP_INLINE bool gives_back(uint64_t o) {
  return o != kZeroImage && o != kNaNImage;
}

// Keeps id's key (image o) in the table where the image does not give it
// back; elsewhere the table is neither read nor written.
ID_HEAP_INLINE void keep_key(id_heap *h, int32_t id, double key, uint64_t o) {
  if (ID_HEAP_RARELY(!gives_back(o))) h->key[id] = key;
}

// Inserts the absent id with key (image o) at a new last position.
void insert(id_heap *h, int32_t id, double key, uint64_t o) {
  keep_key(h, id, key, o);
  ++h->count;
  Heap(h).rise(ID_HEAP_ROOT + h->count - 1, o, id);
}

// Writes the key of the held id i, whose image is o.
ID_HEAP_INLINE void key_of(const id_heap *h, int32_t i, uint64_t o,
                           double *key) {
  if (gives_back(o)) {
    const uint64_t u = key_bits(o);
    memcpy(key, &u, sizeof u);
  } else {
    memcpy(key, &h->key[i], sizeof *key);
  }
}

// Whether image o comes strictly before the key of id, held at position
// p: with the same id, a smaller image.
ID_HEAP_INLINE bool lowers(const id_heap *h, int32_t p, uint64_t o) {
  return o < h->order[p];
}

}  // namespace

extern "C" uint64_t id_heap_order(double key) { return image(bits_at(&key)); }

namespace {

// Inserts the absent id with key (1), or gives what held (p, o) gives for
// the held one at position p and the image o of key.
template <class Held>
ID_HEAP_INLINE int change_one(id_heap *h, int32_t id, double key, Held held) {
  const uint64_t o = image(bits_at(&key));
  const int32_t p = h->position[id];
  if (p == 0) {
    insert(h, id, key, o);
    return 1;
  }
  return held(p, o);
}

}  // namespace

extern "C" int id_heap_update(id_heap *h, int32_t id, double key) {
  return change_one(h, id, key, [=](int32_t p, uint64_t o) {
    keep_key(h, id, key, o);
    Heap(h).reorder(p, o, id);
    return 0;
  });
}

extern "C" int id_heap_decrease(id_heap *h, int32_t id, double key) {
  return change_one(h, id, key, [=](int32_t p, uint64_t o) {
    if (!lowers(h, p, o)) return 0;
    keep_key(h, id, key, o);
    Heap(h).rise(p, o, id);
    return 1;
  });
}

extern "C" int id_heap_remove(id_heap *h, int32_t id) {
  const int32_t p = h->position[id];
  if (p == 0) return 0;
  h->position[id] = 0;
  Heap heap(h);
  const int32_t end = heap.last();
  --h->count;
  if (p == end) return 1;
  // The last entry fills the hole: up when it comes before the removed one,
  // else down.
  const uint64_t o = h->order[end];
  const int32_t i = h->id[end];
  if (before(o, i, h->order[p], id))
    heap.rise(p, o, i);
  else
    heap.sink(p, o, i);
  return 1;
}

extern "C" void id_heap_peek(const id_heap *h, int32_t *id, double *key) {
  const int32_t i = h->id[ID_HEAP_ROOT];
  *id = i;
  key_of(h, i, h->order[ID_HEAP_ROOT], key);
}

extern "C" void id_heap_key(const id_heap *h, int32_t id, double *key) {
  key_of(h, id, h->order[h->position[id]], key);
}

extern "C" void id_heap_pop(id_heap *h, int32_t *id, double *key) {
  const int32_t i = h->id[ID_HEAP_ROOT];
  *id = i;
  key_of(h, i, h->order[ID_HEAP_ROOT], key);
  h->position[i] = 0;
  Heap heap(h);
  const int32_t end = heap.last();
  --h->count;
  if (end > ID_HEAP_ROOT) heap.sink(ID_HEAP_ROOT, h->order[end], h->id[end]);
}

extern "C" void id_heap_write(id_heap *h, int32_t id, double key) {
  const uint64_t o = image(bits_at(&key));
  keep_key(h, id, key, o);
  int32_t p = h->position[id];
  if (p == 0) {
    p = ID_HEAP_ROOT + h->count;
    ++h->count;
    h->position[id] = p;
    h->id[p] = id;
  }
  h->order[p] = o;
}

extern "C" void id_heap_build(id_heap *h) {
  Heap heap(h);
  const int32_t end = heap.last();
  // Each sink writes the positions of the entries it moves; the others'
  // are as id_heap_write left them.
  for (int32_t p = parent(end); p >= ID_HEAP_ROOT; --p)
    heap.sink(p, h->order[p], h->id[p]);
}

// Where one build becomes cheaper than updating one pair at a time, for
// random keys of held ids (bench/id_heap_bench.cc, bulk/; two runs): k/n =
// 0.21 to 0.22 at n = 10^4, 0.10 to 0.11 at 10^5, 0.024 to 0.030 at 10^6,
// where a single update no longer finds its key, its position and its path
// in the caches while the build goes through the arrays in order.  So: from
// a fifth of the heap below 2^15 entries, a tenth below 2^18, a 32nd above.
// How many ids ahead a bulk write fetches the position of the id it will
// write: the ids come in the caller's order, so every position is a miss
// of its own without it.  10^6 random ids into an empty heap
// (bench/id_heap_bench.cc, goal/construct, -O2, two runs of 7): 5.3 to
// 5.5 ms without, 4.5 to 4.7 with 8 to 64 ahead, alike within the noise.
const int32_t kAhead = 16;

extern "C" int id_heap_rebuilds(int32_t count, int32_t updates) {
  const int64_t k = updates;
  if (k <= 1) return 0;
  const int64_t parts = count < (1 << 15) ? 5 : count < (1 << 18) ? 10 : 32;
  return parts * k >= count;
}

namespace {

// The k pairs (ids, keys) by one (h, id, key) each or, where
// id_heap_rebuilds, written where changes (h, id, key) and built once.
template <class Changes, class One>
ID_HEAP_INLINE void change_many(id_heap *h, int32_t k, const int32_t *ids,
                                const double *keys, Changes changes, One one) {
  if (id_heap_rebuilds(h->count, k)) {
    for (int32_t j = 0; j < k; ++j) {
      if (j + kAhead < k) ID_HEAP_PREFETCH(&h->position[ids[j + kAhead]]);
      if (changes(h, ids[j], keys[j])) id_heap_write(h, ids[j], keys[j]);
    }
    id_heap_build(h);
  } else {
    for (int32_t j = 0; j < k; ++j) one(h, ids[j], keys[j]);
  }
}

}  // namespace

extern "C" void id_heap_update_many(id_heap *h, int32_t k, const int32_t *ids,
                                    const double *keys) {
  change_many(
      h, k, ids, keys, [](id_heap *, int32_t, double) { return true; },
      id_heap_update);
}

extern "C" void id_heap_decrease_many(id_heap *h, int32_t k, const int32_t *ids,
                                      const double *keys) {
  // An id changes when absent or when its key falls.
  change_many(
      h, k, ids, keys,
      [](id_heap *g, int32_t id, double key) {
        const int32_t p = g->position[id];
        return p == 0 || lowers(g, p, image(bits_at(&key)));
      },
      id_heap_decrease);
}

extern "C" int32_t id_heap_place_ascending(id_heap *h, int32_t k,
                                           const double *ids,
                                           const double *keys) {
  int32_t j = 0;
  for (; j < k && ids[j] == j + 1; ++j) {
    const uint64_t o = image(bits_at(&keys[j]));
    keep_key(h, j + 1, keys[j], o);
    h->order[ID_HEAP_ROOT + j] = o;
    h->id[ID_HEAP_ROOT + j] = j + 1;
    h->position[j + 1] = ID_HEAP_ROOT + j;
  }
  h->count = j;
  return j;
}

extern "C" void id_heap_make(id_heap *h, int32_t k, const double *keys) {
  // id_heap_write puts the entry of the j-th id at ID_HEAP_ROOT + count,
  // count <= j: it writes behind what it reads.
  const int32_t *ids = h->id + ID_HEAP_ROOT;
  for (int32_t j = h->count; j < k; ++j) {
    if (j + kAhead < k) ID_HEAP_PREFETCH(&h->position[ids[j + kAhead]]);
    id_heap_write(h, ids[j], keys[j]);
  }
  id_heap_build(h);
}
