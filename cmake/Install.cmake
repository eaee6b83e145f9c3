# The SDK: what `cmake --install` puts under a prefix and `cpack -G DEB`
# packs. A host links Korvel::korvel (or Korvel::korvel-legacy) through
# find_package(Korvel), or reads korvel.pc with pkg-config.
include(CMakePackageConfigHelpers)

set(korvel_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Korvel)

install(TARGETS korvel korvel_legacy EXPORT KorvelTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS korvel-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/korvel DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT KorvelTargets NAMESPACE Korvel:: DESTINATION ${korvel_cmake_dir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KorvelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KorvelConfig.cmake INSTALL_DESTINATION ${korvel_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KorvelConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KorvelConfig.cmake ${PROJECT_BINARY_DIR}/KorvelConfigVersion.cmake
  DESTINATION ${korvel_cmake_dir})

# Relocatable: the prefix is found from where the .pc file lies, so an
# install with --prefix or a package under /usr reads right.
file(RELATIVE_PATH KORVEL_PC_PREFIX_FROM_PCFILEDIR /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" KORVEL_PC_PREFIX_FROM_PCFILEDIR ${KORVEL_PC_PREFIX_FROM_PCFILEDIR})
foreach(package korvel korvel-legacy)
  set(KORVEL_PC_LIBRARY ${package})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/korvel.pc.in ${PROJECT_BINARY_DIR}/${package}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${package}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# One Debian package with the libraries, the headers, the sample host and
# the CMake and pkg-config files; dpkg-shlibdeps works out the libraries it
# needs, the rest is named here.
set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VENDOR "Korvel")
set(CPACK_PACKAGE_CONTACT "Korvel developers <korvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Prints the consignment note (waybill) of a warehouse document")
set(CPACK_PACKAGE_DESCRIPTION "A shared library that an accounting program loads to preview and print \
the waybill of one warehouse document, with its public headers, CMake and pkg-config files and a sample \
host program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Qt platform plugins show the windows, the template's fonts are
# Liberation; a host needs at least one ODBC driver for its database.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, unixodbc")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "tdsodbc | libsqliteodbc")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-base-dev, pkg-config")
include(CPack)
