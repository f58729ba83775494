// The extension operations of the stand-in (mex...): the error and the
// warnings of the running plug-in call, and the exit functions.  On Windows
// they make libmex.dll, beside the array operations of libmx.dll (mx.cc), as
// the plug-ins import them.

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "frame.h"
#include "mex.h"

extern "C" {

void mexErrMsgTxt(const char *text) {
  standin::raise("%s", text != nullptr ? text : "");
}

void mexErrMsgIdAndTxt(const char *id, const char *format, ...) {
  char text[1024] = "";
  if (format != nullptr) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
  }
  standin::running("mexErrMsgIdAndTxt").error_id = id != nullptr ? id : "";
  standin::raise("%s", text);
}

void mexWarnMsgTxt(const char *text) {
  standin::running("mexWarnMsgTxt")
      .warnings.push_back(text != nullptr ? text : "");
}

int mexAtExit(void (*f)(void)) {
  auto &functions = standin::exit_functions();
  if (f != nullptr &&
      std::find(functions.begin(), functions.end(), f) == functions.end())
    functions.push_back(f);
  return 0;
}

}  // extern "C"
