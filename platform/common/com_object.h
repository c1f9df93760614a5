// The reference-counting base of every COM object the platform layer hands out, and the
// smart pointer the layer holds interfaces through.
#pragma once

#include <unknwn.h>

#include <atomic>
#include <utility>

namespace platform {

// Objects alive right now; a test that releases everything it created expects this to return
// to where it started. Objects may be created and released on any thread (deferred contexts
// record on threads of their own), so the count and every reference count are atomic.
std::atomic<long>& liveComObjectCount();

// Implements IUnknown for an object whose most derived interface is Primary. QueryInterface
// answers Primary, every interface listed in AlsoAnswersTo (its bases, outermost last) and IUnknown.
template <typename Primary, typename... AlsoAnswersTo>
class ComObject : public Primary {
public:
    ComObject() { ++liveComObjectCount(); }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = findInterface(riid);
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++referenceCount; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG remaining = --referenceCount;
        if (remaining == 0) destroy();
        return remaining;
    }

    // Adds a reference unless the last one is already gone: a registry that hands out existing
    // objects uses this, since an object it lists may be on its way to destruction.
    bool addRefUnlessReleased() {
        ULONG count = referenceCount.load();
        while (count != 0) {
            if (referenceCount.compare_exchange_weak(count, count + 1)) return true;
        }
        return false;
    }

protected:
    virtual ~ComObject() { --liveComObjectCount(); }

    // Runs when the last reference is released. An object that must be destroyed on a thread of
    // its own choosing overrides this.
    virtual void destroy() { delete this; }

    // An object that answers to interfaces outside its inheritance chain overrides this.
    virtual void* findInterface(REFIID riid) {
        Primary* self = this;
        if (riid == __uuidof(Primary) || riid == __uuidof(IUnknown)) return self;
        void* found = nullptr;
        ((found == nullptr && riid == __uuidof(AlsoAnswersTo) ? found = static_cast<AlsoAnswersTo*>(self) : found), ...);
        return found;
    }

private:
    std::atomic<ULONG> referenceCount{1};
};

// Owns one reference to a COM interface.
template <typename T>
class ComRef {
public:
    ComRef() = default;
    ComRef(std::nullptr_t) {}
    // Takes over a reference the caller already holds.
    static ComRef adopt(T* object) {
        ComRef ref;
        ref.object = object;
        return ref;
    }
    // Adds a reference of its own.
    static ComRef share(T* object) {
        if (object) object->AddRef();
        return adopt(object);
    }
    ComRef(const ComRef& other) : object(other.object) {
        if (object) object->AddRef();
    }
    ComRef(ComRef&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    ComRef& operator=(ComRef other) noexcept {
        std::swap(object, other.object);
        return *this;
    }
    ~ComRef() {
        if (object) object->Release();
    }

    T* get() const { return object; }
    T* operator->() const { return object; }
    explicit operator bool() const { return object != nullptr; }
    // Hands the reference to the caller, as a Create* out-parameter does.
    T* detach() { return std::exchange(object, nullptr); }
    void reset() { *this = ComRef(); }
    friend bool operator==(const ComRef& a, const ComRef& b) { return a.object == b.object; }
    friend bool operator!=(const ComRef& a, const ComRef& b) { return a.object != b.object; }

private:
    T* object = nullptr;
};

}  // namespace platform
