// Calling a plug-in's entry point through the stand-in, with arguments
// made by the builders of array.h, and what the call left behind.  One call
// runs at a time per thread; calls do not nest.  loader.h opens the
// plug-in files whose entry points tests call so.
#ifndef STANDIN_CALL_H
#define STANDIN_CALL_H

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "array.h"

namespace standin {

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

// Runs, newest first and once each, the functions that plug-ins registered
// with mexAtExit, as a host does before it unloads them (clear mex), and
// forgets them; gives how many ran.  Call it before the Plugin objects go.
int run_exit_functions();

}  // namespace standin

#endif
