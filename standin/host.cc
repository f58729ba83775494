// The stand-in: its arrays, the array operations over them (mx...),
// and the frame of one plug-in call.  The extension operations (mex...) are
// in extension.cc.

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "call.h"
#include "loader.h"
#include "mex.h"

// mingw's setjmp on 64-bit Windows records the frame, which makes longjmp
// unwind the plug-in's frames with the system's unwinder; without it,
// longjmp is the plain register restore it is on the other targets.
#if defined(_WIN64) && defined(__MINGW32__)
#define STANDIN_SETJMP(buf) _setjmp((buf), nullptr)
#else
// A macro rather than a helper function, because a jmp_buf may only be jumped to while the
// function that called setjmp is still running; expanded in place, that function is in_frame.
#define STANDIN_SETJMP(buf) setjmp(buf)
#endif

namespace standin {
namespace {

// Largest single allocation the stand-in grants (mxCalloc, mxCreateSparse);
// larger requests end the call as an out-of-memory error would.
constexpr size_t kMaxBytes = size_t{1} << 30;

// Result slots handed out beyond the max(nlhs, 1) a host provides, so that
// a write past the provided slots is seen instead of corrupting memory.
constexpr int kGuardSlots = 4;

// The call running on this thread, or null between calls. in_frame sets and clears it and owns the
// object it points to; everything else reaches it through running.
thread_local Call *current = nullptr;

// Formats in two passes: the first measures the text, the second writes it. A formatting error
// (negative length) gives an empty string.
std::string vformat(const char *format, va_list args) {
  va_list again;
  // The measuring pass uses up the list it is given, so it works on a copy and leaves args for the
  // writing pass.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, again);
  va_end(again);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  // The size passed counts the terminating NUL, which lands on the string's own terminator. For
  // "%d items" with 12 the length is 8 and the limit 9; a limit of 8 would cut off the last
  // letter.
  std::vsnprintf(text.data(), text.size() + 1, format, args);
  return text;
}

}  // namespace

Call &running(const char *op) {
  // There is no frame to jump back to here, so an error cannot be raised in the usual way and the
  // process ends.
  if (current == nullptr) {
    std::fprintf(stderr, "standin: %s outside a plug-in call\n", op);
    std::abort();
  }
  return *current;
}

void raise(const char *format, ...) {
  Call &call = running("an error");
  va_list args;
  va_start(args, format);
  // The text must be stored before the jump, since the arguments may point into frames that the
  // jump abandons. The temporary string is gone by the end of this statement, so the jump skips no
  // destructor here.
  call.error = vformat(format, args);
  va_end(args);
  // Makes the setjmp in in_frame return 1, so that it skips the body and goes on to collect what
  // the call left.
  std::longjmp(call.frame, 1);
}

namespace {

// A misuse that would reach memory the plug-in was not given: recorded, and
// the call ends instead.  printf conventions, as raise.
[[noreturn]] void fault(const char *format, ...)
    __attribute__((format(printf, 1, 2)));

void fault(const char *format, ...) {
  Call &call = running("a fault");
  va_list args;
  va_start(args, format);
  call.faults.push_back(vformat(format, args));
  va_end(args);
  // The text goes through "%s" so that a percent sign in it is not read as a conversion. The
  // pointer stays valid because raise adds nothing to faults.
  raise("standin: %s", call.faults.back().c_str());
}

// True for char and logical as well, which have element values but do not count as numeric;
// callers that need that distinction, such as mxIsNumeric, exclude the two themselves.
bool has_numeric_data(Class c) {
  return c != Class::kCell && c != Class::kStruct &&
         c != Class::kFunctionHandle;
}

// Bytes per element, by which numeric lays out raw; 0 for the classes that have no element values.
size_t element_size(Class c) {
  switch (c) {
    case Class::kInt8:
    case Class::kUint8:
    case Class::kLogical:
      return 1;
    case Class::kInt16:
    case Class::kUint16:
    case Class::kChar:
      return 2;
    case Class::kSingle:
    case Class::kInt32:
    case Class::kUint32:
      return 4;
    case Class::kDouble:
    case Class::kInt64:
    case Class::kUint64:
      return 8;
    default:
      return 0;
  }
}

template <class T>
void put_integer(double v, unsigned char *dst) {
  T out;
  if (std::isnan(v)) {
    out = 0;
  } else {
    const double r = std::round(v);
    // Both bounds are exact doubles: min is 0 or -2^digits, and the first
    // value above max is 2^digits.
    const double lo = static_cast<double>(std::numeric_limits<T>::min());
    // Compared with >= because the largest 64-bit integers have no exact double: the maximum of
    // int64_t would round up to 2^63, and a test against it with > would let 2^63 through to the
    // cast.
    const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (r < lo)
      out = std::numeric_limits<T>::min();
    else if (r >= hi)
      out = std::numeric_limits<T>::max();
    else
      out = static_cast<T>(r);
  }
  // Copied bytewise because dst points into a byte vector, which is not an object of type T.
  std::memcpy(dst, &out, sizeof out);
}

// The inverse of put_integer for values a double can hold exactly; 64-bit integers beyond 2^53 in
// magnitude may come back rounded.
template <class T>
double get_integer(const unsigned char *src) {
  T v;
  std::memcpy(&v, src, sizeof v);
  return static_cast<double>(v);
}

// Writes one element in the layout that decode reads. Double and char have no case, as their
// values are kept in re and text rather than in raw bytes.
void encode(Class c, double v, unsigned char *dst) {
  switch (c) {
    case Class::kSingle: {
      const float f = static_cast<float>(v);
      std::memcpy(dst, &f, sizeof f);
      break;
    }
    case Class::kLogical:
      // Any nonzero value, NaN included, is stored as 1, so equal logical values have equal bytes.
      dst[0] = v != 0;
      break;
    case Class::kInt8:
      put_integer<int8_t>(v, dst);
      break;
    case Class::kUint8:
      put_integer<uint8_t>(v, dst);
      break;
    case Class::kInt16:
      put_integer<int16_t>(v, dst);
      break;
    case Class::kUint16:
      put_integer<uint16_t>(v, dst);
      break;
    case Class::kInt32:
      put_integer<int32_t>(v, dst);
      break;
    case Class::kUint32:
      put_integer<uint32_t>(v, dst);
      break;
    case Class::kInt64:
      put_integer<int64_t>(v, dst);
      break;
    case Class::kUint64:
      put_integer<uint64_t>(v, dst);
      break;
    default:
      throw std::invalid_argument("standin: no element encoding");
  }
}

// Reads one element from raw storage. mxGetScalar takes double and char values from their own
// vectors before it comes here.
double decode(Class c, const unsigned char *src) {
  switch (c) {
    case Class::kSingle: {
      float f;
      std::memcpy(&f, src, sizeof f);
      return f;
    }
    case Class::kLogical:
      return src[0] != 0;
    case Class::kInt8:
      return get_integer<int8_t>(src);
    case Class::kUint8:
      return get_integer<uint8_t>(src);
    case Class::kInt16:
      return get_integer<int16_t>(src);
    case Class::kUint16:
      return get_integer<uint16_t>(src);
    case Class::kInt32:
      return get_integer<int32_t>(src);
    case Class::kUint32:
      return get_integer<uint32_t>(src);
    case Class::kInt64:
      return get_integer<int64_t>(src);
    case Class::kUint64:
      return get_integer<uint64_t>(src);
    default:
      return 0;
  }
}

// Shared shape check of the builders. Negative sizes are refused first, as the casts would turn
// them into huge counts. Zero rows or columns are allowed and need an empty value list.
size_t checked_count(int32_t rows, int32_t cols, size_t values) {
  if (rows < 0 || cols < 0)
    throw std::invalid_argument("standin: negative array size");
  const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(cols);
  if (count != values)
    throw std::invalid_argument("standin: value count is not rows*cols");
  return count;
}

// Sets class and shape only. The caller must fill the storage that belongs to the class: re and im
// for double, text for char, raw and raw_im for the other classes with element values.
ArrayPtr make(Class c, int32_t rows, int32_t cols) {
  ArrayPtr a(new mxArray);
  a->cls = c;
  a->rows = rows;
  a->cols = cols;
  return a;
}

// Hands ownership to the running call and returns a plain pointer for the plug-in. The pointer
// stays valid while created grows, since only the owning handle moves. The array lives until
// mxDestroyArray, the end of the call, or, if stored in a result slot, as long as the Outcome.
mxArray *adopt(ArrayPtr a) {
  mxArray *p = a.get();
  running("array creation").created.push_back(std::move(a));
  return p;
}

// Appends code point cp as UTF-8.
void append_utf8(std::string &out, uint32_t cp) {
  // The lead byte tells the length and each later byte carries six bits. U+00E9 takes the two-byte
  // branch: 0xE9 >> 6 is 3, giving C3, and the low six bits 0x29 give A9.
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
    // A high surrogate counts as a pair only if a low one follows; the bounds test comes first so
    // that units[k + 1] exists.
    if (cp >= 0xD800 && cp < 0xDC00 && k + 1 < units.size() &&
        units[k + 1] >= 0xDC00 && units[k + 1] < 0xE000) {
      // Each half carries ten bits above 0x10000. For D83D DE00 that is 0x10000 + (0x3D << 10) +
      // 0x200 = 0x1F600. The extra step of k keeps the low half from being read again as unpaired.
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

// Called first by the accessors that give out element data, so a refused request is counted too.
// Size and class queries do not come through here. Only a size-only array needs a running call,
// because fault does.
void count_request(const mxArray *a, const char *op) {
  ++a->data_requests;
  if (a->size_only) fault("%s on an array that only reports its size", op);
}

// Every class with the name mxGetClassName gives and the id mxGetClassID
// gives, in one place so that the two never disagree.
struct ClassInfo {
  Class cls;
  const char *name;
  mxClassID id;
};
// Static storage, so the name pointers that class_name and mxGetClassName return stay valid for
// the whole program.
constexpr ClassInfo kClasses[] = {
    {Class::kDouble, "double", mxDOUBLE_CLASS},
    {Class::kSingle, "single", mxSINGLE_CLASS},
    {Class::kInt8, "int8", mxINT8_CLASS},
    {Class::kUint8, "uint8", mxUINT8_CLASS},
    {Class::kInt16, "int16", mxINT16_CLASS},
    {Class::kUint16, "uint16", mxUINT16_CLASS},
    {Class::kInt32, "int32", mxINT32_CLASS},
    {Class::kUint32, "uint32", mxUINT32_CLASS},
    {Class::kInt64, "int64", mxINT64_CLASS},
    {Class::kUint64, "uint64", mxUINT64_CLASS},
    {Class::kLogical, "logical", mxLOGICAL_CLASS},
    {Class::kChar, "char", mxCHAR_CLASS},
    {Class::kCell, "cell", mxCELL_CLASS},
    {Class::kStruct, "struct", mxSTRUCT_CLASS},
    {Class::kFunctionHandle, "function_handle", mxFUNCTION_CLASS},
};

// Null for a value not in the table; class_name and mxGetClassID turn that into "unknown" and
// mxUNKNOWN_CLASS.
const ClassInfo *info_of(Class c) {
  for (const ClassInfo &i : kClasses)
    if (i.cls == c) return &i;
  return nullptr;
}

}  // namespace

const char *class_name(Class c) {
  const ClassInfo *i = info_of(c);
  return i != nullptr ? i->name : "unknown";
}

ArrayPtr matrix(int32_t rows, int32_t cols, std::vector<double> column_major) {
  checked_count(rows, cols, column_major.size());
  ArrayPtr a = make(Class::kDouble, rows, cols);
  a->re = std::move(column_major);
  return a;
}

ArrayPtr column(std::vector<double> values) {
  // The size is read before the move, which may leave values empty.
  const auto rows = static_cast<int32_t>(values.size());
  return matrix(rows, 1, std::move(values));
}

ArrayPtr scalar(double value) { return matrix(1, 1, {value}); }

// Both parts must fill the whole shape. The array is marked complex even if every imaginary value
// is zero.
ArrayPtr complex_matrix(int32_t rows, int32_t cols, std::vector<double> re,
                        std::vector<double> im) {
  checked_count(rows, cols, re.size());
  checked_count(rows, cols, im.size());
  ArrayPtr a = make(Class::kDouble, rows, cols);
  a->complex = true;
  a->re = std::move(re);
  a->im = std::move(im);
  return a;
}

// Builds compressed columns: the entries of column j are those from jc[j] up to jc[j + 1]. A 2x2
// array given as {0, 5, 7, 0} yields jc {0, 1, 2}, ir {1, 0} and re {5, 7}. Row numbers rise
// within a column, which mxGetScalar relies on.
ArrayPtr sparse_matrix(int32_t rows, int32_t cols,
                       std::vector<double> column_major) {
  checked_count(rows, cols, column_major.size());
  ArrayPtr a = make(Class::kDouble, rows, cols);
  a->sparse = true;
  a->jc.push_back(0);
  for (int32_t j = 0; j < cols; ++j) {
    for (int32_t i = 0; i < rows; ++i) {
      const double v = column_major[static_cast<size_t>(j) * rows + i];
      // NaN compares unequal to zero and is stored; negative zero is dropped like any other zero.
      if (v != 0) {
        a->ir.push_back(i);
        a->re.push_back(v);
      }
    }
    a->jc.push_back(static_cast<mwIndex>(a->ir.size()));
  }
  // With no nonzeros, one unused entry keeps ir and re from being empty. It is added after jc is
  // complete, so jc still says that no column has entries; the count of stored values is the last
  // jc, not the length of ir.
  if (a->re.empty()) {
    a->ir.push_back(0);
    a->re.push_back(0);
  }
  return a;
}

// Doubles go to the builders that keep them in re and im; the other classes are encoded into raw
// bytes. An empty im means a real array, so one without elements comes out real.
ArrayPtr numeric(Class c, int32_t rows, int32_t cols,
                 std::vector<double> column_major, std::vector<double> im) {
  if (c == Class::kDouble) {
    if (im.empty()) return matrix(rows, cols, std::move(column_major));
    return complex_matrix(rows, cols, std::move(column_major), std::move(im));
  }
  if (!has_numeric_data(c) || c == Class::kChar ||
      (c == Class::kLogical && !im.empty()))
    throw std::invalid_argument("standin: not a numeric class");
  const size_t count = checked_count(rows, cols, column_major.size());
  if (!im.empty()) checked_count(rows, cols, im.size());
  ArrayPtr a = make(c, rows, cols);
  const size_t size = element_size(c);
  // Element k starts at byte k * size: for int16, a 2x1 array takes 4 bytes and its second element
  // starts at byte 2.
  a->raw.resize(count * size);
  for (size_t k = 0; k < count; ++k)
    encode(c, column_major[k], &a->raw[k * size]);
  if (!im.empty()) {
    a->complex = true;
    a->raw_im.resize(count * size);
    for (size_t k = 0; k < count; ++k) encode(c, im[k], &a->raw_im[k * size]);
  }
  return a;
}

// Columns count UTF-16 units, not characters, so a single character written as a surrogate pair
// gives a 1x2 array.
ArrayPtr text(std::u16string row) {
  const auto cols = static_cast<int32_t>(row.size());
  return char_matrix(1, cols, std::move(row));
}

ArrayPtr char_matrix(int32_t rows, int32_t cols, std::u16string column_major) {
  checked_count(rows, cols, column_major.size());
  ArrayPtr a = make(Class::kChar, rows, cols);
  a->text = std::move(column_major);
  return a;
}

// Refuses classes with element values, since it creates no storage and the accessors would then
// find fewer elements than the shape promises.
ArrayPtr opaque(Class c, int32_t rows, int32_t cols) {
  if (has_numeric_data(c))
    throw std::invalid_argument("standin: class has numeric data");
  if (rows < 0 || cols < 0)
    throw std::invalid_argument("standin: negative array size");
  return make(c, rows, cols);
}

// No storage is allocated, so even huge sizes cost nothing. The shape and class queries work as on
// a real array, while a request for data ends the call through count_request.
ArrayPtr size_only(int32_t rows, int32_t cols, Class c, bool sparse,
                   bool complex) {
  if (rows < 0 || cols < 0)
    throw std::invalid_argument("standin: negative array size");
  if (sparse && c != Class::kDouble && c != Class::kLogical)
    throw std::invalid_argument("standin: only double and logical are sparse");
  ArrayPtr a = make(c, rows, cols);
  if (complex &&
      (!has_numeric_data(c) || c == Class::kChar || c == Class::kLogical))
    throw std::invalid_argument("standin: class cannot be complex");
  a->sparse = sparse;
  a->complex = complex;
  a->size_only = true;
  return a;
}

ArrayPtr clone(const mxArray &a) {
  ArrayPtr b(new mxArray(a));
  // The copy starts its own count, so requests made on the original are not charged to it.
  b->data_requests = 0;
  return b;
}

// The array stays owned by the Outcome, so the pointer must not be used after the Outcome is gone.
const mxArray *Outcome::result(int k) const {
  if (k < 0 || static_cast<size_t>(k) >= plhs.size()) return nullptr;
  return plhs[k].get();
}

// Counts accepted arrays: a slot holding an array the call did not create was left null by
// in_frame and reported as a fault instead.
int Outcome::results_stored() const {
  return static_cast<int>(
      std::count_if(plhs.begin(), plhs.end(),
                    [](const ArrayPtr &p) { return p != nullptr; }));
}

namespace {

// Runs body under a setjmp, then sorts out ownership: arrays in result slots pass to the Outcome,
// and the remaining arrays and blocks are released and counted. Normal return, raised error and
// C++ exception all meet after the guarded block, so cleanup is the same for each.
Outcome in_frame(int nlhs, const std::function<void(mxArray **)> &body) {
  if (current != nullptr)
    throw std::logic_error("standin: plug-in calls do not nest");
  // An error comes back to the setjmp below (call.h).  What changes
  // between the two lives outside this frame: the call's state on the heap,
  // the slots in the vector's storage.
  const std::unique_ptr<Call> state(new Call);
  Call &call = *state;
  current = &call;
  const int given = std::max(nlhs, 1);
  // With nlhs 0 the plug-in gets 1 real slot and 4 guard slots; with nlhs 3 it gets 3 and 4. All
  // start null, so a non-null slot was written.
  std::vector<mxArray *> slots(given + kGuardSlots, nullptr);
  // Returns 0 when first passed and 1 when raise jumps back, in which case error is already set
  // and the body is not run again.
  if (STANDIN_SETJMP(call.frame) == 0) {
    try {
      body(slots.data());
    } catch (const std::exception &e) {
      call.error = std::string("standin: plug-in threw: ") + e.what();
      call.faults.push_back(*call.error);
    } catch (...) {
      call.error = "standin: plug-in threw an unknown exception";
      call.faults.push_back(*call.error);
    }
  }
  // Cleared on every way out of the body; otherwise the next call on this thread would be refused
  // as nested and running would return a destroyed object.
  current = nullptr;

  Outcome out;
  out.slots_given = given;
  out.error = std::move(call.error);
  out.error_id = std::move(call.error_id);
  out.plhs.resize(slots.size());
  for (size_t k = 0; k < slots.size(); ++k) {
    if (slots[k] == nullptr) continue;
    // A write to a guard slot is reported, but its array is still handed over below, so a test can
    // inspect it.
    if (static_cast<int>(k) >= given)
      call.faults.push_back("result slot " + std::to_string(k) +
                            " written; an interpreter provides " +
                            std::to_string(given));
    // Slots are matched by address without being dereferenced, as one may hold a pointer to an
    // array already destroyed.
    auto it =
        std::find_if(call.created.begin(), call.created.end(),
                     [&](const ArrayPtr &p) { return p.get() == slots[k]; });
    if (it == call.created.end()) {
      call.faults.push_back("result slot " + std::to_string(k) +
                            " holds an array this call did not create");
      continue;
    }
    out.plhs[k] = std::move(*it);
    // Once claimed, an array is no longer in created, so storing one array in two slots gives it
    // to the first and reports a fault for the second.
    call.created.erase(it);
  }
  // What is left in created belongs to no slot; those arrays are freed when state goes out of
  // scope.
  out.arrays_released = static_cast<int>(call.created.size());
  out.blocks_released = static_cast<int>(call.blocks.size());
  for (void *p : call.blocks) std::free(p);
  out.warnings = std::move(call.warnings);
  out.faults = std::move(call.faults);
  return out;
}

}  // namespace

// Arguments are checked before a frame exists, so these exceptions reach the caller instead of
// being recorded as the plug-in's. The arrays in prhs stay the caller's; a plug-in that returns
// one as a result gets a fault, since the call did not create it.
Outcome call(MexFunction f, int nlhs,
             const std::vector<const mxArray *> &prhs) {
  if (nlhs < 0) throw std::invalid_argument("standin: negative nlhs");
  for (const mxArray *a : prhs)
    if (a == nullptr) throw std::invalid_argument("standin: null argument");
  // The plug-in gets a list of its own, as from a host.
  std::vector<const mxArray *> args(prhs);
  return in_frame(nlhs, [&](mxArray **plhs) {
    f(nlhs, plhs, static_cast<int>(args.size()), args.data());
  });
}

Outcome run(const std::function<void()> &body) {
  // The body never sees the slots, so each array it makes and does not destroy is counted in
  // arrays_released.
  return in_frame(0, [&](mxArray **) { body(); });
}

}  // namespace standin

namespace {

// Bit patterns, so NaN payloads and signed zeros count.
bool same_bits(const std::vector<double> &a, const std::vector<double> &b) {
  // The empty test keeps memcmp from being given the null pointer that an empty vector may return.
  return a.size() == b.size() &&
         (a.empty() ||
          std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace

// data_requests is left out, so reading an array does not make it differ from a clone taken
// earlier.
bool standin_array::operator==(const standin_array &o) const {
  return cls == o.cls && rows == o.rows && cols == o.cols &&
         sparse == o.sparse && complex == o.complex &&
         size_only == o.size_only && same_bits(re, o.re) &&
         same_bits(im, o.im) && ir == o.ir && jc == o.jc && raw == o.raw &&
         raw_im == o.raw_im && text == o.text;
}

using standin::Class;

extern "C" {

mwSize mxGetM(const mxArray *a) { return a->rows; }

mwSize mxGetN(const mxArray *a) { return a->cols; }

bool mxIsSparse(const mxArray *a) { return a->sparse; }

bool mxIsDouble(const mxArray *a) { return a->cls == Class::kDouble; }

bool mxIsComplex(const mxArray *a) { return a->complex; }

bool mxIsNumeric(const mxArray *a) {
  return standin::has_numeric_data(a->cls) && a->cls != Class::kChar &&
         a->cls != Class::kLogical;
}

const char *mxGetClassName(const mxArray *a) {
  return standin::class_name(a->cls);
}

// Asking for doubles of another class ends the call, because the plug-in would read memory that is
// not there. A sparse array gives its stored values, not the full matrix.
double *mxGetPr(const mxArray *a) {
  standin::count_request(a, "mxGetPr");
  if (a->cls != Class::kDouble)
    standin::fault("mxGetPr on an array of class %s, which holds no doubles",
                   mxGetClassName(a));
  return const_cast<double *>(a->re.data());
}

double mxGetScalar(const mxArray *a) {
  standin::count_request(a, "mxGetScalar");
  // This and the next check raise ordinary errors and record no fault. They also guarantee that
  // the reads below find a first element.
  if (!standin::has_numeric_data(a->cls))
    standin::raise("mxGetScalar: a %s array has no numeric value",
                   mxGetClassName(a));
  if (a->rows == 0 || a->cols == 0)
    standin::raise("mxGetScalar: the array is empty");
  if (a->sparse) {  // only double sparse arrays hold data
    // Element (0, 0) is stored only if column 0 has entries and the first is in row 0. The jc test
    // is needed because ir[0] may belong to a later column or be the unused entry of an all-zero
    // array.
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

// Returns 0 if the whole text fitted and 1 if it was cut or refused; a refusal leaves buf
// untouched. For a one-byte, a two-byte and a three-byte character with buflen 4, room is 3: the
// first two are copied, the third is dropped and the result is 1.
int mxGetString_700(const mxArray *a, char *buf, mwSize buflen) {
  standin::count_request(a, "mxGetString");
  if (a->cls != Class::kChar || buf == nullptr || buflen <= 0) return 1;
  // Whole characters only, as many as leave room for the NUL.
  const size_t room = static_cast<size_t>(buflen) - 1;
  size_t used = 0;
  bool whole = true;
  for (const std::string &c : standin::utf8_characters(a->text)) {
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
  return a->sparse ? const_cast<mwIndex *>(a->ir.data()) : nullptr;
}

mwIndex *mxGetJc_700(const mxArray *a) {
  standin::count_request(a, "mxGetJc");
  return a->sparse ? const_cast<mwIndex *>(a->jc.data()) : nullptr;
}

mxArray *mxCreateDoubleScalar(double value) {
  return standin::adopt(standin::scalar(value));
}

// Creates an array with room for nzmax entries and jc all zero, so it reads as all zeros until the
// plug-in fills it in. The checks that may raise come before the array exists, since the jump
// would skip its destructor.
mxArray *mxCreateSparse_700(mwSize m, mwSize n, mwSize nzmax,
                            mxComplexity complexity) {
  standin::running("mxCreateSparse");
  if (m < 0 || n < 0 || nzmax < 0)
    standin::raise("mxCreateSparse: negative size");
  // A request for no entries still gets one, so ir and re are never empty.
  const size_t stored = std::max<size_t>(static_cast<size_t>(nzmax), 1);
  // Bytes per stored value: one double, or two for the real and imaginary parts.
  const size_t value_size = complexity == mxCOMPLEX ? 16 : 8;
  const size_t bytes = (static_cast<size_t>(n) + 1) * sizeof(mwIndex) +
                       stored * (sizeof(mwIndex) + value_size);
  if (bytes > standin::kMaxBytes)
    standin::raise("mxCreateSparse: out of memory");
  standin::ArrayPtr a = standin::make(Class::kDouble, m, n);
  a->sparse = true;
  a->complex = complexity == mxCOMPLEX;
  a->jc.assign(static_cast<size_t>(n) + 1, 0);
  a->ir.assign(stored, 0);
  a->re.assign(stored, 0);
  if (a->complex) a->im.assign(stored, 0);
  return standin::adopt(std::move(a));
}

// The block is recorded in the running call, so one the plug-in never frees is released and
// counted when the call ends.
void *mxCalloc(size_t n, size_t size) {
  standin::Call &call = standin::running("mxCalloc");
  // Dividing the limit avoids computing a product that could overflow; the size test avoids
  // dividing by zero. With size 8, n may be at most 2^27.
  if (size != 0 && n > standin::kMaxBytes / size)
    standin::raise("mxCalloc: out of memory");
  // An empty request still allocates one byte, so a null result can only mean that memory ran out.
  void *p = std::calloc(std::max<size_t>(n * size, 1), 1);
  if (p == nullptr) standin::raise("mxCalloc: out of memory");
  call.blocks.insert(p);
  return p;
}

// A pointer that is not in blocks, including one already freed, is recorded as a fault and left
// alone; the call goes on.
void mxFree(void *p) {
  standin::Call &call = standin::running("mxFree");
  if (p == nullptr) return;
  if (call.blocks.erase(p) == 0) {
    call.faults.push_back("mxFree of memory this call's mxCalloc did not give");
    return;
  }
  std::free(p);
}

}  // extern "C"

// ---- Objects, cells and exit functions, for the pairqueue backend ---------

namespace standin {
namespace {

std::shared_ptr<standin_array> shared(ArrayPtr a) {
  return std::shared_ptr<standin_array>(std::move(a));
}

}  // namespace

std::vector<void (*)(void)> &exit_functions() {
  // One list for the whole process, unlike the per-call state, since registered functions outlive
  // the call that registered them.
  static std::vector<void (*)(void)> functions;
  return functions;
}

// A non-empty object_class is what marks an object; the class queries and data accessors test it
// before the underlying struct class. Property values must not be null, as mxGetProperty
// dereferences the one it finds.
ArrayPtr object(const std::string &class_name,
                std::vector<std::pair<std::string, ArrayPtr>> properties,
                int32_t rows, int32_t cols) {
  if (class_name.empty())
    throw std::invalid_argument("standin: an object needs a class name");
  ArrayPtr a = opaque(Class::kStruct, rows, cols);
  a->object_class = class_name;
  for (auto &p : properties)
    a->properties.emplace_back(p.first, shared(std::move(p.second)));
  return a;
}

ArrayPtr objects(std::vector<ArrayPtr> elements, int32_t rows, int32_t cols) {
  if (elements.empty() ||
      static_cast<size_t>(rows) * static_cast<size_t>(cols) != elements.size())
    throw std::invalid_argument("standin: rows x cols objects, at least one");
  // The class comes from the first element, and a first element that is not an object has an empty
  // class name, which object refuses. The properties stay with the elements.
  ArrayPtr a = object(elements[0]->object_class, {}, rows, cols);
  for (auto &e : elements) {
    if (e->object_class != a->object_class || e->rows != 1 || e->cols != 1)
      throw std::invalid_argument("standin: objects of one class, one each");
    a->elements.push_back(shared(std::move(e)));
  }
  return a;
}

ArrayPtr cell(std::vector<ArrayPtr> elements) {
  ArrayPtr a = opaque(Class::kCell, 1, static_cast<int32_t>(elements.size()));
  for (auto &e : elements) a->elements.push_back(shared(std::move(e)));
  return a;
}

// Replaces the value if the name exists and appends it otherwise. Values already fetched through
// mxGetProperty are copies and do not change.
void set_property(mxArray &object, const std::string &name, ArrayPtr value) {
  if (object.object_class.empty())
    throw std::invalid_argument("standin: properties belong to objects");
  for (auto &p : object.properties) {
    if (p.first == name) {
      p.second = shared(std::move(value));
      return;
    }
  }
  object.properties.emplace_back(name, shared(std::move(value)));
}

int run_exit_functions() {
  std::vector<void (*)(void)> functions;
  // Emptying the shared list before running anything lets a function register another without
  // disturbing the loop; the new one waits for the next run and is not in the returned count.
  functions.swap(exit_functions());
  for (auto it = functions.rbegin(); it != functions.rend(); ++it) (*it)();
  return static_cast<int>(functions.size());
}

}  // namespace standin

extern "C" {

mxClassID mxGetClassID(const mxArray *a) {
  if (!a->object_class.empty()) return mxUNKNOWN_CLASS;
  const standin::ClassInfo *i = standin::info_of(a->cls);
  return i != nullptr ? i->id : mxUNKNOWN_CLASS;
}

bool mxIsLogical(const mxArray *a) { return a->cls == Class::kLogical; }

bool mxIsChar(const mxArray *a) { return a->cls == Class::kChar; }

bool mxIsCell(const mxArray *a) { return a->cls == Class::kCell; }

// Gives the element itself, still owned by the cell, so the plug-in must not destroy it or store
// it as a result; either would be recorded as a fault. A wrong class or index gives null.
mxArray *mxGetCell(const mxArray *a, mwIndex index) {
  if (a->cls != Class::kCell || index < 0 ||
      static_cast<size_t>(index) >= a->elements.size())
    return nullptr;
  return a->elements[static_cast<size_t>(index)].get();
}

bool mxIsClass(const mxArray *a, const char *name) {
  if (name == nullptr) return false;
  if (!a->object_class.empty()) return a->object_class == name;
  return std::strcmp(standin::class_name(a->cls), name) == 0;
}

size_t mxGetNumberOfElements(const mxArray *a) {
  // Widened before multiplying, as the product of two 32-bit sizes can exceed 32 bits.
  return static_cast<size_t>(a->rows) * static_cast<size_t>(a->cols);
}

// Points at the real part in the class's own storage. Unlike mxGetPr it answers null, not a fault,
// for objects and classes without element values.
void *mxGetData(const mxArray *a) {
  standin::count_request(a, "mxGetData");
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
      return const_cast<unsigned char *>(a->raw.data());
  }
}

mxChar *mxGetChars(const mxArray *a) {
  standin::count_request(a, "mxGetChars");
  if (a->cls != Class::kChar || !a->object_class.empty()) return nullptr;
  return const_cast<char16_t *>(a->text.data());
}

// Each successful request makes a new copy owned by the running call, so the plug-in may change,
// return or destroy it without touching the object. An unknown name or bad index gives null and no
// fault.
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

mxArray *mxDuplicateArray(const mxArray *a) {
  standin::running("mxDuplicateArray");
  return standin::adopt(standin::clone(*a));
}

mxArray *mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity complexity) {
  // Asked first so that, outside a call, the abort message names this operation rather than the
  // general one in adopt.
  standin::running("mxCreateDoubleMatrix");
  if (m < 0 || n < 0) standin::raise("mxCreateDoubleMatrix: negative size");
  const size_t count = static_cast<size_t>(m) * static_cast<size_t>(n);
  // The limit is 2^27 elements for each part: 16384 x 8192 is just granted. The array is built
  // only after this check, because raise would skip its destructor.
  if (count > standin::kMaxBytes / sizeof(double))
    standin::raise("mxCreateDoubleMatrix: out of memory");
  standin::ArrayPtr a = standin::make(Class::kDouble, m, n);
  a->re.assign(count, 0.0);
  if (complexity == mxCOMPLEX) {
    a->complex = true;
    a->im.assign(count, 0.0);
  }
  return standin::adopt(std::move(a));
}

mxArray *mxCreateLogicalScalar(mxLogical value) {
  standin::running("mxCreateLogicalScalar");
  standin::ArrayPtr a = standin::make(Class::kLogical, 1, 1);
  // Normalised to 0 or 1, as encode does, so that equality, which compares raw bytes, agrees with
  // arrays made by numeric.
  a->raw.assign(1, value != 0);
  return standin::adopt(std::move(a));
}

// Only arrays the running call owns can be destroyed. An argument, a cell's element or an array
// destroyed before is not in created, so it is left alone and recorded as a fault, and the call
// goes on.
void mxDestroyArray(mxArray *a) {
  standin::Call &call = standin::running("mxDestroyArray");
  if (a == nullptr) return;
  auto it =
      std::find_if(call.created.begin(), call.created.end(),
                   [&](const standin::ArrayPtr &p) { return p.get() == a; });
  if (it == call.created.end()) {
    call.faults.push_back(
        "mxDestroyArray of an array this call did not create");
    return;
  }
  call.created.erase(it);
}

}  // extern "C"
