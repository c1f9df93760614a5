/*
 * Keeps the texels of a texture in a GL texture, in CPU memory or in both, and moves them between
 * the two. Initial data, Unmap, UpdateSubresource and copies that start from CPU bytes all reach
 * GL through upload(), while download() serves tightImage() when a copy needs GL texels as bytes.
 * Both go through glName(), which makes the storage on the first call. CPU images are tightly
 * packed and in D3D's texel layout, so packed depth-stencil texels are converted on the way in and
 * out. The public calls check their arguments before they touch any texels.
 */
#include "d3d11/resources/texture_storage.h"

#include <algorithm>
#include <cstring>

#include "d3d11/context/context.h"
#include "d3d11/resources/resource_usage.h"

namespace platform::d3d11 {
namespace {

// The sample count is tested before the cube flag, and the cube flag before the plain array. For
// cubes the array size counts faces: 6 gives a cube map, 12 gives a cube-map array of two cubes.
GLenum glTargetOf(const TextureShape& shape) {
    switch (shape.dimension) {
    case D3D11_RESOURCE_DIMENSION_TEXTURE1D: return shape.arraySize > 1 ? GL_TEXTURE_1D_ARRAY : GL_TEXTURE_1D;
    case D3D11_RESOURCE_DIMENSION_TEXTURE3D: return GL_TEXTURE_3D;
    default:
        if (shape.sampleCount > 1) return shape.arraySize > 1 ? GL_TEXTURE_2D_MULTISAMPLE_ARRAY : GL_TEXTURE_2D_MULTISAMPLE;
        if (shape.cube) return shape.arraySize == 6 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_CUBE_MAP_ARRAY;
        return shape.arraySize > 1 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    }
}

// A box of one subresource in the coordinates GL's calls take for the target: a 1D array keeps
// its layer in y; 2D arrays, cube maps (through the direct-state-access calls) and cube arrays in
// z; a 3D texture's z is its own depth.
struct GlRegion {
    GLint x, y, z;
    GLsizei width, height, depth;
};

// For the array targets the slice replaces a coordinate and that extent becomes 1. Slice 3 of a 1D
// array with a box at x 8, width 4 gives {8, 3, 0, 4, 1, 1}; the same slice of a 2D array puts the
// 3 in z. The default case drops the slice, which is 0 for those targets.
GlRegion glRegionOf(GLenum target, UINT slice, const TexelBox& box) {
    switch (target) {
    case GL_TEXTURE_1D_ARRAY: return {GLint(box.x), GLint(slice), 0, GLsizei(box.width), 1, 1};
    case GL_TEXTURE_2D_ARRAY:
    case GL_TEXTURE_2D_MULTISAMPLE_ARRAY:
    case GL_TEXTURE_CUBE_MAP:
    case GL_TEXTURE_CUBE_MAP_ARRAY:
        return {GLint(box.x), GLint(box.y), GLint(slice), GLsizei(box.width), GLsizei(box.height), 1};
    default:
        return {GLint(box.x), GLint(box.y), GLint(box.z), GLsizei(box.width), GLsizei(box.height), GLsizei(box.depth)};
    }
}

// How many coordinates GL's upload call for the target takes.
int glCallDimensions(GLenum target) {
    switch (target) {
    case GL_TEXTURE_1D: return 1;
    case GL_TEXTURE_1D_ARRAY:
    case GL_TEXTURE_2D: return 2;
    default: return 3;
    }
}

constexpr const char* kMap = "ID3D11DeviceContext::Map";
constexpr const char* kUnmap = "ID3D11DeviceContext::Unmap";
constexpr const char* kUpdate = "ID3D11DeviceContext::UpdateSubresource";
constexpr const char* kCopyRegion = "ID3D11DeviceContext::CopySubresourceRegion";

// An empty box (no texel between a start and its end) asks for nothing: the call does nothing.
bool emptyBox(const D3D11_BOX* box) {
    return box && (box->left >= box->right || box->top >= box->bottom || box->front >= box->back);
}

// A block-compressed image is addressed in whole 4x4 blocks: a box starts on a block and ends on
// one or at the edge of its subresource.
bool onBlocks(const FormatInfo& format, const TexelBox& box, UINT width, UINT height) {
    if (!format.compressed) return true;
    // The edge exception is for sizes that are not multiples of 4. At a width of 10, a box from 8
    // to 10 passes because it ends at the edge, while one from 4 to 6 fails.
    const auto blockOrEdge = [](UINT end, UINT size) { return end % 4 == 0 || end == size; };
    return box.x % 4 == 0 && box.y % 4 == 0 && blockOrEdge(box.x + box.width, width) &&
           blockOrEdge(box.y + box.height, height);
}

// Copies rows of elements (texels, or 4x4 blocks) between two row-addressed images.
void copyRows(const unsigned char* source, size_t sourcePitch, unsigned char* destination, size_t destinationPitch,
              size_t rowBytes, UINT rows) {
    // The pitches may differ, but rowBytes must fit in both. The padding between rows is neither
    // read nor written.
    for (UINT row = 0; row < rows; ++row) {
        std::memcpy(destination + row * destinationPitch, source + row * sourcePitch, rowBytes);
    }
}

}  // namespace

// GL's defaults are a mipmapped minifying filter and a linear magnifying one, so both have to be
// replaced.
void unfilteredWithoutSampler(GLuint texture) {
    glTextureParameteri(texture, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTextureParameteri(texture, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureStorage::TextureStorage(DeviceServices& services, const TextureShape& shape, const FormatInfo& format,
                               const D3D11_SUBRESOURCE_DATA* initialData)
    : services(services), layout(shape), storageFormat(format), target(glTargetOf(shape)),
      mappedImages(subresourceCount(), false) {
    // Only these two usages get CPU images. They are sized here and not resized afterwards, so the
    // pointers map() hands out stay valid while the texture lives.
    if (shape.usage == D3D11_USAGE_STAGING || shape.usage == D3D11_USAGE_DYNAMIC) {
        cpuImages.resize(subresourceCount());
        for (UINT subresource = 0; subresource < subresourceCount(); ++subresource) {
            // Zeroed first, so the image has defined contents when there is no initial data.
            cpuImages[subresource].assign(subresourceBytes(subresource), 0);
            if (!initialData) continue;
            const UINT level = levelOf(subresource);
            const D3D11_SUBRESOURCE_DATA& data = initialData[subresource];
            // Counts rows of blocks for a compressed format and rows of texels otherwise, so one
            // loop serves both.
            const UINT rows = rowCountOf(format, heightOf(level));
            for (UINT z = 0; z < depthOf(level); ++z) {
                // Source slices are SysMemSlicePitch apart and destination slices are tightly
                // packed. With a single slice z stays 0, so the slice pitch has no effect.
                copyRows(static_cast<const unsigned char*>(data.pSysMem) + size_t(z) * data.SysMemSlicePitch,
                         rows > 1 ? data.SysMemPitch : tightRowPitch(level),
                         cpuImages[subresource].data() + z * tightDepthPitch(level), tightRowPitch(level),
                         tightRowPitch(level), rows);
            }
        }
    }
    // STAGING textures are complete at this point. Without initial data a GPU texture also stops
    // here and its storage is left to the first glName(); a DYNAMIC texture with data goes on, so
    // that its GL texture starts out equal to its CPU image.
    if (!onGpu() || !initialData) return;
    for (UINT subresource = 0; subresource < subresourceCount(); ++subresource) {
        const UINT level = levelOf(subresource);
        const D3D11_SUBRESOURCE_DATA& data = initialData[subresource];
        const TexelBox whole{0, 0, 0, widthOf(level), heightOf(level), depthOf(level)};
        // With one row or one slice the caller's pitch means nothing and may be 0. The tight value
        // is used instead, which also spares upload() a needless repacking.
        const bool oneRow = rowCountOf(format, heightOf(level)) == 1;
        upload(subresource, whole, data.pSysMem, oneRow ? tightRowPitch(level) : data.SysMemPitch,
               depthOf(level) > 1 ? data.SysMemSlicePitch : tightDepthPitch(level));
    }
}

TextureStorage::~TextureStorage() {
    // The name is still 0 if the storage was never made, and then there is nothing to announce or
    // delete.
    if (!texture) return;
    // Announced while the name still belongs to this texture; once it is deleted, GL may give the
    // same number to a new one.
    services.announceTextureDeleted(texture);
    glDeleteTextures(1, &texture);
}

// The immediate context and a device method on another thread (a view of the texture) may both
// be first, so the storage is made once under a once-flag.
GLuint TextureStorage::glName() {
    if (!onGpu()) return 0;
    std::call_once(storageMade, [this] { makeStorage(); });
    return texture;
}

// Runs inside the call_once of glName(), so it must use the texture member directly: calling
// glName() from here would enter the same once-flag again and deadlock.
void TextureStorage::makeStorage() {
    glCreateTextures(target, 1, &texture);
    const GLsizei levels = GLsizei(layout.mipLevels);
    const GLenum internalFormat = storageFormat.internalFormat;
    switch (target) {
    case GL_TEXTURE_1D: glTextureStorage1D(texture, levels, internalFormat, layout.width); break;
    case GL_TEXTURE_1D_ARRAY: glTextureStorage2D(texture, levels, internalFormat, layout.width, layout.arraySize); break;
    case GL_TEXTURE_2D:
    // A cube map takes 2D storage because its six faces are implied by the target.
    case GL_TEXTURE_CUBE_MAP: glTextureStorage2D(texture, levels, internalFormat, layout.width, layout.height); break;
    case GL_TEXTURE_3D:
        glTextureStorage3D(texture, levels, internalFormat, layout.width, layout.height, layout.depth);
        break;
    // Fixed sample locations, as D3D's standard patterns are.
    case GL_TEXTURE_2D_MULTISAMPLE:
        glTextureStorage2DMultisample(texture, GLsizei(layout.sampleCount), internalFormat, layout.width,
                                      layout.height, GL_TRUE);
        break;
    case GL_TEXTURE_2D_MULTISAMPLE_ARRAY:
        glTextureStorage3DMultisample(texture, GLsizei(layout.sampleCount), internalFormat, layout.width,
                                      layout.height, layout.arraySize, GL_TRUE);
        break;
    // Left for 2D arrays and cube-map arrays. GL wants the layer count in faces for the latter,
    // which is what arraySize already holds: 12 for two cubes.
    default: glTextureStorage3D(texture, levels, internalFormat, layout.width, layout.height, layout.arraySize); break;
    }
    unfilteredWithoutSampler(texture);
}

// Each level halves the one before, rounding down but not below 1: a width of 5 gives 5, 2, 1.
UINT TextureStorage::widthOf(UINT level) const { return std::max(1u, layout.width >> level); }
UINT TextureStorage::heightOf(UINT level) const { return std::max(1u, layout.height >> level); }
UINT TextureStorage::depthOf(UINT level) const { return std::max(1u, layout.depth >> level); }
UINT TextureStorage::tightRowPitch(UINT level) const { return rowPitchOf(storageFormat, widthOf(level)); }
// Widened to size_t before multiplying, so a large slice does not overflow 32 bits.
size_t TextureStorage::tightDepthPitch(UINT level) const {
    return size_t(tightRowPitch(level)) * rowCountOf(storageFormat, heightOf(level));
}
// For example, 32-byte rows, 4 rows and 2 depth slices give slices of 128 bytes and a total of
// 256.
size_t TextureStorage::subresourceBytes(UINT subresource) const {
    const UINT level = levelOf(subresource);
    return tightDepthPitch(level) * depthOf(level);
}

// The box is half-open: right, bottom and back lie one past the last texel. On failure texels
// holds the whole subresource and must not be taken for the requested part.
bool TextureStorage::boxOf(UINT subresource, const D3D11_BOX* box, TexelBox& texels) const {
    const UINT level = levelOf(subresource);
    texels = TexelBox{0, 0, 0, widthOf(level), heightOf(level), depthOf(level)};
    if (!box) return true;
    // Must come before the subtractions below, which are unsigned and would wrap if a start lay
    // past its end. It also means that checking only the ends against the size is enough.
    if (box->left >= box->right || box->top >= box->bottom || box->front >= box->back) return false;
    if (box->right > texels.width || box->bottom > texels.height || box->back > texels.depth) return false;
    texels = TexelBox{box->left, box->top, box->front, box->right - box->left, box->bottom - box->top,
                      box->back - box->front};
    return true;
}

// The pointer addresses the first texel of the box, not of the subresource, and the pitches
// describe the source memory.
void TextureStorage::upload(UINT subresource, const TexelBox& box, const void* data, size_t rowPitch,
                            size_t depthPitch) {
    const size_t rowBytes = rowPitchOf(storageFormat, box.width);
    const UINT rows = rowCountOf(storageFormat, box.height);
    const size_t sliceBytes = rowBytes * rows;
    const bool packedDepthStencil = storageFormat.internalFormat == GL_DEPTH24_STENCIL8;
    const void* pixels = data;
    std::vector<unsigned char> repacked;
    // GL is given tightly packed rows, so padded input is copied first: rows of 12 bytes at a
    // pitch of 16 are closed up to 12. The depth pitch matters only with more than one slice.
    // Packed depth-stencil data is copied even when already tight, because the conversion works in
    // place and must not change the caller's memory.
    if (rowPitch != rowBytes || (box.depth > 1 && depthPitch != sliceBytes) || packedDepthStencil) {
        repacked.resize(sliceBytes * box.depth);
        for (UINT z = 0; z < box.depth; ++z) {
            copyRows(static_cast<const unsigned char*>(data) + z * depthPitch, rowPitch, repacked.data() + z * sliceBytes,
                     rowBytes, rowBytes, rows);
        }
        if (packedDepthStencil) depthStencilTexelsToGl(repacked.data(), size_t(box.width) * box.height * box.depth);
        pixels = repacked.data();
    }
    // Pixel-store state belongs to the context and not to the call, so it is set before each
    // transfer. GL's default alignment of 4 would expect a 3-byte row to fill 4 bytes; the two
    // zeros make GL take row length and image height from the region itself.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 0);
    const GlRegion r = glRegionOf(target, sliceOf(subresource), box);
    const GLint level = GLint(levelOf(subresource));
    const GLenum format = storageFormat.pixelFormat;
    const GLenum type = storageFormat.pixelType;
    if (storageFormat.compressed) {
        const GLenum internal = storageFormat.internalFormat;
        // GL rejects a compressed upload whose byte count differs from what it computes for the
        // region, so this is the tight size and not the size of the source memory.
        const GLsizei bytes = GLsizei(sliceBytes * box.depth);
        if (glCallDimensions(target) == 2) {
            glCompressedTextureSubImage2D(glName(), level, r.x, r.y, r.width, r.height, internal, bytes, pixels);
        } else {
            glCompressedTextureSubImage3D(glName(), level, r.x, r.y, r.z, r.width, r.height, r.depth, internal, bytes,
                                          pixels);
        }
        return;
    }
    switch (glCallDimensions(target)) {
    case 1: glTextureSubImage1D(glName(), level, r.x, r.width, format, type, pixels); break;
    case 2: glTextureSubImage2D(glName(), level, r.x, r.y, r.width, r.height, format, type, pixels); break;
    default: glTextureSubImage3D(glName(), level, r.x, r.y, r.z, r.width, r.height, r.depth, format, type, pixels);
    }
}

void TextureStorage::download(UINT subresource, void* destination, size_t size) {
    // The pack settings are separate from the unpack ones in upload() and need the same values for
    // the rows to arrive without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_IMAGE_HEIGHT, 0);
    const UINT level = levelOf(subresource);
    const TexelBox whole{0, 0, 0, widthOf(level), heightOf(level), depthOf(level)};
    const GlRegion r = glRegionOf(target, sliceOf(subresource), whole);
    if (storageFormat.compressed) {
        // The size lets GL refuse the read rather than write past the end of the destination.
        glGetCompressedTextureSubImage(glName(), GLint(level), r.x, r.y, r.z, r.width, r.height, r.depth,
                                       GLsizei(size), destination);
        return;
    }
    glGetTextureSubImage(glName(), GLint(level), r.x, r.y, r.z, r.width, r.height, r.depth, storageFormat.pixelFormat,
                         storageFormat.pixelType, GLsizei(size), destination);
    // Undoes the conversion made in upload(), so the bytes can be mixed with CPU images and passed
    // to upload() again.
    if (storageFormat.internalFormat == GL_DEPTH24_STENCIL8) {
        depthStencilTexelsFromGl(destination, size_t(whole.width) * whole.height * whole.depth);
    }
}

// The result points either into cpuImages or into scratch, so the caller must keep scratch alive
// and unchanged while using it.
const unsigned char* TextureStorage::tightImage(UINT subresource, std::vector<unsigned char>& scratch) {
    if (!onGpu()) return cpuImages[subresource].data();
    scratch.resize(subresourceBytes(subresource));
    download(subresource, scratch.data(), scratch.size());
    return scratch.data();
}

HRESULT TextureStorage::map(DebugLayer& debug, UINT subresource, D3D11_MAP mapType,
                            D3D11_MAPPED_SUBRESOURCE* mapped) {
    if (subresource >= subresourceCount()) {
        return debug.fail(E_INVALIDARG, msg::MapTextureSubresourceRange, kMap, subresource, subresourceCount());
    }
    // One map at a time for each subresource; different subresources may be mapped together.
    if (mappedImages[subresource]) {
        return debug.fail(E_INVALIDARG, msg::MapTextureAlreadyMapped, kMap, subresource);
    }
    if (!mapTypeAllowed(layout.usage, layout.cpuAccessFlags, mapType)) {
        return debug.fail(E_INVALIDARG, msg::MapTypeNotAllowed, kMap, int(mapType), int(layout.usage),
                          layout.cpuAccessFlags);
    }
    // Set even when mapped is null, so such a call still needs its unmap(). No GL call is made
    // here, as the pointer leads into the CPU image.
    mappedImages[subresource] = true;
    if (mapped) {
        const UINT level = levelOf(subresource);
        *mapped = D3D11_MAPPED_SUBRESOURCE{cpuImages[subresource].data(), tightRowPitch(level),
                                           UINT(tightDepthPitch(level))};
    }
    return S_OK;
}

void TextureStorage::unmap(DebugLayer& debug, UINT subresource) {
    if (subresource >= subresourceCount()) {
        return debug.report(msg::UnmapTextureSubresourceRange, kUnmap, subresource, subresourceCount());
    }
    if (!mappedImages[subresource]) {
        return debug.report(msg::UnmapTextureNotMapped, kUnmap, subresource);
    }
    mappedImages[subresource] = false;
    // The CPU image is all there is of a STAGING texture, so writes through the mapped pointer are
    // already in place.
    if (layout.usage != D3D11_USAGE_DYNAMIC) return;
    const UINT level = levelOf(subresource);
    const TexelBox whole{0, 0, 0, widthOf(level), heightOf(level), depthOf(level)};
    // The whole subresource is sent, since nothing records which bytes were written while it was
    // mapped.
    upload(subresource, whole, cpuImages[subresource].data(), tightRowPitch(level), tightDepthPitch(level));
}

void TextureStorage::update(DebugLayer& debug, UINT subresource, const D3D11_BOX* box, const void* data,
                            UINT rowPitch, UINT depthPitch) {
    if (!data) return debug.report(msg::UpdateSubresourceNullSource, kUpdate);
    if (subresource >= subresourceCount()) {
        return debug.report(msg::UpdateTextureSubresourceRange, kUpdate, subresource, subresourceCount());
    }
    if (layout.usage != D3D11_USAGE_DEFAULT) {
        return debug.report(msg::UpdateTextureNotDefaultUsage, kUpdate, int(layout.usage));
    }
    if (layout.sampleCount > 1) {
        return debug.report(msg::UpdateTextureMultisampled, kUpdate, layout.sampleCount);
    }
    // Has to come before boxOf(), which also returns false for an empty box and would have it
    // reported as lying outside.
    if (emptyBox(box)) return;
    TexelBox texels;
    if (!boxOf(subresource, box, texels)) {
        const UINT level = levelOf(subresource);
        // Reading box is valid here because boxOf() cannot fail for a null one.
        return debug.report(msg::UpdateTextureBoxOutside, kUpdate, box->left, box->right, box->top, box->bottom,
                            box->front, box->back, widthOf(level), heightOf(level), depthOf(level), subresource);
    }
    const UINT level = levelOf(subresource);
    if (!onBlocks(storageFormat, texels, widthOf(level), heightOf(level))) {
        return debug.report(msg::UpdateTextureBoxOffBlocks, kUpdate, texels.x, texels.x + texels.width, texels.y,
                            texels.y + texels.height, unsigned(storageFormat.format));
    }
    const size_t rowBytes = rowPitchOf(storageFormat, texels.width);
    const size_t sliceBytes = rowBytes * rowCountOf(storageFormat, texels.height);
    // A pitch that only one row or one slice would use is ignored, as D3D ignores it.
    const size_t rows = rowCountOf(storageFormat, texels.height) == 1 ? rowBytes : rowPitch;
    const size_t slices = texels.depth == 1 ? sliceBytes : depthPitch;
    // A smaller pitch would make rows overlap: 8 texels of 4 bytes need 32, so a pitch of 16 is
    // reported and nothing is written.
    if (rows < rowBytes) {
        return debug.report(msg::UpdateTextureRowPitch, kUpdate, rowPitch, rowBytes);
    }
    if (slices < sliceBytes) {
        return debug.report(msg::UpdateTextureDepthPitch, kUpdate, depthPitch, sliceBytes);
    }
    upload(subresource, texels, data, rows, slices);
}

void TextureStorage::copyFrom(DebugLayer& debug, TextureStorage& source) {
    // Subresources are paired by index, which is right only if both textures have the same number
    // of mip levels. The null box and zero offsets copy each one whole, the only form multisampled
    // textures accept.
    for (UINT subresource = 0; subresource < subresourceCount(); ++subresource) {
        copyRegionFrom(debug, subresource, 0, 0, 0, source, subresource, nullptr);
    }
}

void TextureStorage::copyRegionFrom(DebugLayer& debug, UINT subresource, UINT x, UINT y, UINT z,
                                    TextureStorage& source, UINT sourceSubresource, const D3D11_BOX* sourceBox) {
    if (subresource >= subresourceCount()) {
        return debug.report(msg::CopyRegionDestinationSubresourceRange, kCopyRegion, subresource, subresourceCount());
    }
    if (sourceSubresource >= source.subresourceCount()) {
        return debug.report(msg::CopyRegionSourceSubresourceRange, kCopyRegion, sourceSubresource,
                            source.subresourceCount());
    }
    // Asked for separately because boxOf() would also fail for it, and an empty box is not an
    // error.
    if (emptyBox(sourceBox)) return;
    TexelBox box;
    if (!source.boxOf(sourceSubresource, sourceBox, box)) {
        const UINT sourceLevel = source.levelOf(sourceSubresource);
        return debug.report(msg::CopyRegionSourceBoxOutside, kCopyRegion, sourceBox->left, sourceBox->right,
                            sourceBox->top, sourceBox->bottom, sourceBox->front, sourceBox->back,
                            source.widthOf(sourceLevel), source.heightOf(sourceLevel), source.depthOf(sourceLevel),
                            sourceSubresource);
    }
    // Samples are copied as whole subresources between textures of one sample count.
    if (layout.sampleCount != source.layout.sampleCount) {
        return debug.report(msg::CopyRegionSampleCounts, kCopyRegion, layout.sampleCount, source.layout.sampleCount);
    }
    // z needs no test of its own: the depth of a 2D texture is 1, so the range check below refuses
    // any z but 0.
    if (layout.sampleCount > 1 && (sourceBox || x != 0 || y != 0)) {
        return debug.report(msg::CopyRegionMultisampledPart, kCopyRegion);
    }
    const UINT level = levelOf(subresource);
    // Also keeps the unsigned subtractions below from wrapping.
    if (x >= widthOf(level) || y >= heightOf(level) || z >= depthOf(level)) {
        return debug.report(msg::CopyRegionDestinationOutside, kCopyRegion, x, y, z, widthOf(level), heightOf(level),
                            depthOf(level), subresource);
    }
    // The part of the box that lands inside the destination.
    const TexelBox destination{x, y, z, std::min(box.width, widthOf(level) - x), std::min(box.height, heightOf(level) - y),
                               std::min(box.depth, depthOf(level) - z)};
    // Clipping is reported but does not stop the copy. A box 8 wide placed at x 12 of a level 16
    // wide is cut to 4.
    if (destination.width != box.width || destination.height != box.height || destination.depth != box.depth) {
        debug.report(msg::CopyRegionClipped, kCopyRegion, box.width, box.height, box.depth, x, y, z, widthOf(level),
                     heightOf(level), depthOf(level), subresource);
    }
    // The source box shrinks with the destination, so both sides describe the same number of
    // texels from here on.
    box.width = destination.width;
    box.height = destination.height;
    box.depth = destination.depth;
    const UINT sourceLevel = source.levelOf(sourceSubresource);
    // Tested after clipping, because the cut can move the end of either box off a block boundary.
    if (!onBlocks(source.storageFormat, box, source.widthOf(sourceLevel), source.heightOf(sourceLevel)) ||
        !onBlocks(storageFormat, destination, widthOf(level), heightOf(level))) {
        return debug.report(msg::CopyRegionOffBlocks, kCopyRegion, box.width, box.height, box.x, box.y, x, y,
                            unsigned(source.storageFormat.format));
    }

    // GL numbers the layers of a 1D array in y for some calls and in z for others; those copies
    // go through CPU memory, where the layout is unambiguous.
    const bool gpuCopy = onGpu() && source.onGpu() && target != GL_TEXTURE_1D_ARRAY &&
                         source.target != GL_TEXTURE_1D_ARRAY;
    if (gpuCopy) {
        // Each side is mapped with its own target, so a slice of a 2D array can be copied to a
        // cube face although the two are addressed differently.
        const GlRegion from = glRegionOf(source.target, source.sliceOf(sourceSubresource), box);
        const GlRegion to = glRegionOf(target, sliceOf(subresource), destination);
        glCopyImageSubData(source.glName(), source.target, GLint(source.levelOf(sourceSubresource)), from.x, from.y,
                           from.z, glName(), target, GLint(level), to.x, to.y, to.z, from.width, from.height,
                           GLsizei(box.depth));
        return;
    }
    std::vector<unsigned char> scratch;
    const unsigned char* image = source.tightImage(sourceSubresource, scratch);
    const size_t sourceRowPitch = source.tightRowPitch(sourceLevel);
    const size_t sourceDepthPitch = source.tightDepthPitch(sourceLevel);
    // Compressed images are stored as rows of 4x4 blocks, so texel positions are divided by 4. A
    // box at x 8, y 4 starts one block row down and two elements along.
    const UINT block = storageFormat.compressed ? 4 : 1;
    const unsigned char* corner = image + box.z * sourceDepthPitch + (box.y / block) * sourceRowPitch +
                                  size_t(box.x / block) * storageFormat.bytesPerElement;
    // The source's pitches go along with the corner, since the box is still embedded in the full
    // source image; upload() packs it if it is narrower.
    if (onGpu()) {
        upload(subresource, destination, corner, sourceRowPitch, sourceDepthPitch);
        return;
    }
    const size_t rowPitch = tightRowPitch(level);
    const size_t depthPitch = tightDepthPitch(level);
    // Only a STAGING destination gets here, so the bytes go straight into its CPU image, located
    // by the same block arithmetic as the source corner.
    unsigned char* destinationCorner = cpuImages[subresource].data() + z * depthPitch + (y / block) * rowPitch +
                                       size_t(x / block) * storageFormat.bytesPerElement;
    for (UINT slice = 0; slice < box.depth; ++slice) {
        copyRows(corner + slice * sourceDepthPitch, sourceRowPitch, destinationCorner + slice * depthPitch, rowPitch,
                 rowPitchOf(storageFormat, box.width), rowCountOf(storageFormat, box.height));
    }
}

}  // namespace platform::d3d11
