/*
 * Sets up and tears down the GL state the context's draws rely on, and answers the calls that
 * concern the context as a whole: identity, lifetime, private data, queries, clearing and
 * flushing. Lifetime is passed on to the device, and queries do their own GL work. The members
 * that remember GL bindings are shared with the drawing code, so whatever makes them doubtful has
 * to mark them unknown here. The value for unknown is GLuint(-1), because 0 is a real binding,
 * namely none.
 */
#include "d3d11/context/context.h"

#include <algorithm>

#include "d3d11/resources/buffer.h"
#include "d3d11/device/device.h"
#include "d3d11/gl/gl_context.h"
#include "d3d11/queries/query.h"
#include "d3d11/pipeline/state_objects.h"
#include "d3d11/views/unordered_access_view.h"
#include "d3d11/views/views.h"
#include "d3d11/gl/window_orientation.h"

namespace platform::d3d11 {

// Issues GL calls, so the device's GL context must be current. The binder is handed state and
// dirty, which are declared before it in the class and so are constructed already; that order of
// members has to stay.
ImmediateContext::ImmediateContext(Device& device)
    : device(device), binder(&device, device.debugLayer(), state, dirty) {
    // From here on the device can report deleted textures and samplers to this object, until the
    // destructor takes it off the list.
    device.addChildListener(*this);
    // D3D conventions for everything drawn: clip depth [0, 1], and window row 0 at the top with
    // D3D's edge rule (window_orientation.h).
    glClipControl(kClipOrigin, kClipDepth);
    // With this on, GL encodes to sRGB only when the attachment has an sRGB format and writes
    // other formats unchanged, so the render target's format decides, as in D3D.
    glEnable(GL_FRAMEBUFFER_SRGB);
    // Filters across the edges between cube faces, as D3D does from version 10 on; without it
    // seams can show at the edges.
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    // The restart index is the largest value of the index type, 0xFFFF for 16-bit and 0xFFFFFFFF
    // for 32-bit indices, which are the values D3D uses to cut a strip.
    glEnable(GL_PRIMITIVE_RESTART_FIXED_INDEX);
    // Attributes that are not interpolated take the first vertex of each primitive, as in D3D.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    // A core GL context cannot draw without a vertex array bound. This one serves every draw of
    // the context, with its attributes changed in place.
    glCreateVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);

    // The sampler D3D uses for a slot with nothing bound.
    glCreateSamplers(1, &defaultSampler);
    // Linear filtering within and between mip levels and clamped coordinates, as in D3D's default
    // sampler description. Border colour and level-of-detail range keep GL's initial values, which
    // do not restrict the levels.
    glSamplerParameteri(defaultSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(defaultSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
        glSamplerParameteri(defaultSampler, wrap, GL_CLAMP_TO_EDGE);
    }

    // The combined limit counts the units of all shader stages together, so one list indexed by
    // unit covers every stage. The entries start at 0, GL's own initial binding for a unit.
    GLint textureUnits = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &textureUnits);
    boundTextures.assign(size_t(textureUnits), 0);
    boundSamplers.assign(size_t(textureUnits), 0);
}

// ClearState has to come first: it binds the vertex array again, which must still exist, and
// objects let go by it can still report their deletion while this is a listener. Leaving the
// device's list comes last for the same reason.
ImmediateContext::~ImmediateContext() {
    ClearState();
    if (unattachedFramebuffer) glDeleteFramebuffers(1, &unattachedFramebuffer);
    glDeleteSamplers(1, &defaultSampler);
    glDeleteVertexArrays(1, &vertexArray);
    device.removeChildListener(*this);
}

// The class inherits IUnknown along two paths, so a request for IUnknown is answered through
// ID3D11DeviceContext1 each time: COM tells objects apart by comparing that pointer. The
// annotation interface lies at another address within the object and needs its own cast. On an
// unknown interface the caller's pointer is left null and no reference is taken.
HRESULT STDMETHODCALLTYPE ImmediateContext::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (riid == __uuidof(ID3DUserDefinedAnnotation)) {
        *object = static_cast<ID3DUserDefinedAnnotation*>(this);
    } else if (riid == __uuidof(ID3D11DeviceContext) || riid == __uuidof(ID3D11DeviceContext1) ||
               riid == __uuidof(ID3D11DeviceChild) || riid == __uuidof(IUnknown)) {
        *object = static_cast<ID3D11DeviceContext1*>(this);
    } else {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE ImmediateContext::AddRef() { return device.AddRef(); }
// The last Release through a context pointer can end the device, and this object with it, so
// nothing of the context may be touched afterwards.
ULONG STDMETHODCALLTYPE ImmediateContext::Release() { return device.Release(); }

// The caller receives a reference of its own and has to release it.
void STDMETHODCALLTYPE ImmediateContext::GetDevice(ID3D11Device** ppDevice) {
    if (!ppDevice) return;
    device.AddRef();
    *ppDevice = &device;
}

// The data lives in the context's own store, apart from whatever is set on the device, although
// the two share a reference count.
HRESULT STDMETHODCALLTYPE ImmediateContext::GetPrivateData(REFGUID guid, UINT* pDataSize, void* pData) {
    return privateData.get(guid, pDataSize, pData);
}

HRESULT STDMETHODCALLTYPE ImmediateContext::SetPrivateData(REFGUID guid, UINT DataSize, const void* pData) {
    return privateData.set(guid, DataSize, pData);
}

HRESULT STDMETHODCALLTYPE ImmediateContext::SetPrivateDataInterface(REFGUID guid, const IUnknown* pData) {
    return privateData.setInterface(guid, pData);
}

// A null query is ignored without a message. The cast goes through ID3D11Query because that is the
// interface Query implements; the pointer must therefore come from this layer. The query is begun
// before it is tracked for stream output, and End undoes the two steps in reverse, so that draws
// count only into queries that are running.
void STDMETHODCALLTYPE ImmediateContext::Begin(ID3D11Asynchronous* pAsync) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    if (!pAsync) return;
    auto* query = static_cast<Query*>(static_cast<ID3D11Query*>(pAsync));
    query->begin();
    if (query->watchesStreamOutput()) trackStreamOutputQuery(*query, true);
}

