// Context loss: after every GPU object is dropped and made again from memory (with and
// without a new GL context), the same frame draws the same pixels.

#include "gfx_test_util.hpp"

#include <fstream>

namespace {

using gfxtest::GlTest;
using gfxtest::near;

// Reads its picture through u_other and scales it by u_tint, so the result depends on both a
// sampler binding and a plain uniform surviving the rebuild.
const char* TINTED = R"(#include "common.glsl"
#ifdef VERTEX
out vec2 v_uv;
void main() {
    gl_Position = u_projection * u_view * u_world * vec4(in_position, 1.0);
    v_uv = in_texcoord;
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
uniform sampler2D u_other;
uniform vec4 u_tint;
out vec4 frag_colour;
void main() { frag_colour = texture(u_other, v_uv) * u_tint; }
#endif
)";

// The ids made in SetUp are used unchanged by every call of frame(), before and after a rebuild,
// so they must keep naming the same objects. Only surface_ is replaced on the way.
class Rebuild : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip or fatal assertion in the base SetUp only returns from that function, so it has
        // to be tested here before any GL object is made.
        if (IsSkipped() || HasFatalFailure()) return;
        std::filesystem::create_directories(dir_.file("pages"));
        gfx::Bytes page = gfxtest::quarters(8, gfx::RED, gfx::GREEN, gfx::BLUE, gfx::WHITE);
        ASSERT_TRUE(gfx::png_write(dir_.file("pages/p.png"), 8, 8, page));
        std::ofstream(dir_.file("sprites.json")) << R"({"pages": ["pages/p.png"], "sprites": [
            {"number": 1, "name": "sQuarters", "width": 8, "height": 8, "xorigin": 4, "yorigin": 4,
             "frames": [{"page": 0, "x": 0, "y": 0, "w": 8, "h": 8}]}]})";
        ASSERT_TRUE(gfx::load_sprite_manifest(dir_.path()));
        font_ = gfx::font_add_ttf("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12);
        ASSERT_GE(font_, 0);
        gfx::Vec3 c[4] = {{30, 100, 30}, {-30, 100, 30}, {-30, 100, -30}, {30, 100, -30}};
        model_ = gfxtest::common_quad(c, {0, -1, 0});
        shader_ = gfx::shader_create("tinted", TINTED);
        ASSERT_GE(shader_, 0);
        other_ = gfx::texture_create(2, 2, gfxtest::solid(2, 2, gfx::WHITE));
        // Both uniforms are set here once and never in frame(), so later frames show whether their
        // values were kept with the shader.
        gfx::set_uniform(gfx::shader_uniform(shader_, "u_tint"), 1, 0.5, 0, 1);
        gfx::set_uniform_sampler(gfx::shader_uniform(shader_, "u_other"), other_);
    }

    // One frame of everything that lives on the GPU; the picture as the screen shows it.
    gfx::Bytes frame() {
        // A surface holds a picture only the GPU has: its owner makes it again when missing.
        if (!gfx::surface_exists(surface_)) {
            // Runs in the first frame and again after each rebuild, when the old id no longer
            // exists. The top 8 rows are green over magenta, which the test samples at rows 2 and
            // 12.
            surface_ = gfx::surface_create(16, 16);
            gfx::surface_set_target(surface_);
            gfx::clear(gfx::make_colour(255, 0, 255));
            gfx::set_colour(gfx::GREEN);
            gfx::draw_rectangle(0, 0, 16, 8, false);
            gfx::surface_reset_target();
        }
        gfx::set_background_colour(gfx::make_colour(20, 30, 40));
        gfx::begin_frame();
        gfx::set_perspective({0, 0, 0}, {0, 100, 0}, {0, 0, 1}, 90, 1, 1, 1000);
        gfx::set_depth_test(true);
        gfx::set_depth_write(true);
        gfx::set_cull(gfx::Cull::counter_clockwise);
        gfx::set_lighting(true);
        gfx::set_ambient(0x202020);
        gfx::set_light_directional(0, 0, 1, -1, gfx::WHITE);
        gfx::set_light_enable(0, true);
        // The model stands at view depth 100, so linear fog mixes in (100 - 50) / (300 - 50) = 0.2
        // of the blue.
        gfx::set_fog(true, gfx::BLUE, 50, 300);
        gfx::draw_vertex_buffer(model_, gfx::sprite_texture(1, 0));
        gfx::reset_state();
        // The origin (4, 4) scaled by 2 lands on (8, 8), so the 8 x 8 sprite covers 0..16 both
        // ways and (6, 6) falls in its red quarter.
        gfx::draw_sprite_ext(1, 0, 8, 8, 2, 2, 0, gfx::WHITE, 1);
        gfx::draw_surface(surface_, 48, 0);
        gfx::shader_set(shader_);
        gfx::draw_sprite_stretched(1, 0, 0, 48, 16, 16);
        gfx::shader_reset();
        gfx::begin_gui();
        gfx::set_font(font_);
        gfx::draw_text(20, 44, "Ab");
        gfx::end_frame();
        gfx::Bytes px = gfx::read_frame_pixels();
        gfx::present();
        return px;
    }
    gfx::Pixel at(const gfx::Bytes& px, int x, int y) {
        // Rows are 64 pixels of 4 bytes, top row first: (6, 6) starts at byte (6 * 64 + 6) * 4 =
        // 1560. Nothing checks the range, so the caller asserts the size first.
        const std::uint8_t* p = &px[(size_t(y) * 64 + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    gfxtest::TempDir dir_;
    int font_ = -1, model_ = -1, shader_ = -1, other_ = -1, surface_ = -1;
};
GFX_GL_SUITE(Rebuild);

TEST_P(Rebuild, SameFrameAfterRebuildingWithAndWithoutANewContext) {
    gfx::Bytes before = frame();
    ASSERT_EQ(before.size(), 64u * 64 * 4);
    // The picture has what it should, so comparing it says something.
    EXPECT_TRUE(near(at(before, 6, 6), 255, 0, 0));        // sprite page, top-left quarter
    EXPECT_TRUE(near(at(before, 52, 2), 0, 255, 0));       // the surface, top half
    EXPECT_TRUE(near(at(before, 52, 12), 255, 0, 255));
    EXPECT_TRUE(near(at(before, 8, 56), 255, 128, 0));     // the shader: white * its tint
    EXPECT_TRUE(near(at(before, 2, 30), 20, 30, 40));      // background
    int lit = 0;
    for (int y = 40; y < 56; ++y)
        for (int x = 20; x < 40; ++x) lit += at(before, x, y).r > 128;
    EXPECT_GT(lit, 10) << "the text is drawn";

    for (bool new_context : {false, true}) {
        // Taken afresh in each pass, because frame() stores a new id in surface_.
        int old_surface = surface_;
        ASSERT_TRUE(gfx::rebuild_gpu_objects(new_context)) << gfx::last_error();
        // Checked before frame() runs, which would make the surface again. A texture comes back
        // from memory under its old id, while a surface is lost.
        EXPECT_FALSE(gfx::surface_exists(old_surface));
        EXPECT_TRUE(gfx::texture_exists(other_));
        gfx::Bytes after = frame();
        ASSERT_EQ(after.size(), before.size());
        int differ = 0;
        // Counts bytes that differ by more than 1, so a rounding step such as 128 against 127
        // passes and 126 does not. Both passes compare with the very first frame, so drift cannot
        // add up unseen.
        for (size_t i = 0; i < after.size(); ++i) differ += std::abs(int(after[i]) - int(before[i])) > 1;
        EXPECT_EQ(differ, 0) << (new_context ? "new context" : "same context");
    }
}

}  // namespace
