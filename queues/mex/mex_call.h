// One call of a MEX plug-in as the queue's operations take it (serve.h):
// host arrays in, results out, for the backend and for the compiled
// methods, in MATLAB and in Octave's MEX host.  No host array is ever
// written but the results this call makes.  Keys and values of any real
// numeric class, logical and sparse arrays are read element by element and
// converted to double; doubles are copied bit for bit.
#ifndef PAIRHEAP_QUEUES_MEX_CALL_H
#define PAIRHEAP_QUEUES_MEX_CALL_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "mex.h"
#include "serve.h"
#if defined(HAVE_OCTAVE) && defined(QUEUES_SHARED_REGISTRY)
#include "keep_class.h"
#endif

namespace {

template <class T>
void widen(const void *data, int32_t n, double *out) {
  const T *from = static_cast<const T *>(data);
  for (int32_t j = 0; j < n; ++j) out[j] = static_cast<double>(from[j]);
}

void widen_logical(const void *data, int32_t n, double *out) {
  const mxLogical *from = static_cast<const mxLogical *>(data);
  for (int32_t j = 0; j < n; ++j) out[j] = from[j] ? 1.0 : 0.0;
}

// A sparse double or logical array: zeros, then each stored entry at its
// column-major position.
void scatter(const mxArray *a, double *out, int32_t n) {
  std::fill_n(out, n, 0.0);
  const mwIndex *ir = mxGetIr(a);
  const mwIndex *jc = mxGetJc(a);
  const std::size_t rows = mxGetM(a);
  const std::size_t cols = mxGetN(a);
  const bool logical = mxIsLogical(a);
  const double *pr = logical ? nullptr : mxGetPr(a);
  const mxLogical *pl =
      logical ? static_cast<const mxLogical *>(mxGetData(a)) : nullptr;
  for (std::size_t j = 0; j < cols; ++j)
    for (mwIndex p = jc[j]; p < jc[j + 1]; ++p)
      out[j * rows + static_cast<std::size_t>(ir[p])] =
          logical ? (pl[p] ? 1.0 : 0.0) : pr[p];
}

// One call of a plug-in.  The backend's calls hold the user's arguments
// in a cell (ARGS of serve()); a method file's, after the queue in its own
// arguments (serve_method()).
class MexCall {
 public:
  enum class Layout { kBackend, kMethod };

  MexCall(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[],
          Layout layout, queues::Class served)
      : nlhs_(nlhs),
        slots_(nlhs < 1 ? 1 : nlhs),
        plhs_(plhs),
        nrhs_(nrhs),
        prhs_(prhs),
        method_(layout == Layout::kMethod),
        served_(served) {
    if (method_) given_ = nrhs < 1 ? 0 : nrhs - 1;
  }

  int nargin() const { return nrhs_; }

  int results() const { return nlhs_; }

  // The characters one by one, each ASCII one as its byte and any other as
  // 0x80, so that the .oct host's bytes and these judge a name alike
  // (MATLAB's characters are UTF-16, Octave's MEX host's bytes).  Only as
  // many as a refusal shows are kept: a longer name is none.
  bool text(int k, const char **chars, std::size_t *length) {
    return text_of(prhs_[k], chars, length);
  }

  bool given_text(int j, const char **chars, std::size_t *length) {
    return text_of(element(j), chars, length);
  }

  bool text_of(const mxArray *a, const char **chars, std::size_t *length) {
    if (!mxIsChar(a) || mxGetM(a) != 1) return false;
    const std::size_t n = static_cast<std::size_t>(mxGetN(a));
    const mxChar *c = mxGetChars(a);
    const std::size_t kept = std::min(n, queues::kShownName);
    for (std::size_t j = 0; j < kept; ++j) {
      const auto code = static_cast<std::make_unsigned<mxChar>::type>(c[j]);
      name_[j] = code < 0x80 ? static_cast<char>(code) : '\x80';
    }
    *chars = name_;
    *length = n;
    return true;
  }

  bool number(int k, double *value) {
    const mxArray *a = prhs_[k];
    if (!mxIsDouble(a) || mxIsComplex(a) || mxIsSparse(a) ||
        mxGetNumberOfElements(a) != 1)
      return false;
    *value = *mxGetPr(a);
    return true;
  }

  queues::Object object(int k) {
    const mxArray *a = prhs_[k];
    queues::Object o{};
    const char *name = queues::class_name(served_);
    o.is_queue = mxIsClass(a, name);
    // The name only for a refusal's text: asking costs a lookup per call.
    o.class_name = o.is_queue ? name : mxGetClassName(a);
    o.numel = static_cast<int64_t>(mxGetNumberOfElements(a));
    if (o.is_queue && o.numel == 1) id_of(k, 0, o);
    return o;
  }

