# Writes the source of one compiled method of a queue class:
#   cmake -DMETHOD=NAME -DCLASS_DIR=DIR -DTEMPLATE=FILE -DOUTPUT=FILE
#         -P method_source.cmake
# OUTPUT is TEMPLATE with @METHOD@ the method's name, @CLASS@ the class's
# (of the class folder DIR, @CLASS), and @HELP@ its
# help as a C string: the comment block that opens DIR/NAME.m, the method's
# file for MATLAB, so that each help text is written once.
foreach(var METHOD CLASS_DIR TEMPLATE OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "method_source.cmake: ${var} is not set")
  endif()
endforeach()

get_filename_component(CLASS "${CLASS_DIR}" NAME)
string(REGEX REPLACE "^@" "" CLASS "${CLASS}")

file(STRINGS "${CLASS_DIR}/${METHOD}.m" lines)
set(help "")
set(started OFF)
foreach(line IN LISTS lines)
  if(line MATCHES "^  %( (.*))?$")
    set(started ON)
    string(APPEND help "${CMAKE_MATCH_2}\n")
  elseif(started)
    break()
  endif()
endforeach()
if(help STREQUAL "")
  message(FATAL_ERROR "method_source.cmake: ${METHOD}.m opens with no help")
endif()

# One C string literal, a line of the help per source line.
string(REPLACE "\\" "\\\\" help "${help}")
string(REPLACE "\"" "\\\"" help "${help}")
string(REGEX REPLACE "\n$" "" help "${help}")
string(REPLACE "\n" "\\n\"\n  \"" help "${help}")
set(HELP "  \"${help}\\n\"")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
