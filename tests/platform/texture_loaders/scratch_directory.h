// A fresh directory under the system's temporary folder for the files a test writes, removed
// with everything in it when the test is done.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace texture_test {

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return root; }

    // Writes bytes to the relative path, creating the folders on the way; returns the full path.
    std::filesystem::path write(const std::string& relativePath, const std::vector<std::uint8_t>& bytes) const;

private:
    std::filesystem::path root;
};

}  // namespace texture_test
