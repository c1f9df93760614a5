// The Microsoft C run time's string, path and number functions over the C library. Each "secure"
// rule is written once, for both character widths.
#include "msvc_crt.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>
#include <algorithm>
#include <vector>

namespace {

template <typename Character>
std::size_t lengthOf(const Character* text) {
    return std::char_traits<Character>::length(text);
}

template <typename Character>
std::size_t boundedLength(const Character* text, std::size_t limit) {
    std::size_t length = 0;
    while (length < limit && text[length]) ++length;
    return length;
}

// The count of the functions without one: all of the source, which must fit.
constexpr rsize_t kWholeSource = _TRUNCATE - 1;

errno_t failed(errno_t error) {
    errno = error;
    return error;
}

// Fails with error, leaving the destination an empty string.
template <typename Character>
errno_t emptied(Character* destination, std::size_t size, errno_t error) {
    if (destination && size > 0) destination[0] = 0;
    return failed(error);
}

template <typename Character>
errno_t copy(Character* destination, rsize_t size, const Character* source, rsize_t count) {
    if (count == 0 && destination == nullptr && size == 0) return 0;
    if (!destination || size == 0) return failed(EINVAL);
    if (!source) return emptied(destination, size, EINVAL);
    const std::size_t available = count == _TRUNCATE ? lengthOf(source) : boundedLength(source, count);
    if (available >= size) {
        if (count != _TRUNCATE) return emptied(destination, size, ERANGE);
        std::memcpy(destination, source, (size - 1) * sizeof(Character));
        destination[size - 1] = 0;
        return STRUNCATE;
    }
    std::memcpy(destination, source, available * sizeof(Character));
    destination[available] = 0;
    return 0;
}

template <typename Character>
errno_t append(Character* destination, rsize_t size, const Character* source, rsize_t count) {
    if (!destination || size == 0) return failed(EINVAL);
    if (!source) return emptied(destination, size, EINVAL);
    const std::size_t existing = boundedLength(destination, size);
    if (existing == size) return emptied(destination, size, EINVAL);  // not terminated within its size
    const errno_t result = copy(destination + existing, size - existing, source, count);
    if (result == ERANGE) destination[0] = 0;
    return result;
}

// Microsoft's printf conversions as the C library writes them: in a wide function %s and %c are
// wide and %S and %C narrow; in a narrow one the capitals are wide. I64 is ll, I32 nothing, I z.
template <typename Character>
std::basic_string<Character> libraryFormat(const Character* format, bool wideFunction) {
    std::basic_string<Character> out;
    for (const Character* c = format; *c;) {
        if (*c != '%') {
            out += *c++;
            continue;
        }
        out += *c++;
        while (*c && std::char_traits<char>::find("-+ #0123456789.*", 16, static_cast<char>(*c)) && *c < 0x80) out += *c++;
        std::string length;
        for (;;) {
            if (c[0] == 'I' && c[1] == '6' && c[2] == '4') {
                length += "ll";
                c += 3;
            } else if (c[0] == 'I' && c[1] == '3' && c[2] == '2') {
                c += 3;
            } else if (c[0] == 'I') {
                length += "z";
                c += 1;
            } else if (*c == 'h' || *c == 'l' || *c == 'w' || *c == 'L' || *c == 'j' || *c == 'z' || *c == 't') {
                length += *c == 'w' ? 'l' : static_cast<char>(*c);
                ++c;
            } else {
                break;
            }
        }
        if (!*c) break;
        const char type = static_cast<char>(*c++);
        if (type == 's' || type == 'S' || type == 'c' || type == 'C') {
            const bool capital = type == 'S' || type == 'C';
            const bool wide = length == "l" || (length.empty() && (wideFunction != capital));
            length = wide ? "l" : "";
            const char lower = capital ? static_cast<char>(type - 'A' + 'a') : type;
            for (const char l : length) out += static_cast<Character>(l);
            out += static_cast<Character>(lower);
            continue;
        }
        for (const char l : length) out += static_cast<Character>(l);
        out += static_cast<Character>(type);
    }
    return out;
}

// The whole printed text, however long.
std::string printed(const char* format, va_list arguments) {
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::wstring printed(const wchar_t* format, va_list arguments) {
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list copy;
        va_copy(copy, arguments);
        const int length = std::vswprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        if (length >= 0) return std::wstring(buffer.data(), static_cast<std::size_t>(length));
        if (buffer.size() >= (std::size_t{1} << 26)) return {};
        buffer.resize(buffer.size() * 4);
    }
}

// _snprintf_s's rule: at most count characters (or as many as fit, for _TRUNCATE); -1 when
// the text was cut.
template <typename Character>
int printCounted(Character* buffer, std::size_t size, std::size_t count, const Character* format, va_list arguments) {
    if (!buffer || size == 0 || !format) {
        emptied(buffer, size, EINVAL);
        return -1;
    }
    const std::basic_string<Character> text = printed(libraryFormat(format, sizeof(Character) > 1).c_str(), arguments);
    const std::size_t limit = count == _TRUNCATE ? size - 1 : count;
    if (count != _TRUNCATE && count >= size && text.size() >= size) {
        emptied(buffer, size, ERANGE);
        return -1;
    }
    const std::size_t written = std::min(text.size(), limit);
    std::memcpy(buffer, text.data(), written * sizeof(Character));
    buffer[written] = 0;
    return written < text.size() ? -1 : static_cast<int>(written);
}

template <typename Character>
int printWhole(Character* buffer, std::size_t size, const Character* format, va_list arguments) {
    if (!buffer || size == 0 || !format) {
        emptied(buffer, size, EINVAL);
        return -1;
    }
    const std::basic_string<Character> text = printed(libraryFormat(format, sizeof(Character) > 1).c_str(), arguments);
    if (text.size() >= size) {
        emptied(buffer, size, ERANGE);
        return -1;
    }
    std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(Character));
    return static_cast<int>(text.size());
}

