// Pixel tests of 3D drawing on the offscreen context (desktop GL and GLES): the mirrored
// view and culling, sprites stood up in 3D, fog, the fixed-function lights, models baked
// onto a sprite page, and the extra vector of the 44-byte format.

#include "gfx_test_util.hpp"

#include <cmath>
#include <fstream>
#include <utility>

namespace {

using gfx::Vec3;
using gfxtest::Canvas;
using gfxtest::GlTest;
using gfxtest::near;

class Pixels3D : public GlTest {
protected:
    // The eye at the origin looking along +y with +z up; 90 degrees, so a plane at depth d
    // fills the canvas over -d..d.
    void look_along_y() { gfx::set_perspective({0, 0, 0}, {0, 100, 0}, {0, 0, 1}, 90, 1, 1, 1000); }
    // A white quad facing the eye at depth d, half size a, normal toward the eye.
    int facing_quad(double d, double a, int colour = gfx::WHITE) {
        float fa = float(a), fd = float(d);
        // Corners as seen on the screen (world +x on the left): TL, TR, BR, BL.
        Vec3 c[4] = {{fa, fd, fa}, {-fa, fd, fa}, {-fa, fd, -fa}, {fa, fd, -fa}};
        return gfxtest::common_quad(c, {0, -1, 0}, colour);
    }
};
GFX_GL_SUITE(Pixels3D);

TEST_P(Pixels3D, MirroredViewKeepsTheFloorQuadAndCullsItsReversedCopy) {
    // Looking down onto the floor z = 0 from height 100. On the screen the quad's corners are
    // far +x (top left), far -x, near -x, near +x: listed in that order they run clockwise.
    Vec3 floor[4] = {{60, 150, 0}, {-60, 150, 0}, {-60, 50, 0}, {60, 50, 0}};
    struct Case {
        const char* what;
        bool reversed;
        gfx::Cull cull;
        bool visible;
    } cases[] = {
        {"front, back faces culled", false, gfx::Cull::counter_clockwise, true},
        {"reversed, back faces culled", true, gfx::Cull::counter_clockwise, false},
        {"reversed, no culling", true, gfx::Cull::none, true},
        {"front, front faces culled", false, gfx::Cull::clockwise, false},
    };
    for (const Case& c : cases) {
        Canvas canvas(32, gfx::BLACK);
        gfx::set_perspective({0, 0, 100}, {0, 100, 0}, {0, 0, 1}, 90, 1, 1, 1000);
        gfx::set_cull(c.cull);
        gfx::draw_vertex_buffer(gfxtest::common_quad(floor, {0, 0, 1}, gfx::GREEN, c.reversed));
        int want = c.visible ? 255 : 0;
        EXPECT_TRUE(near(canvas.at(16, 16), 0, want, 0)) << c.what;
        gfx::reset_state();
    }
}

TEST_P(Pixels3D, WorldPlusXIsDrawnOnTheLeftAndPlusZAtTheTop) {
    Canvas canvas(32, gfx::BLACK);
    look_along_y();
    gfx::set_world(gfx::build_matrix(50, 0, 0, 0, 0, 0, 1, 1, 1));
    gfx::draw_vertex_buffer(facing_quad(100, 20, gfx::RED));
    gfx::set_world(gfx::build_matrix(0, 0, 50, 0, 0, 0, 1, 1, 1));
    gfx::draw_vertex_buffer(facing_quad(100, 20, gfx::GREEN));
    EXPECT_TRUE(near(canvas.at(8, 16), 255, 0, 0));   // +x: left half
    EXPECT_TRUE(near(canvas.at(24, 16), 0, 0, 0));
    EXPECT_TRUE(near(canvas.at(16, 8), 0, 255, 0));   // +z: top half
    EXPECT_TRUE(near(canvas.at(16, 24), 0, 0, 0));
}

// A flat picture in the plane z = 0 of the world matrix, stood up at depth 100. A frame
// turned -90 degrees about x stands it upright (seen turned half round); 90 about x and 180
// about z makes it read left to right. Both face the eye and survive back-face culling;
// the frames that show it mirrored are culled.
TEST_P(Pixels3D, UprightSpritesUnderCulling) {
    int pic = gfx::texture_create(4, 4, gfxtest::quarters(4, gfx::RED, gfx::GREEN, gfx::BLUE, gfx::WHITE));
    gfx::Image img = gfxtest::image_of(pic, 64, 64, 32, 32);
    struct Case {
        double rx, rz;
        bool visible;
        int top_left, top_right, bottom_left;
    } cases[] = {
        {-90, 0, true, gfx::WHITE, gfx::BLUE, gfx::GREEN},
        {90, 180, true, gfx::RED, gfx::GREEN, gfx::BLUE},
        {90, 0, false, 0, 0, 0},
        {-90, 180, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Canvas canvas(32, gfx::BLACK);
        look_along_y();
        gfx::set_cull(gfx::Cull::counter_clockwise);
        gfx::set_texture_filter(false);
        gfx::set_world(gfx::build_matrix(0, 100, 0, c.rx, 0, c.rz, 1, 1, 1));
        gfx::draw_image(img, 0, 0);
        auto expect = [&](int x, int y, int colour, const char* where) {
            int want = c.visible ? colour : 0;
            EXPECT_TRUE(near(canvas.at(x, y), gfx::colour_red(want), gfx::colour_green(want), gfx::colour_blue(want)))
                << "rx " << c.rx << " rz " << c.rz << ", " << where;
        };
        expect(12, 12, c.top_left, "top left");
        expect(20, 12, c.top_right, "top right");
        expect(12, 20, c.bottom_left, "bottom left");
        gfx::reset_state();
    }
}

// A near red quad drawn first, then a far green one over the same pixels.
TEST_P(Pixels3D, DepthTestAndDepthWrite) {
    struct Case {
        bool test, write;
        int shown;
    } cases[] = {{true, true, gfx::RED}, {false, false, gfx::GREEN}, {true, false, gfx::GREEN},
                 {false, true, gfx::GREEN}};
    for (const Case& c : cases) {
        Canvas canvas(16, gfx::BLACK);
        look_along_y();
        gfx::set_depth_test(c.test);
        gfx::set_depth_write(c.write);
        gfx::draw_vertex_buffer(facing_quad(100, 100, gfx::RED));
        gfx::draw_vertex_buffer(facing_quad(200, 200, gfx::GREEN));
        EXPECT_TRUE(near(canvas.at(8, 8), gfx::colour_red(c.shown), gfx::colour_green(c.shown), 0))
            << "test " << c.test << " write " << c.write;
        gfx::reset_state();
    }
    // Clearing the depth lets the far quad through again.
    Canvas canvas(16, gfx::BLACK);
    look_along_y();
    gfx::set_depth_test(true);
    gfx::set_depth_write(true);
    gfx::draw_vertex_buffer(facing_quad(100, 100, gfx::RED));
    gfx::clear_depth();
    gfx::draw_vertex_buffer(facing_quad(200, 200, gfx::GREEN));
    EXPECT_TRUE(near(canvas.at(8, 8), 0, 255, 0));
}

TEST_P(Pixels3D, LinearFogOverViewDepth) {
    struct Case {
        double depth;
        int want;
    } cases[] = {{100, 255}, {150, 128}, {175, 64}, {200, 0}, {400, 0}};
    for (const Case& c : cases) {
        Canvas canvas(16, gfx::BLUE);
        look_along_y();
        gfx::set_fog(true, gfx::BLACK, 100, 200);
        gfx::draw_vertex_buffer(facing_quad(c.depth, c.depth));
        EXPECT_TRUE(near(canvas.at(8, 8), c.want, c.want, c.want)) << "depth " << c.depth;
        gfx::reset_state();
    }
    // Fog off: white at any depth.
    Canvas canvas(16, gfx::BLUE);
    look_along_y();
    gfx::draw_vertex_buffer(facing_quad(400, 400));
    EXPECT_TRUE(near(canvas.at(8, 8), 255, 255, 255));
}

TEST_P(Pixels3D, AmbientDirectionalAndPointLights) {
    const double s60 = std::sqrt(3.0) / 2;
    struct Case {
        const char* what;
        bool lighting;
        int ambient;
        int kind;           // 0 none, 1 directional, 2 point
        double v[4];        // direction, or position and range
        int colour;
        int r, g, b;
    } cases[] = {
        {"lighting off shows the vertex colour", false, gfx::BLACK, 0, {}, 0, 255, 255, 255},
        {"ambient only", true, 0x404040, 0, {}, 0, 64, 64, 64},
        {"ambient keeps the colour order", true, gfx::RED, 0, {}, 0, 255, 0, 0},
        {"light straight onto the face", true, gfx::BLACK, 1, {0, 1, 0}, gfx::WHITE, 255, 255, 255},
        {"light at 60 degrees", true, gfx::BLACK, 1, {0, 0.5, s60}, gfx::WHITE, 128, 128, 128},
        {"light from behind", true, gfx::BLACK, 1, {0, -1, 0}, gfx::WHITE, 0, 0, 0},
        {"ambient plus a light", true, 0x404040, 1, {0, 0.5, s60}, 0x808080, 128, 128, 128},
        {"sum is at most full", true, 0x808080, 1, {0, 1, 0}, gfx::WHITE, 255, 255, 255},
        // Every corner is 50 from the light, 30 in front of the face: N.L 0.6, half way out.
        {"point light inside its range", true, gfx::BLACK, 2, {0, 70, 0, 100}, gfx::WHITE, 77, 77, 77},
        {"point light beyond its range", true, gfx::BLACK, 2, {0, 70, 0, 40}, gfx::WHITE, 0, 0, 0},
    };
    const double a = 40 / std::sqrt(2.0);
    for (const Case& c : cases) {
        Canvas canvas(16, gfx::BLUE);
        look_along_y();
        gfx::set_lighting(c.lighting);
        gfx::set_ambient(c.ambient);
        if (c.kind == 1) gfx::set_light_directional(0, c.v[0], c.v[1], c.v[2], c.colour);
        if (c.kind == 2) gfx::set_light_point(1, c.v[0], c.v[1], c.v[2], c.v[3], c.colour);
        gfx::set_light_enable(c.kind == 1 ? 0 : 1, c.kind != 0);
        gfx::draw_vertex_buffer(facing_quad(100, a));
        EXPECT_TRUE(near(canvas.at(8, 8), c.r, c.g, c.b)) << c.what;
        gfx::reset_state();
    }
    // A defined light that is switched off adds nothing.
    Canvas canvas(16, gfx::BLUE);
    look_along_y();
    gfx::set_lighting(true);
    gfx::set_light_directional(2, 0, 1, 0, gfx::WHITE);
    gfx::set_light_enable(2, true);
    gfx::set_light_enable(2, false);
    gfx::draw_vertex_buffer(facing_quad(100, a));
    EXPECT_TRUE(near(canvas.at(8, 8), 0, 0, 0));
}

// A model whose texture coordinates run 0..1 over its own picture, baked into its frame's
// rectangle of a sprite page and drawn with the page.
TEST_P(Pixels3D, ModelUvsBakedIntoTheFrameRectangle) {
    gfxtest::TempDir dir;
    std::filesystem::create_directories(dir.file("pages"));
    // 32 x 16 page: the left half red; the right half (the frame) green above, blue below.
    gfx::Bytes page = gfxtest::solid(32, 16, gfx::RED);
    gfxtest::fill_rect(page, 32, 16, 0, 16, 8, gfx::GREEN);
    gfxtest::fill_rect(page, 32, 16, 8, 16, 8, gfx::BLUE);
    ASSERT_TRUE(gfx::png_write(dir.file("pages/p.png"), 32, 16, page));
    std::ofstream(dir.file("sprites.json")) << R"({"pages": ["pages/p.png"], "sprites": [
        {"number": 3, "name": "sSkin", "width": 16, "height": 16, "xorigin": 0, "yorigin": 0,
         "frames": [{"page": 0, "x": 0, "y": 0, "w": 16, "h": 16}, {"page": 0, "x": 16, "y": 0, "w": 16, "h": 16}]}]})";
    ASSERT_TRUE(gfx::load_sprite_manifest(dir.path()));

    Vec3 c[4] = {{0, 0, 0}, {16, 0, 0}, {16, 16, 0}, {0, 16, 0}};
    gfx::Bytes model = gfxtest::common_quad_bytes(c, {0, 0, -1});
    ASSERT_TRUE(gfx::bake_uvs(model, gfx::FORMAT_COMMON, gfx::sprite_uvs(3, 1)));
    int vb = gfx::vertex_buffer_create(gfx::FORMAT_COMMON, model);
    Canvas canvas(16, gfx::BLACK);
    gfx::set_texture_filter(false);
    gfx::draw_vertex_buffer(vb, gfx::sprite_texture(3, 1));
    for (int x : {0, 8, 15}) {
        EXPECT_TRUE(near(canvas.at(x, 0), 0, 255, 0)) << x;
        EXPECT_TRUE(near(canvas.at(x, 7), 0, 255, 0)) << x;
        EXPECT_TRUE(near(canvas.at(x, 8), 0, 0, 255)) << x;
        EXPECT_TRUE(near(canvas.at(x, 15), 0, 0, 255)) << x;
    }
}

