// SetResourceMinLOD and GetResourceMinLOD: a texture's clamp keeps every view of it from
// sampling levels below the clamp. The clamp lives with the texture's images; drawing applies it
// through a copy of the sampler whose lowest level of detail is raised, counted from the view's
// most detailed level.
#include <algorithm>

#include "d3d11/context/context.h"
#include "d3d11/debug/debug_layer.h"
#include "d3d11/device/device.h"
#include "d3d11/resources/texture_resource.h"
#include "d3d11/views/views.h"

namespace platform::d3d11 {

void STDMETHODCALLTYPE ImmediateContext::SetResourceMinLOD(ID3D11Resource* pResource, FLOAT MinLOD) {
    TextureStorage* texture = textureStorageOf(pResource);
    if (!texture) {
        if (pResource) {
            device.debugLayer().report(msg::SetResourceMinLodOfBuffer);
        }
        return;
    }
    if (texture->minLod() == MinLOD) return;
    texture->setMinLod(MinLOD);
    dirty.textures.fill(true);
}

FLOAT STDMETHODCALLTYPE ImmediateContext::GetResourceMinLOD(ID3D11Resource* pResource) {
    const TextureStorage* texture = textureStorageOf(pResource);
    return texture ? texture->minLod() : 0.0f;
}

GLuint ImmediateContext::samplerWithinMinLod(GLuint unit, const ShaderResourceView& view, GLuint sampler) {
    // Levels below the view's first are outside it; a clamp at or above zero in the view's own
    // levels changes nothing that magnification would not pick anyway.
    const TextureStorage* texture = view.textureStorage();
    if (!texture) return sampler;  // buffers have no levels
    const float clamp = texture->minLod() - float(view.range().firstLevel);
    if (clamp <= 0.0f) return sampler;
    return clampedSamplers.clamped(unit, sampler, clamp);
}

}  // namespace platform::d3d11
