// The folder of the plug-ins under test: mex_test's --plugin-dir=DIR, or the
// build's own where the build gives one (native builds).
#ifndef PAIRHEAP_TESTS_PLUGIN_DIR_H
#define PAIRHEAP_TESTS_PLUGIN_DIR_H

#include <string>

const std::string &plugin_dir();

#endif
