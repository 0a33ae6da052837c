// The generated meshes: their size, well-formed arrays, unit normals that face outwards.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "engine/render/MeshFactory.h"

namespace engine {
namespace {

// Meshes are generated from a table of cases and judged by their arrays, not by stored vertex
// data. One suite measures bounds, array lengths, index range and normals, and a second takes a
// narrower table and compares triangle winding with the normals. Separate tests cover what a table
// cannot express: facing directions, checkerboard colours and the pips of the dice. The last one
// shows that a mesh edited by hand needs MarkChanged before its bounds and version are read.
struct MeshCase {
    const char* name;
    // A callable and not a finished mesh, so generation happens inside the running test and not
    // while the cases are being registered.
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size;     // expected bounds size
    bool convex;      // normals point away from the centre
    // Names the case in test output.
    friend void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }
};

class MeshFactoryTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshFactoryTest, AGeneratedMeshHasItsSizeAndConsistentArrays) {
    const auto mesh = GetParam().make();
    // The mesh is dereferenced from here on, so a null result has to end the test.
    ASSERT_TRUE(mesh);
    const Vector3 size = mesh->bounds().size();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], GetParam().size[axis], 0.02f) << GetParam().name << " axis " << axis;
    ASSERT_FALSE(mesh->indices.empty());
    EXPECT_EQ(mesh->indices.size() % 3, 0u);
    // Normals and texture coordinates run parallel to the vertices: one index addresses all three
    // arrays, so their lengths must agree.
    EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
    EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
    // This stops at the first bad index, so a broken mesh does not print a failure for each of its
    // triangles.
    for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size()) << GetParam().name;
    for (const Vector3& n : mesh->normals) ASSERT_NEAR(glm::length(n), 1, 1e-3f) << GetParam().name;
    // For a convex mesh the vector from the centre to a vertex must not oppose that vertex's
    // normal. In the 2 x 3 x 4 box, the corner (1, 1.5, 2) with normal (1, 0, 0) gives 1; an
    // inward normal would give -1. The small negative limit allows for rounding.
    if (GetParam().convex) {
        const Vector3 c = mesh->bounds().center;
        for (size_t i = 0; i < mesh->vertices.size(); ++i)
            ASSERT_GE(glm::dot(mesh->normals[i], mesh->vertices[i] - c), -1e-4f) << GetParam().name << " vertex " << i;
    }
}

class MeshWinding : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshWinding, TrianglesWindCounterClockwiseSeenFromTheirNormalSide) {
    const auto mesh = GetParam().make();
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        const Vector3 a = mesh->vertices[mesh->indices[t]], b = mesh->vertices[mesh->indices[t + 1]],
                      c = mesh->vertices[mesh->indices[t + 2]];
        // The cross product points to the side the corner order faces. With b - a along +z and c -
        // a along +x it gives +y, which agrees with a floor's upward normal; swapping b and c
        // would flip it.
        const Vector3 face = glm::cross(b - a, c - a);
        // The length is twice the triangle's area. Near zero the direction is mostly rounding
        // error, so its sign proves nothing.
        if (glm::length(face) < 1e-7f) continue;  // a degenerate sliver at a pole
        // The three vertex normals are summed because they differ on curved meshes. Only the sign
        // of the dot product is used, so the sum need not be normalised.
        const Vector3 n = mesh->normals[mesh->indices[t]] + mesh->normals[mesh->indices[t + 1]] + mesh->normals[mesh->indices[t + 2]];
        ASSERT_GT(glm::dot(face, n), 0) << GetParam().name << " triangle " << t / 3;
    }
}

// Several rows pass arguments that must be limited. A radius of 5 on a unit box still has to give
// a unit box. Too few slices come out as three: corners at 0, 120 and 240 degrees on a radius of
// 0.5 span 0.75 one way (0.5 to -0.25) and 0.866 the other (twice 0.433).
INSTANTIATE_TEST_SUITE_P(
    Meshes, MeshFactoryTest,
    ::testing::Values(MeshCase{"box", [] { return Meshes::Box({2, 3, 4}); }, {2, 3, 4}, true},
                      MeshCase{"rounded box", [] { return Meshes::RoundedBox({2.3f, 0.45f, 2.3f}, 0.14f, 2); }, {2.3f, 0.45f, 2.3f}, true},
                      MeshCase{"rounded box with too big a radius", [] { return Meshes::RoundedBox({1, 1, 1}, 5, 3); }, {1, 1, 1}, true},
                      MeshCase{"sphere", [] { return Meshes::Sphere(0.5f); }, {1, 1, 1}, true},
                      MeshCase{"capsule", [] { return Meshes::Capsule(0.5f, 2); }, {1, 2, 1}, true},
                      MeshCase{"cylinder", [] { return Meshes::Cylinder(0.5f, 2); }, {1, 2, 1}, true},
                      MeshCase{"quad", [] { return Meshes::Quad({2, 3}); }, {2, 0, 3}, false},
                      MeshCase{"ring", [] { return Meshes::Ring(0.3f, 0.5f); }, {1, 0, 1}, false},
                      MeshCase{"upright quad", [] { return Meshes::QuadXY({2, 3}); }, {2, 3, 0}, false},
                      MeshCase{"ring", [] { return Meshes::Ring(0.3f, 0.5f, 32); }, {1, 0, 1}, false},
                      MeshCase{"disc", [] { return Meshes::Ring(0, 0.5f, 32); }, {1, 0, 1}, false},
                      MeshCase{"checkerboard", [] { return Meshes::Checkerboard({3, 0.5f}, 6, 1, Vector4(0), Vector4(1)); }, {3, 0, 0.5f}, false},
                      MeshCase{"crown", [] { return Meshes::Crown(5); }, {1.02f, 0.86f, 1.02f}, false},
                      MeshCase{"dice", [] { return Meshes::Dice(1); }, {1.01f, 1.01f, 1.01f}, false},
                      MeshCase{"sphere asked for too few slices", [] { return Meshes::Sphere(0.5f, 0, -3); }, {0.866f, 1, 0.75f}, true},
                      MeshCase{"cylinder asked for no slices", [] { return Meshes::Cylinder(0.5f, 1, 1); }, {0.866f, 1, 0.75f}, false}));