  // The Id of element j of the queues argument k, when it is a real full
  // double array; a copy, released as soon as it is read.
  void id_of(int k, int64_t j, queues::Object &o) {
    mxArray *id = mxGetProperty(prhs_[k], static_cast<mwIndex>(j), "Id");
    if (id != nullptr && mxIsDouble(id) && !mxIsComplex(id) &&
        !mxIsSparse(id)) {
      o.id_length = mxGetNumberOfElements(id);
      const std::size_t held = std::min(o.id_length, queues::kIdLength);
      if (held > 0) std::memcpy(id_, mxGetPr(id), held * sizeof(double));
      o.id = id_;
    }
    if (id != nullptr) mxDestroyArray(id);
  }

  bool arguments(int k) {
    if (!mxIsCell(prhs_[k])) return false;
    args_ = prhs_[k];
    given_ = static_cast<int>(mxGetNumberOfElements(args_));
    return true;
  }

  int given() const { return given_; }

  queues::Arg arg(int j) {
    const mxArray *a = element(j);
    queues::Arg r{};
    r.kind = mxIsNumeric(a)   ? queues::Arg::Kind::kNumeric
             : mxIsLogical(a) ? queues::Arg::Kind::kLogical
                              : queues::Arg::Kind::kOther;
    // The name only where a refusal may need it.
    if (r.kind != queues::Arg::Kind::kNumeric) r.class_name = mxGetClassName(a);
    r.complex = mxIsComplex(a);
    r.rows = static_cast<int64_t>(mxGetM(a));
    r.numel = static_cast<int64_t>(mxGetNumberOfElements(a));
    // Octave's MEX host leaks a range's data when its columns were asked
    // for before the data is read: there from the element count.
#if defined(HAVE_OCTAVE)
    r.cols = r.rows > 0 ? r.numel / r.rows : static_cast<int64_t>(mxGetN(a));
#else
    r.cols = static_cast<int64_t>(mxGetN(a));
#endif
    return r;
  }

  double scalar(int j) { return mxGetScalar(element(j)); }

  const char *exact(int j, int64_t e) {
    const mxArray *a = element(j);
    if (mxIsSparse(a)) return nullptr;
    switch (mxGetClassID(a)) {
      case mxINT64_CLASS:
        return exact_text(static_cast<const int64_t *>(mxGetData(a))[e]);
      case mxUINT64_CLASS:
        return exact_text(static_cast<const uint64_t *>(mxGetData(a))[e]);
      default:
        return nullptr;
    }
  }

  const double *doubles(int j) {
    const mxArray *a = element(j);
    if (!mxIsDouble(a) || mxIsComplex(a) || mxIsSparse(a)) return nullptr;
    return mxGetPr(a);
  }

  void convert(int j, int32_t n, double *out) {
    const mxArray *a = element(j);
    if (n == 0) return;
    if (mxIsSparse(a)) {
      scatter(a, out, n);
      return;
    }
    if (mxIsDouble(a)) {
      std::memcpy(out, mxGetPr(a), static_cast<std::size_t>(n) * 8);
      return;
    }
    const void *data = mxGetData(a);
    switch (mxGetClassID(a)) {
      case mxSINGLE_CLASS:
        return widen<float>(data, n, out);
      case mxINT8_CLASS:
        return widen<int8_t>(data, n, out);
      case mxUINT8_CLASS:
        return widen<uint8_t>(data, n, out);
      case mxINT16_CLASS:
        return widen<int16_t>(data, n, out);
      case mxUINT16_CLASS:
        return widen<uint16_t>(data, n, out);
      case mxINT32_CLASS:
        return widen<int32_t>(data, n, out);
      case mxUINT32_CLASS:
        return widen<uint32_t>(data, n, out);
      case mxINT64_CLASS:
        return widen<int64_t>(data, n, out);
      case mxUINT64_CLASS:
        return widen<uint64_t>(data, n, out);
      case mxLOGICAL_CLASS:
        return widen_logical(data, n, out);
      default:
        // check_pairs lets no other class through.
        std::fill_n(out, n, 0.0);
        return;
    }
  }

