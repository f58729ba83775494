// Loading a plug-in file and calling its entry point.

#include "loader.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace mexhost {

// Keeps a shared library open for the lifetime of a Plugin, whose constructor either finds
// mexFunction or throws, so call can use entry_ unchecked.
std::string plugin_path(const std::string &dir, const std::string &command) {
  return dir + "/" + command + ".mexa64";
}

// RTLD_NOW makes unresolved functions fail here, not midway through a call.
Plugin::Plugin(const std::string &path)
    : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)), entry_(nullptr) {
  if (handle_ == nullptr) {
    // Reading dlerror clears it, so its text is kept for both uses.
    const char *why = dlerror();
    throw std::runtime_error("mexhost: cannot load " + path + ": " +
                             (why != nullptr ? why : "unknown reason"));
  }
  void *entry = dlsym(handle_, "mexFunction");
  if (entry == nullptr) {
    // The destructor won't run after a throwing constructor.
    dlclose(handle_);
    throw std::runtime_error("mexhost: " + path + " exports no mexFunction");
  }
  entry_ = reinterpret_cast<MexFunction>(entry);
}

// May unmap the plug-in's code; functions it gave mexAtExit must run before this.
Plugin::~Plugin() { dlclose(handle_); }

Outcome Plugin::call(int nlhs, const std::vector<const mxArray *> &prhs) const {
  return mexhost::call(entry_, nlhs, prhs);
}

}  // namespace mexhost
