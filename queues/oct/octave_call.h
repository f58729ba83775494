// One call of Octave as the queue's operations take it (serve.h): Octave
// values in, results out, for the backend and for the compiled methods.
// One copy per plug-in, each with its own cache of the class.
#ifndef PAIRHEAP_QUEUES_OCTAVE_CALL_H
#define PAIRHEAP_QUEUES_OCTAVE_CALL_H

#include <octave/oct.h>
// ov-classdef.h needs the class declarations first.
#include <octave/cdef-class.h>
#include <octave/ov-classdef.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "keep_class.h"
#include "registry.h"
#include "serve.h"
#include "serve_idqueue.h"
#include "serve_pairqueue.h"

namespace {

static_assert (sizeof (bool) == 1, "give_flags_like writes bools as bytes");

// The class served as last seen.  An object's class is compared with it
// by representation, a pointer; its name would cost a lookup in the class's
// meta-object, as much as the rest of a pop.  The handle is never
// destroyed (a static one would be, after the interpreter at exit) and
// keeps that representation alive, so no other class can take its place.
// A class defined anew (after clear functions) is found by name once, and
// replaces the one held in place: nothing is released before the new
// handle is had, so a failed allocation leaves no dangling handle.  Each
// plug-in serves one class.
octave::cdef_class *served_class = nullptr;

bool is_served (const octave_value& v, const char *name)
{
  if (! v.is_classdef_object ())
    return false;
  const octave::cdef_object object = v.classdef_object_value ()->get_object ();
  const octave::cdef_class cls = object.get_class ();
  if (served_class != nullptr && *served_class == cls)
    return true;
  if (object.class_name () != name)
    return false;
  if (served_class == nullptr)
    served_class = new octave::cdef_class (cls);
  else
    *served_class = cls;
  return true;
}

// One call of a plug-in.  The backend's calls hold the user's arguments
// in a cell (ARGS of serve()); a method file's, after the queue in its own
// arguments (serve_method()).
class OctaveCall
{
public:
  enum class Layout { kBackend, kMethod };

  // Room for the two results most calls give: a list grown slot by slot
  // costs a pop about 4% more.
  OctaveCall (const octave_value_list& args, int nargout, Layout layout,
              queues::Class served)
      : m_args (args), m_nargout (nargout),
        m_method (layout == Layout::kMethod), m_served (served), m_results (2)
  {
  }

  int nargin (void) const { return m_args.length (); }

  int results (void) const { return m_nargout; }

  bool text (int k, const char **chars, std::size_t *length)
  {
    return text_of (m_args (k), chars, length);
  }

  bool given_text (int j, const char **chars, std::size_t *length)
  {
    return text_of (given_value (j), chars, length);
  }

  bool text_of (const octave_value& v, const char **chars, std::size_t *length)
  {
    if (! v.is_string () || v.rows () != 1)
      return false;
    m_name = v.char_array_value ();
    *chars = m_name.data ();
    *length = m_name.numel ();
    return true;
  }

  bool number (int k, double *value)
  {
    const octave_value& v = m_args (k);
    if (! v.is_double_type () || v.iscomplex () || v.issparse ()
        || v.numel () != 1)
      return false;
    *value = v.double_value ();
    return true;
  }

  queues::Object object (int k)
  {
    const octave_value& v = m_args (k);
    queues::Object o{};
    const char *name = queues::class_name (m_served);
    o.is_queue = is_served (v, name);
    if (o.is_queue)
      o.class_name = name;
    else
      {
        m_object_class = v.class_name ();
        o.class_name = m_object_class.c_str ();
      }
    o.numel = v.numel ();
    if (o.is_queue && o.numel == 1)
      id_of (k, 0, o);
    return o;
  }

  // The Id of element j of the queues argument k, when it is a real full
  // double array.
  void id_of (int k, int64_t j, queues::Object& o)
  {
    const octave_value id
      = m_args (k).classdef_object_value ()->get_property (j, "Id");
    if (id.is_double_type () && ! id.iscomplex () && ! id.issparse ())
      {
        m_id = id.array_value ();
        o.id = m_id.data ();
        o.id_length = m_id.numel ();
      }
  }

  bool arguments (int k)
  {
    if (! m_args (k).iscell ())
      return false;
    m_given = m_args (k).cell_value ();
    return true;
  }

