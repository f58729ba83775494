# Unpacks a Windows zip as a user would, into DIR (emptied first), and checks
# that it holds exactly the folder FOLDER with the files FILES.
#
#   cmake -DZIP=... -DDIR=... -DFOLDER=NAME "-DFILES=a;b;..." -P unzip_test.cmake
cmake_minimum_required(VERSION 3.18)
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptArguments.cmake")
require_arguments(ZIP DIR FOLDER FILES)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${ZIP}"
                WORKING_DIRECTORY "${DIR}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${ZIP}")
endif()
file(GLOB_RECURSE got LIST_DIRECTORIES false RELATIVE "${DIR}" "${DIR}/*")
set(want "")
foreach(f IN LISTS FILES)
  list(APPEND want "${FOLDER}/${f}")
endforeach()
list(SORT got)
list(SORT want)
if(NOT got STREQUAL want)
  message(FATAL_ERROR "${ZIP} holds\n  ${got}\nnot\n  ${want}")
endif()
list(LENGTH got count)
message(STATUS "${ZIP}: ${count} files in ${FOLDER}/")
