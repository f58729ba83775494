# The MATLAB plug-ins for Windows, made by the native build whenever
# Debian's mingw-w64 compilers are installed: for each platform a build of
# this same tree with a toolchain file of cmake/toolchains and without
# Octave, in cross/PLATFORM, which puts its plug-ins into PLATFORM/ and its
# zip into this build's folder:
#
#   mexw32  i686-w64-mingw32    mexw32/heapify.mexw32, ...,
#                               pairheap-VERSION-mexw32.zip
#   mexw64  x86_64-w64-mingw32  mexw64/heapify.mexw64, ...,
#                               pairheap-VERSION-mexw64.zip
#
# Their tests run under wine, in this build's ctest: one prefix for both,
# wine/, made by the test wine_prefix before the others start.  Not in a
# sanitized build: mingw-w64 has no sanitizers, so it would make the very
# files of the normal build again.
option(PAIRHEAP_WINDOWS
       "Build the Windows plug-ins (and test them under wine) when mingw-w64 is installed"
       ON)
if(NOT PAIRHEAP_WINDOWS)
  return()
endif()
if(PAIRHEAP_SANITIZE)
  message(STATUS "Windows plug-ins: not built in a sanitized build")
  return()
endif()

include(ExternalProject)
find_program(PAIRHEAP_WINE wine)
# The builds for Windows write their zips' help with Octave.
find_program(OCTAVE_CLI octave-cli)
set(_wineprefix "${PROJECT_BINARY_DIR}/wine")
set(_run_tests OFF)
if(PAIRHEAP_TESTS AND PAIRHEAP_WINE)
  set(_run_tests ON)
elseif(PAIRHEAP_TESTS)
  message(STATUS "Windows plug-ins: wine not found (Debian: wine, wine64, "
                 "wine32:i386), so they are built but not tested")
endif()

set(_platforms "")
set(_trees "")
set(_names mexw32 mexw64)
set(_triples i686-w64-mingw32 x86_64-w64-mingw32)
foreach(platform triple IN ZIP_LISTS _names _triples)
  find_program(PAIRHEAP_${platform}_CXX ${triple}-g++-posix)
  if(NOT PAIRHEAP_${platform}_CXX)
    message(STATUS "Windows plug-ins: ${triple}-g++-posix not found "
                   "(Debian: g++-mingw-w64), so no .${platform} files")
    continue()
  endif()
  set(_tree "${PROJECT_BINARY_DIR}/cross/${platform}")
  ExternalProject_Add(${platform}
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    PREFIX "${PROJECT_BINARY_DIR}/cross/ep"
    BINARY_DIR "${_tree}"
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchains/${triple}.cmake
      -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
      -DPAIRHEAP_OCTAVE=OFF
      -DPAIRHEAP_TESTS=${_run_tests}
      -DPAIRHEAP_WERROR=${PAIRHEAP_WERROR}
      -DPAIRHEAP_PLUGIN_DIR=${PROJECT_BINARY_DIR}/${platform}
      -DPAIRHEAP_DIST_DIR=${PROJECT_BINARY_DIR}
      -DPAIRHEAP_WINEPREFIX=${_wineprefix}
      -DOCTAVE_CLI=${OCTAVE_CLI}
    INSTALL_COMMAND ""
    # The sources are this tree's own: the build for Windows judges what is
    # out of date, every time.
    BUILD_ALWAYS ON)
  list(APPEND _platforms ${platform})
  list(APPEND _trees "${_tree}")
endforeach()
if(NOT _platforms)
  return()
endif()
# The plug-ins, the zips, and the tests' programs; ALL builds them too.
add_custom_target(windows_zips)
add_dependencies(windows_zips ${_platforms})

if(NOT _run_tests)
  return()
endif()
# Without the installers of the .NET and HTML runtimes, which would ask.
add_test(NAME wine_prefix
         COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${_wineprefix}
                 WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
                 ${PAIRHEAP_WINE} wineboot --init)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP pairheap_wine)
# The tests of the builds for Windows join this ctest once those builds are
# configured, which the first build of this tree does.
set(_lines "")
foreach(tree IN LISTS _trees)
  string(APPEND _lines "if(EXISTS \"${tree}/CTestTestfile.cmake\")\n"
                       "  subdirs(\"${tree}\")\nendif()\n")
endforeach()
file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/cross_tests.cmake"
     CONTENT "${_lines}")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
             "${CMAKE_CURRENT_BINARY_DIR}/cross_tests.cmake")
