// QueryInterface among the DXGI 1.0-1.2 and Direct3D 11/11.1 objects answers as the Windows
// runtime does: each object answers its interfaces and their bases and nothing else, every
// answer adds one reference, and every face of one object leads back to the same IUnknown.
#include <d3d11_4.h>
#include <dxgi1_4.h>

#include <vector>

#include "dxgi_fixture.h"

namespace dxgi_test {
namespace {

struct Expectation {
    const char* name;
    IID iid;
    bool answers;
};

#define ANSWERS(Interface) Expectation{#Interface, __uuidof(Interface), true}
#define REFUSES(Interface) Expectation{#Interface, __uuidof(Interface), false}

// Asks object for each interface and checks the answer, the reference it adds and the identity
// of what comes back.
void expectAnswers(const char* objectName, IUnknown* object, const std::vector<Expectation>& table) {
    const ComRef<IUnknown> identity = query<IUnknown>(object);
    ASSERT_TRUE(identity) << objectName;
    for (const Expectation& row : table) {
        SCOPED_TRACE(std::string(objectName) + " asked for " + row.name);
        const ULONG before = referenceCount(object);
        void* answer = reinterpret_cast<void*>(1);
        const HRESULT result = object->QueryInterface(row.iid, &answer);
        if (!row.answers) {
            EXPECT_EQ(result, E_NOINTERFACE);
            EXPECT_EQ(answer, nullptr);
            EXPECT_EQ(referenceCount(object), before);
            continue;
        }
        ASSERT_EQ(result, S_OK);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(referenceCount(object), before + 1);
        auto* face = static_cast<IUnknown*>(answer);
        EXPECT_EQ(query<IUnknown>(face).get(), identity.get()) << "a face of the same object";
        face->Release();
        EXPECT_EQ(referenceCount(object), before);
    }
}

class QueryInterfaceTest : public DxgiTest {};

TEST_F(QueryInterfaceTest, FactoriesOfEveryCreationCallAnswerUpToFactory2) {
    using Create = HRESULT(WINAPI*)(REFIID, void**);
    const Create creators[] = {CreateDXGIFactory, CreateDXGIFactory1};
    for (Create create : creators) {
        IDXGIFactory* created = nullptr;
        ASSERT_EQ(create(__uuidof(IDXGIFactory), reinterpret_cast<void**>(&created)), S_OK);
        const ComRef<IDXGIFactory> made = adopt(created);
        EXPECT_EQ(referenceCount(made.get()), 1u);
        expectAnswers("factory", made.get(),
                      {ANSWERS(IUnknown), ANSWERS(IDXGIObject), ANSWERS(IDXGIFactory), ANSWERS(IDXGIFactory1),
                       ANSWERS(IDXGIFactory2), REFUSES(IDXGIAdapter), REFUSES(IDXGIDevice), REFUSES(ID3D11Device)});
    }
    IDXGIFactory2* created = nullptr;
    EXPECT_EQ(CreateDXGIFactory2(DXGI_CREATE_FACTORY_DEBUG, __uuidof(IDXGIFactory2), reinterpret_cast<void**>(&created)),
              S_OK);
    adopt(created);
    void* refused = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDXGIFactory1(__uuidof(IDXGIAdapter), &refused), E_NOINTERFACE);
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(CreateDXGIFactory2(0x100, __uuidof(IDXGIFactory), &refused), DXGI_ERROR_INVALID_CALL);
}

TEST_F(QueryInterfaceTest, DeviceAnswersItsDirect3DAndDxgiFacesAsOneObject) {
    createDevice();
    expectAnswers("device", device.get(),
                  {ANSWERS(IUnknown), ANSWERS(ID3D11Device), ANSWERS(ID3D11Device1), ANSWERS(IDXGIObject),
                   ANSWERS(IDXGIDevice), ANSWERS(IDXGIDevice1), REFUSES(ID3D11DeviceContext), REFUSES(ID3D11Debug),
                   REFUSES(ID3D11InfoQueue), REFUSES(IDXGIAdapter), REFUSES(IDXGIFactory)});
    // The DXGI face answers the same table.
    const ComRef<IDXGIDevice1> dxgiDevice = query<IDXGIDevice1>(device.get());
    expectAnswers("DXGI device", dxgiDevice.get(), {ANSWERS(ID3D11Device1), ANSWERS(IDXGIDevice)});
}

TEST_F(QueryInterfaceTest, DebugDeviceAlsoAnswersDebugAndInfoQueue) {
    createDevice(D3D11_CREATE_DEVICE_DEBUG);
    expectAnswers("debug device", device.get(), {ANSWERS(ID3D11Debug), ANSWERS(ID3D11InfoQueue)});
    const ComRef<ID3D11InfoQueue> infoQueue = query<ID3D11InfoQueue>(device.get());
    expectAnswers("info queue", infoQueue.get(), {ANSWERS(ID3D11Device), ANSWERS(ID3D11Debug), ANSWERS(IDXGIDevice1)});
}

TEST_F(QueryInterfaceTest, ContextAnswersContextAndContext1) {
    createDevice();
    expectAnswers("context", context.get(),
                  {ANSWERS(IUnknown), ANSWERS(ID3D11DeviceChild), ANSWERS(ID3D11DeviceContext),
                   ANSWERS(ID3D11DeviceContext1), ANSWERS(ID3DUserDefinedAnnotation), REFUSES(ID3D11Device),
                   REFUSES(IDXGIObject)});
    const ComRef<ID3DUserDefinedAnnotation> annotation = query<ID3DUserDefinedAnnotation>(context.get());
    EXPECT_EQ(annotation->BeginEvent(L"frame"), -1) << "no profiling tool watches";
    EXPECT_FALSE(annotation->GetStatus());
    ID3D11DeviceContext1* context1 = nullptr;
    const ComRef<ID3D11Device1> device1 = query<ID3D11Device1>(device.get());
    device1->GetImmediateContext1(&context1);
    EXPECT_EQ(query<IUnknown>(context1).get(), query<IUnknown>(context.get()).get());
    context1->Release();
}

TEST_F(QueryInterfaceTest, AdapterAndOutputAnswerTheirInterfaces) {
    createDevice();
    expectAnswers("adapter", adapter.get(),
                  {ANSWERS(IUnknown), ANSWERS(IDXGIObject), ANSWERS(IDXGIAdapter), ANSWERS(IDXGIAdapter1),
                   REFUSES(IDXGIFactory), REFUSES(IDXGIOutput), REFUSES(IDXGIDevice)});
    IDXGIOutput* output = nullptr;
    ASSERT_EQ(adapter->EnumOutputs(0, &output), S_OK);
    const ComRef<IDXGIOutput> outputRef = adopt(output);
    expectAnswers("output", output,
                  {ANSWERS(IUnknown), ANSWERS(IDXGIObject), ANSWERS(IDXGIOutput), REFUSES(IDXGIAdapter)});
}

// The layer serves Direct3D 11.1 and DXGI 1.2: every later interface is refused, as on a system
// that predates it, so that programs take their documented fallback.
TEST_F(QueryInterfaceTest, InterfacesNewerThanTheLayerServesAreRefused) {
    createDevice();
    expectAnswers("device", device.get(),
                  {REFUSES(ID3D11Device2), REFUSES(ID3D11Device3), REFUSES(ID3D11Device4), REFUSES(ID3D11Device5),
                   REFUSES(ID3D11Multithread), REFUSES(IDXGIDevice2), REFUSES(IDXGIDevice3)});
    expectAnswers("context", context.get(),
                  {REFUSES(ID3D11DeviceContext2), REFUSES(ID3D11DeviceContext3), REFUSES(ID3D11DeviceContext4)});
    expectAnswers("adapter", adapter.get(), {REFUSES(IDXGIAdapter2), REFUSES(IDXGIAdapter3)});
    IDXGIOutput* output = nullptr;
    ASSERT_EQ(adapter->EnumOutputs(0, &output), S_OK);
    const ComRef<IDXGIOutput> outputRef = adopt(output);
    expectAnswers("output", output, {REFUSES(IDXGIOutput1)});
}

TEST_F(QueryInterfaceTest, SwapChainsOfBothCreationCallsAnswerSwapChain1) {
    createDevice();
    ComRef<IDXGISwapChain1> swapChain;
    ASSERT_EQ(createSwapChain(flipDescription(), &swapChain), S_OK);
    const std::vector<Expectation> table = {ANSWERS(IUnknown),          ANSWERS(IDXGIObject),
                                            ANSWERS(IDXGIDeviceSubObject), ANSWERS(IDXGISwapChain),
                                            ANSWERS(IDXGISwapChain1),   REFUSES(ID3D11Device),
                                            REFUSES(IDXGIFactory),      REFUSES(ID3D11Texture2D)};
    expectAnswers("swap chain", swapChain.get(), table);
    swapChain.reset();

    DXGI_SWAP_CHAIN_DESC legacy{};
    legacy.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    legacy.SampleDesc.Count = 1;
    legacy.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    legacy.BufferCount = 1;
    legacy.OutputWindow = window;
    legacy.Windowed = TRUE;
    IDXGISwapChain* created = nullptr;
    ASSERT_EQ(factory->CreateSwapChain(device.get(), &legacy, &created), S_OK);
    const ComRef<IDXGISwapChain> legacySwapChain = adopt(created);
    expectAnswers("DXGI 1.0 swap chain", created, table);
}

TEST_F(QueryInterfaceTest, ParentsLeadFromEveryObjectUpToTheFactory) {
    createDevice();
    ComRef<IDXGISwapChain1> swapChain;
    ASSERT_EQ(createSwapChain(flipDescription(), &swapChain), S_OK);

    IDXGIFactory1* factory1 = nullptr;
    ASSERT_EQ(adapter->GetParent(__uuidof(IDXGIFactory1), reinterpret_cast<void**>(&factory1)), S_OK);
    EXPECT_EQ(query<IUnknown>(adopt(factory1).get()).get(), query<IUnknown>(factory.get()).get());

    IDXGIFactory2* swapChainFactory = nullptr;
    ASSERT_EQ(swapChain->GetParent(__uuidof(IDXGIFactory2), reinterpret_cast<void**>(&swapChainFactory)), S_OK);
    EXPECT_EQ(adopt(swapChainFactory).get(), factory.get());

    ID3D11Device1* swapChainDevice = nullptr;
    ASSERT_EQ(swapChain->GetDevice(__uuidof(ID3D11Device1), reinterpret_cast<void**>(&swapChainDevice)), S_OK);
    EXPECT_EQ(query<IUnknown>(adopt(swapChainDevice).get()).get(), query<IUnknown>(device.get()).get());

    IDXGIOutput* output = nullptr;
    ASSERT_EQ(swapChain->GetContainingOutput(&output), S_OK);
    const ComRef<IDXGIOutput> outputRef = adopt(output);
    IDXGIAdapter1* outputAdapter = nullptr;
    ASSERT_EQ(output->GetParent(__uuidof(IDXGIAdapter1), reinterpret_cast<void**>(&outputAdapter)), S_OK);
    IDXGIFactory* outputFactory = nullptr;
    ASSERT_EQ(adopt(outputAdapter)->GetParent(__uuidof(IDXGIFactory), reinterpret_cast<void**>(&outputFactory)),
              S_OK);
    adopt(outputFactory);

    const ComRef<IDXGIDevice1> dxgiDevice = query<IDXGIDevice1>(device.get());
    IDXGIAdapter1* deviceParent = nullptr;
    ASSERT_EQ(dxgiDevice->GetParent(__uuidof(IDXGIAdapter1), reinterpret_cast<void**>(&deviceParent)), S_OK);
    EXPECT_EQ(adopt(deviceParent).get(), query<IDXGIAdapter1>(adapter.get()).get());

    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->GetParent(__uuidof(IUnknown), &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace dxgi_test
