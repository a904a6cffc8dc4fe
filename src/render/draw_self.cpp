// The pictures of the kinds that draw themselves from their own draw handlers: the world
// bosses, the missiles, the title logo and the obstacles. Each handler keeps its own state
// (flash decay, eye positions, exhaust point) and asks for its picture here.

#include "render/draw_self.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/sys/random.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"
#include "render/materials.hpp"
#include "render/oAlphaDraw.hpp"
#include "render/oDrawObstacles.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Draws bosses, missiles, the title logo and obstacles from each object's current state. draw_self
// casts the instance to find its picture function, which builds world matrices with at and submits
// them through model; a child part uses the parent's matrix times its own. Shader, culling,
// blending, fog and ambient are global in gfx, so a change made for one part holds until it is
// undone. Boss and logo pictures therefore end in restore_scene_state, while missiles and
// obstacles undo only the little they change.
constexpr double PI = 3.14159265358979323846;

// Model slots.
constexpr int PYRAMID = mdl::mdlPyraboss, BOSS_EYE = mdl::mdlBossEye, BEAM = mdl::mdlLaserBlue,
              BEAM_CORE = mdl::mdlLaserRed;
constexpr int PIGEON_BODY = mdl::mdlPigeonBody, PIGEON_EYE = mdl::mdlPigeonEye, PIGEON_LEG = mdl::mdlPigeonLeg,
              PIGEON_WING = mdl::mdlPigeonWing, SUNGLASSES = mdl::mdlGlasses3d;
constexpr int LOGO_TEXT = mdl::mdlBrvText, LOGO_PALM = mdl::mdlPalm, LOGO_CORN = mdl::mdlEnemyCorn,
              LOGO_COLUMN = mdl::mdlColumn, LOGO_DOLPHIN = mdl::mdlDolphinVertical;
constexpr int SNOW_HEAD = mdl::mdlSnowmanHead, SNOW_BODY = mdl::mdlSnowmanBody, SNOW_SCARF = mdl::mdlSnowmanScarf,
              SNOW_HANDS = mdl::mdlSnowmanHands;
constexpr int JET_TEXTURE_SLOT = mdl::mdlJet, SPARKS_TEXTURE_SLOT = mdl::mdlSparksCylinder;

// Matrices apply right to left: in parent * at(...) the child's offset and turn are taken inside
// the parent's frame. Angles are in degrees.
gfx::Mat4 at(double x, double y, double z, double rx = 0, double ry = 0, double rz = 0, double sx = 1,
             double sy = 1, double sz = 1) {
    return gfx::build_matrix(x, y, z, rx, ry, rz, sx, sy, sz);
}

void model(const gfx::Mat4& m, int slot) {
    gfx::set_world(m);
    draw_model(slot);
}

int slot_texture(int slot) {
    return slot >= 0 && slot < static_cast<int>(global.MODEL_TEXTURE.size()) ? global.MODEL_TEXTURE[slot] : -1;
}

// Wraps the index into the set, negatives included, since % keeps the sign: with 22 frames, 23
// gives frame 1 and -1 gives frame 21. An empty set must be caught first, as % 0 is undefined;
// callers test for the -1.
int frame_buffer(const std::vector<int>& set, double i) {
    if (set.empty()) return -1;
    const long n = static_cast<long>(set.size());
    const long k = static_cast<long>(std::floor(i)) % n;
    return set[static_cast<size_t>(k < 0 ? k + n : k)];
}

const MaterialShaders* material_shaders() {
    const oDrawObstacles* d = rt::first<oDrawObstacles>();
    return d ? &d->shaders : nullptr;
}

// What a pass expects after a self-drawn kind: plain shading, culling, no blending, the
// scene's ambient and an identity world.
void restore_scene_state() {
    if (gfx::shader_current() >= 0) gfx::shader_reset();
    gfx::set_cull(gfx::Cull::counter_clockwise);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::set_blend_enable(false);
    gfx::set_lighting(true);
    gfx::set_ambient(global.acol);
    gfx::set_world(gfx::Mat4(1.0f));
}

// --- world bosses ---

