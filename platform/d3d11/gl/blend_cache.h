// What GL holds of the output merger's blend state, as the immediate context last sent it, so
// applying a blend state sends only the render targets and values that differ. Code that changes
// blend state behind the cache tells it (colourMask) or makes it forget everything it knows.
#pragma once

#include <array>
#include <optional>

#include "d3d11/gl/gl.h"
#include "d3d11/pipeline/state_objects.h"

namespace platform::d3d11 {

class BlendCache {
public:
    // Sends what differs of the blend state, with colour writes closed when writesColour is
    // false (D3D writes no colour without a pixel shader), and the blend factor.
    void apply(const GlBlend& blend, bool writesColour, const std::array<GLfloat, 4>& factor);
    // One render target's colour mask, as clears set it.
    void colourMask(GLuint target, const std::array<GLboolean, 4>& mask);
    // GL's blend state is unknown (another user of the GL context changed it).
    void forget();

    // One render target's part of a blend state.
    struct Setting {
        bool enabled = false;
        std::array<GLenum, 4> function{};  // source and destination colour, source and destination alpha
        std::array<GLenum, 2> equation{};  // colour, alpha
        std::array<GLboolean, 4> mask{};
    };

private:
    struct Held {
        std::optional<bool> enabled;
        std::optional<std::array<GLenum, 4>> function;
        std::optional<std::array<GLenum, 2>> equation;
        std::optional<std::array<GLboolean, 4>> mask;

        bool operator==(const Held& other) const {
            return enabled == other.enabled && function == other.function && equation == other.equation &&
                   mask == other.mask;
        }
    };

    // The setting on every target, through GL's calls that set all draw buffers at once.
    void setAll(const Setting& setting);
    void setOne(GLuint target, const Setting& setting);
    void noteWhetherTargetsAlike();

    std::array<Held, D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT> targets;
    // Every target holds what target 0 holds, so the common blend state without independent
    // blending is compared with one target instead of eight.
    bool targetsAlike = true;
    std::optional<std::array<GLfloat, 4>> factor;
    std::optional<bool> alphaToCoverage;
};

}  // namespace platform::d3d11
