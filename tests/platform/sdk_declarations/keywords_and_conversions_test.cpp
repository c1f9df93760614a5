// Declarations written the Microsoft way compile and mean what they mean there: __declspec forms,
// calling conventions, sized integer keywords, SAL annotations of both generations, flag
// operators on enumerations, and the pointer/integer conversions of basetsd.h.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

namespace {

__declspec(align(16)) float alignedVariable[3];
struct __declspec(align(32)) AlignedRecord {
    char c;
};
struct __declspec(novtable) Interface {
    virtual void __stdcall call() = 0;
    virtual ~Interface() = default;
};
__forceinline int __cdecl twice(int value) { return value * 2; }
__declspec(noinline) int __fastcall thrice(int value) { return value * 3; }

enum class Access : std::uint32_t { none = 0, read = 1, write = 2, execute = 4 };
DEFINE_ENUM_FLAG_OPERATORS(Access)

enum Legacy { legacyA = 1, legacyB = 0x80000000u };
DEFINE_ENUM_FLAG_OPERATORS(Legacy)

HRESULT annotated(_In_reads_bytes_(size) const void* data, _In_ SIZE_T size,
                  _Out_cap_(capacity) _Inexpressible_("bytes") BYTE* out, _In_ UINT capacity,
                  _Out_opt_ _Deref_out_opt_z_ LPWSTR* name, _Inout_count_(capacity) BYTE* both) {
    (void)data, (void)out, (void)name, (void)both;
    return size <= capacity ? S_OK : E_INVALIDARG;
}

}  // namespace

// A selectany variable defined in a header: every translation unit may carry the definition.
const int __declspec(selectany) selectedOnce = 7;

TEST(MsvcKeywords, DeclspecFormsKeepTheirMeaning) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(alignedVariable) % 16, 0u);
    EXPECT_EQ(alignof(AlignedRecord), 32u);
    EXPECT_TRUE(std::is_abstract_v<Interface>);
    EXPECT_EQ(twice(21), 42);
    EXPECT_EQ(thrice(3), 9);
    EXPECT_EQ(selectedOnce, 7);
    EXPECT_EQ(&selectedOnce, &selectedOnce);

    unsigned __int64 wide = 0xffffffffffffffffull;
    __int32 narrow = -1;
    __int16 shortValue = -2;
    __int8 tiny = 3;
    EXPECT_EQ(sizeof(wide), 8u);
    EXPECT_EQ(sizeof(narrow), 4u);
    EXPECT_EQ(sizeof(shortValue), 2u);
    EXPECT_EQ(sizeof(tiny), 1u);
    EXPECT_EQ(wide + 1, 0u);
    __noop(wide, narrow);

    // A wide literal, usable where a const wchar_t array is: it names this file.
    const wchar_t file[] = __FILEW__;
    EXPECT_NE(std::wstring(file).find(L"keywords_and_conversions_test.cpp"), std::wstring::npos);
}

TEST(MsvcKeywords, SalAnnotationsOfBothGenerationsVanish) {
    BYTE out[4] = {};
    LPWSTR name = nullptr;
    EXPECT_EQ(annotated(out, 4, out, 4, &name, out), S_OK);
    EXPECT_EQ(annotated(out, 5, out, 4, &name, out), E_INVALIDARG);
}

TEST(EnumFlagOperators, CombineTestAndClearWithoutCasts) {
    Access access = Access::read | Access::write;
    EXPECT_EQ(static_cast<std::uint32_t>(access), 3u);
    EXPECT_EQ(access & Access::write, Access::write);
    EXPECT_EQ(access & Access::execute, Access::none);
    access |= Access::execute;
    access &= ~Access::read;
    EXPECT_EQ(static_cast<std::uint32_t>(access), 6u);
    access ^= Access::write;
    EXPECT_EQ(access, Access::execute);
    constexpr Access both = Access::read | Access::execute;
    static_assert(static_cast<std::uint32_t>(both) == 5u);

    // A plain enumeration with a high bit keeps it through the operators.
    EXPECT_EQ(static_cast<std::uint32_t>(legacyA | legacyB), 0x80000001u);
    EXPECT_EQ(static_cast<std::uint32_t>(~legacyA & legacyB), 0x80000000u);
}

TEST(PointerConversions, NarrowAndWidenAsTheirNamesSay) {
    struct Row {
        const char* name;
        std::uintptr_t pointer;
        std::uint64_t asUlong;
        std::int64_t asLong;
    };
    const Row rows[] = {
        {"small", 0x1234, 0x1234, 0x1234},
        {"high bit of the low half", 0x80000000u, 0x80000000u, -0x80000000ll},
        {"above 32 bits is dropped", 0x123456789abcull, 0x56789abcu, 0x56789abc},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const void* pointer = reinterpret_cast<const void*>(row.pointer);
        EXPECT_EQ(PtrToUlong(pointer), row.asUlong);
        EXPECT_EQ(PtrToLong(pointer), row.asLong);
        EXPECT_EQ(HandleToULong(pointer), row.asUlong);
        EXPECT_EQ(HandleToLong(pointer), row.asLong);
        EXPECT_EQ(PtrToUint(pointer), static_cast<unsigned>(row.asUlong));
        EXPECT_EQ(PtrToInt(pointer), static_cast<int>(row.asLong));
    }
    static_assert(std::is_same_v<decltype(PtrToUlong(nullptr)), ULONG>);
    // ULongToPtr zero-extends, LongToPtr and IntToPtr sign-extend.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(ULongToPtr(0xffffffffu)), 0xffffffffull);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(LongToPtr(-1)), -1);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(IntToPtr(-2)), -2);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(UIntToPtr(0x80000000u)), 0x80000000ull);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(ULongToHandle(42)), 42u);
    EXPECT_EQ(PtrToUlong(ULongToPtr(0xdeadbeefu)), 0xdeadbeefu);
    HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10010));
    EXPECT_EQ(HandleToULong(window), 0x10010u);
}
