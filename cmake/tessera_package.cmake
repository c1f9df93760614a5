# The layer as a package: Tessera:: names for its libraries (ALIAS targets when it is a
# subdirectory, exported names when installed), one umbrella target with everything a Windows
# Direct3D 11 program links, statically or through the shared libtessera, and the install rules
# for headers, libraries, the CMake package and pkg-config.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

# Installed archives carry the product's name (libtessera-d3d11.a...), never a generic one.
set(tessera_archives
  platform_common common
  platform_win32 win32
  platform_entry entry
  platform_hlsl d3dcompiler
  platform_d3d11 d3d11
  platform_textures textures
  platform_texture_loaders texture-loaders
  platform_modules modules)
list(LENGTH tessera_archives count)
math(EXPR last "${count} - 1")
foreach(index RANGE 0 ${last} 2)
  math(EXPR name_index "${index} + 1")
  list(GET tessera_archives ${index} target)
  list(GET tessera_archives ${name_index} name)
  # The shared library is made of the same objects.
  set_target_properties(${target} PROPERTIES OUTPUT_NAME tessera-${name} POSITION_INDEPENDENT_CODE ON)
endforeach()

# libtessera.so: every part but the process entry, which stays a small archive because it
# supplies the program's main. Its SONAME follows the package's minor version, the compatibility
# its CMake package promises; only the Windows API is exported (tessera_exports.map), and
# nothing of the static libraries it is linked with.
set(tessera_shared_parts platform_common platform_win32 platform_hlsl platform_d3d11 platform_textures
                         platform_texture_loaders platform_modules)
string(REGEX MATCH "^[0-9]+\\.[0-9]+" tessera_soversion ${TESSERA_VERSION})
add_library(tessera_shared SHARED)
foreach(part ${tessera_shared_parts})
  target_sources(tessera_shared PRIVATE $<TARGET_OBJECTS:${part}>)
endforeach()
target_link_libraries(tessera_shared PUBLIC platform_headers PRIVATE ${tessera_shared_parts})
set(tessera_exports ${TESSERA_SOURCE_DIR}/../cmake/tessera_exports.map)
target_link_options(tessera_shared PRIVATE -Wl,--version-script=${tessera_exports} -Wl,--exclude-libs,ALL)
set_target_properties(tessera_shared PROPERTIES
  OUTPUT_NAME tessera
  VERSION ${TESSERA_VERSION}
  SOVERSION ${tessera_soversion}
  LINK_DEPENDS ${tessera_exports})

# The process entry for programs linking the shared library: the same object as the static
# entry's, reaching Win32 through libtessera.so instead of the archives.
add_library(tessera_shared_entry STATIC $<TARGET_OBJECTS:platform_entry>)
target_link_libraries(tessera_shared_entry PUBLIC tessera_shared)
set_target_properties(tessera_shared_entry PROPERTIES OUTPUT_NAME tessera-shared-entry)

set(tessera_libraries
  platform_headers Headers
  platform_common Common
  platform_win32 Win32
  platform_entry Entry
  platform_hlsl D3DCompiler
  platform_d3d11 D3D11
  platform_textures Textures
  platform_texture_loaders TextureLoaders
  platform_modules Modules)

# Direct3D 11, DXGI, D3DCompiler, the DDS and WIC texture loaders, Win32 windowing and the
# process entry that calls WinMain, wWinMain or main.
add_library(tessera INTERFACE)
target_link_libraries(tessera INTERFACE platform_headers platform_d3d11 platform_hlsl platform_win32
                                        platform_texture_loaders platform_modules platform_entry)
list(APPEND tessera_libraries tessera Tessera)

# The same through libtessera.so.
add_library(tessera_shared_umbrella INTERFACE)
target_link_libraries(tessera_shared_umbrella INTERFACE tessera_shared tessera_shared_entry)
list(APPEND tessera_libraries tessera_shared SharedLibrary tessera_shared_entry SharedEntry
                              tessera_shared_umbrella Shared)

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

# Programs that link Tessera::Tessera or Tessera::Shared find their own headers as Windows would, whatever spelling
# their #include lines use.
include(${TESSERA_SOURCE_DIR}/../cmake/program_include_spellings.cmake)

set(tessera_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Tessera)
# Two install components, the Debian package's two halves: "runtime" is the shared library a
# program needs to run, "dev" everything it needs to be built.
install(TARGETS ${tessera_targets} EXPORT TesseraTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)
# The headers keep their Windows names, so they live in a folder of their own rather than
# beside the system's.
install(DIRECTORY ${TESSERA_SOURCE_DIR}/include/ ${TESSERA_HEADER_SPELLINGS_DIR}/ ${TESSERA_GENERATED_HEADERS_DIR}/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tessera COMPONENT dev)
install(EXPORT TesseraTargets NAMESPACE Tessera:: DESTINATION ${tessera_config_dir} COMPONENT dev)
# pkg-config: tessera.pc builds a program against the shared library with any build system.
file(RELATIVE_PATH tessera_pc_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" tessera_pc_prefix "${tessera_pc_prefix}")
configure_file(${TESSERA_SOURCE_DIR}/../cmake/tessera.pc.in ${CMAKE_CURRENT_BINARY_DIR}/tessera.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tessera.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
configure_package_config_file(${TESSERA_SOURCE_DIR}/../cmake/TesseraConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/TesseraConfig.cmake
  INSTALL_DESTINATION ${tessera_config_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/TesseraConfigVersion.cmake
  VERSION ${TESSERA_VERSION}
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/TesseraConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/TesseraConfigVersion.cmake
              ${TESSERA_SOURCE_DIR}/../cmake/program_include_spellings.cmake
  DESTINATION ${tessera_config_dir} COMPONENT dev)
