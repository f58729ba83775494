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

# The store's paths, shared and of every class (the manifest's store and
# store_CLASS), from the project's root, into OUT.
function(pairheap_store out)
  pairheap_manifest(class classes)
  pairheap_manifest(store all)
  foreach(class IN LISTS classes)
    pairheap_manifest(store_${class} paths)
    list(APPEND all ${paths})
  endforeach()
  set(${out} "${all}" PARENT_SCOPE)
endfunction()

# The paths of KEY as full paths into OUT, KEY "store_all" standing for
# the whole store (pairheap_store); with FOLDER, those in that folder of
# the project's root only.
function(pairheap_manifest_paths key out)
  if(key STREQUAL "store_all")
    pairheap_store(paths)
  else()
    pairheap_manifest(${key} paths)
  endif()
  if(ARGC GREATER 2)
    list(FILTER paths INCLUDE REGEX "^${ARGV2}/")
  endif()
  list(TRANSFORM paths PREPEND "${PROJECT_SOURCE_DIR}/")
  set(${out} "${paths}" PARENT_SCOPE)
endfunction()

# Every source of the folders whose lists the manifest holds (core/,
# queues/, oct/) is listed, and every path listed is there: a file added
# beside them but not to the manifest is a configure error, never a
# plug-in or a package built without it.
function(pairheap_manifest_check)
  pairheap_store(listed)
  foreach(key core store_shared store_octave)
    pairheap_manifest(${key} paths)
    list(APPEND listed ${paths})
  endforeach()
  pairheap_manifest(command commands)
  pairheap_manifest(oct_command oct_commands)
  foreach(cmd IN LISTS commands oct_commands)
    list(APPEND listed oct/${cmd}.cc)
  endforeach()
  foreach(path IN LISTS listed)
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${path}")
      message(FATAL_ERROR "manifest.txt lists ${path}, which is not there")
    endif()
  endforeach()
  file(GLOB found CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
       "${PROJECT_SOURCE_DIR}/core/*.cc" "${PROJECT_SOURCE_DIR}/queues/*.cc"
       "${PROJECT_SOURCE_DIR}/oct/*.cc")
  list(REMOVE_ITEM found ${listed})
  if(found)
    list(JOIN found ", " found)
    message(FATAL_ERROR "manifest.txt does not list ${found}")
  endif()
endfunction()
pairheap_manifest_check()
