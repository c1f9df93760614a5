/*
 * Writes small OBJ texts to a temporary file, reads them back with readObjFaceCorners and checks
 * the corners that come out. The reader returns one vertex per kept face corner, works word by
 * word rather than line by line, and gives an empty list when a statement is malformed. One test
 * passes the corners on to Model::mirrorToLeftHanded, which turns them into a mesh.
 */
#include "obj_reader.h"

#include <fstream>
#include <string>

#include "mesh_checks.h"
#include "model.h"

using namespace mesh_checks;
using DirectX::XMFLOAT2;
using DirectX::XMFLOAT3;

namespace {

// Three positions, texture coordinates and normals, all different, so a wrongly resolved index
// shows up as a wrong value. Tests put their faces before or after this text.
const std::string triangleElements =
    "v 1 2 3\nv 4 5 6\nv 7 8 9\n"
    "vt 0.1 0.2\nvt 0.3 0.4\nvt 0.5 0.6\n"
    "vn 0 0 1\nvn 0 1 0\nvn 1 0 0\n";

class ObjReader : public testing::Test {
protected:
    std::vector<MeshVertex> read(const std::string& contents) {
        // One file per test: CTest runs the tests of this suite as parallel processes.
        const std::string path =
            testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + ".obj";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read. Each call replaces the contents left by the one before, and
        // binary mode keeps the line breaks as written.
        std::ofstream(path, std::ios::binary) << contents;
        return readObjFaceCorners(path.c_str());
    }
};

}  // namespace

TEST_F(ObjReader, ReadsOneTriangleCornerByCorner) {
    const std::vector<MeshVertex> corners = read(triangleElements + "f 1/1/1 2/2/2 3/3/3\n");
    ASSERT_EQ(corners.size(), 3u);
    expectNear(corners[0].position, XMFLOAT3(1, 2, 3), 0.0f);
    // Zero tolerance: the parsed text must give the same float as the literal.
    expectNear(corners[0].texture, XMFLOAT2(0.1f, 0.2f), 0.0f);
    expectNear(corners[0].normal, XMFLOAT3(0, 0, 1), 0.0f);
    expectNear(corners[2].position, XMFLOAT3(7, 8, 9), 0.0f);
    expectNear(corners[2].normal, XMFLOAT3(1, 0, 0), 0.0f);
}

TEST_F(ObjReader, ModelMirrorsZOfPositionsAndNormalsOnly) {
    const MeshData mesh = Model::mirrorToLeftHanded(read(triangleElements + "f 1/1/1 2/2/2 3/3/3\n"));
    ASSERT_EQ(mesh.vertices.size(), 3u);
    expectSequentialIndices(mesh);
    expectNear(mesh.vertices[0].position, XMFLOAT3(1, 2, -3), 0.0f);
    expectNear(mesh.vertices[0].normal, XMFLOAT3(0, 0, -1), 0.0f);
    expectNear(mesh.vertices[0].texture, XMFLOAT2(0.1f, 0.2f), 0.0f);
}

TEST_F(ObjReader, IndicesSelectIndependentlyAndSharedCornersAreDuplicated) {
    // A corner is position/texture/normal, counted from 1: 3/1/2 takes the third position, the
    // first texture coordinate and the second normal. The second face repeats that corner, and the
    // count of 6 shows it is stored again.
    const std::vector<MeshVertex> corners = read(triangleElements + "f 3/1/2 1/2/3 2/3/1\nf 3/1/2 2/2/2 1/1/1\n");
    ASSERT_EQ(corners.size(), 6u);
    expectNear(corners[0].position, XMFLOAT3(7, 8, 9), 0.0f);
    expectNear(corners[0].texture, XMFLOAT2(0.1f, 0.2f), 0.0f);
    expectNear(corners[0].normal, XMFLOAT3(0, 1, 0), 0.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ((&corners[3].position.x)[i], (&corners[0].position.x)[i]);
}

// The counts tell whether a text was accepted, as a rejected one gives 0. In the comment case, "v
// 10 11 12" must become the fourth position, or index 4 would lie past the list and empty the
// result. The 127 and 300 character words test the length limit at and beyond its edge.
TEST_F(ObjReader, CornerCountsOfAcceptedFiles) {
    const struct {
        const char* what;
        std::string contents;
        std::size_t corners;
    } cases[] = {
        {"a quad keeps its first three corners", triangleElements + "f 1/1/1 2/2/2 3/3/3 1/2/3\n", 3},
        {"faces may refer forwards", "f 1/1/1 2/2/2 3/3/3\n" + triangleElements, 3},
        {"no faces", triangleElements, 0},
        {"empty file", "", 0},
        {"comments, groups and materials are skipped word by word",
         "# made by hand\no drone\ng body\nusemtl metal\ns off\n" + triangleElements + "f 1/1/1 2/2/2 3/3/3\n", 3},
        {"a keyword inside a comment starts its statement",
         triangleElements + "# extra v 10 11 12\nf 4/1/1 2/2/2 3/3/3\n", 3},
        {"no line breaks needed", "v 1 2 3 v 4 5 6 v 7 8 9 vt 0 0 vn 0 0 1 f 1/1/1 2/1/1 3/1/1", 3},
        {"a word longer than 127 characters is skipped",
         std::string(300, 'x') + "\n" + triangleElements + "f 1/1/1 2/2/2 3/3/3\n", 3},
        {"an exponent mark without digits is read with its number", "v 1e 2 3\nv 4 5E+ 6\nv 7 8 9e\n"
         "vt 0.1 0.2\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n", 3},
        {"a word of exactly 127 characters is skipped",
         std::string(127, 'x') + "\n" + triangleElements + "f 1/1/1 2/2/2 3/3/3\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read(c.contents).size(), c.corners);
    }
}

// Where a good face comes before the bad statement, the empty result shows that corners already
// read are dropped as well. 4294967297 is 2^32 + 1, which would wrap to the valid index 1 if cut
// to 32 bits.
TEST_F(ObjReader, MalformedStatementsLeaveNothing) {
    const std::string goodFace = "f 1/1/1 2/2/2 3/3/3\n";
    const struct {
        const char* what;
        std::string contents;
    } cases[] = {
        {"empty texture index", triangleElements + goodFace + "f 1//1 2//2 3//3\n"},
        {"bare position indices", triangleElements + goodFace + "f 1 2 3\n"},
        {"face cut short by the end of file", triangleElements + goodFace + "f 1/1/1 2/2/2"},
        {"position index 0", triangleElements + "f 0/1/1 2/2/2 3/3/3\n"},
        {"negative texture index", triangleElements + "f 1/-1/1 2/2/2 3/3/3\n"},
        {"normal index past the list", triangleElements + "f 1/1/1 2/2/2 3/3/4\n"},
        {"position index past the int range", triangleElements + "f 4294967297/1/1 2/2/2 3/3/3\n"},
        {"position with two numbers", "v 1 2\n" + triangleElements + goodFace},
        {"texture coordinate with one number", triangleElements + "vt 0.5\n" + goodFace},
        {"normal with no numbers at the end of file", triangleElements + goodFace + "vn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(read(c.contents).empty());
    }
}

// A missing file gives the same empty list as a malformed or faceless one, so a caller cannot tell
// them apart by the result.
TEST_F(ObjReader, MissingFileLeavesNothing) {
    EXPECT_TRUE(readObjFaceCorners((testing::TempDir() + "no_such_model.obj").c_str()).empty());
}
