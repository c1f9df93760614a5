// The COM run time and the imaging component: apartments and creation codes, decoding from
// memory, files and handles, CopyPixels' checks, conversions between the 8-bit formats, scaling,
// pixel-format information and PROPVARIANT clean-up; hostile bytes end in an error code.
#include <wincodec.h>
#include <wrl/client.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "image_encoders.h"

using Microsoft::WRL::ComPtr;

namespace {

class ImagingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        ASSERT_EQ(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)),
                  S_OK);
    }
    void TearDown() override {
        factory.Reset();
        CoUninitialize();
    }

    // A 2x2 RGBA image: red, green / blue, half-transparent white.
    static std::vector<std::uint8_t> quadPng() {
        image_test::PngLayout layout;
        layout.width = 2;
        layout.height = 2;
        return image_test::encodePng(layout, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
    }

    ComPtr<IWICBitmapFrameDecode> frameOf(std::vector<std::uint8_t>& bytes, HRESULT* result = nullptr) {
        ComPtr<IWICStream> stream;
        EXPECT_EQ(factory->CreateStream(&stream), S_OK);
        EXPECT_EQ(stream->InitializeFromMemory(bytes.data(), DWORD(bytes.size())), S_OK);
        ComPtr<IWICBitmapDecoder> decoder;
        const HRESULT created =
            factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder);
        if (result) *result = created;
        ComPtr<IWICBitmapFrameDecode> frame;
        if (SUCCEEDED(created)) EXPECT_EQ(decoder->GetFrame(0, &frame), S_OK);
        return frame;
    }

    ComPtr<IWICImagingFactory> factory;
};

TEST(ComRuntimeTest, ApartmentsCountTheirEntriesAndCreationNeedsOne) {
    ComPtr<IWICImagingFactory> factory;
    EXPECT_EQ(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)),
              CO_E_NOTINITIALIZED);
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    for (const GUID& clsid : {CLSID_WICImagingFactory1, CLSID_WICImagingFactory2}) {
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)), S_OK);
        EXPECT_TRUE(factory);
    }
    ComPtr<IUnknown> unknown;
    EXPECT_EQ(CoCreateInstance(GUID_ContainerFormatPng, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&unknown)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CoCreateInstance(CLSID_WICImagingFactory, factory.Get(), CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&unknown)),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWICBitmapSource),
                               reinterpret_cast<void**>(unknown.ReleaseAndGetAddressOf())),
              E_NOINTERFACE);
    CoUninitialize();
    CoUninitialize();
    factory.Reset();
    EXPECT_EQ(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)),
              CO_E_NOTINITIALIZED)
        << "the apartment is left after as many CoUninitialize calls as entries";

    PROPVARIANT value;
    PropVariantInit(&value);
    value.vt = VT_LPWSTR;
    value.pwszVal = static_cast<LPWSTR>(CoTaskMemAlloc(8 * sizeof(wchar_t)));
    std::wcscpy(value.pwszVal, L"name");
    EXPECT_EQ(PropVariantClear(&value), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);
    EXPECT_EQ(value.pwszVal, nullptr);
}

