// The null backend: batching decisions, the surface stack, vertex buffers and builders.
// Nothing is drawn, but the bookkeeping is the one the GL backend runs.

#include "gfx_test_util.hpp"

#include <cstring>
#include <functional>

namespace {

using gfxtest::NullTest;

// Exercises the bookkeeping through return values, counters and getters, since the null backend
// gives no pixels to look at. NullTest starts the layer before each fixture test and shuts it down
// after, so handles, the target stack and frame counters start afresh. The NullBackend test stands
// outside the fixtures because its first calls must run before init.
class Batching : public NullTest {};

TEST_F(Batching, FlushesOnlyWhenTextureShaderBlendMaskOrTargetChange) {
    int a = gfx::texture_create(2, 2, gfxtest::solid(2, 2, gfx::WHITE));
    int b = gfx::texture_create(2, 2, gfxtest::solid(2, 2, gfx::RED));
    int shader = gfx::shader_load("fixed");
    int surf = gfx::surface_create(8, 8);
    int vb = gfx::VertexBuilder(gfx::FORMAT_COLOUR).position(0, 0, 0).colour(gfx::WHITE, 1)
                 .position(1, 0, 0).colour(gfx::WHITE, 1).position(0, 1, 0).colour(gfx::WHITE, 1).freeze();
    ASSERT_GE(a, 0);
    ASSERT_GE(shader, 0);
    ASSERT_GE(surf, 0);
    ASSERT_GE(vb, 0);
    gfx::Image ia{a, {}, 2, 2, 0, 0}, ib{b, {}, 2, 2, 0, 0};
    // Each case draws ia, applies the change, then draws second. One draw means both sprites
    // shared a batch, two that the change split them. The vertex buffer case gives three: the
    // first sprite's batch, the buffer's own draw, and a new batch for the second sprite.
    struct Case {
        const char* between;
        std::function<void()> change;
        gfx::Image second;
        int draws;
    } cases[] = {
        {"nothing", [] {}, ia, 1},
        {"the world matrix", [] { gfx::set_world(gfx::build_matrix(5, 0, 0, 0, 0, 30, 1, 1, 1)); }, ia, 1},
        {"the same blend mode again", [] { gfx::set_blend_mode(gfx::BlendMode::normal); }, ia, 1},
        {"the colour and alpha", [] { gfx::set_colour(gfx::RED); gfx::set_alpha(0.5); }, ia, 1},
        {"the texture", [] {}, ib, 2},
        {"the blend mode", [] { gfx::set_blend_mode(gfx::BlendMode::add); }, ia, 2},
        {"the colour mask", [] { gfx::set_colour_write(false, false, false, true); }, ia, 2},
        {"the shader", [&] { gfx::shader_set(shader); }, ia, 2},
        {"the target", [&] { gfx::surface_set_target(surf); }, ia, 2},
        {"the fog", [] { gfx::set_fog(true, gfx::WHITE, 10, 20); }, ia, 2},
        {"a vertex buffer", [&] { gfx::draw_vertex_buffer(vb); }, ia, 3},
    };
    for (const Case& c : cases) {
        gfx::begin_frame();
        // Read after begin_frame and compared after end_frame, so earlier draws drop out of the
        // difference and a batch still waiting at the end of the frame is counted.
        int before = gfx::frame_stats().draw_calls;
        gfx::draw_image(ia, 0, 0);
        c.change();
        gfx::draw_image(c.second, 4, 4);
        gfx::end_frame();
        EXPECT_EQ(gfx::frame_stats().draw_calls - before, c.draws) << "between two sprites: " << c.between;
        // A case may leave its surface pushed, and the next one would then start on the wrong
        // target. The call returns false once nothing is left to pop, which ends the loop.
        while (gfx::surface_reset_target()) {
        }
    }
}

TEST_F(Batching, ManySpritesOfOnePageAreOneDraw) {
    int t = gfx::texture_create(4, 4, gfxtest::solid(4, 4, gfx::WHITE));
    gfx::begin_frame();
    int before = gfx::frame_stats().draw_calls;
    for (int i = 0; i < 500; ++i) {
        // A new matrix for each sprite must not split the batch, so the world transform cannot be
        // a setting that holds for a whole draw call.
        gfx::set_world(gfx::build_matrix(i, 0, 0, 0, 0, i, 1, 1, 1));
        gfx::draw_image({t, {}, 4, 4, 2, 2}, 0, 0, 1, 1, i, gfx::WHITE, 1);
    }
    gfx::end_frame();
    EXPECT_EQ(gfx::frame_stats().draw_calls - before, 1);
    // Six vertices a sprite, two triangles without shared corners, make 3000.
    EXPECT_EQ(gfx::frame_stats().vertices, 500 * 6);
}

class SurfaceStack : public NullTest {};

TEST_F(SurfaceStack, PushSavesAndPopRestoresTargetViewProjectionAndWorld) {
    int s1 = gfx::surface_create(32, 16), s2 = gfx::surface_create(8, 8);
    gfx::Mat4 w = gfx::build_matrix(1, 2, 3, 10, 20, 30, 1, 1, 1);
    gfx::set_perspective({0, 0, 100}, {0, 300, 0}, {0, 0, 1}, 60, 0.5, 1, 1000);
    gfx::set_world(w);
    gfx::Mat4 v = gfx::view(), p = gfx::projection();
    int base = gfx::surface_target();
    ASSERT_TRUE(gfx::surface_set_target(s1));
    EXPECT_EQ(gfx::surface_target(), s1);
    // A newly pushed target starts with an identity world matrix instead of inheriting w.
    EXPECT_EQ(gfx::world(), gfx::Mat4(1.0f));
    ASSERT_TRUE(gfx::surface_set_target(s2));
    // Changed on the inner level only, to show that it does not leak into the state restored by
    // the pops.
    gfx::set_world(gfx::build_matrix(9, 9, 9, 0, 0, 0, 1, 1, 1));
    ASSERT_TRUE(gfx::surface_reset_target());
    EXPECT_EQ(gfx::surface_target(), s1);
    ASSERT_TRUE(gfx::surface_reset_target());
    EXPECT_EQ(gfx::surface_target(), base);
    // Exact comparison works here because the pop must bring back the saved matrices, not
    // recompute them.
    EXPECT_EQ(gfx::view(), v);
    EXPECT_EQ(gfx::projection(), p);
    EXPECT_EQ(gfx::world(), w);
    EXPECT_FALSE(gfx::surface_reset_target());  // nothing pushed
}

TEST_F(SurfaceStack, MissingSurfacesAreRefusedAndFreedOnesGoWhenPopped) {
    EXPECT_FALSE(gfx::surface_set_target(12345));
    EXPECT_EQ(gfx::surface_create(0, 10), -1);
    EXPECT_EQ(gfx::surface_create(10, 100000), -1);
    int s = gfx::surface_create(8, 8);
    ASSERT_TRUE(gfx::surface_set_target(s));
    // Freeing the current target takes effect in two steps: the handle stops existing at once, but
    // the surface stays the target until the pop. Code that frees too early can therefore still
    // finish its drawing and unwind the stack.
    gfx::surface_free(s);
    EXPECT_FALSE(gfx::surface_exists(s));
    EXPECT_EQ(gfx::surface_target(), s);  // still drawing into it until popped
    EXPECT_TRUE(gfx::surface_reset_target());
    EXPECT_FALSE(gfx::surface_exists(s));
    int again = gfx::surface_create(8, 8);
    EXPECT_NE(again, s);  // a freed handle is never handed out again
    EXPECT_EQ(gfx::surface_width(again), 8);
    EXPECT_EQ(gfx::surface_width(s), 0);
}

TEST_F(SurfaceStack, ContextLossLosesSurfacesButKeepsEverythingElse) {
    int s = gfx::surface_create(8, 8);
    int t = gfx::texture_create(1, 1, gfxtest::solid(1, 1, gfx::WHITE));
    // 48 bytes are three FORMAT_COLOUR vertices of 16 bytes, the count expected again after the
    // loss.
    int vb = gfx::vertex_buffer_create(gfx::FORMAT_COLOUR, gfx::Bytes(48, 0));
    ASSERT_TRUE(gfx::surface_set_target(s));
    ASSERT_TRUE(gfx::rebuild_gpu_objects(false));
    EXPECT_FALSE(gfx::surface_exists(s));
    // The pushed target was lost with its surface, so the stack must be emptied too or a later pop
    // would return to something gone.
    EXPECT_EQ(gfx::target_depth(), 0);
    EXPECT_TRUE(gfx::texture_exists(t));
    EXPECT_EQ(gfx::vertex_buffer_count(vb), 3);
    gfx::begin_frame();  // the application surface comes back under its handle
    EXPECT_TRUE(gfx::surface_exists(gfx::application_surface()));
}

TEST(NullBackend, AcceptsCallsOnUnknownHandlesAndBeforeInit) {
    // Before init and after shutdown every call is a quiet no-op.
    gfx::draw_sprite(3, 0, 0, 0);
    gfx::draw_text(0, 0, "x");
    gfx::flush();
    EXPECT_EQ(gfx::surface_create(8, 8), -1);
    ASSERT_TRUE(gfx::init(gfxtest::options(gfx::Backend::null)));
    gfx::begin_frame();
    gfx::draw_sprite(999, 0, 0, 0);
    gfx::draw_surface(999, 0, 0);
    gfx::draw_vertex_buffer(999);
    gfx::set_uniform(999, 1.0);
    gfx::set_light_directional(7, 0, 0, 1, gfx::WHITE);  // no such slot
    EXPECT_FALSE(gfx::shader_set(999));
    EXPECT_EQ(gfx::shader_load("../etc/passwd"), -1);
    EXPECT_TRUE(gfx::read_frame_pixels().empty());
    EXPECT_FALSE(gfx::save_frame_png("/tmp/never.png"));  // nothing drawn: no picture claimed
    gfx::end_frame();
    gfx::present();
    EXPECT_EQ(gfx::drawable_size().w, 64);
    gfx::shutdown();
}

class Buffers : public NullTest {};

TEST_F(Buffers, BuilderWritesTheCommonLayoutAndRefusesAttributesOutOfOrder) {
    gfx::VertexBuilder b(gfx::FORMAT_COMMON);
    b.position(1, 2, 3).normal(0, 0, 1).texcoord(0.25, 0.75).colour(gfx::RED, 0.5);
    ASSERT_TRUE(b.ok());
    ASSERT_EQ(b.count(), 1);
    const gfx::Bytes& v = b.bytes();
    ASSERT_EQ(v.size(), 36u);
    // Eight floats cover the first 32 bytes: position in 0 to 2, normal in 3 to 5, texture
    // coordinate in 6 and 7. The four colour bytes follow and are checked one by one.
    float f[8];
    std::memcpy(f, v.data(), 32);
    EXPECT_EQ(f[0], 1);
    EXPECT_EQ(f[2], 3);
    EXPECT_EQ(f[5], 1);
    EXPECT_EQ(f[6], 0.25f);
    EXPECT_EQ(f[7], 0.75f);
    // Red in the low byte of the colour integer lands in the first colour byte.
    EXPECT_EQ(v[32], 255);
    EXPECT_EQ(v[33], 0);
    EXPECT_EQ(v[34], 0);
    // Alpha 0.5 * 255 is 127.5, which must round to 128. Cutting it off would give 127.
    EXPECT_EQ(v[35], 128);
    int id = b.freeze();
    EXPECT_EQ(gfx::vertex_buffer_count(id), 1);

    gfx::VertexBuilder bad(gfx::FORMAT_COMMON);
    bad.position(0, 0, 0).texcoord(0, 0);  // the normal is missing
    EXPECT_FALSE(bad.ok());
    // The unfinished vertex is not counted, and a builder that has gone wrong refuses to freeze
    // instead of making a buffer from partial data.
    EXPECT_EQ(bad.count(), 0);
    EXPECT_EQ(bad.freeze(), -1);
}

TEST_F(Buffers, BytesMustBeWholeVertices) {
    EXPECT_EQ(gfx::vertex_buffer_create(gfx::FORMAT_COMMON, gfx::Bytes(35)), -1);
    EXPECT_EQ(gfx::vertex_buffer_create(gfx::FORMAT_COMMON, gfx::Bytes()), -1);
    EXPECT_EQ(gfx::vertex_buffer_create(99, gfx::Bytes(36)), -1);
    int vxn = gfx::vertex_buffer_create(gfx::FORMAT_NORMAL, gfx::Bytes(44 * 6));
    EXPECT_EQ(gfx::vertex_buffer_count(vxn), 6);
    // One whole 44-byte vertex and a stray byte: an update follows the same whole-vertex rule as
    // creation, though it may change the number of vertices, as the next call does.
    EXPECT_FALSE(gfx::vertex_buffer_update(vxn, gfx::Bytes(45)));
    EXPECT_TRUE(gfx::vertex_buffer_update(vxn, gfx::Bytes(44 * 3)));
    EXPECT_EQ(gfx::vertex_buffer_count(vxn), 3);
    gfx::vertex_buffer_free(vxn);
    EXPECT_FALSE(gfx::vertex_buffer_exists(vxn));
}

}  // namespace
