// A headless device and a scratch folder holding compiled stage files (.cso, the container
// D3DCompile produces) for the shader base's tests. A loader that rejects a file ends the
// process with status 0, which would pass for success: here any message box aborts the test.
#pragma once

#include <string>

#include "d3d11_fixture.h"
#include "scratch_directory.h"

class ShaderFileTest : public d3d11_test::D3D11Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Compiles the source for the profile and writes the code to the relative path; returns its full path.
    std::wstring compiledFile(const std::string& relativePath, const char* source, const char* profile);

    texture_test::ScratchDirectory files;
};
