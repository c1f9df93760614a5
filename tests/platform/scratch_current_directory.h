// A fresh directory for a test, made current while the test runs and removed after it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class ScratchCurrentDirectory {
public:
    ScratchCurrentDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessera-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root);
    }
    ~ScratchCurrentDirectory() {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(root);
    }
    ScratchCurrentDirectory(const ScratchCurrentDirectory&) = delete;
    ScratchCurrentDirectory& operator=(const ScratchCurrentDirectory&) = delete;

    // Writes a file (making its directories) at a path relative to the root.
    void write(const std::string& relative, const std::string& contents = "x") const {
        const std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }

    std::filesystem::path root;

private:
    std::filesystem::path previous;
};