TEST_P(Pixels3D, ExtraVectorOfTheNormalFormatReachesTheShader) {
    int sh = gfx::shader_create("show_extra", R"(#include "common.glsl"
#ifdef VERTEX
out vec3 v_extra;
void main() {
    gl_Position = u_projection * u_view * u_world * vec4(in_position, 1.0);
    v_extra = in_texcoord1;
}
#endif
#ifdef FRAGMENT
in vec3 v_extra;
uniform float u_gain;
out vec4 frag_colour;
void main() { frag_colour = vec4(v_extra * u_gain, 1.0); }
#endif
)");
    ASSERT_GE(sh, 0);
    int gain = gfx::shader_uniform(sh, "u_gain");
    ASSERT_GE(gain, 0);
    EXPECT_EQ(gfx::shader_uniform(sh, "u_absent"), -1);
    gfx::VertexBuilder b(gfx::FORMAT_NORMAL);
    for (auto [x, y] : {std::pair{0, 0}, {16, 0}, {0, 16}, {0, 16}, {16, 0}, {16, 16}})
        b.position(x, y, 0).normal(0, 0, -1).texcoord(0, 0).vector3(0.4, 0.6, 1.0);
    int vb = b.freeze();
    ASSERT_GE(vb, 0);
    gfx::set_uniform(gain, 0.5);  // set before the shader is current: kept for it
    Canvas canvas(16, gfx::BLACK);
    ASSERT_TRUE(gfx::shader_set(sh));
    gfx::draw_vertex_buffer(vb);
    EXPECT_TRUE(near(canvas.at(8, 8), 51, 77, 128));
    gfx::shader_reset();
}

}  // namespace

