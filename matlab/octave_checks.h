// Refusals shared by the Octave commands.  Each raises an Octave error whose
// text begins with the command name; error() throws, so none returns on
// failure.  They run after a command's own argument checks and before any
// element is read or written, so a refused call leaves the caller's variables
// as they were.
#ifndef PAIRHEAP_OCTAVE_CHECKS_H
#define PAIRHEAP_OCTAVE_CHECKS_H

#include <octave/oct.h>

#include "heap.h"

namespace pairheap {

// The conversion to a real array silently drops imaginary parts; refusing
// complex input keeps the caller's data from being lost.
inline void require_real(const char *cmd, const octave_value &v,
                         const char *name) {
  if (v.iscomplex()) error("%s: %s must be real, not complex.", cmd, name);
}

// The core counts in signed 32 bits and needs 2p+1 representable for every
// position p, hence the limit; a larger count is refused, never wrapped.
inline void require_heap_count(const char *cmd, octave_idx_type count,
                               const char *what) {
  if (count > HEAP_MAX_COUNT)
    error("%s: %s exceeds the limit of 2^30 elements.", cmd, what);
}

}  // namespace pairheap

#endif