  int given (void) const
  {
    return m_method ? m_args.length () - 1 : m_given.numel ();
  }

  queues::Arg arg (int j)
  {
    const octave_value& v = given_value (j);
    const dim_vector dv = v.dims ();
    queues::Arg a{};
    a.kind = (v.isnumeric ()   ? queues::Arg::Kind::kNumeric
              : v.islogical () ? queues::Arg::Kind::kLogical
                               : queues::Arg::Kind::kOther);
    // The name only where a refusal may need it: it costs an allocation.
    if (a.kind != queues::Arg::Kind::kNumeric)
      {
        std::string& name = m_class_names[j % 2];
        name = v.class_name ();
        a.class_name = name.c_str ();
      }
    a.complex = v.iscomplex ();
    a.rows = dv (0);
    a.cols = 1;
    for (int d = 1; d < dv.ndims (); d++)
      a.cols *= dv (d);
    a.numel = v.numel ();
    return a;
  }

  double scalar (int j) { return given_value (j).double_value (); }

  const char *exact (int j, int64_t e)
  {
    const octave_value& v = given_value (j);
    if (v.is_int64_type ())
      return exact_text (v.int64_array_value () (e).value ());
    if (v.is_uint64_type ())
      return exact_text (v.uint64_array_value () (e).value ());
    return nullptr;
  }

  // Octave makes an array of doubles of any other class (and of a range
  // or a sparse array) here, once, which may not fit in memory (then
  // null); a full double array is shared, not copied.
  const double *doubles (int j)
  {
    const octave_value& v = given_value (j);
    try
      {
        m_read[j % 2] = v.array_value ();
      }
    catch (const std::bad_alloc&)
      {
        return nullptr;
      }
    return m_read[j % 2].data ();
  }

  // Octave converts into a temporary array of doubles (sparse arrays and
  // other classes than double), which may not fit in memory.
  void convert (int j, int32_t n, double *out)
  {
    try
      {
        const NDArray a = given_value (j).array_value ();
        std::copy_n (a.data (), n, out);
      }
    catch (const std::bad_alloc&)
      {
        queues::refuse_memory (m_served, n);
      }
  }

  // The columns become results only when the call is done: an
  // octave_value made of a 1x1 matrix narrows it to a scalar of its own,
  // and writes through the storage given here would then be lost.
  double *give_column (int slot, int32_t n)
  {
    ColumnVector *column = nullptr;
    try
      {
        column = new ColumnVector (n);
      }
    catch (const std::bad_alloc&)
      {
      }
    if (column == nullptr)
      queues::refuse_memory_for_results (m_served, n);
    m_columns[slot].reset (column);
    return column->fortran_vec ();
  }

  // Shaped as element j of ARGS, made as give_column makes a column.
  unsigned char *give_flags_like (int slot, int j)
  {
    boolNDArray *flags = nullptr;
    try
      {
        flags = new boolNDArray (given_value (j).dims ());
      }
    catch (const std::bad_alloc&)
      {
      }
    if (flags == nullptr)
      queues::refuse_memory_for_results (m_served, given_value (j).numel ());
    m_flags.reset (flags);
    m_flags_slot = slot;
    // A bool is one byte, which a char may alias.
    return reinterpret_cast<unsigned char *> (flags->fortran_vec ());
  }

  double *give_doubles_like (int slot, int j)
  {
    NDArray *doubles = nullptr;
    try
      {
        doubles = new NDArray (given_value (j).dims ());
      }
    catch (const std::bad_alloc&)
      {
      }
    if (doubles == nullptr)
      queues::refuse_memory_for_results (m_served, given_value (j).numel ());
    m_doubles.reset (doubles);
    m_doubles_slot = slot;
    return doubles->fortran_vec ();
  }

  void give_argument (int slot, int k) { m_results (slot) = m_args (k); }

  void give_scalar (int slot, double v) { m_results (slot) = v; }

  void give_logical (int slot, bool v) { m_results (slot) = v; }

  void give_empty (int slot) { m_results (slot) = Matrix (); }

  // Octave's own look for a pending interrupt, which throws; kept for
  // interrupt(), once the queue is as it was.
  bool interrupted ()
  {
    try
      {
        octave_quit ();
        return false;
      }
    catch (const octave::interrupt_exception&)
      {
        return true;
      }
  }

