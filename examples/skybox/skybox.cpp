//--------------------------------------------------------------------------------------
// skybox.cpp
//
// A sky around a still camera, drawn from the cube map in sky.dds: each of its texels is the
// colour of the direction it faces, so the faces join without seams and the picture shows which
// way the camera looks. The sky is drawn into a target of four samples per pixel and resolved into
// the swap chain's buffer. On WM_SIZE the swap chain, the multisampled target and the projection
// follow the client area.
//--------------------------------------------------------------------------------------
#include <windows.h>
#include <d3d11_1.h>
#include <d3dcompiler.h>
#include <directxmath.h>
#include "DDSTextureLoader.h"

using namespace DirectX;

//--------------------------------------------------------------------------------------
// Structures
//--------------------------------------------------------------------------------------
struct Camera
{
    XMMATRIX viewRotation;
    XMMATRIX projection;
};

//--------------------------------------------------------------------------------------
// The camera: 35 degrees right of +Z, 20 degrees up, 70 degrees of vertical field of view
//--------------------------------------------------------------------------------------
const float kYaw = XMConvertToRadians( 35.0f );
const float kPitch = XMConvertToRadians( 20.0f );
const float kFieldOfView = XMConvertToRadians( 70.0f );
const DXGI_FORMAT kFormat = DXGI_FORMAT_R8G8B8A8_UNORM;

//--------------------------------------------------------------------------------------
// Global state
//--------------------------------------------------------------------------------------
HINSTANCE                 gInstance = nullptr;
HWND                      gWindow = nullptr;
D3D_DRIVER_TYPE           gDriverType = D3D_DRIVER_TYPE_NULL;
D3D_FEATURE_LEVEL         gFeatureLevel = D3D_FEATURE_LEVEL_11_0;
ID3D11Device*             gDevice = nullptr;
ID3D11Device1*            gDevice1 = nullptr;
ID3D11DeviceContext*      gContext = nullptr;
ID3D11DeviceContext1*     gContext1 = nullptr;
IDXGISwapChain*           gSwapChain = nullptr;
IDXGISwapChain1*          gSwapChain1 = nullptr;
ID3D11Texture2D*          gBackBuffer = nullptr;
ID3D11Texture2D*          gSceneTarget = nullptr;
ID3D11RenderTargetView*   gSceneView = nullptr;
UINT                      gSampleCount = 1;
ID3D11VertexShader*       gVertexShader = nullptr;
ID3D11PixelShader*        gPixelShader = nullptr;
ID3D11InputLayout*        gVertexLayout = nullptr;
ID3D11Buffer*             gVertexBuffer = nullptr;
ID3D11Buffer*             gIndexBuffer = nullptr;
ID3D11Buffer*             gCameraBuffer = nullptr;
ID3D11ShaderResourceView* gSkyView = nullptr;
ID3D11SamplerState*       gSampler = nullptr;
ID3D11RasterizerState*    gRasterizer = nullptr;
XMMATRIX                  gViewRotation;
XMMATRIX                  gProjection;

//--------------------------------------------------------------------------------------
// Forward declarations
//--------------------------------------------------------------------------------------
HRESULT InitWindow( HINSTANCE hInstance, int nCmdShow );
HRESULT InitDevice();
HRESULT CreateSizedResources( UINT width, UINT height );
void ReleaseSizedResources();
void CleanupDevice();
LRESULT CALLBACK WndProc( HWND, UINT, WPARAM, LPARAM );
void Render();

//--------------------------------------------------------------------------------------
// Entry point: set up the window and the device, then render whenever no message waits.
//--------------------------------------------------------------------------------------
int WINAPI wWinMain( _In_ HINSTANCE hInstance, _In_opt_ HINSTANCE hPrevInstance, _In_ LPWSTR lpCmdLine, _In_ int nCmdShow )
{
    UNREFERENCED_PARAMETER( hPrevInstance );
    UNREFERENCED_PARAMETER( lpCmdLine );

    if( FAILED( InitWindow( hInstance, nCmdShow ) ) )
        return 0;

    if( FAILED( InitDevice() ) )
    {
        CleanupDevice();
        return 0;
    }

    MSG msg = {};
    while( WM_QUIT != msg.message )
    {
        if( PeekMessage( &msg, nullptr, 0, 0, PM_REMOVE ) )
        {
            TranslateMessage( &msg );
            DispatchMessage( &msg );
        }
        else
        {
            Render();
        }
    }

    CleanupDevice();
    return ( int )msg.wParam;
}

