// Timing baseline: an Octave command shaped like popmin that does nothing.
// It takes the same three arguments and gives the same five results (the
// count, two scalars and x and y as they came), so a loop over it costs
// what the host's calling convention costs and nothing more.  x and y come
// back sharing the caller's storage: no element is copied.

#include <octave/oct.h>

enum { IN_N, IN_X, IN_Y, N_IN };

// clang-format off
DEFUN_DLD(empty_popmin_oct, args, , "Does nothing, shaped like popmin")
// clang-format on
{
  if (args.length() != N_IN)
    error("empty_popmin_oct: three input arguments expected.");

  octave_value_list retval(5);
  retval(0) = args(IN_N);
  retval(1) = 0.0;
  retval(2) = 0.0;
  retval(3) = args(IN_X);
  retval(4) = args(IN_Y);
  return retval;
}
