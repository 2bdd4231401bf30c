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

# Installed libraries find each other next to themselves.
set_target_properties(${_zel_targets} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${_zel_targets} EXPORT ZelComponentsTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
foreach(dir vcl zelcredit Zelverlbl widgets)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${dir}
      FILES_MATCHING PATTERN "*.h" PATTERN "qt" EXCLUDE PATTERN "raster" EXCLUDE
      PATTERN "text" EXCLUDE PATTERN "system" EXCLUDE)
  endif()
endforeach()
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
