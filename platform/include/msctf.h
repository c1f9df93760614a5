// The Text Services Framework: the thread manager, documents and contexts, UI elements, input
// processor profiles, compartments and the language bar, with their documented identifiers.
// The layer runs no text services, as a Windows without the framework installed: CoCreateInstance
// answers REGDB_E_CLASSNOTREG for CLSID_TF_ThreadMgr, CLSID_TF_InputProcessorProfiles and
// CLSID_TF_LangBarMgr, and programs fall back to the input method manager (imm.h), where no
// input method is active. The interfaces are declared so that programs can implement the sinks
// and hold the pointers they would have been given.
#pragma once

#include "combaseapi.h"
#include "imm.h"
#include "oleauto.h"
#include "winnls.h"

typedef DWORD TfClientId;
typedef DWORD TfEditCookie;
typedef DWORD TfGuidAtom;

#define TF_CLIENTID_NULL ((TfClientId)0)
#define TF_INVALID_COOKIE (0xffffffff)
#define TF_INVALID_GUIDATOM ((TfGuidAtom)0)

// ITfThreadMgrEx::ActivateEx's flags.
#define TF_TMAE_NOACTIVATETIP 0x00000001
#define TF_TMAE_SECUREMODE 0x00000002
#define TF_TMAE_UIELEMENTENABLEDONLY 0x00000004
#define TF_TMAE_COMLESS 0x00000008
#define TF_TMAE_WOW16 0x00000010
#define TF_TMAE_NOACTIVATEKEYBOARDLAYOUT 0x00000020
#define TF_TMAE_CONSOLE 0x00000040

#define TF_PROFILETYPE_INPUTPROCESSOR 0x0001
#define TF_PROFILETYPE_KEYBOARDLAYOUT 0x0002

// ITfInputProcessorProfileActivationSink::OnActivated's flags.
#define TF_IPSINK_FLAG_ACTIVE 0x0001

// The language bar's floating states (ITfLangBarMgr::ShowFloating).
#define TF_SFT_SHOWNORMAL 0x00000001
#define TF_SFT_DOCK 0x00000002
#define TF_SFT_MINIMIZED 0x00000004
#define TF_SFT_HIDDEN 0x00000008
#define TF_SFT_NOTRANSPARENCY 0x00000010
#define TF_SFT_LOWTRANSPARENCY 0x00000020
#define TF_SFT_HIGHTRANSPARENCY 0x00000040
#define TF_SFT_LABELS 0x00000080
#define TF_SFT_NOLABELS 0x00000100
#define TF_SFT_EXTRAICONSONMINIMIZED 0x00000200
#define TF_SFT_NOEXTRAICONSONMINIMIZED 0x00000400
#define TF_SFT_DESKBAND 0x00000800

// What changed in a candidate list or reading information element.
#define TF_CLUIE_DOCUMENTMGR 0x00000001
#define TF_CLUIE_COUNT 0x00000002
#define TF_CLUIE_SELECTION 0x00000004
#define TF_CLUIE_STRING 0x00000008
#define TF_CLUIE_PAGEINDEX 0x00000010
#define TF_CLUIE_CURRENTPAGE 0x00000020
#define TF_RIUIE_CONTEXT 0x00000001
#define TF_RIUIE_STRING 0x00000002
#define TF_RIUIE_MAXREADINGSTRINGLENGTH 0x00000004
#define TF_RIUIE_ERRORINDEX 0x00000008
#define TF_RIUIE_VERTICALORDER 0x00000010

#define TF_POPF_ALL 0x00000001

typedef struct TF_INPUTPROCESSORPROFILE {
    DWORD dwProfileType;
    LANGID langid;
    CLSID clsid;
    GUID guidProfile;
    GUID catid;
    HKL hklSubstitute;
    DWORD dwCaps;
    HKL hkl;
    DWORD dwFlags;
} TF_INPUTPROCESSORPROFILE;

typedef struct TF_LANGUAGEPROFILE {
    CLSID clsid;
    LANGID langid;
    GUID catid;
    BOOL fActive;
    GUID guidProfile;
} TF_LANGUAGEPROFILE;