//--------------------------------------------------------------------------------------
// Register the class and create a window whose client area is 640x480
//--------------------------------------------------------------------------------------
HRESULT InitWindow( HINSTANCE hInstance, int nCmdShow )
{
    WNDCLASSEX wcex = {};
    wcex.cbSize = sizeof( WNDCLASSEX );
    wcex.style = CS_HREDRAW | CS_VREDRAW;
    wcex.lpfnWndProc = WndProc;
    wcex.hInstance = hInstance;
    wcex.hIcon = LoadIcon( hInstance, MAKEINTRESOURCE( 101 ) );
    wcex.hCursor = LoadCursor( nullptr, IDC_ARROW );
    wcex.hbrBackground = ( HBRUSH )( COLOR_WINDOW + 1 );
    wcex.lpszClassName = L"SkyboxWindowClass";
    if( !RegisterClassEx( &wcex ) )
        return E_FAIL;

    gInstance = hInstance;
    RECT rc = { 0, 0, 640, 480 };
    AdjustWindowRect( &rc, WS_OVERLAPPEDWINDOW, FALSE );
    gWindow = CreateWindow( L"SkyboxWindowClass", L"Direct3D 11 Skybox", WS_OVERLAPPEDWINDOW,
                            CW_USEDEFAULT, CW_USEDEFAULT, rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                            hInstance, nullptr );
    if( !gWindow )
        return E_FAIL;

    ShowWindow( gWindow, nCmdShow );
    UpdateWindow( gWindow );
    return S_OK;
}

//--------------------------------------------------------------------------------------
// Compile one entry point of an effect file, reporting errors to the debugger output
//--------------------------------------------------------------------------------------
HRESULT CompileShaderFromFile( const WCHAR* szFileName, LPCSTR szEntryPoint, LPCSTR szShaderModel, ID3DBlob** ppBlobOut )
{
    DWORD dwShaderFlags = D3DCOMPILE_ENABLE_STRICTNESS;
#ifdef _DEBUG
    dwShaderFlags |= D3DCOMPILE_DEBUG;
    dwShaderFlags |= D3DCOMPILE_SKIP_OPTIMIZATION;
#endif

    ID3DBlob* pErrorBlob = nullptr;
    HRESULT hr = D3DCompileFromFile( szFileName, nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE, szEntryPoint,
                                     szShaderModel, dwShaderFlags, 0, ppBlobOut, &pErrorBlob );
    if( pErrorBlob )
    {
        OutputDebugStringA( reinterpret_cast<const char*>( pErrorBlob->GetBufferPointer() ) );
        pErrorBlob->Release();
    }
    return hr;
}

//--------------------------------------------------------------------------------------
// Create the device over the first driver type and feature level that work
//--------------------------------------------------------------------------------------
HRESULT CreateDevice()
{
    UINT createDeviceFlags = 0;
#ifdef _DEBUG
    createDeviceFlags |= D3D11_CREATE_DEVICE_DEBUG;
#endif

    D3D_DRIVER_TYPE driverTypes[] = { D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP, D3D_DRIVER_TYPE_REFERENCE };
    D3D_FEATURE_LEVEL featureLevels[] =
    {
        D3D_FEATURE_LEVEL_11_1,
        D3D_FEATURE_LEVEL_11_0,
        D3D_FEATURE_LEVEL_10_1,
        D3D_FEATURE_LEVEL_10_0,
    };
    UINT numFeatureLevels = ARRAYSIZE( featureLevels );

    HRESULT hr = E_FAIL;
    for( D3D_DRIVER_TYPE driverType : driverTypes )
    {
        gDriverType = driverType;
        hr = D3D11CreateDevice( nullptr, gDriverType, nullptr, createDeviceFlags, featureLevels, numFeatureLevels,
                                D3D11_SDK_VERSION, &gDevice, &gFeatureLevel, &gContext );
        if( hr == E_INVALIDARG )
        {
            // A Direct3D 11.0 runtime does not know D3D_FEATURE_LEVEL_11_1: ask again without it
            hr = D3D11CreateDevice( nullptr, gDriverType, nullptr, createDeviceFlags, &featureLevels[1],
                                    numFeatureLevels - 1, D3D11_SDK_VERSION, &gDevice, &gFeatureLevel, &gContext );
        }
        if( SUCCEEDED( hr ) )
            break;
    }
    return hr;
}

