// One entry of an info queue's storage or retrieval filter stack: allow and deny lists of
// categories, severities and message identifiers.
#pragma once

#include <d3d11.h>

#include <vector>

namespace platform::d3d11 {

class MessageFilter {
public:
    // A message passes when every non-empty allow list names it and no deny list does.
    bool passes(D3D11_MESSAGE_CATEGORY category, D3D11_MESSAGE_SEVERITY severity, D3D11_MESSAGE_ID id) const;

    // Adds the filter's entries to these lists; false (and nothing added) when a list is
    // counted but missing.
    bool add(const D3D11_INFO_QUEUE_FILTER& filter);

    // The two-call protocol of GetStorageFilter and GetRetrievalFilter: the filter and its lists
    // in one block of *byteLength bytes, the lists after the structure.
    HRESULT copyOut(D3D11_INFO_QUEUE_FILTER* filter, SIZE_T* byteLength) const;

private:
    struct Lists {
        std::vector<D3D11_MESSAGE_CATEGORY> categories;
        std::vector<D3D11_MESSAGE_SEVERITY> severities;
        std::vector<D3D11_MESSAGE_ID> ids;
        SIZE_T bytes() const;
        // Writes the lists at cursor and points desc at them; returns the cursor after them.
        char* write(D3D11_INFO_QUEUE_FILTER_DESC& desc, char* cursor) const;
    };
    static bool valid(const D3D11_INFO_QUEUE_FILTER_DESC& desc);
    static void append(Lists& lists, const D3D11_INFO_QUEUE_FILTER_DESC& desc);

    Lists allow;
    Lists deny;
};

}  // namespace platform::d3d11
