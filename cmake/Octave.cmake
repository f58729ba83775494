# Octave ships no CMake config: its compiler and linker flags come from
# mkoctfile -p.  Defines the imported target pairheap::octave and the helper
# pairheap_add_oct(NAME SOURCE) that builds NAME.oct into the build tree.

find_program(MKOCTFILE mkoctfile REQUIRED)
find_program(OCTAVE_CLI octave-cli REQUIRED)

function(_pairheap_mkoctfile_var var out)
  execute_process(COMMAND ${MKOCTFILE} -p ${var}
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "mkoctfile -p ${var} failed")
  endif()
  separate_arguments(value UNIX_COMMAND "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

_pairheap_mkoctfile_var(INCFLAGS _oct_incflags)
_pairheap_mkoctfile_var(OCTLIBDIR _oct_libdir)
_pairheap_mkoctfile_var(OCTAVE_LIBS _oct_libs)

set(_oct_includes "")
foreach(flag IN LISTS _oct_incflags)
  string(REGEX REPLACE "^-I" "" dir "${flag}")
  list(APPEND _oct_includes "${dir}")
endforeach()

add_library(pairheap::octave INTERFACE IMPORTED)
set_target_properties(pairheap::octave PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_oct_includes}"
  INTERFACE_LINK_DIRECTORIES "${_oct_libdir}"
  INTERFACE_LINK_LIBRARIES "${_oct_libs}"
  INTERFACE_LINK_OPTIONS "-Wl,-Bsymbolic")
# Octave's headers are not ours to warn about.
set_property(TARGET pairheap::octave PROPERTY
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_oct_includes}")

set(PAIRHEAP_OCT_DIR "${PROJECT_BINARY_DIR}/oct" CACHE INTERNAL "")

function(pairheap_add_oct name source)
  add_library(${name}_oct MODULE ${source})
  target_link_libraries(${name}_oct PRIVATE pairheap_core pairheap::octave
                        pairheap_build_flags)
  set_target_properties(${name}_oct PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX ".oct"
    LIBRARY_OUTPUT_DIRECTORY "${PAIRHEAP_OCT_DIR}")
endfunction()

# MEX files, as mkoctfile --mex builds them: the same include flags plus
# XTRA_CXXFLAGS and MEX_DEBUG, linked with DL_LDFLAGS and no Octave library
# (the symbols resolve against the running Octave).  The distribution's own
# CPPFLAGS/CXXFLAGS are left to the build type, as for the .oct files.
# Defines pairheap::octave_mex and the output folder of the .mex files, apart
# from the .oct files since in one folder .oct would win.
_pairheap_mkoctfile_var(XTRA_CXXFLAGS _oct_xtra_cxxflags)
_pairheap_mkoctfile_var(DL_LDFLAGS _oct_dl_ldflags)
list(REMOVE_ITEM _oct_dl_ldflags -shared)

add_library(pairheap::octave_mex INTERFACE IMPORTED)
set_target_properties(pairheap::octave_mex PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_oct_includes}"
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_oct_includes}"
  INTERFACE_COMPILE_DEFINITIONS MEX_DEBUG
  INTERFACE_COMPILE_OPTIONS "${_oct_xtra_cxxflags}"
  INTERFACE_LINK_OPTIONS "${_oct_xtra_cxxflags};${_oct_dl_ldflags}")

set(PAIRHEAP_MEX_DIR "${PROJECT_BINARY_DIR}/mex" CACHE INTERNAL "")

# Target NAME_mex: NAME.mex in the .mex folder, from these sources against
# Octave's MEX interface.
function(pairheap_add_octave_mex name)
  add_library(${name}_mex MODULE ${ARGN})
  target_link_libraries(${name}_mex PRIVATE pairheap::octave_mex
                        pairheap_build_flags)
  set_target_properties(${name}_mex PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX ".mex"
    LIBRARY_OUTPUT_DIRECTORY "${PAIRHEAP_MEX_DIR}")
endfunction()
