// Image files decoded on worker threads before a loader asks for them. A loader that finds its
// file prepared ahead, from the very bytes it has just read, takes the result instead of
// decoding; otherwise it decodes as it would have, so what it returns never depends on the work
// done ahead, only how soon.
#pragma once

#include <winerror.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "textures/image_decoder.h"

namespace platform {

// An image decoded from a file's bytes, and the levels below it that a generated mip chain holds.
struct PreparedImage {
    HRESULT result = E_FAIL;
    DecodedImage image;
    std::vector<PixelBuffer> levelsBelow;
};

// Decodes the bytes and computes the levels below; result is decodeImage's code.
PreparedImage prepareImage(const std::uint8_t* bytes, std::size_t size);

// Queues the file (path in UTF-8) to be read and prepared on a worker thread. A path already
// queued and not yet taken is not queued again; at most a few dozen wait at once, and further
// ones are left to be decoded when asked for.
void prepareImageFileAhead(const std::string& path);

// The preparation of path queued ahead, if a worker has started it and it read the same bytes;
// waits for it to finish. Whatever was queued for path is forgotten either way: a preparation
// no worker has started yet is dropped, for the caller to decode itself.
std::optional<PreparedImage> takeImagePreparedAhead(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Waits until every queued file has been prepared, for callers that must know the work ahead
// was done (tests of what a load makes of it).
void finishImagesPreparedAhead();

}  // namespace platform
