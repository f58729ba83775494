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
inline void require_real (const char *cmd, const octave_value& v,
                          const char *name)
{
  if (v.iscomplex ())
    error ("%s: %s must be real, not complex.", cmd, name);
}

// The argument as CONVERT makes it.  A conversion the host refuses is
// reported under the command's name with the host's reason, except for
// complex arguments: the host refuses some complex kinds (single matrices,
// sparse) and silently drops the imaginary parts of others, and both get the
// same refusal from require_real, here or after the conversion.
template <class Conversion>
auto converted (const char *cmd, const octave_value& v, const char *name,
                Conversion convert) -> decltype (convert (v))
{
  try
    {
      return convert (v);
    }
  catch (const octave::execution_exception& ee)
    {
      require_real (cmd, v, name);
      error ("%s: problem with inputs (%s)", cmd, ee.message ().c_str ());
    }
}

// The argument as a real array of doubles.
inline NDArray real_array (const char *cmd, const octave_value& v,
                           const char *name)
{
  return converted (cmd, v, name,
                    [] (const octave_value& a) { return a.array_value (); });
}

// A count as int_value gives it: truncated toward zero, NaN and -Inf as
// INT_MIN, large values and Inf saturated at INT_MAX.
inline int count_value (const char *cmd, const octave_value& v,
                        const char *name)
{
  return converted (cmd, v, name,
                    [] (const octave_value& a) { return a.int_value (); });
}

// int_value takes the first element of any array silently; a count of
// several elements is refused rather than read as its first.
inline void require_scalar (const char *cmd, const octave_value& v,
                            const char *name)
{
  if (v.numel () != 1)
    error ("%s: %s must be a scalar.", cmd, name);
}

// The core counts in signed 32 bits and needs 2p+1 representable for every
// position p, hence the limit; a larger count is refused, never wrapped.
inline void require_heap_count (const char *cmd, octave_idx_type count,
                                const char *what)
{
  if (count > HEAP_MAX_COUNT)
    error ("%s: %s exceeds the limit of 2^30 elements.", cmd, what);
}

// Gives a an element block of its own, so that writes through fortran_vec
// never reach the caller's variable.  fortran_vec on shared storage would
// make that copy too, but in two passes: it fills the new block with zeros,
// then copies into it.  Copying straight into uninitialised storage that the
// array then owns writes the block once.  An array that is not shared (a
// converted argument, say) is already private and stays as it is, so no
// vector is copied twice.  The block comes from the array type's own
// allocator, which releases it.
inline void make_private (NDArray& a)
{
#if OCTAVE_MAJOR_VERSION >= 7
  const octave_idx_type count = a.numel ();
  if (count == 0 || ! a.is_shared ())
    return;
  std::allocator<double> alloc;
  double *block = alloc.allocate (count);
  std::copy_n (a.data (), count, block);
  // The array owns the block once constructed; before, a throw leaves it
  // with us.
  Array<double> owner = [&] {
    try
      {
        return Array<double> (block, a.dims ());
      }
    catch (...)
      {
        alloc.deallocate (block, count);
        throw;
      }
  }();
  a = NDArray (owner);
#else
  // Without the adopting constructor, fortran_vec makes the copy.
  (void)a;
#endif
}

}  // namespace pairheap

#endif
