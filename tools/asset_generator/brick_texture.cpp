#include "brick_texture.h"

#include "noise.h"

#include <cmath>

namespace assets {

Image makeBrickWall(int size, std::uint32_t seed) {
    const int bricksAcross = 4, courses = 8;
    const float brickWidth = float(size) / bricksAcross, courseHeight = float(size) / courses;
    const float mortar = courseHeight * 0.11f;
    Image image(size, size);
    std::vector<float> height(std::size_t(size) * size);
    std::vector<Vec3> albedo(height.size());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = float(x) / size, v = float(y) / size;
            const int course = int(float(y) / courseHeight);
            // Every other course is shifted by half a brick.
            const float shiftedX = float(x) + (course % 2 ? brickWidth * 0.5f : 0.0f);
            const int brick = int(shiftedX / brickWidth) % bricksAcross;
            const float inBrickX = std::fmod(shiftedX, brickWidth), inBrickY = float(y) - course * courseHeight;
            const float edge = std::min(std::min(inBrickX, brickWidth - inBrickX), std::min(inBrickY, courseHeight - inBrickY));
            // Ragged brick edges: the joint line wanders with noise.
            const float ragged = edge - mortar * 0.5f + 1.6f * tileableFbm(u, v, 32, 2, seed + 1);
            const float brickness = smoothstep(0.0f, 1.5f, ragged);
            const std::uint32_t id = std::uint32_t(course * bricksAcross + brick);
            const float tone = latticeHash(int(id), 0, seed), hue = latticeHash(int(id), 1, seed);
            Vec3 brickColour = mix(Vec3{0.50f, 0.17f, 0.11f}, Vec3{0.68f, 0.30f, 0.18f}, tone);
            brickColour = mix(brickColour, Vec3{0.36f, 0.16f, 0.12f}, hue < 0.2f ? 0.6f : 0.0f);
            brickColour = brickColour * (1.0f + 0.16f * tileableFbm(u, v, 24, 3, seed + 2));
            // Darker specks baked into the clay.
            if (tileableNoise(u * 128, v * 128, 128, seed + 3) > 0.55f) brickColour = brickColour * 0.75f;
            const Vec3 mortarColour = Vec3{0.70f, 0.67f, 0.61f} * (1.0f + 0.12f * tileableFbm(u, v, 64, 2, seed + 4));
            const std::size_t i = std::size_t(y) * size + x;
            albedo[i] = mix(mortarColour, brickColour, brickness);
            height[i] = brickness * (0.8f + 0.2f * smoothstep(0.0f, 6.0f, ragged)) + 0.05f * tileableFbm(u, v, 16, 3, seed + 5);
        }
    }
    const std::vector<float> lighting = lightingFromHeight(height, size, size, 3.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::size_t i = std::size_t(y) * size + x;
            image.set(x, y, albedo[i] * (0.55f + 0.45f * lighting[i]));
        }
    return image;
}

}  // namespace assets
