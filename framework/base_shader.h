// The base of every shader wrapper: loads compiled stage files into Direct3D stage objects,
// creates the vertex input layout from the vertex stage, and binds the stages for a draw.
#pragma once

#include <d3d11.h>

class BaseShader {
public:
    BaseShader(ID3D11Device* device, HWND hwnd);
    // Not virtual: wrappers are always destroyed through their own type.
    ~BaseShader();
    BaseShader(const BaseShader&) = delete;
    BaseShader& operator=(const BaseShader&) = delete;

    virtual void draw(ID3D11DeviceContext* context, int indexCount);
    void dispatch(ID3D11DeviceContext* context, unsigned x, unsigned y, unsigned z);

protected:
    virtual void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) = 0;

    void loadVertexStage(const wchar_t* filename);
    void loadColourVertexStage(const wchar_t* filename);
    void loadTextureVertexStage(const wchar_t* filename);
    void loadPixelStage(const wchar_t* filename);
    void loadHullStage(const wchar_t* filename);
    void loadDomainStage(const wchar_t* filename);
    void loadGeometryStage(const wchar_t* filename);
    void loadComputeStage(const wchar_t* filename);

    ID3D11Device* device;
    HWND hwnd;
    ID3D11VertexShader* vertexShader = nullptr;
    ID3D11PixelShader* pixelShader = nullptr;
    ID3D11HullShader* hullShader = nullptr;
    ID3D11DomainShader* domainShader = nullptr;
    ID3D11GeometryShader* geometryShader = nullptr;
    ID3D11ComputeShader* computeShader = nullptr;
    ID3D11InputLayout* layout = nullptr;

private:
    void loadVertexStageWithLayout(const wchar_t* filename, const D3D11_INPUT_ELEMENT_DESC* polygonLayout,
                                   UINT elementCount);
};
