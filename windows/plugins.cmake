# In a build for Windows (cross.cmake makes one per platform): the zip for
# MATLAB users, pairheap-VERSION-EXT.zip in PAIRHEAP_DIST_DIR, and the tests
# of the files themselves: what the plug-ins export and import, what the zip
# holds, and the stand-in tests run on the unpacked copies.
set(PAIRHEAP_DIST_DIR "${PROJECT_BINARY_DIR}" CACHE PATH
    "Folder the Windows zip is written to")

# Octave writes the help of the zip's class files in MATLAB's format.
find_program(OCTAVE_CLI octave-cli)
if(NOT OCTAVE_CLI)
  message(STATUS "Windows zip: octave-cli not found (Debian: octave), so "
                 "no zip and no tests of its files")
  return()
endif()

set(_name pairheap-${PROJECT_VERSION}-${PAIRHEAP_MEX_EXT})
set(_zip "${PAIRHEAP_DIST_DIR}/${_name}.zip")
set(_stage "${CMAKE_CURRENT_BINARY_DIR}/stage")
# The commands, and the backend of each queue class.
pairheap_manifest(command _commands)
set(_help_files ${_commands})
queue_classes(_classes)
foreach(class IN LISTS _classes)
  list(APPEND _commands ${class}_backend)
endforeach()
if(PAIRHEAP_MEX_EXT STREQUAL mexw32)
  set(bits 32-bit)
  set(which "32-bit MATLAB, which older releases were. For a 64-bit MATLAB take the mexw64 zip.")
else()
  set(bits 64-bit)
  set(which "64-bit MATLAB, which every current release is. For a 32-bit MATLAB take the mexw32 zip.")
endif()
configure_file(README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)

set(_plugins "")
set(_files "")
foreach(cmd IN LISTS _commands)
  list(APPEND _plugins $<TARGET_FILE:${cmd}_${PAIRHEAP_MEX_EXT}>)
  list(APPEND _files ${cmd}.${PAIRHEAP_MEX_EXT})
endforeach()
# The help files: each command's written from its source in mex/help, which
# keeps the paragraphs they share once, by the joiner build_mex uses
# (mex/private/joined_help.m), run in Octave; Contents.m as it stands.
set(_help_dir "${PROJECT_SOURCE_DIR}/mex/help")
set(_help "${_help_dir}/Contents.m")
set(_help_sources "")
set(_joins "")
foreach(cmd IN LISTS _help_files)
  list(APPEND _help_sources "${_help_dir}/${cmd}.m.in")
  list(APPEND _help "${CMAKE_CURRENT_BINARY_DIR}/help/${cmd}.m")
  string(APPEND _joins ", '${_help_dir}/${cmd}.m.in', "
                       "'${CMAKE_CURRENT_BINARY_DIR}/help/${cmd}.m'")
  list(APPEND _files ${cmd}.m)
endforeach()
list(APPEND _files Contents.m)
file(GLOB _help_parts CONFIGURE_DEPENDS "${_help_dir}/*.txt")
# The class folders: each class and its methods over the backend, their
# help turned from texinfo into MATLAB's format by the converter build_mex
# uses (mex/private/matlab_help.m), run in Octave; the shared helpers in
# private/ as they stand.
set(_class_sources "")
set(_class_copies "")
set(_converted "")
set(_conversions "")
foreach(class IN LISTS _classes)
  queue_class_files(${class} _sources _paths)
  list(APPEND _class_sources ${_sources})
  list(APPEND _files ${_paths})
  foreach(_from _to IN ZIP_LISTS _sources _paths)
    get_filename_component(_folder ${_to} DIRECTORY)
    set(_copy ${_from})
    if(NOT _folder MATCHES "/private$")
      set(_copy "${CMAKE_CURRENT_BINARY_DIR}/matlab/${_to}")
      list(APPEND _converted "${_copy}")
      string(APPEND _conversions ", '${_from}', '${_copy}'")
    endif()
    list(APPEND _class_copies
         COMMAND ${CMAKE_COMMAND} -E make_directory
                 "${_stage}/${_name}/${_folder}"
         COMMAND ${CMAKE_COMMAND} -E copy ${_copy} "${_stage}/${_name}/${_to}")
  endforeach()
endforeach()
string(SUBSTRING "${_conversions}" 2 -1 _conversions)
set(_converter_dir "${PROJECT_SOURCE_DIR}/mex/private")
set(_folders "")
foreach(class IN LISTS _classes)
  list(APPEND _folders "${CMAKE_CURRENT_BINARY_DIR}/matlab/@${class}")
endforeach()
add_custom_command(
  OUTPUT ${_converted}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_folders}
  COMMAND ${OCTAVE_CLI} --no-history -q --eval
          "cd ('${_converter_dir}'); matlab_help (${_conversions})"
  DEPENDS ${_class_sources} "${_converter_dir}/matlab_help.m"
  COMMENT "Writing the class files' help for MATLAB"
  VERBATIM)
