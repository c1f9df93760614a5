#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace texture_test {

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
        root = pattern;
    } else {
        ADD_FAILURE() << "cannot create a directory from " << pattern;
    }
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    if (!root.empty()) std::filesystem::remove_all(root, ignored);
}

std::filesystem::path ScratchDirectory::write(const std::string& relativePath,
                                              const std::vector<std::uint8_t>& bytes) const {
    const std::filesystem::path file = root / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << file;
    return file;
}

}  // namespace texture_test
