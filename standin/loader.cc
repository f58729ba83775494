// Loading a plug-in file and calling its entry point.

#include "loader.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <stdexcept>
#include <string>

namespace standin {

namespace {

// The platform's plug-in extension and the name its plug-ins export the
// entry under: a 32-bit Windows plug-in exports the C name with its leading
// underscore.
#if defined(_WIN64)
constexpr char kExtension[] = ".mexw64";
constexpr char kEntry[] = "mexFunction";
constexpr char kSeparator = '\\';
#elif defined(_WIN32)
constexpr char kExtension[] = ".mexw32";
constexpr char kEntry[] = "_mexFunction";
constexpr char kSeparator = '\\';
#else
constexpr char kExtension[] = ".mexa64";
constexpr char kEntry[] = "mexFunction";
constexpr char kSeparator = '/';
#endif

#ifdef _WIN32
void *open_module(const std::string &path, Symbols) {
  return LoadLibraryA(path.c_str());
}

// Reads the calling thread's last error code, so it has to run before another Windows call
// replaces it.
std::string open_failure() {
  return "Windows error " + std::to_string(GetLastError());
}

void *find_entry(void *module) {
  return reinterpret_cast<void *>(
      GetProcAddress(static_cast<HMODULE>(module), kEntry));
}

void close_module(void *module) { FreeLibrary(static_cast<HMODULE>(module)); }
#else
void *open_module(const std::string &path, Symbols symbols) {
  // RTLD_NOW resolves the plug-in's function references here, so a missing one fails the load
  // instead of ending the process in the middle of a call.
  return dlopen(
      path.c_str(),
      RTLD_NOW | (symbols == Symbols::kGlobal ? RTLD_GLOBAL : RTLD_LOCAL));
}

std::string open_failure() {
  const char *why = dlerror();
  // dlerror gives null when no error is pending, and a std::string must not be built from null.
  return why != nullptr ? why : "unknown reason";
}

void *find_entry(void *module) { return dlsym(module, kEntry); }

void close_module(void *module) { dlclose(module); }
#endif

}  // namespace

std::string plugin_path(const std::string &dir, const std::string &command) {
  // With an empty dir the separator still leads, so "heapify" becomes "/heapify.mexa64" on Linux;
  // pass "." for the current directory.
  return dir + kSeparator + command + kExtension;
}

Plugin::Plugin(const std::string &path, Symbols symbols)
    : handle_(open_module(path, symbols)), entry_(nullptr) {
  if (handle_ == nullptr)
    throw std::runtime_error("standin: cannot load " + path + ": " +
                             open_failure());
  void *entry = find_entry(handle_);
  if (entry == nullptr) {
    // A constructor that throws gets no destructor call, so the module is released here or stays
    // loaded.
    close_module(handle_);
    throw std::runtime_error("standin: " + path + " exports no " + kEntry);
  }
  entry_ = reinterpret_cast<MexFunction>(entry);
}

// The handle is never null here, as the constructor throws first. Functions registered with
// mexAtExit point into the module, so run_exit_functions comes before this.
Plugin::~Plugin() { close_module(handle_); }

Outcome Plugin::call(int nlhs, const std::vector<const mxArray *> &prhs) const {
  // Unqualified, the name would find this member and not the free function.
  return standin::call(entry_, nlhs, prhs);
}

}  // namespace standin
