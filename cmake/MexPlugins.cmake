# The MATLAB plug-ins: their extension and entry name on this platform, and
# the functions that build one (pairheap_mex_plugin, pairheap_add_mex).  The
# same sources build two ways:
#  - against the stand-in (standin/) as the MATLAB plug-ins of the
#    platform, tested through its loader: on Linux
#    standin-mexa64/heapify.mexa64, popmin.mexa64 and heappush.mexa64, for
#    the tests only; in a build for Windows (windows/), whose plug-ins the
#    zips ship, mexw32/heapify.mexw32 ... on 32 bits, mexw64/heapify.mexw64
#    ... on 64 bits;
#  - against Octave's MEX interface as mex/heapify.mex, popmin.mex and
#    heappush.mex, which rearrange the caller's arrays in place inside Octave.

# The platform's plug-in extension, and on Windows the name the entry is
# exported under: 32-bit plug-ins export the C name with its underscore.
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(PAIRHEAP_MEX_EXT mexw32)
  set(PAIRHEAP_MEX_ENTRY _mexFunction)
elseif(WIN32)
  set(PAIRHEAP_MEX_EXT mexw64)
  set(PAIRHEAP_MEX_ENTRY mexFunction)
else()
  set(PAIRHEAP_MEX_EXT mexa64)
  set(PAIRHEAP_MEX_ENTRY mexFunction)
endif()
# Natively the folder is named for the stand-in: its Linux plug-ins serve
# the tests alone.  A build for Windows is given the folder by the build that
# drives it (mexw32/, mexw64/).
set(PAIRHEAP_PLUGIN_DIR "${PROJECT_BINARY_DIR}/standin-${PAIRHEAP_MEX_EXT}"
    CACHE PATH "Folder of the MATLAB plug-ins built against the stand-in")

# Makes target, a MODULE, the platform's plug-in NAME.EXT in the plug-ins'
# folder, its entry marked for export by mex/mex_entry.h.
function(pairheap_mex_plugin target name)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/mex)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX ".${PAIRHEAP_MEX_EXT}"
    LIBRARY_OUTPUT_DIRECTORY "${PAIRHEAP_PLUGIN_DIR}")
  if(WIN32)
    # The entry alone, at ordinal 1, and the module's own name.  The C++
    # runtime and libgcc are linked in: the file imports from no DLL but
    # the stand-in's libmx.dll and libmex.dll and the system's.
    set(def "${CMAKE_CURRENT_BINARY_DIR}/${name}.def")
    file(CONFIGURE OUTPUT "${def}" CONTENT
         "LIBRARY ${name}.${PAIRHEAP_MEX_EXT}\nEXPORTS\n  ${PAIRHEAP_MEX_ENTRY} = mexFunction @1\n")
    target_sources(${target} PRIVATE "${def}")
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()

# Target NAME_EXT (heapify_mexa64, heapify_mexw32, ...) and, with Octave,
# NAME_mex.
function(pairheap_add_mex name source)
  set(plugin ${name}_${PAIRHEAP_MEX_EXT})
  add_library(${plugin} MODULE ${source})
  target_link_libraries(${plugin} PRIVATE pairheap_mex_checks
                        pairheap_core standin pairheap_build_flags)
  pairheap_mex_plugin(${plugin} ${name})

  if(PAIRHEAP_OCTAVE)
    pairheap_add_octave_mex(${name} ${source}
                            $<TARGET_OBJECTS:pairheap_mex_checks_octave>)
    target_link_libraries(${name}_mex PRIVATE pairheap_core)
    pairheap_place(${name}_mex mex)
  endif()
endfunction()
