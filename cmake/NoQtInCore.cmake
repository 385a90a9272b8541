# The core library is plain C++: refuse to configure when a core source includes Qt.
file(GLOB_RECURSE _vz_core_sources CONFIGURE_DEPENDS
     "${CMAKE_SOURCE_DIR}/src/core/*.h" "${CMAKE_SOURCE_DIR}/src/core/*.cpp")
foreach(_f IN LISTS _vz_core_sources)
  file(STRINGS "${_f}" _qt_lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|Qt)")
  if(_qt_lines)
    message(FATAL_ERROR "Core source includes Qt: ${_f}: ${_qt_lines}")
  endif()
endforeach()
