// The extension operations of the stand-in host (mex...): the error and
// the warnings of the running plug-in call, and the exit functions.  On Windows
// they make libmex.dll, beside the array operations of libmx.dll (host.cc), as
// the plug-ins import them.

#include <algorithm>

#include "call.h"
#include "mex.h"

extern "C" {

void mexErrMsgTxt(const char *text) {
  mexhost::raise("%s", text != nullptr ? text : "");
}

void mexWarnMsgTxt(const char *text) {
  mexhost::running("mexWarnMsgTxt")
      .warnings.push_back(text != nullptr ? text : "");
}

int mexAtExit(void (*f)(void)) {
  auto &functions = mexhost::exit_functions();
  if (f != nullptr &&
      std::find(functions.begin(), functions.end(), f) == functions.end())
    functions.push_back(f);
  return 0;
}

}  // extern "C"
