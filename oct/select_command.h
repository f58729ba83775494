// The body of the Octave commands mink and maxk: the checks of their
// arguments, the order each element class and ComparisonMethod take, and
// the results around the selection of core/select.h.  Every refusal comes
// before any result is made; A is read where it lies (no copy of a full
// array), and each result is the size of B.
#ifndef PAIRHEAP_SELECT_COMMAND_H
#define PAIRHEAP_SELECT_COMMAND_H

#include <octave/oct.h>
#include <octave/ov-cx-mat.h>
#include <octave/ov-cx-sparse.h>
#include <octave/ov-flt-cx-mat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "select.h"

// The help of mink and maxk, written once: NAME, the OTHER command, the
// WHICH end ("smallest", "largest"), the ORDER B comes in, and the worked
// EXAMPLE.
// clang-format off
#define PAIRHEAP_SELECT_HELP(NAME, OTHER, WHICH, ORDER, EXAMPLE)                    \
  "-*- texinfo -*-\n"                                                       \
  "the k " WHICH " elements of an array\n"                                  \
  "\n"                                                                      \
  "@deftypefn  {} {@var{B} =} " NAME " (@var{A}, @var{k})\n"                \
  "@deftypefnx {} {@var{B} =} " NAME " (@var{A}, @var{k}, @var{dim})\n"     \
  "@deftypefnx {} {[@var{B}, @var{I}] =} " NAME " (@dots{})\n"              \
  "@deftypefnx {} {@dots{} =} " NAME " (@dots{}, \"ComparisonMethod\", @var{c})\n" \
  "Gives the @var{k} " WHICH " elements of @var{A} along dimension @var{dim}\n" \
  "in " ORDER " order, and with @var{I} their indices along @var{dim}, in\n" \
  "one pass over @var{A}.  NaN comes after every number, and is taken only\n" \
  "when fewer than @var{k} numbers are left; equal elements (-0 and +0 too,\n" \
  "and NaN with NaN) come in the order of their indices.  So @var{B} and\n"  \
  "@var{I} are the first @code{min (@var{k}, size (@var{A}, @var{dim}))}\n" \
  "elements along @var{dim} of a stable sort in that order: for\n"          \
  "@code{mink}, of @code{[s, i] = sort (@var{A}, @var{dim})}; for\n"         \
  "@code{maxk}, of @code{sort (@var{A}, @var{dim}, \"descend\")} with the\n" \
  "NaNs moved after the numbers.\n"                                          \
  "\n"                                                                      \
  "@var{A}: an array of any numeric class, logical or char; full or sparse,\n" \
  "real or complex, of any number of dimensions.  @var{B} keeps its class,\n" \
  "sparsity and complexity, with every element bit for bit as in @var{A}\n" \
  "(NaN payloads, signed zeros); int64 and uint64 are compared exactly.\n"  \
  "@var{I} is double.  @var{k}: a nonnegative whole number; 0 gives size 0\n" \
  "along @var{dim}, and a @var{k} past the length gives every element.\n"   \
  "@var{dim}: the first dimension whose size is not 1 when left out; past\n" \
  "@code{ndims (@var{A})} each element stands alone.\n"                     \
  "\n"                                                                      \
  "@var{c}: @qcode{\"auto\"} (the default) orders as @code{sort} does: by\n" \
  "value, and complex numbers by magnitude, then by angle in (-pi, pi];\n"  \
  "@qcode{\"real\"} orders complex numbers by real part, then by imaginary\n" \
  "part; @qcode{\"abs\"} orders every number by magnitude, then by angle\n" \
  "(of -1 and 1, 1 comes first in @code{mink}).  @code{maxk} reverses each\n" \
  "order, NaN still last.  Logical, char and unsigned arrays order by value\n" \
  "under every method.  Option names and values are taken in any case.\n"  \
  "\n"                                                                      \
  "Errors, in the order of the checks (a refused call changes nothing; the\n" \
  "identifier is " NAME ":results, :arguments, :badA, :badK, :badDim or\n"  \
  ":badOption):\n"                                                          \
  "\n"                                                                      \
  "@example\n"                                                              \
  NAME ": gives at most 2 results, B and I, not 3.\n"                       \
  NAME ": A and k expected.\n"                                              \
  NAME ": A must be a numeric, logical or char array, not cell.\n"          \
  NAME ": k must be a nonnegative whole real scalar.\n"                     \
  NAME ": dim must be a positive whole real scalar.\n"                      \
  NAME ": argument 3 must be the name of an option, \"ComparisonMethod\".\n" \
  NAME ": unknown option \"Foo\"; the option is \"ComparisonMethod\".\n" \
  NAME ": option \"ComparisonMethod\" needs a value.\n"                   \
  NAME ": ComparisonMethod must be \"auto\", \"real\" or \"abs\".\n"  \
  NAME ": with k = 0, dim must be at most 4096.\n"                          \
  "@end example\n"                                                          \
  "\n"                                                                      \
  "Example:\n"                                                              \
  "\n"                                                                      \
  "@example\n"                                                              \
  EXAMPLE                                                                    \
  "@end example\n"                                                          \
  "\n"                                                                      \
  "@seealso{" OTHER ", sort, min, max, nth_element, pairqueue}\n"          \
  "@end deftypefn"
