// The device is free-threaded: worker threads create resources, views, states, shaders, input
// layouts and queries while the main thread draws, and release them on their own threads; the
// main thread then draws with what they made and reads back exactly what it should.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

// Builds complete sets of draw objects on four threads while the main thread keeps drawing with a
// set of its own. Each worker drops its early sets and leaves its last one in an array slot; after
// the joins the main thread draws each kept set, then checks its sample count and pixels. The sets
// are finally released in two different orders, with the context or the worker letting go last.
// Creation goes through the device on any thread, but the immediate context stays on the main
// thread, because it does not allow concurrent use.
constexpr UINT kSize = 4;
constexpr int kWorkers = 4;
constexpr int kRoundsPerWorker = 8;

// The tint multiplies the sample; create fills it with ones, so a correct constant buffer leaves
// the texture's colour unchanged, while one read as zeros would turn the pixel black.
const char* const kTintedSamplePixelShader = R"(
Texture2D image : register(t0);
SamplerState nearest : register(s0);
cbuffer Tint : register(b0) { float4 tint; };
float4 main(float4 position : SV_Position, float2 uv : TEXCOORD0) : SV_Target {
    return image.Sample(nearest, uv) * tint;
}
)";

const D3D11_INPUT_ELEMENT_DESC kVertexElements[] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
};

// Gives each worker its own colour, so a mixed-up set shows in the pixels: worker 0 gets (40, 250,
// 0) and worker 3 gets (160, 160, 51). The red channel fits a byte up to worker 5, at 240; one
// more worker would give 280 and wrap to 24.
Rgba8 workerColour(int worker) {
    return Rgba8{std::uint8_t(40 * (worker + 1)), std::uint8_t(250 - 30 * worker), std::uint8_t(17 * worker), 255};
}

// Everything one draw needs, made on one thread.
struct DrawObjects {
    ComRef<ID3D11Buffer> vertices;
    ComRef<ID3D11Buffer> tint;
    ComRef<ID3D11Texture2D> texture;
    ComRef<ID3D11ShaderResourceView> view;
    ComRef<ID3D11SamplerState> sampler;
    ComRef<ID3D11BlendState> blend;
    ComRef<ID3D11RasterizerState> rasterizer;
    ComRef<ID3D11VertexShader> vertexShader;
    ComRef<ID3D11PixelShader> pixelShader;
    ComRef<ID3D11InputLayout> layout;
    ComRef<ID3D11Query> occlusion;
};

// Takes the object by reference: it is read after the call that fills it.
template <typename T>
ComRef<T> made(HRESULT result, T*& object) {
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failure the pointer is still adopted, so the caller carries on with
    // whatever it holds.
    EXPECT_EQ(result, S_OK);
    return ComRef<T>::adopt(object);
}

class ThreadedCreationTest : public D3D11Test {
protected:
    void SetUp() override {
        D3D11Test::SetUp();
        // Both shaders are compiled before a worker exists. The threads afterwards only read these
        // vectors, so they need no lock.
        vertexCode = compile(kPassThroughVertexShader, "vs_5_0");
        pixelCode = compile(kTintedSamplePixelShader, "ps_5_0");
    }

