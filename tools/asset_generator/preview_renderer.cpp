/*
 * Draws a triangle list into an image with a depth buffer. The camera is placed from the bounding
 * box of the corners, then each triangle is projected, culled by its winding and filled pixel by
 * pixel with perspective-correct texture coordinates and simple diffuse light. Work happens on a
 * canvas of twice the size, which is averaged down at the end to smooth the edges. With no
 * corners, only the background gradient comes back.
 */
#include "preview_renderer.h"

#include <cmath>
#include <limits>

namespace assets {
namespace {

Vec3 sampleBilinear(const Image& texture, Vec2 uv) {
    // Texel centres lie at half coordinates. With width 4, u = 0.125 gives x = 0, exactly texel 0,
    // while u = 0 gives -0.5 and blends texels 3 and 0 across the wrapped edge.
    const float x = uv.x * texture.width - 0.5f, y = uv.y * texture.height - 0.5f;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const auto texel = [&](int tx, int ty) {
        // The second modulo is needed because the first can be negative: -1 in width 4 becomes 3.
        tx = (tx % texture.width + texture.width) % texture.width;
        ty = (ty % texture.height + texture.height) % texture.height;
        return texture.colour(tx, ty);
    };
    return mix(mix(texel(x0, y0), texel(x0 + 1, y0), fx), mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), fx), fy);
}

// A projected corner. 1 / z and uv / z vary linearly across the screen, while z and uv themselves
// don't, so the divided forms are what gets interpolated. The normal is carried undivided.
struct ScreenVertex {
    float x, y, inverseDepth;
    Vec2 uvOverDepth;
    Vec3 normal;
};

}  // namespace

Image renderPreview(const std::vector<MeshVertex>& corners, const Image& texture, const Vec3& viewDirection, int size) {
    const int canvasSize = size * 2;  // drawn at twice the size and averaged down
    Image canvas(canvasSize, canvasSize);
    for (int y = 0; y < canvasSize; ++y)
        for (int x = 0; x < canvasSize; ++x) canvas.set(x, y, mix(Vec3{0.78f, 0.82f, 0.88f}, Vec3{0.55f, 0.58f, 0.62f}, float(y) / canvasSize));

    Vec3 low{1e9f, 1e9f, 1e9f}, high = low * -1.0f;
    for (const MeshVertex& v : corners) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y), std::max(high.z, v.position.z)};
    }
    const Vec3 centre = (low + high) * 0.5f;
    const float radius = length(high - low) * 0.5f;
    const Vec3 back = normalize(viewDirection);
    // Every corner lies within one radius of the centre, so depths stay between 2 and 4 radii.
    // That is why the loop below divides by z with no clipping against a near plane.
    const Vec3 eye = centre + back * (radius * 3.0f);
    const Vec3 forward = -back;
    // The world up vector is nearly parallel to a steep view, and their cross product would
    // vanish. Looking straight down, the fallback gives right = +x and up = -z.
    const Vec3 right = normalize(cross(forward, std::fabs(forward.y) > 0.99f ? Vec3{0, 0, -1} : Vec3{0, 1, 0}));
    const Vec3 up = cross(right, forward);
    // A point one radius off the axis at the centre's depth lands 2.9 / 3, about 0.97, of the half
    // canvas from the middle.
    const float focal = canvasSize * 0.5f * 2.9f;  // frames the bounding sphere
    // Shines from the viewer's side, raised and shifted to the left.
    const Vec3 light = normalize(back + up * 0.8f - right * 0.5f);

    std::vector<float> depth(std::size_t(canvasSize) * canvasSize, std::numeric_limits<float>::max());
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        ScreenVertex s[3];
        for (int k = 0; k < 3; ++k) {
            const Vec3 relative = corners[i + k].position - eye;
            const float z = dot(relative, forward);
            s[k] = {canvasSize * 0.5f + dot(relative, right) / z * focal, canvasSize * 0.5f - dot(relative, up) / z * focal,
                    1.0f / z, {corners[i + k].uv.x / z, corners[i + k].uv.y / z}, corners[i + k].normal};
        }
        // Counter-clockwise on the screen (y up) is a front face; y runs down here, so the sign flips.
        const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        // Edge-on triangles have zero area and go too, so the division by area below is always by
        // a negative number.
        if (area >= 0) continue;
        // Clamping the box to the canvas also handles triangles that reach past its border.
        const int x0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
        const int x1 = std::min(canvasSize - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
        const int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
        const int y1 = std::min(canvasSize - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                float w[3];
                for (int k = 0; k < 3; ++k) {
                    const ScreenVertex& a = s[(k + 1) % 3];
                    const ScreenVertex& b = s[(k + 2) % 3];
                    // The weight of corner k is the signed area opposite it over the whole area.
                    // Both are negative inside, so inside weights are positive, and the three sum
                    // to 1.
                    w[k] = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / area;
                }
                if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
                // Halfway on the screen between depths 1 and 3 this gives (1 + 1/3) / 2 = 2/3, so
                // the depth is 1.5, not 2. With u going from 0 to 1, the division below gives
                // (1/6) / (2/3) = 0.25.
                const float inverseDepth = w[0] * s[0].inverseDepth + w[1] * s[1].inverseDepth + w[2] * s[2].inverseDepth;
                float& stored = depth[std::size_t(y) * canvasSize + x];
                // On equal depth the earlier triangle stays, which settles pixels lying exactly on
                // a shared edge.
                if (1.0f / inverseDepth >= stored) continue;
                stored = 1.0f / inverseDepth;
                const Vec2 uv{(w[0] * s[0].uvOverDepth.x + w[1] * s[1].uvOverDepth.x + w[2] * s[2].uvOverDepth.x) / inverseDepth,
                              (w[0] * s[0].uvOverDepth.y + w[1] * s[1].uvOverDepth.y + w[2] * s[2].uvOverDepth.y) / inverseDepth};
                const Vec3 normal = normalize(s[0].normal * w[0] + s[1].normal * w[1] + s[2].normal * w[2]);
                // Ranges from 0.35 for surfaces turned away from the light to 1.1 for those facing
                // it.
                const float lit = 0.35f + 0.75f * std::max(0.0f, dot(normal, light));
                canvas.set(x, y, sampleBilinear(texture, uv) * lit);
            }
        }
    }
    return canvas.halved();
}

}  // namespace assets
