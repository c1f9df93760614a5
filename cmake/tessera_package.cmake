# The layer as a package: Tessera:: names for its libraries (ALIAS targets when it is a
# subdirectory, exported names when installed), one umbrella target with everything a Windows
# Direct3D 11 program links, and the install rules for headers, libraries and the CMake package.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(tessera_libraries
  platform_headers Headers
  platform_common Common
  platform_win32 Win32
  platform_entry Entry
  platform_hlsl D3DCompiler
  platform_d3d11 D3D11
  platform_textures Textures
  platform_texture_loaders TextureLoaders)

# Direct3D 11, DXGI, D3DCompiler, the DDS and WIC texture loaders, Win32 windowing and the
# process entry that calls WinMain, wWinMain or main.
add_library(tessera INTERFACE)
target_link_libraries(tessera INTERFACE platform_headers platform_d3d11 platform_hlsl platform_win32
                                        platform_texture_loaders platform_entry)
list(APPEND tessera_libraries tessera Tessera)

set(tessera_targets)
list(LENGTH tessera_libraries count)
math(EXPR last "${count} - 1")
foreach(index RANGE 0 ${last} 2)
  math(EXPR name_index "${index} + 1")
  list(GET tessera_libraries ${index} target)
  list(GET tessera_libraries ${name_index} name)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  add_library(Tessera::${name} ALIAS ${target})
  list(APPEND tessera_targets ${target})
endforeach()

set(tessera_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Tessera)
install(TARGETS ${tessera_targets} EXPORT TesseraTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The headers keep their Windows names, so they live in a folder of their own rather than
# beside the system's.
install(DIRECTORY ${TESSERA_SOURCE_DIR}/include/ ${TESSERA_HEADER_SPELLINGS_DIR}/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tessera)
install(EXPORT TesseraTargets NAMESPACE Tessera:: DESTINATION ${tessera_config_dir})
configure_package_config_file(${TESSERA_SOURCE_DIR}/../cmake/TesseraConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/TesseraConfig.cmake
  INSTALL_DESTINATION ${tessera_config_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/TesseraConfigVersion.cmake
  VERSION ${TESSERA_VERSION}
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/TesseraConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/TesseraConfigVersion.cmake
  DESTINATION ${tessera_config_dir})
