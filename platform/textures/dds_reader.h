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

// One mip level, laid out as D3D11_SUBRESOURCE_DATA wants it: rowPitch is the byte distance
// between rows of pixels, or between rows of 4x4 blocks for a block-compressed format.
struct DdsSurface {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t rowPitch = 0;
    std::uint32_t slicePitch = 0;
    // Points into the bytes handed to parseDds; valid as long as they are.
    const std::uint8_t* data = nullptr;
};

struct DdsTexture {
    DdsFormat format = DdsFormat::Unknown;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    DdsAlphaMode alphaMode = DdsAlphaMode::Unknown;
    // Level 0 first, each level half the size of the one before (at least 1).
    std::vector<DdsSurface> mipLevels;
};

// The largest width or height accepted: that of a Direct3D 11 2D texture.
constexpr std::uint32_t kMaxDdsDimension = 16384;

// Parses a whole DDS file held in memory. Accepts 2D textures (no arrays, cube maps or volumes)
// in the formats of DdsFormat, with a legacy header (FourCC DXT1 to DXT5, or 32-bit RGB masks)
// or the DX10 extended header. Returns S_OK and fills texture, or leaves it empty and returns
//   E_INVALIDARG                              bytes is null while size is not 0;
//   HRESULT_FROM_WIN32(ERROR_INVALID_DATA)    not a DDS file, or a header that contradicts itself
//                                             (sizes, pitch, mip count longer than the chain);
//   HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED)   a valid file of a kind or format not handled here;
//   HRESULT_FROM_WIN32(ERROR_HANDLE_EOF)      the file ends before the data its header describes.
HRESULT parseDds(const std::uint8_t* bytes, std::size_t size, DdsTexture& texture);

}  // namespace platform