template <typename Character>
Character asciiLower(Character c) {
    return c >= 'A' && c <= 'Z' ? static_cast<Character>(c - 'A' + 'a') : c;
}

template <typename Character>
Character asciiUpper(Character c) {
    return c >= 'a' && c <= 'z' ? static_cast<Character>(c - 'a' + 'A') : c;
}

template <typename Character>
int compareIgnoringCase(const Character* a, const Character* b, std::size_t count) {
    if (!a || !b) {
        errno = EINVAL;
        return _NLSCMPERROR;
    }
    for (std::size_t index = 0; index < count; ++index) {
        const int x = asciiLower(a[index]);
        const int y = asciiLower(b[index]);
        if (x != y || x == 0) return x - y;
    }
    return 0;
}

template <typename Character, typename Map>
errno_t mapCase(Character* text, std::size_t size, Map map) {
    if (!text) return failed(EINVAL);
    const std::size_t length = boundedLength(text, size);
    if (length == size) return emptied(text, size, EINVAL);
    for (std::size_t index = 0; index < length; ++index) text[index] = map(text[index]);
    return 0;
}

template <typename Character>
Character* mapCaseInPlace(Character* text, Character (*map)(Character)) {
    if (!text) return nullptr;
    for (Character* c = text; *c; ++c) *c = map(*c);
    return text;
}

template <typename Character>
bool isSeparator(Character c) {
    return c == '\\' || c == '/';
}

template <typename Character>
errno_t splitPath(const Character* path, Character* drive, std::size_t driveSize, Character* directory,
                  std::size_t directorySize, Character* name, std::size_t nameSize, Character* extension,
                  std::size_t extensionSize) {
    Character* const buffers[] = {drive, directory, name, extension};
    const std::size_t sizes[] = {driveSize, directorySize, nameSize, extensionSize};
    const auto emptyAll = [&] {
        for (int part = 0; part < 4; ++part) {
            if (buffers[part] && sizes[part] > 0) buffers[part][0] = 0;
        }
    };
    for (int part = 0; part < 4; ++part) {
        if ((buffers[part] == nullptr) != (sizes[part] == 0)) {
            emptyAll();
            return failed(EINVAL);
        }
    }
    if (!path) {
        emptyAll();
        return failed(EINVAL);
    }
    const std::basic_string<Character> whole(path);
    std::size_t start = 0;
    std::basic_string<Character> parts[4];
    if (whole.size() >= 2 && whole[1] == ':') {
        parts[0] = whole.substr(0, 2);
        start = 2;
    }
    std::size_t lastSeparator = std::basic_string<Character>::npos;
    for (std::size_t index = start; index < whole.size(); ++index) {
        if (isSeparator(whole[index])) lastSeparator = index;
    }
    const std::size_t fileStart = lastSeparator == std::basic_string<Character>::npos ? start : lastSeparator + 1;
    parts[1] = whole.substr(start, fileStart - start);
    const std::basic_string<Character> file = whole.substr(fileStart);
    const std::size_t dot = file.find_last_of(static_cast<Character>('.'));
    parts[2] = dot == std::basic_string<Character>::npos ? file : file.substr(0, dot);
    parts[3] = dot == std::basic_string<Character>::npos ? std::basic_string<Character>() : file.substr(dot);
    for (int part = 0; part < 4; ++part) {
        if (buffers[part] && parts[part].size() >= sizes[part]) {
            emptyAll();
            return failed(ERANGE);
        }
    }
    for (int part = 0; part < 4; ++part) {
        if (!buffers[part]) continue;
        std::memcpy(buffers[part], parts[part].c_str(), (parts[part].size() + 1) * sizeof(Character));
    }
    return 0;
}

