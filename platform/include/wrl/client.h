// Microsoft::WRL::ComPtr: a smart pointer that owns one reference to a COM interface.
#pragma once

#include <unknwn.h>

#include <cstddef>
#include <type_traits>
#include <utility>

namespace Microsoft {
namespace WRL {

template <typename T>
class ComPtr;

namespace Details {

// What &ptr gives: it converts to the forms an out-parameter takes. As a T** or void** it
// releases what the pointer held first; as a ComPtr* it is the pointer itself.
template <typename Pointer>
class ComPtrRef {
public:
    using InterfaceType = typename Pointer::InterfaceType;

    explicit ComPtrRef(Pointer* pointer) noexcept : pointer(pointer) {}
    operator Pointer*() const noexcept { return pointer; }
    operator InterfaceType**() const noexcept { return pointer->ReleaseAndGetAddressOf(); }
    operator void**() const noexcept { return reinterpret_cast<void**>(pointer->ReleaseAndGetAddressOf()); }
    template <typename U = InterfaceType,
              typename = std::enable_if_t<!std::is_same_v<U, IUnknown> && std::is_base_of_v<IUnknown, U>>>
    operator IUnknown**() const noexcept {
        return reinterpret_cast<IUnknown**>(pointer->ReleaseAndGetAddressOf());
    }
    InterfaceType* operator*() const noexcept { return pointer->Get(); }
    InterfaceType** ReleaseAndGetAddressOf() const noexcept { return pointer->ReleaseAndGetAddressOf(); }
    InterfaceType* const* GetAddressOf() const noexcept { return pointer->GetAddressOf(); }

private:
    Pointer* pointer;
};

}  // namespace Details

template <typename T>
class ComPtr {
public:
    typedef T InterfaceType;

    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComPtr(U* other) noexcept : pointer(other) {
        addRef();
    }
    ComPtr(const ComPtr& other) noexcept : pointer(other.pointer) { addRef(); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComPtr(const ComPtr<U>& other) noexcept : pointer(other.Get()) {
        addRef();
    }
    ComPtr(ComPtr&& other) noexcept : pointer(std::exchange(other.pointer, nullptr)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComPtr(ComPtr<U>&& other) noexcept : pointer(other.Detach()) {}
    ~ComPtr() noexcept { release(); }

    ComPtr& operator=(std::nullptr_t) noexcept {
        release();
        return *this;
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComPtr& operator=(U* other) noexcept {
        ComPtr(other).Swap(*this);
        return *this;
    }
    ComPtr& operator=(const ComPtr& other) noexcept {
        ComPtr(other).Swap(*this);
        return *this;
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComPtr& operator=(const ComPtr<U>& other) noexcept {
        ComPtr(other).Swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept {
        ComPtr(std::move(other)).Swap(*this);
        return *this;
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComPtr& operator=(ComPtr<U>&& other) noexcept {
        ComPtr(std::move(other)).Swap(*this);
        return *this;
    }

    void Swap(ComPtr& other) noexcept { std::swap(pointer, other.pointer); }
    void Swap(ComPtr&& other) noexcept { std::swap(pointer, other.pointer); }

    T* Get() const noexcept { return pointer; }
    T* operator->() const noexcept { return pointer; }
    explicit operator bool() const noexcept { return pointer != nullptr; }

    // The address of the held pointer, for an out-parameter; what it held is kept.
    T* const* GetAddressOf() const noexcept { return &pointer; }
    T** GetAddressOf() noexcept { return &pointer; }
    // Releases what it holds first, then hands out the address.
    T** ReleaseAndGetAddressOf() noexcept {
        release();
        return &pointer;
    }
    Details::ComPtrRef<ComPtr> operator&() noexcept { return Details::ComPtrRef<ComPtr>(this); }
    const Details::ComPtrRef<const ComPtr> operator&() const noexcept {
        return Details::ComPtrRef<const ComPtr>(this);
    }

    // Takes over a reference the caller holds, releasing the current one.
    void Attach(T* other) noexcept {
        if (pointer != nullptr) pointer->Release();
        pointer = other;
    }
    // Hands the reference to the caller.
    T* Detach() noexcept { return std::exchange(pointer, nullptr); }
    // Releases the reference; returns the count Release reported (0 when empty).
    unsigned long Reset() noexcept { return release(); }

    // Writes an added reference to *destination.
    HRESULT CopyTo(T** destination) const noexcept {
        if (destination == nullptr) return E_POINTER;
        addRef();
        *destination = pointer;
        return S_OK;
    }
    HRESULT CopyTo(REFIID riid, void** destination) const noexcept {
        if (destination == nullptr) return E_POINTER;
        *destination = nullptr;
        if (pointer == nullptr) return E_POINTER;
        return pointer->QueryInterface(riid, destination);
    }
    template <typename U>
    HRESULT CopyTo(U** destination) const noexcept {
        if (destination == nullptr) return E_POINTER;
        *destination = nullptr;
        if (pointer == nullptr) return E_POINTER;
        return pointer->QueryInterface(__uuidof(U), reinterpret_cast<void**>(destination));
    }

    // Queries for another interface into another ComPtr (E_NOINTERFACE leaves it empty).
    template <typename U>
    HRESULT As(ComPtr<U>* other) const noexcept {
        if (other == nullptr) return E_POINTER;
        if (pointer == nullptr) {
            *other = nullptr;
            return E_POINTER;
        }
        return pointer->QueryInterface(__uuidof(U), reinterpret_cast<void**>(other->ReleaseAndGetAddressOf()));
    }
    template <typename U>
    HRESULT As(Details::ComPtrRef<ComPtr<U>> other) const noexcept {
        return As(static_cast<ComPtr<U>*>(other));
    }
    HRESULT AsIID(REFIID riid, ComPtr<IUnknown>* other) const noexcept {
        if (other == nullptr) return E_POINTER;
        if (pointer == nullptr) {
            *other = nullptr;
            return E_POINTER;
        }
        return pointer->QueryInterface(riid, reinterpret_cast<void**>(other->ReleaseAndGetAddressOf()));
    }

private:
    void addRef() const noexcept {
        if (pointer != nullptr) pointer->AddRef();
    }
    unsigned long release() noexcept {
        T* held = std::exchange(pointer, nullptr);
        return held != nullptr ? held->Release() : 0;
    }

    T* pointer = nullptr;
};

template <typename T, typename U>
bool operator==(const ComPtr<T>& a, const ComPtr<U>& b) noexcept {
    return static_cast<const IUnknown*>(a.Get()) == static_cast<const IUnknown*>(b.Get());
}
template <typename T, typename U>
bool operator!=(const ComPtr<T>& a, const ComPtr<U>& b) noexcept {
    return !(a == b);
}
template <typename T, typename U>
bool operator<(const ComPtr<T>& a, const ComPtr<U>& b) noexcept {
    return static_cast<const IUnknown*>(a.Get()) < static_cast<const IUnknown*>(b.Get());
}
template <typename T>
bool operator==(const ComPtr<T>& a, std::nullptr_t) noexcept {
    return a.Get() == nullptr;
}
template <typename T>
bool operator==(std::nullptr_t, const ComPtr<T>& a) noexcept {
    return a.Get() == nullptr;
}
template <typename T>
bool operator!=(const ComPtr<T>& a, std::nullptr_t) noexcept {
    return a.Get() != nullptr;
}
template <typename T>
bool operator!=(std::nullptr_t, const ComPtr<T>& a) noexcept {
    return a.Get() != nullptr;
}

}  // namespace WRL
}  // namespace Microsoft

template <typename T>
void** IID_PPV_ARGS_Helper(Microsoft::WRL::Details::ComPtrRef<T> pp) noexcept {
    return static_cast<void**>(pp);
}