// Winding is checked where "outside" is clear: the convex meshes and the flat ring.
INSTANTIATE_TEST_SUITE_P(ConvexMeshes, MeshWinding,
                         ::testing::Values(MeshCase{"box", [] { return Meshes::Box({2, 3, 4}); }, {2, 3, 4}, true},
                                           MeshCase{"rounded box", [] { return Meshes::RoundedBox({2.3f, 0.45f, 2.3f}, 0.14f, 2); }, {2.3f, 0.45f, 2.3f}, true},
                                           MeshCase{"sphere", [] { return Meshes::Sphere(0.5f); }, {1, 1, 1}, true},
                                           MeshCase{"capsule", [] { return Meshes::Capsule(0.5f, 2); }, {1, 2, 1}, true},
                                           MeshCase{"cylinder", [] { return Meshes::Cylinder(0.5f, 2); }, {1, 2, 1}, true},
                                           MeshCase{"ring", [] { return Meshes::Ring(0.3f, 0.5f, 32); }, {1, 0, 1}, false},
                                           MeshCase{"checkerboard", [] { return Meshes::Checkerboard({3, 1}, 4, 2, Vector4(0), Vector4(1)); }, {3, 0, 1}, false}));

// The floor quad and the ring lie in the xz plane and face up, while the upright quad lies in xy
// and faces -z. The comparison is exact, so these normals must be written as constants or come out
// without rounding error.
TEST(MeshFactory, QuadsFaceWhereTheirNamesSay) {
    const auto floor = Meshes::Quad();
    const auto upright = Meshes::QuadXY();
    for (const Vector3& n : floor->normals) EXPECT_EQ(n, Vec3::up);
    for (const Vector3& n : upright->normals) EXPECT_EQ(n, Vec3::back);
    const auto ring = Meshes::Ring();
    for (const Vector3& n : ring->normals) EXPECT_EQ(n, Vec3::up);
}

TEST(MeshFactory, ACheckerboardsNeighbouringCellsHaveTheOtherColour) {
    const Vector4 dark(0, 0, 0, 1), light(1, 1, 1, 1);
    const auto board = Meshes::Checkerboard({4, 2}, 4, 2, dark, light);
    ASSERT_EQ(board->colors.size(), board->vertices.size());
    // The colour at a cell's centre, from the cell whose four corners surround it.
    auto colourAt = [&](float x, float z) {
        // Cells own four consecutive vertices each and share none with their neighbours, which is
        // what lets one cell have a flat colour. A board 4 wide with 4 columns has cell centres at
        // x = -1.5, -0.5, 0.5 and 1.5.
        for (size_t i = 0; i < board->vertices.size(); i += 4) {
            const Vector3 centre = (board->vertices[i] + board->vertices[i + 1] + board->vertices[i + 2] + board->vertices[i + 3]) * 0.25f;
            if (glm::distance(centre, Vector3(x, 0, z)) < 1e-4f) return board->colors[i];
        }
        // This colour equals neither dark nor light, so a cell that is not found fails the
        // comparison.
        return Vector4(-1);
    };
    EXPECT_EQ(colourAt(-1.5f, -0.5f), dark) << "the first cell, at -x, -z";
    EXPECT_EQ(colourAt(-0.5f, -0.5f), light);
    EXPECT_EQ(colourAt(-1.5f, 0.5f), light);
    EXPECT_EQ(colourAt(-0.5f, 0.5f), dark);
}

TEST(MeshFactory, TheDiceHasOneToSixPipsWithOppositeFacesSummingToSeven) {
    const auto dice = Meshes::Dice(1);
    ASSERT_EQ(dice->colors.size(), dice->vertices.size());
    // Every pip is a dark disc of nine vertices (a centre and a ring) facing out of its face.
    const Vector3 normals[6] = {{0, 1, 0}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    int dark[6] = {};
    // Pip vertices are told from the body by a dark red component and assigned to a face by their
    // normal. The face with three pips should collect 27 of them.
    for (size_t i = 0; i < dice->vertices.size(); ++i)
        if (dice->colors[i].x < 0.5f)
            for (int f = 0; f < 6; ++f)
                if (glm::dot(dice->normals[i], normals[f]) > 0.99f) ++dark[f];
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(dark[f], 9 * (f + 1)) << "face " << f + 1;
        // For f = 2 this is 27 / 9 + 36 / 9 = 3 + 4.
        EXPECT_EQ(dark[f] / 9 + dark[5 - f] / 9, 7) << "face " << f + 1 << " and its opposite";
    }
}

TEST(Mesh, MarkChangedRecomputesBoundsAndBumpsTheVersion) {
    Mesh m;
    m.vertices = {{-1, 0, 0}, {3, 2, 1}};
    // The version is read after the vertices are assigned, so the increase can only come from
    // MarkChanged. Normals and indices stay empty, as the bounds need positions alone.
    const uint32_t v = m.version();
    m.MarkChanged();
    EXPECT_GT(m.version(), v);
    EXPECT_EQ(m.bounds().min(), Vector3(-1, 0, 0));
    EXPECT_EQ(m.bounds().max(), Vector3(3, 2, 1));
}

}  // namespace
}  // namespace engine
