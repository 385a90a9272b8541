# Checks the core library's sources: no Qt include, and every include of another core
# folder goes down the layer table (or sideways where the table allows it).
# Runs at configure time (include()) and again from the build whenever a core source
# changes (cmake -P), so an include added after configuring is caught too.
cmake_policy(VERSION 3.25)

# Layers, lowest first. A folder may include itself and any folder of a lower layer.
# Folders of one layer stay independent of each other, except for the pairs below.
set(VZ_CORE_LAYERS
    "io,base"
    "calendar,settings,grid,report"
    "ledger"
    "lists,deposit"
    "print"
    "app")
# Same-layer includes that are allowed, as "from>to".
set(VZ_CORE_SIDEWAYS
    "base>io") # the text measurer's interface speaks in encoded strings

get_filename_component(_vz_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(_vz_core "${_vz_root}/src/core")

set(_vz_level 0)
set(_vz_folders)
foreach(_layer IN LISTS VZ_CORE_LAYERS)
  string(REPLACE "," ";" _names "${_layer}")
  foreach(_name IN LISTS _names)
    set(_vz_level_${_name} ${_vz_level})
    list(APPEND _vz_folders ${_name})
  endforeach()
  math(EXPR _vz_level "${_vz_level} + 1")
endforeach()

function(_vz_allowed from to result)
  set(${result} FALSE PARENT_SCOPE)
  if(from STREQUAL to OR _vz_level_${to} LESS _vz_level_${from} OR "${from}>${to}" IN_LIST VZ_CORE_SIDEWAYS)
    set(${result} TRUE PARENT_SCOPE)
  endif()
endfunction()

function(_vz_may_include from result)
  set(_names)
  foreach(_to IN LISTS _vz_folders)
    _vz_allowed(${from} ${_to} _ok)
    if(_ok)
      list(APPEND _names ${_to})
    endif()
  endforeach()
  list(JOIN _names ", " _text)
  set(${result} "${_text}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _vz_core_sources "${_vz_core}/*.h" "${_vz_core}/*.cpp")
set(_vz_errors)
foreach(_f IN LISTS _vz_core_sources)
  file(RELATIVE_PATH _rel "${_vz_root}" "${_f}")
  file(RELATIVE_PATH _in_core "${_vz_core}" "${_f}")
  string(REGEX MATCH "^[^/]+" _from "${_in_core}")
  if(_in_core STREQUAL _from)
    continue() # a file directly in src/core
  endif()
  if(NOT DEFINED _vz_level_${_from})
    list(APPEND _vz_errors "${_rel}: the folder \"${_from}\" is not in the layer table of cmake/CoreLayers.cmake")
    continue()
  endif()
  file(STRINGS "${_f}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(_line IN LISTS _includes)
    string(STRIP "${_line}" _line)
    if(_line MATCHES "^#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|Qt)")
      list(APPEND _vz_errors "${_rel}: core sources do not include Qt: ${_line}")
    elseif(_line MATCHES "^#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/")
      set(_to "${CMAKE_MATCH_1}")
      if(NOT DEFINED _vz_level_${_to})
        if(EXISTS "${_vz_core}/${_to}")
          list(APPEND _vz_errors "${_rel}: ${_line}: the folder \"${_to}\" is not in the layer table of cmake/CoreLayers.cmake")
        endif()
      else()
        _vz_allowed(${_from} ${_to} _ok)
        if(NOT _ok)
          _vz_may_include(${_from} _may)
          list(APPEND _vz_errors "${_rel}: ${_line}: ${_from}/ may include only ${_may}")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(_vz_errors)
  list(JOIN _vz_errors "\n  " _text)
  list(JOIN VZ_CORE_LAYERS " < " _layers)
  message(FATAL_ERROR "Core include check failed (layers: ${_layers}):\n  ${_text}\n")
endif()
