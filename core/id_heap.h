/* Indexed min-heap: at most one key per id, found by its id in O(1).
 *
 * A heap of n entries is the pairs (order[p], id[p]) at the positions
 * ID_HEAP_ROOT <= p < ID_HEAP_ROOT + n of two arrays, with two tables
 * indexed by id that the caller sizes: key[i] and position[i] for every id i
 * the caller passes.  Ids are whole numbers in [1, ID_HEAP_MAX_ID]; both
 * tables must have more elements than the largest id passed (element 0 is
 * never used), and the caller grows them, keeping what they hold.
 * position[i] is the position of id i's entry, or 0 when the id is absent
 * (so a table of zeros holds no id).  order[p] is id_heap_order of the key
 * of the entry's id, an unsigned image that sorts as the keys do and gives
 * their bits back for every key but the zeros and NaN; key[i] holds id i's
 * key bit for bit (NaN payloads, signalling NaNs, -0) where it is one of
 * those, and is neither read nor written for any other.
 *
 * Order: entries compare by (order, id), lexicographically, so that keys sort
 * ascending, -0 and +0 tie, every NaN ties with every NaN and comes after
 * every number, and ties go to the smaller id.  Ids are distinct, so this is
 * a strict total order: pops are deterministic whatever the arrangement, and
 * popping every entry gives a stable sort by key of the pairs ordered by id.
 *
 * Invariants, for every position p of [ID_HEAP_ROOT, ID_HEAP_ROOT + n):
 *
 *     !((order[p], id[p]) < (order[q], id[q]))   for q = the parent of p
 *     position[id[p]] == p
 *     order[p] == id_heap_order (the key of id[p])
 *     key[id[p]] is that key, bit for bit, where order[p] is the image
 *       of a zero or of NaN
 *
 * and position[i] == 0 for every id i of the table not among id[].
 *
 * Layout: four children per position; the root at ID_HEAP_ROOT = 3, the
 * children of p at 4p - 8 .. 4p - 5 and its parent at p / 4 + 2 (integer
 * division), so that positions 0 to 2 are never read or written and every
 * set of four siblings starts at a multiple of four: with order aligned to
 * 64 bytes the four keys a level compares lie in one cache line, and with it
 * the two lines that hold their sixteen children, fetched ahead.  The arrays
 * by position hold what the sifts compare and move, 12 bytes per entry; the
 * keys of zeros and NaN stay in their table, and the positions in theirs,
 * 4 bytes per id,
 * which the sifts write at every level and so want small enough to stay in
 * the caches.  Why this layout, and what it was measured against:
 * id_heap.cc.
 *
 * Doubles move bit for bit as in heap.h (SSE2 moves; on 32-bit Windows
 * -msse2 -mfpmath=sse): keys are never returned by value, only written
 * through pointers.
 *
 * No function allocates, keeps a pointer, or reports an error: the contracts
 * below are the caller's to meet.  "Room for one more" means that order and
 * id have at least ID_HEAP_ROOT + n + 1 elements.
 */
#ifndef PAIRHEAP_ID_HEAP_H
#define PAIRHEAP_ID_HEAP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Largest id; also the most entries a heap holds. */
#define ID_HEAP_MAX_ID (1 << 30)

/* Position of the root. */
#define ID_HEAP_ROOT 3

typedef struct id_heap {
  uint64_t *order;   /* [ID_HEAP_ROOT, ID_HEAP_ROOT + count) */
  int32_t *id;       /* [ID_HEAP_ROOT, ID_HEAP_ROOT + count) */
  double *key;       /* [0, table size), by id: a held id's key where its
                        image is that of a zero or of NaN; anything
                        elsewhere */
  int32_t *position; /* [0, table size), by id: 0 for an absent id */
  int32_t count;     /* 0 <= count <= ID_HEAP_MAX_ID */
} id_heap;

/* The image of key that the heap compares: numbers ascending, -0 and +0
 * alike, every NaN alike and above +Inf.  O(1). */
uint64_t id_heap_order(double key);