  [[noreturn]] void interrupt () { throw octave::interrupt_exception (); }

  void keep_class (void) { queues::keep_class (queues::class_name (m_served)); }

  octave_value_list result_list (void)
  {
    for (int slot = 0; slot < k_slots; slot++)
      if (m_columns[slot])
        m_results (slot) = *m_columns[slot];
    if (m_flags)
      m_results (m_flags_slot) = *m_flags;
    if (m_doubles)
      m_results (m_doubles_slot) = *m_doubles;
    return m_results;
  }

private:
  static const int k_slots = 3;

  // v as a refusal names it, beyond 2^53, where doubles skip integers.
  template <class T> const char *exact_text (T v)
  {
    const T most = T (1) << 53;
    if (v <= most && (std::is_unsigned<T>::value || v >= -most))
      return nullptr;
    m_exact = std::to_string (v);
    return m_exact.c_str ();
  }

  const octave_value& given_value (int j) const
  {
    return m_method ? m_args (j + 1) : m_given (j);
  }

  const octave_value_list& m_args;
  const int m_nargout;
  const bool m_method;
  const queues::Class m_served;
  octave_value_list m_results;
  // Made only when asked for: most calls give scalars.
  std::unique_ptr<ColumnVector> m_columns[k_slots];
  std::unique_ptr<boolNDArray> m_flags;
  int m_flags_slot = 0;
  std::unique_ptr<NDArray> m_doubles;
  int m_doubles_slot = 0;
  charNDArray m_name;
  Cell m_given;
  NDArray m_id;
  std::string m_object_class;
  std::string m_exact;
  std::string m_class_names[2];
  NDArray m_read[2];
};

// The body of a backend: one call of the backend of the class `served`
// (serve.h).
template <queues::Class served>
octave_value_list serve_backend (const octave_value_list& args, int nargout)
{
  OctaveCall call (args, nargout, OctaveCall::Layout::kBackend, served);
  queues::Registry& registry = queues::shared_registry ();
  try
    {
      queues::serve<served> (call, registry);
    }
  catch (const queues::Refusal& r)
    {
      registry.release_pending ();
      error_with_id (r.id ().c_str (), "%s", r.text ().c_str ());
    }
  catch (...)
    {
      // An error of Octave's own (out of memory, an interrupt).
      registry.release_pending ();
      throw;
    }
  return call.result_list ();
}

// The body of a compiled method of the class `served`: the operation op
// on the queue args(0), for `nargout` results.
template <queues::Class served>
octave_value_list serve_method (const octave_value_list& args, int nargout,
                                queues::Op op)
{
  OctaveCall call (args, nargout, OctaveCall::Layout::kMethod, served);
  try
    {
      queues::serve_method<served> (call, queues::shared_registry (), op);
    }
  catch (const queues::Refusal& r)
    {
      error_with_id (r.id ().c_str (), "%s", r.text ().c_str ());
    }
  return call.result_list ();
}

// The body of the compiled method of this name, as above.
template <queues::Class served>
octave_value_list serve_method (const octave_value_list& args, int nargout,
                                const char *name)
{
  // Once per plug-in: each compiled method is a file of its own, and its
  // name is one of the class's table.
  static const queues::Op op
    = queues::method (served, name, std::strlen (name));
  return serve_method<served> (args, nargout, op);
}

}  // namespace

// The backend of the queue class CLASS, CLASS_backend (OPERATION, ...) as
// serve.h describes it, with its help; its file gives its tests.
// clang-format off
#define QUEUES_BACKEND(CLASS)                                             \
  DEFUN_DLD (CLASS##_backend, args, nargout,                                 \
             "-*- texinfo -*-\n"                                             \
             "@deftypefn {} {@dots{} =} " #CLASS                             \
             "_backend (@var{operation}, @dots{})\n"                         \
             "The storage behind a class of this package, which calls it; "  \
             "not\nmeant to be called directly.  It serves @code{" #CLASS    \
             "}: see @code{help\n" #CLASS "}.\n"                             \
             "@end deftypefn")                                               \
  {                                                                          \
    return serve_backend<queues::class_of (#CLASS)> (args, nargout);      \
  }
// clang-format on

#endif
