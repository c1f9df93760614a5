// The shader base on a headless device: what its loaders accept and create, the input layout
// of MeshVertex, and the stages draw and dispatch bind.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "mesh_vertex.h"
#include "shader_file_fixture.h"
#include "stage_sources.h"
#include "stage_test_shader.h"

namespace {

using platform::ComRef;

// One row per stage loader: code it should turn into a stage object, code it should not, and how
// to find the object afterwards.
struct StageRow {
    const char* stage;
    StageLoader load;
    const char* source;
    const char* profile;
    // Compiled code of some other stage, which this loader's device call refuses.
    const char* otherStageSource;
    const char* otherStageProfile;
    // Returns the member the loader fills as an untyped pointer, since the stages have different
    // interface types and the test looks only for null. The three vertex loaders share the
    // vertexShader member.
    const void* (*member)(const StageTestShader& shader);
    // True for the vertex loaders, which also create an input layout; the other loaders leave
    // layout null.
    bool makesLayout;
};

// The wrong code is itself a valid compiled shader: the pixel shader for the vertex loaders, the
// mesh vertex shader for the others. A refusal therefore comes from the stage mismatch, not from
// damaged bytes.
const StageRow kStages[] = {
    {"vertex", &StageTestShader::loadVertexStage, stage_sources::kMeshVertex, "vs_5_0", stage_sources::kPixel,
     "ps_5_0", [](const StageTestShader& s) -> const void* { return s.vertexShader; }, true},
    {"colour vertex", &StageTestShader::loadColourVertexStage, stage_sources::kColourVertex, "vs_5_0",
     stage_sources::kPixel, "ps_5_0", [](const StageTestShader& s) -> const void* { return s.vertexShader; }, true},
    {"texture vertex", &StageTestShader::loadTextureVertexStage, stage_sources::kTextureVertex, "vs_5_0",
     stage_sources::kPixel, "ps_5_0", [](const StageTestShader& s) -> const void* { return s.vertexShader; }, true},
    {"pixel", &StageTestShader::loadPixelStage, stage_sources::kPixel, "ps_5_0", stage_sources::kMeshVertex,
     "vs_5_0", [](const StageTestShader& s) -> const void* { return s.pixelShader; }, false},
    {"hull", &StageTestShader::loadHullStage, stage_sources::kHull, "hs_5_0", stage_sources::kMeshVertex, "vs_5_0",
     [](const StageTestShader& s) -> const void* { return s.hullShader; }, false},
    {"domain", &StageTestShader::loadDomainStage, stage_sources::kDomain, "ds_5_0", stage_sources::kMeshVertex,
     "vs_5_0", [](const StageTestShader& s) -> const void* { return s.domainShader; }, false},
    {"geometry", &StageTestShader::loadGeometryStage, stage_sources::kGeometry, "gs_5_0", stage_sources::kMeshVertex,
     "vs_5_0", [](const StageTestShader& s) -> const void* { return s.geometryShader; }, false},
    {"compute", &StageTestShader::loadComputeStage, stage_sources::kCompute, "cs_5_0", stage_sources::kMeshVertex,
     "vs_5_0", [](const StageTestShader& s) -> const void* { return s.computeShader; }, false},
};

using BaseShaderTest = ShaderFileTest;

// Any readable .cso passes the loader's own checks, even in a folder with a dot in its name; the
// device decides whether a stage object comes of it, and a refusal is silent.
TEST_F(BaseShaderTest, EveryReadableFilePassesTheLoadersChecksAndTheDeviceDecides) {
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'c', 'o', 'd', 'e', 0, 1, 2, 3};
    for (const StageRow& row : kStages) {
        SCOPED_TRACE(row.stage);
        // The file names are the same for each row, so this table is built inside the loop,
        // putting a row's own code in place before its loader runs.
        const struct {
            const char* content;
            std::wstring file;
            bool created;
        } cases[] = {
            {"its own stage's code", compiledFile("build.v2/own_stage.cso", row.source, row.profile), true},
            {"another stage's code",
             compiledFile("other_stage.cso", row.otherStageSource, row.otherStageProfile), false},
            {"bytes that are no code", files.write("garbage.cso", garbage).wstring(), false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.content);
            // A new wrapper per case starts without stage objects; one left from the first case
            // would hide a refusal in the next two.
            StageTestShader shader(device.get(), nullptr);
            (shader.*row.load)(c.file.c_str());
            EXPECT_EQ(row.member(shader) != nullptr, c.created);
            // A vertex loader whose code is refused must not leave a layout behind either.
            EXPECT_EQ(shader.layout != nullptr, c.created && row.makesLayout);
        }
    }
}