TEST_F(ImagingTest, AFrameCopiesItsPixelsWithRectanglesAndChecksItsArguments) {
    std::vector<std::uint8_t> png = quadPng();
    const ComPtr<IWICBitmapFrameDecode> frame = frameOf(png);
    ASSERT_TRUE(frame);
    UINT width = 0, height = 0;
    ASSERT_EQ(frame->GetSize(&width, &height), S_OK);
    EXPECT_EQ(width, 2u);
    EXPECT_EQ(height, 2u);
    GUID format;
    ASSERT_EQ(frame->GetPixelFormat(&format), S_OK);
    EXPECT_TRUE(format == GUID_WICPixelFormat32bppRGBA);
    double dpiX = 0, dpiY = 0;
    ASSERT_EQ(frame->GetResolution(&dpiX, &dpiY), S_OK);
    EXPECT_EQ(dpiX, 96.0);

    std::vector<std::uint8_t> all(16);
    ASSERT_EQ(frame->CopyPixels(nullptr, 8, 16, all.data()), S_OK);
    EXPECT_EQ(all, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}));
    // The bottom-right pixel into a buffer with a wide stride.
    const WICRect corner{1, 1, 1, 1};
    std::uint8_t pixel[4] = {};
    ASSERT_EQ(frame->CopyPixels(&corner, 64, 4, pixel), S_OK);
    EXPECT_EQ(pixel[3], 128);

    struct Row {
        const char* name;
        WICRect rect;
        UINT stride;
        UINT size;
        HRESULT expected;
    };
    const Row rows[] = {
        {"stride below a row", {0, 0, 2, 2}, 7, 64, E_INVALIDARG},
        {"buffer one byte short", {0, 0, 2, 2}, 8, 15, WINCODEC_ERR_INSUFFICIENTBUFFER},
        {"last row needs no stride padding", {0, 0, 2, 2}, 100, 108, S_OK},
        {"rectangle past the right edge", {1, 0, 2, 1}, 8, 64, E_INVALIDARG},
        {"negative origin", {-1, 0, 1, 1}, 8, 64, E_INVALIDARG},
        {"empty rectangle", {0, 0, 0, 0}, 0, 0, S_OK},
    };
    std::vector<std::uint8_t> buffer(256);
    for (const Row& row : rows)
        EXPECT_EQ(frame->CopyPixels(&row.rect, row.stride, row.size, buffer.data()), row.expected) << row.name;
    EXPECT_EQ(frame->CopyPixels(nullptr, 8, 16, nullptr), E_INVALIDARG);
}