namespace {

// A cube of half size a round c, one colour a face, each face's triangles counter-clockwise
// seen from outside (inward: the other way); without the face towards -y when open.
gfx::Bytes cube_bytes(Vec3 c, float a, bool inward = false, bool open = false) {
    static const int COLOURS[6] = {gfx::RED, gfx::GREEN, gfx::BLUE, gfx::WHITE, 0x00FFFF, 0xFF00FF};
    gfx::VertexBuilder b(gfx::FORMAT_COMMON);
    int face = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = -1; side <= 1; side += 2, ++face) {
            if (open && axis == 1 && side < 0) continue;
            Vec3 n(0), u(0), v(0);
            n[axis] = float(side);
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            if (glm::dot(glm::cross(u, v), n) < 0) std::swap(u, v);
            const Vec3 q[4] = {c + a * (n - u - v), c + a * (n + u - v), c + a * (n + u + v), c + a * (n - u + v)};
            for (int k : {0, 1, 2, 0, 2, 3}) {
                const Vec3& p = q[inward ? (k == 1 ? 3 : k == 3 ? 1 : k) : k];
                b.position(p.x, p.y, p.z).normal(n.x, n.y, n.z).texcoord(0, 0).colour(COLOURS[face], 1);
            }
        }
    return b.bytes();
}

}  // namespace

