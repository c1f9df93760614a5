#include "d3d11/gl/blend_cache.h"

namespace platform::d3d11 {
namespace {

BlendCache::Setting settingOf(const GlBlendTarget& target, bool writesColour) {
    BlendCache::Setting setting;
    setting.enabled = target.enabled;
    setting.function = {target.sourceColour, target.destinationColour, target.sourceAlpha, target.destinationAlpha};
    setting.equation = {target.colourEquation, target.alphaEquation};
    setting.mask = {GLboolean(writesColour && target.writeRed), GLboolean(writesColour && target.writeGreen),
                    GLboolean(writesColour && target.writeBlue), GLboolean(writesColour && target.writeAlpha)};
    return setting;
}

}  // namespace

void BlendCache::apply(const GlBlend& blend, bool writesColour, const std::array<GLfloat, 4>& blendFactor) {
    // A state without independent blending sets all eight targets alike: one call each.
    if (blend.targetsAlike) {
        setAll(settingOf(blend.targets[0], writesColour));
    } else {
        for (GLuint i = 0; i < targets.size(); ++i) setOne(i, settingOf(blend.targets[i], writesColour));
        noteWhetherTargetsAlike();
    }
    if (factor != blendFactor) {
        glBlendColor(blendFactor[0], blendFactor[1], blendFactor[2], blendFactor[3]);
        factor = blendFactor;
    }
    if (alphaToCoverage != blend.alphaToCoverage) {
        if (blend.alphaToCoverage) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE); else glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        alphaToCoverage = blend.alphaToCoverage;
    }
}

void BlendCache::setAll(const Setting& setting) {
    const auto everyTargetHolds = [this](auto Held::*member, const auto& value) {
        if (targetsAlike) return targets[0].*member == value;
        for (const Held& held : targets) {
            if (held.*member != value) return false;
        }
        return true;
    };
    if (!everyTargetHolds(&Held::enabled, setting.enabled)) {
        if (setting.enabled) glEnable(GL_BLEND); else glDisable(GL_BLEND);
        for (Held& held : targets) held.enabled = setting.enabled;
    }
    // A disabled target's function and equation do not matter until it is enabled again.
    if (setting.enabled && !everyTargetHolds(&Held::function, setting.function)) {
        const auto& f = setting.function;
        glBlendFuncSeparate(f[0], f[1], f[2], f[3]);
        for (Held& held : targets) held.function = f;
    }
    if (setting.enabled && !everyTargetHolds(&Held::equation, setting.equation)) {
        glBlendEquationSeparate(setting.equation[0], setting.equation[1]);
        for (Held& held : targets) held.equation = setting.equation;
    }
    if (!everyTargetHolds(&Held::mask, setting.mask)) {
        const auto& m = setting.mask;
        glColorMask(m[0], m[1], m[2], m[3]);
        for (Held& held : targets) held.mask = m;
    }
    // Targets that differed in a disabled function or equation still differ.
    if (!targetsAlike) noteWhetherTargetsAlike();
}

void BlendCache::setOne(GLuint target, const Setting& setting) {
    Held& held = targets[target];
    if (held.enabled != setting.enabled) {
        if (setting.enabled) glEnablei(GL_BLEND, target); else glDisablei(GL_BLEND, target);
        held.enabled = setting.enabled;
    }
    if (setting.enabled && held.function != setting.function) {
        const auto& f = setting.function;
        glBlendFuncSeparatei(target, f[0], f[1], f[2], f[3]);
        held.function = f;
    }
    if (setting.enabled && held.equation != setting.equation) {
        glBlendEquationSeparatei(target, setting.equation[0], setting.equation[1]);
        held.equation = setting.equation;
    }
    colourMask(target, setting.mask);
}

void BlendCache::colourMask(GLuint target, const std::array<GLboolean, 4>& mask) {
    std::optional<std::array<GLboolean, 4>>& held = targets[target].mask;
    if (held == mask) return;
    glColorMaski(target, mask[0], mask[1], mask[2], mask[3]);
    held = mask;
    noteWhetherTargetsAlike();
}

void BlendCache::noteWhetherTargetsAlike() {
    targetsAlike = true;
    for (const Held& held : targets) targetsAlike = targetsAlike && held == targets[0];
}

void BlendCache::forget() { *this = BlendCache{}; }

}  // namespace platform::d3d11