/* Gives id its key, bit for bit: an absent id is inserted (sift-up from a
 * new last position; needs room for one more), a held one moves up or down
 * as its new key requires.  Returns 1 when it inserted, 0 otherwise.
 * O(log n). */
int id_heap_update(id_heap *h, int32_t id, double key);

/* Gives id the smaller of its key and key: an absent id is inserted as by
 * id_heap_update; a held one takes key only when key comes strictly before
 * its own in the order above (an equal key, such as -0 against +0 or a NaN
 * against a NaN, leaves its bits as they were).  Returns 1 when it inserted
 * or changed the key, 0 otherwise.  O(log n). */
int id_heap_decrease(id_heap *h, int32_t id, double key);

/* Takes id's entry out.  Returns 1 when id was held, 0 (and changes
 * nothing) when it was absent.  O(log n). */
int id_heap_remove(id_heap *h, int32_t id);

/* Requires count >= 1.  Writes the id and the key of the smallest entry
 * without changing anything.  O(1). */
void id_heap_peek(const id_heap *h, int32_t *id, double *key);

/* Requires id to be held.  Writes its key.  O(1). */
void id_heap_key(const id_heap *h, int32_t id, double *key);

/* Requires count >= 1.  Takes the smallest entry out, writing its id and
 * key.  O(log n). */
void id_heap_pop(id_heap *h, int32_t *id, double *key);

/* For bulk paths: gives id its key as id_heap_update does, but without
 * restoring heap order: a held id's entry changes in place, an absent id's
 * entry goes to the new last position (needs room for one more).  The heap
 * may be out of order until id_heap_build; no other function may run on it
 * before.  O(1). */
void id_heap_write(id_heap *h, int32_t id, double key);

/* Restores heap order over the count entries, whatever their arrangement,
 * as long as their ids are distinct and their images, keys and positions
 * are as id_heap_write leaves them.  O(n). */
void id_heap_build(id_heap *h);

/* Whether an update of `updates` pairs on a heap of `count` entries writes
 * them all and builds once rather than updating one pair at a time. */
int id_heap_rebuilds(int32_t count, int32_t updates);

/* Gives each ids[j] its keys[j], in turn (an id given twice takes its last
 * key): by id_heap_update for each, or, when id_heap_rebuilds (count, k), by
 * id_heap_write for each and one id_heap_build.  Needs room for as many
 * more as there are absent ids among them.  Both ways leave the same pairs,
 * so the same pops.  O(k log n) or O(n + k). */
void id_heap_update_many(id_heap *h, int32_t k, const int32_t *ids,
                         const double *keys);

/* Gives each ids[j] the smaller of its key and keys[j], in turn, as
 * id_heap_decrease does (an id given twice ends with the smallest): by
 * id_heap_decrease for each, or, when id_heap_rebuilds (count, k), by
 * id_heap_write for each absent id and each key strictly before its id's,
 * and one id_heap_build.  Needs room as id_heap_update_many does.  Both
 * ways leave the same pairs.  O(k log n) or O(n + k). */
void id_heap_decrease_many(id_heap *h, int32_t k, const int32_t *ids,
                           const double *keys);

/* Places the leading pairs whose ids, given as doubles, are 1, 2, 3, ...
 * in order (ids[j] == j + 1) into an empty heap, entry j at ID_HEAP_ROOT +
 * j, and stops at the first pair that is not so; gives how many it placed
 * (then count).  Requires count 0, every position 0, room for k and
 * tables beyond id k.  Heap order waits for id_heap_make.  O(k). */
int32_t id_heap_place_ascending(id_heap *h, int32_t k, const double *ids,
                                const double *keys);

/* Makes the heap of k pairs: the first count of them placed by
 * id_heap_place_ascending (or none), the ids of the others at
 * id[ID_HEAP_ROOT + count .. ID_HEAP_ROOT + k), each in the tables' range,
 * and no other id held.  Gives each of those ids its keys[j] as
 * id_heap_update_many would in that order (a repeated id keeps one entry,
 * with its last key; the ids after it move down to fill its place) and
 * restores heap order once.  O(k). */
void id_heap_make(id_heap *h, int32_t k, const double *keys);

#ifdef __cplusplus
}
#endif

#endif