// The boss's frame this frame: the sway, and while it flashes the shake and the pulse.
struct BossFrame {
    gfx::Mat4 m;
    bool flashing;
};
// The shake is random on each call, within 80 * damaged, so 0.5 gives up to 40 units along x and
// z. The pulse gives scale 1.4 at damaged 0.125 and 0.6 at 0.375. Callers use the one returned
// matrix for all parts, because a second call would shake them apart.
BossFrame boss_frame(const oBoss& b, double lift) {
    const bool flashing = b.damaged > 0;
    double sx = 0, sz = 0, s = 1;
    if (flashing) {
        sx = sys::random_range(-80, 80) * b.damaged;
        sz = sys::random_range(-80, 80) * b.damaged;
        s = 1 + 0.4 * std::sin(b.damaged * 4 * PI);
    }
    return {at(b.x + sx, b.y, b.z + lift + sz, b.dx, 0, b.dz, s, s, s), flashing};
}

// A flashing boss is one red silhouette; otherwise each part sets its own light.
bool begin_boss(bool flashing) {
    gfx::set_lighting(true);
    if (!flashing) return false;
    const MaterialShaders* m = material_shaders();
    // The result says whether the red shader is active, not whether the boss flashes. If the
    // shader cannot be set, a flashing boss keeps ordinary shading and the caller has no shader to
    // reset.
    return m && gfx::shader_set(m->silhouette_red_simple);
}

// Leaves culling off and additive blending on, so the caller must run restore_scene_state
// afterwards. The width is random on each call, which makes the beam flicker.
void draw_beam(const oPyraboss& b) {
    const double turn = b.aim - 90;  // the beam model runs along -y, bearing 90
    const gfx::Mat4 base = at(b.x, b.y, b.z + 50, 0, 0, turn);
    const double w = sys::random_range(0.3, 0.6) * b.sc;
    gfx::set_cull(gfx::Cull::none);
    gfx::set_ambient(sys::irandom(1) == 0 ? gfx::RED : gfx::WHITE);
    model(base * at(0, 0, 0, 0, 0, 0, w, 1, w), BEAM);
    gfx::set_blend_enable(true);
    gfx::set_blend_mode(gfx::BlendMode::add);
    gfx::set_depth_write(false);
    // The fraction of GT * 0.2 slides the second model from 100 down to -100 and starts again
    // every 5 units of GT. At GT 2 the fraction is 0.4 and the offset 20.
    const double scroll = 100 - 200 * (global.GT * 0.2 - std::floor(global.GT * 0.2));
    model(base * at(0, scroll, 0, 0, 10 * global.GT, 0, 1.5 * w, 1, 1.5 * w), BEAM_CORE);
    gfx::set_world(base * at(0, 0, 0, 0, (b.x - global.camx) * 0.25, 0));
    gfx::draw_sprite_ext(gfx::sprite_find("sLaserBloom"), 0, 0, 0, b.sc, b.y / 64, 180, gfx::WHITE, 1);
    gfx::set_depth_write(true);
}

void draw_pyraboss(const oPyraboss& b) {
    const BossFrame f = boss_frame(b, 0);
    const bool red = begin_boss(f.flashing);
    gfx::set_cull(gfx::Cull::none);
    if (!red) gfx::set_ambient(merge_colour(global.acol, global.allcol, 0.3));
    model(f.m, PYRAMID);
    gfx::set_cull(gfx::Cull::counter_clockwise);
    if (!f.flashing) {
        gfx::set_ambient(merge_colour(global.acol, global.allcol, 0.6));
        // The eye inherits the body's turn through f.m, so dz is subtracted to make edz a world
        // bearing while the boss is untilted: with dz 30 and edz 120 the local turn is 0 and the
        // eye ends at 30.
        const gfx::Mat4 eye = f.m * at(0, -39.6, 44.4, 0, 0, b.edz - 90 - b.dz);
        model(eye, BOSS_EYE);
        // The glow rises from 0 at charge 0.25 to 1 at 0.5, is capped there until 1.75 and is gone
        // at 2. For charge 0.4 it is (1.125 - 0.725) / 0.5 * 2 - 1 = 0.6. The eye is drawn a
        // second time, additively, at that opacity.
        const double h = 1.125, a = (h - std::fabs(h - b.charge)) / 0.5 * 2 - 1;
        const MaterialShaders* m = material_shaders();
        if (a > 0 && m && gfx::shader_set(m->silhouette_transparent)) {
            gfx::set_uniform(m->uni_silhouette_transparent_alpha, std::min(a, 1.0));
            gfx::set_blend_enable(true);
            gfx::set_blend_mode(gfx::BlendMode::add);
            gfx::set_depth_write(false);
            model(eye, BOSS_EYE);
            gfx::set_depth_write(true);
            gfx::set_blend_mode(gfx::BlendMode::normal);
            gfx::set_blend_enable(false);
            gfx::shader_reset();
        }
    }
    if (red) gfx::shader_reset();
    // Comes after the silhouette shader is reset, so the beam keeps its own colours even while the
    // boss flashes. charge may equal c1 but not c2, and an aim of -1 suppresses the beam.
    if (b.zc == 1 && b.dying == 0 && b.charge >= b.c1 && b.charge < b.c2 && b.aim != -1) draw_beam(b);
    restore_scene_state();
}

