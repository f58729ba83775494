// The frame of the running plug-in call, shared by the host's two halves:
// the array operations with the call frame itself (host.cc) and the
// extension operations (extension.cc).  On Windows they are two libraries,
// libmx.dll and libmex.dll, as the plug-ins import them; libmex.dll reaches
// the running call only through what is declared here.
//
// How a host error ends a call: raise composes the text into the running
// call and jumps back to the frame that host_call set up (setjmp/longjmp),
// on every platform.  A C++ exception cannot do it: it would have to pass
// through the plug-in's frames, and a 32-bit Windows plug-in that carries
// its own runtime, as ours do, ends the process when one passes through.
// The jump skips destructors.  Every frame it leaves, the plug-in's and the
// host's own, must then hold no object that needs one: plug-ins are C-style
// code, and the host composes every text before it jumps.
#ifndef MEXHOST_CALL_H
#define MEXHOST_CALL_H

#include <csetjmp>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "loader.h"

namespace mexhost {

// The state of the running call.
struct Call {
  std::vector<ArrayPtr> created;
  std::unordered_set<void *> blocks;
  std::vector<std::string> warnings;
  std::vector<std::string> faults;
  // The text of the host error that ended the call, and where it goes.
  std::optional<std::string> error;
  std::jmp_buf frame;
};

// The running call; aborts when none runs (op names the operation asked
// for outside a call).
Call &running(const char *op);

// Ends the running call with a host error whose text is format with its
// arguments (printf conventions).  The arguments are plain values, never
// temporaries that need destroying: the jump would skip them.
[[noreturn]] void raise(const char *format, ...)
    __attribute__((format(printf, 1, 2)));

// The functions plug-ins registered with mexAtExit, oldest first
// (run_exit_functions runs and forgets them).
std::vector<void (*)(void)> &exit_functions();

}  // namespace mexhost

#endif
