// The process's command line in Windows form, and its parsing back into arguments.
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include <shellapi.h>
#include <windows.h>

#include "common/wide_string.h"

namespace {

// An argument quoted so that CommandLineToArgvW returns it unchanged.
std::wstring quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

const std::wstring& commandLine() {
    static const std::wstring line = [] {
        std::ifstream file("/proc/self/cmdline", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::wstring joined;
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t end = bytes.find('\0', start);
            const std::string argument = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!joined.empty()) joined += L' ';
            joined += quoted(platform::wideFromUtf8(argument.c_str()));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return joined;
    }();
    return line;
}

}  // namespace

LPWSTR WINAPI GetCommandLineW() { return const_cast<LPWSTR>(commandLine().c_str()); }

LPSTR WINAPI GetCommandLineA() {
    static const std::string line = platform::utf8FromWide(commandLine().c_str());
    return const_cast<LPSTR>(line.c_str());
}

LPWSTR* WINAPI CommandLineToArgvW(LPCWSTR line, int* argumentCount) {
    if (!argumentCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<std::wstring> arguments;
    if (!line || !*line) {
        // An empty line stands for the program itself.
        char path[4096] = {};
        const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
        arguments.push_back(platform::wideFromUtf8(std::string(path, length).c_str()));
    } else {
        const wchar_t* c = line;
        // The program's name: quotes group, backslashes are plain.
        std::wstring first;
        bool inQuotes = false;
        for (; *c && (inQuotes || (*c != L' ' && *c != L'\t')); ++c) {
            if (*c == L'"') {
                inQuotes = !inQuotes;
            } else {
                first += *c;
            }
        }
        arguments.push_back(first);
        for (;;) {
            while (*c == L' ' || *c == L'\t') ++c;
            if (!*c) break;
            std::wstring argument;
            inQuotes = false;
            while (*c && (inQuotes || (*c != L' ' && *c != L'\t'))) {
                std::size_t backslashes = 0;
                while (*c == L'\\') {
                    ++backslashes;
                    ++c;
                }
                if (*c == L'"') {
                    argument.append(backslashes / 2, L'\\');
                    if (backslashes % 2 == 1) {
                        argument += L'"';
                    } else if (inQuotes && c[1] == L'"') {
                        argument += L'"';  // a doubled quote inside quotes is one quote
                        ++c;
                    } else {
                        inQuotes = !inQuotes;
                    }
                    ++c;
                } else {
                    argument.append(backslashes, L'\\');
                    if (*c && (inQuotes || (*c != L' ' && *c != L'\t'))) argument += *c++;
                }
            }
            arguments.push_back(argument);
        }
    }
    // One block: the pointers, then the strings they point to.
    std::size_t characters = 0;
    for (const std::wstring& argument : arguments) characters += argument.size() + 1;
    const std::size_t pointerBytes = (arguments.size() + 1) * sizeof(LPWSTR);
    auto* block = static_cast<char*>(LocalAlloc(LMEM_FIXED, pointerBytes + characters * sizeof(wchar_t)));
    if (!block) return nullptr;
    auto** pointers = reinterpret_cast<LPWSTR*>(block);
    auto* text = reinterpret_cast<wchar_t*>(block + pointerBytes);
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        pointers[index] = text;
        std::memcpy(text, arguments[index].c_str(), (arguments[index].size() + 1) * sizeof(wchar_t));
        text += arguments[index].size() + 1;
    }
    pointers[arguments.size()] = nullptr;
    *argumentCount = static_cast<int>(arguments.size());
    return pointers;
}
