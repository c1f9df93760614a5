// Reads every file of res/ back through the platform layer's texture readers and an OBJ reader
// of the renderer's subset, and draws them into one labelled picture: each texture (the tree over
// a checkerboard, the DDS with its mip chain) and the drone from three sides with its texture.
#pragma once

#include <string>

namespace assets {

// Returns false, after saying why on standard error, when a file is missing or unreadable.
bool writeContactSheet(const std::string& resDirectory, const std::string& outputPath);

}  // namespace assets
