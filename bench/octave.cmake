# Empty plug-ins for the Octave timings (bench/octave_timing.m,
# bench/pairqueue_timing.m): the shape of popmin and heapify, as .oct and as
# .mex, doing nothing.  They go to folders of their own, so they never
# shadow the real commands.

set(PAIRHEAP_BENCH_OCT_DIR "${PROJECT_BINARY_DIR}/bench-oct")
set(PAIRHEAP_BENCH_MEX_DIR "${PROJECT_BINARY_DIR}/bench-mex")

foreach(cmd empty_popmin empty_heapify)
  pairheap_add_oct(${cmd}_oct ${CMAKE_CURRENT_SOURCE_DIR}/${cmd}_oct.cc)
  set_target_properties(${cmd}_oct_oct PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${PAIRHEAP_BENCH_OCT_DIR}")

  pairheap_add_octave_mex(${cmd}_mex ${CMAKE_CURRENT_SOURCE_DIR}/${cmd}_mex.cc)
  set_target_properties(${cmd}_mex_mex PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${PAIRHEAP_BENCH_MEX_DIR}")
endforeach()

# An empty compiled method of a class folder, bench_compiled's nothing,
# beside its class file in BUILD/bench-oct/@bench_compiled.
pairheap_add_oct(empty_method ${CMAKE_CURRENT_SOURCE_DIR}/empty_method_oct.cc)
set_target_properties(empty_method_oct PROPERTIES OUTPUT_NAME nothing
  LIBRARY_OUTPUT_DIRECTORY "${PAIRHEAP_BENCH_OCT_DIR}/@bench_compiled")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/@bench_compiled/bench_compiled.m
               "${PAIRHEAP_BENCH_OCT_DIR}/@bench_compiled/bench_compiled.m"
               COPYONLY)

# The real MEX commands under names of their own (heapify_mex, popmin_mex,
# heappush_mex), so that one Octave session can time them beside the .oct
# commands of the same name; and under their own names alone in
# bench-inplace, which a session puts first on its path for a while to run
# code that calls them by those names (the examples' Dijkstra loop) beside
# the .oct commands.  The copies are the very files of build/mex.
set(PAIRHEAP_BENCH_INPLACE_DIR "${PROJECT_BINARY_DIR}/bench-inplace"
    CACHE INTERNAL "")
pairheap_manifest(command _commands)
foreach(cmd IN LISTS _commands)
  foreach(_copy "${PAIRHEAP_BENCH_MEX_DIR}/${cmd}_mex.mex"
                "${PAIRHEAP_BENCH_INPLACE_DIR}/${cmd}.mex")
    add_custom_command(OUTPUT "${_copy}"
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${cmd}_mex> "${_copy}"
      DEPENDS ${cmd}_mex
      VERBATIM)
    list(APPEND _bench_mex_copies "${_copy}")
  endforeach()
endforeach()
add_custom_target(bench_mex_copies ALL DEPENDS ${_bench_mex_copies})
