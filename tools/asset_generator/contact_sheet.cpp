#include "contact_sheet.h"

#include "preview_renderer.h"

#include <textures/dds_reader.h>
#include <textures/file_bytes.h>
#include <textures/image_decoder.h>
#include <textures/surface_decoder.h>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_easy_font.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace assets {
namespace {

constexpr int kCell = 256, kLabel = 18, kGap = 8;

bool loadPicture(const std::string& path, Image& picture) {
    std::vector<std::uint8_t> bytes;
    platform::DecodedImage decoded;
    if (FAILED(platform::readFileBytes(path.c_str(), bytes)) || FAILED(platform::decodeImage(bytes.data(), bytes.size(), decoded))) {
        std::fprintf(stderr, "cannot decode %s\n", path.c_str());
        return false;
    }
    picture = Image::fromRgba8(int(decoded.width), int(decoded.height), decoded.rgba.data());
    return true;
}

bool loadDdsLevels(const std::string& path, std::vector<Image>& levels) {
    std::vector<std::uint8_t> bytes;
    platform::DdsTexture texture;
    if (FAILED(platform::readFileBytes(path.c_str(), bytes)) || FAILED(platform::parseDds(bytes.data(), bytes.size(), texture))) {
        std::fprintf(stderr, "cannot parse %s\n", path.c_str());
        return false;
    }
    for (const platform::DdsSurface& surface : texture.surfaces) {
        const std::vector<std::uint8_t> rgba = platform::decodeSurfaceToRgba8(texture.format, surface);
        levels.push_back(Image::fromRgba8(int(surface.width), int(surface.height), rgba.data()));
    }
    return true;
}

// Reads the renderer's OBJ subset; false when a face line or index falls outside it.
bool loadObj(const std::string& path, std::vector<MeshVertex>& corners) {
    std::ifstream file(path);
    if (!file) return false;
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<int> faces;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "v" || keyword == "vn") {
            Vec3 v;
            words >> v.x >> v.y >> v.z;
            (keyword == "v" ? positions : normals).push_back(v);
        } else if (keyword == "vt") {
            Vec2 uv;
            words >> uv.x >> uv.y;
            uvs.push_back(uv);
        } else if (keyword == "f") {
            int p[9];
            char slash;
            for (int k = 0; k < 3; ++k) words >> p[k * 3] >> slash >> p[k * 3 + 1] >> slash >> p[k * 3 + 2];
            std::string extra;
            if (!words || (words >> extra)) return false;
            faces.insert(faces.end(), p, p + 9);
        }
    }
    for (std::size_t i = 0; i < faces.size(); i += 3) {
        const int p = faces[i], t = faces[i + 1], n = faces[i + 2];
        if (p < 1 || p > int(positions.size()) || t < 1 || t > int(uvs.size()) || n < 1 || n > int(normals.size())) return false;
        corners.push_back({positions[p - 1], uvs[t - 1], normals[n - 1]});
    }
    return true;
}

class Sheet {
public:
    Sheet(int width, int height) : image(width, height) {
        for (float& value : image.rgba) value = 0.16f;
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 1.0f;
    }

    // Draws picture scaled to fit a box at (x, y), over a checkerboard where it is transparent;
    // premultiplied says how its colour relates to its alpha.
    void place(const Image& picture, int x, int y, int boxWidth, int boxHeight, bool premultiplied, const char* label) {
        const float scale = std::min(float(boxWidth) / picture.width, float(boxHeight) / picture.height);
        const int w = std::max(1, int(picture.width * scale)), h = std::max(1, int(picture.height * scale));
        const int left = x + (boxWidth - w) / 2, top = y + kLabel + (boxHeight - h) / 2;
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                const float* source = picture.at(std::min(picture.width - 1, int(px / scale)), std::min(picture.height - 1, int(py / scale)));
                const float checker = ((px / 8 + py / 8) % 2) ? 0.75f : 0.5f;
                const Vec3 colour{source[0], source[1], source[2]};
                const float alpha = source[3];
                const Vec3 over = premultiplied ? colour + Vec3{checker, checker, checker} * (1 - alpha)
                                                : mix(Vec3{checker, checker, checker}, colour, alpha);
                image.set(left + px, top + py, over);
            }
        }
        write(label, x, y + 2);
    }

    void write(const char* text, int x, int y) {
        static char buffer[60000];
        const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text), nullptr, buffer, sizeof(buffer));
        const float* vertex = reinterpret_cast<const float*>(buffer);
        // Each quad is four vertices of x, y, z and a packed colour; the font is 7 pixels high,
        // drawn here at twice that.
        for (int q = 0; q < quads; ++q, vertex += 16) {
            const int x0 = int(vertex[0] * 2), y0 = int(vertex[1] * 2), x1 = int(vertex[8] * 2), y1 = int(vertex[9] * 2);
            for (int py = y0; py < y1; ++py)
                for (int px = x0; px < x1; ++px)
                    if (x + px < image.width && y + py < image.height) image.set(x + px, y + py, {1, 1, 1});
        }
    }

    Image image;
};

}  // namespace

