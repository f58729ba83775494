// MEX shim of the pairqueue class, for MATLAB and for Octave's MEX host:
// built as the backend, pairqueue_backend (OPERATION, q, ...) as
// pairqueue_protocol.h describes it, or with PAIRQUEUE_METHOD=OP as one
// compiled method of @pairqueue/ (pop.mex for kPop, ...).  With
// PAIRQUEUE_SHARED_REGISTRY the queues are the flavour's shared registry's
// (pairqueue_registry.h), which every method file and the backend serve;
// otherwise this plug-in's own, released by its exit function when the
// host unloads it (`clear mex`, `clear functions`, `clear all`).
//
// The queue's storage is the plug-in's own: no host array is ever written
// but the results this call makes.  Keys and values of any real numeric
// class, logical and sparse arrays are read element by element and
// converted to double; doubles are copied bit for bit.

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "mex.h"
#include "pairqueue_protocol.h"
#include "plain_jump.h"
#if defined(PAIRQUEUE_SHARED_REGISTRY)
#include "pairqueue_registry.h"
#endif

namespace {

#if defined(PAIRQUEUE_SHARED_REGISTRY)
pairqueue::Registry &registry() { return pairqueue::shared_registry(); }
#else
pairqueue::Registry &registry() {
  static pairqueue::Registry queues;
  return queues;
}

void release_all() { registry().release_all(); }
#endif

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

// The host of one call.  The backend's calls hold the user's arguments in
// a cell (ARGS of serve()); a method file's, after the queue in its own
// arguments (serve_method()).
class MexHost {
 public:
  MexHost(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[])
      : nlhs_(nlhs),
        slots_(nlhs < 1 ? 1 : nlhs),
        plhs_(plhs),
        nrhs_(nrhs),
        prhs_(prhs) {
#if defined(PAIRQUEUE_METHOD)
    given_ = nrhs < 1 ? 0 : nrhs - 1;
#endif
  }

  int count() const { return nrhs_; }

  int results() const { return nlhs_; }

