# 32-bit Windows (.mexw32), with Debian's g++-mingw-w64-i686:
#   cmake -S . -B BUILD -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-w64-mingw32.cmake
#         -DPAIRHEAP_OCTAVE=OFF
# The default build makes this one by itself (windows/).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PAIRHEAP_MINGW_TRIPLE i686-w64-mingw32)
# Doubles move through SSE2 registers, never through the x87 stack, whose
# loads quiet signalling NaNs: so the core, the checks, the gateways and the
# host keep every key and companion bit for bit, as on the other targets
# (core/heap.h).  A double returned by value still comes back in st(0),
# as the calling convention has it: mxGetScalar, which serves only for
# counts.  SSE2 has been in every x86 processor for two decades.
set(PAIRHEAP_TARGET_COMPILE_OPTIONS -msse2 -mfpmath=sse)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
