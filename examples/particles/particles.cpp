//--------------------------------------------------------------------------------------
// particles.cpp
//
// A swirl of glowing particles orbiting the centre of a dark window with Direct3D 11. A compute
// shader moves the particles under the centre's gravity, kept in a structured buffer it writes
// through an unordered-access view; the vertex shader reads the same buffer through a
// shader-resource view and DrawInstanced makes one quad per particle, added onto the picture by
// the blend state. The window can be resized: the swap chain's buffers follow the client area on
// WM_SIZE and the particles keep their shape.
//--------------------------------------------------------------------------------------
#include <windows.h>
#include <d3d11_1.h>
#include <d3dcompiler.h>
#include <directxmath.h>

using namespace DirectX;

//--------------------------------------------------------------------------------------
// Structures
//--------------------------------------------------------------------------------------
struct Particle
{
    XMFLOAT2 position;  // in half-heights from the window's centre
    XMFLOAT2 velocity;  // in half-heights per second
    XMFLOAT3 colour;
    float age;          // seconds since the program started
};

struct FrameConstants
{
    float aspect;
    float size;
    float timeStep;
    float gravity;
};

const UINT ParticleCount = 4096;
const UINT ThreadsPerGroup = 64;
const float Gravity = 0.2f;
const float Background[4] = { 0.01f, 0.01f, 0.03f, 1.0f };

//--------------------------------------------------------------------------------------
// Global state
//--------------------------------------------------------------------------------------
HINSTANCE               gInstance = nullptr;
HWND                    gWindow = nullptr;
D3D_DRIVER_TYPE         gDriverType = D3D_DRIVER_TYPE_NULL;
D3D_FEATURE_LEVEL       gFeatureLevel = D3D_FEATURE_LEVEL_11_0;
ID3D11Device*           gDevice = nullptr;
ID3D11DeviceContext*    gContext = nullptr;
IDXGISwapChain*         gSwapChain = nullptr;
ID3D11RenderTargetView* gBackBufferView = nullptr;
ID3D11VertexShader*     gVertexShader = nullptr;
ID3D11PixelShader*      gPixelShader = nullptr;
ID3D11ComputeShader*    gComputeShader = nullptr;
ID3D11BlendState*       gAdditiveBlend = nullptr;
ID3D11Buffer*           gParticles = nullptr;
ID3D11UnorderedAccessView* gParticlesUAV = nullptr;
ID3D11ShaderResourceView*  gParticlesSRV = nullptr;
ID3D11Buffer*           gFrameConstants = nullptr;
UINT                    gWidth = 640;
UINT                    gHeight = 480;
LARGE_INTEGER           gLastFrame = {};
LARGE_INTEGER           gFrequency = {};

//--------------------------------------------------------------------------------------
// Forward declarations
//--------------------------------------------------------------------------------------
HRESULT InitWindow( HINSTANCE hInstance, int nCmdShow );
HRESULT InitDevice();
HRESULT CreateBackBufferView( UINT width, UINT height );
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
    wcex.lpszClassName = L"ParticlesWindowClass";
    if( !RegisterClassEx( &wcex ) )
        return E_FAIL;

    gInstance = hInstance;
    RECT rc = { 0, 0, 640, 480 };
    AdjustWindowRect( &rc, WS_OVERLAPPEDWINDOW, FALSE );
    gWindow = CreateWindow( L"ParticlesWindowClass", L"Direct3D 11 Particles", WS_OVERLAPPEDWINDOW,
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
    if( FAILED( hr ) )
    {
        if( pErrorBlob )
        {
            OutputDebugStringA( reinterpret_cast<const char*>( pErrorBlob->GetBufferPointer() ) );
            pErrorBlob->Release();
        }
        return hr;
    }
    if( pErrorBlob ) pErrorBlob->Release();
    return S_OK;
}

//--------------------------------------------------------------------------------------
// A number in [0, 1) from a linear congruential generator: the same particles every run
//--------------------------------------------------------------------------------------
float NextRandom( UINT& seed )
{
    seed = seed * 1664525u + 1013904223u;
    return ( seed >> 8 ) / 16777216.0f;
}

