// FormatMessage: system messages for Win32 codes and HRESULTs, inserts from a va_list or an
// array, allocated buffers, widths, and the documented failures.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdarg>
#include <string>

namespace {

std::wstring systemText(DWORD code, DWORD flags = 0) {
    wchar_t buffer[512];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | flags, nullptr,
                                        code, 0, buffer, 512, nullptr);
    return length ? std::wstring(buffer, length) : L"<" + std::to_wstring(GetLastError()) + L">";
}

// FormatMessage from a string with the inserts passed as this function's own arguments.
std::wstring fromString(LPCWSTR format, ...) {
    va_list arguments;
    va_start(arguments, format);
    wchar_t buffer[256];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_STRING, format, 0, 0, buffer, 256, &arguments);
    va_end(arguments);
    return length ? std::wstring(buffer, length) : L"<" + std::to_wstring(GetLastError()) + L">";
}

TEST(FormatMessageTest, SystemCodesHaveTheirDocumentedMessages) {
    const struct {
        DWORD code;
        const wchar_t* text;
    } cases[] = {
        {ERROR_SUCCESS, L"The operation completed successfully.\r\n"},
        {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified.\r\n"},
        {ERROR_ACCESS_DENIED, L"Access is denied.\r\n"},
        {static_cast<DWORD>(E_FAIL), L"Unspecified error\r\n"},
        {static_cast<DWORD>(E_NOINTERFACE), L"No such interface supported\r\n"},
        {static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)), L"The system cannot find the path specified.\r\n"},
        {static_cast<DWORD>(DXGI_ERROR_UNSUPPORTED),
         L"The specified device interface or feature level is not supported on this system.\r\n"},
        {static_cast<DWORD>(D3D11_ERROR_FILE_NOT_FOUND), L"The file was not found.\r\n"},
        // An insert of a system message stays as written when inserts are ignored.
        {ERROR_BAD_EXE_FORMAT, L"%1 is not a valid Win32 application.\r\n"},
        {0x2000FFFFu, L"<317>"},
        // From each family of the table, whatever form its documentation takes.
        {ERROR_AUTODATASEG_EXCEEDS_64k, L"The operating system cannot run this application program.\r\n"},
        {ERROR_DS_COMPARE_FALSE, L"The compare response was false.\r\n"},
        {static_cast<DWORD>(XACT_E_ABORTED), L"The transaction has already been aborted.\r\n"},
        {static_cast<DWORD>(DWRITE_E_FILEFORMAT), L"Indicates an error in an input file such as a font file.\r\n"},
        {static_cast<DWORD>(D2DERR_CYCLIC_GRAPH), L"There was a cycle in the graph.\r\n"},
        {static_cast<DWORD>(DXGI_STATUS_OCCLUDED), L"The Present operation was invisible to the user.\r\n"},
        // A name for another family's code shows that code's message.
        {static_cast<DWORD>(D2DERR_INSUFFICIENT_BUFFER), L"The data area passed to a system call is too small.\r\n"},
        {static_cast<DWORD>(WINCODEC_ERR_ABORTED), L"Operation aborted\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(systemText(c.code), c.text) << std::hex << c.code;
    EXPECT_EQ(systemText(ERROR_FILE_NOT_FOUND, FORMAT_MESSAGE_MAX_WIDTH_MASK), L"The system cannot find the file specified.");

    wchar_t buffer[64];
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED,
                             MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), buffer, 64, nullptr),
              19u);
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, MAKELANGID(0x07, 0x01), buffer,
                             64, nullptr),
              0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, buffer, 19, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE, nullptr, ERROR_ACCESS_DENIED, 0, buffer, 64, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(FormatMessageW(0, nullptr, ERROR_ACCESS_DENIED, 0, buffer, 64, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(FormatMessageTest, InsertsAndEscapesExpand) {
    EXPECT_EQ(fromString(L"%1 has %2!d! items", L"List", 3), L"List has 3 items");
    EXPECT_EQ(fromString(L"%2!s! before %1!04x!", 0x2a, L"second"), L"second before 002a");
    EXPECT_EQ(fromString(L"%1!I64u! and %1!I64u!", 12345678901234ULL), L"12345678901234 and 12345678901234");
    EXPECT_EQ(fromString(L"%1!-5s!|%2!c!|", L"ab", L'z'), L"ab   |z|");
    EXPECT_EQ(fromString(L"100%% done%n%.%!% "), L"100% done\r\n.! ");
    EXPECT_EQ(fromString(L"cut%0here"), L"cut");
    EXPECT_EQ(fromString(L"%1!f!", 1.0), L"<87>") << "floating point is not a FormatMessage conversion";
    EXPECT_EQ(fromString(L"%1!s", L"x"), L"<87>");

    const DWORD_PTR array[] = {reinterpret_cast<DWORD_PTR>(L"array"), 7};
    wchar_t buffer[64];
    ASSERT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, L"%1: %2!u!", 0, 0, buffer, 64,
                             reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(array))),
              0u);
    EXPECT_EQ(std::wstring(buffer), L"array: 7");
    ASSERT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_IGNORE_INSERTS, L"keep %1 and %2!d!", 0, 0,
                             buffer, 64, nullptr),
              0u);
    EXPECT_EQ(std::wstring(buffer), L"keep %1 and %2!d!");
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING, L"needs %1", 0, 0, buffer, 64, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(FormatMessageTest, AllocatedBuffersNarrowFormsAndWidths) {
    LPWSTR allocated = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(E_OUTOFMEMORY), 0,
                                        reinterpret_cast<LPWSTR>(&allocated), 0, nullptr);
    ASSERT_NE(allocated, nullptr);
    EXPECT_EQ(std::wstring(allocated), L"Not enough memory resources are available to complete this operation.\r\n");
    EXPECT_EQ(length, std::wcslen(allocated));
    EXPECT_GE(LocalSize(allocated), (length + 1) * sizeof(wchar_t));
    EXPECT_EQ(LocalFree(allocated), nullptr);

    char narrow[128];
    ASSERT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_INVALID_HANDLE, 0, narrow, 128, nullptr), 24u);
    EXPECT_STREQ(narrow, "The handle is invalid.\r\n");

    wchar_t wrapped[128];
    ASSERT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | 20, nullptr,
                             ERROR_SHARING_VIOLATION, 0, wrapped, 128, nullptr),
              0u);
    for (const wchar_t* line = wrapped; *line;) {
        const wchar_t* end = std::wcsstr(line, L"\r\n");
        const std::size_t width = end ? static_cast<std::size_t>(end - line) : std::wcslen(line);
        EXPECT_LE(width, 21u) << std::wstring(line, width);
        line = end ? end + 2 : line + width;
    }
    // %n breaks survive a width that drops the message's own.
    ASSERT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_MAX_WIDTH_MASK, L"one\r\ntwo%nthree", 0, 0,
                             wrapped, 128, nullptr),
              0u);
    EXPECT_EQ(std::wstring(wrapped), L"one two\r\nthree");

    EXPECT_EQ(LocalFree(reinterpret_cast<HLOCAL>(std::uintptr_t{0x1000})), reinterpret_cast<HLOCAL>(std::uintptr_t{0x1000}));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace

namespace {

TEST(ErrorCodesTest, HresultMacrosAgreeWithTheTable) {
    EXPECT_EQ(MAKE_DXGI_HRESULT(4), DXGI_ERROR_UNSUPPORTED);
    EXPECT_EQ(MAKE_DXGI_STATUS(1), DXGI_STATUS_OCCLUDED);
    EXPECT_EQ(MAKE_D3D11_HRESULT(2), D3D11_ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(MAKE_WINCODECHR_ERR(0xF07), WINCODEC_ERR_UNKNOWNIMAGEFORMAT);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER), E_INVALIDARG);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER), D2DERR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(D2DERR_UNSUPPORTED_PIXEL_FORMAT, WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT);
    EXPECT_EQ(WINCODEC_ERR_ABORTED, E_ABORT);
    EXPECT_EQ(_HRESULT_TYPEDEF_(0x80004005L), E_FAIL);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), E_ACCESSDENIED);
    EXPECT_EQ(HRESULT_FACILITY(DXGI_ERROR_INVALID_CALL), FACILITY_DXGI);
    EXPECT_EQ(HRESULT_CODE(E_OUTOFMEMORY), ERROR_OUTOFMEMORY);
    EXPECT_TRUE(IS_ERROR(E_FAIL));
    EXPECT_FALSE(IS_ERROR(DXGI_STATUS_OCCLUDED));
}

