// Timing baseline: a compiled method of a class folder that does nothing
// (bench/@bench_compiled), shaped like pop (q): the object in, two scalars
// out.  A loop over it costs what the interpreter's dispatch of a
// compiled classdef method costs and nothing more.

#include <octave/oct.h>

// clang-format off
DEFUN_DLD(nothing, args, , "Does nothing, shaped like pop (q)")
// clang-format on
{
  if (args.length() < 1) error("nothing: the object expected.");
  octave_value_list retval(2);
  retval(0) = 0.0;
  retval(1) = 0.0;
  return retval;
}
