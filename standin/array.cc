// The arrays of the stand-in: their classes, the builders tests use, and
// the comparison of two arrays.

#include "array.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace standin {
namespace {

// Rounds halves away from zero, then saturates: for int8_t, 127.5 rounds to 128, reaches the upper
// bound and is stored as 127, while -128.4 rounds to -128 and fits. The bounds are tested before
// the cast because converting an out-of-range double to an integer is undefined.
template <class T>
void put_integer(double v, unsigned char *dst) {
  T out;
  // NaN has to be caught first: it fails both range comparisons below and would reach the cast.
  if (std::isnan(v)) {
    out = 0;
  } else {
    const double r = std::round(v);
    // Both bounds are exact doubles: min is 0 or -2^digits, and the first
    // value above max is 2^digits.
    const double lo = static_cast<double>(std::numeric_limits<T>::min());
    // For int64_t this is 2^63, whereas converting max() itself to double would round it. Since
    // the bound is one past max, the test on it is >= rather than >.
    const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (r < lo)
      out = std::numeric_limits<T>::min();
    else if (r >= hi)
      out = std::numeric_limits<T>::max();
    else
      out = static_cast<T>(r);
  }
  // Copied bytewise because dst points into a byte vector, which promises neither the alignment
  // nor the type of T.
  std::memcpy(dst, &out, sizeof out);
}

template <class T>
double get_integer(const unsigned char *src) {
  T v;
  std::memcpy(&v, src, sizeof v);
  // 64-bit values beyond 2^53 may be rounded here, so the largest int64 reads back as 2^63.
  return static_cast<double>(v);
}

void put_single(double v, unsigned char *dst) {
  const float f = static_cast<float>(v);
  std::memcpy(dst, &f, sizeof f);
}

double get_single(const unsigned char *src) {
  float f;
  std::memcpy(&f, src, sizeof f);
  return f;
}

// NaN compares unequal to 0, so it is stored as 1.
void put_logical(double v, unsigned char *dst) { dst[0] = v != 0; }

double get_logical(const unsigned char *src) { return src[0] != 0; }

// Every class with the name mxGetClassName gives, the id mxGetClassID gives
// and, for the classes held in raw, the size and the encoding of one
// element, in one place so that they never disagree.
struct ClassInfo {
  Class cls;
  const char *name;
  mxClassID id;
  size_t element_size;  // 0 and no encoding: not held in raw
  // Null also steers the callers: numeric() refuses a class without an encoder, and
  // standin::decode() gives 0 for one without a decoder.
  void (*encode)(double v, unsigned char *dst);
  double (*decode)(const unsigned char *src);
};

// Takes the element size and both converters from the one T, so a row cannot mix widths.
template <class T>
constexpr ClassInfo integer(Class c, const char *name, mxClassID id) {
  return {c, name, id, sizeof(T), put_integer<T>, get_integer<T>};
}

constexpr ClassInfo kClasses[] = {
    {Class::kDouble, "double", mxDOUBLE_CLASS, 0, nullptr, nullptr},
    {Class::kSingle, "single", mxSINGLE_CLASS, sizeof(float), put_single,
     get_single},
    integer<int8_t>(Class::kInt8, "int8", mxINT8_CLASS),
    integer<uint8_t>(Class::kUint8, "uint8", mxUINT8_CLASS),
    integer<int16_t>(Class::kInt16, "int16", mxINT16_CLASS),
    integer<uint16_t>(Class::kUint16, "uint16", mxUINT16_CLASS),
    integer<int32_t>(Class::kInt32, "int32", mxINT32_CLASS),
    integer<uint32_t>(Class::kUint32, "uint32", mxUINT32_CLASS),
    integer<int64_t>(Class::kInt64, "int64", mxINT64_CLASS),
    integer<uint64_t>(Class::kUint64, "uint64", mxUINT64_CLASS),
    {Class::kLogical, "logical", mxLOGICAL_CLASS, sizeof(mxLogical),
     put_logical, get_logical},
    {Class::kChar, "char", mxCHAR_CLASS, 0, nullptr, nullptr},
    {Class::kCell, "cell", mxCELL_CLASS, 0, nullptr, nullptr},
    {Class::kStruct, "struct", mxSTRUCT_CLASS, 0, nullptr, nullptr},
    {Class::kFunctionHandle, "function_handle", mxFUNCTION_CLASS, 0, nullptr,
     nullptr},
};

const ClassInfo *info_of(Class c) {
  for (const ClassInfo &i : kClasses)
    if (i.cls == c) return &i;
  return nullptr;
}

// Returns the element count, or throws unless it equals the number of values; 0 x 5 with no values
// passes. Negative sizes are refused first, since the casts would turn them into huge counts. The
// casts come before the product so that it is not computed in int32_t, which 65536 x 65536 would
// overflow.
size_t checked_count(int32_t rows, int32_t cols, size_t values) {
  if (rows < 0 || cols < 0)
    throw std::invalid_argument("standin: negative array size");
  const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(cols);
  if (count != values)
    throw std::invalid_argument("standin: value count is not rows*cols");
  return count;
}

// Takes over the array from its builder, so that several parents can hold it once their pointer
// lists are copied.
std::shared_ptr<standin_array> shared(ArrayPtr a) {
  return std::shared_ptr<standin_array>(std::move(a));
}

}  // namespace

