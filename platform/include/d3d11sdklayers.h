// The Direct3D 11 debug layer interfaces: ID3D11Debug and the ID3D11InfoQueue that stores the
// layer's messages. A device answers them only when created with D3D11_CREATE_DEVICE_DEBUG.
#pragma once

#include "windows.h"

struct ID3D11DeviceContext;
struct IDXGISwapChain;

#define D3D11_DEBUG_FEATURE_FLUSH_PER_RENDER_OP 0x1
#define D3D11_DEBUG_FEATURE_FINISH_PER_RENDER_OP 0x2
#define D3D11_DEBUG_FEATURE_PRESENT_PER_RENDER_OP 0x4
#define D3D11_DEBUG_FEATURE_ALWAYS_DISCARD_OFFERED_RESOURCE 0x8
#define D3D11_DEBUG_FEATURE_NEVER_DISCARD_OFFERED_RESOURCE 0x10
#define D3D11_DEBUG_FEATURE_AVOID_BEHAVIOR_CHANGING_DEBUG_AIDS 0x40
#define D3D11_DEBUG_FEATURE_DISABLE_TILED_RESOURCE_MAPPING_TRACKING_AND_VALIDATION 0x80

typedef enum D3D11_RLDO_FLAGS : int {
    D3D11_RLDO_SUMMARY = 0x1,
    D3D11_RLDO_DETAIL = 0x2,
    D3D11_RLDO_IGNORE_INTERNAL = 0x4
} D3D11_RLDO_FLAGS;

struct ID3D11Debug : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFeatureMask(UINT Mask) = 0;
    virtual UINT STDMETHODCALLTYPE GetFeatureMask() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPresentPerRenderOpDelay(UINT Milliseconds) = 0;
    virtual UINT STDMETHODCALLTYPE GetPresentPerRenderOpDelay() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSwapChain(IDXGISwapChain* pSwapChain) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSwapChain(IDXGISwapChain** ppSwapChain) = 0;
    virtual HRESULT STDMETHODCALLTYPE ValidateContext(ID3D11DeviceContext* pContext) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReportLiveDeviceObjects(D3D11_RLDO_FLAGS Flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE ValidateContextForDispatch(ID3D11DeviceContext* pContext) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11Debug, 0x79cf2233, 0x7536, 0x4948, 0x9d, 0x36, 0x1e, 0x46, 0x92, 0xdc, 0x57, 0x60);

typedef enum D3D11_MESSAGE_CATEGORY : int {
    D3D11_MESSAGE_CATEGORY_APPLICATION_DEFINED = 0,
    D3D11_MESSAGE_CATEGORY_MISCELLANEOUS,
    D3D11_MESSAGE_CATEGORY_INITIALIZATION,
    D3D11_MESSAGE_CATEGORY_CLEANUP,
    D3D11_MESSAGE_CATEGORY_COMPILATION,
    D3D11_MESSAGE_CATEGORY_STATE_CREATION,
    D3D11_MESSAGE_CATEGORY_STATE_SETTING,
    D3D11_MESSAGE_CATEGORY_STATE_GETTING,
    D3D11_MESSAGE_CATEGORY_RESOURCE_MANIPULATION,
    D3D11_MESSAGE_CATEGORY_EXECUTION,
    D3D11_MESSAGE_CATEGORY_SHADER
} D3D11_MESSAGE_CATEGORY;

typedef enum D3D11_MESSAGE_SEVERITY : int {
    D3D11_MESSAGE_SEVERITY_CORRUPTION = 0,
    D3D11_MESSAGE_SEVERITY_ERROR,
    D3D11_MESSAGE_SEVERITY_WARNING,
    D3D11_MESSAGE_SEVERITY_INFO,
    D3D11_MESSAGE_SEVERITY_MESSAGE
} D3D11_MESSAGE_SEVERITY;

// The identifiers programs name in their message filters and break settings, with Windows'
// values. The layer reports rules Windows has no identifier for under identifiers of its own,
// above every range declared here.
typedef enum D3D11_MESSAGE_ID : int {
    D3D11_MESSAGE_ID_UNKNOWN = 0,
    D3D11_MESSAGE_ID_STRING_FROM_APPLICATION = 11,
    D3D11_MESSAGE_ID_SETPRIVATEDATA_CHANGINGPARAMS = 55,
    D3D11_MESSAGE_ID_D3D11_MESSAGES_START = 0x100000
} D3D11_MESSAGE_ID;

typedef struct D3D11_MESSAGE {
    D3D11_MESSAGE_CATEGORY Category;
    D3D11_MESSAGE_SEVERITY Severity;
    D3D11_MESSAGE_ID ID;
    const char* pDescription;
    SIZE_T DescriptionByteLength;
} D3D11_MESSAGE;

