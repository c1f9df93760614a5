// Writes the scene's model and textures, or draws a contact sheet of them:
//   asset_generator generate <res directory>
//   asset_generator contact-sheet <res directory> <output.png>
// Every asset is a pure function of the fixed seed below, so a rerun reproduces res/ exactly.
#include "brick_texture.h"
#include "contact_sheet.h"
#include "dds_writer.h"
#include "drone_model.h"
#include "drone_texture.h"
#include "surface_textures.h"
#include "tree_texture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Each seeded texture adds its own offset, so they do not share one noise pattern. The drone's
// mesh and the default diffuse picture take no seed.
constexpr std::uint32_t kSeed = 20240611;

// Binary mode keeps line endings the same on each platform. A failed open leaves the stream in a
// failed state, which the result reports.
bool writeText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    return bool(file);
}

// Carries on after a failure, so one run reports on all the files, and returns false if any of
// them failed. The directory must already exist, as none of the writers here creates it.
bool generate(const std::string& res) {
    using namespace assets;
    bool ok = true;
    const auto check = [&](bool written, const char* name) {
        std::printf("%s %s\n", written ? "wrote" : "FAILED", name);
        // Once false, ok stays false whatever later writes return.
        ok = ok && written;
    };
    check(writePng(res + "/DefaultDiffuse.png", makeDefaultDiffuse(8), 3), "DefaultDiffuse.png");
    check(writePng(res + "/Grass.png", makeGrass(512, kSeed + 1), 3), "Grass.png");
    check(writePng(res + "/sphereTexture.png", makeBlueSwirls(256, kSeed + 2), 3), "sphereTexture.png");
    check(writeJpeg(res + "/EvilDrone_Diff.jpg", makeDroneTexture(1024, kSeed + 3), 90), "EvilDrone_Diff.jpg");
    // Four channels, to keep the alpha that the three-channel pictures drop.
    check(writePng(res + "/tree.png", makeTree(256, kSeed + 4), 4), "tree.png");
    check(writePng(res + "/height1.png", makeHeightMap(256, kSeed + 5), 1), "height1.png");
    check(writePng(res + "/rock.png", makeRock(512, kSeed + 6), 3), "rock.png");
    check(writePng(res + "/dirt.png", makeDirt(512, kSeed + 7), 3), "dirt.png");
    check(writeDds(res + "/brick1.dds", makeBrickWall(512, kSeed + 8), BlockFormat::BC1), "brick1.dds");
    const Mesh drone = makeDroneModel();
    std::printf("drone: %zu triangles\n", drone.triangleCount());
    check(writeText(res + "/drone.obj", drone.toObj("Quadcopter drone, written by tools/asset_generator")), "drone.obj");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // The exit code is 0 on success, 1 when the chosen command fails and 2 for a wrong command
    // line.
    if (argc == 3 && std::strcmp(argv[1], "generate") == 0) return generate(argv[2]) ? 0 : 1;
    if (argc == 4 && std::strcmp(argv[1], "contact-sheet") == 0) return assets::writeContactSheet(argv[2], argv[3]) ? 0 : 1;
    std::fprintf(stderr, "usage: %s generate <res directory>\n       %s contact-sheet <res directory> <output.png>\n", argv[0], argv[0]);
    return 2;
}
