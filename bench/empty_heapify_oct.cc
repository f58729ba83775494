// Timing baseline: an Octave command shaped like heapify that does nothing.
// Same two arguments and two results (x and y as they came, sharing the
// caller's storage).

#include <octave/oct.h>

enum { IN_X, IN_Y, N_IN };

// clang-format off
DEFUN_DLD(empty_heapify_oct, args, , "Does nothing, shaped like heapify")
// clang-format on
{
  if (args.length() != N_IN)
    error("empty_heapify_oct: two input arguments expected.");

  octave_value_list retval(2);
  retval(0) = args(IN_X);
  retval(1) = args(IN_Y);
  return retval;
}