typedef struct D3D11_INFO_QUEUE_FILTER_DESC {
    UINT NumCategories;
    D3D11_MESSAGE_CATEGORY* pCategoryList;
    UINT NumSeverities;
    D3D11_MESSAGE_SEVERITY* pSeverityList;
    UINT NumIDs;
    D3D11_MESSAGE_ID* pIDList;
} D3D11_INFO_QUEUE_FILTER_DESC;

typedef struct D3D11_INFO_QUEUE_FILTER {
    D3D11_INFO_QUEUE_FILTER_DESC AllowList;
    D3D11_INFO_QUEUE_FILTER_DESC DenyList;
} D3D11_INFO_QUEUE_FILTER;

#define D3D11_INFO_QUEUE_DEFAULT_MESSAGE_COUNT_LIMIT 1024

struct ID3D11InfoQueue : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetMessageCountLimit(UINT64 MessageCountLimit) = 0;
    virtual void STDMETHODCALLTYPE ClearStoredMessages() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMessage(UINT64 MessageIndex, D3D11_MESSAGE* pMessage,
                                                 SIZE_T* pMessageByteLength) = 0;
    virtual UINT64 STDMETHODCALLTYPE GetNumMessagesAllowedByStorageFilter() = 0;
    virtual UINT64 STDMETHODCALLTYPE GetNumMessagesDeniedByStorageFilter() = 0;
    virtual UINT64 STDMETHODCALLTYPE GetNumStoredMessages() = 0;
    virtual UINT64 STDMETHODCALLTYPE GetNumStoredMessagesAllowedByRetrievalFilter() = 0;
    virtual UINT64 STDMETHODCALLTYPE GetNumMessagesDiscardedByMessageCountLimit() = 0;
    virtual UINT64 STDMETHODCALLTYPE GetMessageCountLimit() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddStorageFilterEntries(D3D11_INFO_QUEUE_FILTER* pFilter) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStorageFilter(D3D11_INFO_QUEUE_FILTER* pFilter,
                                                       SIZE_T* pFilterByteLength) = 0;
    virtual void STDMETHODCALLTYPE ClearStorageFilter() = 0;
    virtual HRESULT STDMETHODCALLTYPE PushEmptyStorageFilter() = 0;
    virtual HRESULT STDMETHODCALLTYPE PushCopyOfStorageFilter() = 0;
    virtual HRESULT STDMETHODCALLTYPE PushStorageFilter(D3D11_INFO_QUEUE_FILTER* pFilter) = 0;
    virtual void STDMETHODCALLTYPE PopStorageFilter() = 0;
    virtual UINT STDMETHODCALLTYPE GetStorageFilterStackSize() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddRetrievalFilterEntries(D3D11_INFO_QUEUE_FILTER* pFilter) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRetrievalFilter(D3D11_INFO_QUEUE_FILTER* pFilter,
                                                         SIZE_T* pFilterByteLength) = 0;
    virtual void STDMETHODCALLTYPE ClearRetrievalFilter() = 0;
    virtual HRESULT STDMETHODCALLTYPE PushEmptyRetrievalFilter() = 0;
    virtual HRESULT STDMETHODCALLTYPE PushCopyOfRetrievalFilter() = 0;
    virtual HRESULT STDMETHODCALLTYPE PushRetrievalFilter(D3D11_INFO_QUEUE_FILTER* pFilter) = 0;
    virtual void STDMETHODCALLTYPE PopRetrievalFilter() = 0;
    virtual UINT STDMETHODCALLTYPE GetRetrievalFilterStackSize() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddMessage(D3D11_MESSAGE_CATEGORY Category, D3D11_MESSAGE_SEVERITY Severity,
                                                 D3D11_MESSAGE_ID ID, LPCSTR pDescription) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddApplicationMessage(D3D11_MESSAGE_SEVERITY Severity, LPCSTR pDescription) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBreakOnCategory(D3D11_MESSAGE_CATEGORY Category, BOOL bEnable) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBreakOnSeverity(D3D11_MESSAGE_SEVERITY Severity, BOOL bEnable) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBreakOnID(D3D11_MESSAGE_ID ID, BOOL bEnable) = 0;
    virtual BOOL STDMETHODCALLTYPE GetBreakOnCategory(D3D11_MESSAGE_CATEGORY Category) = 0;
    virtual BOOL STDMETHODCALLTYPE GetBreakOnSeverity(D3D11_MESSAGE_SEVERITY Severity) = 0;
    virtual BOOL STDMETHODCALLTYPE GetBreakOnID(D3D11_MESSAGE_ID ID) = 0;
    virtual void STDMETHODCALLTYPE SetMuteDebugOutput(BOOL bMute) = 0;
    virtual BOOL STDMETHODCALLTYPE GetMuteDebugOutput() = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11InfoQueue, 0x6543dbb6, 0x1b48, 0x42f5, 0xab, 0x82, 0xe9, 0x7e, 0xc7, 0x43, 0x26,
                          0xf6);
