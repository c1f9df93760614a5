// A shader wrapper that opens the base's loaders and stage members to the tests, so each loader
// can be called on its own file and each member inspected.
#pragma once

#include "base_shader.h"

class StageTestShader : public BaseShader {
public:
    StageTestShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {}
    // The input layout is the wrapper's to release, as in every wrapper.
    ~StageTestShader() {
        if (layout) layout->Release();
    }

    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override {
        loadVertexStage(vsFile);
        loadPixelStage(psFile);
    }

    using BaseShader::loadColourVertexStage;
    using BaseShader::loadComputeStage;
    using BaseShader::loadDomainStage;
    using BaseShader::loadGeometryStage;
    using BaseShader::loadHullStage;
    using BaseShader::loadPixelStage;
    using BaseShader::loadTextureVertexStage;
    using BaseShader::loadVertexStage;

    using BaseShader::computeShader;
    using BaseShader::domainShader;
    using BaseShader::geometryShader;
    using BaseShader::hullShader;
    using BaseShader::layout;
    using BaseShader::pixelShader;
    using BaseShader::vertexShader;
};

using StageLoader = void (StageTestShader::*)(const wchar_t*);
