// A device with a deferred context beside its immediate one, small pipelines drawing halves of a
// 4x4 target, and expected pictures.
#pragma once

#include <d3d11_1.h>

#include <vector>

#include "d3d11_fixture.h"

namespace d3d11_test {

constexpr UINT kSide = 4;
const Rgba8 kRed{255, 0, 0, 255};
const Rgba8 kGreen{0, 255, 0, 255};
const Rgba8 kBlue{0, 0, 255, 255};

extern const float kGreenColour[4];
extern const float kBlueColour[4];
extern const char* const kRedShader;
extern const char* const kColourFromBufferShader;  // the float4 in b0

// A quad over the whole viewport, or over its left or right half, front-facing by default.
std::vector<Vertex> wholeQuad();
std::vector<Vertex> leftHalf();
std::vector<Vertex> rightHalf();
// A kSide x kSide picture of one colour, or of one colour left of the middle and another right.
std::vector<Rgba8> solid(Rgba8 colour);
std::vector<Rgba8> halves(Rgba8 left, Rgba8 right);

class DeferredTest : public D3D11Test {
protected:
    void SetUp() override;

    ComRef<ID3D11DeviceContext> createDeferredContext();
    // Runs the steps with the fixture's helpers recording into the given context, or into the
    // fixture's deferred context.
    template <typename Steps>
    void recordOn(const ComRef<ID3D11DeviceContext>& recorder, Steps steps) {
        const ComRef<ID3D11DeviceContext> immediate = context;
        context = recorder;
        steps();
        context = immediate;
    }
    template <typename Steps>
    void recording(Steps steps) {
        recordOn(deferred, steps);
    }
    ComRef<ID3D11CommandList> finish(ID3D11DeviceContext* recorder, BOOL keepState = FALSE);
    ComRef<ID3D11CommandList> finish(BOOL keepState = FALSE) { return finish(deferred.get(), keepState); }

    // Binds the target's view alone with a viewport over it, on the current context.
    void bindTarget(const Target& target);

    ComRef<ID3D11DeviceContext> deferred;
};

}  // namespace d3d11_test