template <typename Character>
errno_t makePath(Character* path, std::size_t size, const Character* drive, const Character* directory,
                 const Character* name, const Character* extension) {
    if (!path || size == 0) return failed(EINVAL);
    std::basic_string<Character> joined;
    if (drive && *drive) {
        joined += drive[0];
        joined += static_cast<Character>(':');
    }
    if (directory && *directory) {
        joined += directory;
        if (!isSeparator(joined.back())) joined += static_cast<Character>('\\');
    }
    if (name) joined += name;
    if (extension && *extension) {
        if (*extension != '.') joined += static_cast<Character>('.');
        joined += extension;
    }
    if (joined.size() >= size) return emptied(path, size, ERANGE);
    std::memcpy(path, joined.c_str(), (joined.size() + 1) * sizeof(Character));
    return 0;
}

template <typename Result>
Result clamped(long long value) {
    if (value > static_cast<long long>(std::numeric_limits<Result>::max())) {
        errno = ERANGE;
        return std::numeric_limits<Result>::max();
    }
    if (value < static_cast<long long>(std::numeric_limits<Result>::min())) {
        errno = ERANGE;
        return std::numeric_limits<Result>::min();
    }
    return static_cast<Result>(value);
}

long long wideNumber(const wchar_t* text) {
    if (!text) {
        errno = EINVAL;
        return 0;
    }
    return std::wcstoll(text, nullptr, 10);
}

}  // namespace

size_t strnlen_s(const char* text, size_t size) { return text ? strnlen(text, size) : 0; }
size_t wcsnlen_s(const wchar_t* text, size_t size) { return text ? wcsnlen(text, size) : 0; }

errno_t strcpy_s(char* destination, rsize_t size, const char* source) { return copy(destination, size, source, kWholeSource); }
errno_t wcscpy_s(wchar_t* destination, rsize_t size, const wchar_t* source) {
    return copy(destination, size, source, kWholeSource);
}
errno_t strncpy_s(char* destination, rsize_t size, const char* source, rsize_t count) {
    return copy(destination, size, source, count);
}
errno_t wcsncpy_s(wchar_t* destination, rsize_t size, const wchar_t* source, rsize_t count) {
    return copy(destination, size, source, count);
}
errno_t strcat_s(char* destination, rsize_t size, const char* source) {
    return append(destination, size, source, kWholeSource);
}
errno_t wcscat_s(wchar_t* destination, rsize_t size, const wchar_t* source) {
    return append(destination, size, source, kWholeSource);
}
errno_t strncat_s(char* destination, rsize_t size, const char* source, rsize_t count) {
    return append(destination, size, source, count);
}
errno_t wcsncat_s(wchar_t* destination, rsize_t size, const wchar_t* source, rsize_t count) {
    return append(destination, size, source, count);
}

errno_t memcpy_s(void* destination, rsize_t size, const void* source, rsize_t count) {
    if (count == 0) return 0;
    if (!destination) return failed(EINVAL);
    if (!source || size < count) {
        std::memset(destination, 0, size);
        return failed(source ? ERANGE : EINVAL);
    }
    std::memcpy(destination, source, count);
    return 0;
}

errno_t memmove_s(void* destination, rsize_t size, const void* source, rsize_t count) {
    if (count == 0) return 0;
    if (!destination || !source) return failed(EINVAL);
    if (size < count) return failed(ERANGE);
    std::memmove(destination, source, count);
    return 0;
}

