// keep_class() of registry.h, against Octave's interpreter.
#include <octave/interpreter.h>
#include <octave/oct.h>
#include <octave/symtab.h>

#include <vector>

#include "registry.h"

PAIRQUEUE_BEGIN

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
}

PAIRQUEUE_END
