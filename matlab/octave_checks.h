// Refusals shared by the Octave commands.  Each raises an Octave error whose
// text begins with the command name; error() throws, so none returns on
// failure.  They run after a command's own argument checks and before any
// element is read or written, so a refused call leaves the caller's variables
// as they were.  Also the private copy the commands work on.
#ifndef PAIRHEAP_OCTAVE_CHECKS_H
#define PAIRHEAP_OCTAVE_CHECKS_H

#include <octave/oct.h>
#include <octave/version.h>

#include <algorithm>
#include <memory>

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

// Gives a an element block of its own, so that writes through fortran_vec
// never reach the caller's variable.  fortran_vec on shared storage would
// make that copy too, but in two passes: it fills the new block with zeros,
// then copies into it.  Copying straight into uninitialised storage that the
// array then owns writes the block once.  An array that is not shared (a
// converted argument, say) is already private and stays as it is, so no
// vector is copied twice.  The block comes from the array type's own
// allocator, which releases it.
inline void make_private(NDArray &a) {
#if OCTAVE_MAJOR_VERSION >= 7
  const octave_idx_type count = a.numel();
  if (count == 0 || !a.is_shared()) return;
  std::allocator<double> alloc;
  double *block = alloc.allocate(count);
  std::copy_n(a.data(), count, block);
  // The array owns the block once constructed; before, a throw leaves it
  // with us.
  Array<double> owner = [&] {
    try {
      return Array<double>(block, a.dims());
    } catch (...) {
      alloc.deallocate(block, count);
      throw;
    }
  }();
  a = NDArray(owner);
#else
  // Without the adopting constructor, fortran_vec makes the copy.
  (void)a;
#endif
}

}  // namespace pairheap

#endif