typedef struct TF_STATUS {
    DWORD dwDynamicFlags;
    DWORD dwStaticFlags;
} TF_STATUS;

// Interfaces that the declared ones name but that no program here reaches.
struct IEnumGUID;
struct IEnumTfDocumentMgrs;
struct IEnumTfContexts;
struct IEnumTfContextViews;
struct IEnumTfFunctionProviders;
struct IEnumTfLanguageProfiles;
struct IEnumTfInputProcessorProfiles;
struct IEnumTfProperties;
struct IEnumTfUIElements;
struct ITfContextView;
struct ITfEditSession;
struct ITfFunctionProvider;
struct ITfLangBarEventSink;
struct ITfLangBarItemMgr;
struct ITfProperty;
struct ITfRange;
struct ITfRangeBackup;
struct ITfReadOnlyProperty;
struct TF_SELECTION;

struct ITfContext;
struct ITfDocumentMgr;
struct ITfCompartmentMgr;

struct ITfThreadMgr : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Activate(TfClientId* clientId) = 0;
    virtual HRESULT STDMETHODCALLTYPE Deactivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDocumentMgr(ITfDocumentMgr** documentMgr) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumDocumentMgrs(IEnumTfDocumentMgrs** documentMgrs) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocus(ITfDocumentMgr** focus) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFocus(ITfDocumentMgr* focus) = 0;
    virtual HRESULT STDMETHODCALLTYPE AssociateFocus(HWND window, ITfDocumentMgr* newDocumentMgr,
                                                     ITfDocumentMgr** previousDocumentMgr) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsThreadFocus(BOOL* threadFocus) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFunctionProvider(REFCLSID clsid, ITfFunctionProvider** provider) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumFunctionProviders(IEnumTfFunctionProviders** providers) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGlobalCompartment(ITfCompartmentMgr** compartmentMgr) = 0;
};

