# The reader of manifest.txt, the one list of the commands, the sources and
# the classes (what each key means is said there).

set(PAIRHEAP_MANIFEST "${CMAKE_CURRENT_LIST_DIR}/../manifest.txt")
get_filename_component(PAIRHEAP_MANIFEST "${PAIRHEAP_MANIFEST}" ABSOLUTE)
# An edit of the manifest configures the build anew.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${PAIRHEAP_MANIFEST}")

# The values of KEY, in the manifest's order, into OUT; a key with no
# value is an error (a misspelt key or a lost line).
function(pairheap_manifest key out)
  file(STRINGS "${PAIRHEAP_MANIFEST}" lines REGEX "^${key} ")
  set(values "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^${key} " "" value "${line}")
    list(APPEND values "${value}")
  endforeach()
  if(NOT values)
    message(FATAL_ERROR "manifest.txt has no ${key}")
  endif()
  set(${out} "${values}" PARENT_SCOPE)
endfunction()

# The paths of KEY as full paths into OUT; with FOLDER, those in that
# folder of the project's root only.
function(pairheap_manifest_paths key out)
  pairheap_manifest(${key} paths)
  if(ARGC GREATER 2)
    list(FILTER paths INCLUDE REGEX "^${ARGV2}/")
  endif()
  list(TRANSFORM paths PREPEND "${PROJECT_SOURCE_DIR}/")
  set(${out} "${paths}" PARENT_SCOPE)
endfunction()
