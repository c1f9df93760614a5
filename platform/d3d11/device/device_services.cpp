#include "d3d11/device/device_services.h"

#include <algorithm>

namespace platform::d3d11 {

void DeviceServices::addChildListener(DeviceChildListener& listener) {
    const std::lock_guard<std::mutex> hold(listenersLock);
    listeners.push_back(&listener);
}

void DeviceServices::removeChildListener(DeviceChildListener& listener) {
    const std::lock_guard<std::mutex> hold(listenersLock);
    listeners.erase(std::remove(listeners.begin(), listeners.end(), &listener), listeners.end());
}

template <typename Notice>
void DeviceServices::announce(Notice notice) {
    const std::lock_guard<std::mutex> hold(listenersLock);
    for (DeviceChildListener* listener : listeners) notice(*listener);
}

void DeviceServices::announceTextureDeleted(GLuint texture) {
    announce([texture](DeviceChildListener& listener) { listener.textureDeleted(texture); });
}

void DeviceServices::announceSamplerDeleted(GLuint sampler) {
    announce([sampler](DeviceChildListener& listener) { listener.samplerDeleted(sampler); });
}

void DeviceServices::announceShaderDeleted(std::uint64_t shaderId) {
    announce([shaderId](DeviceChildListener& listener) { listener.shaderDeleted(shaderId); });
}

}  // namespace platform::d3d11
