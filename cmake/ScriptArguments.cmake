# For the scripts run by cmake -P: require_arguments(NAME...) stops with
# "SCRIPT: NAME is not set" (SCRIPT the file name of the calling script)
# for the first NAME not given as -DNAME=....
function(require_arguments)
  get_filename_component(script "${CMAKE_CURRENT_LIST_FILE}" NAME)
  foreach(var IN LISTS ARGN)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "${script}: ${var} is not set")
    endif()
  endforeach()
endfunction()
