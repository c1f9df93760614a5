// Reads the bytes of a DDS file into its pixel format and its chain of mip surfaces, without a
// device: the Direct3D texture loader builds its initial data from the result. Every size the
// header claims is checked against the file, so a damaged or hostile file yields an error code
// and is never read beyond its end.
#pragma once

#include "textures/dds_format.h"

#include <winerror.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// How the alpha channel is meant, as the DX10 header's alpha-mode field and the legacy
// premultiplied FourCCs (DXT2, DXT4) state it; the values are those of DDS_ALPHA_MODE.
enum class DdsAlphaMode : std::uint32_t {
    Unknown = 0,
    Straight = 1,
    Premultiplied = 2,
    Opaque = 3,
    Custom = 4,
};

// The kind of texture a DDS file holds; the values are those of D3D11_RESOURCE_DIMENSION.
enum class DdsDimension : std::uint32_t {
    Texture1D = 2,
    Texture2D = 3,
    Texture3D = 4,
};

// One subresource (a mip level of one array slice or cube face), laid out as
// D3D11_SUBRESOURCE_DATA wants it: rowPitch is the byte distance between rows of pixels, or
// between rows of 4x4 blocks for a block-compressed format; slicePitch between depth slices.
struct DdsSurface {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t depth = 1;
    std::uint32_t rowPitch = 0;
    std::uint32_t slicePitch = 0;
    // Points into the bytes handed to parseDds; valid as long as they are.
    const std::uint8_t* data = nullptr;
};

struct DdsTexture {
    DdsFormat format = DdsFormat::Unknown;
    DdsDimension dimension = DdsDimension::Texture2D;
    std::uint32_t width = 0;
    std::uint32_t height = 0;     // 1 for 1D textures
    std::uint32_t depth = 1;      // above 1 only for volumes
    std::uint32_t arraySize = 1;  // 2D slices, six per cube for cube maps
    std::uint32_t levelCount = 1;
    bool cube = false;
    DdsAlphaMode alphaMode = DdsAlphaMode::Unknown;
    // Every subresource in Direct3D's order: slice by slice (face by face, +X -X +Y -Y +Z -Z),
    // each slice level 0 first, each level half the size of the one before (at least 1).
    std::vector<DdsSurface> surfaces;
};

// The largest sizes accepted: those of Direct3D 11 textures.
constexpr std::uint32_t kMaxDdsDimension = 16384;        // 1D and 2D width and height, cube faces
constexpr std::uint32_t kMaxDdsVolumeDimension = 2048;   // 3D width, height and depth
constexpr std::uint32_t kMaxDdsArraySize = 2048;         // slices of 1D and 2D arrays

// Parses a whole DDS file held in memory: 1D, 2D and 3D textures, arrays, cube maps (all six
// faces) and cube arrays, with a legacy header (FourCC DXT1 to DXT5, ATI1/ATI2/BC4U/BC4S/BC5U/
// BC5S, the numeric float FourCCs, and RGB, luminance, alpha and bump masks) or the DX10 extended
// header naming any format of the layer's table. Returns S_OK and fills texture, or leaves it
// empty and returns
//   E_INVALIDARG                              bytes is null while size is not 0;
//   HRESULT_FROM_WIN32(ERROR_INVALID_DATA)    not a DDS file, or a header that contradicts itself
//                                             (sizes, pitch, mip count longer than the chain);
//   HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED)   a valid file of a kind or format not handled here
//                                             (partial cube maps, sizes past Direct3D's limits);
//   HRESULT_FROM_WIN32(ERROR_HANDLE_EOF)      the file ends before the data its header describes.
HRESULT parseDds(const std::uint8_t* bytes, std::size_t size, DdsTexture& texture);

}  // namespace platform
