# Checks that each queue class's plug-ins hold the code of their own class
# alone: no symbol of a pairqueue plug-in, defined or referred to, names
# idqueue's queue, and none of an idqueue plug-in pairqueue's, so that each
# backend and compiled method compiles only its own class's operations.  A
# plug-in's class is in its name (CLASS_backend) or its folder (@CLASS);
# the others are no queue's.  Each folder holds plug-ins, of both classes.
#
#   cmake -DNM=nm "-DFOLDERS=DIR;..." -DQUEUES=SOURCE/queues
#         -P plugin_classes.cmake
cmake_minimum_required(VERSION 3.18)
foreach(var NM FOLDERS QUEUES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "plugin_classes.cmake: ${var} not given")
  endif()
endforeach()
# What names the other class's code in a demangled symbol: its queue type,
# and the functions its checks declare (queues/pair_checks.h for a
# pairqueue, id_checks.h for an idqueue).
set(foreign_idqueue "::(Pair)?Queue")
set(foreign_pairqueue "::IdQueue")
foreach(class pair id)
  file(STRINGS ${QUEUES}/${class}_checks.h lines
       REGEX "^[^/ #][^(]* \\**[a-z_]+\\(")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^(]* \\**([a-z_]+)\\(.*$" "\\1" name "${line}")
    list(APPEND names ${name})
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "${class}_checks.h declares no function")
  endif()
  list(REMOVE_DUPLICATES names)
  list(JOIN names "|" names)
  if(class STREQUAL pair)
    string(APPEND foreign_idqueue "([^A-Za-z0-9_]|$)|::(${names})\\(")
  else()
    string(APPEND foreign_pairqueue "([^A-Za-z0-9_]|$)|::(${names})\\(")
  endif()
endforeach()
set(faults "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE plugins "${folder}/*.mexa64" "${folder}/*.mex"
       "${folder}/*.oct")
  set(seen "")
  foreach(plugin IN LISTS plugins)
    get_filename_component(name ${plugin} NAME_WE)
    get_filename_component(dir ${plugin} DIRECTORY)
    get_filename_component(dir ${dir} NAME)
    set(class "")
    foreach(c pairqueue idqueue)
      if(name STREQUAL "${c}_backend" OR dir STREQUAL "@${c}")
        set(class ${c})
      endif()
    endforeach()
    if(NOT class)
      continue()
    endif()
    list(APPEND seen ${class})
    # The symbol table where the plug-in keeps one, its dynamic one too.
    execute_process(COMMAND ${NM} -C ${plugin} OUTPUT_VARIABLE out
                    ERROR_QUIET)
    execute_process(COMMAND ${NM} -C -D ${plugin} OUTPUT_VARIABLE dynamic
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      list(APPEND faults "${plugin}: ${NM} failed")
      continue()
    endif()
    string(REGEX MATCHALL "[^\n]*(${foreign_${class}})[^\n]*" found
           "${out}\n${dynamic}")
    if(found)
      list(GET found 0 first)
      string(STRIP "${first}" first)
      list(APPEND faults "${plugin}: holds the other class's code: ${first}")
    endif()
  endforeach()
  foreach(c pairqueue idqueue)
    if(NOT c IN_LIST seen)
      list(APPEND faults "${folder}: no plug-in of ${c}")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "${faults}")
endif()
