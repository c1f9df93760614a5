// Deferred contexts and command lists: what a list draws when executed, from which state it
// runs and what state it leaves, what a deferred context's Get* calls answer, and recording on
// other threads.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "deferred_fixture.h"

namespace d3d11_test {
namespace {

// Records D3D11 calls on a deferred context, closes them into a command list with finish(),
// executes the list on the immediate context and compares what the GPU or the getters return with
// what is expected. Inside a recording() or recordOn() callback, context stands for the deferred
// context, so the same drawing helpers serve both kinds; outside one it is the immediate context.
// Pixel tests first clear the target to a colour that a missing, early or misplaced draw would
// leave visible. Getters hand out a reference along with the pointer, which the tests adopt into a
// ComRef or release by hand.
TEST_F(DeferredTest, CommandListExecutedTwiceGivesTheSamePixels) {
    const Target target = createTarget(kSide, kSide);
    context->ClearRenderTargetView(target.view.get(), kGreenColour);
    const ComRef<ID3D11PixelShader> red = pixelShader(kRedShader);
    recording([&] {
        // The clear belongs to the list, so each run repaints the whole target blue before the red
        // left half is drawn over it.
        context->ClearRenderTargetView(target.view.get(), kBlueColour);
        bindTarget(target);
        drawTriangles(red.get(), leftHalf());
    });
    EXPECT_EQ(readRgba8(target.texture.get()), solid(kGreen)) << "recording drew";
    const ComRef<ID3D11CommandList> list = finish();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Green goes back before each run. Without it, the second pass would find the red and blue
        // pixels of the first and succeed even if the second execution did nothing.
        context->ClearRenderTargetView(target.view.get(), kGreenColour);
        context->ExecuteCommandList(list.get(), FALSE);
        EXPECT_EQ(readRgba8(target.texture.get()), halves(kRed, kBlue));
    }
}

// The list runs from the default state, whatever the immediate context has bound, and leaves
// that state restored or cleared.
TEST_F(DeferredTest, ExecutionRestoresOrClearsTheImmediateState) {
    for (const BOOL restore : {TRUE, FALSE}) {
        SCOPED_TRACE(restore);
        const Target target = createTarget(kSide, kSide);
        const ComRef<ID3D11PixelShader> red = pixelShader(kRedShader);
        const std::vector<Vertex> quad = wholeQuad();
        const ComRef<ID3D11Buffer> vertices =
            createBuffer(D3D11_BIND_VERTEX_BUFFER, UINT(quad.size() * sizeof(Vertex)), quad.data());
        bindPassThrough(red.get(), vertices.get());
        // None of these values is a default: the factor defaults to four ones and the mask to all
        // bits set. The checks below can therefore tell restored state from cleared state.
        const FLOAT factor[4] = {0.25f, 0.5f, 0.75f, 1.0f};
        context->OMSetBlendState(nullptr, factor, 0xF);
        context->ClearRenderTargetView(target.view.get(), kGreenColour);

        // The list holds a draw and no bindings. Run from the default state it has no render
        // target or shaders, so the target must stay green although the immediate context is fully
        // set up to draw red.
        recording([&] { context->Draw(6, 0); });
        const ComRef<ID3D11CommandList> list = finish();
        context->ExecuteCommandList(list.get(), restore);
        EXPECT_EQ(readRgba8(target.texture.get()), solid(kGreen)) << "the list drew with the immediate state";

        ID3D11RenderTargetView* boundTarget = nullptr;
        context->OMGetRenderTargets(1, &boundTarget, nullptr);
        // The getter added a reference to the returned pointer. Adopting it hands that reference
        // to the ComRef without adding another, and keeps the raw pointer valid for the
        // comparisons below.
        const auto targetRef = ComRef<ID3D11RenderTargetView>::adopt(boundTarget);
        ID3D11PixelShader* boundShader = nullptr;
        context->PSGetShader(&boundShader, nullptr, nullptr);
        const auto shaderRef = ComRef<ID3D11PixelShader>::adopt(boundShader);
        UINT viewports = 0;
        // With a null array the call only writes the number of bound viewports into the count: 1
        // if the state was restored, 0 if it was cleared.
        context->RSGetViewports(&viewports, nullptr);
        D3D11_PRIMITIVE_TOPOLOGY topology{};
        context->IAGetPrimitiveTopology(&topology);
        std::array<FLOAT, 4> boundFactor{};
        UINT sampleMask = 0;
        context->OMGetBlendState(nullptr, boundFactor.data(), &sampleMask);
        if (restore) {
            EXPECT_EQ(boundTarget, target.view.get());
            EXPECT_EQ(boundShader, red.get());
            EXPECT_EQ(viewports, 1u);
            EXPECT_EQ(topology, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
            EXPECT_EQ(boundFactor, (std::array<FLOAT, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
            EXPECT_EQ(sampleMask, 0xFu);
            // What came back is applied: the same draw now lands.
            context->OMSetBlendState(nullptr, nullptr, D3D11_DEFAULT_SAMPLE_MASK);
            // The vertex buffer, shaders, viewport and target are not bound again here, so red
            // pixels prove that the restored state is really in effect and not just reported by
            // the getters.
            context->Draw(6, 0);
            EXPECT_EQ(readRgba8(target.texture.get()), solid(kRed));
        } else {
            EXPECT_EQ(boundTarget, nullptr);
            EXPECT_EQ(boundShader, nullptr);
            EXPECT_EQ(viewports, 0u);
            EXPECT_EQ(topology, D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED);
            EXPECT_EQ(boundFactor, (std::array<FLOAT, 4>{1, 1, 1, 1}));
            EXPECT_EQ(sampleMask, D3D11_DEFAULT_SAMPLE_MASK);
        }
        // After the restoring pass the target, shader and vertex buffer are still bound. Clearing
        // them here keeps the second pass from starting with leftovers of the first.
        context->ClearState();
    }
}

TEST_F(DeferredTest, MapDiscardUploadsWhenTheListExecutes) {
    const Target target = createTarget(kSide, kSide);
    const ComRef<ID3D11PixelShader> shader = pixelShader(kColourFromBufferShader);
    // The buffer starts out green, and the list later writes red into it. The colour drawn
    // therefore tells which contents a draw has read. Its 16 bytes are one float4, the smallest
    // size a constant buffer may have.
    const ComRef<ID3D11Buffer> colour = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 16, kGreenColour, D3D11_USAGE_DYNAMIC);
    const float red[4] = {1, 0, 0, 1};
    recording([&] {
        D3D11_MAPPED_SUBRESOURCE mapped{};
        // A failing ASSERT in this callback returns from the callback only; the test itself goes
        // on to finish and execute whatever was recorded up to then.
        ASSERT_EQ(context->Map(colour.get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
        // The mapped memory belongs to the recording, not to the live buffer. The bytes written
        // here reach the buffer when the list executes, which is why the immediate draw further
        // down must still come out green.
        std::memcpy(mapped.pData, red, sizeof(red));
        context->Unmap(colour.get(), 0);
        bindTarget(target);
        ID3D11Buffer* buffers[] = {colour.get()};
        context->PSSetConstantBuffers(0, 1, buffers);
        drawTriangles(shader.get(), wholeQuad());
    });
    const ComRef<ID3D11CommandList> list = finish();

    // Until the list runs, the buffer holds what it held.
    ID3D11Buffer* buffers[] = {colour.get()};
    context->PSSetConstantBuffers(0, 1, buffers);
    // No bindTarget call comes before this draw, so it relies on the immediate context already
    // having the target and its viewport bound.
    drawTriangles(shader.get(), wholeQuad());
    EXPECT_EQ(readRgba8(target.texture.get()), solid(kGreen));

    // Blue is neither the old buffer colour nor the new one, so a list that draws nothing and a
    // list that draws with the old contents give different failures.
    context->ClearRenderTargetView(target.view.get(), kBlueColour);
    context->ExecuteCommandList(list.get(), FALSE);
    EXPECT_EQ(readRgba8(target.texture.get()), solid(kRed));
}

// The usual ring of vertices: a discard starts the buffer, a later map without overwriting adds
// vertices after those an earlier draw of the same list reads.
TEST_F(DeferredTest, MapNoOverwriteAddsToWhatTheListDiscardedInto) {
    const Target target = createTarget(kSide, kSide);
    const std::vector<Vertex> left = leftHalf(), right = rightHalf();
    const UINT halfBytes = UINT(left.size() * sizeof(Vertex));
    // The ring has room for exactly two halves: the left vertices fill bytes 0 to halfBytes, the
    // right ones the rest. It has no initial data, so everything drawn from it comes from the two
    // maps.
    const ComRef<ID3D11Buffer> ring = createBuffer(D3D11_BIND_VERTEX_BUFFER, 2 * halfBytes, nullptr, D3D11_USAGE_DYNAMIC);
    const ComRef<ID3D11PixelShader> red = pixelShader(kRedShader);
    const ComRef<ID3D11PixelShader> blue = pixelShader("float4 main() : SV_Target { return float4(0, 0, 1, 1); }");
    recording([&] {
        D3D11_MAPPED_SUBRESOURCE mapped{};
        // The discard has to come first. D3D11 allows a no-overwrite map on a deferred context
        // only after the same list has mapped the resource with discard.
        ASSERT_EQ(context->Map(ring.get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
        std::memcpy(mapped.pData, left.data(), halfBytes);
        context->Unmap(ring.get(), 0);
        context->ClearRenderTargetView(target.view.get(), kGreenColour);
        bindTarget(target);
        bindPassThrough(red.get(), ring.get());
        context->Draw(UINT(left.size()), 0);

        ASSERT_EQ(context->Map(ring.get(), 0, D3D11_MAP_WRITE_NO_OVERWRITE, 0, &mapped), S_OK);
        // The second map must hand back the memory of the first with the left vertices still in
        // it. The draw already recorded reads them when the list executes, so a fresh block here
        // would lose them.
        EXPECT_EQ(std::memcmp(mapped.pData, left.data(), halfBytes), 0) << "the discarded contents are gone";
        // Writing starts at halfBytes, just past what the first draw reads. That keeps the promise
        // made by the no-overwrite flag.
        std::memcpy(static_cast<std::uint8_t*>(mapped.pData) + halfBytes, right.data(), halfBytes);
        context->Unmap(ring.get(), 0);
        context->PSSetShader(blue.get(), nullptr, 0);
        // The second argument is the first vertex to read. Starting at left.size() skips the left
        // half, so the draw begins at byte halfBytes, where the right vertices were just written.
        // The vertex buffer binding made for the first draw stays as it was.
        context->Draw(UINT(right.size()), UINT(left.size()));
    });
    const ComRef<ID3D11CommandList> list = finish();
    context->ExecuteCommandList(list.get(), FALSE);
    EXPECT_EQ(readRgba8(target.texture.get()), halves(kRed, kBlue));
}

// A dynamic texture's map hands out rows of its own pitch; each row lands in its place.
TEST_F(DeferredTest, MapDiscardOfATextureUploadsEveryRow) {
    D3D11_TEXTURE2D_DESC desc = textureDesc(kSide, kSide, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
    desc.Usage = D3D11_USAGE_DYNAMIC;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
    const ComRef<ID3D11Texture2D> dynamic = createTexture(desc);
    // The dynamic texture is only written by the CPU. The list copies it into this second one, and
    // the pixels are read back from there.
    const ComRef<ID3D11Texture2D> copy =
        createTexture(textureDesc(kSide, kSide, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE));
    std::vector<Rgba8> expected;
    for (UINT y = 0; y < kSide; ++y) {
        // Red encodes the column and green the row, so a shifted or swapped texel shows where it
        // came from: x = 1, y = 2 gives (60, 120, 7, 255). The products must fit in a byte, which
        // holds for coordinates up to 4.
        for (UINT x = 0; x < kSide; ++x) expected.push_back(Rgba8{std::uint8_t(x * 60), std::uint8_t(y * 60), 7, 255});
    }
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(deferred->Map(dynamic.get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
    // The pitch may be larger than the kSide * 4 bytes of a tightly packed row, but never smaller,
    // or the row copies below would overlap.
    ASSERT_GE(mapped.RowPitch, kSide * 4);
    for (UINT y = 0; y < kSide; ++y) {
        // Source and destination advance differently: row y is read at texel y * kSide of the
        // packed vector but written y * RowPitch bytes into the mapping. A single memcpy of the
        // whole image would be right only if the two strides were equal.
        std::memcpy(static_cast<std::uint8_t*>(mapped.pData) + y * mapped.RowPitch, &expected[y * kSide], kSide * 4);
    }
    deferred->Unmap(dynamic.get(), 0);
    // Recorded after the Unmap, so at execution the copy takes the contents written through this
    // map.
    deferred->CopyResource(copy.get(), dynamic.get());
    const ComRef<ID3D11CommandList> list = finish();
    context->ExecuteCommandList(list.get(), FALSE);
    EXPECT_EQ(readRgba8(copy.get()), expected);
}

// The source bytes are copied when the call is recorded, and read from where the caller points,
// whatever the box.
TEST_F(DeferredTest, UpdateSubresourceCopiesTheSourceOfItsBox) {
    const std::vector<Rgba8> zeros = solid(Rgba8{0, 0, 0, 0});
    const D3D11_SUBRESOURCE_DATA initial{zeros.data(), kSide * 4, 0};
    const ComRef<ID3D11Texture2D> texture =
        createTexture(textureDesc(kSide, kSide, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE), &initial);
    std::vector<Rgba8> source = {kRed, kGreen, kBlue, kRed};  // 2x2, rows of 8 bytes
    // The box is left, top, front, right, bottom, back, with the last three exclusive. It covers
    // columns 1 and 2 of rows 1 and 2, the same 2x2 texels that the source holds.
    const D3D11_BOX box{1, 1, 0, 3, 3, 1};
    // The source pointer addresses the first texel of the box, not of the texture. An
    // implementation that added the box offset to it would read past the start of the four texels
    // and put wrong colours in the result.
    deferred->UpdateSubresource(texture.get(), 0, &box, source.data(), 2 * 4, 0);
    // Overwrites the caller's memory before the list is even finished. Had the recording kept only
    // the pointer, (1, 2, 3, 4) would turn up in the texture.
    source.assign(source.size(), Rgba8{1, 2, 3, 4});
    const ComRef<ID3D11CommandList> list = finish();
    context->ExecuteCommandList(list.get(), FALSE);
    std::vector<Rgba8> expected = zeros;
    // Texels are indexed as row * kSide + column. source[2], the first texel of the second source
    // row, thus lands at column 1 of row 2, and everything outside the box stays zero.
    expected[1 * kSide + 1] = kRed;
    expected[1 * kSide + 2] = kGreen;
    expected[2 * kSide + 1] = kBlue;
    expected[2 * kSide + 2] = kRed;
    EXPECT_EQ(readRgba8(texture.get()), expected);
}

// Get* on a deferred context reads what it was given, not what the immediate context holds;
// FinishCommandList keeps that state or returns it to the defaults.
TEST_F(DeferredTest, GetCallsAnswerFromTheDeferredContextsOwnState) {
    const ComRef<ID3D11PixelShader> immediateShader = pixelShader(kRedShader);
    const ComRef<ID3D11PixelShader> deferredShader = pixelShader(kColourFromBufferShader);
    // 512 bytes are 32 constants of 16 bytes each. That leaves room for a bound range of 16
    // constants starting at constant 16, which covers bytes 256 to 511.
    const ComRef<ID3D11Buffer> constants = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 512, nullptr);
    ComRef<ID3D11DeviceContext1> deferred1;
    {
        ID3D11DeviceContext1* raw = nullptr;
        ASSERT_EQ(deferred->QueryInterface(__uuidof(ID3D11DeviceContext1), reinterpret_cast<void**>(&raw)), S_OK);
        deferred1 = ComRef<ID3D11DeviceContext1>::adopt(raw);
    }
    // The two viewports differ in origin, size and depth range, so reading back the second one
    // shows that each is stored separately.
    const D3D11_VIEWPORT viewports[2] = {{0, 0, 4, 4, 0, 1}, {1, 2, 3, 4, 0.25f, 0.75f}};
    context->PSSetShader(immediateShader.get(), nullptr, 0);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_LINELIST);

    struct Bound {
        ID3D11PixelShader* shader;
        D3D11_PRIMITIVE_TOPOLOGY topology;
        UINT viewportCount;
        D3D11_VIEWPORT secondViewport;
        ID3D11Buffer* constants;
        UINT firstConstant, constantCount;
    };
    // Reads the same set of state from whichever context it is given, so the deferred and the
    // immediate context can be compared field by field.
    const auto boundOn = [](ID3D11DeviceContext1* on) {
        Bound bound{};
        on->PSGetShader(&bound.shader, nullptr, nullptr);
        on->IAGetPrimitiveTopology(&bound.topology);
        D3D11_VIEWPORT read[2] = {};
        // The count works both ways: it passes in the room in the array and comes back as the
        // number of viewports bound, 0 after a reset.
        bound.viewportCount = 2;
        on->RSGetViewports(&bound.viewportCount, read);
        bound.secondViewport = read[1];
        on->PSGetConstantBuffers1(1, 1, &bound.constants, &bound.firstConstant, &bound.constantCount);
        // The references handed out are dropped at once; only the pointers are compared.
        if (bound.shader) bound.shader->Release();
        if (bound.constants) bound.constants->Release();
        return bound;
    };

    for (const BOOL keep : {TRUE, FALSE}) {
        SCOPED_TRACE(keep);
        deferred1->PSSetShader(deferredShader.get(), nullptr, 0);
        deferred1->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
        deferred1->RSSetViewports(2, viewports);
        ID3D11Buffer* buffers[] = {constants.get()};
        // Both numbers count 16-byte constants, not bytes, and D3D11.1 requires each to be a
        // multiple of 16.
        const UINT first = 16, count = 16;
        deferred1->PSSetConstantBuffers1(1, 1, buffers, &first, &count);

        const Bound recorded = boundOn(deferred1.get());
        EXPECT_EQ(recorded.shader, deferredShader.get());
        EXPECT_EQ(recorded.topology, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
        EXPECT_EQ(recorded.viewportCount, 2u);
        EXPECT_EQ(recorded.secondViewport.TopLeftX, 1.0f);
        EXPECT_EQ(recorded.secondViewport.MaxDepth, 0.75f);
        EXPECT_EQ(recorded.constants, constants.get());
        EXPECT_EQ(recorded.firstConstant, 16u);
        EXPECT_EQ(recorded.constantCount, 16u);

        ComRef<ID3D11DeviceContext1> immediate1;
        {
            ID3D11DeviceContext1* raw = nullptr;
            ASSERT_EQ(context->QueryInterface(__uuidof(ID3D11DeviceContext1), reinterpret_cast<void**>(&raw)), S_OK);
            immediate1 = ComRef<ID3D11DeviceContext1>::adopt(raw);
        }
        // Read while the deferred context holds other values for the same state. The red shader,
        // the line list and the empty constant slot show that recording did not leak into the
        // immediate context.
        const Bound immediate = boundOn(immediate1.get());
        EXPECT_EQ(immediate.shader, immediateShader.get());
        EXPECT_EQ(immediate.topology, D3D11_PRIMITIVE_TOPOLOGY_LINELIST);
        EXPECT_EQ(immediate.constants, nullptr);

        // The returned list is dropped at once; only the effect of keep on the deferred context's
        // state matters here.
        finish(keep);
        const Bound after = boundOn(deferred1.get());
        EXPECT_EQ(after.shader, keep ? deferredShader.get() : nullptr);
        EXPECT_EQ(after.topology, keep ? D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP : D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED);
        EXPECT_EQ(after.viewportCount, keep ? 2u : 0u);
        EXPECT_EQ(after.constants, keep ? constants.get() : nullptr);
        // When keep is TRUE the bindings are still in place. Clearing them and closing the
        // recording starts the next pass with an empty list and default state.
        deferred1->ClearState();
        finish(FALSE);
    }
    EXPECT_EQ(deferred->GetType(), D3D11_DEVICE_CONTEXT_DEFERRED);
    EXPECT_EQ(deferred->GetContextFlags(), 0u);
}

// State a deferred context keeps through FinishCommandList is where its next list starts; state
// it gives up is not.
TEST_F(DeferredTest, KeptStateStartsTheNextCommandList) {
    for (const BOOL keep : {TRUE, FALSE}) {
        SCOPED_TRACE(keep);
        const Target target = createTarget(kSide, kSide);
        const ComRef<ID3D11PixelShader> red = pixelShader(kRedShader);
        // Despite the name, these are the six vertices of the left half, so a successful draw
        // leaves the right half blue.
        const std::vector<Vertex> quad = leftHalf();
        const ComRef<ID3D11Buffer> vertices =
            createBuffer(D3D11_BIND_VERTEX_BUFFER, UINT(quad.size() * sizeof(Vertex)), quad.data());
        recording([&] {
            bindTarget(target);
            bindPassThrough(red.get(), vertices.get());
        });
        // Closes a list that holds only bindings and discards it. What the next list starts with
        // can then come only from the state the context kept.
        finish(keep);
        // This draw is all that the second list records. With keep it finds the target, viewport,
        // shaders and vertices bound earlier and paints the left half red; without it there is no
        // target to draw to, and the blue clear remains.
        deferred->Draw(6, 0);
        const ComRef<ID3D11CommandList> list = finish();
        EXPECT_EQ(list->GetContextFlags(), 0u);

        context->ClearRenderTargetView(target.view.get(), kBlueColour);
        context->ExecuteCommandList(list.get(), FALSE);
        EXPECT_EQ(readRgba8(target.texture.get()), keep ? halves(kRed, kBlue) : solid(kBlue));
    }
}

// A deferred context may execute another's command list into its own: the merged list runs both.
TEST_F(DeferredTest, DeferredContextsMergeCommandLists) {
    const Target target = createTarget(kSide, kSide);
    const ComRef<ID3D11PixelShader> red = pixelShader(kRedShader);
    const ComRef<ID3D11PixelShader> fromBuffer = pixelShader(kColourFromBufferShader);
    const ComRef<ID3D11Buffer> green = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 16, kGreenColour);
    recording([&] {
        context->ClearRenderTargetView(target.view.get(), kBlueColour);
        bindTarget(target);
        drawTriangles(red.get(), leftHalf());
    });
    const ComRef<ID3D11CommandList> first = finish();

    const ComRef<ID3D11DeviceContext> merging = createDeferredContext();
    recordOn(merging, [&] {
        // Binds a target first so that there is something to lose: the null check after the nested
        // execution would prove nothing on a context that had no target.
        bindTarget(target);
        context->ExecuteCommandList(first.get(), FALSE);
        // The executed list leaves this context's state at the defaults.
        ID3D11RenderTargetView* bound = nullptr;
        context->OMGetRenderTargets(1, &bound, nullptr);
        EXPECT_EQ(bound, nullptr);
        if (bound) bound->Release();
        // The nested execution cleared this binding as well, so the target has to be bound again
        // before the second draw.
        bindTarget(target);
        ID3D11Buffer* buffers[] = {green.get()};
        context->PSSetConstantBuffers(0, 1, buffers);
        drawTriangles(fromBuffer.get(), rightHalf());
    });
    const ComRef<ID3D11CommandList> merged = finish(merging.get());

    context->ClearRenderTargetView(target.view.get(), kGreenColour);
    context->ExecuteCommandList(merged.get(), FALSE);
    // Each colour vouches for one part. Red on the left needs the nested list, since the outer
    // clear left green there. Green on the right needs the merging context's own draw, since the
    // nested list has just cleared that side to blue.
    EXPECT_EQ(readRgba8(target.texture.get()), halves(kRed, kGreen));
}

// Notes the thread each reference is dropped on; held as private data, it sees when its holder
// is destroyed.
class ReleaseWitness : public IUnknown {
public:
    // Answers for IUnknown alone and, as COM requires, nulls the output for any other interface. A
    // successful query counts as one more reference.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        *object = riid == __uuidof(IUnknown) ? this : nullptr;
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Notes the thread before lowering the count and never deletes the object, since a witness
    // lives inside a Half on the test's stack. It must therefore outlive every holder.
    ULONG STDMETHODCALLTYPE Release() override {
        lastReleasedOn = std::this_thread::get_id();
        return --references;
    }

    // Starts at 1 for the test itself. Attaching the witness to a buffer makes it 2, and the
    // destruction of that buffer brings it back to 1.
    std::atomic<ULONG> references{1};
    // Not atomic, unlike the count. The test reads it only on the main thread and after both
    // recording threads have been joined.
    std::thread::id lastReleasedOn;
};

// Two threads record at once, each many lists, binding the same objects: references are taken
// and dropped on both threads while the main thread waits to execute the last list of each.
// Each thread also drops, with its older lists and its context, the last references to a buffer
// of its own: the buffer is destroyed on the main thread, where its GL name can be deleted.
TEST_F(DeferredTest, ListsRecordedOnOtherThreadsExecuteOnTheMainThread) {
    const Target target = createTarget(kSide, kSide);
    const ComRef<ID3D11PixelShader> red = pixelShader(kRedShader);
    const ComRef<ID3D11PixelShader> fromBuffer = pixelShader(kColourFromBufferShader);
    const ComRef<ID3D11Buffer> blue = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 16, kBlueColour);
    const std::vector<Vertex> left = leftHalf(), right = rightHalf();
    const ComRef<ID3D11Buffer> leftVertices =
        createBuffer(D3D11_BIND_VERTEX_BUFFER, UINT(left.size() * sizeof(Vertex)), left.data());
    const ComRef<ID3D11Buffer> rightVertices =
        createBuffer(D3D11_BIND_VERTEX_BUFFER, UINT(right.size() * sizeof(Vertex)), right.data());
    // The input layout and vertex shader the fixture's pass-through pipeline uses.
    bindPassThrough(red.get(), leftVertices.get());
    ID3D11InputLayout* layout = nullptr;
    context->IAGetInputLayout(&layout);
    // Keeps the layout alive once ClearState below has dropped the context's binding;
    // vertexShaderRef does the same for the shader. The threads use the raw pointers, so both
    // references must last until the joins.
    const auto layoutRef = ComRef<ID3D11InputLayout>::adopt(layout);
    ID3D11VertexShader* vertexShader = nullptr;
    context->VSGetShader(&vertexShader, nullptr, nullptr);
    const auto vertexShaderRef = ComRef<ID3D11VertexShader>::adopt(vertexShader);
    context->ClearState();

    struct Half {
        ComRef<ID3D11DeviceContext> recorder;
        ID3D11Buffer* vertices;
        ID3D11PixelShader* shader;
        ID3D11Buffer* scratch;  // referenced only by what the thread records
        ReleaseWitness witness;
        // Owns one reference to the newest list. The recording thread releases it when the next
        // list replaces it, and the main thread releases the final one after executing it.
        ID3D11CommandList* last = nullptr;
    };
    Half halvesToRecord[2];
    const GUID witnessKey = {0x51ce, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
    for (int index = 0; index < 2; ++index) {
        Half& half = halvesToRecord[index];
        half.recorder = createDeferredContext();
        half.vertices = index == 0 ? leftVertices.get() : rightVertices.get();
        half.shader = index == 0 ? red.get() : fromBuffer.get();
        // Detaching leaves the buffer's only reference in a raw pointer, which the recording
        // thread gives up during its first list.
        half.scratch = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 16, kGreenColour).detach();
        half.scratch->SetPrivateDataInterface(witnessKey, &half.witness);
    }
    const auto record = [&](Half& half) {
        ID3D11DeviceContext* recorder = half.recorder.get();
        for (int list = 0; list < 100; ++list) {
            ID3D11RenderTargetView* views[] = {target.view.get()};
            recorder->OMSetRenderTargets(1, views, nullptr);
            const D3D11_VIEWPORT viewport{0, 0, float(kSide), float(kSide), 0, 1};
            recorder->RSSetViewports(1, &viewport);
            recorder->IASetInputLayout(layout);
            const UINT stride = sizeof(Vertex), offset = 0;
            recorder->IASetVertexBuffers(0, 1, &half.vertices, &stride, &offset);
            recorder->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
            recorder->VSSetShader(vertexShader, nullptr, 0);
            recorder->PSSetShader(half.shader, nullptr, 0);
            ID3D11Buffer* constants[] = {blue.get(), half.scratch};
            // Only the first list binds scratch, in slot 1. Later lists pass a count of 1, so the
            // second array entry is not read; by then the buffer's last reference may be gone.
            recorder->PSSetConstantBuffers(0, list == 0 ? 2 : 1, constants);
            recorder->Draw(6, 0);
            // Gives up the creator's reference once the buffer is bound and the draw recorded.
            // From here on only the recording keeps it alive.
            if (list == 0) half.scratch->Release();
            // In the second round this releases list 0, which had scratch bound, so the buffer
            // loses that reference on this thread rather than on the main one.
            if (half.last) half.last->Release();
            half.last = nullptr;
            // FALSE returns the context to the default state. That drops its own hold on the bound
            // objects and is why each round binds everything again.
            recorder->FinishCommandList(FALSE, &half.last);
        }
        half.recorder.reset();
    };
    // std::thread copies its arguments, and a Half cannot be copied because its witness holds an
    // atomic. The reference wrapper also lets the main thread see the last list that each thread
    // leaves behind.
    std::thread first(record, std::ref(halvesToRecord[0]));
    std::thread second(record, std::ref(halvesToRecord[1]));
    first.join();
    second.join();
    // A count of 2 means that the private data still holds the witness. The buffer has no
    // references left but must not have been destroyed on the recording thread.
    for (Half& half : halvesToRecord) EXPECT_EQ(half.witness.references, 2u) << "a buffer was destroyed on its thread";

    // The recorded lists contain no clear, so the two halves add up on one target and a half that
    // failed to draw stays green.
    context->ClearRenderTargetView(target.view.get(), kGreenColour);
    for (Half& half : halvesToRecord) {
        ASSERT_NE(half.last, nullptr);
        context->ExecuteCommandList(half.last, FALSE);
        half.last->Release();
        // By now the buffer must be gone, taking its reference to the witness with it: 2 becomes
        // 1. The thread noted by that release has to be this one.
        EXPECT_EQ(half.witness.references, 1u);
        EXPECT_EQ(half.witness.lastReleasedOn, std::this_thread::get_id());
    }
    EXPECT_EQ(readRgba8(target.texture.get()), halves(kRed, kBlue));
}

// A dispatch recorded with its unordered-access view runs at execution; the immediate context's
// own views, of the compute and the pixel stage, come back with its state.
TEST_F(DeferredTest, DispatchesRunAndUnorderedAccessViewsComeBack) {
    const Target target = createTarget(kSide, kSide);
    const ComRef<ID3D11Texture2D> written = createTexture(textureDesc(
        kSide, kSide, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_UNORDERED_ACCESS | D3D11_BIND_SHADER_RESOURCE));
    ID3D11UnorderedAccessView* rawView = nullptr;
    ASSERT_EQ(device->CreateUnorderedAccessView(written.get(), nullptr, &rawView), S_OK);
    const auto view = ComRef<ID3D11UnorderedAccessView>::adopt(rawView);
    // One group of 4x4 threads writes one texel per thread, so the single Dispatch(1, 1, 1) below
    // fills the texture only while kSide is at most 4.
    const std::vector<std::uint8_t> code =
        compile("RWTexture2D<float4> output : register(u0);\n"
                "[numthreads(4, 4, 1)] void main(uint3 id : SV_DispatchThreadID) { output[id.xy] = float4(1, 0, 0, 1); }",
                "cs_5_0");
    ID3D11ComputeShader* rawShader = nullptr;
    ASSERT_EQ(device->CreateComputeShader(code.data(), code.size(), nullptr, &rawShader), S_OK);
    const auto shader = ComRef<ID3D11ComputeShader>::adopt(rawShader);

    deferred->CSSetShader(shader.get(), nullptr, 0);
    deferred->CSSetUnorderedAccessViews(0, 1, &rawView, nullptr);
    deferred->Dispatch(1, 1, 1);
    const ComRef<ID3D11CommandList> list = finish();

    ID3D11RenderTargetView* targets[] = {target.view.get()};
    // Render targets and pixel-stage unordered-access views share one range of slots. With one
    // target in slot 0, the view has to start at slot 1.
    context->OMSetRenderTargetsAndUnorderedAccessViews(1, targets, nullptr, 1, 1, &rawView, nullptr);
    context->ExecuteCommandList(list.get(), TRUE);
    ID3D11UnorderedAccessView* pixelView = nullptr;
    // Asks for no render targets and for one view from slot 1, the slot it was bound to above. The
    // target is queried separately afterwards.
    context->OMGetRenderTargetsAndUnorderedAccessViews(0, nullptr, nullptr, 1, 1, &pixelView);
    EXPECT_EQ(pixelView, rawView);
    if (pixelView) pixelView->Release();
    ID3D11RenderTargetView* boundTarget = nullptr;
    context->OMGetRenderTargets(1, &boundTarget, nullptr);
    EXPECT_EQ(boundTarget, target.view.get());
    if (boundTarget) boundTarget->Release();
    // Unbinds the view, so the texture is no longer bound for writing when its pixels are read
    // back.
    context->ClearState();
    EXPECT_EQ(readRgba8(written.get()), solid(kRed));
}

// Command lists and deferred contexts are children of the device that made them, with private
// data of their own.
TEST_F(DeferredTest, CommandListsAndDeferredContextsAreDeviceChildren) {
    // Nothing was recorded, yet finishing still gives a list object, which is all this test needs.
    const ComRef<ID3D11CommandList> list = finish();
    ID3D11DeviceChild* children[] = {list.get(), deferred.get()};
    for (ID3D11DeviceChild* child : children) {
        ID3D11Device* owner = nullptr;
        child->GetDevice(&owner);
        EXPECT_EQ(owner, device.get());
        if (owner) owner->Release();
        const GUID key = {0x1234, 0x5678, 0x9abc, {1, 2, 3, 4, 5, 6, 7, 8}};
        const std::uint32_t stored = 0xC0FFEE;
        EXPECT_EQ(child->SetPrivateData(key, sizeof(stored), &stored), S_OK);
        std::uint32_t read = 0;
        // Passes in the capacity of the destination; the call replaces it with the number of bytes
        // stored.
        UINT size = sizeof(read);
        EXPECT_EQ(child->GetPrivateData(key, &size, &read), S_OK);
        EXPECT_EQ(read, stored);
    }
    ID3D11CommandList* asList = nullptr;
    EXPECT_EQ(list->QueryInterface(__uuidof(ID3D11CommandList), reinterpret_cast<void**>(&asList)), S_OK);
    EXPECT_EQ(asList, list.get());
    if (asList) asList->Release();
}

// A device made for one thread makes no deferred contexts.
TEST(DeferredContextCreation, SingleThreadedDeviceRefuses) {
    const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
    ID3D11Device* created = nullptr;
    // Built without the fixture because the single-threaded flag has to be given when the device
    // is created. No immediate context is requested, as none is used.
    ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, D3D11_CREATE_DEVICE_SINGLETHREADED, &level,
                                1, D3D11_SDK_VERSION, &created, nullptr, nullptr),
              S_OK);
    const auto device = ComRef<ID3D11Device>::adopt(created);
    // A deliberately invalid pointer that is never dereferenced. Had it started as null, the check
    // below could not tell whether the failing call had cleared the output.
    ID3D11DeviceContext* context = reinterpret_cast<ID3D11DeviceContext*>(0xBAD0);
    EXPECT_EQ(device->CreateDeferredContext(0, &context), DXGI_ERROR_INVALID_CALL);
    EXPECT_EQ(context, nullptr);
    ID3D11Device1* device1 = nullptr;
    ASSERT_EQ(device->QueryInterface(__uuidof(ID3D11Device1), reinterpret_cast<void**>(&device1)), S_OK);
    ID3D11DeviceContext1* context1 = reinterpret_cast<ID3D11DeviceContext1*>(0xBAD0);
    // The newer entry point has to refuse in the same way and clear its output too.
    EXPECT_EQ(device1->CreateDeferredContext1(0, &context1), DXGI_ERROR_INVALID_CALL);
    EXPECT_EQ(context1, nullptr);
    device1->Release();
}

}  // namespace
}  // namespace d3d11_test
