# Checks a Windows plug-in as objdump -p shows it: it exports its entry
# alone, under ENTRY at ordinal 1; its export directory records MODULE as
# its own name; it imports the array operations (mx...) from libmx.dll, the
# extension operations (mex...) from libmex.dll, and nothing else but from
# the system (KERNEL32.dll and the C runtime msvcrt.dll): no DLL of the
# toolchain, so the file needs none beside it.
#
#   cmake -DOBJDUMP=... -DPLUGIN=FILE -DMODULE=NAME.EXT -DENTRY=NAME
#         -P check_plugin.cmake
cmake_minimum_required(VERSION 3.18)
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptArguments.cmake")
require_arguments(OBJDUMP PLUGIN MODULE ENTRY)
execute_process(COMMAND ${OBJDUMP} -p ${PLUGIN} OUTPUT_VARIABLE dump
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PLUGIN} failed")
endif()
set(faults "")

# The export directory.
if(NOT dump MATCHES "\nName[ \t]+[0-9a-f]+ ([^\n]*)\n")
  list(APPEND faults "no module name in the export directory")
elseif(NOT CMAKE_MATCH_1 STREQUAL MODULE)
  list(APPEND faults "module name ${CMAKE_MATCH_1}, not ${MODULE}")
endif()
if(NOT dump MATCHES "\nOrdinal Base[ \t]+1\n")
  list(APPEND faults "ordinal base is not 1")
endif()
if(NOT dump MATCHES "\tExport Address Table[ \t]+00000001\n"
   OR NOT dump MATCHES "\t\\[Name Pointer/Ordinal\\] Table[ \t]+00000001\n")
  list(APPEND faults "not exactly one export")
endif()
# Index 0 of the address table is ordinal base + 0 = 1; the one name points
# to it.
if(NOT dump MATCHES "\t\\[   0\\] \\+base\\[   1\\] [0-9a-f]+ Export RVA\n")
  list(APPEND faults "the export is not at ordinal 1")
endif()
if(NOT dump MATCHES "\\[Ordinal/Name Pointer\\] Table\n\t\\[   0\\] ([^\n]*)\n")
  list(APPEND faults "no exported name")
elseif(NOT CMAKE_MATCH_1 STREQUAL ENTRY)
  list(APPEND faults "exports ${CMAKE_MATCH_1}, not ${ENTRY}")
endif()

# The imports: each DLL with the names taken from it.
string(REPLACE ";" "\\;" dump "${dump}")
string(REPLACE "\n" ";" lines "${dump}")
set(dll "")
set(dlls "")
foreach(line IN LISTS lines)
  if(line MATCHES "^\tDLL Name: (.*)$")
    string(TOLOWER "${CMAKE_MATCH_1}" dll)
    list(APPEND dlls ${dll})
  elseif(line STREQUAL "" OR line MATCHES "^[^\t]")
    set(dll "")
  elseif(dll AND line MATCHES "^\t[0-9a-f]+\t +[0-9]+  ([^ ]+)")
    set(member ${CMAKE_MATCH_1})
    if(dll STREQUAL "libmx.dll" AND NOT member MATCHES "^mx")
      list(APPEND faults "imports ${member} from libmx.dll")
    elseif(dll STREQUAL "libmex.dll" AND NOT member MATCHES "^mex")
      list(APPEND faults "imports ${member} from libmex.dll")
    elseif(NOT dll MATCHES "^libmex?\\.dll$" AND member MATCHES "^mex?[A-Z]")
      list(APPEND faults "imports ${member} from ${dll}")
    endif()
  endif()
endforeach()
foreach(needed libmx.dll libmex.dll)
  if(NOT needed IN_LIST dlls)
    list(APPEND faults "imports nothing from ${needed}")
  endif()
endforeach()
foreach(dll IN LISTS dlls)
  if(NOT dll MATCHES "^(libmx|libmex|kernel32|msvcrt)\\.dll$")
    list(APPEND faults "imports from ${dll}")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "${PLUGIN}:\n  ${faults}")
endif()
list(JOIN dlls ", " dlls)
message(STATUS "${MODULE}: exports ${ENTRY} at ordinal 1; imports from ${dlls}")
