// keep_class() of keep_class.h, against Octave's interpreter.
#include <octave/interpreter.h>
#include <octave/oct.h>
#include <octave/ov-builtin.h>
#include <octave/symtab.h>

#include <vector>

#include "keep_class.h"
#include "octave_call.h"

// After octave_call.h, which includes the declarations it needs.
#include <octave/cdef-utils.h>

namespace {

// delete (q) of the class `served`, as the interpreter calls it, also as
// the destructor: the queue's storage released by compiled code alone.
template <queues::Class served>
octave_value_list compiled_delete (const octave_value_list& args, int nargout)
{
  // Refused by throwing, here in either flavour: the MEX plug-ins point
  // refusals at a frame of their own during their calls, in which a queue
  // may be destroyed.
  const queues::RefusalHandler previous = queues::set_refusal_handler (nullptr);
  octave_value_list results;
  try
    {
      results = serve_method<served> (args, nargout, queues::Op::kFree);
    }
  catch (...)
    {
      queues::set_refusal_handler (previous);
      throw;
    }
  queues::set_refusal_handler (previous);
  return results;
}

// The class's delete method, m-code in the class file (the destructor that
// MATLAB takes), is made to run compiled_delete instead.  Octave looks for
// an interrupt throughout m-code, and one seen inside a destructor is
// dropped with a warning ("interrupt occurred in handle class delete
// method") before the storage is released, which then stays held with no
// handle left (39 of 240 runs of `while true, q = idqueue (1, 1); end`
// stopped by Ctrl-C, both classes and flavours).  The destructor runs with
// a pending interrupt held back, and compiled code looks for none: the
// storage always goes (none of 240).  Octave refuses a delete method in a
// file of the class folder, so it is given here, once per definition (the
// one a queue is being made of), with the m-code's help.
void give_compiled_delete (const char *name)
{
  octave::cdef_class cls = octave::lookup_class (name, false, false);
  if (! cls.ok ())
    return;
  octave::cdef_method dtor = cls.find_method ("delete", true);
  if (! dtor.ok ())
    return;
  const octave_value mcode = dtor.get_function ();
  octave_function *f = mcode.function_value (true);
  const std::string help = f == nullptr ? "" : f->doc_string ();
  const std::string file = f == nullptr ? "" : f->fcn_file_name ();
  octave_builtin::fcn body = (queues::class_of (name) == queues::Class::kIdQueue
                                ? compiled_delete<queues::Class::kIdQueue>
                                : compiled_delete<queues::Class::kPairQueue>);
  octave_builtin *compiled = new octave_builtin (body, "delete", file, help);
  // The interpreter's destructor runs a delete of the class's own only.
  compiled->stash_dispatch_class (name);
  dtor.set_function (octave_value (compiled));
}

}  // namespace

QUEUES_BEGIN

// The class's definition is the function that the symbol table holds under
// the class's name.  Octave unregisters the class when the last reference
// to that function goes (clear functions drops the symbol table's), and
// then dispatches no call by name to the class's methods.  Every
// definition seen is held here for the rest of the process, and never
// released: releasing one would unregister the class by its name, whichever
// definition is registered then.  A definition loaded anew (after clear
// functions, or from another folder) replaces the registered one as it
// loads, so the path still decides which class new queues get.  The holder
// is never destroyed: at exit the interpreter goes before static objects.
// Called as a queue is made: the lookup costs about 0.3 us, a construction
// about 30 us.
void keep_class (const char *name)
{
  static std::vector<octave_value> *held = new std::vector<octave_value> ();
  octave::interpreter *interp = octave::interpreter::the_interpreter ();
  if (interp == nullptr)
    return;
  const octave_value definition
    = interp->get_symbol_table ().find_function (name);
  if (! definition.is_defined () || ! definition.is_classdef_meta ())
    return;
  for (const octave_value& d : *held)
    if (d.is_copy_of (definition))
      return;
  held->push_back (definition);
  give_compiled_delete (name);
}

QUEUES_END
