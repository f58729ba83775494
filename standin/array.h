// The arrays of the stand-in (mxArray is a standin_array) and the builders
// that tests use to make the arrays they pass.  The mx... operations that
// plug-ins call on them are in mex.h.
#ifndef STANDIN_ARRAY_H
#define STANDIN_ARRAY_H

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mex.h"

namespace standin {

enum class Class {
  kDouble,
  kSingle,
  kInt8,
  kUint8,
  kInt16,
  kUint16,
  kInt32,
  kUint32,
  kInt64,
  kUint64,
  kLogical,
  kChar,
  kCell,
  kStruct,
  kFunctionHandle,
};

// The name mxGetClassName gives ("double", "int32", "function_handle", ...).
const char *class_name(Class c);

}  // namespace standin

// An array of the stand-in.  Two-dimensional; rows and cols are never
// negative.
struct standin_array {
  standin::Class cls = standin::Class::kDouble;
  int32_t rows = 0;
  int32_t cols = 0;
  // rows and cols as mxGetDimensions gives them.
  mutable mwSize dims[2] = {0, 0};
  bool sparse = false;
  bool complex = false;
  // Reports rows x cols but holds no data; asking for its data is a fault.
  // Lets tests pass sizes no machine could hold.
  bool size_only = false;
  // Double class: rows*cols values in column-major order, or for a sparse
  // array its stored values (nzmax of them, at least 1).
  std::vector<double> re, im;
  // Sparse: nzmax row indices, cols+1 column starts.
  std::vector<mwIndex> ir, jc;
  // Other numeric classes and logical: rows*cols elements in the class's
  // own encoding (logical: one byte each).
  std::vector<unsigned char> raw, raw_im;
  // Char: rows*cols UTF-16 code units in column-major order.
  std::u16string text;
  // Requests for the data (mxGetPr, mxGetScalar, mxGetString, mxGetIr,
  // mxGetJc), so a test can tell a refusal came before any of them.
  mutable int data_requests = 0;
  // An object (standin::object): the name of its class and its properties,
  // shared by the copies of the handle.  Empty for every other array.
  std::string object_class;
  std::vector<std::pair<std::string, std::shared_ptr<standin_array>>>
      properties;
  // A cell made by standin::cell, or an array of objects made by
  // standin::objects: its elements in column-major order.
  std::vector<std::shared_ptr<standin_array>> elements;

  // Same class, shape, storage and data; the request count is not compared.
  bool operator==(const standin_array &o) const;
  bool operator!=(const standin_array &o) const { return !(*this == o); }
};

namespace standin {

using ArrayPtr = std::unique_ptr<mxArray>;

// Constructors; each throws std::invalid_argument for a negative size or a
// value count that does not match rows*cols.
ArrayPtr matrix(int32_t rows, int32_t cols, std::vector<double> column_major);
ArrayPtr column(std::vector<double> values);
ArrayPtr scalar(double value);
ArrayPtr complex_matrix(int32_t rows, int32_t cols, std::vector<double> re,
                        std::vector<double> im);
// Sparse double from the dense form: the nonzeros are stored.
ArrayPtr sparse_matrix(int32_t rows, int32_t cols,
                       std::vector<double> column_major);
// Numeric classes other than double, and logical; values are converted to
// the class (rounded and saturated for integers, nonzero for logical).
// Imaginary parts, when given, make the array complex.
ArrayPtr numeric(Class c, int32_t rows, int32_t cols,
                 std::vector<double> column_major, std::vector<double> im = {});
ArrayPtr text(std::u16string row);
ArrayPtr char_matrix(int32_t rows, int32_t cols, std::u16string column_major);
// Cell, struct or function handle: a class without numeric data.
ArrayPtr opaque(Class c, int32_t rows = 1, int32_t cols = 1);
ArrayPtr size_only(int32_t rows, int32_t cols, Class c = Class::kDouble,
                   bool sparse = false, bool complex = false);
ArrayPtr clone(const mxArray &a);

// A rows x cols array of objects of class `class_name` (a classdef class)
// whose first element has these properties.  mxIsClass and mxGetProperty
// see the class and the properties; mxGetClassName shows it as a struct.
// Its copies (clone) share the properties, as handles do.
ArrayPtr object(const std::string &class_name,
                std::vector<std::pair<std::string, ArrayPtr>> properties,
                int32_t rows = 1, int32_t cols = 1);

// A rows x cols array of these objects, each 1x1, of one class, in
// column-major order: mxGetProperty gives each one's properties.
ArrayPtr objects(std::vector<ArrayPtr> elements, int32_t rows, int32_t cols);

// A 1 x n cell array of these elements (mxGetCell gives them).
ArrayPtr cell(std::vector<ArrayPtr> elements);

// Sets property `name` of an object made by object(), as the class's own
// code would.
void set_property(mxArray &object, const std::string &name, ArrayPtr value);

// ---- The model below the builders, which the mx... operations share ----

// An array of class c and size rows x cols that holds no data yet.
ArrayPtr blank(Class c, int32_t rows, int32_t cols);

// The id mxGetClassID gives for an array of class c (not an object).
mxClassID class_id(Class c);

// False for cell, struct and function handle.
bool has_numeric_data(Class c);

// One element of a numeric class other than double, or of logical, in the
// class's own encoding, as a double.
double decode(Class c, const unsigned char *element);

}  // namespace standin

#endif