  // Every result is made, so that the job is the same whatever nlhs is; the
  // ones beyond the host's slots are left to it to release at the end of
  // the call.  Octave's MEX host raises its own error when the memory
  // cannot be had, a C++ exception that may be caught here; MATLAB's ends
  // the call with its own error.  Either way before anything changed.
  double *give_column(int slot, int32_t n) {
    mxArray *a = nullptr;
#if defined(HAVE_OCTAVE)
    try {
      a = mxCreateDoubleMatrix(n, 1, mxREAL);
    } catch (...) {
      a = nullptr;
    }
    // Outside the handler: a refusal may leave by longjmp.
    if (a == nullptr) queues::refuse_memory_for_results(served_, n);
#else
    a = mxCreateDoubleMatrix(n, 1, mxREAL);
#endif
    store(slot, a);
    return mxGetPr(a);
  }

  // Shaped as element j of ARGS, made as give_column makes a column.
  unsigned char *give_flags_like(int slot, int j) {
    mxArray *a = create_like(element(j), true);
    store(slot, a);
    return static_cast<unsigned char *>(mxGetData(a));
  }

  double *give_doubles_like(int slot, int j) {
    mxArray *a = create_like(element(j), false);
    store(slot, a);
    return mxGetPr(a);
  }

  // The same handle: a duplicate of an object array refers to the objects.
  void give_argument(int slot, int k) {
    store(slot, mxDuplicateArray(prhs_[k]));
  }

  void give_scalar(int slot, double v) { store(slot, mxCreateDoubleScalar(v)); }

  void give_logical(int slot, bool v) { store(slot, mxCreateLogicalScalar(v)); }

  void give_empty(int slot) { store(slot, mxCreateDoubleMatrix(0, 0, mxREAL)); }

  // The MEX interface tells a plug-in nothing of an interrupt.
  bool interrupted() { return false; }
  [[noreturn]] void interrupt() { std::abort(); }

  void keep_class() {
#if defined(HAVE_OCTAVE) && defined(QUEUES_SHARED_REGISTRY)
    queues::keep_class(queues::class_name(served_));
#endif
  }

 private:
  // v as a refusal names it, beyond 2^53, where doubles skip integers.
  // Into a buffer: no object with a destructor may be alive when a
  // refusal leaves by longjmp.
  template <class T>
  const char *exact_text(T v) {
    const T most = T{1} << 53;
    if (v <= most && (std::is_unsigned<T>::value || v >= -most)) return nullptr;
    if (std::is_unsigned<T>::value)
      std::snprintf(exact_, sizeof exact_, "%llu",
                    static_cast<unsigned long long>(v));
    else
      std::snprintf(exact_, sizeof exact_, "%lld", static_cast<long long>(v));
    return exact_;
  }

  void store(int slot, mxArray *a) {
    if (slot < slots_) plhs_[slot] = a;
  }

  mxArray *create_like(const mxArray *like, bool logical) {
    const mwSize ndim = mxGetNumberOfDimensions(like);
    const mwSize *dims = mxGetDimensions(like);
    mxArray *a = nullptr;
#if defined(HAVE_OCTAVE)
    try {
      a = logical ? mxCreateLogicalArray(ndim, dims)
                  : mxCreateNumericArray(ndim, dims, mxDOUBLE_CLASS, mxREAL);
    } catch (...) {
      a = nullptr;
    }
    if (a == nullptr)
      queues::refuse_memory_for_results(
          served_, static_cast<int64_t>(mxGetNumberOfElements(like)));
#else
    a = logical ? mxCreateLogicalArray(ndim, dims)
                : mxCreateNumericArray(ndim, dims, mxDOUBLE_CLASS, mxREAL);
#endif
    return a;
  }

  // Element j of ARGS.  A cell made by the interpreter holds an array in
  // every element; one made otherwise may hold none, which counts as [].
  const mxArray *element(int j) {
    if (method_) return prhs_[j + 1];
    const mxArray *a = mxGetCell(args_, static_cast<mwIndex>(j));
    if (a != nullptr) return a;
    if (empty_ == nullptr) empty_ = mxCreateDoubleMatrix(0, 0, mxREAL);
    return empty_;
  }

  const int nlhs_;
  const int slots_;
  mxArray **plhs_;
  const int nrhs_;
  const mxArray **prhs_;
  const bool method_;
  const queues::Class served_;
  const mxArray *args_ = nullptr;
  int given_ = 0;
  mxArray *empty_ = nullptr;
  char name_[queues::kShownName];
  double id_[queues::kIdLength] = {0, 0};
  char exact_[24];  // the digits of any 64-bit integer, its sign, a NUL
};

// A refusal leaves a call by a jump (backend.cc): it must need no
// destructor.
static_assert(std::is_trivially_destructible<MexCall>::value,
              "MexCall is left by longjmp");

}  // namespace

#endif
