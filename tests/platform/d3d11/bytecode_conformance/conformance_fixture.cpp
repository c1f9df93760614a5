#include "conformance_fixture.h"

#include <d3dcommon.h>

#include <algorithm>

#include "dxbc_blob.h"

namespace d3d11_test {

void checkRow(const char* name, const char* knownFault, const Words& expected, const Words& actual) {
    if (!knownFault) {
        EXPECT_EQ(actual, expected) << name;
        return;
    }
    EXPECT_NE(actual, expected) << name << " now runs as D3D defines it: drop its known fault (" << knownFault << ")";
    if (actual != expected) std::printf("[ known fault ] %s: %s\n", name, knownFault);
}

Words ConformanceTest::dispatch(const std::string& declarations, const std::string& body, const Words& constants,
                                std::size_t outputWords, UINT threads) {
    const bool ownFlags = declarations.find("dcl_globalFlags") != std::string::npos;
    const std::string listing = std::string("cs_5_0\n") + (ownFlags ? "" : "dcl_globalFlags refactoringAllowed\n") +
                                "dcl_constantbuffer cb0[4], immediateIndexed\n"
                                "dcl_uav_raw u0\n" +
                                declarations +
                                "\ndcl_input vThreadIDInGroupFlattened\n"
                                "dcl_temps 8\n"
                                "dcl_thread_group " +
                                std::to_string(threads) + ", 1, 1\n" + body + "\nret\n";
    // A program the translation refuses reads back as nothing, which its row judges.
    const std::vector<std::uint8_t> blob = tpf_test::assembleBlob(listing);
    ID3D11ComputeShader* created = nullptr;
    if (device->CreateComputeShader(blob.data(), blob.size(), nullptr, &created) != S_OK) return {};
    const ComRef<ID3D11ComputeShader> shader = ComRef<ID3D11ComputeShader>::adopt(created);

    Words cbContents(16, 0);
    std::copy(constants.begin(), constants.end(), cbContents.begin());
    const ComRef<ID3D11Buffer> cb = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 64, cbContents.data());

    const Words zeros(outputWords, 0);
    D3D11_BUFFER_DESC desc{};
    desc.ByteWidth = UINT(outputWords * 4);
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_UNORDERED_ACCESS;
    desc.MiscFlags = D3D11_RESOURCE_MISC_BUFFER_ALLOW_RAW_VIEWS;
    const D3D11_SUBRESOURCE_DATA initial{zeros.data(), 0, 0};
    ID3D11Buffer* output = nullptr;
    EXPECT_EQ(device->CreateBuffer(&desc, &initial, &output), S_OK);
    const ComRef<ID3D11Buffer> outputRef = ComRef<ID3D11Buffer>::adopt(output);
    D3D11_UNORDERED_ACCESS_VIEW_DESC viewDesc{};
    viewDesc.Format = DXGI_FORMAT_R32_TYPELESS;
    viewDesc.ViewDimension = D3D11_UAV_DIMENSION_BUFFER;
    viewDesc.Buffer.NumElements = UINT(outputWords);
    viewDesc.Buffer.Flags = D3D11_BUFFER_UAV_FLAG_RAW;
    ID3D11UnorderedAccessView* view = nullptr;
    EXPECT_EQ(device->CreateUnorderedAccessView(output, &viewDesc, &view), S_OK);
    const ComRef<ID3D11UnorderedAccessView> viewRef = ComRef<ID3D11UnorderedAccessView>::adopt(view);

    ID3D11Buffer* buffers[] = {cb.get()};
    context->CSSetConstantBuffers(0, 1, buffers);
    std::vector<ID3D11UnorderedAccessView*> views = {view};
    for (const auto& more : moreUavs) views.push_back(more.get());
    context->CSSetUnorderedAccessViews(0, UINT(views.size()), views.data(), nullptr);
    context->CSSetShader(shader.get(), nullptr, 0);
    context->Dispatch(1, 1, 1);
    std::fill(views.begin(), views.end(), nullptr);
    context->CSSetUnorderedAccessViews(0, UINT(views.size()), views.data(), nullptr);

    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.MiscFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    ID3D11Buffer* staging = nullptr;
    EXPECT_EQ(device->CreateBuffer(&desc, nullptr, &staging), S_OK);
    const ComRef<ID3D11Buffer> stagingRef = ComRef<ID3D11Buffer>::adopt(staging);
    context->CopyResource(staging, output);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    Words result(outputWords, 0);
    if (context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped) == S_OK) {
        std::memcpy(result.data(), mapped.pData, outputWords * 4);
        context->Unmap(staging, 0);
    }
    return result;
}

