# Dear ImGui from Debian, with its official Win32 and Direct3D 11 back-ends compiled unmodified
# against the platform layer's headers.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
set(IMGUI_BACKEND_SOURCES /usr/share/doc/libimgui-dev/examples/backends)

add_library(imgui_backends STATIC
  ${IMGUI_BACKEND_SOURCES}/imgui_impl_win32.cpp
  ${IMGUI_BACKEND_SOURCES}/imgui_impl_dx11.cpp)
target_include_directories(imgui_backends PUBLIC /usr/include/imgui/backends)
# The renderer reads no gamepad.
target_compile_definitions(imgui_backends PRIVATE IMGUI_IMPL_WIN32_DISABLE_GAMEPAD)
# Third-party code: its warnings are not ours to fix.
target_compile_options(imgui_backends PRIVATE -w)
target_link_libraries(imgui_backends PUBLIC PkgConfig::IMGUI platform_headers platform_win32 platform_d3d11 platform_hlsl)