// clang-format on

// The definition of the command NAME, which selects the E end (smallest or
// largest) of the order, with the help of the OTHER command, the ORDER B
// comes in and the worked EXAMPLE.
#define PAIRHEAP_SELECT_DEFUN(NAME, E, OTHER, ORDER, EXAMPLE)                  \
  DEFUN_DLD (NAME, args, nargout,                                              \
             PAIRHEAP_SELECT_HELP (#NAME, OTHER, #E, ORDER, EXAMPLE))          \
  {                                                                            \
    return pairheap::select_command<pairheap::Extreme::E> (#NAME, args,        \
                                                           nargout);           \
  }

namespace pairheap {

// ComparisonMethod: "auto" is sort's order, by value for real A and by
// magnitude for complex A.
enum class comparison { automatic, real_part, magnitude };

struct selection
{
  octave_idx_type k;
  int dim;  // 0-based; -1 for the first dimension whose size is not 1
  comparison method;
};

// A refusal of CMD: identifier CMD:KIND, text beginning "CMD: ".
template <class... Args>
[[noreturn]] void refuse (const char *cmd, const char *kind, const char *fmt,
                          Args... args)
{
  const std::string id = std::string (cmd) + ":" + kind;
  error_with_id (id.c_str (), fmt, cmd, args...);
}

// V as a whole real scalar at least LOW, or false.
inline bool whole_scalar (const octave_value& v, double low, double& out)
{
  if (! (v.isnumeric () || v.islogical ()) || v.iscomplex () || v.numel () != 1)
    return false;
  out = v.double_value ();
  return std::isfinite (out) && out == std::floor (out) && out >= low;
}

// Octave's arrays count their dimensions in an int.
constexpr double MAX_DIM = 2147483647.0;

// A dim past those of A with k = 0 makes an array with dim dimensions.
constexpr int MAX_EMPTY_DIM = 4096;

inline bool same_text (const octave_value& v, const char *word)
{
  if (! v.is_string () || v.rows () > 1)
    return false;
  std::string s = v.string_value ();
  if (s.size () != std::char_traits<char>::length (word))
    return false;
  for (std::size_t i = 0; i < s.size (); i++)
    if (std::tolower (static_cast<unsigned char> (s[i])) != word[i])
      return false;
  return true;
}

// The checks, in the order the help lists them.
inline selection parse_selection (const char *cmd,
                                  const octave_value_list& args, int nargout)
{
  if (nargout > 2)
    refuse (cmd, "results", "%s: gives at most 2 results, B and I, not %d.",
            nargout);
  const int nargin = args.length ();
  if (nargin < 2)
    refuse (cmd, "arguments", "%s: A and k expected.");
  const octave_value& a = args (0);
  if (! (a.isnumeric () || a.islogical () || a.is_string ()))
    refuse (cmd, "badA",
            "%s: A must be a numeric, logical or char array, "
            "not %s.",
            a.class_name ().c_str ());
  selection s = { 0, -1, comparison::automatic };
  double k;
  if (! whole_scalar (args (1), 0, k))
    refuse (cmd, "badK", "%s: k must be a nonnegative whole real scalar.");
  // Past every count of elements, k is as good as the count.
  s.k = k < 9.0e18 ? static_cast<octave_idx_type> (k)
                   : std::numeric_limits<octave_idx_type>::max ();
  int pos = 2;
  if (pos < nargin && ! args (pos).is_string ())
    {
      double dim;
      if (! whole_scalar (args (pos), 1, dim) || dim > MAX_DIM)
        refuse (cmd, "badDim",
                "%s: dim must be a positive whole real "
                "scalar.");
      s.dim = static_cast<int> (dim - 1);
      pos++;
    }
  for (; pos < nargin; pos += 2)
    {
      const octave_value& name = args (pos);
      if (! name.is_string () || name.rows () > 1)
        refuse (cmd, "badOption",
                "%s: argument %d must be the name of an "
                "option, \"ComparisonMethod\".",
                pos + 1);
      if (! same_text (name, "comparisonmethod"))
        refuse (cmd, "badOption",
                "%s: unknown option \"%s\"; the option is "
                "\"ComparisonMethod\".",
                name.string_value ().c_str ());
      if (pos + 1 == nargin)
        refuse (cmd, "badOption",
                "%s: option \"ComparisonMethod\" needs a "
                "value.");
      const octave_value& value = args (pos + 1);
      if (same_text (value, "auto"))
        s.method = comparison::automatic;
      else if (same_text (value, "real"))
        s.method = comparison::real_part;
      else if (same_text (value, "abs"))
        s.method = comparison::magnitude;
      else
        refuse (cmd, "badOption",
                "%s: ComparisonMethod must be \"auto\", "
                "\"real\" or \"abs\".");
    }
  return s;
}

// Calls F with the order of real elements of type T.  Unsigned integers,
// logical and char have no sign: every method is their value's order.
template <Extreme E, class T, class F>
void with_real_order (comparison method, F f)
{
  if constexpr (std::is_signed<T>::value && ! std::is_same<T, char>::value)
    if (method == comparison::magnitude)
      return f (MagnitudeOrder<T, E> ());
  f (ValueOrder<T, E> ());
}

template <Extreme E, class F, class G>
void with_complex_order (comparison method, G g)
{
  if (method == comparison::real_part)
    g (ComplexOrder<F, E, ComplexBy::real_part> ());
  else
    g (ComplexOrder<F, E, ComplexBy::magnitude> ());
}

template <Extreme E, class T, class G> void with_order (comparison method, G g)
{
  if constexpr (std::is_same<T, std::complex<double> >::value)
    with_complex_order<E, double> (method, g);
  else if constexpr (std::is_same<T, std::complex<float> >::value)
    with_complex_order<E, float> (method, g);
  else
    with_real_order<E, T> (method, g);
}

// The lanes of an array of dimensions DV along DIM (0-based, -1 for the
// default), and the dimensions of the results.
struct lanes
{
  octave_idx_type inner, n, outer, kk;
  dim_vector result;
};

inline int default_dim (const dim_vector& dv)
{
  for (int d = 0; d < dv.ndims (); d++)
    if (dv (d) != 1)
      return d;
  return 0;
}

inline lanes lanes_of (const char *cmd, const dim_vector& dv, int dim,
                       octave_idx_type k)
{
  if (dim < 0)
    dim = default_dim (dv);
  lanes g;
  g.inner = 1;
  g.outer = 1;
  if (dim < dv.ndims ())
    {
      for (int d = 0; d < dim; d++)
        g.inner *= dv (d);
      g.n = dv (dim);
      for (int d = dim + 1; d < dv.ndims (); d++)
        g.outer *= dv (d);
    }
  else
    {
      g.inner = dv.numel ();
      g.n = 1;
    }
  g.kk = std::min (k, g.n);
  g.result = dv;
  if (dim >= dv.ndims ())
    {
      if (g.kk == 1)
        return g;
      if (dim >= MAX_EMPTY_DIM)
        refuse (cmd, "badDim", "%s: with k = 0, dim must be at most %d.",
                MAX_EMPTY_DIM);
      g.result.resize (dim + 1, 1);
    }
  g.result (dim) = g.kk;
  return g;
}

// B as an octave_value.  Complex B stays complex when its imaginary parts
// are all zero (the octave_value of a complex array would narrow it to a
// real one, losing the signs of those zeros).
template <class ARRAY> octave_value kept (const ARRAY& b)
{
  if constexpr (std::is_same<ARRAY, ComplexNDArray>::value)
    return octave_value (new octave_complex_matrix (b));
  else if constexpr (std::is_same<ARRAY, FloatComplexNDArray>::value)
    return octave_value (new octave_float_complex_matrix (b));
  else if constexpr (std::is_same<ARRAY, SparseComplexMatrix>::value)
    return octave_value (new octave_sparse_complex_matrix (b));
  else
    return octave_value (b);
}

// B and, when asked for, I of a full array.  RAW is the element type as the
// core compares it (the integer inside Octave's integer classes).
template <Extreme E, class RAW, class ARRAY>
octave_value_list select_full (const char *cmd, const ARRAY& a,
                               const selection& s, int nargout,
                               char quote = '\'')
{
  const lanes g = lanes_of (cmd, a.dims (), s.dim, s.k);
  const RAW *x = reinterpret_cast<const RAW *> (a.data ());
  ARRAY b (g.result);
  RAW *bx = reinterpret_cast<RAW *> (b.fortran_vec ());
  NDArray i;
  double *ix = nullptr;
  if (nargout > 1)
    {
      i = NDArray (g.result);
      ix = i.fortran_vec ();
    }
  with_order<E, RAW> (s.method, [&] (const auto& order) {
    // The positions along the lanes, laid out as the results.
    std::vector<int64_t> t (b.numel ());
    select_lanes (x, g.inner, g.n, g.outer, g.kk, order, t.data (), bx);
    if (ix)
      for (std::size_t r = 0; r < t.size (); r++)
        ix[r] = static_cast<double> (t[r] + 1);
  });
  octave_value_list retval;
  if constexpr (std::is_same<RAW, char>::value)
    retval (0) = octave_value (b, quote);
  else
    retval (0) = kept (b);
  if (nargout > 1)
    retval (1) = i;
  return retval;
}

// B and I of a sparse matrix along its columns: per column, the stored
// elements and, in their order of rows, as many of the implicit zeros as
// can be taken (the first kk, since zeros tie).
template <class SPARSE> struct sparse_selection
{
  SPARSE b;
  Matrix i;
};

template <Extreme E, class T, class SPARSE>
sparse_selection<SPARSE> select_columns (const SPARSE& a, const selection& s,
                                         bool want_i)
{
  const octave_idx_type rows = a.rows (), cols = a.cols ();
  const octave_idx_type kk = std::min (s.k, rows);
  std::vector<T> values;
  std::vector<octave_idx_type> value_rows;
  std::vector<octave_idx_type> starts (cols + 1, 0);
  Matrix i;
  if (want_i)
    i = Matrix (kk, cols);
  with_order<E, T> (s.method, [&] (const auto& order) {
    // A block of its own: std::vector<bool> holds no array of bool.
    std::unique_ptr<T[]> cand;
    octave_idx_type room = 0;
    std::vector<octave_idx_type> cand_rows;
    std::vector<int64_t> t (kk);
    for (octave_idx_type c = 0; c < cols; c++)
      {
        cand_rows.clear ();
        octave_idx_type p = a.cidx (c), end = a.cidx (c + 1), row = 0;
        octave_idx_type zeros = std::min (kk, rows - (end - p));
        const octave_idx_type m = end - p + zeros;
        if (m > room)
          {
            cand.reset (new T[m]);
            room = m;
          }
        while (p < end || zeros > 0)
          {
            T& slot = cand[cand_rows.size ()];
            if (p < end && a.ridx (p) == row)
              slot = a.data (p++);
            else if (zeros > 0)
              {
                slot = T ();
                zeros--;
              }
            else
              {
                row = a.ridx (p);
                continue;
              }
            cand_rows.push_back (row++);
          }
        select_lanes (cand.get (), 1, static_cast<int64_t> (m), 1, kk, order,
                      t.data ());
        for (octave_idx_type j = 0; j < kk; j++)
          {
            const T& v = cand[t[j]];
            if (v != T ())
              {
                values.push_back (v);
                value_rows.push_back (j);
              }
            if (want_i)
              i (j, c) = static_cast<double> (cand_rows[t[j]] + 1);
          }
        starts[c + 1] = values.size ();
      }
  });
  sparse_selection<SPARSE> r
    = { SPARSE (kk, cols, static_cast<octave_idx_type> (values.size ())), i };
  for (octave_idx_type c = 0; c <= cols; c++)
    r.b.xcidx (c) = starts[c];
  for (std::size_t p = 0; p < values.size (); p++)
    {
      r.b.xridx (p) = value_rows[p];
      r.b.xdata (p) = values[p];
    }
  return r;
}

// Along rows the matrix is transposed (the one copy of A, of its stored
// elements only); along a later dimension each element stands alone.
template <Extreme E, class T, class SPARSE>
octave_value_list select_sparse (const char *cmd, const SPARSE& a,
                                 const selection& s, int nargout)
{
  const int dim = s.dim < 0 ? default_dim (a.dims ()) : s.dim;
  octave_value_list r;
  if (dim > 1)
    {
      const lanes g = lanes_of (cmd, a.dims (), dim, s.k);
      // A sparse array has two dimensions: an empty one along a third is
      // full.
      if (g.kk)
        r (0) = kept (a);
      else if constexpr (std::is_same<T, Complex>::value)
        r (0) = kept (ComplexNDArray (g.result));
      else
        r (0) = octave_value (a).full_value ().resize (g.result);
      if (nargout > 1)
        r (1) = NDArray (g.result, 1.0);
      return r;
    }
  if (dim == 1)
    {
      sparse_selection<SPARSE> t
        = select_columns<E, T> (SPARSE (a.transpose ()), s, nargout > 1);
      r (0) = kept (SPARSE (t.b.transpose ()));
      if (nargout > 1)
        r (1) = t.i.transpose ();
      return r;
    }
  sparse_selection<SPARSE> t = select_columns<E, T> (a, s, nargout > 1);
  r (0) = kept (t.b);
  if (nargout > 1)
    r (1) = t.i;
  return r;
}

template <Extreme E>
octave_value_list select_by_class (const char *cmd, const octave_value& a,
                                   const selection& s, int nargout)
{
  if (a.issparse ())
    {
      if (a.islogical ())
        return select_sparse<E, bool> (cmd, a.sparse_bool_matrix_value (), s,
                                       nargout);
      if (a.iscomplex ())
        return select_sparse<E, Complex> (cmd, a.sparse_complex_matrix_value (),
                                          s, nargout);
      return select_sparse<E, double> (cmd, a.sparse_matrix_value (), s,
                                       nargout);
    }
  switch (a.builtin_type ())
    {
    case btyp_double:
      return select_full<E, double> (cmd, a.array_value (), s, nargout);
    case btyp_complex:
      return select_full<E, Complex> (cmd, a.complex_array_value (), s,
                                      nargout);
    case btyp_float:
      return select_full<E, float> (cmd, a.float_array_value (), s, nargout);
    case btyp_float_complex:
      return select_full<E, FloatComplex> (cmd, a.float_complex_array_value (),
                                           s, nargout);
    case btyp_int8:
      return select_full<E, int8_t> (cmd, a.int8_array_value (), s, nargout);
    case btyp_int16:
      return select_full<E, int16_t> (cmd, a.int16_array_value (), s, nargout);
    case btyp_int32:
      return select_full<E, int32_t> (cmd, a.int32_array_value (), s, nargout);
    case btyp_int64:
      return select_full<E, int64_t> (cmd, a.int64_array_value (), s, nargout);
    case btyp_uint8:
      return select_full<E, uint8_t> (cmd, a.uint8_array_value (), s, nargout);
    case btyp_uint16:
      return select_full<E, uint16_t> (cmd, a.uint16_array_value (), s,
                                       nargout);
    case btyp_uint32:
      return select_full<E, uint32_t> (cmd, a.uint32_array_value (), s,
                                       nargout);
    case btyp_uint64:
      return select_full<E, uint64_t> (cmd, a.uint64_array_value (), s,
                                       nargout);
    case btyp_bool:
      return select_full<E, bool> (cmd, a.bool_array_value (), s, nargout);
    case btyp_char:
      return select_full<E, char> (cmd, a.char_array_value (), s, nargout,
                                   a.is_dq_string () ? '"' : '\'');
    default:
      refuse (cmd, "badA",
              "%s: A must be a numeric, logical or char array, "
              "not %s.",
              a.class_name ().c_str ());
    }
}

// The whole command: checks, then the results.
template <Extreme E>
octave_value_list select_command (const char *cmd,
                                  const octave_value_list& args, int nargout)
{
  const selection s = parse_selection (cmd, args, nargout);
  try
    {
      return select_by_class<E> (cmd, args (0), s, nargout);
    }
  catch (const std::bad_alloc&)
    {
      refuse (cmd, "outOfMemory", "%s: out of memory for the results.");
    }
}

}  // namespace pairheap

#endif
