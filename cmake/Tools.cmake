# The tools that only some tests (or the timing programs) need, beyond
# Octave, CMake, g++ and GoogleTest.  Where one is missing, what needs it is
# left out and its tests are skipped, each saying why with the Debian
# package to install; in CI (CI=true) every tool must be there, and a
# missing one is a configure error.  A skipped test prints its reason as
# the line "skipped: REASON", which test.sh collects.

# The Debian package that tools/deps.sh installs for WORD, a program or a
# file that its need line names, so that the list of packages is written
# once.  Lines that end in a backslash are not read: it would escape the
# separator of the list of lines.
function(pairheap_package out word)
  string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" pattern "${word}")
  file(STRINGS ${PROJECT_SOURCE_DIR}/tools/deps.sh lines
       REGEX "^ *need .*[^\\\\]$")
  foreach(line IN LISTS lines)
    if(line MATCHES "^ *need ([^ ]+) .*[ /]${pattern}([ ']|$)")
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "tools/deps.sh names no package for ${word}")
endfunction()

# Says at configure time that WHAT is skipped for REASON; in CI, which runs
# everything, an error.
function(pairheap_say_skipped reason what)
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "${reason}: CI (CI=true) runs every test, so it needs every tool")
  endif()
  message(STATUS "${reason}: ${what} skipped")
endfunction()

# Why WHAT, which tools/deps.sh looks for as WORD, is missing: into OUT,
# and said (pairheap_say_skipped).
function(pairheap_missing out what word)
  pairheap_package(package ${word})
  set(reason "${what} not found (Debian package ${package}, which tools/deps.sh installs)")
  pairheap_say_skipped("${reason}" "what needs it is")
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

# Finds PROGRAM into VAR (a cache entry, as find_program); where it is
# missing, VAR_MISSING says why (pairheap_missing).
function(pairheap_find_tool var program)
  find_program(${var} ${program} ${ARGN})
  set(${var}_MISSING "" PARENT_SCOPE)
  if(NOT ${var})
    pairheap_missing(reason ${program} ${program})
    set(${var}_MISSING "${reason}" PARENT_SCOPE)
  endif()
endfunction()

# The command that prints "skipped: REASON" in place of running a test; the
# test's own command may follow it, unrun.
function(pairheap_skip_command out reason)
  set(${out} sh -c "echo \"skipped: $0\"" "${reason}" PARENT_SCOPE)
endfunction()

# Tests NAME... as skipped when they print their reason (a command of
# pairheap_skip_command).
function(pairheap_skippable)
  set_tests_properties(${ARGN} PROPERTIES SKIP_REGULAR_EXPRESSION
                                          "^skipped: ")
endfunction()

# Test NAME, skipped for REASON.
function(pairheap_skip_test name reason)
  pairheap_skip_command(command "${reason}")
  add_test(NAME ${name} COMMAND ${command})
  pairheap_skippable(${name})
endfunction()