namespace {

// The listings of a pipeline that runs a body in one stage and hands its r0 to the pixel shader
// unchanged: flat in TEXCOORD1 from the stage that computes it on.
struct Pipeline {
    std::string vertex, hull, domain, geometry, pixel;
};

constexpr char kConstants[] = "dcl_constantbuffer cb0[4], immediateIndexed\n";
constexpr char kCoveringFromVertexId[] =
    "ieq r7.xy, v0.xxxx, l(1, 2, 0, 0)\n"
    "movc o0.xy, r7.xyxx, l(3.000000, 3.000000, 0, 0), l(-1.000000, -1.000000, 0, 0)\n"
    "mov o0.zw, l(0, 0, 0.500000, 1.000000)\n";

Pipeline pipelineFor(GraphicsStage stage, const std::string& computed) {
    using Stage = GraphicsStage;
    const auto in = [&](Stage s) { return stage == s; };
    Pipeline p;
    const bool tessellated = in(Stage::Hull) || in(Stage::Domain);
    p.vertex = std::string("vs_5_0\n") + (in(Stage::Vertex) ? kConstants : "") +
               "dcl_input_sgv v0.x, vertex_id\n" +
               (tessellated ? "dcl_output o0.xyzw\n" : "dcl_output_siv o0.xyzw, position\n") +
               "dcl_output o1.xyzw\ndcl_temps 8\n" + kCoveringFromVertexId +
               (in(Stage::Vertex) ? computed + "mov o1.xyzw, r0.xyzw\n" : "mov o1.xyzw, l(0, 0, 0, 0)\n") + "ret\n";
    if (tessellated) {
        p.hull = std::string("hs_5_0\nhs_decls\ndcl_input_control_point_count 3\ndcl_output_control_point_count 3\n"
                             "dcl_tessellator_domain domain_tri\ndcl_tessellator_partitioning partitioning_integer\n"
                             "dcl_tessellator_output_primitive output_triangle_cw\ndcl_hs_max_tessfactor l(64.000000)\n") +
                 "hs_control_point_phase\n" + (in(Stage::Hull) ? kConstants : "") +
                 "dcl_input vOutputControlPointID\ndcl_input vicp[3][0].xyzw\ndcl_input vicp[3][1].xyzw\n"
                 "dcl_output o0.xyzw\ndcl_output o1.xyzw\ndcl_temps 8\n"
                 "mov o0.xyzw, vicp[vOutputControlPointID][0].xyzw\n" +
                 (in(Stage::Hull) ? computed + "mov o1.xyzw, r0.xyzw\n" : "mov o1.xyzw, vicp[vOutputControlPointID][1].xyzw\n") +
                 "ret\nhs_fork_phase\n"
                 "dcl_output_siv o0.x, finalTriUeq0EdgeTessFactor\ndcl_output_siv o1.x, finalTriVeq0EdgeTessFactor\n"
                 "dcl_output_siv o2.x, finalTriWeq0EdgeTessFactor\ndcl_output_siv o3.x, finalTriInsideTessFactor\n"
                 "mov o0.x, l(1.000000)\nmov o1.x, l(1.000000)\nmov o2.x, l(1.000000)\nmov o3.x, l(1.000000)\nret\n";
        p.domain = std::string("ds_5_0\n") + (in(Stage::Domain) ? kConstants : "") +
                   "dcl_input_control_point_count 3\ndcl_tessellator_domain domain_tri\ndcl_input vDomain.xyz\n"
                   "dcl_input vicp[3][0].xyzw\ndcl_input vicp[3][1].xyzw\ndcl_output_siv o0.xyzw, position\n"
                   "dcl_output o1.xyzw\ndcl_temps 8\n"
                   "mul r7.xyzw, vDomain.yyyy, vicp[1][0].xyzw\nmad r7.xyzw, vicp[0][0].xyzw, vDomain.xxxx, r7.xyzw\n"
                   "mad o0.xyzw, vicp[2][0].xyzw, vDomain.zzzz, r7.xyzw\n" +
                   (in(Stage::Domain) ? computed + "mov o1.xyzw, r0.xyzw\n" : "mov o1.xyzw, vicp[0][1].xyzw\n") + "ret\n";
    }
    if (in(Stage::Geometry)) {
        std::string emits;
        for (const char* corner : {"-1.000000, -1.000000", "3.000000, -1.000000", "-1.000000, 3.000000"}) {
            emits += std::string("mov o1.xyzw, r0.xyzw\nmov o0.xyzw, l(") + corner + ", 0.500000, 1.000000)\nemit_stream m0\n";
        }
        p.geometry = std::string("gs_5_0\n") + kConstants +
                     "dcl_input_siv v[1][0].xyzw, position\ndcl_inputprimitive point\ndcl_stream m0\n"
                     "dcl_outputtopology trianglestrip\ndcl_output_siv o0.xyzw, position\ndcl_output o1.xyzw\n"
                     "dcl_maxout 3\ndcl_temps 8\n" + computed + emits + "cut_stream m0\nret\n";
    }
    p.pixel = std::string("ps_5_0\n") + (in(Stage::Pixel) ? kConstants : "") +
              "dcl_input_ps constant v1.xyzw\ndcl_output o0.xyzw\ndcl_temps 8\n" +
              (in(Stage::Pixel) ? computed + "mov o0.xyzw, r0.xyzw\n" : "mov o0.xyzw, v1.xyzw\n") + "ret\n";
    return p;
}

}  // namespace

