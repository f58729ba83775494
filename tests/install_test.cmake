# cmake --install of the build into a fresh prefix, then a short Octave
# session with each flavour's installed folder alone on the path:
#   cmake -DBUILD=DIR -DPREFIX=DIR -DFOLDER=PATH -DOCTAVE=EXE
#         -DSESSION=FILE -P install_test.cmake
# FOLDER is the flavours' folder below the prefix (lib/pairheap).
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptArguments.cmake")
require_arguments(BUILD PREFIX FOLDER OCTAVE SESSION)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}"
                        --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install_test.cmake: cmake --install failed (${rc})")
endif()
foreach(flavour oct mex)
  execute_process(COMMAND "${OCTAVE}" --no-history -q "${SESSION}" ${flavour}
                          "${PREFIX}/${FOLDER}/${flavour}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install_test.cmake: the ${flavour} session failed")
  endif()
endforeach()
