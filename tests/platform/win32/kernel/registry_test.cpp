// The registry without stored keys: predefined keys open and close, nothing below them exists,
// and handles that are no key are refused. The calls return their codes and leave the last error.
#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(RegistryTest, PredefinedKeysOpenToThemselvesAndHoldNothing) {
    SetLastError(ERROR_ALREADY_EXISTS);
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG}) {
        HKEY key = reinterpret_cast<HKEY>(std::uintptr_t{1});
        EXPECT_EQ(RegOpenKeyExW(root, L"Software\\Microsoft\\Windows\\CurrentVersion", 0, KEY_READ, &key),
                  ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(key, nullptr);
        EXPECT_EQ(RegOpenKeyExA(root, "Control Panel\\Desktop", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);

        for (const wchar_t* itself : {static_cast<const wchar_t*>(nullptr), L""}) {
            ASSERT_EQ(RegOpenKeyExW(root, itself, 0, KEY_READ, &key), ERROR_SUCCESS);
            EXPECT_EQ(key, root);
        }
        DWORD type = 0;
        DWORD value = 7;
        DWORD bytes = sizeof(value);
        EXPECT_EQ(RegQueryValueExA(key, "keyboard mapping", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &bytes),
                  ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(RegGetValueW(root, L"Software", L"Value", RRF_RT_REG_DWORD | RRF_ZEROONFAILURE, &type, &value,
                               &bytes),
                  ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(value, 0u) << "RRF_ZEROONFAILURE clears the buffer";
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
}

TEST(RegistryTest, HandlesAndArgumentsThatAreNoKeyAreRefused) {
    const HKEY notAKey = reinterpret_cast<HKEY>(std::uintptr_t{0x1234});
    HKEY key = nullptr;
    DWORD bytes = 4;
    BYTE data[4];
    const struct {
        const char* call;
        LSTATUS result;
        LSTATUS expected;
    } cases[] = {
        {"open a handle that is no key", RegOpenKeyExW(notAKey, L"", 0, KEY_READ, &key), ERROR_INVALID_HANDLE},
        {"open a null key", RegOpenKeyExA(nullptr, "Software", 0, KEY_READ, &key), ERROR_INVALID_HANDLE},
        {"open without a result", RegOpenKeyExW(HKEY_CURRENT_USER, L"", 0, KEY_READ, nullptr),
         ERROR_INVALID_PARAMETER},
        {"open with unknown options", RegOpenKeyExW(HKEY_CURRENT_USER, L"", 0x100, KEY_READ, &key),
         ERROR_INVALID_PARAMETER},
        {"query a handle that is no key", RegQueryValueExW(notAKey, L"v", nullptr, nullptr, data, &bytes),
         ERROR_INVALID_HANDLE},
        {"query data without its size", RegQueryValueExW(HKEY_CURRENT_USER, L"v", nullptr, nullptr, data, nullptr),
         ERROR_INVALID_PARAMETER},
        {"get a value of no type", RegGetValueW(HKEY_CURRENT_USER, nullptr, L"v", 0, nullptr, data, &bytes),
         ERROR_INVALID_PARAMETER},
        {"close a handle that is no key", RegCloseKey(notAKey), ERROR_INVALID_HANDLE},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.call;
}

}  // namespace
