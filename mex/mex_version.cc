// mexVersion: the export that the 32-bit Mac host asks every MATLAB plug-in
// for, naming the extension interface the plug-in was built for.  Linked
// into the plug-ins on that platform only (build_mex does so where mexext
// is 'mexmaci'); the other platforms have no such export.
//
// Plain C, no header of any host's, so that it compiles for the Mac
// without its SDK (mac/ compiles it so, to check the export).

#include "mex_entry.h"

namespace {

const char version[] = "MATLAB R14 native";

}  // namespace

extern "C" PAIRHEAP_EXPORT const char *mexVersion() { return version; }
