// Microsoft::WRL::ComPtr keeps exactly one reference per holder through copies, moves, resets,
// out-parameters and queries, on a counted object of our own.
#include <windows.h>
#include <wrl\client.h>
#include <gtest/gtest.h>

#include <utility>

using Microsoft::WRL::ComPtr;

namespace {

struct IShape : public IUnknown {
    virtual int STDMETHODCALLTYPE sides() = 0;
};
struct ISquare : public IShape {};
struct IColour : public IUnknown {};

}  // namespace
WIN32_DEFINE_INTERFACE_ID(IShape, 0x1b2c3d4e, 0x0001, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 1);
WIN32_DEFINE_INTERFACE_ID(ISquare, 0x1b2c3d4e, 0x0002, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 2);
WIN32_DEFINE_INTERFACE_ID(IColour, 0x1b2c3d4e, 0x0003, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 3);

namespace {

class Square final : public ISquare {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IShape) || riid == __uuidof(ISquare)) {
            *object = static_cast<ISquare*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    int STDMETHODCALLTYPE sides() override { return 4; }

    ULONG references = 1;
};

void create(ISquare** out, Square& square) {
    square.AddRef();
    *out = &square;
}

TEST(ComPtrTest, EachHolderOwnsOneReference) {
    Square square;
    {
        ComPtr<ISquare> first(&square);
        EXPECT_EQ(square.references, 2u);
        ComPtr<ISquare> copy = first;
        EXPECT_EQ(square.references, 3u);
        ComPtr<IShape> base = copy;
        EXPECT_EQ(square.references, 4u);
        ComPtr<ISquare> moved = std::move(copy);
        EXPECT_EQ(square.references, 4u);
        EXPECT_FALSE(copy);
        EXPECT_EQ(moved.Get(), first.Get());
        EXPECT_TRUE(first == moved);
        EXPECT_TRUE(copy == nullptr);
        EXPECT_TRUE(first != nullptr);
        EXPECT_EQ(moved->sides(), 4);
        EXPECT_EQ(moved.Reset(), 3u) << "Reset returns what Release reported";
        EXPECT_FALSE(moved);
        first = first;  // self-assignment keeps the reference
        EXPECT_EQ(square.references, 3u);
    }
    EXPECT_EQ(square.references, 1u);
}

TEST(ComPtrTest, OutParametersAttachAndDetach) {
    Square square;
    ComPtr<ISquare> held(&square);
    // GetAddressOf keeps the old reference, ReleaseAndGetAddressOf and & drop it first.
    create(held.ReleaseAndGetAddressOf(), square);
    EXPECT_EQ(square.references, 2u);
    create(&held, square);
    EXPECT_EQ(square.references, 2u);
    ISquare* raw = held.Detach();
    EXPECT_FALSE(held);
    EXPECT_EQ(square.references, 2u);
    held.Attach(raw);
    EXPECT_EQ(square.references, 2u);
    ISquare* copied = nullptr;
    ASSERT_EQ(held.CopyTo(&copied), S_OK);
    EXPECT_EQ(square.references, 3u);
    copied->Release();
    IShape* asShape = nullptr;
    ASSERT_EQ(held.CopyTo(__uuidof(IShape), reinterpret_cast<void**>(&asShape)), S_OK);
    asShape->Release();
    EXPECT_EQ(held.CopyTo(static_cast<ISquare**>(nullptr)), E_POINTER);

    ComPtr<ISquare> viaMacro;
    ASSERT_EQ(held->QueryInterface(IID_PPV_ARGS(&viaMacro)), S_OK);
    EXPECT_EQ(square.references, 3u);
}

TEST(ComPtrTest, AsQueriesAndRefusals) {
    Square square;
    ComPtr<IShape> shape(&square);
    ComPtr<ISquare> asSquare;
    ASSERT_EQ(shape.As(&asSquare), S_OK);
    EXPECT_EQ(square.references, 3u);
    ComPtr<IColour> colour;
    EXPECT_EQ(shape.As(&colour), E_NOINTERFACE);
    EXPECT_FALSE(colour);
    ComPtr<IShape> empty;
    EXPECT_EQ(empty.As(&colour), E_POINTER);
    ComPtr<IUnknown> unknown;
    ASSERT_EQ(shape.AsIID(__uuidof(IUnknown), &unknown), S_OK);
    EXPECT_TRUE(unknown == shape);
    EXPECT_EQ(square.references, 4u);
}

}  // namespace
