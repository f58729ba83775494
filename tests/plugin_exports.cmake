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
# visibility whatever the build's: the libraries' code, the same in every
# plug-in, never a store's or a core's.  Each folder holds plug-ins.
#
#   cmake -DNM=nm "-DFOLDERS=DIR;..." -P plugin_exports.cmake
cmake_minimum_required(VERSION 3.18)
foreach(var NM FOLDERS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "plugin_exports.cmake: ${var} not given")
  endif()
endforeach()
set(faults "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE plugins "${folder}/*.mexa64" "${folder}/*.mex"
       "${folder}/*.oct")
  if(NOT plugins)
    list(APPEND faults "${folder}: no plug-in")
  endif()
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
      list(APPEND extra "${symbol}")
    endforeach()
    if(extra)
      list(LENGTH extra n)
      list(SUBLIST extra 0 5 shown)
      list(JOIN shown " " shown)
      list(APPEND faults
           "${plugin}: exports ${n} symbols beyond its entry points: ${shown}")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "${faults}")
endif()
