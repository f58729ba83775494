# Writes the Octave package tarball: cmake -P make_dist.cmake with
#   SOURCE_DIR  the project root
#   STAGE_DIR   a scratch folder, emptied first
#   TARBALL     the .tar.gz to write
#   VERSION     the package version
#   SOURCES     the files of matlab/ that go into src/ (a ;-list)
#   QUEUE_SOURCES, CLASS_FILES
#               the files of matlab/pairqueue/ that go into src/ and into
#               inst/ (;-lists, optional)
# The tarball holds one folder, pairheap-VERSION, laid out for pkg install.

foreach(var SOURCE_DIR STAGE_DIR TARBALL VERSION SOURCES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_dist.cmake: ${var} is not set")
  endif()
endforeach()

set(top "pairheap-${VERSION}")
set(root "${STAGE_DIR}/${top}")
file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${root}/src")

set(PAIRHEAP_VERSION "${VERSION}")
# Honours SOURCE_DATE_EPOCH, so a release can be rebuilt byte for byte.
string(TIMESTAMP PAIRHEAP_DATE "%Y-%m-%d" UTC)
configure_file("${SOURCE_DIR}/package/DESCRIPTION.in" "${root}/DESCRIPTION"
               @ONLY)
configure_file("${SOURCE_DIR}/package/INDEX" "${root}/INDEX" COPYONLY)
configure_file("${SOURCE_DIR}/LICENSE" "${root}/COPYING" COPYONLY)
configure_file("${SOURCE_DIR}/CHANGELOG.md" "${root}/NEWS" COPYONLY)
configure_file("${SOURCE_DIR}/package/Makefile" "${root}/src/Makefile"
               COPYONLY)
foreach(f IN LISTS SOURCES)
  configure_file("${SOURCE_DIR}/matlab/${f}" "${root}/src/${f}" COPYONLY)
endforeach()
foreach(f IN LISTS QUEUE_SOURCES)
  configure_file("${SOURCE_DIR}/matlab/pairqueue/${f}" "${root}/src/${f}"
                 COPYONLY)
endforeach()
foreach(f IN LISTS CLASS_FILES)
  configure_file("${SOURCE_DIR}/matlab/pairqueue/${f}" "${root}/inst/${f}"
                 COPYONLY)
endforeach()

get_filename_component(dir "${TARBALL}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar czf "${TARBALL}" "${top}"
                WORKING_DIRECTORY "${STAGE_DIR}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${TARBALL}")
  message(FATAL_ERROR "make_dist.cmake: tar failed (${rc})")
endif()
message(STATUS "Wrote ${TARBALL}")