void STDMETHODCALLTYPE ImmediateContext::End(ID3D11Asynchronous* pAsync) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    if (!pAsync) return;
    auto* query = static_cast<Query*>(static_cast<ID3D11Query*>(pAsync));
    // Must precede end(), so that no query is still listed for the stream-output draws once it has
    // ended.
    if (query->watchesStreamOutput()) trackStreamOutputQuery(*query, false);
    query->end();
}

// Unlike Begin and End, a null query is reported and fails, since the caller needs a result to act
// on. Otherwise the query itself checks the size and flags and decides whether its result is
// ready.
HRESULT STDMETHODCALLTYPE ImmediateContext::GetData(ID3D11Asynchronous* pAsync, void* pData, UINT DataSize,
                                                    UINT GetDataFlags) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    if (!pAsync) return device.debugLayer().fail(E_INVALIDARG, msg::GetDataNullAsync);
    return static_cast<Query*>(static_cast<ID3D11Query*>(pAsync))
        ->getData(device.debugLayer(), pData, DataSize, GetDataFlags);
}

// The recorded state is cleared first and everything is then marked as changed, so the next draw
// applies the cleared state in full instead of comparing it with bindings made earlier. The
// destructor relies on this too.
void STDMETHODCALLTYPE ImmediateContext::ClearState() {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    device.glThreadReleases().releaseAll();
    binder.clear();
    invalidateGlState();
}

// The pending releases run first, so that GL commands they issue go out with this flush. glFlush
// only submits the work and does not wait for it to finish.
void STDMETHODCALLTYPE ImmediateContext::Flush() {
    device.glThreadReleases().releaseAll();
    glFlush();
}

D3D11_DEVICE_CONTEXT_TYPE STDMETHODCALLTYPE ImmediateContext::GetType() { return D3D11_DEVICE_CONTEXT_IMMEDIATE; }

// If texture 7 is bound to unit 3 and deleted, GL may give the name 7 to the next texture. A
// remembered 7 would then make a draw believe the new texture is bound already; GLuint(-1) equals
// no wanted name, so the unit is bound again.
void ImmediateContext::textureDeleted(GLuint texture) {
    framebuffers.forget(texture);
    std::replace(boundTextures.begin(), boundTextures.end(), texture, GLuint(-1));
}

// The same for samplers. Framebuffers hold no samplers, so only the list of units needs
// correcting.
void ImmediateContext::samplerDeleted(GLuint sampler) {
    std::replace(boundSamplers.begin(), boundSamplers.end(), sampler, GLuint(-1));
}

// Covers the recorded state, the caches and the remembered bindings together: anything left out
// would be skipped at the next draw as unchanged although GL holds something else. A new member
// that remembers GL state needs a reset here as well.
void ImmediateContext::invalidateGlState() {
    dirty.everything();
    blendCache.forget();
    fixedFunction.forget();
    // Presenting draws with a vertex array of its own; this context keeps one bound throughout.
    glBindVertexArray(vertexArray);
    // Not 0, which would say that nothing is bound: a unit that should be empty would then keep
    // whatever was bound from outside.
    std::fill(boundTextures.begin(), boundTextures.end(), GLuint(-1));
    std::fill(boundSamplers.begin(), boundSamplers.end(), GLuint(-1));
    // GL does not accept 0 vertices per patch, so this matches no real setting and the next patch
    // draw sets the number again.
    patchVertices = 0;
}

// Copies the whole state without going through the binder, so no setter notes what differs;
// marking everything as changed makes up for that. The caller's copy is left as it was and can be
// adopted again.
void ImmediateContext::adoptState(const ContextState& kept) {
    state = kept;
    invalidateGlState();
}

}  // namespace platform::d3d11