bool writeContactSheet(const std::string& res, const std::string& outputPath) {
    struct Entry {
        const char* file;
        bool premultiplied;
    };
    const Entry pictures[] = {{"DefaultDiffuse.png", false}, {"Grass.png", false},  {"sphereTexture.png", false},
                              {"EvilDrone_Diff.jpg", false}, {"tree.png", true},    {"height1.png", false},
                              {"rock.png", false},           {"dirt.png", false}};
    const int columns = 5, pitch = kCell + kGap, droneSize = (columns * pitch - kGap * 2) / 3;
    Sheet sheet(columns * pitch + kGap, kGap + 2 * (kCell + kLabel + kGap) + droneSize + kLabel + kGap);

    Image droneTexture;
    int slot = 0;
    for (const Entry& entry : pictures) {
        Image picture;
        if (!loadPicture(res + "/" + entry.file, picture)) return false;
        if (std::string(entry.file) == "EvilDrone_Diff.jpg") droneTexture = picture;
        char label[96];
        std::snprintf(label, sizeof(label), "%s %d", entry.file, picture.width);
        sheet.place(picture, kGap + (slot % columns) * pitch, kGap + (slot / columns) * (kCell + kLabel + kGap), kCell, kCell,
                    entry.premultiplied, label);
        ++slot;
    }

    std::vector<Image> levels;
    if (!loadDdsLevels(res + "/brick1.dds", levels)) return false;
    char label[96];
    std::snprintf(label, sizeof(label), "brick1.dds %d, %d mips", levels[0].width, int(levels.size()));
    const int rowY = kGap + (kCell + kLabel + kGap);
    sheet.place(levels[0], kGap + 3 * pitch, rowY, kCell, kCell, false, label);
    // The mip chain, each level drawn at the size of level 1 so its content can be compared.
    const int chainX = kGap + 4 * pitch;
    for (std::size_t i = 1; i < levels.size(); ++i) {
        const int box = kCell / 2;
        const int cx = chainX + int((i - 1) % 2) * box, cy = rowY + int((i - 1) / 2) * (box / 2);
        if (cy + box / 2 > rowY + kCell + kLabel) break;
        sheet.place(levels[i], cx, cy, box, box / 2 - kLabel, false, std::to_string(levels[i].width).c_str());
    }

    std::vector<MeshVertex> corners;
    if (!loadObj(res + "/drone.obj", corners)) {
        std::fprintf(stderr, "drone.obj is missing or outside the OBJ subset\n");
        return false;
    }
    const Vec3 views[3] = {{1.0f, 0.6f, 0.9f}, {0.02f, 1.0f, 0.0f}, {-0.6f, -0.35f, -1.0f}};
    const char* viewNames[3] = {"drone.obj front right", "drone.obj top, nose right", "drone.obj rear left below"};
    for (int v = 0; v < 3; ++v) {
        const Image render = renderPreview(corners, droneTexture, views[v], droneSize);
        char text[96];
        std::snprintf(text, sizeof(text), v == 0 ? "%s, %d triangles" : "%s", viewNames[v], int(corners.size() / 3));
        sheet.place(render, kGap + v * (droneSize + kGap), kGap + 2 * (kCell + kLabel + kGap), droneSize, droneSize, false, text);
    }
    return writePng(outputPath, sheet.image, 3);
}

}  // namespace assets
