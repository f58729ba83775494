# The MATLAB gateways.  The same sources build two ways:
#  - against the stand-in host (mexhost/) as the MATLAB plug-ins
#    mexa64/heapify.mexa64, popmin.mexa64 and heappush.mexa64, tested through
#    its loader;
#  - against Octave's MEX interface as mex/heapify.mex, popmin.mex and
#    heappush.mex, which rearrange the caller's arrays in place inside Octave.
# The checks compile once per host, since mwIndex differs (32 and 64 bits).

set(PAIRHEAP_MEXA64_DIR "${PROJECT_BINARY_DIR}/mexa64" CACHE INTERNAL "")

add_library(pairheap_mex_checks STATIC mex_checks.cc)
target_include_directories(pairheap_mex_checks PUBLIC
                           ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(pairheap_mex_checks PUBLIC mexhost
                      PRIVATE pairheap_warnings)
set_target_properties(pairheap_mex_checks PROPERTIES
                      POSITION_INDEPENDENT_CODE ON)

add_library(pairheap_mex_checks_octave OBJECT mex_checks.cc)
target_link_libraries(pairheap_mex_checks_octave PRIVATE pairheap::octave_mex
                      pairheap_warnings)
set_target_properties(pairheap_mex_checks_octave PROPERTIES
                      POSITION_INDEPENDENT_CODE ON)

function(pairheap_add_mex name source)
  add_library(${name}_mexa64 MODULE ${source})
  target_link_libraries(${name}_mexa64 PRIVATE pairheap_mex_checks
                        pairheap_core mexhost pairheap_warnings)
  set_target_properties(${name}_mexa64 PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX ".mexa64"
    LIBRARY_OUTPUT_DIRECTORY "${PAIRHEAP_MEXA64_DIR}")

  add_library(${name}_mex MODULE ${source}
              $<TARGET_OBJECTS:pairheap_mex_checks_octave>)
  target_link_libraries(${name}_mex PRIVATE pairheap_core pairheap::octave_mex
                        pairheap_warnings)
  set_target_properties(${name}_mex PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX ".mex"
    LIBRARY_OUTPUT_DIRECTORY "${PAIRHEAP_MEX_DIR}")
endfunction()

pairheap_add_mex(heapify mex_heapify.cc)
pairheap_add_mex(popmin mex_popmin.cc)
pairheap_add_mex(heappush mex_heappush.cc)
