# Memory and undefined-behaviour checking, attached to pairheap_build_flags so
# that every target of the tree (core, plug-ins, stand-in, tests) carries it.
#
# PAIRHEAP_SANITIZE  AddressSanitizer + UndefinedBehaviorSanitizer.  Every
#                    UBSan report is fatal (-fno-sanitize-recover=all), so a
#                    report fails the test that produced it.
# PAIRHEAP_FUZZ      The same, built with clang, plus libFuzzer coverage
#                    instrumentation; adds the fuzz/ targets.  Meant for a
#                    build directory of its own (fuzz/run.sh makes one).
#
# Programs we did not build (octave-cli) load sanitized plug-ins only with
# the runtimes preloaded; pairheap_host_test_environment(TEST...) gives such
# tests that environment.  Leak detection is off there: the host's own
# allocations are not ours to judge.

option(PAIRHEAP_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
option(PAIRHEAP_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(PAIRHEAP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PAIRHEAP_FUZZ needs clang: configure a separate "
                        "build directory with -DCMAKE_CXX_COMPILER=clang++ "
                        "(fuzz/run.sh does)")
  endif()
  set(PAIRHEAP_SANITIZE ON CACHE BOOL "Build with AddressSanitizer and UBSan"
      FORCE)
endif()

set(PAIRHEAP_SANITIZE_ENV "")
if(PAIRHEAP_SANITIZE)
  set(_pairheap_sanitizers address,undefined)
  target_compile_options(pairheap_build_flags INTERFACE
    -fsanitize=${_pairheap_sanitizers} -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  target_link_options(pairheap_build_flags INTERFACE
    -fsanitize=${_pairheap_sanitizers})
  if(PAIRHEAP_FUZZ)
    target_compile_options(pairheap_build_flags INTERFACE
      -fsanitize=fuzzer-no-link)
  endif()

  set(_preload "")
  foreach(runtime libasan.so libubsan.so)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    # An unknown name comes back bare: that runtime is linked statically
    # (clang) or does not exist, and nothing is to be preloaded for it.
    if(IS_ABSOLUTE "${path}" AND EXISTS "${path}")
      list(APPEND _preload "${path}")
    endif()
  endforeach()
  list(JOIN _preload ":" _preload)
  set(PAIRHEAP_SANITIZE_ENV
      "LD_PRELOAD=${_preload}"
      "ASAN_OPTIONS=detect_leaks=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

# Tests that load our plug-ins into a host program we did not build.
function(pairheap_host_test_environment)
  if(PAIRHEAP_SANITIZE_ENV)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT
                 ${PAIRHEAP_SANITIZE_ENV})
  endif()
endfunction()
