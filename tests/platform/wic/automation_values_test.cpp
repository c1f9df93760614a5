// BSTRs and VariantClear: lengths, what clearing frees, and the types it refuses.
#include <oleauto.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AutomationValuesTest, BstrsKnowTheirLength) {
    BSTR text = SysAllocString(L"Kana\u30AB");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 5u);
    EXPECT_EQ(SysStringByteLen(text), 5u * sizeof(OLECHAR));
    EXPECT_EQ(std::wstring(text), L"Kana\u30AB");
    SysFreeString(text);

    // A counted BSTR may hold nulls, and one made from no text holds zeros.
    BSTR counted = SysAllocStringLen(L"a\0b", 3);
    EXPECT_EQ(SysStringLen(counted), 3u);
    EXPECT_EQ(counted[2], L'b');
    EXPECT_EQ(counted[3], L'\0');
    SysFreeString(counted);
    BSTR blank = SysAllocStringLen(nullptr, 2);
    EXPECT_EQ(SysStringLen(blank), 2u);
    SysFreeString(blank);

    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    EXPECT_EQ(SysAllocStringLen(L"", 0xFFFFFFFFu), nullptr) << "a length past what the prefix holds";
}

struct Counted : IUnknown {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    ULONG references = 1;
};

TEST(AutomationValuesTest, VariantClearFreesWhatTheValueOwns) {
    VARIANT value;
    VariantInit(&value);
    EXPECT_EQ(value.vt, VT_EMPTY);
    EXPECT_EQ(VariantClear(&value), S_OK);

    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(L"owned");
    EXPECT_EQ(VariantClear(&value), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);

    Counted object;
    object.AddRef();
    value.vt = VT_UNKNOWN;
    value.punkVal = &object;
    EXPECT_EQ(VariantClear(&value), S_OK);
    EXPECT_EQ(object.references, 1u);

    // A reference owns nothing.
    value.vt = VT_BYREF | VT_UNKNOWN;
    value.byref = &object;
    EXPECT_EQ(VariantClear(&value), S_OK);
    EXPECT_EQ(object.references, 1u);
    EXPECT_EQ(value.vt, VT_EMPTY);

    value.vt = VT_I4;
    value.lVal = 12;
    EXPECT_EQ(VariantClear(&value), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);

    value.vt = 0x7FF;
    EXPECT_EQ(VariantClear(&value), DISP_E_BADVARTYPE);
    EXPECT_EQ(value.vt, 0x7FF) << "a refused value is left as it was";
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

}  // namespace