    // Creates, through the device alone, the objects that draw a quad of the colour; any thread.
    DrawObjects create(Rgba8 colour) {
        ID3D11Device* d = device.get();
        DrawObjects objects;
        const std::vector<Vertex> quad = fullScreenQuad();
        const D3D11_BUFFER_DESC vertexDesc{UINT(quad.size() * sizeof(Vertex)), D3D11_USAGE_IMMUTABLE,
                                           D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
        const D3D11_SUBRESOURCE_DATA vertexData{quad.data(), 0, 0};
        ID3D11Buffer* buffer = nullptr;
        // The first buffer is adopted before the variable is reused for the tint buffer below, so
        // overwriting the raw pointer loses nothing.
        objects.vertices = made(d->CreateBuffer(&vertexDesc, &vertexData, &buffer), buffer);
        const float one[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        const D3D11_BUFFER_DESC tintDesc{sizeof(one), D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
        const D3D11_SUBRESOURCE_DATA tintData{one, 0, 0};
        objects.tint = made(d->CreateBuffer(&tintDesc, &tintData, &buffer), buffer);

        const std::vector<Rgba8> texels(kSize * kSize, colour);
        // The row pitch is 4 texels of 4 bytes, 16 bytes, and the 16 texels fill the single mip
        // level.
        const D3D11_SUBRESOURCE_DATA texelData{texels.data(), kSize * sizeof(Rgba8), 0};
        ID3D11Texture2D* texture = nullptr;
        const D3D11_TEXTURE2D_DESC textureDesc = textureDescOf(D3D11_BIND_SHADER_RESOURCE);
        objects.texture = made(d->CreateTexture2D(&textureDesc, &texelData, &texture), texture);
        ID3D11ShaderResourceView* view = nullptr;
        objects.view = made(d->CreateShaderResourceView(objects.texture.get(), nullptr, &view), view);

        // The sampler, blend and rasterizer descriptions do not depend on the colour, so threads
        // ask for equal states at the same time. That puts the sharing of equal state objects
        // under load, including a release on one thread while another creates.
        D3D11_SAMPLER_DESC samplerDesc{};
        samplerDesc.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
        samplerDesc.AddressU = samplerDesc.AddressV = samplerDesc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
        samplerDesc.ComparisonFunc = D3D11_COMPARISON_NEVER;
        samplerDesc.MaxLOD = D3D11_FLOAT32_MAX;
        ID3D11SamplerState* sampler = nullptr;
        objects.sampler = made(d->CreateSamplerState(&samplerDesc, &sampler), sampler);
        D3D11_BLEND_DESC blendDesc{};
        blendDesc.RenderTarget[0].RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
        ID3D11BlendState* blend = nullptr;
        objects.blend = made(d->CreateBlendState(&blendDesc, &blend), blend);
        D3D11_RASTERIZER_DESC rasterizerDesc{};
        rasterizerDesc.FillMode = D3D11_FILL_SOLID;
        rasterizerDesc.CullMode = D3D11_CULL_NONE;
        rasterizerDesc.DepthClipEnable = TRUE;
        ID3D11RasterizerState* rasterizer = nullptr;
        objects.rasterizer = made(d->CreateRasterizerState(&rasterizerDesc, &rasterizer), rasterizer);

        ID3D11VertexShader* vertexShader = nullptr;
        objects.vertexShader =
            made(d->CreateVertexShader(vertexCode.data(), vertexCode.size(), nullptr, &vertexShader), vertexShader);
        ID3D11PixelShader* pixelShader = nullptr;
        objects.pixelShader =
            made(d->CreatePixelShader(pixelCode.data(), pixelCode.size(), nullptr, &pixelShader), pixelShader);
        ID3D11InputLayout* layout = nullptr;
        // The layout is matched against the input signature in the vertex bytecode, so it needs
        // the code and not the shader object.
        objects.layout = made(d->CreateInputLayout(kVertexElements, 2, vertexCode.data(), vertexCode.size(), &layout),
                              layout);
        const D3D11_QUERY_DESC queryDesc{D3D11_QUERY_OCCLUSION, 0};
        ID3D11Query* query = nullptr;
        objects.occlusion = made(d->CreateQuery(&queryDesc, &query), query);
        return objects;
    }

    D3D11_TEXTURE2D_DESC textureDescOf(UINT bindFlags) const {
        return textureDesc(kSize, kSize, DXGI_FORMAT_R8G8B8A8_UNORM, bindFlags);
    }

    // Draws the quad with the objects into the target, counting its samples with their query.
    void draw(const DrawObjects& objects, ID3D11RenderTargetView* target) {
        // Binds the whole set on each call and relies on nothing bound earlier, so it also works
        // straight after ClearState. The bindings stay in place afterwards, which the test uses to
        // draw again without rebinding.
        ID3D11Buffer* vertexBuffers[] = {objects.vertices.get()};
        const UINT stride = sizeof(Vertex);
        const UINT offset = 0;
        context->IASetVertexBuffers(0, 1, vertexBuffers, &stride, &offset);
        context->IASetInputLayout(objects.layout.get());
        context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        context->VSSetShader(objects.vertexShader.get(), nullptr, 0);
        context->PSSetShader(objects.pixelShader.get(), nullptr, 0);
        ID3D11Buffer* constants[] = {objects.tint.get()};
        context->PSSetConstantBuffers(0, 1, constants);
        ID3D11ShaderResourceView* views[] = {objects.view.get()};
        context->PSSetShaderResources(0, 1, views);
        ID3D11SamplerState* samplers[] = {objects.sampler.get()};
        context->PSSetSamplers(0, 1, samplers);
        context->OMSetBlendState(objects.blend.get(), nullptr, D3D11_DEFAULT_SAMPLE_MASK);
        context->RSSetState(objects.rasterizer.get());
        context->OMSetRenderTargets(1, &target, nullptr);
        setViewport(kSize, kSize);
        // Begin and End enclose this one draw, so the query counts its samples and no others. The
        // six vertices form two triangles.
        context->Begin(objects.occlusion.get());
        context->Draw(6, 0);
        context->End(objects.occlusion.get());
    }

    void expectDrawn(ID3D11Texture2D* target, Rgba8 colour, const char* what) {
        // The assertion stops at the first wrong pixel, which avoids one message per pixel, but it
        // leaves only this helper and the test goes on.
        for (const Rgba8& pixel : readRgba8(target)) ASSERT_EQ(pixel, colour) << what;
    }

    void expectSamplesPassed(ID3D11Query* occlusion, UINT64 expected) {
        UINT64 samples = 0;
        HRESULT result = S_FALSE;
        // S_FALSE means that the result is not ready yet. Passing no flags lets the call flush
        // pending commands, so the wait can end; an error code also leaves the loop and fails the
        // check below.
        while ((result = context->GetData(occlusion, &samples, sizeof(samples), 0)) == S_FALSE) {
        }
        EXPECT_EQ(result, S_OK);
        EXPECT_EQ(samples, expected);
    }

    void expectNothingReported() {
        ID3D11InfoQueue* queue = nullptr;
        // The info queue is available when the device has its debug layer, so the device must have
        // been created with it. Adopting the pointer releases the reference when the helper
        // returns.
        ASSERT_EQ(device->QueryInterface(__uuidof(ID3D11InfoQueue), reinterpret_cast<void**>(&queue)), S_OK);
        const ComRef<ID3D11InfoQueue> held = ComRef<ID3D11InfoQueue>::adopt(queue);
        EXPECT_EQ(queue->GetNumStoredMessages(), 0u);
    }

    std::vector<std::uint8_t> vertexCode;
    std::vector<std::uint8_t> pixelCode;
};

TEST_F(ThreadedCreationTest, ObjectsMadeAndReleasedOnWorkersDrawOnTheImmediateContext) {
    const Target mainTarget = createTarget(kSize, kSize);
    const Rgba8 mainColour{10, 20, 30, 255};
    const DrawObjects mainObjects = create(mainColour);

    // Each worker makes and drops whole sets (their last release is on the worker) and keeps the last.
    std::array<DrawObjects, kWorkers> kept;
    // Starts at the full number of workers before a thread is launched, so the drawing loop cannot
    // see zero too early.
    std::atomic<int> working{kWorkers};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker) {
        // The worker number is captured by value because the loop variable changes while the
        // threads run; the rest is shared by reference.
        workers.emplace_back([&, worker] {
            for (int round = 0; round < kRoundsPerWorker; ++round) {
                DrawObjects objects = create(workerColour(worker));
                // In rounds 0 to 6 the set dies at the end of the iteration, on this thread; round
                // 7 moves it out. Each worker writes only its own slot, so the array needs no
                // lock.
                if (round + 1 == kRoundsPerWorker) kept[worker] = std::move(objects);
            }
            // Counts down after the last set is stored, so the main thread's draws overlap the
            // creation work.
            --working;
        });
    }
    // The body runs at least once, even if the workers have already finished, so the target has
    // been drawn before it is read.
    do {
        draw(mainObjects, mainTarget.view.get());
    } while (working > 0);
    // The joins make the kept sets visible to this thread, and a std::thread that is still
    // joinable would end the program when destroyed.
    for (std::thread& thread : workers) thread.join();
    expectDrawn(mainTarget.texture.get(), mainColour, "main thread's own draws");

    for (int worker = 0; worker < kWorkers; ++worker) {
        const Target target = createTarget(kSize, kSize);
        // The copy takes references of its own, so the set has two holders here until used is
        // reset.
        DrawObjects used = kept[worker];
        draw(used, target.view.get());
        // A quad covering the 4 by 4 target with one sample per pixel passes 16 samples.
        expectSamplesPassed(used.occlusion.get(), kSize * kSize);
        expectDrawn(target.texture.get(), workerColour(worker), "a worker's objects");
        // Drops this thread's references, leaving the array slot and the context's bindings as the
        // holders. Without this, neither branch below would test a last release.
        used = DrawObjects{};
        if (worker % 2 == 0) {
            // The worker lets go while the context still binds the set: the context's unbinding
            // is the last release, and until then the set still draws.
            std::thread([&] { kept[worker] = DrawObjects{}; }).join();
            // The worker has been joined, so its references are gone. Clearing to zero first wipes
            // the earlier result, and the pixels can then match only if the next draw really works
            // with the bindings left by draw.
            context->ClearRenderTargetView(target.view.get(), std::array<float, 4>{}.data());
            context->Draw(6, 0);
            expectDrawn(target.texture.get(), workerColour(worker), "a set the worker released");
            context->ClearState();
        } else {
            // The worker's release is the last one.
            context->ClearState();
            // The context has already unbound the set, so emptying the slot destroys it on the
            // worker. Joining at once keeps kept and worker valid for the thread.
            std::thread([&] { kept[worker] = DrawObjects{}; }).join();
        }
    }
    // What the last workers released goes at the next draw.
    draw(mainObjects, mainTarget.view.get());
    context->ClearState();
    // Comes last so that messages stored during creation, drawing or release anywhere in the test
    // count against it.
    expectNothingReported();
}

}  // namespace
}  // namespace d3d11_test