// The layout places TEXCOORD after the position and NORMAL after it, as MeshVertex holds them:
// a triangle whose every vertex has one normal and one v shows them as colour and alpha.
TEST_F(BaseShaderTest, VertexLayoutReadsMeshVertexAndDrawRendersTheIndexedTriangles) {
    StageTestShader shader(device.get(), nullptr);
    shader.loadShaders(compiledFile("Mesh_vs.cso", stage_sources::kMeshVertex, "vs_5_0").c_str(),
                       compiledFile("Mesh_ps.cso", stage_sources::kPixel, "ps_5_0").c_str());
    // Stops here if the layout is missing, as the pixels read later would say nothing about it.
    ASSERT_NE(shader.layout, nullptr);

    // As clip-space positions these corners cover the whole square from -1 to 1, the long edge x +
    // y = 2 just touching (1, 1), so each pixel of the target is drawn. u is 0.1, unlike any other
    // value here, so a layout offset that is one float out changes the colour.
    const MeshVertex vertices[] = {
        {{-1.0f, -1.0f, 0.5f}, {0.1f, 1.0f}, {0.25f, 0.5f, 0.75f}},
        {{-1.0f, 3.0f, 0.5f}, {0.1f, 1.0f}, {0.25f, 0.5f, 0.75f}},
        {{3.0f, -1.0f, 0.5f}, {0.1f, 1.0f}, {0.25f, 0.5f, 0.75f}},
    };
    // 32-bit indices, to match the DXGI_FORMAT_R32_UINT given to IASetIndexBuffer.
    const std::uint32_t indices[] = {0, 1, 2};
    const ComRef<ID3D11Buffer> vertexBuffer = createBuffer(D3D11_BIND_VERTEX_BUFFER, sizeof(vertices), vertices);
    const ComRef<ID3D11Buffer> indexBuffer = createBuffer(D3D11_BIND_INDEX_BUFFER, sizeof(indices), indices);
    ID3D11Buffer* buffers[] = {vertexBuffer.get()};
    const UINT stride = sizeof(MeshVertex);
    const UINT offset = 0;
    context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
    context->IASetIndexBuffer(indexBuffer.get(), DXGI_FORMAT_R32_UINT, 0);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    const Target target = createTarget(4, 4);

    // The count is in indices, not triangles: 3 draws the one triangle.
    shader.draw(context.get(), 3);

    for (const d3d11_test::Rgba8& pixel : readRgba8(target.texture.get())) {
        // The normal and v scaled by 255 and rounded: 0.25 gives 63.75, so 64; 0.5 gives 127.5, so
        // 128; 0.75 gives 191.25, so 191; and v = 1 gives alpha 255.
        EXPECT_EQ(pixel, (d3d11_test::Rgba8{64, 128, 191, 255}));
    }
}

// Prepares a compiled file for each stage and offers helpers that fill the context with foreign
// stages and read back what is bound. Tests load a wrapper, call draw or dispatch, then compare
// the bound objects with the wrapper's members by pointer.
class BaseShaderDrawTest : public ShaderFileTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, because compiledFile belongs to it.
        ShaderFileTest::SetUp();
        vertexFile = compiledFile("Stage_vs.cso", stage_sources::kMeshVertex, "vs_5_0");
        pixelFile = compiledFile("Stage_ps.cso", stage_sources::kPixel, "ps_5_0");
        hullFile = compiledFile("Stage_hs.cso", stage_sources::kHull, "hs_5_0");
        domainFile = compiledFile("Stage_ds.cso", stage_sources::kDomain, "ds_5_0");
        geometryFile = compiledFile("Stage_gs.cso", stage_sources::kGeometry, "gs_5_0");
        computeFile = compiledFile("Stage_cs.cso", stage_sources::kCompute, "cs_5_0");
    }

    // Stages of another wrapper, left bound on the context by an earlier draw or dispatch.
    void bindStaleStages(StageTestShader& stale) {
        stale.loadHullStage(hullFile.c_str());
        stale.loadDomainStage(domainFile.c_str());
        stale.loadGeometryStage(geometryFile.c_str());
        stale.loadComputeStage(computeFile.c_str());
        // Bound straight on the context rather than through stale.draw, which would unbind the
        // compute stage and so leave that slot empty.
        context->HSSetShader(stale.hullShader, nullptr, 0);
        context->DSSetShader(stale.domainShader, nullptr, 0);
        context->GSSetShader(stale.geometryShader, nullptr, 0);
        context->CSSetShader(stale.computeShader, nullptr, 0);
    }

    // The signature shared by the context's XXGetShader methods. It lets bound() deduce the shader
    // interface from the getter passed in; the calling convention is part of the type and has to
    // match.
    template <typename Shader>
    using Getter = void (STDMETHODCALLTYPE ID3D11DeviceContext::*)(Shader**, ID3D11ClassInstance**, UINT*);

    // The shader bound at a stage; the returned pointer carries no reference.
    template <typename Shader>
    Shader* bound(Getter<Shader> getter) {
        Shader* shader = nullptr;
        // Zero, with the null array below, asks for the shader without its class instances.
        UINT instanceCount = 0;
        (context.get()->*getter)(&shader, nullptr, &instanceCount);
        // The getter adds a reference for its caller. It is given back at once, so the pointer
        // serves for comparison while the context or a wrapper still keeps the object alive.
        if (shader) shader->Release();
        return shader;
    }

    ID3D11InputLayout* boundLayout() {
        ID3D11InputLayout* layout = nullptr;
        context->IAGetInputLayout(&layout);
        // IAGetInputLayout adds a reference in the same way.
        if (layout) layout->Release();
        return layout;
    }

    std::wstring vertexFile, pixelFile, hullFile, domainFile, geometryFile, computeFile;
};

