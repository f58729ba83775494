// The main of the programs that test plug-ins through the stand-in
// (mex_test, pairqueue_test): GoogleTest's, with the folder of the plug-ins
// under test as a run-time choice, so that the same tests run against the
// build's own plug-ins and against unpacked copies (the Windows zips).
//
//   mex_test [GTEST-OPTION...] [--plugin-dir=DIR]

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "plugin_dir.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

#ifndef PAIRHEAP_TEST_PROGRAM
#define PAIRHEAP_TEST_PROGRAM "mex_test"
#endif
constexpr char kProgram[] = PAIRHEAP_TEST_PROGRAM;

#ifdef PAIRHEAP_PLUGIN_DIR
std::string dir = PAIRHEAP_PLUGIN_DIR;
#else
std::string dir;
#endif

}  // namespace

const std::string &plugin_dir() { return dir; }

int main(int argc, char **argv) {
#ifdef _WIN32
  // Plain line feeds, as on the other platforms.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  testing::InitGoogleTest(&argc, argv);
  const std::string flag = "--plugin-dir=";
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg.compare(0, flag.size(), flag) != 0) {
      std::fprintf(stderr, "%s: unknown argument %s\n", kProgram, argv[k]);
      return 2;
    }
    dir = arg.substr(flag.size());
  }
  if (dir.empty()) {
    std::fprintf(stderr, "%s: no plug-in folder: give --plugin-dir=DIR\n",
                 kProgram);
    return 2;
  }
  std::printf("%s: plug-ins from %s\n", kProgram, dir.c_str());
  return RUN_ALL_TESTS();
}
