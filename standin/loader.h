// The stand-in seen from a test: arrays to pass, plug-ins to load and
// call, and what a call left behind.  One call runs at a time per thread;
// calls do not nest.
//
//   standin::Plugin heapify(standin::plugin_path(dir, "heapify"));
//   auto x = standin::column({5, 3, 1, 4});
//   auto y = standin::column({1, 2, 3, 4});
//   standin::Outcome out = heapify.call(0, {x.get(), y.get()});
//   // out.error, out.warnings, out.plhs, x->re, y->re
#ifndef STANDIN_LOADER_H
#define STANDIN_LOADER_H

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

// An array of the stand-in.  Two-dimensional; rows and cols are never negative.
struct standin_array {
  standin::Class cls = standin::Class::kDouble;
  int32_t rows = 0;
  int32_t cols = 0;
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
  // A cell made by standin::cell: its elements in column-major order.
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

// What one call left behind.
struct Outcome {
  // The text of the error that ended the call, if one did, and its
  // identifier, if the plug-in gave one (mexErrMsgIdAndTxt).
  std::optional<std::string> error;
  std::optional<std::string> error_id;
  std::vector<std::string> warnings;
  // Every result slot the plug-in was handed: the max(nlhs, 1) slots a host
  // provides, then guard slots that a sound plug-in never writes.  A slot
  // holds the array the plug-in stored there (kept after an error too, so a
  // test can see that a refused call stored nothing).
  std::vector<ArrayPtr> plhs;
  int slots_given = 0;
  // Misuse of the stand-in by the plug-in; empty for a sound plug-in.  The
  // stand-in never aborts on one; where the misuse would read or write
  // memory the plug-in was not given, it also ends the call with an error
  // whose text starts with "standin: ".
  std::vector<std::string> faults;
  // mxCalloc blocks, and arrays made during the call and not stored in a
  // slot, that the stand-in released at the end of the call.
  int blocks_released = 0;
  int arrays_released = 0;

  // Slot k, or null when it is empty or beyond the handed slots.
  const mxArray *result(int k) const;
  // Number of slots (guard slots included) the plug-in stored into.
  int results_stored() const;
};

using MexFunction = void (*)(int nlhs, mxArray *plhs[], int nrhs,
                             const mxArray *prhs[]);

// Calls an entry point as an interpreter would.  Throws
// std::invalid_argument for a negative nlhs or a null argument.
Outcome call(MexFunction f, int nlhs, const std::vector<const mxArray *> &prhs);

// Runs code of a module linked into the test as if inside a plug-in call:
// errors it raises end it, and the memory it had of the stand-in is
// released afterwards.
Outcome run(const std::function<void()> &body);

// The plug-in file of a command on this platform: DIR/NAME.mexa64 on Linux,
// DIR\NAME.mexw32 or DIR\NAME.mexw64 on 32-bit or 64-bit Windows.
std::string plugin_path(const std::string &dir, const std::string &command);

// A loaded plug-in.  The constructor throws std::runtime_error when the file
// does not load or does not export the entry point (mexFunction; on 32-bit
// Windows _mexFunction).
class Plugin {
 public:
  explicit Plugin(const std::string &path);
  ~Plugin();
  Plugin(const Plugin &) = delete;
  Plugin &operator=(const Plugin &) = delete;

  Outcome call(int nlhs, const std::vector<const mxArray *> &prhs) const;

 private:
  void *handle_;
  MexFunction entry_;
};

}  // namespace standin

// ---- Objects, cells and exit functions, for the pairqueue backend ---------

namespace standin {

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

// Runs, newest first and once each, the functions that plug-ins registered
// with mexAtExit, as a host does before it unloads them (clear mex), and
// forgets them; gives how many ran.  Call it before the Plugin objects go.
int run_exit_functions();

}  // namespace standin

#endif
