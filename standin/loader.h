// Opening a plug-in file and calling its entry point through the stand-in
// (call.h), with arguments made by the builders of array.h:
//
//   standin::Plugin heapify(standin::plugin_path(dir, "heapify"));
//   auto x = standin::column({5, 3, 1, 4});
//   auto y = standin::column({1, 2, 3, 4});
//   standin::Outcome out = heapify.call(0, {x.get(), y.get()});
//   // out.error, out.warnings, out.plhs, x->re, y->re
#ifndef STANDIN_LOADER_H
#define STANDIN_LOADER_H

#include <string>
#include <vector>

#include "array.h"
#include "call.h"

namespace standin {

// The plug-in file of a command on this platform: DIR/NAME.mexa64 on Linux,
// DIR\NAME.mexw32 or DIR\NAME.mexw64 on 32-bit or 64-bit Windows.
std::string plugin_path(const std::string &dir, const std::string &command);

// Where a loaded plug-in's symbols go: kOwn keeps them to the plug-in, as
// MATLAB loads it; kGlobal adds them to the process's one global symbol
// space (dlopen's RTLD_GLOBAL), as some hosts load plug-ins, where another
// plug-in's references to the same names could bind to them.  Windows has
// no such space: both load alike there.
enum class Symbols { kOwn, kGlobal };

// A loaded plug-in.  The constructor throws std::runtime_error when the file
// does not load or does not export the entry point (mexFunction; on 32-bit
// Windows _mexFunction).
class Plugin {
 public:
  explicit Plugin(const std::string &path, Symbols symbols = Symbols::kOwn);
  ~Plugin();
  Plugin(const Plugin &) = delete;
  Plugin &operator=(const Plugin &) = delete;

  Outcome call(int nlhs, const std::vector<const mxArray *> &prhs) const;

 private:
  void *handle_;
  MexFunction entry_;
};

}  // namespace standin

#endif