// One wing's pose: the sway, and for the right wing the gesture blended in by f.
gfx::Mat4 wing_pose(double side, double f) {
    const double sway_x = 15 * std::sin(global.GT * 0.05), sway_z = 3 * std::sin(global.GT * 0.1);
    double rx = sway_x, ry = 0, rz = sway_z, ox = 0, oy = 0, oz = 0;
    if (side > 0 && f > 0) {
        // Halfway into the gesture the wing is turned 155, -45, 15 and shifted (-30, 0, 24.5);
        // at the top of it 220, -40, 0 and (-16.5, 13, -16).
        auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
        // Two legs make the path pass through the halfway pose: t0 covers f from 0 to 0.5, t1 the
        // rest. At f 0.75, t0 is 1 and t1 is 0.5, so rx is 187.5 and ox -23.25. The sway fades out
        // over the first leg, so the wing leaves it without a jump.
        const double t0 = std::min(f / 0.5, 1.0), t1 = std::max(0.0, (f - 0.5) / 0.5);
        const double hx = lerp(sway_x, 155, t0), hy = lerp(0, -45, t0), hz = lerp(sway_z, 15, t0);
        const double hox = lerp(0, -30, t0), hoy = 0, hoz = lerp(0, 24.5, t0);
        rx = lerp(hx, 220, t1), ry = lerp(hy, -40, t1), rz = lerp(hz, 0, t1);
        ox = lerp(hox, -16.5, t1), oy = lerp(hoy, 13, t1), oz = lerp(hoz, -16, t1);
    }
    return at(-50 + ox, -45 + oy, 13 + oz, rx, ry, rz);
}

void draw_pigeon(const oPigeonBoss& b) {
    const BossFrame f = boss_frame(b, 110);
    const bool red = begin_boss(f.flashing);
    if (!red) gfx::set_ambient(global.acol06);
    const gfx::Mat4 mirror = at(0, 0, 0, 0, 0, 0, -1, 1, 1);
    // The mirrored half turns its triangles over, so it is culled the other way round.
    auto both_sides = [&](const gfx::Mat4& left, const gfx::Mat4& right, int slot) {
        model(f.m * left, slot);
        gfx::set_cull(gfx::Cull::clockwise);
        // The mirror acts after the part's own pose, so both poses are written in the same
        // coordinates and the second lands at the opposite x.
        model(f.m * mirror * right, slot);
        gfx::set_cull(gfx::Cull::counter_clockwise);
    };
    both_sides(gfx::Mat4(1.0f), gfx::Mat4(1.0f), PIGEON_BODY);
    if (b.charge < b.c[3] || b.charge > b.c[5]) {
        model(f.m * at(-8.5, -147.5, 104.5, b.leyer, 0, 120), PIGEON_EYE);
        model(f.m * at(8.5, -147.5, 104.5, b.reyer, 0, -120), PIGEON_EYE);
    }
    const double gt = global.GT;
    both_sides(at(-16.5, -18.5, -31.5, 40 * std::sin(gt * 0.05), 20 * std::sin(gt * 0.1), 0),
               at(-16.5, -18.5, -31.5, 40 * std::sin(gt * 0.07), 20 * std::sin(gt * 0.09), 0), PIGEON_LEG);
    // A triangle around charge 2.5: 0 at 2, 0.5 at 2.25, 1 at 2.5 and 0 again at 3. Only the
    // second wing takes it.
    const double gesture = std::max(0.0, 1 - std::fabs(b.charge - 2.5) / 0.5);
    both_sides(wing_pose(-1, 0), wing_pose(1, gesture), PIGEON_WING);
    model(f.m * at(0, -120, 93, std::sin(b.glassesr * PI / 2) * 45, 0, 0), SUNGLASSES);
    if (red) gfx::shader_reset();
    restore_scene_state();
}

