// The debug-heap controls answer as documented; DEFINE_GUID defines a GUID wherever it is used.
#include <gtest/gtest.h>

#include <crtdbg.h>
#include <initguid.h>
#include <windows.h>

namespace {

DEFINE_GUID(kSampleGuid, 0x12345678, 0x9abc, 0xdef0, 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef);

TEST(DebugHeap, ControlsReturnWhatWasSetBefore) {
    const int initial = _CrtSetDbgFlag(_CRTDBG_REPORT_FLAG);
    EXPECT_EQ(initial, _CRTDBG_ALLOC_MEM_DF);
    EXPECT_EQ(_CrtSetDbgFlag(initial | _CRTDBG_LEAK_CHECK_DF), initial);
    EXPECT_EQ(_CrtSetDbgFlag(_CRTDBG_REPORT_FLAG), initial | _CRTDBG_LEAK_CHECK_DF);
    _CrtSetDbgFlag(initial);
    EXPECT_EQ(_CrtSetReportMode(_CRT_ASSERT, _CRTDBG_MODE_DEBUG), _CRTDBG_MODE_WNDW);
    EXPECT_EQ(_CrtSetReportMode(_CRT_ASSERT, _CRTDBG_REPORT_MODE), _CRTDBG_MODE_DEBUG);
    EXPECT_EQ(_CrtSetReportMode(7, _CRTDBG_MODE_FILE), -1);
    EXPECT_EQ(_CrtSetBreakAlloc(42), -1);
    EXPECT_EQ(_CrtSetBreakAlloc(-1), 42);
    EXPECT_FALSE(_CrtDumpMemoryLeaks());
    _ASSERTE(1 + 1 == 2);
    _ASSERT(true);

    EXPECT_EQ(kSampleGuid.Data1, 0x12345678u);
    EXPECT_EQ(kSampleGuid.Data4[7], 0xef);
    EXPECT_TRUE(IsEqualGUID(kSampleGuid, kSampleGuid));
}

}  // namespace
