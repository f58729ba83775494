# 64-bit Windows (.mexw64), with Debian's g++-mingw-w64-x86-64:
#   cmake -S . -B BUILD -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake
#         -DPAIRHEAP_OCTAVE=OFF
# The default build makes this one by itself (windows/).  Doubles move
# through SSE2 registers on this target anyway.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PAIRHEAP_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
