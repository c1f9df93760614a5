# Debian packages of the layer, made with `cpack -G DEB` from a build: tessera (the shared
# library a program runs with) and tessera-dev (headers, static libraries, the CMake and
# pkg-config files), each depending on the Debian packages it needs.
get_directory_property(TESSERA_VERSION DIRECTORY ${PROJECT_SOURCE_DIR}/platform DEFINITION TESSERA_VERSION)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessera)
set(CPACK_PACKAGE_VERSION ${TESSERA_VERSION})
set(CPACK_PACKAGE_VENDOR "Tessera")
set(CPACK_PACKAGE_CONTACT "Tessera maintainers <tessera@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Win32, Direct3D 11, DXGI, D3DCompiler and DirectXMath for Windows Direct3D 11 programs on Linux")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessera builds Windows Direct3D 11 programs on Linux from their unmodified source: it implements the Win32, Direct3D 11/11.1, DXGI, D3DCompiler and DirectXMath interfaces over SDL2 and OpenGL 4.5 core.")
# The packages install where the build was configured to install (configure with
# -DCMAKE_INSTALL_PREFIX=/usr for a Debian package), so the paths compiled into the libraries
# are the installed ones.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries without their debugging information, as distribution packages ship them.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME tessera)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The shared library's own dependencies, read from it by dpkg-shlibdeps, the GL driver that
# renders, and the libraries the layer opens when a program measures text: FreeType, fontconfig
# and HarfBuzz, and ICU for lines that hold right-to-left characters.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libgl1-mesa-dri | libgl1, libegl1, libvkd3d-shader1, libfreetype6, libfontconfig1, libharfbuzz0b, libicu72")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME tessera-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# The static libraries link what the shared one hides; the CMake package finds them.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "tessera (= ${TESSERA_VERSION}), libsdl2-dev, libgl-dev, libopengl-dev, libegl-dev, glslang-dev, spirv-tools, libspirv-cross-c-shared-dev, libspng-dev, libturbojpeg0-dev, pkg-config")
include(CPack)
