# Checks that every plug-in in the given folders exports its entry points
# alone, so that no host that loads plug-ins into one global symbol space
# can bind one plug-in's calls to another's store or core: a MATLAB
# plug-in (.mexa64, .mex) mexFunction and mexVersion, a .oct file the
# installer G<name> and the function F<name> that Octave's headers mark;
# beside them only names reserved to the implementation (__...), such as
# those mkoctfile's own sources define, and the weak or unique symbols of
# the standard library's and of Octave's namespaces (std::vector's growth,
# std::to_chars' digits, the type information of Octave 11's
# octave::interrupt_exception), which their headers give the default
# visibility whatever the build's, and that type information also as the
# plain data that Octave 11's mkoctfile links it as: the libraries' code,
# the same in every plug-in, never a store's or a core's.  Each folder holds plug-ins.
#
#
# And that each queue class's plug-ins hold the code of their own class
# alone: no symbol of a pairqueue plug-in, defined or referred to, names
# idqueue's code, and none of an idqueue plug-in pairqueue's, so that each
# backend and compiled method compiles only its own class's operations.  A
# plug-in's class is in its name (CLASS_backend) or its folder (@CLASS).
#
#   cmake -DNM=nm "-DFOLDERS=DIR;..." -DQUEUES=SOURCE/queues
#         -P plugin_exports.cmake
cmake_minimum_required(VERSION 3.18)
foreach(var NM FOLDERS QUEUES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "plugin_exports.cmake: ${var} not given")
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
  if(NOT plugins)
    list(APPEND faults "${folder}: no plug-in")
  endif()
  set(seen "")
  foreach(plugin IN LISTS plugins)
    execute_process(COMMAND ${NM} -D --defined-only ${plugin}
                    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      list(APPEND faults "${plugin}: ${NM} failed")
      continue()
    endif()
    get_filename_component(name ${plugin} NAME_WE)
    get_filename_component(ext ${plugin} LAST_EXT)
    if(ext STREQUAL ".oct")
      string(LENGTH "F${name}" length)
      set(entries "G${name}" "_Z${length}F${name}RK17octave_value_listi")
    else()
      set(entries mexFunction mexVersion)
    endif()
    # ADDRESS TYPE NAME, one symbol a line.
    string(REGEX MATCHALL "[^ \n]+ [^ \n]+\n" symbols "${out}")
    set(extra "")
    foreach(symbol IN LISTS symbols)
      string(STRIP "${symbol}" symbol)
      string(REGEX REPLACE "^([^ ]+) (.*)$" "\\1" type "${symbol}")
      string(REGEX REPLACE "^([^ ]+) (.*)$" "\\2" symbol "${symbol}")
      if(symbol IN_LIST entries OR symbol MATCHES "^__")
        continue()
      endif()
      if(type MATCHES "^[WVu]$" AND
         symbol MATCHES "^_Z(T[ISV])?(Z?N|NK|)(St|6octave)")
        continue()
      endif()
      # The type information of Octave's own classes, which mkoctfile of
      # Octave 11 links as plain data rather than weak (the package's .oct
      # files): Octave's, never a store's or a core's.
      if(type MATCHES "^[DR]$" AND symbol MATCHES "^_ZT[ISV]N6octave")
        continue()
      endif()
      list(APPEND extra "${symbol}")
    endforeach()
    if(extra)
      list(LENGTH extra n)
      list(SUBLIST extra 0 5 shown)
      list(JOIN shown " " shown)
      list(APPEND faults
           "${plugin}: exports ${n} symbols beyond its entry points: ${shown}")
    endif()
    get_filename_component(dir ${plugin} DIRECTORY)
    get_filename_component(dir ${dir} NAME)
    foreach(class pairqueue idqueue)
      if(name STREQUAL "${class}_backend" OR dir STREQUAL "@${class}")
        list(APPEND seen ${class})
        # The symbol table where the plug-in keeps one, and the dynamic one.
        execute_process(COMMAND ${NM} -C ${plugin} OUTPUT_VARIABLE all
                        ERROR_QUIET)
        execute_process(COMMAND ${NM} -C -D ${plugin} OUTPUT_VARIABLE dynamic)
        string(REGEX MATCHALL "[^\n]*(${foreign_${class}})[^\n]*" found
               "${all}\n${dynamic}")
        if(found)
          list(GET found 0 first)
          string(STRIP "${first}" first)
          list(APPEND faults
               "${plugin}: holds the other class's code: ${first}")
        endif()
      endif()
    endforeach()
  endforeach()
  foreach(class pairqueue idqueue)
    if(NOT class IN_LIST seen)
      list(APPEND faults "${folder}: no plug-in of ${class}")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "${faults}")
endif()