// The culling offered for a closed mesh leaves out only faces that could not show: the cube
// reads back the same drawn with it as drawn two-sided. An open box, or a cube the near
// plane cuts, shows its inside and is offered none.
TEST_P(Pixels3D, HiddenFacesOfClosedMeshesOnly) {
    struct Case {
        const char* what;
        Vec3 centre;
        bool inward, open, culled;
    } cases[] = {
        {"closed, in view", {10, 100, 5}, false, false, true},
        {"closed, wound inwards", {10, 100, 5}, true, false, true},
        {"open box", {10, 100, 5}, false, true, false},
        {"cut by the near plane", {0, 10, 0}, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        int cube = gfx::vertex_buffer_create(gfx::FORMAT_COMMON, cube_bytes(k.centre, 30, k.inward, k.open));
        auto draw = [&](bool with_cull) {
            Canvas canvas(32, gfx::BLACK);
            gfx::set_perspective({0, 0, 40}, {0, 100, 0}, {0, 0, 1}, 60, 1, 1, 1000);
            gfx::set_world(gfx::build_matrix(0, 0, 0, 0, 0, 25, 1, 1, 1));
            gfx::set_depth_test(true);
            gfx::set_depth_write(true);
            gfx::Cull cull = gfx::hidden_faces_cull(cube);
            EXPECT_EQ(cull != gfx::Cull::none, k.culled);
            gfx::set_cull(with_cull ? cull : gfx::Cull::none);
            gfx::draw_vertex_buffer(cube);
            gfx::flush();
            gfx::Bytes px = gfx::surface_read_pixels(canvas.id());
            gfx::reset_state();
            return px;
        };
        gfx::Bytes two_sided = draw(false);
        EXPECT_EQ(draw(true), two_sided);
        gfx::vertex_buffer_free(cube);
    }
    // One mirrored world turns which side is the back.
    int cube = gfx::vertex_buffer_create(gfx::FORMAT_COMMON, cube_bytes({10, 100, 5}, 30));
    gfx::set_perspective({0, 0, 40}, {0, 100, 0}, {0, 0, 1}, 60, 1, 1, 1000);
    gfx::Cull plain = gfx::hidden_faces_cull(cube);
    gfx::set_world(gfx::build_matrix(0, 0, 0, 0, 0, 0, -1, 1, 1));
    EXPECT_NE(gfx::hidden_faces_cull(cube), plain);
    gfx::reset_state();
}

// A model's alpha test is left out only when nothing it draws can fail it: a texture with
// clear texels, or vertices fainter than the reference, are still tested.
TEST_P(Pixels3D, AlphaTestOfModelsKeepsRejecting) {
    Vec3 c[4] = {{80, 100, 80}, {-80, 100, 80}, {-80, 100, -80}, {80, 100, -80}};
    gfx::Bytes half_clear = gfxtest::solid(4, 4, gfx::RED);
    gfxtest::fill_rect(half_clear, 4, 2, 0, 2, 4, gfx::RED, 0);  // right half clear
    struct Case {
        const char* what;
        gfx::Bytes texels;
        double vertex_alpha;
        bool left_shows, right_shows;
    } cases[] = {
        {"opaque texture", gfxtest::solid(4, 4, gfx::RED), 1, true, true},
        {"half clear texture", half_clear, 1, true, false},
        {"opaque texture, faint vertices", gfxtest::solid(4, 4, gfx::RED), 0.3, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        int tex = gfx::texture_create(4, 4, k.texels);
        static const int ORDER[6] = {0, 1, 3, 3, 1, 2};
        static const float UV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        gfx::VertexBuilder b(gfx::FORMAT_COMMON);
        for (int i : ORDER) b.position(c[i].x, c[i].y, c[i].z).normal(0, -1, 0).texcoord(UV[i][0], UV[i][1]).colour(gfx::WHITE, k.vertex_alpha);
        int quad = gfx::vertex_buffer_create(gfx::FORMAT_COMMON, b.bytes());
        Canvas canvas(32, gfx::BLACK);
        look_along_y();
        gfx::set_blend_enable(false);
        gfx::set_alpha_test(true);
        gfx::set_alpha_test_ref(128);
        gfx::draw_vertex_buffer(quad, tex);
        // u = 0 lies at world +x, on the screen's left.
        EXPECT_TRUE(near(canvas.at(9, 16), k.left_shows ? 255 : 0, 0, 0));
        EXPECT_TRUE(near(canvas.at(22, 16), k.right_shows ? 255 : 0, 0, 0));
        gfx::reset_state();
        gfx::vertex_buffer_free(quad);
        gfx::texture_free(tex);
    }
}
