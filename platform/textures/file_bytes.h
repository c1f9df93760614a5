// Reads a whole file into memory for the texture readers.
#pragma once

#include <winerror.h>

#include <cstdint>
#include <vector>

namespace platform {

// Fills bytes with the content of the file at a Windows path (UTF-8). Returns S_OK,
// HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) when the file cannot be opened, E_FAIL when reading
// fails, or E_OUTOFMEMORY.
HRESULT readFileBytes(const char* path, std::vector<std::uint8_t>& bytes);

}  // namespace platform
