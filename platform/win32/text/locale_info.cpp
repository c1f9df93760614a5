// GetLocaleInfo for the one locale the layer knows, English (United States) (see winnls.h).
#include <windows.h>

#include <cstring>
#include <optional>
#include <string_view>

#include "win32/text/system_errors.h"

namespace platform::win32 {
namespace {

// The code pages a program reads from the locale are the layer's own: UTF-8.
constexpr const char* kCodePage = "65001";

struct LocaleValue {
    LCTYPE type;
    const char* text;
    // The value LOCALE_RETURN_NUMBER gives, for the numeric entries.
    std::optional<DWORD> number;
};

constexpr LocaleValue kEnglishUnitedStates[] = {
    {LOCALE_ILANGUAGE, "0409", 0x0409},
    {LOCALE_SLANGUAGE, "English (United States)", std::nullopt},
    {LOCALE_SENGLISHDISPLAYNAME, "English (United States)", std::nullopt},
    {LOCALE_SABBREVLANGNAME, "ENU", std::nullopt},
    {LOCALE_SNATIVELANGNAME, "English", std::nullopt},
    {LOCALE_SENGLISHLANGUAGENAME, "English", std::nullopt},
    {LOCALE_ICOUNTRY, "1", 1},
    {LOCALE_IDEFAULTCOUNTRY, "1", 1},
    {LOCALE_SCOUNTRY, "United States", std::nullopt},
    {LOCALE_SNATIVECTRYNAME, "United States", std::nullopt},
    {LOCALE_SENGLISHCOUNTRYNAME, "United States", std::nullopt},
    {LOCALE_SABBREVCTRYNAME, "USA", std::nullopt},
    {LOCALE_IDEFAULTLANGUAGE, "0409", 0x0409},
    {LOCALE_IDEFAULTCODEPAGE, kCodePage, CP_UTF8},
    {LOCALE_IDEFAULTANSICODEPAGE, kCodePage, CP_UTF8},
    {LOCALE_IDEFAULTMACCODEPAGE, kCodePage, CP_UTF8},
    {LOCALE_SLIST, ",", std::nullopt},
    {LOCALE_IMEASURE, "1", 1},
    {LOCALE_SDECIMAL, ".", std::nullopt},
    {LOCALE_STHOUSAND, ",", std::nullopt},
    {LOCALE_SGROUPING, "3;0", std::nullopt},
    {LOCALE_IDIGITS, "2", 2},
    {LOCALE_ILZERO, "1", 1},
    {LOCALE_SNATIVEDIGITS, "0123456789", std::nullopt},
    {LOCALE_SCURRENCY, "$", std::nullopt},
    {LOCALE_SINTLSYMBOL, "USD", std::nullopt},
    {LOCALE_SISO639LANGNAME, "en", std::nullopt},
    {LOCALE_SISO3166CTRYNAME, "US", std::nullopt},
    {LOCALE_SNAME, "en-US", std::nullopt},
};

constexpr LCTYPE kModifiers = LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | LOCALE_RETURN_NUMBER;

bool isKnown(LCID locale) {
    if (SORTIDFROMLCID(locale) != SORT_DEFAULT || (locale >> 20) != 0) return false;
    switch (LANGIDFROMLCID(locale)) {
        case MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US):
        case MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL):
        case MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT):
        case MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT):
        case MAKELANGID(LANG_NEUTRAL, SUBLANG_CUSTOM_DEFAULT): return true;
        default: return false;
    }
}

const LocaleValue* valueOf(LCTYPE type) {
    for (const LocaleValue& value : kEnglishUnitedStates) {
        if (value.type == (type & ~kModifiers)) return &value;
    }
    return nullptr;
}

// Writes a value in the caller's characters: its length with the null when only asked for it,
// else the count written, or 0 with ERROR_INSUFFICIENT_BUFFER.
template <typename Character>
int deliver(LCTYPE type, Character* data, int dataCount) {
    if (dataCount < 0 || (dataCount > 0 && data == nullptr)) return failWith(ERROR_INVALID_PARAMETER, 0);
    const LocaleValue* value = valueOf(type);
    if (value == nullptr) return failWith(ERROR_INVALID_FLAGS, 0);
    if (type & LOCALE_RETURN_NUMBER) {
        if (!value->number) return failWith(ERROR_INVALID_FLAGS, 0);
        constexpr int needed = static_cast<int>((sizeof(DWORD) + sizeof(Character) - 1) / sizeof(Character));
        if (dataCount == 0) return needed;
        if (dataCount < needed) return failWith(ERROR_INSUFFICIENT_BUFFER, 0);
        const DWORD number = *value->number;
        std::memcpy(data, &number, sizeof(number));
        return needed;
    }
    // Every text of the table is ASCII, one character per byte in either width.
    const std::string_view text = value->text;
    const int needed = static_cast<int>(text.size() + 1);
    if (dataCount == 0) return needed;
    if (dataCount < needed) return failWith(ERROR_INSUFFICIENT_BUFFER, 0);
    for (std::size_t i = 0; i < text.size(); ++i) data[i] = static_cast<Character>(text[i]);
    data[text.size()] = 0;
    return needed;
}

bool namesKnownLocale(LPCWSTR name) {
    if (name == LOCALE_NAME_USER_DEFAULT) return true;
    const std::wstring_view given = name;
    return given == L"en-US" || given == LOCALE_NAME_SYSTEM_DEFAULT;
}

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;

int WINAPI GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int dataCount) {
    if (!isKnown(locale)) return failWith(ERROR_INVALID_PARAMETER, 0);
    return deliver(type, data, dataCount);
}

int WINAPI GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int dataCount) {
    if (!isKnown(locale)) return failWith(ERROR_INVALID_PARAMETER, 0);
    return deliver(type, data, dataCount);
}

int WINAPI GetLocaleInfoEx(LPCWSTR localeName, LCTYPE type, LPWSTR data, int dataCount) {
    if (!namesKnownLocale(localeName)) return failWith(ERROR_INVALID_PARAMETER, 0);
    return deliver(type, data, dataCount);
}