// The range markers that error-string tables switch on: each family's block holds its codes, and
// a code that shares a marker's value keeps its own message.
TEST(ErrorCodesTest, RangeMarkersBracketTheirFamilies) {
    const struct {
        const char* family;
        long first;
        long code;
        long last;
    } ranges[] = {
        {"OLE", OLE_E_FIRST, OLE_E_OLEVERB, OLE_E_LAST},
        {"drag and drop", DRAGDROP_E_FIRST, DRAGDROP_E_INVALIDHWND, DRAGDROP_E_LAST},
        {"class factory", CLASSFACTORY_E_FIRST, CLASS_E_NOAGGREGATION, CLASSFACTORY_E_LAST},
        {"OLE, success", OLE_S_FIRST, OLE_S_USEREG, OLE_S_LAST},
        {"marshalling", MARSHAL_E_FIRST, MARSHAL_E_FIRST, MARSHAL_E_LAST},
        {"marshalling, success", MARSHAL_S_FIRST, MARSHAL_S_FIRST, MARSHAL_S_LAST},
        {"data", DATA_E_FIRST, DATA_E_FIRST, DATA_E_LAST},
        {"view", VIEW_E_FIRST, VIEW_E_DRAW, VIEW_E_LAST},
        {"registry", REGDB_E_FIRST, REGDB_E_CLASSNOTREG, REGDB_E_LAST},
        {"categories", CAT_E_FIRST, CAT_E_CATIDNOEXIST, CAT_E_LAST},
        {"class store", CS_E_FIRST, CS_E_FIRST, CS_E_LAST},
        {"cache", CACHE_E_FIRST, CACHE_E_NOCACHE_UPDATED, CACHE_E_LAST},
        {"OLE objects", OLEOBJ_E_FIRST, OLEOBJ_E_NOVERBS, OLEOBJ_E_LAST},
        {"OLE objects, success", OLEOBJ_S_FIRST, OLEOBJ_S_INVALIDVERB, OLEOBJ_S_LAST},
        {"client sites", CLIENTSITE_E_FIRST, CLIENTSITE_E_FIRST, CLIENTSITE_E_LAST},
        {"in place", INPLACE_E_FIRST, INPLACE_E_NOTUNDOABLE, INPLACE_E_LAST},
        {"enumerators", ENUM_E_FIRST, ENUM_E_FIRST, ENUM_E_LAST},
        {"OLE 1 conversion", CONVERT10_E_FIRST, CONVERT10_E_OLESTREAM_GET, CONVERT10_E_LAST},
        {"clipboard", CLIPBRD_E_FIRST, CLIPBRD_E_CANT_OPEN, CLIPBRD_E_LAST},
        {"monikers", MK_E_FIRST, MK_E_SYNTAX, MK_E_LAST},
        {"monikers, success", MK_S_FIRST, MK_S_ME, MK_S_LAST},
        {"events", EVENT_E_FIRST, EVENT_E_ALL_SUBSCRIBERS_FAILED, EVENT_E_LAST},
        {"contexts", CONTEXT_E_FIRST, CONTEXT_E_NOCONTEXT, CONTEXT_E_LAST},
        {"DNS packets", DNS_ERROR_PACKET_FMT_BASE, DNS_ERROR_BAD_PACKET, DNS_ERROR_GENERAL_API_BASE},
        {"DNS response codes", DNS_ERROR_RESPONSE_CODES_BASE, DNS_ERROR_RCODE_SERVER_FAILURE, DNS_ERROR_PACKET_FMT_BASE},
        {"DNS zones", DNS_ERROR_ZONE_BASE, DNS_ERROR_INVALID_ZONE_TYPE, DNS_ERROR_DATAFILE_BASE},
        {"DNS data files", DNS_ERROR_DATAFILE_BASE, DNS_ERROR_DATAFILE_OPEN_FAILURE, DNS_ERROR_DATABASE_BASE},
        {"DNS secure updates", DNS_ERROR_SECURE_BASE, DNS_ERROR_SECURE_BASE, DNS_ERROR_SETUP_BASE},
    };
    for (const auto& range : ranges) {
        EXPECT_LE(range.first, range.code) << range.family;
        EXPECT_LE(range.code, range.last) << range.family;
        // Error blocks and success blocks each stay on their side of zero.
        EXPECT_EQ(range.first < 0, range.last < 0) << range.family;
    }
    EXPECT_EQ(CACHE_E_FIRST, CACHE_E_NOCACHE_UPDATED);
    EXPECT_EQ(systemText(static_cast<DWORD>(CACHE_E_FIRST)), systemText(static_cast<DWORD>(CACHE_E_NOCACHE_UPDATED)));
    EXPECT_EQ(systemText(static_cast<DWORD>(OLE_E_FIRST)), L"Invalid OLEVERB structure\r\n");
    EXPECT_EQ(SEC_E_NOT_SUPPORTED, SEC_E_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(SEC_E_NO_SPM, SEC_E_INTERNAL_ERROR);
    EXPECT_EQ(NTE_OP_OK, ERROR_SUCCESS);
    EXPECT_EQ(WSAEINTR, WSABASEERR + 4);
    EXPECT_EQ(DNS_ERROR_MASK, DNS_ERROR_RESPONSE_CODES_BASE);
}

}  // namespace
