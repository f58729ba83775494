# What the two Windows toolchain files share: Debian's mingw-w64 compilers
# for the triple PAIRHEAP_MINGW_TRIPLE, in their posix thread model, which
# has std::mutex (GoogleTest needs it; the win32 model of gcc 12 has none),
# whichever model the system's alternatives point to.  Programs built so
# need libwinpthread-1.dll beside them (the tests get a copy, standin/); the
# plug-ins link their runtimes in and import nothing of it
# (windows/check_plugin.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${PAIRHEAP_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PAIRHEAP_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PAIRHEAP_MINGW_TRIPLE}-windres)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${PAIRHEAP_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