//--------------------------------------------------------------------------------------
// Create the device, the swap chain, the shaders and the particles' buffer with its views
//--------------------------------------------------------------------------------------
HRESULT InitDevice()
{
    HRESULT hr = S_OK;

    RECT rc;
    GetClientRect( gWindow, &rc );
    UINT width = rc.right - rc.left;
    UINT height = rc.bottom - rc.top;

    UINT createDeviceFlags = 0;
#ifdef _DEBUG
    createDeviceFlags |= D3D11_CREATE_DEVICE_DEBUG;
#endif

    D3D_DRIVER_TYPE driverTypes[] =
    {
        D3D_DRIVER_TYPE_HARDWARE,
        D3D_DRIVER_TYPE_WARP,
        D3D_DRIVER_TYPE_REFERENCE,
    };
    UINT numDriverTypes = ARRAYSIZE( driverTypes );

    D3D_FEATURE_LEVEL featureLevels[] =
    {
        D3D_FEATURE_LEVEL_11_0,
    };
    UINT numFeatureLevels = ARRAYSIZE( featureLevels );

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
    sd.SampleDesc.Quality = 0;
    sd.Windowed = TRUE;

    // Compute shaders writing structured buffers need feature level 11_0
    for( UINT driverTypeIndex = 0; driverTypeIndex < numDriverTypes; driverTypeIndex++ )
    {
        gDriverType = driverTypes[driverTypeIndex];
        hr = D3D11CreateDeviceAndSwapChain( nullptr, gDriverType, nullptr, createDeviceFlags, featureLevels,
                                            numFeatureLevels, D3D11_SDK_VERSION, &sd, &gSwapChain, &gDevice,
                                            &gFeatureLevel, &gContext );
        if( SUCCEEDED( hr ) )
            break;
    }
    if( FAILED( hr ) )
        return hr;

    hr = CreateBackBufferView( width, height );
    if( FAILED( hr ) )
        return hr;

    // Compute shader: the particles' motion
    ID3DBlob* pCSBlob = nullptr;
    hr = CompileShaderFromFile( L"particles.fx", "CS", "cs_5_0", &pCSBlob );
    if( FAILED( hr ) )
    {
        MessageBox( nullptr, L"The FX file cannot be compiled. Run this program from the folder that holds particles.fx.",
                    L"Error", MB_OK );
        return hr;
    }
    hr = gDevice->CreateComputeShader( pCSBlob->GetBufferPointer(), pCSBlob->GetBufferSize(), nullptr, &gComputeShader );
    pCSBlob->Release();
    if( FAILED( hr ) )
        return hr;

    // Vertex shader: no input layout, the particles come from a structured buffer
    ID3DBlob* pVSBlob = nullptr;
    hr = CompileShaderFromFile( L"particles.fx", "VS", "vs_5_0", &pVSBlob );
    if( FAILED( hr ) )
        return hr;
    hr = gDevice->CreateVertexShader( pVSBlob->GetBufferPointer(), pVSBlob->GetBufferSize(), nullptr, &gVertexShader );
    pVSBlob->Release();
    if( FAILED( hr ) )
        return hr;

    // Pixel shader
    ID3DBlob* pPSBlob = nullptr;
    hr = CompileShaderFromFile( L"particles.fx", "PS", "ps_5_0", &pPSBlob );
    if( FAILED( hr ) )
        return hr;
    hr = gDevice->CreatePixelShader( pPSBlob->GetBufferPointer(), pPSBlob->GetBufferSize(), nullptr, &gPixelShader );
    pPSBlob->Release();
    if( FAILED( hr ) )
        return hr;

    // Particles start around the centre, each a little faster or slower than a circular orbit
    // asks, so their orbits are ellipses turned every way: a swirl between 0.5 and 0.72
    // half-heights from the centre.
    Particle* particles = new Particle[ParticleCount];
    UINT seed = 12345;
    for( UINT i = 0; i < ParticleCount; i++ )
    {
        float angle = XM_2PI * NextRandom( seed );
        float radius = 0.55f + 0.1f * NextRandom( seed );
        float speed = sqrtf( Gravity / radius ) * ( 0.98f + 0.04f * NextRandom( seed ) );
        float warmth = NextRandom( seed );
        float sine, cosine;
        XMScalarSinCos( &sine, &cosine, angle );
        particles[i].position = XMFLOAT2( radius * cosine, radius * sine );
        particles[i].velocity = XMFLOAT2( -speed * sine, speed * cosine );
        particles[i].colour = XMFLOAT3( 0.55f, 0.2f + 0.2f * warmth, 0.05f );
        particles[i].age = 0.0f;
    }
    D3D11_BUFFER_DESC bd = {};
    bd.Usage = D3D11_USAGE_DEFAULT;
    bd.ByteWidth = sizeof( Particle ) * ParticleCount;
    bd.BindFlags = D3D11_BIND_UNORDERED_ACCESS | D3D11_BIND_SHADER_RESOURCE;
    bd.MiscFlags = D3D11_RESOURCE_MISC_BUFFER_STRUCTURED;
    bd.StructureByteStride = sizeof( Particle );
    D3D11_SUBRESOURCE_DATA InitData = {};
    InitData.pSysMem = particles;
    hr = gDevice->CreateBuffer( &bd, &InitData, &gParticles );
    delete[] particles;
    if( FAILED( hr ) )
        return hr;

    D3D11_UNORDERED_ACCESS_VIEW_DESC uavDesc = {};
    uavDesc.Format = DXGI_FORMAT_UNKNOWN;
    uavDesc.ViewDimension = D3D11_UAV_DIMENSION_BUFFER;
    uavDesc.Buffer.FirstElement = 0;
    uavDesc.Buffer.NumElements = ParticleCount;
    hr = gDevice->CreateUnorderedAccessView( gParticles, &uavDesc, &gParticlesUAV );
    if( FAILED( hr ) )
        return hr;

    D3D11_SHADER_RESOURCE_VIEW_DESC srvDesc = {};
    srvDesc.Format = DXGI_FORMAT_UNKNOWN;
    srvDesc.ViewDimension = D3D11_SRV_DIMENSION_BUFFER;
    srvDesc.Buffer.FirstElement = 0;
    srvDesc.Buffer.NumElements = ParticleCount;
    hr = gDevice->CreateShaderResourceView( gParticles, &srvDesc, &gParticlesSRV );
    if( FAILED( hr ) )
        return hr;

    bd = {};
    bd.Usage = D3D11_USAGE_DEFAULT;
    bd.ByteWidth = sizeof( FrameConstants );
    bd.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
    hr = gDevice->CreateBuffer( &bd, nullptr, &gFrameConstants );
    if( FAILED( hr ) )
        return hr;

    // Particles add their light onto what is already drawn
    D3D11_BLEND_DESC blendDesc = {};
    blendDesc.RenderTarget[0].BlendEnable = TRUE;
    blendDesc.RenderTarget[0].SrcBlend = D3D11_BLEND_ONE;
    blendDesc.RenderTarget[0].DestBlend = D3D11_BLEND_ONE;
    blendDesc.RenderTarget[0].BlendOp = D3D11_BLEND_OP_ADD;
    blendDesc.RenderTarget[0].SrcBlendAlpha = D3D11_BLEND_ONE;
    blendDesc.RenderTarget[0].DestBlendAlpha = D3D11_BLEND_ZERO;
    blendDesc.RenderTarget[0].BlendOpAlpha = D3D11_BLEND_OP_ADD;
    blendDesc.RenderTarget[0].RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    hr = gDevice->CreateBlendState( &blendDesc, &gAdditiveBlend );
    if( FAILED( hr ) )
        return hr;
    gContext->OMSetBlendState( gAdditiveBlend, nullptr, 0xffffffff );

    gContext->IASetInputLayout( nullptr );
    gContext->IASetPrimitiveTopology( D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST );
    QueryPerformanceFrequency( &gFrequency );
    QueryPerformanceCounter( &gLastFrame );

    return S_OK;
}

