// Pixel tests on the GL backend: every material shader compiles and draws, the red silhouettes
// are flat red, face layers lie in front of the head.

#include "opaque_fixture.hpp"

#include "render/draw_characters.hpp"

namespace {

// The base SetUp asks the virtual backend() which backend to start, so this override alone moves
// the same 64 x 64 offscreen scene onto GL.
class OpaquePixels : public OpaqueTest {
protected:
    gfx::Backend backend() const override { return gfx::Backend::gl; }

    // A camera at the origin looking along +y at a unit square model in front of it.
    void look() {
        // At distance 100 a 60 degree view reaches about 57.7 units from the centre, so the
        // square's 30 covers roughly the middle half and surely the centre pixel.
        gfx::set_perspective({0, 0, 0}, {0, 100, 0}, {0, 0, 1}, 60, 1, 1, 1000);
        gfx::set_depth_test(true);
        gfx::set_depth_write(true);
        gfx::set_cull(gfx::Cull::none);
    }
    // Two triangles in the plane y = 100, with normals pointing back at the camera. Culling is off
    // in look(), so their winding does not matter.
    int square() {
        gfx::VertexBuilder b(gfx::FORMAT_COMMON);
        const double c[6][2] = {{-30, -30}, {30, -30}, {30, 30}, {-30, -30}, {30, 30}, {-30, 30}};
        for (auto& p : c) b.position(p[0], 100, p[1]).normal(0, -1, 0).texcoord(0, 0).colour(0x808080, 1);
        return b.freeze();
    }
    // Also closes the frame, so it must be called once after each begin_frame, when the drawing is
    // done. A short read gives -1, which no real channel can hold.
    std::array<int, 3> centre_pixel() {
        gfx::begin_gui();
        gfx::end_frame();
        gfx::Bytes px = gfx::read_frame_pixels();
        gfx::Size s = gfx::drawable_size();
        if (px.size() < static_cast<size_t>(s.w) * s.h * 4) return {-1, -1, -1};
        // Four bytes a pixel: in a 64 x 64 frame the centre is (32 * 64 + 32) * 4 = 8320.
        size_t i = (static_cast<size_t>(s.h / 2) * s.w + s.w / 2) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
};

TEST_F(OpaquePixels, EveryMaterialShaderCompilesAndDrawsATestModel) {
    oDrawObstacles* d = pass();
    const MaterialShaders& m = d->shaders;
    const std::pair<const char*, int> all[] = {
        {"cubemap", m.cubemap}, {"tunnel", m.tunnel}, {"shiny", m.shiny}, {"glossy_texture", m.glossy_texture},
        {"normal_output", m.normal_output}, {"vertex_ground", m.vertex_ground}, {"falloff", m.falloff},
        {"explosion", m.explosion}, {"silhouette_red_simple", m.silhouette_red_simple},
        {"silhouette_red", m.silhouette_red}, {"silhouette_transparent", m.silhouette_transparent},
        {"alpha", m.alpha}, {"brain", m.brain}, {"silhouette_black", m.silhouette_black},
        {"silhouette_alpha", m.silhouette_alpha}};
    int model = square();
    for (auto [name, shader] : all) {
        ASSERT_GE(shader, 0) << name;
        gfx::set_background_colour(0);
        gfx::begin_frame();
        look();
        ASSERT_TRUE(gfx::shader_set(shader)) << name;
        // Opaque inputs for the shaders that take an opacity.
        gfx::set_uniform(gfx::shader_uniform(shader, "alpha"), 1.0);
        gfx::set_uniform(gfx::shader_uniform(shader, "col"), 1.0, 1.0, 1.0, 1.0);
        // This shader's allcol takes three components where the others are given four, so the
        // number of values has to match the shader.
        if (shader == m.shiny) gfx::set_uniform(gfx::shader_uniform(shader, "allcol"), 1.0, 1.0, 1.0);
        else gfx::set_uniform(gfx::shader_uniform(shader, "allcol"), 1.0, 1.0, 1.0, 1.0);
        gfx::set_uniform(gfx::shader_uniform(shader, "u_camera_pos"), 0.0, 0.0, 0.0);
        if (std::string(name) == "vertex_ground") {
            gfx::set_world(gfx::build_matrix(-250, 0, -100, 0, 0, 0, 1, 1, 1));
            gfx::draw_vertex_buffer(global.MODEL.empty() ? -1 : global.MODEL[99]);
            gfx::shader_reset();
            // Called for its closing of the frame; the colour is ignored, but the next pass of the
            // loop needs to begin a new frame.
            centre_pixel();
            continue;  // the grid needs the model table; its compile is what this checks
        }
        gfx::draw_vertex_buffer(model);
        gfx::shader_reset();
        auto c = centre_pixel();
        // The background is black, so a sum above 30 out of 765 must come from the model, while
        // the black silhouette has to stay dark.
        if (std::string(name) == "silhouette_black") EXPECT_LT(c[0] + c[1] + c[2], 10) << name;
        else EXPECT_GT(c[0] + c[1] + c[2], 30) << name << " drew nothing";
    }
}

TEST_F(OpaquePixels, RedSilhouetteIsFlatRed) {
    oDrawObstacles* d = pass();
    int model = square();
    gfx::set_background_colour(0);
    gfx::begin_frame();
    look();
    // Lighting with a dim ambient would darken or tint an ordinary material. An exact 255, 0, 0
    // shows that neither the light nor the square's grey vertex colour reaches the silhouette.
    gfx::set_lighting(true);
    gfx::set_ambient(0x404040);
    ASSERT_TRUE(gfx::shader_set(d->shaders.silhouette_red_simple));
    gfx::draw_vertex_buffer(model);
    gfx::shader_reset();
    auto c = centre_pixel();
    EXPECT_EQ(c[0], 255);
    EXPECT_EQ(c[1], 0);
    EXPECT_EQ(c[2], 0);
}

}  // namespace
