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
# wine/, made by the test wine_prefix before the others start.  Each
# platform's run under the first loader that runs a probe of it at
# configure time (windows/wine_probe.cmake): wine, and for 64 bits Debian's
# wine64 where wine cannot start because its 32-bit loader does not; where
# none does, those that run wine are skipped with the reason.  Not in a
# sanitized build: mingw-w64 has no sanitizers, so it would make the very
# files of the normal build again.
# Off by default, which a developer's build needs not; the presets windows
# and ci (test.sh) turn it on.
option(PAIRHEAP_WINDOWS
       "Build the Windows plug-ins (and test them under wine) when mingw-w64 is installed"
       OFF)
if(NOT PAIRHEAP_WINDOWS)
  return()
endif()
if(PAIRHEAP_SANITIZE)
  message(STATUS "Windows plug-ins: not built in a sanitized build")
  return()
endif()

include(ExternalProject)
include(${CMAKE_CURRENT_LIST_DIR}/wine_probe.cmake)
# The builds for Windows write their zips' help with Octave.
find_program(OCTAVE_CLI octave-cli)
set(_wineprefix "${PROJECT_BINARY_DIR}/wine")
if(PAIRHEAP_TESTS)
  pairheap_find_tool(PAIRHEAP_WINE wine)
  # Debian's 64-bit loader, which runs 64-bit programs where the 32-bit one
  # (behind wine) cannot start.
  find_program(PAIRHEAP_WINE64 wine64 PATHS /usr/lib/wine)
endif()

set(_platforms "")
set(_trees "")
set(_names mexw32 mexw64)
set(_triples i686-w64-mingw32 x86_64-w64-mingw32)
# The loader that first ran a probe, which makes the prefix.
set(_prefix_loader "")
set(_wine32_runs OFF)
foreach(platform triple IN ZIP_LISTS _names _triples)
  find_program(PAIRHEAP_${platform}_CXX ${triple}-g++-posix)
  if(NOT PAIRHEAP_${platform}_CXX)
    pairheap_missing(_reason ${triple}-g++-posix ${triple}-g++-posix)
    if(PAIRHEAP_TESTS)
      pairheap_skip_test(${platform} "${_reason}, so no .${platform} files")
    endif()
    continue()
  endif()
  # The loader its tests run under, or why they are skipped.
  set(_loader "")
  set(_skip "")
  if(PAIRHEAP_TESTS AND NOT PAIRHEAP_WINE)
    set(_skip "${PAIRHEAP_WINE_MISSING}")
  elseif(PAIRHEAP_TESTS)
    set(_loaders ${PAIRHEAP_WINE})
    if(platform STREQUAL mexw64 AND PAIRHEAP_WINE64)
      if(_wine32_runs)
        list(APPEND _loaders ${PAIRHEAP_WINE64})
      else()
        set(_loaders ${PAIRHEAP_WINE64})
      endif()
    endif()
    pairheap_wine_loader(_loader _skip ${platform}
                         ${PAIRHEAP_${platform}_CXX} ${_wineprefix} ${_loaders})
    if(_loader AND platform STREQUAL mexw32)
      set(_wine32_runs ON)
    endif()
    if(_loader AND NOT _prefix_loader)
      set(_prefix_loader ${_loader})
    endif()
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
      -DPAIRHEAP_TESTS=${PAIRHEAP_TESTS}
      -DPAIRHEAP_WERROR=${PAIRHEAP_WERROR}
      -DPAIRHEAP_PLUGIN_DIR=${PROJECT_BINARY_DIR}/${platform}
      -DPAIRHEAP_DIST_DIR=${PROJECT_BINARY_DIR}
      -DPAIRHEAP_WINEPREFIX=${_wineprefix}
      -DPAIRHEAP_WINE=${_loader}
      "-DPAIRHEAP_WINE_SKIP=${_skip}"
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

if(NOT PAIRHEAP_TESTS)
  return()
endif()
if(_prefix_loader)
  add_test(NAME wine_prefix
           COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${_wineprefix}
                   ${PAIRHEAP_WINE_ENV} ${_prefix_loader} wineboot --init)
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP pairheap_wine)
endif()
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
