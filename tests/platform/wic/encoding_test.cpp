// The imaging component's encoders: PNG, BMP and JPEG written to files through IWICStream and
// read back through the decoders, the pixel format each frame agrees to, conversion on the way
// in from a bitmap in memory, and the order of calls the encoder and frame require.
#include <OCIdl.h>
#include <wincodec.h>
#include <wrl/client.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <cstring>
#include <vector>

#include "../scratch_current_directory.h"

using Microsoft::WRL::ComPtr;

namespace {

class EncodingTest : public ::testing::Test {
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

    struct Encoding {
        ComPtr<IWICStream> stream;
        ComPtr<IWICBitmapEncoder> encoder;
        ComPtr<IWICBitmapFrameEncode> frame;
        ComPtr<IPropertyBag2> options;
    };
    Encoding begin(REFGUID container, const wchar_t* file) {
        Encoding encoding;
        EXPECT_EQ(factory->CreateStream(&encoding.stream), S_OK);
        EXPECT_EQ(encoding.stream->InitializeFromFilename(file, GENERIC_WRITE), S_OK);
        EXPECT_EQ(factory->CreateEncoder(container, nullptr, &encoding.encoder), S_OK);
        EXPECT_EQ(encoding.encoder->Initialize(encoding.stream.Get(), WICBitmapEncoderNoCache), S_OK);
        EXPECT_EQ(encoding.encoder->CreateNewFrame(&encoding.frame, &encoding.options), S_OK);
        return encoding;
    }

    // The file decoded as 32bppRGBA.
    std::vector<std::uint8_t> decode(const wchar_t* file, UINT& width, UINT& height) {
        ComPtr<IWICBitmapDecoder> decoder;
        EXPECT_EQ(factory->CreateDecoderFromFilename(file, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                     &decoder),
                  S_OK);
        if (!decoder) return {};
        ComPtr<IWICBitmapFrameDecode> frame;
        EXPECT_EQ(decoder->GetFrame(0, &frame), S_OK);
        ComPtr<IWICFormatConverter> converter;
        EXPECT_EQ(factory->CreateFormatConverter(&converter), S_OK);
        EXPECT_EQ(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppRGBA, WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom),
                  S_OK);
        converter->GetSize(&width, &height);
        std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
        EXPECT_EQ(converter->CopyPixels(nullptr, width * 4, UINT(pixels.size()), pixels.data()), S_OK);
        return pixels;
    }

    ScratchCurrentDirectory scratch;
    ComPtr<IWICImagingFactory> factory;
};

// A 3x2 BGRA image: red, green, blue / white, black, grey, all opaque.
const std::uint8_t bgraPixels[] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255,
                                   255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 255};
const std::uint8_t rgbaPixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                   255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 255};

TEST_F(EncodingTest, EachContainerWritesAFileItsDecoderReadsBack) {
    const struct {
        const char* name;
        const GUID* container;
        const wchar_t* file;
        bool lossy;
    } cases[] = {
        {"PNG", &GUID_ContainerFormatPng, L"Shots\\..\\shot.png", false},
        {"BMP", &GUID_ContainerFormatBmp, L"shot.bmp", false},
        {"JPEG", &GUID_ContainerFormatJpeg, L"shot.jpg", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Encoding encoding = begin(*c.container, c.file);
            ASSERT_TRUE(encoding.frame);
            ASSERT_EQ(encoding.frame->Initialize(encoding.options.Get()), S_OK);
            ASSERT_EQ(encoding.frame->SetSize(3, 2), S_OK);
            WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
            ASSERT_EQ(encoding.frame->SetPixelFormat(&format), S_OK);
            EXPECT_EQ(format, GUID_WICPixelFormat24bppBGR) << "every encoder writes 24bppBGR as it is";
            std::uint8_t bgr[18];
            for (int i = 0; i < 6; ++i) std::memcpy(bgr + i * 3, bgraPixels + i * 4, 3);
            ASSERT_EQ(encoding.frame->WritePixels(1, 9, 9, bgr), S_OK);
            ASSERT_EQ(encoding.frame->WritePixels(1, 9, 9, bgr + 9), S_OK);
            ASSERT_EQ(encoding.frame->Commit(), S_OK);
            ASSERT_EQ(encoding.encoder->Commit(), S_OK);
        }
        UINT width = 0;
        UINT height = 0;
        const std::vector<std::uint8_t> read = decode(c.file, width, height);
        ASSERT_EQ(width, 3u);
        ASSERT_EQ(height, 2u);
        if (!c.lossy) {
            EXPECT_EQ(std::memcmp(read.data(), rgbaPixels, sizeof rgbaPixels), 0);
            continue;
        }
        // JPEG stores colour at half resolution, so only each pixel's brightness survives exactly.
        const auto luma = [](const std::uint8_t* p) { return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000; };
        for (std::size_t i = 0; i < read.size(); i += 4)
            EXPECT_LE(std::abs(luma(&read[i]) - luma(&rgbaPixels[i])), 8) << "pixel " << i / 4;
    }
}

