/* Paired-vector binary min-heap.
 *
 * A heap of n elements is the pairs (x[p], y[p]) at positions 0 <= p < n of
 * two separate arrays of doubles: x holds the keys, y the companion values.
 * The children of position p are 2p+1 and 2p+2, as far as they are below n.
 *
 * Invariant (when no key is NaN):
 *
 *     !(x[p] > x[2p+1])  and  !(x[p] > x[2p+2])   for every child inside [0, n)
 *
 * so x[0] is a smallest key and y[0] its companion.
 *
 * Pairing rule: the arrays change only by exchanging two positions, always
 * in both: first x[i] with x[j], then y[i] with y[j].  An exchange copies the
 * 64-bit patterns unchanged (NaN payloads, signalling NaNs, signed zeros,
 * subnormals), so the multiset of pairs never changes, only their positions.
 * When x and y are the same array, each exchange of companions undoes the
 * exchange of keys.  Each call leaves the arrays bit for bit as that sequence
 * of exchanges does; the moves it makes on the way (heap.cc) are not seen by
 * the caller.
 *
 * Why doubles move bit for bit: a plain assignment of a double copies its
 * pattern wherever it goes through SSE2 or general registers, as on every
 * target we build for.  Only the x87 stack, the default of 32-bit x86, quiets
 * a signalling NaN on load; so 32-bit Windows is built with -msse2
 * -mfpmath=sse (cmake/toolchains/i686-w64-mingw32.cmake).  A double returned
 * by value on 32-bit x86 still comes back through st(0), quieted: code that
 * must keep signalling NaNs passes doubles through memory (memcpy, arrays,
 * arguments), never as a returned value.
 *
 * Comparisons are IEEE ordered comparisons; ties and NaN keys resolve as:
 *   - of two children, the right one is chosen only when left > right
 *     (equal keys and a NaN on either side choose the left child);
 *   - the chosen child moves up unless child >= parent (an equal child stays
 *     below its parent; a NaN on either side moves the child up).
 * NaN keys therefore break the invariant around them, but every call ends.
 *
 * Counts and positions are signed 32-bit.  Counts must not exceed 2^30, so
 * 2p+1 stays representable; the callers refuse larger counts.  No function
 * reads or writes a position at or beyond its count; none allocates, keeps
 * a pointer, or reports an error.
 */
#ifndef PAIRHEAP_HEAP_H
#define PAIRHEAP_HEAP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Largest element count the core accepts. */
#define HEAP_MAX_COUNT (1 << 30)

/* Moves the element at r down until the subtree of r, restricted to
 * positions [r, L], is in heap order.  Requires r >= 0, L < HEAP_MAX_COUNT
 * and both child subtrees of r already in heap order.  Touches only [r, L];
 * touches nothing when 2r+1 > L.  O(log(L - r + 1)). */
void heap_sift(int32_t r, int32_t L, double *x, double *y);

/* Arranges [0, n) into heap order (bottom-up build).  n <= 1, negative
 * counts included, changes nothing.  O(n). */
void heap_build(int32_t n, double *x, double *y);

/* Requires [0, n) to be a heap of n >= 1 elements.  Moves its smallest pair
 * from position 0 to position n-1 and leaves [0, n-1) a heap; returns n-1.
 * Positions at or beyond n are untouched.  n < 1 touches nothing and
 * returns 0.  O(log n). */
int32_t heap_del_min(int32_t n, double *x, double *y);

/* Requires [0, n) to be a heap and 0 <= n < HEAP_MAX_COUNT.  The pair at
 * position n joins it by sift-up: it is exchanged with its parent while the
 * parent's key is greater (an equal parent, or a NaN on either side, stops
 * it), which leaves [0, n] a heap; returns n+1.  Touches only [0, n].  n < 0
 * touches nothing and returns 0.  O(log n). */
int32_t heap_insert(int32_t n, double *x, double *y);

#ifdef __cplusplus
}
#endif

#endif