// --- missiles ---

void draw_missile(const oMissile& m) {
    const std::array<double, 16> o = m.orientation();
    const gfx::Mat4 turn = glm::make_mat4(o.data());
    const double s = m.pigeonEye != 0 ? 1 + m.st : 2 - m.my;
    gfx::Mat4 w = turn;
    // Column 3 of a glm matrix is the translation, so this replaces any offset in the orientation
    // with the missile's position. The scale is multiplied on the right, in model space, and so
    // does not move the missile.
    w[3] = glm::vec4(static_cast<float>(m.x), static_cast<float>(m.y), static_cast<float>(m.z), 1.0f);
    gfx::set_cull(gfx::Cull::none);
    gfx::set_ambient(global.hdriacol);
    model(w * at(0, 0, 0, 0, 0, 0, s, s, s), static_cast<int>(m.model));
    gfx::set_cull(gfx::Cull::counter_clockwise);
    gfx::set_ambient(global.acol);
    gfx::set_world(gfx::Mat4(1.0f));
}

// --- the title logo ---

struct LogoPalm {
    double x, dy, dz, lean, yaw, rate_a, rate_b;
};
constexpr LogoPalm LOGO_PALMS[] = {
    {160, 50, -80, -20, 0, 0.007, 0.011},
    {160, 50, -50, 341, 180, 0.013, 0.009},
    {-160, 50, -50, 15, 0, 0.017, 0.012},
    {-160, 50, -70, 22, 180, 0.01, 0.015},
};

void draw_logo_jets(const oBRV& l) {
    const oAlphaDraw* alpha = rt::first<oAlphaDraw>();
    const int jet = gfx::shader_load("shader_jet");
    gfx::set_fog(false, 0, 0, 1);
    gfx::set_blend_enable(true);
    gfx::set_blend_mode(gfx::BlendMode::add);
    gfx::set_depth_write(false);
    gfx::set_cull(gfx::Cull::none);
    for (int i = 0; i < 2; ++i) {
        const double cz = l.columnz[static_cast<size_t>(i)];
        const double si = l.jet_scale[static_cast<size_t>(i)] * (1 - 0.01 * cz);
        // v squared stretches only the z axis, so the flame flickers between 1 and 1.44 times its
        // length while its width holds. si shrinks as the column rises: at cz 50 it is half of
        // jet_scale.
        const double v = sys::random_range(1, 1.2), sz = si * v * v;
        const gfx::Mat4 m = at(150 - 300 * i, l.y + 20, l.z - 80 + cz, 0, 0, 0, si, si, sz);
        // Dividing by sz cancels the model's z scale, so the flicker does not move this point: at
        // cz 10 it lies 10 units below the jet's origin. It is stored in the logo, jfar1 for x 150
        // and jfar2 for x -150.
        const glm::vec4 flare = m * glm::vec4(0, 0, static_cast<float>((0.5 * cz - 15) / sz), 1);
        auto& out = const_cast<oBRV&>(l);
        (i == 0 ? out.jfar1 : out.jfar2) = {flare.x, flare.y, flare.z};
        if (gfx::shader_set(jet) && alpha) {
            gfx::set_uniform(alpha->uni_jet_up, l.jet_colors[0], l.jet_colors[1], l.jet_colors[2]);
            gfx::set_uniform(alpha->uni_jet_down, l.jet_colors[3], l.jet_colors[4], l.jet_colors[5]);
        }
        gfx::set_world(m);
        const int buf = frame_buffer(global.jetFrameModel, std::fmod(std::floor(global.GT), 22.0));
        if (buf >= 0) gfx::draw_vertex_buffer(buf, slot_texture(JET_TEXTURE_SLOT));
        gfx::shader_reset();
        gfx::set_world(at(150 - 300 * i, l.y + 20, l.z - 80 + cz, 0, 0, 0, 2.2, 2.2, 2.2));
        const int sparks = frame_buffer(global.sparksCylinderFrameModel, std::fmod(std::floor(global.GT), 20.0));
        if (sparks >= 0) gfx::draw_vertex_buffer(sparks, slot_texture(SPARKS_TEXTURE_SLOT));
    }
    gfx::set_depth_write(true);
    // Fog comes back with the controller's values; without a controller it stays off.
    if (const oController* c = rt::first<oController>()) gfx::set_fog(true, c->fogcol, c->fogstart, c->fogend);
}

