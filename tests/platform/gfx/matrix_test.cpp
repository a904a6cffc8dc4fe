// Matrix conventions, frame numbers and the vertex format table: pure functions.

#include "gfx_test_util.hpp"

#include <cstring>

namespace {

using gfx::Vec3;

// Compares results from the drawing layer with values worked out by hand. Here apply puts w = 1 on
// a point so that translation counts, then drops w without dividing. That suits scale, turn and
// move matrices but not a projection, so the ndc lambda in the projection test divides by w
// itself. The format and UV tests use no fixture and start and stop the null backend in their own
// bodies.
Vec3 apply(const gfx::Mat4& m, Vec3 p) {
    glm::vec4 r = m * glm::vec4(p, 1.0f);
    return Vec3(r);
}

struct MatrixCase {
    const char* what;
    double x, y, z, rx, ry, rz, sx, sy, sz;
    Vec3 in, out;
};

TEST(BuildMatrix, PointsUnderEachRotationAndTheComposedOrder) {
    // A row holds position, angles in degrees and scales, then the point going in and the one
    // expected out. In the last row (0, 0, 1) scales to (0, 0, 2), the x turn makes it (0, 2, 0),
    // the z turn (2, 0, 0), and the move by 5 gives (7, 0, 0).
    const MatrixCase cases[] = {
        {"+90 about x turns +y toward -z", 0, 0, 0, 90, 0, 0, 1, 1, 1, {0, 1, 0}, {0, 0, -1}},
        {"+90 about y turns +z toward -x", 0, 0, 0, 0, 90, 0, 1, 1, 1, {0, 0, 1}, {-1, 0, 0}},
        {"+90 about z turns +x toward -y", 0, 0, 0, 0, 0, 90, 1, 1, 1, {1, 0, 0}, {0, -1, 0}},
        {"-90 about x turns +y toward +z", 0, 0, 0, -90, 0, 0, 1, 1, 1, {0, 1, 0}, {0, 0, 1}},
        {"scale first, translation last", 10, 20, 30, 0, 0, 0, 2, 3, 4, {1, 1, 1}, {12, 23, 34}},
        {"scale before the x turn", 0, 0, 0, 90, 0, 0, 1, 5, 1, {0, 1, 0}, {0, 0, -5}},
        // Rx acts before Ry: (0,1,0) -> (0,0,-1) -> (1,0,0). The other order would give (0,0,-1).
        {"x turn before y turn", 0, 0, 0, 90, 90, 0, 1, 1, 1, {0, 1, 0}, {1, 0, 0}},
        // Ry acts before Rz: (1,0,0) -> (0,0,1) and stays. The other order would give (0,-1,0).
        {"y turn before z turn", 0, 0, 0, 0, 90, 90, 1, 1, 1, {1, 0, 0}, {0, 0, 1}},
        {"all, then moved", 5, 0, 0, 90, 0, 90, 2, 2, 2, {0, 0, 1}, {7, 0, 0}},
    };
    for (const MatrixCase& c : cases) {
        Vec3 got = apply(gfx::build_matrix(c.x, c.y, c.z, c.rx, c.ry, c.rz, c.sx, c.sy, c.sz), c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-4) << c.what;
        EXPECT_NEAR(got.y, c.out.y, 1e-4) << c.what;
        EXPECT_NEAR(got.z, c.out.z, 1e-4) << c.what;
    }
}

TEST(Projection, MirroredPerspectivePutsPlusXOnTheLeftAndClampsTheFieldOfView) {
    gfx::Mat4 v = gfx::look_at({0, 0, 0}, {0, 100, 0}, {0, 0, 1});
    gfx::Mat4 p = gfx::mirrored_perspective(60, 1, 1, 1000);
    // At 60 degrees and aspect 1 the first point lands near 50 / (100 * tan 30), about 0.87 from
    // the centre, so the 0.1 margins below test the side and not the exact scale.
    auto ndc = [&](Vec3 w) {
        glm::vec4 c = p * v * glm::vec4(w, 1);
        return Vec3(c) / c.w;
    };
    EXPECT_LT(ndc({50, 100, 0}).x, -0.1f);  // +x left
    EXPECT_GT(ndc({0, 100, 50}).y, 0.1f);   // +z up
    // A field of view of 0 (the end of a warp) still gives a finite projection.
    gfx::Mat4 z = gfx::mirrored_perspective(0, 1, 1, 1000);
    // The usual scale 1 / tan(angle / 2) has no finite value at angle 0, so each element is
    // checked.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(z[c][r]));
    // Eye on the target and up along the view: mended, not NaN.
    gfx::Mat4 bad = gfx::look_at({1, 2, 3}, {1, 2, 3}, {0, 1, 0});
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(bad[c][r]));
}