// The shader of a listing, if the pipeline has the stage; false when the device refuses it.
template <typename Shader>
bool ConformanceTest::make(const std::string& listing, const tpf_test::BlobOptions& options, ComRef<Shader>& shader,
                           HRESULT (STDMETHODCALLTYPE ID3D11Device::*create)(const void*, SIZE_T, ID3D11ClassLinkage*,
                                                                             Shader**)) {
    if (listing.empty()) return true;
    const std::vector<std::uint8_t> code = tpf_test::assembleBlob(listing, options);
    Shader* made = nullptr;
    const HRESULT result = (device.get()->*create)(code.data(), code.size(), nullptr, &made);
    shader = ComRef<Shader>::adopt(made);
    return result == S_OK;
}

Words ConformanceTest::shade(GraphicsStage stage, const std::string& body, const Words& constants) {
    const Pipeline listings = pipelineFor(stage, "mov r0.xyzw, l(0, 0, 0, 0)\n" + body + "\n");
    // r0 travels as unsigned words, and the pixel shader writes them to an unsigned target.
    tpf_test::BlobOptions varyings;
    varyings.semantics = {{"o1", "TEXCOORD", 1, D3D_REGISTER_COMPONENT_UINT32},
                           {"v1", "TEXCOORD", 1, D3D_REGISTER_COMPONENT_UINT32}};
    tpf_test::BlobOptions pixelVaryings = varyings;
    pixelVaryings.semantics.push_back({"o0", "SV_Target", 0, D3D_REGISTER_COMPONENT_UINT32});

    // The programs of the stages the pipeline has; a refused one ends the run with nothing.
    ComRef<ID3D11VertexShader> vertex;
    ComRef<ID3D11HullShader> hull;
    ComRef<ID3D11DomainShader> domain;
    ComRef<ID3D11GeometryShader> geometry;
    ComRef<ID3D11PixelShader> pixel;
    const bool created = make(listings.vertex, varyings, vertex, &ID3D11Device::CreateVertexShader) &&
                         make(listings.hull, varyings, hull, &ID3D11Device::CreateHullShader) &&
                         make(listings.domain, varyings, domain, &ID3D11Device::CreateDomainShader) &&
                         make(listings.geometry, varyings, geometry, &ID3D11Device::CreateGeometryShader) &&
                         make(listings.pixel, pixelVaryings, pixel, &ID3D11Device::CreatePixelShader);
    if (!created) return {};

    Words cbContents(16, 0);
    std::copy(constants.begin(), constants.end(), cbContents.begin());
    const ComRef<ID3D11Buffer> cb = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 64, cbContents.data());
    ID3D11Buffer* buffers[] = {cb.get()};
    context->VSSetConstantBuffers(0, 1, buffers);
    context->HSSetConstantBuffers(0, 1, buffers);
    context->DSSetConstantBuffers(0, 1, buffers);
    context->GSSetConstantBuffers(0, 1, buffers);
    context->PSSetConstantBuffers(0, 1, buffers);
    context->VSSetShader(vertex.get(), nullptr, 0);
    context->HSSetShader(hull.get(), nullptr, 0);
    context->DSSetShader(domain.get(), nullptr, 0);
    context->GSSetShader(geometry.get(), nullptr, 0);
    context->PSSetShader(pixel.get(), nullptr, 0);
    Target target = createTarget(1, 1, DXGI_FORMAT_R32G32B32A32_UINT);
    D3D11_RASTERIZER_DESC rasterizer{};
    rasterizer.FillMode = D3D11_FILL_SOLID;
    rasterizer.CullMode = D3D11_CULL_NONE;
    rasterizer.DepthClipEnable = TRUE;
    applyRasterizer(rasterizer);
    context->IASetInputLayout(nullptr);
    context->IASetPrimitiveTopology(hull       ? D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST
                                    : geometry ? D3D11_PRIMITIVE_TOPOLOGY_POINTLIST
                                               : D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->Draw(geometry ? 1 : 3, 0);
    context->HSSetShader(nullptr, nullptr, 0);
    context->DSSetShader(nullptr, nullptr, 0);
    context->GSSetShader(nullptr, nullptr, 0);
    const std::vector<std::uint8_t> bytes = readBytes(target.texture.get(), 16);
    Words result(4, 0);
    std::memcpy(result.data(), bytes.data(), std::min<std::size_t>(16, bytes.size()));
    return result;
}

