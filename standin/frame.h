// The frame of the running plug-in call, shared by the stand-in's two
// halves: the array operations (mx.cc) with the call frame itself
// (call.cc), and the extension operations (extension.cc).  On Windows they
// are two libraries, libmx.dll and libmex.dll, as the plug-ins import them;
// libmex.dll reaches the running call only through what is declared here.
#ifndef STANDIN_FRAME_H
#define STANDIN_FRAME_H

#include <csetjmp>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "array.h"

namespace standin {

// The state of the running call.
struct Call {
  std::vector<ArrayPtr> created;
  std::unordered_set<void *> blocks;
  std::vector<std::string> warnings;
  std::vector<std::string> faults;
  // The text of the error that ended the call, its identifier if it was
  // given one, and where it goes.
  std::optional<std::string> error;
  std::optional<std::string> error_id;
  std::jmp_buf frame;
};

// The running call; aborts when none runs (op names the operation asked
// for outside a call).
Call &running(const char *op);

// Ends the running call with an error whose text is format with its
// arguments (printf conventions): composes the text into the call, then
// jumps back to the frame the call set up (longjmp), on every platform.
// Not an exception: it would have to pass through the plug-in's frames, and
// a 32-bit Windows plug-in that carries its own runtime, as ours do, ends
// the process when one passes through.  The jump skips destructors, so no
// frame it leaves, the plug-in's or the stand-in's, holds an object that
// needs one; the arguments are plain values, never temporaries.
[[noreturn]] void raise(const char *format, ...)
    __attribute__((format(printf, 1, 2)));

// The functions plug-ins registered with mexAtExit, oldest first
// (run_exit_functions runs and forgets them).
std::vector<void (*)(void)> &exit_functions();

}  // namespace standin

#endif