//--------------------------------------------------------------------------------------
// Bind a view of the swap chain's back buffer and a viewport covering it
//--------------------------------------------------------------------------------------
HRESULT CreateBackBufferView( UINT width, UINT height )
{
    ID3D11Texture2D* pBackBuffer = nullptr;
    HRESULT hr = gSwapChain->GetBuffer( 0, __uuidof( ID3D11Texture2D ), reinterpret_cast<void**>( &pBackBuffer ) );
    if( FAILED( hr ) )
        return hr;

    hr = gDevice->CreateRenderTargetView( pBackBuffer, nullptr, &gBackBufferView );
    pBackBuffer->Release();
    if( FAILED( hr ) )
        return hr;

    gContext->OMSetRenderTargets( 1, &gBackBufferView, nullptr );

    D3D11_VIEWPORT vp;
    vp.Width = ( FLOAT )width;
    vp.Height = ( FLOAT )height;
    vp.MinDepth = 0.0f;
    vp.MaxDepth = 1.0f;
    vp.TopLeftX = 0;
    vp.TopLeftY = 0;
    gContext->RSSetViewports( 1, &vp );
    gWidth = width;
    gHeight = height;
    return S_OK;
}

//--------------------------------------------------------------------------------------
// The swap chain's buffers take the new client size; the old view must be gone first
//--------------------------------------------------------------------------------------
void ResizeSwapChain( UINT width, UINT height )
{
    if( !gSwapChain || width == 0 || height == 0 )
        return;

    gContext->OMSetRenderTargets( 0, nullptr, nullptr );
    if( gBackBufferView ) gBackBufferView->Release();
    gBackBufferView = nullptr;

    if( SUCCEEDED( gSwapChain->ResizeBuffers( 0, width, height, DXGI_FORMAT_UNKNOWN, 0 ) ) )
        CreateBackBufferView( width, height );
}

