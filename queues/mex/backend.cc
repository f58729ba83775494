// MEX shim of the queue class QUEUES_CLASS (its name), for
// MATLAB and for Octave's MEX host: built as the backend, CLASS_backend
// (OPERATION, q, ...) as serve.h describes it, or with QUEUES_METHOD=NAME
// as the compiled method NAME of the class folder (pop.mex, ...).  With
// QUEUES_SHARED_REGISTRY the queues are the flavour's shared registry's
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

#define QUEUES_NAME_OF(name) #name
#define QUEUES_NAME(name) QUEUES_NAME_OF(name)

// The class this plug-in serves.
constexpr queues::Class kServed = queues::class_of(QUEUES_NAME(QUEUES_CLASS));

#if defined(QUEUES_SHARED_REGISTRY)
queues::Registry &registry() { return queues::shared_registry(); }
#else
queues::Registry &registry() {
  static queues::Registry queues;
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

#if defined(QUEUES_METHOD)
// The operation of this method file, by its name.
queues::Op method() {
  static const char name[] = QUEUES_NAME(QUEUES_METHOD);
  return queues::method(kServed, name, sizeof name - 1);
}
#endif

}  // namespace

PAIRHEAP_EXPORT void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                                 const mxArray *prhs[]) {
#if defined(QUEUES_SHARED_REGISTRY)
  // The checks live in the shared library, which several plug-ins call:
  // each call points their refusals at its own frame.
  queues::set_refusal_handler(leave);
#else
  // Once per load: the checks of this plug-in refuse only through leave().
  static bool loaded = false;
  if (!loaded) {
    mexAtExit(release_all);
    queues::set_refusal_handler(leave);
    loaded = true;
  }
#endif
  // A queue still pending was made by a call that a host error ended.
  registry().release_pending();
  if (PAIRHEAP_PLAIN_SETJMP(refusal_frame) == 0) {
#if defined(QUEUES_METHOD)
    MexCall call(nlhs, plhs, nrhs, prhs, MexCall::Layout::kMethod, kServed);
    queues::serve_method<kServed>(call, registry(), method());
#else
    MexCall call(nlhs, plhs, nrhs, prhs, MexCall::Layout::kBackend, kServed);
    queues::serve<kServed>(call, registry());
#endif
    return;
  }
  registry().release_pending();
  raise(refusal_id, refusal_text);
}
