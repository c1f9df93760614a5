// Predicated drawing: a draw is skipped when the predicate's data equals the PredicateValue
// given with it; CreatePredicate takes only the predicate kinds; class linkage objects.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "stage_fixture.h"

namespace d3d11_test {
namespace {

const char* const kPositionShader = R"(
float4 main(float3 position : POSITION, float2 uv : TEXCOORD0) : SV_Position { return float4(position, 1.0); }
)";

const char* const kWhiteShader = R"(
float4 main(float4 position : SV_Position) : SV_Target { return float4(1, 1, 1, 1); }
)";

constexpr UINT kSize = 8;

class PredicationTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        target = createTarget(kSize, kSize);
        white = pixelShader(kWhiteShader);
        context->PSSetShader(white.get(), nullptr, 0);
        setRasterizer(D3D11_CULL_NONE, TRUE);
        bindVertices(kPositionShader, fullScreenQuad(), D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    }

    ComRef<ID3D11Predicate> createPredicate(D3D11_QUERY kind) {
        const D3D11_QUERY_DESC desc{kind, 0};
        ID3D11Predicate* predicate = nullptr;
        EXPECT_EQ(device->CreatePredicate(&desc, &predicate), S_OK);
        return ComRef<ID3D11Predicate>::adopt(predicate);
    }

    Target target;
    ComRef<ID3D11PixelShader> white;
};

TEST_F(PredicationTest, DrawsAreSkippedWhenThePredicateEqualsTheValue) {
    const struct {
        bool samplesPass;  // the predicate's data
        BOOL predicateValue;
        bool drawn;
    } cases[] = {{true, FALSE, true}, {true, TRUE, false}, {false, FALSE, false}, {false, TRUE, true}};
    ComRef<ID3D11Predicate> predicate = createPredicate(D3D11_QUERY_OCCLUSION_PREDICATE);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "samples pass " << c.samplesPass << ", predicate value " << c.predicateValue);
        context->Begin(predicate.get());
        context->Draw(c.samplesPass ? 6 : 0, 0);
        context->End(predicate.get());
        const float clear[4] = {0, 0, 0, 0};
        context->ClearRenderTargetView(target.view.get(), clear);

        context->SetPredication(predicate.get(), c.predicateValue);
        ID3D11Predicate* bound = nullptr;
        BOOL value = !c.predicateValue;
        context->GetPredication(&bound, &value);
        EXPECT_EQ(bound, predicate.get());
        EXPECT_EQ(value, c.predicateValue);
        if (bound) bound->Release();
        context->Draw(6, 0);
        context->SetPredication(nullptr, FALSE);

        const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
        EXPECT_EQ(countLit(pixels), c.drawn ? pixels.size() : 0u);
    }
    // Without a predicate every draw runs.
    context->Draw(6, 0);
    EXPECT_EQ(countLit(readRgba8(target.texture.get())), std::size_t(kSize) * kSize);
}

TEST_F(PredicationTest, CreatePredicateTakesOnlyPredicates) {
    const struct {
        D3D11_QUERY kind;
        HRESULT expected;
    } cases[] = {
        {D3D11_QUERY_OCCLUSION_PREDICATE, S_OK},       {D3D11_QUERY_SO_OVERFLOW_PREDICATE, S_OK},
        {D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM2, S_OK}, {D3D11_QUERY_OCCLUSION, E_INVALIDARG},
        {D3D11_QUERY_SO_STATISTICS, E_INVALIDARG},     {D3D11_QUERY_EVENT, E_INVALIDARG},
        {D3D11_QUERY(16), E_INVALIDARG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "query " << c.kind);
        const D3D11_QUERY_DESC desc{c.kind, 0};
        ID3D11Predicate* predicate = reinterpret_cast<ID3D11Predicate*>(std::uintptr_t(0x10));
        EXPECT_EQ(device->CreatePredicate(&desc, &predicate), c.expected);
        EXPECT_EQ(predicate == nullptr, FAILED(c.expected));
        if (SUCCEEDED(c.expected) && predicate) {
            EXPECT_EQ(predicate->GetDataSize(), sizeof(BOOL));
            predicate->Release();
        }
        EXPECT_EQ(device->CreatePredicate(&desc, nullptr), c.expected == S_OK ? S_FALSE : c.expected);
    }
    ID3D11Predicate* predicate = nullptr;
    EXPECT_EQ(device->CreatePredicate(nullptr, &predicate), E_INVALIDARG);
}

TEST_F(PredicationTest, ClassLinkageServesShadersWithoutInterfaces) {
    ID3D11ClassLinkage* rawLinkage = nullptr;
    ASSERT_EQ(device->CreateClassLinkage(&rawLinkage), S_OK);
    ComRef<ID3D11ClassLinkage> linkage = ComRef<ID3D11ClassLinkage>::adopt(rawLinkage);

    // A shader created with a linkage is an ordinary shader.
    const std::vector<std::uint8_t> code = compile(kWhiteShader, "ps_5_0");
    ID3D11PixelShader* shader = nullptr;
    ASSERT_EQ(device->CreatePixelShader(code.data(), code.size(), linkage.get(), &shader), S_OK);
    shader->Release();

    ID3D11ClassInstance* instance = reinterpret_cast<ID3D11ClassInstance*>(std::uintptr_t(0x10));
    EXPECT_EQ(linkage->GetClassInstance("light", 0, &instance), E_INVALIDARG);
    EXPECT_EQ(instance, nullptr);
    EXPECT_EQ(linkage->CreateClassInstance(nullptr, 0, 0, 0, 0, &instance), E_INVALIDARG);
    ASSERT_EQ(linkage->CreateClassInstance("PointLight", 1, 2, 3, 4, &instance), S_OK);
    ComRef<ID3D11ClassInstance> created = ComRef<ID3D11ClassInstance>::adopt(instance);

    D3D11_CLASS_INSTANCE_DESC desc{};
    created->GetDesc(&desc);
    EXPECT_EQ(desc.ConstantBuffer, 1u);
    EXPECT_EQ(desc.BaseConstantBufferOffset, 2u);
    EXPECT_EQ(desc.BaseTexture, 3u);
    EXPECT_EQ(desc.BaseSampler, 4u);
    EXPECT_EQ(desc.Created, TRUE);
    SIZE_T length = 0;
    created->GetTypeName(nullptr, &length);
    EXPECT_EQ(length, sizeof("PointLight"));
    char name[16] = {};
    length = sizeof(name);
    created->GetTypeName(name, &length);
    EXPECT_STREQ(name, "PointLight");
    ID3D11ClassLinkage* owner = nullptr;
    created->GetClassLinkage(&owner);
    EXPECT_EQ(owner, linkage.get());
    if (owner) owner->Release();
}

}  // namespace
}  // namespace d3d11_test