TEST_F(ImagingTest, TheConverterWritesEachCommonFormat) {
    image_test::PngLayout layout;
    layout.width = 1;
    layout.height = 1;
    std::vector<std::uint8_t> png = image_test::encodePng(layout, {200, 100, 50, 128});
    const ComPtr<IWICBitmapFrameDecode> frame = frameOf(png);
    ASSERT_TRUE(frame);
    struct Row {
        const char* name;
        const GUID& format;
        std::vector<std::uint8_t> expected;
    };
    const Row rows[] = {
        {"32bppBGRA", GUID_WICPixelFormat32bppBGRA, {50, 100, 200, 128}},
        {"32bppRGBA", GUID_WICPixelFormat32bppRGBA, {200, 100, 50, 128}},
        {"32bppPBGRA", GUID_WICPixelFormat32bppPBGRA, {25, 50, 100, 128}},
        {"32bppPRGBA", GUID_WICPixelFormat32bppPRGBA, {100, 50, 25, 128}},
        {"32bppBGR", GUID_WICPixelFormat32bppBGR, {50, 100, 200, 255}},
        {"24bppRGB", GUID_WICPixelFormat24bppRGB, {200, 100, 50}},
        {"24bppBGR", GUID_WICPixelFormat24bppBGR, {50, 100, 200}},
        {"8bppGray", GUID_WICPixelFormat8bppGray, {124}},
        {"8bppAlpha", GUID_WICPixelFormat8bppAlpha, {128}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ComPtr<IWICFormatConverter> converter;
        ASSERT_EQ(factory->CreateFormatConverter(&converter), S_OK);
        BOOL can = FALSE;
        ASSERT_EQ(converter->CanConvert(GUID_WICPixelFormat32bppRGBA, row.format, &can), S_OK);
        EXPECT_TRUE(can);
        ASSERT_EQ(converter->Initialize(frame.Get(), row.format, WICBitmapDitherTypeNone, nullptr, 0.0,
                                        WICBitmapPaletteTypeCustom),
                  S_OK);
        GUID reported;
        ASSERT_EQ(converter->GetPixelFormat(&reported), S_OK);
        EXPECT_TRUE(reported == row.format);
        std::vector<std::uint8_t> out(row.expected.size());
        ASSERT_EQ(converter->CopyPixels(nullptr, UINT(out.size()), UINT(out.size()), out.data()), S_OK);
        EXPECT_EQ(out, row.expected);

        // Converting back to RGBA restores the colour (premultiplied within rounding).
        ComPtr<IWICFormatConverter> back;
        ASSERT_EQ(factory->CreateFormatConverter(&back), S_OK);
        ASSERT_EQ(back->Initialize(converter.Get(), GUID_WICPixelFormat32bppRGBA, WICBitmapDitherTypeNone, nullptr,
                                   0.0, WICBitmapPaletteTypeCustom),
                  S_OK);
        std::uint8_t rgba[4];
        ASSERT_EQ(back->CopyPixels(nullptr, 4, 4, rgba), S_OK);
        if (row.format == GUID_WICPixelFormat32bppBGRA) EXPECT_EQ(rgba[0], 200);
    }
    ComPtr<IWICFormatConverter> converter;
    ASSERT_EQ(factory->CreateFormatConverter(&converter), S_OK);
    UINT width;
    EXPECT_EQ(converter->GetSize(&width, &width), WINCODEC_ERR_NOTINITIALIZED);
    EXPECT_EQ(converter->Initialize(frame.Get(), GUID_WICPixelFormat128bppRGBAFloat, WICBitmapDitherTypeNone, nullptr,
                                    0.0, WICBitmapPaletteTypeCustom),
              WINCODEC_ERR_UNSUPPORTEDOPERATION);
}

TEST_F(ImagingTest, TheScalerResamplesByEachMode) {
    // One row: black, white, black, white.
    image_test::PngLayout layout;
    layout.width = 4;
    layout.height = 1;
    layout.colourType = 0;
    std::vector<std::uint8_t> png = image_test::encodePng(layout, {0, 255, 0, 255});
    const ComPtr<IWICBitmapFrameDecode> frame = frameOf(png);
    ASSERT_TRUE(frame);
    struct Row {
        const char* name;
        WICBitmapInterpolationMode mode;
        UINT width;
        std::vector<std::uint8_t> reds;
    };
    const Row rows[] = {
        {"nearest, halved", WICBitmapInterpolationModeNearestNeighbor, 2, {255, 255}},
        {"Fant, halved: each pair averaged", WICBitmapInterpolationModeFant, 2, {128, 128}},
        {"linear, halved: between centres", WICBitmapInterpolationModeLinear, 2, {128, 128}},
        {"nearest, doubled", WICBitmapInterpolationModeNearestNeighbor, 8, {0, 0, 255, 255, 0, 0, 255, 255}},
        {"linear, doubled", WICBitmapInterpolationModeLinear, 8, {0, 64, 191, 191, 64, 64, 191, 255}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ComPtr<IWICBitmapScaler> scaler;
        ASSERT_EQ(factory->CreateBitmapScaler(&scaler), S_OK);
        ASSERT_EQ(scaler->Initialize(frame.Get(), row.width, 1, row.mode), S_OK);
        UINT width = 0, height = 0;
        ASSERT_EQ(scaler->GetSize(&width, &height), S_OK);
        EXPECT_EQ(width, row.width);
        std::vector<std::uint8_t> out(row.width * 4);
        ASSERT_EQ(scaler->CopyPixels(nullptr, UINT(out.size()), UINT(out.size()), out.data()), S_OK);
        for (UINT x = 0; x < row.width; ++x) EXPECT_NEAR(out[x * 4], row.reds[x], 1) << "pixel " << x;
    }
    ComPtr<IWICBitmapScaler> scaler;
    ASSERT_EQ(factory->CreateBitmapScaler(&scaler), S_OK);
    EXPECT_EQ(scaler->Initialize(frame.Get(), 0, 1, WICBitmapInterpolationModeLinear), E_INVALIDARG);
}

TEST_F(ImagingTest, FilesHandlesAndPixelFormatInfo) {
    const std::vector<std::uint8_t> jpeg = image_test::encodeJpeg(8, 8, std::vector<std::uint8_t>(8 * 8 * 3, 90),
                                                                  false, false);
    const std::string path = ::testing::TempDir() + "wic_imaging_test.jpg";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(jpeg.data(), 1, jpeg.size(), file);
    std::fclose(file);
    const std::wstring widePath(path.begin(), path.end());

    ComPtr<IWICBitmapDecoder> decoder;
    ASSERT_EQ(factory->CreateDecoderFromFilename(widePath.c_str(), nullptr, GENERIC_READ,
                                                 WICDecodeMetadataCacheOnDemand, &decoder),
              S_OK);
    GUID container;
    ASSERT_EQ(decoder->GetContainerFormat(&container), S_OK);
    EXPECT_TRUE(container == GUID_ContainerFormatJpeg);
    UINT frames = 0;
    ASSERT_EQ(decoder->GetFrameCount(&frames), S_OK);
    EXPECT_EQ(frames, 1u);
    ComPtr<IWICBitmapFrameDecode> frame;
    EXPECT_EQ(decoder->GetFrame(1, &frame), WINCODEC_ERR_FRAMEMISSING);

    const HANDLE handle = CreateFileW(widePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    ComPtr<IWICBitmapDecoder> fromHandle;
    EXPECT_EQ(factory->CreateDecoderFromFileHandle(reinterpret_cast<ULONG_PTR>(handle), nullptr,
                                                   WICDecodeMetadataCacheOnDemand, &fromHandle),
              S_OK);
    CloseHandle(handle);
    std::remove(path.c_str());
    EXPECT_EQ(factory->CreateDecoderFromFilename(widePath.c_str(), nullptr, GENERIC_READ,
                                                 WICDecodeMetadataCacheOnDemand, &decoder),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(decoder);

    ComPtr<IWICComponentInfo> info;
    ASSERT_EQ(factory->CreateComponentInfo(GUID_WICPixelFormat24bppBGR, &info), S_OK);
    ComPtr<IWICPixelFormatInfo> formatInfo;
    ASSERT_EQ(info.As(&formatInfo), S_OK);
    UINT bits = 0, channels = 0;
    ASSERT_EQ(formatInfo->GetBitsPerPixel(&bits), S_OK);
    ASSERT_EQ(formatInfo->GetChannelCount(&channels), S_OK);
    EXPECT_EQ(bits, 24u);
    EXPECT_EQ(channels, 3u);
    EXPECT_EQ(factory->CreateComponentInfo(GUID_ContainerFormatTiff, &info), WINCODEC_ERR_COMPONENTNOTFOUND);
}

TEST_F(ImagingTest, HostileBytesEndInAnErrorCode) {
    std::vector<std::uint8_t> png = quadPng();
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<std::uint8_t> garbage(300, 0x5A);
    std::vector<std::uint8_t> bmpHeaderOnly = {'B', 'M', 0x46, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0};
    // A PNG whose header claims 100000 x 100000 pixels.
    std::vector<std::uint8_t> huge = png;
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    huge[20] = 0x00, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;
    std::vector<std::uint8_t> empty;
    for (std::vector<std::uint8_t>* bytes : {&truncated, &garbage, &bmpHeaderOnly, &huge, &empty}) {
        HRESULT result = S_OK;
        std::vector<std::uint8_t> copy = *bytes;
        copy.reserve(copy.size() + 1);
        ComPtr<IWICStream> stream;
        ASSERT_EQ(factory->CreateStream(&stream), S_OK);
        std::uint8_t dummy = 0;
        ASSERT_EQ(stream->InitializeFromMemory(copy.empty() ? &dummy : copy.data(), DWORD(copy.size())), S_OK);
        ComPtr<IWICBitmapDecoder> decoder;
        result = factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder);
        EXPECT_TRUE(FAILED(result)) << bytes->size() << " bytes";
        EXPECT_FALSE(decoder);
    }
    ComPtr<IWICBitmapDecoder> decoder;
    std::vector<std::uint8_t> copy = garbage;
    ComPtr<IWICStream> stream;
    ASSERT_EQ(factory->CreateStream(&stream), S_OK);
    ASSERT_EQ(stream->InitializeFromMemory(copy.data(), DWORD(copy.size())), S_OK);
    EXPECT_EQ(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder),
              WINCODEC_ERR_COMPONENTNOTFOUND);
}

}  // namespace
