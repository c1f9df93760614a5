// Points the layer's persistent caches at a fresh folder for one test: XDG_CACHE_HOME names a
// new temporary directory, D3D11_GL_SHADER_CACHE is cleared, and both are put back (and the
// folder removed) afterwards.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

class TemporaryCacheHome {
public:
    TemporaryCacheHome() : savedHome(read("XDG_CACHE_HOME")), savedSetting(read("D3D11_GL_SHADER_CACHE")) {
        char pattern[] = "/tmp/layer-cache-test-XXXXXX";
        home = mkdtemp(pattern);
        setenv("XDG_CACHE_HOME", home.c_str(), 1);
        unsetenv("D3D11_GL_SHADER_CACHE");
    }
    ~TemporaryCacheHome() {
        restore("XDG_CACHE_HOME", savedHome);
        restore("D3D11_GL_SHADER_CACHE", savedSetting);
        std::error_code error;
        std::filesystem::remove_all(home, error);
    }
    TemporaryCacheHome(const TemporaryCacheHome&) = delete;
    TemporaryCacheHome& operator=(const TemporaryCacheHome&) = delete;

    const std::string& folder() const { return home; }
    void turnCachesOff() const { setenv("D3D11_GL_SHADER_CACHE", "0", 1); }

    // The entry files of one kind of cache ("hlsl", "gl-programs"), sorted by name.
    std::vector<std::string> entries(const std::string& kind) const {
        std::vector<std::string> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(home + "/d3d11-gl/" + kind, error)) {
            found.push_back(entry.path().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    // Every file anywhere in the layer's caches (the GL driver may keep caches of its own here).
    std::size_t fileCount() const {
        std::size_t count = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home + "/d3d11-gl", error)) {
            count += entry.is_regular_file() ? 1 : 0;
        }
        return count;
    }

    static std::vector<char> readFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    static void writeFile(const std::string& path, const std::vector<char>& bytes) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), std::streamsize(bytes.size()));
    }
    static void writeFile(const std::string& path, const std::string& text) {
        writeFile(path, std::vector<char>(text.begin(), text.end()));
    }

private:
    static std::optional<std::string> read(const char* name) {
        const char* value = getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::optional<std::string> savedHome;
    std::optional<std::string> savedSetting;
    std::string home;
};
