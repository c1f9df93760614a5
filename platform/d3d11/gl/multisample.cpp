#include "d3d11/gl/multisample.h"

#include <vector>

#include "d3d11/gl/borrowed_gl_context.h"
#include "d3d11/device/device.h"
#include "d3d11/gl/gl.h"

namespace platform::d3d11 {

UINT multisampleQualityLevels(const FormatInfo& format, UINT sampleCount) {
    if (sampleCount == 1) return 1;
    if (sampleCount == 0 || sampleCount > kMaxMultisampleCount || format.compressed) return 0;
    // Samples are written by rendering: a format that can be no target has none. A typeless
    // format is answered for its storage, which its typed family members render to.
    if (!format.typeless && !format.allows(FormatUse::RenderTarget) && !format.allows(FormatUse::DepthTarget)) {
        return 0;
    }
    GLint countCount = 0;
    glGetInternalformativ(GL_TEXTURE_2D_MULTISAMPLE, format.internalFormat, GL_NUM_SAMPLE_COUNTS, 1, &countCount);
    if (countCount <= 0) return 0;
    std::vector<GLint> counts(static_cast<size_t>(countCount));
    glGetInternalformativ(GL_TEXTURE_2D_MULTISAMPLE, format.internalFormat, GL_SAMPLES, countCount, counts.data());
    for (GLint count : counts) {
        if (UINT(count) == sampleCount) return 1;
    }
    return 0;
}

UINT multisampleSupportOf(const FormatInfo& format) {
    if (format.typeless) return 0;
    bool offered = false;
    for (UINT count : {2u, 4u, 8u}) offered = offered || multisampleQualityLevels(format, count) > 0;
    if (!offered) return 0;
    UINT support = D3D11_FORMAT_SUPPORT_MULTISAMPLE_RENDERTARGET;
    if (format.allows(FormatUse::Sampled)) support |= D3D11_FORMAT_SUPPORT_MULTISAMPLE_LOAD;
    if (format.allows(FormatUse::RenderTarget) && !format.integer) support |= D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE;
    return support;
}

HRESULT STDMETHODCALLTYPE Device::CheckMultisampleQualityLevels(DXGI_FORMAT Format, UINT SampleCount,
                                                                UINT* pNumQualityLevels) {
    DEVICE_GL_WORK(*this);
    if (!pNumQualityLevels) return debugLayer().fail(E_INVALIDARG, msg::CheckMultisampleQualityLevelsNullOut);
    *pNumQualityLevels = 0;
    const FormatInfo* format = findFormat(Format);
    if (!format) {
        return debugLayer().fail(E_INVALIDARG, msg::CheckMultisampleQualityLevelsUnknownFormat, unsigned(Format));
    }
    if (SampleCount == 0 || SampleCount > kMaxMultisampleCount) return E_FAIL;
    *pNumQualityLevels = multisampleQualityLevels(*format, SampleCount);
    return S_OK;
}

}  // namespace platform::d3d11
