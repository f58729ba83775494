# Octave ships no CMake config: its compiler and linker flags come from
# mkoctfile (-p, and for MEX files a probe).  Defines the imported targets
# pairheap::octave and pairheap::octave_mex and the helpers
# pairheap_add_oct(NAME SOURCE) and pairheap_add_octave_mex(NAME SOURCE...),
# which build NAME.oct and NAME.mex into the build tree.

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
_pairheap_mkoctfile_var(XTRA_CXXFLAGS _oct_xtra_cxxflags)
_pairheap_mkoctfile_var(DL_LDFLAGS _oct_dl_ldflags)
_pairheap_mkoctfile_var(OCT_LINK_DEPS _oct_link_deps)
# MODULE libraries are linked -shared already.
list(REMOVE_ITEM _oct_dl_ldflags -shared)

set(_oct_includes "")
foreach(flag IN LISTS _oct_incflags)
  string(REGEX REPLACE "^-I" "" dir "${flag}")
  list(APPEND _oct_includes "${dir}")
endforeach()

# As mkoctfile builds a .oct: INCFLAGS and XTRA_CXXFLAGS, linked with
# DL_LDFLAGS and OCT_LINK_DEPS (empty on Debian: the symbols resolve
# against the running Octave).  The distribution's own CPPFLAGS, CXXFLAGS,
# LDFLAGS and OCT_LINK_OPTS are left to the build type.
add_library(pairheap::octave INTERFACE IMPORTED)
set_target_properties(pairheap::octave PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_oct_includes}"
  INTERFACE_COMPILE_OPTIONS "${_oct_xtra_cxxflags}"
  INTERFACE_LINK_LIBRARIES "${_oct_link_deps}"
  INTERFACE_LINK_OPTIONS "${_oct_xtra_cxxflags};${_oct_dl_ldflags}")
# Octave's headers are not ours to warn about.
set_property(TARGET pairheap::octave PROPERTY
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_oct_includes}")
# Compiled with hidden visibility (CMakeLists.txt), a .oct file exports
# what Octave's headers mark OCTAVE_EXPORT: the installers Octave looks up
# (G<name>).  Octave marks them only where its own libraries were built so;
# this asks its headers to mark them everywhere.
set_property(TARGET pairheap::octave PROPERTY
  INTERFACE_COMPILE_DEFINITIONS OCTAVE_ENABLE_LIB_VISIBILITY_FLAGS)

set(PAIRHEAP_OCT_DIR "${PROJECT_BINARY_DIR}/oct")

# What a user puts on the path, each flavour in a folder of its own, in the
# build (build/oct, build/mex) and as cmake --install puts it under the
# prefix (lib/pairheap/oct, lib/pairheap/mex): the commands, the backend of
# the pairqueue class and its class folder.
include(GNUInstallDirs)
set(PAIRHEAP_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/pairheap")

# Puts target into the folder of FLAVOUR (oct or mex), or into its
# subfolder FOLDER, in the build and in an install.
function(pairheap_place target flavour)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "FOLDER" "")
  string(TOUPPER ${flavour} f)
  set(build "${PAIRHEAP_${f}_DIR}")
  set(installed "${PAIRHEAP_INSTALL_DIR}/${flavour}")
  if(arg_FOLDER)
    string(APPEND build "/${arg_FOLDER}")
    string(APPEND installed "/${arg_FOLDER}")
  endif()
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${build}")
  install(TARGETS ${target} LIBRARY DESTINATION "${installed}")
endfunction()

function(pairheap_add_oct name source)
  add_library(${name}_oct MODULE ${source})
  target_link_libraries(${name}_oct PRIVATE pairheap_core pairheap::octave
                        pairheap_build_flags)
  set_target_properties(${name}_oct PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX ".oct"
    LIBRARY_OUTPUT_DIRECTORY "${PAIRHEAP_OCT_DIR}")
endfunction()

# MEX files: the .oct flags plus what this Octave's `mkoctfile --mex` adds,
# probed at configure time, never known per release (Octave 11 adds
# -loctmex and a generated source defining __octave_mex_soversion__,
# without which it refuses the file).  An empty C file is built with -v as
# a .oct and as a MEX file; what the MEX lines have beyond the .oct lines
# is taken: compile flags (not the -I of the source's folder), link items,
# and the generated sources, which mkoctfile deletes, so a wrapper given as
# CC (mkoctfile takes it from the environment) keeps copies.  The .mex
# files get a folder of their own: beside a .oct of the same name they
# would lose.
set(_probe "${PROJECT_BINARY_DIR}/mkoctfile-probe")
file(REMOVE_RECURSE "${_probe}")
file(MAKE_DIRECTORY "${_probe}")
file(WRITE "${_probe}/probe.c" "int pairheap_probe;\n")
_pairheap_mkoctfile_var(CC _oct_cc)
string(REPLACE ";" " " _oct_cc "${_oct_cc}")
# Only absolute paths: the probe's own source is named relatively.
file(WRITE "${_probe}/cc.sh"
  "for a in \"$@\"; do case $a in /*.c) cp \"$a\" . ;; esac; done\n"
  "exec ${_oct_cc} \"$@\"\n")

