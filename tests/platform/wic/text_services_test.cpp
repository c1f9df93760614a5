// The Text Services Framework is not installed: its classes are not registered, and a program's
// own sinks implement the declared interfaces and answer QueryInterface by their identifiers.
#include <msctf.h>
#include <gtest/gtest.h>

namespace {

TEST(TextServicesTest, TheFrameworksClassesAreNotRegistered) {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    const struct {
        const char* name;
        const GUID& clsid;
        const IID& iid;
    } cases[] = {
        {"thread manager", CLSID_TF_ThreadMgr, __uuidof(ITfThreadMgr)},
        {"thread manager (Ex)", CLSID_TF_ThreadMgr, __uuidof(ITfThreadMgrEx)},
        {"input processor profiles", CLSID_TF_InputProcessorProfiles, __uuidof(ITfInputProcessorProfiles)},
        {"language bar", CLSID_TF_LangBarMgr, __uuidof(ITfLangBarMgr)},
    };
    for (const auto& c : cases) {
        void* object = &object;
        EXPECT_EQ(CoCreateInstance(c.clsid, nullptr, CLSCTX_INPROC_SERVER, c.iid, &object), REGDB_E_CLASSNOTREG)
            << c.name;
        EXPECT_EQ(object, nullptr) << c.name;
    }
    CoUninitialize();
}

// A sink as programs write one: one object behind three sink interfaces.
class Sink : public ITfUIElementSink, public ITfInputProcessorProfileActivationSink, public ITfCompartmentEventSink {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (riid == IID_IUnknown || riid == __uuidof(ITfUIElementSink)) {
            *object = static_cast<ITfUIElementSink*>(this);
        } else if (riid == IID_ITfInputProcessorProfileActivationSink) {
            *object = static_cast<ITfInputProcessorProfileActivationSink*>(this);
        } else if (riid == IID_ITfCompartmentEventSink) {
            *object = static_cast<ITfCompartmentEventSink*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP BeginUIElement(DWORD, BOOL* show) override {
        *show = FALSE;
        return S_OK;
    }
    STDMETHODIMP UpdateUIElement(DWORD) override { return S_OK; }
    STDMETHODIMP EndUIElement(DWORD) override { return S_OK; }
    STDMETHODIMP OnActivated(DWORD, LANGID, REFCLSID, REFGUID, REFGUID, HKL, DWORD) override { return S_OK; }
    STDMETHODIMP OnChange(REFGUID) override { return S_OK; }

    ULONG references = 1;
};

TEST(TextServicesTest, ProgramSinksAnswerByTheDeclaredIdentifiers) {
    Sink sink;
    ITfUIElementSink* asSink = &sink;
    const IID* asked[] = {&__uuidof(ITfUIElementSink), &__uuidof(ITfInputProcessorProfileActivationSink),
                          &__uuidof(ITfCompartmentEventSink)};
    for (const IID* iid : asked) {
        IUnknown* answer = nullptr;
        ASSERT_EQ(asSink->QueryInterface(*iid, reinterpret_cast<void**>(&answer)), S_OK);
        answer->Release();
    }
    void* none = nullptr;
    EXPECT_EQ(asSink->QueryInterface(__uuidof(ITfSource), &none), E_NOINTERFACE);
    EXPECT_EQ(sink.references, 1u);
    // The identifiers are distinct, so no interface answers for another.
    const IID* all[] = {&__uuidof(ITfThreadMgr), &__uuidof(ITfThreadMgrEx), &__uuidof(ITfDocumentMgr),
                        &__uuidof(ITfContext), &__uuidof(ITfSource), &__uuidof(ITfUIElementMgr),
                        &__uuidof(ITfUIElementSink), &__uuidof(ITfUIElement), &__uuidof(ITfCandidateListUIElement),
                        &__uuidof(ITfReadingInformationUIElement), &__uuidof(ITfInputProcessorProfiles),
                        &__uuidof(ITfInputProcessorProfileMgr), &__uuidof(ITfInputProcessorProfileActivationSink),
                        &__uuidof(ITfCompartmentMgr), &__uuidof(ITfCompartment),
                        &__uuidof(ITfCompartmentEventSink), &__uuidof(ITfLangBarMgr)};
    for (const IID* a : all) {
        for (const IID* b : all) EXPECT_EQ(*a == *b, a == b);
    }
}

}  // namespace
