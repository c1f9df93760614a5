/*
 * Decides whether a message passes a pair of allow and deny lists, and converts those lists from
 * and to the D3D11 filter structures. Incoming lists are copied, so the caller's arrays are not
 * needed after add. copyOut writes the structure and all six lists into one block, sized by bytes
 * and filled by write, which must agree on what is written.
 */
#include "d3d11/debug/message_filter.h"

#include <algorithm>
#include <cstring>

namespace platform::d3d11 {
namespace {

template <typename T>
bool contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <typename T>
char* writeList(const std::vector<T>& list, T** pointer, UINT* count, char* cursor) {
    *count = UINT(list.size());
    *pointer = list.empty() ? nullptr : reinterpret_cast<T*>(cursor);
    if (!list.empty()) std::memcpy(cursor, list.data(), list.size() * sizeof(T));
    return cursor + list.size() * sizeof(T);
}

}  // namespace

bool MessageFilter::passes(D3D11_MESSAGE_CATEGORY category, D3D11_MESSAGE_SEVERITY severity,
                           D3D11_MESSAGE_ID id) const {
    // An empty allow list does not restrict its kind, while a filled one must contain the value.
    // An empty filter therefore passes everything.
    if (!allow.categories.empty() && !contains(allow.categories, category)) return false;
    if (!allow.severities.empty() && !contains(allow.severities, severity)) return false;
    if (!allow.ids.empty() && !contains(allow.ids, id)) return false;
    // Deny wins over allow. With ERROR allowed and identifier 5 denied, an ERROR with identifier 6
    // passes, an ERROR with 5 does not, and a WARNING has already failed above.
    return !contains(deny.categories, category) && !contains(deny.severities, severity) && !contains(deny.ids, id);
}

bool MessageFilter::valid(const D3D11_INFO_QUEUE_FILTER_DESC& desc) {
    // A null list is accepted only with a count of 0.
    return (desc.NumCategories == 0 || desc.pCategoryList) && (desc.NumSeverities == 0 || desc.pSeverityList) &&
           (desc.NumIDs == 0 || desc.pIDList);
}

void MessageFilter::append(Lists& lists, const D3D11_INFO_QUEUE_FILTER_DESC& desc) {
    // New entries join the existing ones. Repeats are kept; they do not change what passes, but
    // they do take space in copyOut.
    lists.categories.insert(lists.categories.end(), desc.pCategoryList, desc.pCategoryList + desc.NumCategories);
    lists.severities.insert(lists.severities.end(), desc.pSeverityList, desc.pSeverityList + desc.NumSeverities);
    lists.ids.insert(lists.ids.end(), desc.pIDList, desc.pIDList + desc.NumIDs);
}

bool MessageFilter::add(const D3D11_INFO_QUEUE_FILTER& filter) {
    // Both halves are checked before either is appended, so a rejected filter changes nothing.
    if (!valid(filter.AllowList) || !valid(filter.DenyList)) return false;
    append(allow, filter.AllowList);
    append(deny, filter.DenyList);
    return true;
}

SIZE_T MessageFilter::Lists::bytes() const {
    return categories.size() * sizeof(D3D11_MESSAGE_CATEGORY) + severities.size() * sizeof(D3D11_MESSAGE_SEVERITY) +
           ids.size() * sizeof(D3D11_MESSAGE_ID);
}

char* MessageFilter::Lists::write(D3D11_INFO_QUEUE_FILTER_DESC& desc, char* cursor) const {
    cursor = writeList(categories, &desc.pCategoryList, &desc.NumCategories, cursor);
    cursor = writeList(severities, &desc.pSeverityList, &desc.NumSeverities, cursor);
    return writeList(ids, &desc.pIDList, &desc.NumIDs, cursor);
}

HRESULT MessageFilter::copyOut(D3D11_INFO_QUEUE_FILTER* filter, SIZE_T* byteLength) const {
    if (!byteLength) return E_INVALIDARG;
    const SIZE_T needed = sizeof(D3D11_INFO_QUEUE_FILTER) + allow.bytes() + deny.bytes();
    if (!filter) {
        *byteLength = needed;
        return S_OK;
    }
    // The length is not updated on this failure; a call with a null filter reports it.
    if (*byteLength < needed) return E_INVALIDARG;
    *filter = D3D11_INFO_QUEUE_FILTER{};
    // The lists follow the structure, allow before deny, and its pointers lead into this same
    // block, so a bytewise copy elsewhere would still point here.
    char* cursor = reinterpret_cast<char*>(filter + 1);
    cursor = allow.write(filter->AllowList, cursor);
    deny.write(filter->DenyList, cursor);
    *byteLength = needed;
    return S_OK;
}

}  // namespace platform::d3d11