//--------------------------------------------------------------------------------------
// Release everything, in the reverse order of creation
//--------------------------------------------------------------------------------------
void CleanupDevice()
{
    if( gContext ) gContext->ClearState();

    if( gFrameConstants ) gFrameConstants->Release();
    if( gParticlesSRV ) gParticlesSRV->Release();
    if( gParticlesUAV ) gParticlesUAV->Release();
    if( gParticles ) gParticles->Release();
    if( gAdditiveBlend ) gAdditiveBlend->Release();
    if( gComputeShader ) gComputeShader->Release();
    if( gVertexShader ) gVertexShader->Release();
    if( gPixelShader ) gPixelShader->Release();
    if( gBackBufferView ) gBackBufferView->Release();
    if( gSwapChain ) gSwapChain->Release();
    if( gContext ) gContext->Release();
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
// Render a frame: move the particles, then draw one quad per particle
//--------------------------------------------------------------------------------------
void Render()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter( &now );
    float timeStep = ( float )( now.QuadPart - gLastFrame.QuadPart ) / ( float )gFrequency.QuadPart;
    gLastFrame = now;
    if( timeStep > 0.1f )
        timeStep = 0.1f;

    FrameConstants constants = { ( float )gWidth / ( float )gHeight, 0.016f, timeStep, Gravity };
    gContext->UpdateSubresource( gFrameConstants, 0, nullptr, &constants, 0, 0 );

    // Compute: the buffer is written through its unordered-access view
    gContext->CSSetShader( gComputeShader, nullptr, 0 );
    gContext->CSSetConstantBuffers( 0, 1, &gFrameConstants );
    gContext->CSSetUnorderedAccessViews( 0, 1, &gParticlesUAV, nullptr );
    gContext->Dispatch( ParticleCount / ThreadsPerGroup, 1, 1 );
    // A resource is not read and written at once: unbind the view before the draw reads the buffer
    ID3D11UnorderedAccessView* noView = nullptr;
    gContext->CSSetUnorderedAccessViews( 0, 1, &noView, nullptr );

    gContext->ClearRenderTargetView( gBackBufferView, Background );
    gContext->VSSetShader( gVertexShader, nullptr, 0 );
    gContext->VSSetConstantBuffers( 0, 1, &gFrameConstants );
    gContext->VSSetShaderResources( 0, 1, &gParticlesSRV );
    gContext->PSSetShader( gPixelShader, nullptr, 0 );
    gContext->DrawInstanced( 6, ParticleCount, 0, 0 );
    ID3D11ShaderResourceView* noResource = nullptr;
    gContext->VSSetShaderResources( 0, 1, &noResource );

    gSwapChain->Present( 0, 0 );
}
