// The array operations (mx...) that plug-ins call, over the arrays of
// array.h, inside the frame of the running call (frame.h).  On Windows they
// make libmx.dll, beside the extension operations of libmex.dll
// (extension.cc), as the plug-ins import them.

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "array.h"
#include "format.h"
#include "frame.h"
#include "mex.h"

namespace standin {
namespace {

// Largest single allocation the stand-in grants (mxCalloc, mxCreateSparse,
// mxCreateDoubleMatrix); larger requests end the call as an out-of-memory
// error would.
constexpr size_t kMaxBytes = size_t{1} << 30;

// A misuse that would reach memory the plug-in was not given: recorded, and
// the call ends instead.  printf conventions, as raise.
[[noreturn]] void fault(const char *format, ...)
    __attribute__((format(printf, 1, 2)));

void fault(const char *format, ...) {
  Call &call = running("a fault");
  va_list args;
  va_start(args, format);
  // The message is formatted into the call's own list before raising. The jump out of raise runs
  // no destructors, so a local std::string holding the text here would leak.
  call.faults.push_back(vformat(format, args));
  va_end(args);
  // The finished text goes through %s because it may itself contain percent signs, which would
  // otherwise be read as conversions.
  raise("standin: %s", call.faults.back().c_str());
}

void count_request(const mxArray *a, const char *op) {
  // The count goes up before the size_only test, so a refused request is counted too. The data
  // accessors below call this first, ahead of their own class checks.
  ++a->data_requests;
  if (a->size_only) fault("%s on an array that only reports its size", op);
}

// The size of an array that a creator is given along ndim dimensions, as
// a matrix: the stand-in models no more than two.
struct Size {
  mwSize rows, cols;
};
Size matrix_size(mwSize ndim, const mwSize *dims) {
  // Missing dimensions count as 1: ndim 0 gives 1 x 1, and ndim 1 with dims {4} gives 4 x 1. dims
  // must hold at least ndim values.
  Size s{ndim > 0 ? dims[0] : 1, ndim > 1 ? dims[1] : 1};
  // Signs are checked along all dimensions before the extra ones are compared with 1, so {2, 3,
  // -1} is reported as a negative size and {2, 3, 4} as too many dimensions.
  for (mwSize d = 0; d < ndim; ++d)
    if (dims[d] < 0) raise("negative size");
  for (mwSize d = 2; d < ndim; ++d)
    if (dims[d] != 1)
      raise("arrays of more than two dimensions are not modelled");
  return s;
}

// The running call owns what an operation made, until a result slot takes
// it or the call ends.
mxArray *adopt(ArrayPtr a) {
  // The raw pointer is taken first because the move leaves a empty. It stays valid as the list
  // grows, since the list moves the owners and not the arrays they point to.
  mxArray *p = a.get();
  running("array creation").created.push_back(std::move(a));
  return p;
}

// Appends code point cp as UTF-8.
void append_utf8(std::string &out, uint32_t cp) {
  // The branches pick one to four bytes by the size of cp. The lead byte carries the highest bits
  // and each following byte six more under the prefix 0x80: U+20AC takes the third branch and
  // becomes E2 82 AC.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The text as a sequence of UTF-8 encoded characters; an unpaired
// surrogate becomes U+FFFD.
std::vector<std::string> utf8_characters(const std::u16string &units) {
  std::vector<std::string> chars;
  for (size_t k = 0; k < units.size(); ++k) {
    uint32_t cp = units[k];
    // A high surrogate counts as half of a pair if a low one follows directly; the bounds test
    // must come before units[k + 1] is read. A high surrogate at the end of the text, or a low one
    // on its own, falls to the next branch.
    if (cp >= 0xD800 && cp < 0xDC00 && k + 1 < units.size() &&
        units[k + 1] >= 0xDC00 && units[k + 1] < 0xE000) {
      // Each half gives ten bits above 0x10000: D83D DE00 yields 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600. The extra ++k then skips the low half, so the pair makes one character.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[k + 1] - 0xDC00);
      ++k;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    std::string c;
    append_utf8(c, cp);
    chars.push_back(std::move(c));
  }
  return chars;
}

}  // namespace
}  // namespace standin

using standin::Class;

extern "C" {

// ---- Shape and class ----

mwSize mxGetM(const mxArray *a) { return a->rows; }

mwSize mxGetN(const mxArray *a) { return a->cols; }

mwSize mxGetNumberOfDimensions(const mxArray *) { return 2; }

// The sizes are copied into storage inside the array at each call, so the returned pointer needs
// no release and lasts as long as the array does.
const mwSize *mxGetDimensions(const mxArray *a) {
  a->dims[0] = a->rows;
  a->dims[1] = a->cols;
  return a->dims;
}

size_t mxGetNumberOfElements(const mxArray *a) {
  // Both factors are widened before multiplying, because the product can exceed a 32-bit mwSize:
  // 50000 x 50000 is 2500000000. For a sparse array this counts all positions, not the stored
  // entries.
  return static_cast<size_t>(a->rows) * static_cast<size_t>(a->cols);
}

bool mxIsSparse(const mxArray *a) { return a->sparse; }

bool mxIsComplex(const mxArray *a) { return a->complex; }

bool mxIsDouble(const mxArray *a) { return a->cls == Class::kDouble; }

bool mxIsLogical(const mxArray *a) { return a->cls == Class::kLogical; }

bool mxIsChar(const mxArray *a) { return a->cls == Class::kChar; }

bool mxIsCell(const mxArray *a) { return a->cls == Class::kCell; }

bool mxIsNumeric(const mxArray *a) {
  // Char and logical are excluded by name, whereas mxGetScalar tests has_numeric_data alone and so
  // can read a value from arrays that are not numeric here.
  return standin::has_numeric_data(a->cls) && a->cls != Class::kChar &&
         a->cls != Class::kLogical;
}

bool mxIsClass(const mxArray *a, const char *name) {
  if (name == nullptr) return false;
  // For an object its own class name decides and the comparison with the built-in name is never
  // reached.
  if (!a->object_class.empty()) return a->object_class == name;
  return std::strcmp(standin::class_name(a->cls), name) == 0;
}

const char *mxGetClassName(const mxArray *a) {
  return standin::class_name(a->cls);
}

mxClassID mxGetClassID(const mxArray *a) {
  if (!a->object_class.empty()) return mxUNKNOWN_CLASS;
  return standin::class_id(a->cls);
}

// ---- Data ----

double *mxGetPr(const mxArray *a) {
  standin::count_request(a, "mxGetPr");
  if (a->cls != Class::kDouble)
    standin::fault("mxGetPr on an array of class %s, which holds no doubles",
                   mxGetClassName(a));
  return const_cast<double *>(a->re.data());
}

void *mxGetData(const mxArray *a) {
  standin::count_request(a, "mxGetData");
  // This test comes before the switch because an object also has a cls, which could otherwise
  // select one of the buffers below.
  if (!a->object_class.empty()) return nullptr;
  switch (a->cls) {
    case Class::kDouble:
      return const_cast<double *>(a->re.data());
    case Class::kChar:
      return const_cast<char16_t *>(a->text.data());
    case Class::kCell:
    case Class::kStruct:
    case Class::kFunctionHandle:
      return nullptr;
    default:
      // The remaining classes, logical among them, keep their elements as encoded bytes in raw,
      // while doubles live in re and characters in text. Code that adds a class must fill the
      // buffer this switch returns for it.
      return const_cast<unsigned char *>(a->raw.data());
  }
}

mxChar *mxGetChars(const mxArray *a) {
  standin::count_request(a, "mxGetChars");
  if (a->cls != Class::kChar || !a->object_class.empty()) return nullptr;
  return const_cast<char16_t *>(a->text.data());
}

double mxGetScalar(const mxArray *a) {
  standin::count_request(a, "mxGetScalar");
  if (!standin::has_numeric_data(a->cls))
    standin::raise("mxGetScalar: a %s array has no numeric value",
                   mxGetClassName(a));
  // Emptiness is tested before any buffer is read, since the code below takes element 0 without a
  // further check. For a sparse array it also guarantees a first column, so jc[1] exists.
  if (a->rows == 0 || a->cols == 0)
    standin::raise("mxGetScalar: the array is empty");
  if (a->sparse) {  // only double sparse arrays hold data
    // jc[1] is the number of entries stored in the first column, and ir[0] is the row of the first
    // of them. With jc[1] = 2 and ir = {0, 3} the element at the top left is re[0]; with ir = {1,
    // 3} it is an implicit zero. The count is tested first because ir[0] is meaningless in a
    // column without entries.
    const bool stored = a->jc[1] > 0 && a->ir[0] == 0;
    if (!stored) return 0;
    return a->re[0];
  }
  switch (a->cls) {
    case Class::kDouble:
      return a->re[0];
    case Class::kChar:
      return a->text[0];
    default:
      return standin::decode(a->cls, a->raw.data());
  }
}

int mxGetString_700(const mxArray *a, char *buf, mwSize buflen) {
  standin::count_request(a, "mxGetString");
  // These cases return 1 and leave buf untouched, so a caller must check the result before reading
  // it.
  if (a->cls != Class::kChar || buf == nullptr || buflen <= 0) return 1;
  // Whole characters only, as many as leave room for the NUL.
  const size_t room = static_cast<size_t>(buflen) - 1;
  size_t used = 0;
  bool whole = true;
  for (const std::string &c : standin::utf8_characters(a->text)) {
    // Copying stops at the first character that does not fit, so the buffer holds an unbroken
    // prefix and no partial UTF-8 sequence. With buflen 4 and the text "a", U+00E9, "z", the first
    // two use 1 + 2 = 3 bytes, "z" is dropped and the result is 1, with the buffer still
    // terminated.
    if (used + c.size() > room) {
      whole = false;
      break;
    }
    std::memcpy(buf + used, c.data(), c.size());
    used += c.size();
  }
  buf[used] = '\0';
  return whole ? 0 : 1;
}

mwIndex *mxGetIr_700(const mxArray *a) {
  standin::count_request(a, "mxGetIr");
  // A full array has no index vectors and yields null. In a sparse one, entry k lies in row ir[k],
  // and ir runs parallel to the values in re.
  return a->sparse ? const_cast<mwIndex *>(a->ir.data()) : nullptr;
}

mwIndex *mxGetJc_700(const mxArray *a) {
  standin::count_request(a, "mxGetJc");
  // The entries of column j are those from jc[j] up to but not including jc[j + 1], which is why
  // mxCreateSparse gives jc one element more than there are columns.
  return a->sparse ? const_cast<mwIndex *>(a->jc.data()) : nullptr;
}

// ---- Cells and objects ----

mxArray *mxGetCell(const mxArray *a, mwIndex index) {
  // The sign is checked before the cast, since a negative index would turn into a huge size_t.
  // Unlike mxGetProperty, the result is not a copy and is not adopted, so passing it to
  // mxDestroyArray is recorded as a fault.
  if (a->cls != Class::kCell || index < 0 ||
      static_cast<size_t>(index) >= a->elements.size())
    return nullptr;
  return a->elements[static_cast<size_t>(index)].get();
}

mxArray *mxGetProperty(const mxArray *a, mwIndex index, const char *name) {
  standin::running("mxGetProperty");
  if (a->object_class.empty() || name == nullptr || index < 0 ||
      static_cast<size_t>(index) >= mxGetNumberOfElements(a))
    return nullptr;
  // An array made by standin::objects holds its elements; in any other
  // only the first element carries properties.
  const mxArray *element = a;
  if (!a->elements.empty())
    element = a->elements[static_cast<size_t>(index)].get();
  else if (index != 0)
    return nullptr;
  for (const auto &p : element->properties)
    if (p.first == name) return standin::adopt(standin::clone(*p.second));
  return nullptr;
}

// ---- Arrays made and destroyed ----

mxArray *mxCreateDoubleScalar(double value) {
  return standin::adopt(standin::scalar(value));
}

mxArray *mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity complexity) {
  standin::running("mxCreateDoubleMatrix");
  if (m < 0 || n < 0) standin::raise("mxCreateDoubleMatrix: negative size");
  const size_t count = static_cast<size_t>(m) * static_cast<size_t>(n);
  // The size is refused before the array is built: raise skips destructors, so an ArrayPtr alive
  // at that point would never free its array. The other creators keep the same order. The limit is
  // 2^30 / 8 = 134217728 elements.
  if (count > standin::kMaxBytes / sizeof(double))
    standin::raise("mxCreateDoubleMatrix: out of memory");
  standin::ArrayPtr a = standin::blank(Class::kDouble, m, n);
  a->re.assign(count, 0.0);
  if (complexity == mxCOMPLEX) {
    a->complex = true;
    a->im.assign(count, 0.0);
  }
  return standin::adopt(std::move(a));
}

mxArray *mxCreateNumericArray(mwSize ndim, const mwSize *dims,
                              mxClassID classid, mxComplexity complexity) {
  standin::running("mxCreateNumericArray");
  if (classid != mxDOUBLE_CLASS)
    standin::raise("mxCreateNumericArray: only double arrays are modelled");
  const standin::Size size = standin::matrix_size(ndim, dims);
  // The size checks and the allocation are left to mxCreateDoubleMatrix, so a request that is too
  // large is reported under that name.
  return mxCreateDoubleMatrix(size.rows, size.cols, complexity);
}

mxArray *mxCreateLogicalArray(mwSize ndim, const mwSize *dims) {
  standin::running("mxCreateLogicalArray");
  const standin::Size size = standin::matrix_size(ndim, dims);
  const size_t count =
      static_cast<size_t>(size.rows) * static_cast<size_t>(size.cols);
  if (count > standin::kMaxBytes)
    standin::raise("mxCreateLogicalArray: out of memory");
  standin::ArrayPtr a = standin::blank(Class::kLogical, size.rows, size.cols);
  a->raw.assign(count, 0);
  return standin::adopt(std::move(a));
}

mxArray *mxCreateLogicalScalar(mxLogical value) {
  standin::running("mxCreateLogicalScalar");
  standin::ArrayPtr a = standin::blank(Class::kLogical, 1, 1);
  // Any nonzero value is stored as 1, so passing 7 gives the same array as passing 1.
  a->raw.assign(1, value != 0);
  return standin::adopt(std::move(a));
}

mxArray *mxCreateSparse_700(mwSize m, mwSize n, mwSize nzmax,
                            mxComplexity complexity) {
  standin::running("mxCreateSparse");
  if (m < 0 || n < 0 || nzmax < 0)
    standin::raise("mxCreateSparse: negative size");
  // At least one slot is kept even for nzmax 0, so ir and re are never empty and their data
  // pointers can be handed out.
  const size_t stored = std::max<size_t>(static_cast<size_t>(nzmax), 1);
  const size_t value_size = complexity == mxCOMPLEX ? 16 : 8;
  // The total covers jc, ir and the values, with 16 bytes per complex entry for its two doubles.
  // For n = 3 and nzmax = 5, real, it is 4 * 4 + 5 * (4 + 8) = 76 bytes.
  const size_t bytes = (static_cast<size_t>(n) + 1) * sizeof(mwIndex) +
                       stored * (sizeof(mwIndex) + value_size);
  if (bytes > standin::kMaxBytes)
    standin::raise("mxCreateSparse: out of memory");
  standin::ArrayPtr a = standin::blank(Class::kDouble, m, n);
  a->sparse = true;
  a->complex = complexity == mxCOMPLEX;
  // An all-zero jc means that no column has entries yet. The length of ir and re is therefore
  // room, not a count; the plug-in fills them and then sets jc to match.
  a->jc.assign(static_cast<size_t>(n) + 1, 0);
  a->ir.assign(stored, 0);
  a->re.assign(stored, 0);
  if (a->complex) a->im.assign(stored, 0);
  return standin::adopt(std::move(a));
}

mxArray *mxDuplicateArray(const mxArray *a) {
  standin::running("mxDuplicateArray");
  return standin::adopt(standin::clone(*a));
}

void mxDestroyArray(mxArray *a) {
  standin::Call &call = standin::running("mxDestroyArray");
  if (a == nullptr) return;
  auto it =
      std::find_if(call.created.begin(), call.created.end(),
                   [&](const standin::ArrayPtr &p) { return p.get() == a; });
  if (it == call.created.end()) {
    // The misuse is recorded without ending the call, unlike fault(): nothing has been released,
    // so the plug-in can go on.
    call.faults.push_back(
        "mxDestroyArray of an array this call did not create");
    return;
  }
  call.created.erase(it);
}

// ---- Memory of the call ----

void *mxCalloc(size_t n, size_t size) {
  standin::Call &call = standin::running("mxCalloc");
  // Dividing the limit by size avoids computing n * size before it is known to fit; the size != 0
  // test guards the division.
  if (size != 0 && n > standin::kMaxBytes / size)
    standin::raise("mxCalloc: out of memory");
  // A request for zero bytes still allocates one, so the result is a real pointer that can be
  // tracked in blocks and given to mxFree.
  void *p = std::calloc(std::max<size_t>(n * size, 1), 1);
  if (p == nullptr) standin::raise("mxCalloc: out of memory");
  call.blocks.insert(p);
  return p;
}

void mxFree(void *p) {
  standin::Call &call = standin::running("mxFree");
  if (p == nullptr) return;
  // The pointer is looked up and removed in one step before it is freed. A second mxFree of the
  // same block therefore finds nothing and is recorded as a fault instead of reaching std::free.
  if (call.blocks.erase(p) == 0) {
    call.faults.push_back("mxFree of memory this call's mxCalloc did not give");
    return;
  }
  std::free(p);
}

}  // extern "C"