const char *class_name(Class c) {
  const ClassInfo *i = info_of(c);
  return i != nullptr ? i->name : "unknown";
}

mxClassID class_id(Class c) {
  const ClassInfo *i = info_of(c);
  return i != nullptr ? i->id : mxUNKNOWN_CLASS;
}

// Char and logical count as numeric here, so opaque() refuses them and size_only() has to rule
// them out by name for complex arrays.
bool has_numeric_data(Class c) {
  return c != Class::kCell && c != Class::kStruct &&
         c != Class::kFunctionHandle;
}

double decode(Class c, const unsigned char *element) {
  const ClassInfo *i = info_of(c);
  return i != nullptr && i->decode != nullptr ? i->decode(element) : 0;
}

// Checks nothing and allocates no element storage: callers validate the size first and then fill
// the vectors that suit the class.
ArrayPtr blank(Class c, int32_t rows, int32_t cols) {
  ArrayPtr a(new mxArray);
  a->cls = c;
  a->rows = rows;
  a->cols = cols;
  return a;
}

ArrayPtr matrix(int32_t rows, int32_t cols, std::vector<double> column_major) {
  checked_count(rows, cols, column_major.size());
  ArrayPtr a = blank(Class::kDouble, rows, cols);
  a->re = std::move(column_major);
  return a;
}

ArrayPtr column(std::vector<double> values) {
  // Read before the move: inside the call, the vector could already be emptied when its size is
  // taken.
  const auto rows = static_cast<int32_t>(values.size());
  return matrix(rows, 1, std::move(values));
}

ArrayPtr scalar(double value) { return matrix(1, 1, {value}); }

ArrayPtr complex_matrix(int32_t rows, int32_t cols, std::vector<double> re,
                        std::vector<double> im) {
  checked_count(rows, cols, re.size());
  checked_count(rows, cols, im.size());
  ArrayPtr a = blank(Class::kDouble, rows, cols);
  // Set even if every imaginary part is zero; the flag, not the values, makes the array complex.
  a->complex = true;
  a->re = std::move(re);
  a->im = std::move(im);
  return a;
}

// Scans column by column, so row indices rise within each column, and column j owns entries jc[j]
// up to but not including jc[j+1]. For 2 x 2 values {0, 5, 7, 0}, re is {5, 7}, ir is {1, 0} and
// jc is {0, 1, 2}.
ArrayPtr sparse_matrix(int32_t rows, int32_t cols,
                       std::vector<double> column_major) {
  checked_count(rows, cols, column_major.size());
  ArrayPtr a = blank(Class::kDouble, rows, cols);
  a->sparse = true;
  a->jc.push_back(0);
  for (int32_t j = 0; j < cols; ++j) {
    for (int32_t i = 0; i < rows; ++i) {
      const double v = column_major[static_cast<size_t>(j) * rows + i];
      // Drops negative zero along with zero, but keeps NaN.
      if (v != 0) {
        a->ir.push_back(i);
        a->re.push_back(v);
      }
    }
    a->jc.push_back(static_cast<mwIndex>(a->ir.size()));
  }
  // Keeps at least one stored slot. It is added after jc is complete, so all column starts stay 0
  // and no column claims it.
  if (a->re.empty()) {
    a->ir.push_back(0);
    a->re.push_back(0);
  }
  return a;
}

ArrayPtr numeric(Class c, int32_t rows, int32_t cols,
                 std::vector<double> column_major, std::vector<double> im) {
  // Double goes first because it has no encoder and would be refused below; its values live in re
  // and im, not raw.
  if (c == Class::kDouble) {
    if (im.empty()) return matrix(rows, cols, std::move(column_major));
    return complex_matrix(rows, cols, std::move(column_major), std::move(im));
  }
  const ClassInfo *info = info_of(c);
  if (info == nullptr || info->encode == nullptr ||
      (c == Class::kLogical && !im.empty()))
    throw std::invalid_argument("standin: not a numeric class");
  const size_t count = checked_count(rows, cols, column_major.size());
  if (!im.empty()) checked_count(rows, cols, im.size());
  ArrayPtr a = blank(c, rows, cols);
  const size_t size = info->element_size;
  // Elements are packed without gaps: three int16 values take 6 bytes, and the one at index 2
  // starts at byte 4.
  a->raw.resize(count * size);
  for (size_t k = 0; k < count; ++k)
    info->encode(column_major[k], &a->raw[k * size]);
  if (!im.empty()) {
    a->complex = true;
    a->raw_im.resize(count * size);
    for (size_t k = 0; k < count; ++k)
      info->encode(im[k], &a->raw_im[k * size]);
  }
  return a;
}

