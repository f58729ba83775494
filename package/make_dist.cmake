# Writes the Octave package tarball: cmake -P make_dist.cmake with
#   SOURCE_DIR  the project root
#   STAGE_DIR   a scratch folder, emptied first
#   TARBALL     the .tar.gz to write
#   VERSION     the package version
#   SOURCES     the files that go into src/, flat (a ;-list of paths from
#               SOURCE_DIR)
#   CLASS_FILES the files of the class folders (a ;-list of full paths,
#               optional), and CLASS_PATHS the path of each in inst/
#   CLASSES     the queue classes (a ;-list)
#   METHODS     their compiled methods (a ;-list of CLASS/NAME):
#               src/CLASS_NAME.cc of each, made from the method template
#   COMMANDS, OCT_COMMANDS, CORE, STORE
#               the manifest's commands of both flavours and of the .oct
#               one, and the sources of the core and of the library of the
#               queues (;-lists of paths), which the Makefile names and
#               INDEX must list
# The tarball holds one folder, pairheap-VERSION, laid out for pkg install.

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptArguments.cmake")
require_arguments(SOURCE_DIR STAGE_DIR TARBALL VERSION SOURCES COMMANDS
                  OCT_COMMANDS CORE STORE)

set(top "pairheap-${VERSION}")
set(root "${STAGE_DIR}/${top}")
file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${root}/src")

set(PAIRHEAP_VERSION "${VERSION}")
# Honours SOURCE_DATE_EPOCH, so a release can be rebuilt byte for byte.
string(TIMESTAMP PAIRHEAP_DATE "%Y-%m-%d" UTC)
configure_file("${SOURCE_DIR}/package/DESCRIPTION.in" "${root}/DESCRIPTION"
               @ONLY)
# INDEX sorts every function a user calls into a category: the overview,
# the commands and the classes, no other.
file(STRINGS "${SOURCE_DIR}/package/INDEX" indexed REGEX "^ ")
list(TRANSFORM indexed STRIP)
list(SORT indexed)
set(callable pairheap ${COMMANDS} ${OCT_COMMANDS} ${CLASSES})
list(SORT callable)
if(NOT indexed STREQUAL callable)
  message(FATAL_ERROR "make_dist.cmake: package/INDEX lists ${indexed}, "
                      "not the manifest's ${callable}")
endif()
configure_file("${SOURCE_DIR}/package/INDEX" "${root}/INDEX" COPYONLY)
configure_file("${SOURCE_DIR}/LICENSE" "${root}/COPYING" COPYONLY)
configure_file("${SOURCE_DIR}/CHANGELOG.md" "${root}/NEWS" COPYONLY)
# help pairheap, which src/Makefile puts beside the commands, and the lookfor
# cache of the classes, which pkg install has post_install.m write.
configure_file("${SOURCE_DIR}/package/pairheap.m" "${root}/src/pairheap.help"
               COPYONLY)
foreach(f post_install.m lookfor_cache.m)
  configure_file("${SOURCE_DIR}/package/${f}" "${root}/${f}" COPYONLY)
endforeach()
# The Makefile names the version in its library's SONAME, the classes and
# the methods, the commands and the sources (flat, by bare name).
string(REPLACE ";" " " QUEUE_CLASSES "${CLASSES}")
string(REPLACE ";" " " QUEUE_METHODS "${METHODS}")
string(REPLACE ";" " " COMMANDS "${COMMANDS}")
string(REPLACE ";" " " OCT_COMMANDS "${OCT_COMMANDS}")
# The store's part in core/ is compiled as the core is.
set(STORE_CORE ${STORE})
list(FILTER STORE_CORE INCLUDE REGEX "^core/")
list(FILTER STORE EXCLUDE REGEX "^core/")
foreach(list CORE STORE_CORE STORE)
  set(names "")
  foreach(f IN LISTS ${list})
    get_filename_component(name "${f}" NAME)
    list(APPEND names "${name}")
  endforeach()
  string(REPLACE ";" " " ${list} "${names}")
endforeach()
configure_file("${SOURCE_DIR}/package/Makefile" "${root}/src/Makefile"
               @ONLY)
# Flat: the sources include each other by bare name.
foreach(f IN LISTS SOURCES)
  get_filename_component(name "${f}" NAME)
  configure_file("${SOURCE_DIR}/${f}" "${root}/src/${name}" COPYONLY)
endforeach()
foreach(method IN LISTS METHODS)
  string(REPLACE "/" ";" parts "${method}")
  list(GET parts 0 class)
  list(GET parts 1 m)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DMETHOD=${m}
            "-DCLASS_DIR=${SOURCE_DIR}/queues/@${class}"
            "-DTEMPLATE=${SOURCE_DIR}/queues/oct/method.cc.in"
            "-DOUTPUT=${root}/src/${class}_${m}.cc"
            -P "${SOURCE_DIR}/queues/method_source.cmake"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "make_dist.cmake: no source for the method ${method}")
  endif()
endforeach()
foreach(f to IN ZIP_LISTS CLASS_FILES CLASS_PATHS)
  configure_file("${f}" "${root}/inst/${to}" COPYONLY)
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
