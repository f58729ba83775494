# Whether this machine runs Windows programs under wine, found out by
# running one: windows/wine_probe.cc built for the platform by its
# mingw-w64 compiler, in the prefix of the tests (the first run makes it).

# How the build runs wine itself (the probes, the test wine_prefix):
# quiet, and without the installers of the .NET and HTML runtimes, which
# would ask.
set(PAIRHEAP_WINE_ENV WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)

# OUT is empty when LOADER ran the probe built by CXX for PLATFORM in
# PREFIX, else why it did not (one line, fit for a CMake list and for a
# command line).
function(pairheap_wine_probe out platform cxx loader prefix)
  set(exe ${PROJECT_BINARY_DIR}/wine-probe/${platform}.exe)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/wine-probe)
  execute_process(COMMAND ${cxx} -static -o ${exe}
                          ${CMAKE_CURRENT_LIST_DIR}/wine_probe.cc
                  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${cxx} cannot build windows/wine_probe.cc:\n${log}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C WINEPREFIX=${prefix}
                          ${PAIRHEAP_WINE_ENV} ${loader} ${exe}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log
                  TIMEOUT 300)
  if(rc EQUAL 0 AND log MATCHES "pairheap wine probe")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(STRIP "${log}" log)
  string(REGEX REPLACE ".*\n" "" log "${log}")
  string(REGEX REPLACE "[;\"]" "'" log "${log}")
  set(${out} "${loader} cannot run ${platform}'s programs (exit ${rc}: ${log})"
      PARENT_SCOPE)
endfunction()

# OUT is empty when this machine starts the 32-bit programs that wine's
# 32-bit side is made of (Debian's 32-bit loader, the 32-bit dynamic
# linker), else why not: a kernel without 32-bit support refuses them with
# "Exec format error".
function(pairheap_machine_32bit out)
  foreach(program /usr/lib/wine/wine /lib/ld-linux.so.2)
    if(NOT EXISTS ${program})
      continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                            sh -c "exec \"$0\" --version" ${program}
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    if(rc EQUAL 126 AND err MATCHES "Exec format error")
      set(${out} "this machine runs no 32-bit program (${program}: Exec format error)"
          PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Into LOADER the first of the loaders that follow that runs PLATFORM's
# probe, built by CXX, in PREFIX.  Where none does, LOADER is empty and
# SKIP says why, at configure time too: there an error in CI, except where
# the machine itself runs no 32-bit program.
function(pairheap_wine_loader loader skip platform cxx prefix)
  set(${loader} "" PARENT_SCOPE)
  set(${skip} "" PARENT_SCOPE)
  foreach(try IN LISTS ARGN)
    pairheap_wine_probe(why ${platform} ${cxx} ${try} ${prefix})
    if(NOT why)
      set(${loader} ${try} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(machine "")
  if(platform STREQUAL mexw32)
    pairheap_machine_32bit(machine)
  endif()
  set(what "the ${platform} tests that run wine are")
  if(machine)
    set(why "${machine}")
    message(STATUS "${why}: ${what} skipped")
  else()
    pairheap_say_skipped("${why}" "${what}")
  endif()
  set(${skip} "${why}" PARENT_SCOPE)
endfunction()