// Obtained from ITfThreadMgr by QueryInterface; it extends that interface.
struct ITfThreadMgrEx : public ITfThreadMgr {
    virtual HRESULT STDMETHODCALLTYPE ActivateEx(TfClientId* clientId, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetActiveFlags(DWORD* flags) = 0;
};

struct ITfDocumentMgr : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateContext(TfClientId owner, DWORD flags, IUnknown* sink, ITfContext** context,
                                                    TfEditCookie* editCookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE Push(ITfContext* context) = 0;
    virtual HRESULT STDMETHODCALLTYPE Pop(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTop(ITfContext** context) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBase(ITfContext** context) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumContexts(IEnumTfContexts** contexts) = 0;
};

struct ITfContext : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE RequestEditSession(TfClientId clientId, ITfEditSession* session, DWORD flags,
                                                         HRESULT* sessionResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE InWriteSession(TfClientId clientId, BOOL* writeSession) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSelection(TfEditCookie cookie, ULONG index, ULONG count,
                                                   TF_SELECTION* selections, ULONG* fetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSelection(TfEditCookie cookie, ULONG count,
                                                   const TF_SELECTION* selections) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStart(TfEditCookie cookie, ITfRange** start) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEnd(TfEditCookie cookie, ITfRange** end) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetActiveView(ITfContextView** view) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumViews(IEnumTfContextViews** views) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStatus(TF_STATUS* status) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProperty(REFGUID property, ITfProperty** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAppProperty(REFGUID property, ITfReadOnlyProperty** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE TrackProperties(const GUID** properties, ULONG propertyCount,
                                                      const GUID** appProperties, ULONG appPropertyCount,
                                                      ITfReadOnlyProperty** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumProperties(IEnumTfProperties** properties) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDocumentMgr(ITfDocumentMgr** documentMgr) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateRangeBackup(TfEditCookie cookie, ITfRange* range,
                                                        ITfRangeBackup** backup) = 0;
};

struct ITfSource : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AdviseSink(REFIID riid, IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnadviseSink(DWORD cookie) = 0;
};

struct ITfUIElement : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetDescription(BSTR* description) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGUID(GUID* guid) = 0;
    virtual HRESULT STDMETHODCALLTYPE Show(BOOL show) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsShown(BOOL* shown) = 0;
};

struct ITfUIElementMgr : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE BeginUIElement(ITfUIElement* element, BOOL* show, DWORD* elementId) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateUIElement(DWORD elementId) = 0;
    virtual HRESULT STDMETHODCALLTYPE EndUIElement(DWORD elementId) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUIElement(DWORD elementId, ITfUIElement** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumUIElements(IEnumTfUIElements** elements) = 0;
};

struct ITfUIElementSink : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE BeginUIElement(DWORD elementId, BOOL* show) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateUIElement(DWORD elementId) = 0;
    virtual HRESULT STDMETHODCALLTYPE EndUIElement(DWORD elementId) = 0;
};

struct ITfReadingInformationUIElement : public ITfUIElement {
    virtual HRESULT STDMETHODCALLTYPE GetUpdatedFlags(DWORD* flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetContext(ITfContext** context) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetString(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMaxReadingStringLength(UINT* length) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetErrorIndex(UINT* index) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsVerticalOrderPreferred(BOOL* vertical) = 0;
};

struct ITfCandidateListUIElement : public ITfUIElement {
    virtual HRESULT STDMETHODCALLTYPE GetUpdatedFlags(DWORD* flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDocumentMgr(ITfDocumentMgr** documentMgr) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCount(UINT* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSelection(UINT* index) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetString(UINT index, BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPageIndex(UINT* pageIndices, UINT size, UINT* pageCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPageIndex(UINT* pageIndices, UINT pageCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPage(UINT* page) = 0;
};

struct ITfInputProcessorProfiles : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Register(REFCLSID clsid) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unregister(REFCLSID clsid) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddLanguageProfile(REFCLSID clsid, LANGID langid, REFGUID profile,
                                                         const WCHAR* description, ULONG descriptionLength,
                                                         const WCHAR* iconFile, ULONG iconFileLength,
                                                         UINT iconIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveLanguageProfile(REFCLSID clsid, LANGID langid, REFGUID profile) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumInputProcessorInfo(IEnumGUID** processors) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDefaultLanguageProfile(LANGID langid, REFGUID category, CLSID* clsid,
                                                                GUID* profile) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDefaultLanguageProfile(LANGID langid, REFCLSID clsid, REFGUID profile) = 0;
    virtual HRESULT STDMETHODCALLTYPE ActivateLanguageProfile(REFCLSID clsid, LANGID langid, REFGUID profile) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetActiveLanguageProfile(REFCLSID clsid, LANGID* langid, GUID* profile) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLanguageProfileDescription(REFCLSID clsid, LANGID langid, REFGUID profile,
                                                                    BSTR* description) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentLanguage(LANGID* langid) = 0;
    virtual HRESULT STDMETHODCALLTYPE ChangeCurrentLanguage(LANGID langid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLanguageList(LANGID** langids, ULONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumLanguageProfiles(LANGID langid, IEnumTfLanguageProfiles** profiles) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnableLanguageProfile(REFCLSID clsid, LANGID langid, REFGUID profile,
                                                            BOOL enable) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsEnabledLanguageProfile(REFCLSID clsid, LANGID langid, REFGUID profile,
                                                               BOOL* enabled) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnableLanguageProfileByDefault(REFCLSID clsid, LANGID langid, REFGUID profile,
                                                                     BOOL enable) = 0;
    virtual HRESULT STDMETHODCALLTYPE SubstituteKeyboardLayout(REFCLSID clsid, LANGID langid, REFGUID profile,
                                                               HKL layout) = 0;
};

struct ITfInputProcessorProfileMgr : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ActivateProfile(DWORD profileType, LANGID langid, REFCLSID clsid,
                                                      REFGUID profile, HKL layout, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeactivateProfile(DWORD profileType, LANGID langid, REFCLSID clsid,
                                                        REFGUID profile, HKL layout, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProfile(DWORD profileType, LANGID langid, REFCLSID clsid, REFGUID profile,
                                                 HKL layout, TF_INPUTPROCESSORPROFILE* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumProfiles(LANGID langid, IEnumTfInputProcessorProfiles** profiles) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseInputProcessor(REFCLSID clsid, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE RegisterProfile(REFCLSID clsid, LANGID langid, REFGUID profile,
                                                      const WCHAR* description, ULONG descriptionLength,
                                                      const WCHAR* iconFile, ULONG iconFileLength, UINT iconIndex,
                                                      HKL substitute, DWORD preferredLayout, BOOL enabledByDefault,
                                                      DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnregisterProfile(REFCLSID clsid, LANGID langid, REFGUID profile,
                                                        DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetActiveProfile(REFGUID category, TF_INPUTPROCESSORPROFILE* profile) = 0;
};

struct ITfInputProcessorProfileActivationSink : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnActivated(DWORD profileType, LANGID langid, REFCLSID clsid, REFGUID category,
                                                  REFGUID profile, HKL layout, DWORD flags) = 0;
};

struct ITfCompartment : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetValue(TfClientId clientId, const VARIANT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetValue(VARIANT* value) = 0;
};

struct ITfCompartmentMgr : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCompartment(REFGUID guid, ITfCompartment** compartment) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearCompartment(TfClientId clientId, REFGUID guid) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumCompartments(IEnumGUID** compartments) = 0;
};

struct ITfCompartmentEventSink : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnChange(REFGUID guid) = 0;
};

struct ITfLangBarMgr : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AdviseEventSink(ITfLangBarEventSink* sink, HWND window, DWORD flags,
                                                      DWORD* cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnadviseEventSink(DWORD cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetThreadMarshalInterface(DWORD threadId, DWORD type, REFIID riid,
                                                                IUnknown** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetThreadLangBarItemMgr(DWORD threadId, ITfLangBarItemMgr** itemMgr,
                                                              DWORD* threadIdOut) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInputProcessorProfiles(DWORD threadId, ITfInputProcessorProfiles** profiles,
                                                                DWORD* threadIdOut) = 0;
    virtual HRESULT STDMETHODCALLTYPE RestoreLastFocus(DWORD* threadId, BOOL previous) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetModalInput(ITfLangBarEventSink* sink, DWORD threadId, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowFloating(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetShowFloatingStatus(DWORD* flags) = 0;
};

WIN32_DEFINE_INTERFACE_ID(ITfThreadMgr, 0xaa80e801, 0x2021, 0x11d2, 0x93, 0xe0, 0x00, 0x60, 0xb0, 0x67, 0xb8, 0x6e);
WIN32_DEFINE_INTERFACE_ID(ITfThreadMgrEx, 0x3e90ade3, 0x7594, 0x4cb0, 0xbb, 0x58, 0x69, 0x62, 0x8f, 0x5f, 0x45, 0x8c);
WIN32_DEFINE_INTERFACE_ID(ITfDocumentMgr, 0xaa80e7f4, 0x2021, 0x11d2, 0x93, 0xe0, 0x00, 0x60, 0xb0, 0x67, 0xb8, 0x6e);
WIN32_DEFINE_INTERFACE_ID(ITfContext, 0xaa80e7fd, 0x2021, 0x11d2, 0x93, 0xe0, 0x00, 0x60, 0xb0, 0x67, 0xb8, 0x6e);
WIN32_DEFINE_INTERFACE_ID(ITfSource, 0x4ea48a35, 0x60ae, 0x446f, 0x8f, 0xd6, 0xe6, 0xa8, 0xd8, 0x24, 0x59, 0xf7);
WIN32_DEFINE_INTERFACE_ID(ITfUIElementMgr, 0xea1ea135, 0x19df, 0x11d7, 0xa6, 0xd2, 0x00, 0x06, 0x5b, 0x84, 0x43, 0x5c);
WIN32_DEFINE_INTERFACE_ID(ITfUIElementSink, 0xea1ea136, 0x19df, 0x11d7, 0xa6, 0xd2, 0x00, 0x06, 0x5b, 0x84, 0x43, 0x5c);
WIN32_DEFINE_INTERFACE_ID(ITfUIElement, 0xea1ea137, 0x19df, 0x11d7, 0xa6, 0xd2, 0x00, 0x06, 0x5b, 0x84, 0x43, 0x5c);
WIN32_DEFINE_INTERFACE_ID(ITfCandidateListUIElement, 0xea1ea138, 0x19df, 0x11d7, 0xa6, 0xd2, 0x00, 0x06, 0x5b, 0x84,
                          0x43, 0x5c);
WIN32_DEFINE_INTERFACE_ID(ITfReadingInformationUIElement, 0xea1ea139, 0x19df, 0x11d7, 0xa6, 0xd2, 0x00, 0x06, 0x5b,
                          0x84, 0x43, 0x5c);
WIN32_DEFINE_INTERFACE_ID(ITfInputProcessorProfiles, 0x1f02b6c5, 0x7842, 0x4ee6, 0x8a, 0x0b, 0x9a, 0x24, 0x18, 0x3a,
                          0x95, 0xca);
WIN32_DEFINE_INTERFACE_ID(ITfInputProcessorProfileMgr, 0x71c6e74c, 0x0f28, 0x11d8, 0xa8, 0x2a, 0x00, 0x06, 0x5b, 0x84,
                          0x43, 0x5c);
WIN32_DEFINE_INTERFACE_ID(ITfInputProcessorProfileActivationSink, 0x71c6e74e, 0x0f28, 0x11d8, 0xa8, 0x2a, 0x00, 0x06,
                          0x5b, 0x84, 0x43, 0x5c);
WIN32_DEFINE_INTERFACE_ID(ITfCompartmentMgr, 0x7dcf57ac, 0x18ad, 0x438b, 0x82, 0x4d, 0x97, 0x9b, 0xff, 0xb7, 0x4b, 0x7c);
WIN32_DEFINE_INTERFACE_ID(ITfCompartment, 0xbb08f7a9, 0x607a, 0x4384, 0x86, 0x23, 0x05, 0x68, 0x92, 0xb6, 0x43, 0x71);
WIN32_DEFINE_INTERFACE_ID(ITfCompartmentEventSink, 0x743abd5f, 0xf26d, 0x48df, 0x8c, 0xc5, 0x23, 0x84, 0x92, 0x41,
                          0x9b, 0x64);
WIN32_DEFINE_INTERFACE_ID(ITfLangBarMgr, 0x87955690, 0xe627, 0x11d2, 0x8d, 0xdb, 0x00, 0x10, 0x5a, 0x27, 0x99, 0xb5);

// The framework's classes, its keyboard category and the compartments of the keyboard's state.
#define TESSERA_TSF_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
    inline constexpr GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}
TESSERA_TSF_GUID(CLSID_TF_ThreadMgr, 0x529a9e6b, 0x6587, 0x4f23, 0xab, 0x9e, 0x9c, 0x7d, 0x68, 0x3e, 0x3c, 0x50);
TESSERA_TSF_GUID(CLSID_TF_InputProcessorProfiles, 0x33c53a50, 0xf456, 0x4884, 0xb0, 0x49, 0x85, 0xfd, 0x64, 0x3e, 0xcf,
                 0xed);
TESSERA_TSF_GUID(CLSID_TF_LangBarMgr, 0xebb08c45, 0x6c4a, 0x4fdc, 0xae, 0x53, 0x4e, 0xb8, 0xc4, 0xc7, 0xdb, 0x8e);
TESSERA_TSF_GUID(GUID_TFCAT_TIP_KEYBOARD, 0x34745c63, 0xb2f0, 0x4784, 0x8b, 0x67, 0x5e, 0x12, 0xc8, 0x70, 0x1a, 0x31);
TESSERA_TSF_GUID(GUID_COMPARTMENT_KEYBOARD_OPENCLOSE, 0x58273aad, 0x01bb, 0x4164, 0x95, 0xc6, 0x75, 0x5b, 0xa0, 0xb5,
                 0x16, 0x2d);
TESSERA_TSF_GUID(GUID_COMPARTMENT_KEYBOARD_INPUTMODE_CONVERSION, 0xccf05dd8, 0x4a87, 0x11d7, 0xa6, 0xe2, 0x00, 0x06,
                 0x5b, 0x84, 0x43, 0x5c);
#undef TESSERA_TSF_GUID