ArrayPtr text(std::u16string row) {
  // Counts UTF-16 code units, so a surrogate pair takes two columns and an empty string gives a 1
  // x 0 array.
  const auto cols = static_cast<int32_t>(row.size());
  return char_matrix(1, cols, std::move(row));
}

ArrayPtr char_matrix(int32_t rows, int32_t cols, std::u16string column_major) {
  checked_count(rows, cols, column_major.size());
  ArrayPtr a = blank(Class::kChar, rows, cols);
  a->text = std::move(column_major);
  return a;
}

ArrayPtr opaque(Class c, int32_t rows, int32_t cols) {
  if (has_numeric_data(c))
    throw std::invalid_argument("standin: class has numeric data");
  if (rows < 0 || cols < 0)
    throw std::invalid_argument("standin: negative array size");
  return blank(c, rows, cols);
}

ArrayPtr size_only(int32_t rows, int32_t cols, Class c, bool sparse,
                   bool complex) {
  // Only the signs are checked. The product rows*cols is never formed, so it may exceed what
  // memory could hold.
  if (rows < 0 || cols < 0)
    throw std::invalid_argument("standin: negative array size");
  if (sparse && c != Class::kDouble && c != Class::kLogical)
    throw std::invalid_argument("standin: only double and logical are sparse");
  ArrayPtr a = blank(c, rows, cols);
  if (complex &&
      (!has_numeric_data(c) || c == Class::kChar || c == Class::kLogical))
    throw std::invalid_argument("standin: class cannot be complex");
  a->sparse = sparse;
  a->complex = complex;
  a->size_only = true;
  return a;
}

ArrayPtr clone(const mxArray &a) {
  // Copies the data vectors, but for properties and elements only the pointers, so the nested
  // arrays are the same ones in both copies.
  ArrayPtr b(new mxArray(a));
  b->data_requests = 0;
  return b;
}

ArrayPtr object(const std::string &class_name,
                std::vector<std::pair<std::string, ArrayPtr>> properties,
                int32_t rows, int32_t cols) {
  if (class_name.empty())
    throw std::invalid_argument("standin: an object needs a class name");
  // opaque() supplies the struct class and the check for negative sizes; a non-empty object_class
  // is what then marks the array as an object.
  ArrayPtr a = opaque(Class::kStruct, rows, cols);
  a->object_class = class_name;
  for (auto &p : properties)
    a->properties.emplace_back(p.first, shared(std::move(p.second)));
  return a;
}

ArrayPtr objects(std::vector<ArrayPtr> elements, int32_t rows, int32_t cols) {
  // Negative sizes can wrap to a matching product, as -1 x -1 gives 1, but object() below still
  // refuses them through opaque().
  if (elements.empty() ||
      static_cast<size_t>(rows) * static_cast<size_t>(cols) != elements.size())
    throw std::invalid_argument("standin: rows x cols objects, at least one");
  // Copies the class name into the new array, so the loop can compare against it after the first
  // element has been moved away. An element that is not an object has an empty name, which
  // object() rejects.
  ArrayPtr a = object(elements[0]->object_class, {}, rows, cols);
  for (auto &e : elements) {
    if (e->object_class != a->object_class || e->rows != 1 || e->cols != 1)
      throw std::invalid_argument("standin: objects of one class, one each");
    a->elements.push_back(shared(std::move(e)));
  }
  return a;
}

ArrayPtr cell(std::vector<ArrayPtr> elements) {
  // The size is taken before the loop moves the elements out; an empty list gives a 1 x 0 cell.
  ArrayPtr a = opaque(Class::kCell, 1, static_cast<int32_t>(elements.size()));
  for (auto &e : elements) a->elements.push_back(shared(std::move(e)));
  return a;
}

void set_property(mxArray &object, const std::string &name, ArrayPtr value) {
  if (object.object_class.empty())
    throw std::invalid_argument("standin: properties belong to objects");
  // Replaces the first property of that name in place, and appends a new one only when none
  // matches.
  for (auto &p : object.properties) {
    if (p.first == name) {
      p.second = shared(std::move(value));
      return;
    }
  }
  object.properties.emplace_back(name, shared(std::move(value)));
}

}  // namespace standin

namespace {

// Bit patterns, so NaN payloads and signed zeros count.
bool same_bits(const std::vector<double> &a, const std::vector<double> &b) {
  // The empty case skips memcmp, because data() of an empty vector may be null, which memcmp does
  // not accept even for length 0.
  return a.size() == b.size() &&
         (a.empty() ||
          std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace

// The raw vectors hold encoded bytes, so singles are compared by bit pattern too, as doubles are
// through same_bits().
bool standin_array::operator==(const standin_array &o) const {
  return cls == o.cls && rows == o.rows && cols == o.cols &&
         sparse == o.sparse && complex == o.complex &&
         size_only == o.size_only && same_bits(re, o.re) &&
         same_bits(im, o.im) && ir == o.ir && jc == o.jc && raw == o.raw &&
         raw_im == o.raw_im && text == o.text;
}
