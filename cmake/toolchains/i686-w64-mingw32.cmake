# 32-bit Windows (.mexw32), with Debian's g++-mingw-w64-i686:
#   cmake -S . -B BUILD -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-w64-mingw32.cmake
#         -DPAIRHEAP_OCTAVE=OFF
# The default build makes this one by itself (windows/).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PAIRHEAP_MINGW_TRIPLE i686-w64-mingw32)
# SSE2 moves, so that doubles keep their bits (why: core/heap.h).
set(PAIRHEAP_TARGET_COMPILE_OPTIONS -msse2 -mfpmath=sse)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
