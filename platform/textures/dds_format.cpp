#include "textures/dds_format.h"

namespace platform {
namespace {

struct FormatSize {
    std::uint32_t first, last;  // a run of DXGI_FORMAT values
    std::uint32_t bytes;
    bool blocks;
};

// The formats of feature level 11_0 by their DXGI_FORMAT values, in runs of one element size.
constexpr FormatSize kSizes[] = {
    {1, 4, 16, false},    // R32G32B32A32
    {5, 8, 12, false},    // R32G32B32
    {9, 22, 8, false},    // R16G16B16A16, R32G32, R32G8X24 and its depth and stencil views
    {23, 47, 4, false},   // R10G10B10A2, R11G11B10, R8G8B8A8, R16G16, R32, R24G8 and its views
    {48, 59, 2, false},   // R8G8, R16, D16
    {60, 65, 1, false},   // R8, A8
    {67, 67, 4, false},   // R9G9B9E5
    {70, 72, 8, true},    // BC1
    {73, 78, 16, true},   // BC2, BC3
    {79, 81, 8, true},    // BC4
    {82, 84, 16, true},   // BC5
    {85, 86, 2, false},   // B5G6R5, B5G5R5A1
    {87, 88, 4, false},   // B8G8R8A8, B8G8R8X8
    {90, 93, 4, false},   // their typeless and sRGB forms
    {94, 99, 16, true},   // BC6H, BC7
};

const FormatSize* sizeOf(DdsFormat format) {
    const auto value = static_cast<std::uint32_t>(format);
    for (const FormatSize& run : kSizes) {
        if (value >= run.first && value <= run.last) return &run;
    }
    return nullptr;
}

}  // namespace

bool isBlockCompressed(DdsFormat format) {
    const FormatSize* size = sizeOf(format);
    return size && size->blocks;
}

std::uint32_t bytesPerElement(DdsFormat format) {
    const FormatSize* size = sizeOf(format);
    return size ? size->bytes : 0;
}

}  // namespace platform