namespace {

template <typename Shader, typename Create>
ComRef<Shader> created(const std::vector<std::uint8_t>& blob, Create create) {
    Shader* shader = nullptr;
    EXPECT_EQ(create(blob.data(), blob.size(), nullptr, &shader), S_OK);
    return ComRef<Shader>::adopt(shader);
}

}  // namespace

ComRef<ID3D11VertexShader> ConformanceTest::vertexShaderOf(const std::vector<std::uint8_t>& blob) {
    return created<ID3D11VertexShader>(blob, [&](auto... a) { return device->CreateVertexShader(a...); });
}
ComRef<ID3D11PixelShader> ConformanceTest::pixelShaderOf(const std::vector<std::uint8_t>& blob) {
    return created<ID3D11PixelShader>(blob, [&](auto... a) { return device->CreatePixelShader(a...); });
}
ComRef<ID3D11GeometryShader> ConformanceTest::geometryShaderOf(const std::vector<std::uint8_t>& blob) {
    return created<ID3D11GeometryShader>(blob, [&](auto... a) { return device->CreateGeometryShader(a...); });
}
ComRef<ID3D11HullShader> ConformanceTest::hullShaderOf(const std::vector<std::uint8_t>& blob) {
    return created<ID3D11HullShader>(blob, [&](auto... a) { return device->CreateHullShader(a...); });
}
ComRef<ID3D11DomainShader> ConformanceTest::domainShaderOf(const std::vector<std::uint8_t>& blob) {
    return created<ID3D11DomainShader>(blob, [&](auto... a) { return device->CreateDomainShader(a...); });
}
ComRef<ID3D11ComputeShader> ConformanceTest::computeShaderOf(const std::vector<std::uint8_t>& blob) {
    return created<ID3D11ComputeShader>(blob, [&](auto... a) { return device->CreateComputeShader(a...); });
}

