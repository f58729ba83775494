// MEX shim of the queue class PAIRQUEUE_CLASS (its name), for
// MATLAB and for Octave's MEX host: built as the backend, CLASS_backend
// (OPERATION, q, ...) as serve.h describes it, or with PAIRQUEUE_METHOD=NAME
// as the compiled method NAME of the class folder (pop.mex, ...).  With
// PAIRQUEUE_SHARED_REGISTRY the queues are the flavour's shared registry's
// (registry.h), which every method file and the backends serve; otherwise
// this plug-in's own, released by its exit function when the host unloads
// it (`clear mex`, `clear functions`, `clear all`).

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "mex.h"
#include "mex_call.h"
#include "mex_entry.h"
#include "plain_jump.h"
#include "registry.h"
#include "serve_idqueue.h"
#include "serve_pairqueue.h"

namespace {

#define PAIRQUEUE_NAME_OF(name) #name
#define PAIRQUEUE_NAME(name) PAIRQUEUE_NAME_OF(name)

// The class this plug-in serves.
constexpr pairqueue::Class kServed =
    pairqueue::class_of(PAIRQUEUE_NAME(PAIRQUEUE_CLASS));

#if defined(PAIRQUEUE_SHARED_REGISTRY)
pairqueue::Registry &registry() { return pairqueue::shared_registry(); }
#else
pairqueue::Registry &registry() {
  static pairqueue::Registry queues;
  return queues;
}

void release_all() { registry().release_all(); }
#endif

// A refusal leaves the job by a jump back to mexFunction, with its text
// here, rather than as a C++ exception: a 32-bit Windows plug-in that
// carries its own runtime cannot catch its own exceptions once the process
// has loaded the shared runtime (its frames are registered with that one).
// What the jump leaves holds no object with a destructor (serve.h).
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

#if defined(PAIRQUEUE_METHOD)
// The operation of this method file, by its name.
pairqueue::Op method() {
  static const char name[] = PAIRQUEUE_NAME(PAIRQUEUE_METHOD);
  return pairqueue::method(kServed, name, sizeof name - 1);
}
#endif

}  // namespace

PAIRHEAP_EXPORT void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                                 const mxArray *prhs[]) {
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
#if defined(PAIRQUEUE_METHOD)
    MexCall call(nlhs, plhs, nrhs, prhs, MexCall::Layout::kMethod, kServed);
    pairqueue::serve_method<kServed>(call, registry(), method());
#else
    MexCall call(nlhs, plhs, nrhs, prhs, MexCall::Layout::kBackend, kServed);
    pairqueue::serve<kServed>(call, registry());
#endif
    return;
  }
  registry().release_pending();
  raise(refusal_id, refusal_text);
}
