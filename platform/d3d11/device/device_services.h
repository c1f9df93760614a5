// What a device child needs of the device that made it, and nothing more: the device's API face
// (GetDevice), its debug layer, the queue that brings last releases on other threads to the GL
// thread, the count of live children that keeps the device and its GL context alive, and a way to
// say that a GL object it owned is being deleted. That notice goes to whoever listens (the
// immediate context, whose binding caches must forget the name; the program cache, which drops the
// programs linked from a shader), so a child never calls up into them.
#pragma once

#include <d3d11.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "d3d11/debug/debug_layer.h"
#include "d3d11/gl/gl.h"
#include "d3d11/gl/gl_thread_releases.h"

namespace platform::d3d11 {

// Hears of the GL objects device children delete, on the GL thread, just before they go.
class DeviceChildListener {
public:
    virtual void textureDeleted(GLuint) {}
    virtual void samplerDeleted(GLuint) {}
    // A shader's code, by the id the program cache knows it by.
    virtual void shaderDeleted(std::uint64_t) {}

protected:
    ~DeviceChildListener() = default;
};

class DeviceServices {
public:
    virtual ID3D11Device& apiDevice() = 0;
    virtual DebugLayer& debugLayer() = 0;
    virtual GlThreadReleases& glThreadReleases() = 0;
    virtual void childCreated() = 0;
    virtual void childDestroyed() = 0;

    void addChildListener(DeviceChildListener& listener);
    void removeChildListener(DeviceChildListener& listener);
    void announceTextureDeleted(GLuint texture);
    void announceSamplerDeleted(GLuint sampler);
    void announceShaderDeleted(std::uint64_t shaderId);

protected:
    ~DeviceServices() = default;

private:
    template <typename Notice>
    void announce(Notice notice);

    std::mutex listenersLock;
    std::vector<DeviceChildListener*> listeners;
};

}  // namespace platform::d3d11