std::vector<std::uint8_t> fileBytes(const char* name) {
    std::ifstream file(name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::uint32_t bigEndian(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

TEST_F(EncodingTest, FilesRecordTheResolutionTheFrameWasGiven) {
    for (const auto* container : {&GUID_ContainerFormatPng, &GUID_ContainerFormatBmp}) {
        const wchar_t* file = *container == GUID_ContainerFormatPng ? L"dpi.png" : L"dpi.bmp";
        {
            Encoding encoding = begin(*container, file);
            ASSERT_EQ(encoding.frame->Initialize(nullptr), S_OK);
            ASSERT_EQ(encoding.frame->SetSize(1, 1), S_OK);
            EXPECT_EQ(encoding.frame->SetResolution(0, 72), E_INVALIDARG);
            ASSERT_EQ(encoding.frame->SetResolution(72, 144), S_OK);
            WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
            ASSERT_EQ(encoding.frame->SetPixelFormat(&format), S_OK);
            std::uint8_t pixel[3] = {1, 2, 3};
            ASSERT_EQ(encoding.frame->WritePixels(1, 3, 3, pixel), S_OK);
            ASSERT_EQ(encoding.frame->Commit(), S_OK);
            ASSERT_EQ(encoding.encoder->Commit(), S_OK);
        }
        // 72 and 144 dots per inch are 2835 and 5669 pixels per metre.
        std::uint32_t perMetreX = 0;
        std::uint32_t perMetreY = 0;
        if (*container == GUID_ContainerFormatPng) {
            const std::vector<std::uint8_t> bytes = fileBytes("dpi.png");
            const std::uint8_t tag[] = {'p', 'H', 'Y', 's'};
            const auto found = std::search(bytes.begin(), bytes.end(), std::begin(tag), std::end(tag));
            ASSERT_LE(found + 13, bytes.end()) << "a pHYs chunk";
            perMetreX = bigEndian(&*(found + 4));
            perMetreY = bigEndian(&*(found + 8));
            EXPECT_EQ(*(found + 12), 1) << "in metres";
        } else {
            const std::vector<std::uint8_t> bytes = fileBytes("dpi.bmp");
            ASSERT_GE(bytes.size(), 46u);
            std::memcpy(&perMetreX, &bytes[38], 4);
            std::memcpy(&perMetreY, &bytes[42], 4);
        }
        EXPECT_EQ(perMetreX, 2835u);
        EXPECT_EQ(perMetreY, 5669u);
    }
}

TEST_F(EncodingTest, FramesAnswerTheNearestFormatTheirEncoderWrites) {
    const struct {
        const GUID* container;
        const GUID* asked;
        const GUID* answered;
    } cases[] = {
        {&GUID_ContainerFormatPng, &GUID_WICPixelFormat32bppRGBA, &GUID_WICPixelFormat32bppBGRA},
        {&GUID_ContainerFormatPng, &GUID_WICPixelFormat8bppGray, &GUID_WICPixelFormat8bppGray},
        {&GUID_ContainerFormatPng, &GUID_WICPixelFormat128bppRGBAFloat, &GUID_WICPixelFormat24bppBGR},
        {&GUID_ContainerFormatJpeg, &GUID_WICPixelFormat32bppBGRA, &GUID_WICPixelFormat24bppBGR},
        {&GUID_ContainerFormatJpeg, &GUID_WICPixelFormat8bppGray, &GUID_WICPixelFormat8bppGray},
        {&GUID_ContainerFormatBmp, &GUID_WICPixelFormat32bppBGRA, &GUID_WICPixelFormat32bppBGR},
        {&GUID_ContainerFormatBmp, &GUID_WICPixelFormat8bppGray, &GUID_WICPixelFormat24bppBGR},
    };
    for (const auto& c : cases) {
        Encoding encoding = begin(*c.container, L"format.out");
        ASSERT_EQ(encoding.frame->Initialize(nullptr), S_OK);
        WICPixelFormatGUID format = *c.asked;
        EXPECT_EQ(encoding.frame->SetPixelFormat(&format), S_OK);
        EXPECT_EQ(format, *c.answered);
    }
    // BMP keeps alpha when the program opts in through the frame's options.
    Encoding encoding = begin(GUID_ContainerFormatBmp, L"alpha.bmp");
    PROPBAG2 option = {};
    option.pstrName = const_cast<wchar_t*>(L"EnableV5Header32bppBGRA");
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BOOL;
    value.boolVal = VARIANT_TRUE;
    ASSERT_EQ(encoding.options->Write(1, &option, &value), S_OK);
    ASSERT_EQ(encoding.frame->Initialize(encoding.options.Get()), S_OK);
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    EXPECT_EQ(encoding.frame->SetPixelFormat(&format), S_OK);
    EXPECT_EQ(format, GUID_WICPixelFormat32bppBGRA);
}

TEST_F(EncodingTest, ABitmapInMemoryIsConvertedOnItsWayIntoTheFrame) {
    ComPtr<IWICBitmap> bitmap;
    std::vector<std::uint8_t> padded(2 * 16);  // rows 16 bytes apart, 12 of them pixels
    std::memcpy(padded.data(), rgbaPixels, 12);
    std::memcpy(padded.data() + 16, rgbaPixels + 12, 12);
    ASSERT_EQ(factory->CreateBitmapFromMemory(3, 2, GUID_WICPixelFormat32bppRGBA, 16, UINT(padded.size()),
                                              padded.data(), &bitmap),
              S_OK);
    padded[0] = 7;  // the bitmap holds its own copy
    {
        ComPtr<IWICBitmapLock> lock;
        ASSERT_EQ(bitmap->Lock(nullptr, WICBitmapLockRead, &lock), S_OK);
        UINT stride = 0;
        UINT size = 0;
        BYTE* data = nullptr;
        EXPECT_EQ(lock->GetStride(&stride), S_OK);
        EXPECT_EQ(stride, 12u);
        EXPECT_EQ(lock->GetDataPointer(&size, &data), S_OK);
        EXPECT_EQ(size, 24u);
        EXPECT_EQ(data[0], 255);
        ComPtr<IWICBitmapLock> writer;
        EXPECT_EQ(bitmap->Lock(nullptr, WICBitmapLockWrite, &writer), WINCODEC_ERR_ALREADYLOCKED);
    }
    ComPtr<IWICFormatConverter> converter;
    ASSERT_EQ(factory->CreateFormatConverter(&converter), S_OK);
    ASSERT_EQ(converter->Initialize(bitmap.Get(), GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                    WICBitmapPaletteTypeMedianCut),
              S_OK);
    {
        Encoding encoding = begin(GUID_ContainerFormatPng, L"converted.png");
        ASSERT_EQ(encoding.frame->Initialize(encoding.options.Get()), S_OK);
        ASSERT_EQ(encoding.frame->SetSize(3, 2), S_OK);
        WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
        ASSERT_EQ(encoding.frame->SetPixelFormat(&format), S_OK);
        WICRect rect = {0, 0, 3, 2};
        ASSERT_EQ(encoding.frame->WriteSource(converter.Get(), &rect), S_OK);
        ASSERT_EQ(encoding.frame->Commit(), S_OK);
        ASSERT_EQ(encoding.encoder->Commit(), S_OK);
    }
    UINT width = 0;
    UINT height = 0;
    const std::vector<std::uint8_t> read = decode(L"CONVERTED.PNG", width, height);
    ASSERT_EQ(read.size(), sizeof rgbaPixels);
    EXPECT_EQ(std::memcmp(read.data(), rgbaPixels, sizeof rgbaPixels), 0);
}

TEST_F(EncodingTest, CallsOutOfOrderAreRefused) {
    ComPtr<IWICBitmapEncoder> unknown;
    EXPECT_EQ(factory->CreateEncoder(GUID_ContainerFormatTiff, nullptr, &unknown), WINCODEC_ERR_COMPONENTNOTFOUND);
    EXPECT_EQ(unknown, nullptr);

    ComPtr<IWICBitmapEncoder> encoder;
    ASSERT_EQ(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder), S_OK);
    ComPtr<IWICBitmapFrameEncode> frame;
    EXPECT_EQ(encoder->CreateNewFrame(&frame, nullptr), WINCODEC_ERR_NOTINITIALIZED) << "no stream yet";
    EXPECT_EQ(encoder->Commit(), WINCODEC_ERR_NOTINITIALIZED);

    Encoding encoding = begin(GUID_ContainerFormatPng, L"order.png");
    ComPtr<IWICBitmapFrameEncode> second;
    EXPECT_EQ(encoding.encoder->CreateNewFrame(&second, nullptr), WINCODEC_ERR_WRONGSTATE) << "PNG holds one frame";
    EXPECT_EQ(encoding.frame->SetSize(3, 2), WINCODEC_ERR_NOTINITIALIZED);
    ASSERT_EQ(encoding.frame->Initialize(nullptr), S_OK);
    std::uint8_t row[12] = {};
    EXPECT_EQ(encoding.frame->WritePixels(1, 12, 12, row), WINCODEC_ERR_WRONGSTATE) << "no size or format";
    ASSERT_EQ(encoding.frame->SetSize(3, 2), S_OK);
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    ASSERT_EQ(encoding.frame->SetPixelFormat(&format), S_OK);
    EXPECT_EQ(encoding.frame->WritePixels(1, 8, 12, row), E_INVALIDARG) << "a stride shorter than a row";
    EXPECT_EQ(encoding.frame->WritePixels(3, 12, 36, row), WINCODEC_ERR_WRONGSTATE) << "more rows than the image";
    ASSERT_EQ(encoding.frame->WritePixels(1, 12, 12, row), S_OK);
    EXPECT_EQ(encoding.frame->Commit(), WINCODEC_ERR_FRAMEMISSING) << "a row is missing";
    EXPECT_EQ(encoding.encoder->Commit(), WINCODEC_ERR_FRAMEMISSING);
    ComPtr<IWICMetadataQueryWriter> metadata;
    EXPECT_EQ(encoding.frame->GetMetadataQueryWriter(&metadata), WINCODEC_ERR_UNSUPPORTEDOPERATION);

    ComPtr<IWICStream> stream;
    ASSERT_EQ(factory->CreateStream(&stream), S_OK);
    EXPECT_EQ(stream->InitializeFromFilename(L"no\\such\\folder\\x.png", GENERIC_WRITE),
              HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
}

}  // namespace
