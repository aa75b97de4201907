# What `cmake --install` lays out. The package is written by hand because an exported target can name only
# the import library of the compiler that built it.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/ZkPfwApi)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ZkPfwApiConfig.cmake.in ZkPfwApiConfig.cmake
    INSTALL_DESTINATION ${package_folder}
    PATH_VARS CMAKE_INSTALL_BINDIR CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_INCLUDEDIR
    NO_SET_AND_CHECK_MACRO NO_CHECK_REQUIRED_COMPONENTS_MACRO)
write_basic_package_version_file(ZkPfwApiConfigVersion.cmake COMPATIBILITY SameMajorVersion)

install(TARGETS ZkPfwApi)
install(FILES ${ZKPFW_MICROSOFT_IMPORT_LIBRARY} TYPE LIB)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ TYPE INCLUDE)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/ZkPfwApiConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/ZkPfwApiConfigVersion.cmake
    DESTINATION ${package_folder})