int sprintf_s(char* buffer, std::size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int result = printWhole(buffer, size, format, arguments);
    va_end(arguments);
    return result;
}
int vsprintf_s(char* buffer, std::size_t size, const char* format, va_list arguments) {
    return printWhole(buffer, size, format, arguments);
}
int swprintf_s(wchar_t* buffer, std::size_t size, const wchar_t* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int result = printWhole(buffer, size, format, arguments);
    va_end(arguments);
    return result;
}
int vswprintf_s(wchar_t* buffer, std::size_t size, const wchar_t* format, va_list arguments) {
    return printWhole(buffer, size, format, arguments);
}
int _snprintf_s(char* buffer, std::size_t size, std::size_t count, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int result = printCounted(buffer, size, count, format, arguments);
    va_end(arguments);
    return result;
}
int _vsnprintf_s(char* buffer, std::size_t size, std::size_t count, const char* format, va_list arguments) {
    return printCounted(buffer, size, count, format, arguments);
}
int _snwprintf_s(wchar_t* buffer, std::size_t size, std::size_t count, const wchar_t* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int result = printCounted(buffer, size, count, format, arguments);
    va_end(arguments);
    return result;
}
int _vsnwprintf_s(wchar_t* buffer, std::size_t size, std::size_t count, const wchar_t* format, va_list arguments) {
    return printCounted(buffer, size, count, format, arguments);
}

int _tessera_swprintf(wchar_t* buffer, std::size_t size, const wchar_t* format, ...) {
    if (!buffer || !format) {
        errno = EINVAL;
        return -1;
    }
    va_list arguments;
    va_start(arguments, format);
    const int result = std::vswprintf(buffer, size, libraryFormat(format, true).c_str(), arguments);
    va_end(arguments);
    return result;
}

int _stricmp(const char* a, const char* b) { return compareIgnoringCase(a, b, SIZE_MAX); }
int _strnicmp(const char* a, const char* b, std::size_t count) { return compareIgnoringCase(a, b, count); }
int _wcsicmp(const wchar_t* a, const wchar_t* b) { return compareIgnoringCase(a, b, SIZE_MAX); }
int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count) { return compareIgnoringCase(a, b, count); }

errno_t _strlwr_s(char* text, std::size_t size) { return mapCase(text, size, asciiLower<char>); }
errno_t _strupr_s(char* text, std::size_t size) { return mapCase(text, size, asciiUpper<char>); }
errno_t _wcslwr_s(wchar_t* text, std::size_t size) { return mapCase(text, size, asciiLower<wchar_t>); }
errno_t _wcsupr_s(wchar_t* text, std::size_t size) { return mapCase(text, size, asciiUpper<wchar_t>); }
char* _strlwr(char* text) { return mapCaseInPlace(text, asciiLower<char>); }
char* _strupr(char* text) { return mapCaseInPlace(text, asciiUpper<char>); }
wchar_t* _wcslwr(wchar_t* text) { return mapCaseInPlace(text, asciiLower<wchar_t>); }
wchar_t* _wcsupr(wchar_t* text) { return mapCaseInPlace(text, asciiUpper<wchar_t>); }

char* _strdup(const char* text) { return text ? strdup(text) : nullptr; }
wchar_t* _wcsdup(const wchar_t* text) {
    if (!text) return nullptr;
    const std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    auto* copyOfText = static_cast<wchar_t*>(std::malloc(bytes));
    if (copyOfText) std::memcpy(copyOfText, text, bytes);
    return copyOfText;
}

int _wtoi(const wchar_t* text) { return clamped<int>(wideNumber(text)); }
long _wtol(const wchar_t* text) { return clamped<long>(wideNumber(text)); }
long long _wtoi64(const wchar_t* text) { return wideNumber(text); }
long long _atoi64(const char* text) {
    if (!text) {
        errno = EINVAL;
        return 0;
    }
    return std::strtoll(text, nullptr, 10);
}
double _wtof(const wchar_t* text) {
    if (!text) {
        errno = EINVAL;
        return 0.0;
    }
    return std::wcstod(text, nullptr);
}

errno_t _splitpath_s(const char* path, char* drive, std::size_t driveSize, char* directory, std::size_t directorySize,
                     char* name, std::size_t nameSize, char* extension, std::size_t extensionSize) {
    return splitPath(path, drive, driveSize, directory, directorySize, name, nameSize, extension, extensionSize);
}
errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, std::size_t driveSize, wchar_t* directory,
                      std::size_t directorySize, wchar_t* name, std::size_t nameSize, wchar_t* extension,
                      std::size_t extensionSize) {
    return splitPath(path, drive, driveSize, directory, directorySize, name, nameSize, extension, extensionSize);
}
errno_t _makepath_s(char* path, std::size_t size, const char* drive, const char* directory, const char* name,
                    const char* extension) {
    return makePath(path, size, drive, directory, name, extension);
}
errno_t _wmakepath_s(wchar_t* path, std::size_t size, const wchar_t* drive, const wchar_t* directory,
                     const wchar_t* name, const wchar_t* extension) {
    return makePath(path, size, drive, directory, name, extension);
}
