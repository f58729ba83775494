# Running the programs of a build for Windows under wine, from CTest: every
# test program through wine (CMAKE_CROSSCOMPILING_EMULATOR), headless, in
# the prefix that the driving build makes once before the tests that need
# it (its test wine_prefix, fixture pairheap_wine; cross.cmake).  The
# driving build gives the loader that ran its probe of this platform
# (windows/wine_probe.cmake), or why none did: then every test that runs
# wine prints that reason and is skipped.
set(PAIRHEAP_WINE_SKIP "" CACHE STRING
    "Why this machine cannot run this platform's programs under wine, if so")
set(PAIRHEAP_WINEPREFIX "${PROJECT_BINARY_DIR}/wine" CACHE PATH
    "The wine prefix the Windows tests run in")
if(PAIRHEAP_WINE_SKIP)
  pairheap_skip_command(CMAKE_CROSSCOMPILING_EMULATOR "${PAIRHEAP_WINE_SKIP}")
else()
  find_program(PAIRHEAP_WINE wine REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env WINEPREFIX=${PAIRHEAP_WINEPREFIX} WINEDEBUG=-all
      ${PAIRHEAP_WINE})
endif()

# A path as a program under wine takes it: drive Z: is the root of the file
# system.
function(pairheap_wine_path out path)
  string(REPLACE "/" "\\" path "${path}")
  set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()

# Tests that run wine: after the prefix is made, or skipped.
function(pairheap_wine_test)
  if(PAIRHEAP_WINE_SKIP)
    pairheap_skippable(${ARGN})
  else()
    set_property(TEST ${ARGN} APPEND PROPERTY FIXTURES_REQUIRED pairheap_wine)
  endif()
endfunction()
