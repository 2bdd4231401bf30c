# Installs the libraries with their headers and exports a CMake package, so that any
# Qt 6 program can find_package(ZelComponents) and link ZelComponents::zelcredit or
# ZelComponents::Zelverlbl (and ZelComponents::zelqttypes, the translation between Qt's
# value types and the components').
include(CMakePackageConfigHelpers)

set(_zel_targets vcl)
foreach(t zelcredit Zelverlbl zelqttypes zelwidgets)
  if(TARGET ${t})
    list(APPEND _zel_targets ${t})
  endif()
endforeach()

# Their headers are C++20: a program that links any of them is compiled as C++20, whatever
# standard it sets for itself.
foreach(t ${_zel_targets})
  target_compile_features(${t} PUBLIC cxx_std_20)
endforeach()

# Installed libraries find each other next to themselves, and carry the package's version in
# their names (libzelcredit.so.1 -> libzelcredit.so.1.0), as Qt's own do: a program built
# against this major version keeps finding it beside a later one.
set(_zel_versioned ${_zel_targets})
if(TARGET ZelQuick)
  list(APPEND _zel_versioned ZelQuick)
endif()
set_target_properties(${_zel_versioned} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
set_target_properties(${_zel_targets} PROPERTIES INSTALL_RPATH "$ORIGIN")
# The headers stand in one folder of the package's own, <prefix>/include/ZelComponents, keeping
# their folders below it (#include <zelcredit/zelcredit.h>, <widgets/creditswidget.h>).
set(ZEL_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/ZelComponents)
install(TARGETS ${_zel_targets} EXPORT ZelComponentsTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${ZEL_INCLUDE_DIR})
foreach(dir vcl zelcredit Zelverlbl widgets)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${ZEL_INCLUDE_DIR}/${dir}
      FILES_MATCHING PATTERN "*.h" PATTERN "qt" EXCLUDE PATTERN "raster" EXCLUDE
      PATTERN "text" EXCLUDE PATTERN "system" EXCLUDE)
  endif()
endforeach()

# For builds without CMake: pkg-config --cflags --libs ZelComponents.
file(RELATIVE_PATH ZEL_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" ZEL_PC_TO_PREFIX "${ZEL_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/ZelComponents.pc.in ${CMAKE_CURRENT_BINARY_DIR}/ZelComponents.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ZelComponents.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The number types of the platform's interface (system.h includes them).
install(FILES ${PROJECT_SOURCE_DIR}/vcl/system/extended.h DESTINATION ${ZEL_INCLUDE_DIR}/vcl/system)
install(EXPORT ZelComponentsTargets NAMESPACE ZelComponents::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZelComponents)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ZelComponentsConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/ZelComponentsConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZelComponents)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ZelComponentsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ZelComponentsConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/ZelComponentsConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZelComponents)