# Runs mkoctfile -v in the probe folder (relative names: mkoctfile quotes
# neither the output nor its objects); sets PREFIX_compile to the flags of
# probe.c's compile, PREFIX_link to the link line after the output, and
# PREFIX_objects / PREFIX_sources to each compiled object and its source.
function(_pairheap_mkoctfile_probe prefix output)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "CC=sh ./cc.sh"
            ${MKOCTFILE} -v ${ARGN} probe.c -o ${output}
    WORKING_DIRECTORY "${_probe}"
    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "mkoctfile -v ${ARGN} probe.c failed:\n${out}")
  endif()
  set(compile "")
  set(link "")
  set(objects "")
  set(sources "")
  string(REPLACE "\n" ";" lines "${out}")
  foreach(line IN LISTS lines)
    separate_arguments(words UNIX_COMMAND "${line}")
    list(FIND words -o at)
    if(at LESS 1)
      continue()
    endif()
    math(EXPR next "${at} + 1")
    list(LENGTH words n)
    if(next GREATER_EQUAL n)
      continue()
    endif()
    list(GET words ${next} target)
    if("-c" IN_LIST words)
      math(EXPR before "${at} - 1")
      list(GET words ${before} source)
      list(APPEND objects "${target}")
      list(APPEND sources "${source}")
      if(source STREQUAL "probe.c")
        # The flags between the compiler's -c and the source.
        list(FIND words -c c)
        math(EXPR c "${c} + 1")
        math(EXPR count "${before} - ${c}")
        list(SUBLIST words ${c} ${count} compile)
      endif()
    elseif(target STREQUAL output)
      list(SUBLIST words ${next} -1 link)
      list(REMOVE_AT link 0)
    endif()
  endforeach()
  if(NOT compile OR NOT link)
    message(FATAL_ERROR "mkoctfile -v ${ARGN}: no compile or link line of "
                        "probe.c in\n${out}")
  endif()
  foreach(var compile link objects sources)
    set(${prefix}_${var} "${${var}}" PARENT_SCOPE)
  endforeach()
endfunction()

_pairheap_mkoctfile_probe(_oct probe.oct)
_pairheap_mkoctfile_probe(_mex probe.mex --mex)

set(_mex_extra_compile "")
foreach(flag IN LISTS _mex_compile)
  if(NOT flag IN_LIST _oct_compile AND NOT flag MATCHES "^-I")
    list(APPEND _mex_extra_compile "${flag}")
  endif()
endforeach()
set(_mex_extra_link "")
set(PAIRHEAP_OCTAVE_MEX_SOURCES "")
foreach(item IN LISTS _mex_link)
  list(FIND _mex_objects "${item}" k)
  if(k GREATER_EQUAL 0)
    list(GET _mex_sources ${k} source)
    if(NOT source STREQUAL "probe.c")
      # Stable names, rewritten only when the content changes.
      get_filename_component(ext "${source}" LAST_EXT)
      list(LENGTH PAIRHEAP_OCTAVE_MEX_SOURCES i)
      get_filename_component(kept "${source}" NAME)
      set(copy "${PROJECT_BINARY_DIR}/octave-mex/mkoctfile-${i}${ext}")
      configure_file("${_probe}/${kept}" "${copy}" COPYONLY)
      list(APPEND PAIRHEAP_OCTAVE_MEX_SOURCES "${copy}")
    endif()
  elseif(NOT item IN_LIST _oct_link)
    list(APPEND _mex_extra_link "${item}")
  endif()
endforeach()
set(_shown ${_mex_extra_compile} ${_mex_extra_link}
    ${PAIRHEAP_OCTAVE_MEX_SOURCES})
list(JOIN _shown " " _shown)
message(STATUS "mkoctfile --mex adds: ${_shown}")

add_library(pairheap::octave_mex INTERFACE IMPORTED)
set_target_properties(pairheap::octave_mex PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_oct_includes}"
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_oct_includes}"
  INTERFACE_COMPILE_OPTIONS "${_oct_xtra_cxxflags};${_mex_extra_compile}"
  INTERFACE_LINK_LIBRARIES "${_mex_extra_link}"
  INTERFACE_LINK_OPTIONS "${_oct_xtra_cxxflags};${_oct_dl_ldflags}")

set(PAIRHEAP_MEX_DIR "${PROJECT_BINARY_DIR}/mex")

# Target NAME_mex: NAME.mex in the .mex folder, from these sources against
# Octave's MEX interface, its entry marked for export by mex/mex_entry.h.
# What mkoctfile's own sources define is Octave's to look up: they keep
# the default visibility.
function(pairheap_add_octave_mex name)
  add_library(${name}_mex MODULE ${ARGN} ${PAIRHEAP_OCTAVE_MEX_SOURCES})
  target_include_directories(${name}_mex PRIVATE ${PROJECT_SOURCE_DIR}/mex)
  if(PAIRHEAP_OCTAVE_MEX_SOURCES)
    set_source_files_properties(${PAIRHEAP_OCTAVE_MEX_SOURCES}
      TARGET_DIRECTORY ${name}_mex PROPERTIES COMPILE_OPTIONS
      -fvisibility=default)
  endif()
  target_link_libraries(${name}_mex PRIVATE pairheap::octave_mex
                        pairheap_build_flags)
  set_target_properties(${name}_mex PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX ".mex"
    LIBRARY_OUTPUT_DIRECTORY "${PAIRHEAP_MEX_DIR}")
endfunction()