  // The characters one by one, each ASCII one as its byte and any other as
  // 0x80, so that the .oct host's bytes and these judge a name alike
  // (MATLAB's characters are UTF-16, Octave's MEX host's bytes).  Only as
  // many as a refusal shows are kept: a longer name is none.
  bool text(int k, const char **chars, std::size_t *length) {
    const mxArray *a = prhs_[k];
    if (!mxIsChar(a) || mxGetM(a) != 1) return false;
    const std::size_t n = static_cast<std::size_t>(mxGetN(a));
    const mxChar *c = mxGetChars(a);
    const std::size_t kept = std::min(n, pairqueue::kShownName);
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

  pairqueue::Object object(int k) {
    const mxArray *a = prhs_[k];
    pairqueue::Object o{};
    o.is_pairqueue = mxIsClass(a, "pairqueue");
    // The name only for a refusal's text: asking costs a lookup per call.
    o.class_name = o.is_pairqueue ? "pairqueue" : mxGetClassName(a);
    o.numel = static_cast<int64_t>(mxGetNumberOfElements(a));
    if (o.is_pairqueue && o.numel == 1) id_of(k, 0, o);
    return o;
  }

  // The Id of element j of the queues argument k, when it is a real full
  // double array; a copy, released as soon as it is read.
  void id_of(int k, int64_t j, pairqueue::Object &o) {
    mxArray *id = mxGetProperty(prhs_[k], static_cast<mwIndex>(j), "Id");
    if (id != nullptr && mxIsDouble(id) && !mxIsComplex(id) &&
        !mxIsSparse(id)) {
      o.id_length = mxGetNumberOfElements(id);
      const std::size_t held = std::min(o.id_length, pairqueue::kIdLength);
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

  pairqueue::Arg arg(int j) {
    const mxArray *a = element(j);
    pairqueue::Arg r{};
    r.kind = mxIsNumeric(a)   ? pairqueue::Arg::Kind::kNumeric
             : mxIsLogical(a) ? pairqueue::Arg::Kind::kLogical
                              : pairqueue::Arg::Kind::kOther;
    // The name only where a refusal may need it.
    if (r.kind != pairqueue::Arg::Kind::kNumeric)
      r.class_name = mxGetClassName(a);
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
    if (a == nullptr) pairqueue::refuse_memory_for_results(n);
#else
    a = mxCreateDoubleMatrix(n, 1, mxREAL);
#endif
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
#if defined(HAVE_OCTAVE) && defined(PAIRQUEUE_SHARED_REGISTRY)
    pairqueue::keep_class();
#endif
  }

 private:
  void store(int slot, mxArray *a) {
    if (slot < slots_) plhs_[slot] = a;
  }

  // Element j of ARGS.  A cell made by the interpreter holds an array in
  // every element; one made otherwise may hold none, which counts as [].
  const mxArray *element(int j) {
#if defined(PAIRQUEUE_METHOD)
    return prhs_[j + 1];
#endif
    const mxArray *a = mxGetCell(args_, static_cast<mwIndex>(j));
    if (a != nullptr) return a;
    if (empty_ == nullptr) empty_ = mxCreateDoubleMatrix(0, 0, mxREAL);
    return empty_;
  }

  int nlhs_;
  int slots_;
  mxArray **plhs_;
  int nrhs_;
  const mxArray **prhs_;
  const mxArray *args_ = nullptr;
  int given_ = 0;
  mxArray *empty_ = nullptr;
  char name_[pairqueue::kShownName];
  double id_[pairqueue::kIdLength] = {0, 0};
};

// The jump below leaves MexHost's frame: it must need no destructor.
static_assert(std::is_trivially_destructible<MexHost>::value,
              "MexHost is left by longjmp");

// A refusal leaves the job by a jump back to mexFunction, with its text
// here, rather than as a C++ exception: a 32-bit Windows plug-in that
// carries its own runtime cannot catch its own exceptions once the process
// has loaded the shared runtime (its frames are registered with that one).
// What the jump leaves holds no object with a destructor
// (pairqueue_protocol.h).
std::jmp_buf refusal_frame;
const char *refusal_id;
char refusal_text[512];

[[noreturn]] void leave(const char *id, const char *text) {
  const std::size_t n = std::min(std::strlen(text), sizeof refusal_text - 1);
  std::memcpy(refusal_text, text, n);
  refusal_text[n] = '\0';
  refusal_id = id;
  std::longjmp(refusal_frame, 1);
}

// The refusal as the host's error, with its identifier.  Octave's
// mexErrMsgIdAndTxt would put the plug-in's name in front
// ("pairqueue_backend: pairqueue: ..."); its own error function raises the
// text as it is.  MATLAB keeps the text and shows the plug-in's name apart.
[[noreturn]] void raise(const char *id, const char *text) {
#if defined(HAVE_OCTAVE)
  mxArray *args[3] = {mxCreateString(id), mxCreateString("%s"),
                      mxCreateString(text)};
  mexCallMATLAB(0, nullptr, 3, args, "error");
#endif
  mexErrMsgIdAndTxt(id, "%s", text);
  // A host error does not return.  Should one ever, nothing that follows a
  // refusal may run.
  std::abort();
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
#if defined(PAIRQUEUE_SHARED_REGISTRY)
  // The checks live in the shared library, which several plug-ins call:
  // each call points their refusals at its own frame.
  pairqueue::set_refusal_handler(leave);
#else
  // Once per load: the checks of this plug-in refuse only through leave().
  static bool loaded = false;
  if (!loaded) {
    mexAtExit(release_all);
    pairqueue::set_refusal_handler(leave);
    loaded = true;
  }
#endif
  // A queue still pending was made by a call that a host error ended.
  registry().release_pending();
  if (PAIRHEAP_PLAIN_SETJMP(refusal_frame) == 0) {
    MexHost host(nlhs, plhs, nrhs, prhs);
#if defined(PAIRQUEUE_METHOD)
    pairqueue::serve_method(host, registry(), pairqueue::Op::PAIRQUEUE_METHOD);
#else
    pairqueue::serve(host, registry());
#endif
    return;
  }
  registry().release_pending();
  raise(refusal_id, refusal_text);
}