//--------------------------------------------------------------------------------------
// Create the swap chain through DXGI 1.2 where it exists, through DXGI 1.1 otherwise
//--------------------------------------------------------------------------------------
HRESULT CreateSwapChain( UINT width, UINT height )
{
    IDXGIFactory1* dxgiFactory = nullptr;
    {
        IDXGIDevice* dxgiDevice = nullptr;
        HRESULT hr = gDevice->QueryInterface( __uuidof( IDXGIDevice ), reinterpret_cast<void**>( &dxgiDevice ) );
        if( FAILED( hr ) )
            return hr;
        IDXGIAdapter* adapter = nullptr;
        hr = dxgiDevice->GetAdapter( &adapter );
        if( SUCCEEDED( hr ) )
        {
            hr = adapter->GetParent( __uuidof( IDXGIFactory1 ), reinterpret_cast<void**>( &dxgiFactory ) );
            adapter->Release();
        }
        dxgiDevice->Release();
        if( FAILED( hr ) )
            return hr;
    }

    HRESULT hr = S_OK;
    IDXGIFactory2* dxgiFactory2 = nullptr;
    dxgiFactory->QueryInterface( __uuidof( IDXGIFactory2 ), reinterpret_cast<void**>( &dxgiFactory2 ) );
    if( dxgiFactory2 )
    {
        if( SUCCEEDED( gDevice->QueryInterface( __uuidof( ID3D11Device1 ), reinterpret_cast<void**>( &gDevice1 ) ) ) )
            gContext->QueryInterface( __uuidof( ID3D11DeviceContext1 ), reinterpret_cast<void**>( &gContext1 ) );

        DXGI_SWAP_CHAIN_DESC1 sd = {};
        sd.Width = width;
        sd.Height = height;
        sd.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        sd.SampleDesc.Count = 1;
        sd.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
        sd.BufferCount = 2;
        sd.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
        hr = dxgiFactory2->CreateSwapChainForHwnd( gDevice, gWindow, &sd, nullptr, nullptr, &gSwapChain1 );
        if( SUCCEEDED( hr ) )
            hr = gSwapChain1->QueryInterface( __uuidof( IDXGISwapChain ), reinterpret_cast<void**>( &gSwapChain ) );
        dxgiFactory2->Release();
    }
    else
    {
        DXGI_SWAP_CHAIN_DESC sd = {};
        sd.BufferCount = 1;
        sd.BufferDesc.Width = width;
        sd.BufferDesc.Height = height;
        sd.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        sd.BufferDesc.RefreshRate.Numerator = 60;
        sd.BufferDesc.RefreshRate.Denominator = 1;
        sd.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
        sd.OutputWindow = gWindow;
        sd.SampleDesc.Count = 1;
        sd.Windowed = TRUE;
        hr = dxgiFactory->CreateSwapChain( gDevice, &sd, &gSwapChain );
    }

    dxgiFactory->MakeWindowAssociation( gWindow, DXGI_MWA_NO_ALT_ENTER );
    dxgiFactory->Release();
    return hr;
}