ComRef<ID3D11UnorderedAccessView> ConformanceTest::bufferUav(std::size_t words, bool structuredWithCounter) {
    D3D11_BUFFER_DESC desc{};
    desc.ByteWidth = UINT(words * 4);
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_UNORDERED_ACCESS;
    desc.MiscFlags = structuredWithCounter ? D3D11_RESOURCE_MISC_BUFFER_STRUCTURED : 0;
    desc.StructureByteStride = structuredWithCounter ? 4 : 0;
    const Words zeros(words, 0);
    const D3D11_SUBRESOURCE_DATA initial{zeros.data(), 0, 0};
    ID3D11Buffer* buffer = nullptr;
    EXPECT_EQ(device->CreateBuffer(&desc, &initial, &buffer), S_OK);
    const ComRef<ID3D11Buffer> bufferRef = ComRef<ID3D11Buffer>::adopt(buffer);
    D3D11_UNORDERED_ACCESS_VIEW_DESC viewDesc{};
    viewDesc.Format = structuredWithCounter ? DXGI_FORMAT_UNKNOWN : DXGI_FORMAT_R32_UINT;
    viewDesc.ViewDimension = D3D11_UAV_DIMENSION_BUFFER;
    viewDesc.Buffer.NumElements = UINT(words);
    viewDesc.Buffer.Flags = structuredWithCounter ? D3D11_BUFFER_UAV_FLAG_COUNTER : 0;
    ID3D11UnorderedAccessView* view = nullptr;
    EXPECT_EQ(device->CreateUnorderedAccessView(buffer, &viewDesc, &view), S_OK);
    return ComRef<ID3D11UnorderedAccessView>::adopt(view);
}

ConformanceTest::BufferResource ConformanceTest::structuredBuffer(const Words& contents, UINT stride) {
    D3D11_BUFFER_DESC desc{};
    desc.ByteWidth = UINT(contents.size() * 4);
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    desc.MiscFlags = stride ? D3D11_RESOURCE_MISC_BUFFER_STRUCTURED : D3D11_RESOURCE_MISC_BUFFER_ALLOW_RAW_VIEWS;
    desc.StructureByteStride = stride;
    const D3D11_SUBRESOURCE_DATA data{contents.data(), 0, 0};
    ID3D11Buffer* buffer = nullptr;
    EXPECT_EQ(device->CreateBuffer(&desc, &data, &buffer), S_OK);
    BufferResource resource;
    resource.buffer = ComRef<ID3D11Buffer>::adopt(buffer);
    D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{};
    if (stride) {
        viewDesc.Format = DXGI_FORMAT_UNKNOWN;
        viewDesc.ViewDimension = D3D11_SRV_DIMENSION_BUFFER;
        viewDesc.Buffer.NumElements = desc.ByteWidth / stride;
    } else {
        viewDesc.Format = DXGI_FORMAT_R32_TYPELESS;
        viewDesc.ViewDimension = D3D11_SRV_DIMENSION_BUFFEREX;
        viewDesc.BufferEx.NumElements = UINT(contents.size());
        viewDesc.BufferEx.Flags = D3D11_BUFFEREX_SRV_FLAG_RAW;
    }
    resource.view = createShaderResourceView(buffer, &viewDesc);
    return resource;
}

std::vector<Rgba32f> ConformanceTest::drawWithoutVertices(UINT width, UINT height, UINT vertexCount,
                                                          D3D11_PRIMITIVE_TOPOLOGY topology, UINT instances) {
    Target target = createTarget(width, height, DXGI_FORMAT_R32G32B32A32_FLOAT);
    const float clear[4] = {0, 0, 0, 0};
    context->ClearRenderTargetView(target.view.get(), clear);
    D3D11_RASTERIZER_DESC rasterizer{};
    rasterizer.FillMode = D3D11_FILL_SOLID;
    rasterizer.CullMode = D3D11_CULL_NONE;
    rasterizer.DepthClipEnable = TRUE;
    applyRasterizer(rasterizer);
    context->IASetInputLayout(nullptr);
    context->IASetPrimitiveTopology(topology);
    context->DrawInstanced(vertexCount, instances, 0, 0);
    return readRgba32f(target.texture.get());
}

}  // namespace d3d11_test