string(SUBSTRING "${_joins}" 2 -1 _joins)
list(SUBLIST _help 1 -1 _joined)
add_custom_command(
  OUTPUT ${_joined}
  COMMAND ${CMAKE_COMMAND} -E make_directory
          "${CMAKE_CURRENT_BINARY_DIR}/help"
  COMMAND ${OCTAVE_CLI} --no-history -q --eval
          "cd ('${_converter_dir}'); joined_help (${_joins})"
  DEPENDS ${_help_sources} ${_help_parts} "${_converter_dir}/joined_help.m"
  COMMENT "Writing the commands' help files"
  VERBATIM)
list(APPEND _files README.txt COPYING)

# The plug-ins go in without their debugging information, a quarter of the
# size; the build keeps its own with it.
set(_strip "")
foreach(cmd IN LISTS _commands)
  list(APPEND _strip COMMAND ${CMAKE_STRIP} --strip-debug
       -o "${_stage}/${_name}/${cmd}.${PAIRHEAP_MEX_EXT}"
       $<TARGET_FILE:${cmd}_${PAIRHEAP_MEX_EXT}>)
endforeach()
add_custom_command(
  OUTPUT "${_zip}"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${_stage}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${_stage}/${_name}"
  ${_strip}
  COMMAND ${CMAKE_COMMAND} -E copy ${_help}
          "${CMAKE_CURRENT_BINARY_DIR}/README.txt" "${_stage}/${_name}"
  ${_class_copies}
  COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/LICENSE"
          "${_stage}/${_name}/COPYING"
  COMMAND ${CMAKE_COMMAND} -E rm -f "${_zip}"
  COMMAND ${CMAKE_COMMAND} -E chdir "${_stage}"
          ${CMAKE_COMMAND} -E tar cf "${_zip}" --format=zip -- "${_name}"
  DEPENDS ${_plugins} ${_help} ${_class_sources} ${_converted}
          "${CMAKE_CURRENT_BINARY_DIR}/README.txt"
          "${PROJECT_SOURCE_DIR}/LICENSE"
  COMMENT "Packing ${_name}.zip"
  VERBATIM)
add_custom_target(zip ALL DEPENDS "${_zip}")

if(NOT PAIRHEAP_TESTS)
  return()
endif()

# The zip as a user unpacks it; then, on exactly the unpacked files, their
# exports, ordinal, module name and imported DLLs as objdump -p shows them,
# and the stand-in tests.
set(_unpacked "${CMAKE_CURRENT_BINARY_DIR}/unpacked")
add_test(NAME ${PAIRHEAP_MEX_EXT}_unzip
         COMMAND ${CMAKE_COMMAND} -DZIP=${_zip} -DDIR=${_unpacked}
                 -DFOLDER=${_name} "-DFILES=${_files}"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/unzip_test.cmake)
set_tests_properties(${PAIRHEAP_MEX_EXT}_unzip PROPERTIES
                     FIXTURES_SETUP ${PAIRHEAP_MEX_EXT}_unpacked)
foreach(cmd IN LISTS _commands)
  add_test(NAME ${PAIRHEAP_MEX_EXT}_pe_${cmd}
           COMMAND ${CMAKE_COMMAND}
                   -DOBJDUMP=${CMAKE_OBJDUMP}
                   -DPLUGIN=${_unpacked}/${_name}/${cmd}.${PAIRHEAP_MEX_EXT}
                   -DMODULE=${cmd}.${PAIRHEAP_MEX_EXT}
                   -DENTRY=${PAIRHEAP_MEX_ENTRY}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/check_plugin.cmake)
  set_tests_properties(${PAIRHEAP_MEX_EXT}_pe_${cmd} PROPERTIES
                       FIXTURES_REQUIRED ${PAIRHEAP_MEX_EXT}_unpacked)
endforeach()
pairheap_wine_path(_dir "${_unpacked}/${_name}")
add_test(NAME ${PAIRHEAP_MEX_EXT}_zip_standin
         COMMAND mex_test --plugin-dir=${_dir})
set_tests_properties(${PAIRHEAP_MEX_EXT}_zip_standin PROPERTIES
                     FIXTURES_REQUIRED ${PAIRHEAP_MEX_EXT}_unpacked)
# The class files' help, as MATLAB shows it (tests/octave/check_matlab_help.m).
add_test(NAME ${PAIRHEAP_MEX_EXT}_zip_matlab_help
         COMMAND ${OCTAVE_CLI} --no-history -q
                 ${PROJECT_SOURCE_DIR}/tests/octave/matlab_help_test.m
                 ${_unpacked}/${_name} ${PROJECT_SOURCE_DIR})
set_tests_properties(${PAIRHEAP_MEX_EXT}_zip_matlab_help PROPERTIES
                     FIXTURES_REQUIRED ${PAIRHEAP_MEX_EXT}_unpacked
                     SKIP_RETURN_CODE 77)
foreach(class IN LISTS _classes)
  add_test(NAME ${PAIRHEAP_MEX_EXT}_zip_${class}_standin
           COMMAND ${class}_test --plugin-dir=${_dir})
  set_tests_properties(${PAIRHEAP_MEX_EXT}_zip_${class}_standin PROPERTIES
                       FIXTURES_REQUIRED ${PAIRHEAP_MEX_EXT}_unpacked)
  pairheap_wine_test(${PAIRHEAP_MEX_EXT}_zip_${class}_standin)
endforeach()
pairheap_wine_test(${PAIRHEAP_MEX_EXT}_zip_standin)