//--------------------------------------------------------------------------------------
// Create the device, swap chain, shaders, the sky cube, its cube map and the camera
//--------------------------------------------------------------------------------------
HRESULT InitDevice()
{
    RECT rc;
    GetClientRect( gWindow, &rc );
    UINT width = rc.right - rc.left;
    UINT height = rc.bottom - rc.top;

    HRESULT hr = CreateDevice();
    if( FAILED( hr ) )
        return hr;

    // Four samples per pixel where the device offers them for the format, else two, else one
    for( UINT count : { 4u, 2u } )
    {
        UINT quality = 0;
        if( SUCCEEDED( gDevice->CheckMultisampleQualityLevels( kFormat, count, &quality ) ) && quality > 0 )
        {
            gSampleCount = count;
            break;
        }
    }

    hr = CreateSwapChain( width, height );
    if( FAILED( hr ) )
        return hr;
    hr = CreateSizedResources( width, height );
    if( FAILED( hr ) )
        return hr;

    ID3DBlob* pVSBlob = nullptr;
    hr = CompileShaderFromFile( L"skybox.fx", "VS", "vs_5_0", &pVSBlob );
    if( FAILED( hr ) )
    {
        MessageBox( nullptr, L"The FX file cannot be compiled. Run this program from the folder that holds skybox.fx.",
                    L"Error", MB_OK );
        return hr;
    }
    hr = gDevice->CreateVertexShader( pVSBlob->GetBufferPointer(), pVSBlob->GetBufferSize(), nullptr, &gVertexShader );
    if( FAILED( hr ) )
    {
        pVSBlob->Release();
        return hr;
    }

    D3D11_INPUT_ELEMENT_DESC layout[] =
    {
        { "POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0 },
    };
    hr = gDevice->CreateInputLayout( layout, ARRAYSIZE( layout ), pVSBlob->GetBufferPointer(),
                                     pVSBlob->GetBufferSize(), &gVertexLayout );
    pVSBlob->Release();
    if( FAILED( hr ) )
        return hr;
    gContext->IASetInputLayout( gVertexLayout );

    ID3DBlob* pPSBlob = nullptr;
    hr = CompileShaderFromFile( L"skybox.fx", "PS", "ps_5_0", &pPSBlob );
    if( FAILED( hr ) )
    {
        MessageBox( nullptr, L"The FX file cannot be compiled. Run this program from the folder that holds skybox.fx.",
                    L"Error", MB_OK );
        return hr;
    }
    hr = gDevice->CreatePixelShader( pPSBlob->GetBufferPointer(), pPSBlob->GetBufferSize(), nullptr, &gPixelShader );
    pPSBlob->Release();
    if( FAILED( hr ) )
        return hr;

    // The corners of a cube around the camera; its faces are seen from inside
    XMFLOAT3 vertices[] =
    {
        XMFLOAT3( -1.0f, -1.0f, -1.0f ), XMFLOAT3( 1.0f, -1.0f, -1.0f ),
        XMFLOAT3( -1.0f, 1.0f, -1.0f ), XMFLOAT3( 1.0f, 1.0f, -1.0f ),
        XMFLOAT3( -1.0f, -1.0f, 1.0f ), XMFLOAT3( 1.0f, -1.0f, 1.0f ),
        XMFLOAT3( -1.0f, 1.0f, 1.0f ), XMFLOAT3( 1.0f, 1.0f, 1.0f ),
    };
    D3D11_BUFFER_DESC bd = {};
    bd.Usage = D3D11_USAGE_IMMUTABLE;
    bd.ByteWidth = sizeof( vertices );
    bd.BindFlags = D3D11_BIND_VERTEX_BUFFER;
    D3D11_SUBRESOURCE_DATA InitData = {};
    InitData.pSysMem = vertices;
    hr = gDevice->CreateBuffer( &bd, &InitData, &gVertexBuffer );
    if( FAILED( hr ) )
        return hr;

    WORD indices[] =
    {
        0,2,1, 1,2,3,  // -Z
        4,5,6, 5,7,6,  // +Z
        0,1,4, 1,5,4,  // -Y
        2,6,3, 3,6,7,  // +Y
        0,4,2, 2,4,6,  // -X
        1,3,5, 3,7,5,  // +X
    };
    bd.ByteWidth = sizeof( indices );
    bd.BindFlags = D3D11_BIND_INDEX_BUFFER;
    InitData.pSysMem = indices;
    hr = gDevice->CreateBuffer( &bd, &InitData, &gIndexBuffer );
    if( FAILED( hr ) )
        return hr;

    UINT stride = sizeof( XMFLOAT3 );
    UINT offset = 0;
    gContext->IASetVertexBuffers( 0, 1, &gVertexBuffer, &stride, &offset );
    gContext->IASetIndexBuffer( gIndexBuffer, DXGI_FORMAT_R16_UINT, 0 );
    gContext->IASetPrimitiveTopology( D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST );

    bd.Usage = D3D11_USAGE_DEFAULT;
    bd.ByteWidth = sizeof( Camera );
    bd.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
    hr = gDevice->CreateBuffer( &bd, nullptr, &gCameraBuffer );
    if( FAILED( hr ) )
        return hr;

    hr = CreateDDSTextureFromFile( gDevice, L"sky.dds", nullptr, &gSkyView );
    if( FAILED( hr ) )
    {
        MessageBox( nullptr, L"sky.dds cannot be loaded. Run this program from the folder that holds it.",
                    L"Error", MB_OK );
        return hr;
    }

    D3D11_SAMPLER_DESC sampDesc = {};
    sampDesc.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
    sampDesc.AddressU = D3D11_TEXTURE_ADDRESS_CLAMP;
    sampDesc.AddressV = D3D11_TEXTURE_ADDRESS_CLAMP;
    sampDesc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    sampDesc.ComparisonFunc = D3D11_COMPARISON_NEVER;
    sampDesc.MinLOD = 0;
    sampDesc.MaxLOD = D3D11_FLOAT32_MAX;
    hr = gDevice->CreateSamplerState( &sampDesc, &gSampler );
    if( FAILED( hr ) )
        return hr;

    // The camera sits inside the cube: both windings face it somewhere
    D3D11_RASTERIZER_DESC rasterizer = {};
    rasterizer.FillMode = D3D11_FILL_SOLID;
    rasterizer.CullMode = D3D11_CULL_NONE;
    rasterizer.DepthClipEnable = FALSE;
    rasterizer.MultisampleEnable = TRUE;
    hr = gDevice->CreateRasterizerState( &rasterizer, &gRasterizer );
    if( FAILED( hr ) )
        return hr;

    XMVECTOR Eye = XMVectorZero();
    XMVECTOR To = XMVectorSet( sinf( kYaw ) * cosf( kPitch ), sinf( kPitch ), cosf( kYaw ) * cosf( kPitch ), 0.0f );
    XMVECTOR Up = XMVectorSet( 0.0f, 1.0f, 0.0f, 0.0f );
    gViewRotation = XMMatrixLookToLH( Eye, To, Up );
    return S_OK;
}

//--------------------------------------------------------------------------------------
// What depends on the client size: the back buffer, the multisampled target the sky is drawn
// into, the viewport and the projection's aspect ratio
//--------------------------------------------------------------------------------------
HRESULT CreateSizedResources( UINT width, UINT height )
{
    HRESULT hr = gSwapChain->GetBuffer( 0, __uuidof( ID3D11Texture2D ), reinterpret_cast<void**>( &gBackBuffer ) );
    if( FAILED( hr ) )
        return hr;

    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = width;
    desc.Height = height;
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = kFormat;
    desc.SampleDesc.Count = gSampleCount;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_RENDER_TARGET;
    hr = gDevice->CreateTexture2D( &desc, nullptr, &gSceneTarget );
    if( FAILED( hr ) )
        return hr;
    hr = gDevice->CreateRenderTargetView( gSceneTarget, nullptr, &gSceneView );
    if( FAILED( hr ) )
        return hr;

    gContext->OMSetRenderTargets( 1, &gSceneView, nullptr );

    D3D11_VIEWPORT vp;
    vp.Width = ( FLOAT )width;
    vp.Height = ( FLOAT )height;
    vp.MinDepth = 0.0f;
    vp.MaxDepth = 1.0f;
    vp.TopLeftX = 0;
    vp.TopLeftY = 0;
    gContext->RSSetViewports( 1, &vp );

    gProjection = XMMatrixPerspectiveFovLH( kFieldOfView, width / ( FLOAT )height, 0.01f, 100.0f );
    return S_OK;
}

void ReleaseSizedResources()
{
    gContext->OMSetRenderTargets( 0, nullptr, nullptr );
    if( gSceneView ) gSceneView->Release();
    if( gSceneTarget ) gSceneTarget->Release();
    if( gBackBuffer ) gBackBuffer->Release();
    gSceneView = nullptr;
    gSceneTarget = nullptr;
    gBackBuffer = nullptr;
}

//--------------------------------------------------------------------------------------
// The swap chain's buffers take the new client size; every reference to them must be gone first
//--------------------------------------------------------------------------------------
void ResizeSwapChain( UINT width, UINT height )
{
    if( !gSwapChain || width == 0 || height == 0 )
        return;

    ReleaseSizedResources();
    if( SUCCEEDED( gSwapChain->ResizeBuffers( 0, width, height, DXGI_FORMAT_UNKNOWN, 0 ) ) )
        CreateSizedResources( width, height );
}

//--------------------------------------------------------------------------------------
// Release everything, in the reverse order of creation
//--------------------------------------------------------------------------------------
void CleanupDevice()
{
    if( gContext ) gContext->ClearState();

    if( gRasterizer ) gRasterizer->Release();
    if( gSampler ) gSampler->Release();
    if( gSkyView ) gSkyView->Release();
    if( gCameraBuffer ) gCameraBuffer->Release();
    if( gVertexBuffer ) gVertexBuffer->Release();
    if( gIndexBuffer ) gIndexBuffer->Release();
    if( gVertexLayout ) gVertexLayout->Release();
    if( gVertexShader ) gVertexShader->Release();
    if( gPixelShader ) gPixelShader->Release();
    if( gSceneView ) gSceneView->Release();
    if( gSceneTarget ) gSceneTarget->Release();
    if( gBackBuffer ) gBackBuffer->Release();
    if( gSwapChain1 ) gSwapChain1->Release();
    if( gSwapChain ) gSwapChain->Release();
    if( gContext1 ) gContext1->Release();
    if( gContext ) gContext->Release();
    if( gDevice1 ) gDevice1->Release();
    if( gDevice ) gDevice->Release();
}

//--------------------------------------------------------------------------------------
// Called every time the application receives a message
//--------------------------------------------------------------------------------------
LRESULT CALLBACK WndProc( HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam )
{
    PAINTSTRUCT ps;

    switch( message )
    {
    case WM_PAINT:
        BeginPaint( hWnd, &ps );
        EndPaint( hWnd, &ps );
        break;

    case WM_SIZE:
        if( wParam != SIZE_MINIMIZED )
            ResizeSwapChain( LOWORD( lParam ), HIWORD( lParam ) );
        break;

    case WM_KEYDOWN:
        if( wParam == VK_ESCAPE )
            DestroyWindow( hWnd );
        break;

    case WM_DESTROY:
        PostQuitMessage( 0 );
        break;

    default:
        return DefWindowProc( hWnd, message, wParam, lParam );
    }

    return 0;
}

//--------------------------------------------------------------------------------------
// Render a frame: the sky into the multisampled target, then its resolve into the back buffer
//--------------------------------------------------------------------------------------
void Render()
{
    Camera camera;
    camera.viewRotation = XMMatrixTranspose( gViewRotation );
    camera.projection = XMMatrixTranspose( gProjection );
    gContext->UpdateSubresource( gCameraBuffer, 0, nullptr, &camera, 0, 0 );

    gContext->OMSetRenderTargets( 1, &gSceneView, nullptr );
    gContext->RSSetState( gRasterizer );
    gContext->VSSetShader( gVertexShader, nullptr, 0 );
    gContext->VSSetConstantBuffers( 0, 1, &gCameraBuffer );
    gContext->PSSetShader( gPixelShader, nullptr, 0 );
    gContext->PSSetShaderResources( 0, 1, &gSkyView );
    gContext->PSSetSamplers( 0, 1, &gSampler );
    gContext->DrawIndexed( 36, 0, 0 );

    if( gSampleCount > 1 )
        gContext->ResolveSubresource( gBackBuffer, 0, gSceneTarget, 0, kFormat );
    else
        gContext->CopyResource( gBackBuffer, gSceneTarget );

    gSwapChain->Present( 0, 0 );
}
