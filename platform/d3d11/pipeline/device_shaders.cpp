// The device's shader creation calls.
#include "d3d11/gl/borrowed_gl_context.h"
#include "d3d11/device/device.h"
#include "d3d11/pipeline/input_layout.h"
#include "d3d11/pipeline/shader.h"

namespace platform::d3d11 {

using hlsl::ShaderStage;

// Each Create<Kind>Shader compiles for the hlsl::ShaderStage of the same name.
#define PLATFORM_D3D11_DEFINE_CREATE_SHADER(Kind)                                                                \
    HRESULT STDMETHODCALLTYPE Device::Create##Kind##Shader(const void* pShaderBytecode, SIZE_T BytecodeLength,   \
                                                           ID3D11ClassLinkage* pClassLinkage,                    \
                                                           ID3D11##Kind##Shader** ppShader) {                    \
        DEVICE_GL_WORK(*this);                                                                                   \
        return createShader(*this, ShaderStage::Kind, pShaderBytecode, BytecodeLength, pClassLinkage, ppShader); \
    }

PLATFORM_D3D11_DEFINE_CREATE_SHADER(Vertex)
PLATFORM_D3D11_DEFINE_CREATE_SHADER(Hull)
PLATFORM_D3D11_DEFINE_CREATE_SHADER(Domain)
PLATFORM_D3D11_DEFINE_CREATE_SHADER(Geometry)
PLATFORM_D3D11_DEFINE_CREATE_SHADER(Pixel)
PLATFORM_D3D11_DEFINE_CREATE_SHADER(Compute)

#undef PLATFORM_D3D11_DEFINE_CREATE_SHADER

}  // namespace platform::d3d11
