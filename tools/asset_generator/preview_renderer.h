// A small software rasterizer that draws a textured triangle list as the renderer would see it:
// counter-clockwise faces in front, the rest culled, lit by one light from behind the viewer.
#pragma once

#include "image.h"
#include "mesh.h"

#include <vector>

namespace assets {

// Draws the triangles (three corners each) seen from `viewDirection` (pointing from the model
// towards the viewer), framed to fill a size x size picture.
Image renderPreview(const std::vector<MeshVertex>& corners, const Image& texture, const Vec3& viewDirection, int size);

}  // namespace assets