TEST_F(BaseShaderDrawTest, DrawBindsTheHullAndDomainMembersOnlyWithAHullStageAndUnbindsCompute) {
    // The flags say which optional stages the wrapper loads. The two mixed rows matter most: a
    // domain stage without a hull stage must not be bound, and a hull stage without a domain stage
    // must still clear the foreign domain stage.
    const struct {
        const char* name;
        bool hull, domain, geometry;
    } cases[] = {
        {"vertex and pixel only", false, false, false},
        {"domain without hull", false, true, false},
        {"hull and domain", true, true, false},
        {"hull without domain", true, false, false},
        {"geometry", false, false, true},
        {"every stage", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageTestShader shader(device.get(), nullptr);
        shader.loadShaders(vertexFile.c_str(), pixelFile.c_str());
        if (c.hull) shader.loadHullStage(hullFile.c_str());
        if (c.domain) shader.loadDomainStage(domainFile.c_str());
        if (c.geometry) shader.loadGeometryStage(geometryFile.c_str());
        StageTestShader stale(device.get(), nullptr);
        // Fills the hull, domain, geometry and compute slots first, so a null found after the draw
        // means that draw cleared the slot, not that it was empty all along.
        bindStaleStages(stale);

        // Zero indices: the stages are bound but nothing is rendered, so no vertex or index buffer
        // is needed.
        shader.draw(context.get(), 0);

        EXPECT_EQ(boundLayout(), shader.layout);
        EXPECT_EQ(bound(&ID3D11DeviceContext::VSGetShader), shader.vertexShader);
        EXPECT_EQ(bound(&ID3D11DeviceContext::PSGetShader), shader.pixelShader);
        EXPECT_EQ(bound(&ID3D11DeviceContext::HSGetShader), c.hull ? shader.hullShader : nullptr);
        // Depends on c.hull, not c.domain. With a hull stage alone the member is null, so null is
        // expected there as well.
        EXPECT_EQ(bound(&ID3D11DeviceContext::DSGetShader), c.hull ? shader.domainShader : nullptr);
        // The geometry member is bound as it stands, so a null member removes the foreign stage.
        EXPECT_EQ(bound(&ID3D11DeviceContext::GSGetShader), shader.geometryShader);
        EXPECT_EQ(bound(&ID3D11DeviceContext::CSGetShader), nullptr);
        // Takes this case's stages off the context before both wrappers go out of scope, and lets
        // the next case start from default state.
        context->ClearState();
    }
}

TEST_F(BaseShaderDrawTest, DispatchBindsTheComputeMemberAndTheNextDrawUnbindsIt) {
    StageTestShader shader(device.get(), nullptr);
    shader.loadShaders(vertexFile.c_str(), pixelFile.c_str());
    shader.loadComputeStage(computeFile.c_str());
    // With a null member the comparison after dispatch would pass on an empty slot and prove
    // nothing.
    ASSERT_NE(shader.computeShader, nullptr);

    shader.dispatch(context.get(), 1, 1, 1);
    EXPECT_EQ(bound(&ID3D11DeviceContext::CSGetShader), shader.computeShader);

    // The compute stage is still bound from the dispatch above, so the null below is the work of
    // this draw.
    shader.draw(context.get(), 0);
    EXPECT_EQ(bound(&ID3D11DeviceContext::CSGetShader), nullptr);
    context->ClearState();
}

}  // namespace