void draw_logo(const oBRV& l) {
    const double gt = global.GT, s = 0.1 * std::sin(gt * 0.031);
    const double y = l.y, z = l.z;
    gfx::set_lighting(true);
    gfx::set_ambient(global.hdriacol);
    // s swings by 0.1 and enters x and z with opposite signs, so the text widens to 1.1 as it
    // flattens to 0.9.
    model(at(0, y, z, 0, 2 * std::sin(gt * 0.021), 0, 1 + s, 1, 1 - s), LOGO_TEXT);
    gfx::set_cull(gfx::Cull::none);
    for (const LogoPalm& p : LOGO_PALMS)
        model(at(p.x, y + p.dy, z + p.dz, 3 * std::sin(gt * p.rate_a), p.lean + 3 * std::sin(gt * p.rate_b), p.yaw, 2, 2,
                 2),
              LOGO_PALM);
    gfx::set_cull(gfx::Cull::counter_clockwise);
    // The right-hand factor spins the model about its own axis first, then the swaying tilt is
    // applied, so the spin axis sways too.
    model(at(104, y - 30, z - 35, -22 + 5 * std::sin(gt * 0.05), -35 + 5 * std::sin(gt * 0.03), 0, 1.3, 1.3, 1.3) *
              at(0, 0, 0, 0, 0, gt),
          LOGO_CORN);
    model(at(-150, y + 20, z - 80 + l.columnz[1], 0, 0, gt), LOGO_COLUMN);
    model(at(150, y + 20, z - 80 + l.columnz[0], 0, 0, -gt), LOGO_COLUMN);
    set_shader_cubemap(0.2);
    model(at(-95, y - 10, z - 62, 148 + 5 * std::sin(gt * 0.05), 137 + 5 * std::sin(gt * 0.03), 0) *
              at(0, 0, -50, 0, 0, -20 + 5 * std::sin(gt * 0.041)),
          LOGO_DOLPHIN);
    if (gfx::shader_current() >= 0) gfx::shader_reset();
    draw_logo_jets(l);
    restore_scene_state();
}

// --- obstacles ---

void draw_obstacle(const oObstacle& o) {
    if (o.rt::Instance::kind() != static_cast<int>(KindId::oSnowman)) {
        model(at(o.x, o.y, o.z, 0, 0, o.r, o.sfcz, o.sfcz, o.sfc), static_cast<int>(o.model));
        gfx::set_world(gfx::Mat4(1.0f));
        return;
    }
    // The levels stand 50 units apart whatever their scale. A part of 2 is a head, 1 a body turned
    // by 180, anything else a body as it stands. The middle level wears the scarf, and a value of
    // hands outside 0 to 2 draws no hands.
    for (int level = 0; level < 3; ++level) {
        const double part = o.part[static_cast<size_t>(level)], k = o.ssc[static_cast<size_t>(level)];
        const gfx::Mat4 m = at(o.x, o.y, o.z + 50 * level, 0, 0, o.r + (part == 1 ? 180 : 0), k * o.sfcz, k * o.sfcz,
                               k * o.sfc);
        model(m, part == 2 ? SNOW_HEAD : SNOW_BODY);
        if (level == 1) model(m, SNOW_SCARF);
        if (level == o.hands) model(m, SNOW_HANDS);
    }
    gfx::set_world(gfx::Mat4(1.0f));
}

}  // namespace

// The snowman has no branch of its own: it arrives as an oObstacle, and draw_obstacle tells it
// apart by its kind id.
void draw_self(rt::Instance& self) {
    if (auto* p = rt::cast<oPyraboss>(&self)) draw_pyraboss(*p);
    else if (auto* g = rt::cast<oPigeonBoss>(&self)) draw_pigeon(*g);
    else if (auto* m = rt::cast<oMissile>(&self)) draw_missile(*m);
    else if (auto* l = rt::cast<oBRV>(&self)) draw_logo(*l);
    else if (auto* o = rt::cast<oObstacle>(&self)) draw_obstacle(*o);
}