// Flooring comes before the modulo: -0.5 floors to -1 and wraps to 2 of 3, where cutting toward
// zero would give 0. A count of 0 must give 0, not a division by zero.
TEST(FrameIndex, FloorModuloCountAlsoForNegatives) {
    struct Case {
        double frame;
        int count, want;
    } cases[] = {{0, 3, 0},  {2.9, 3, 2},  {3, 3, 0},   {7.5, 3, 1}, {-1, 3, 2},
                 {-0.5, 3, 2}, {-3, 3, 0}, {-4, 3, 2},  {5, 1, 0},   {4, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(gfx::frame_index(c.frame, c.count), c.want) << c.frame << " of " << c.count;
}

TEST(VertexFormats, SizesAndOffsetsOfTheBuiltInFormats) {
    using gfx::Attr;
    // Offsets add up the attributes before them: three position floats (12 bytes), three normal
    // floats (12) and two texture floats (8) put the common colour at 32, and its 4 bytes end the
    // stride at 36.
    struct Case {
        int id, stride;
        Attr attr;
        int offset;
    } cases[] = {
        {gfx::FORMAT_COMMON, 36, Attr::normal, 12},      {gfx::FORMAT_COMMON, 36, Attr::texcoord, 24},
        {gfx::FORMAT_COMMON, 36, Attr::colour, 32},      {gfx::FORMAT_NORMAL, 44, Attr::vector3, 32},
        {gfx::FORMAT_NORMAL, 44, Attr::texcoord, 24},    {gfx::FORMAT_TEXTURE_ONLY, 24, Attr::texcoord, 12},
        {gfx::FORMAT_TEXTURE_ONLY, 24, Attr::colour, 20}, {gfx::FORMAT_TEXTURE_COLOUR_2D, 20, Attr::texcoord, 8},
        {gfx::FORMAT_TEXTURE_COLOUR_2D, 20, Attr::colour, 16}, {gfx::FORMAT_COLOUR, 16, Attr::colour, 12},
        {gfx::FORMAT_TERRAIN, 24, Attr::normal, 12},
    };
    ASSERT_TRUE(gfx::init(gfxtest::options(gfx::Backend::null)));
    for (const Case& c : cases) {
        const gfx::VertexFormat* f = gfx::format(c.id);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->stride, c.stride) << c.id;
        EXPECT_EQ(f->offset_of(c.attr), c.offset) << c.id;
    }
    EXPECT_FALSE(gfx::format(gfx::FORMAT_COLOUR)->has(Attr::normal));
    EXPECT_EQ(gfx::format_create({Attr::colour}), -1);                         // no position
    EXPECT_EQ(gfx::format_create({Attr::position3, Attr::position2}), -1);     // two positions
    int custom = gfx::format_create({Attr::position2, Attr::colour});
    ASSERT_GE(custom, 0);
    EXPECT_EQ(gfx::format(custom)->stride, 12);
    gfx::shutdown();
}

TEST(BakeUvs, TextureCoordinatesMapIntoThePageRectangle) {
    ASSERT_TRUE(gfx::init(gfxtest::options(gfx::Backend::null)));
    gfx::VertexBuilder b(gfx::FORMAT_COMMON);
    const float uvs[3][2] = {{0, 0}, {1, 0.5f}, {0.25f, 1}};
    for (auto& uv : uvs) b.position(0, 0, 0).normal(0, 0, 1).texcoord(uv[0], uv[1]).colour(gfx::WHITE, 1);
    gfx::Bytes bytes = b.bytes();
    // The rectangle reads left, top, right, bottom. For (0.25, 1) that gives u = 0.5 + 0.25 * 0.25
    // = 0.5625 and v = 0.25 + 1 * 0.25 = 0.5.
    ASSERT_TRUE(gfx::bake_uvs(bytes, gfx::FORMAT_COMMON, {0.5f, 0.25f, 0.75f, 0.5f}));
    const float want[3][2] = {{0.5f, 0.25f}, {0.75f, 0.375f}, {0.5625f, 0.5f}};
    for (int i = 0; i < 3; ++i) {
        float got[2];
        std::memcpy(got, &bytes[i * 36 + 24], 8);
        EXPECT_FLOAT_EQ(got[0], want[i][0]);
        EXPECT_FLOAT_EQ(got[1], want[i][1]);
    }
    // Three whole vertices of 16 bytes, so the refusal comes from the missing texture coordinate
    // and not from the size.
    gfx::Bytes no_uv(16 * 3);
    EXPECT_FALSE(gfx::bake_uvs(no_uv, gfx::FORMAT_COLOUR, {}));
    gfx::Bytes ragged(35);
    EXPECT_FALSE(gfx::bake_uvs(ragged, gfx::FORMAT_COMMON, {}));
    gfx::shutdown();
}

}  // namespace
