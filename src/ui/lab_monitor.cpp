// The lab monitor's screens, drawn into the 512 x 256 picture that the lab shows on its
// monitor: the start screen with three spinning icons, the shared upgrade and mate screen,
// and the brainform's lock screen. Their BUY and BACK plates are where the lab's presses land.

#include "ui/lab_monitor.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/tables.hpp"
#include "core/text/fonts.hpp"
#include "core/text/format.hpp"
#include "gameplay/lab_values.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/sys/random.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"
#include "render/materials.hpp"
#include "ui/oUI.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr int FLAME_BALL_SLOT = mdl::mdlFlameBall;
// Our models are drawn at the scale of the road; these fit them into the monitor's view.
constexpr double GUN_FIT = 0.45, MATE_FIT = 0.45, FLAME_FIT = 0.04;

// Looks up a caption without reading past the table: a negative number becomes 0 and one beyond
// the end gives an empty string.
std::string text(double i) {
    const auto k = static_cast<std::size_t>(std::max(i, 0.0));
    return k < global.TEXT.size() ? global.TEXT[k] : std::string();
}

int sprite(const char* name) { return gfx::sprite_find(name); }

// A slot of -1 or one without a loaded model draws nothing, so the -1 of lab_first_mate_model can
// be passed straight in. Without texture_slot the texture shares the model's index.
void model(int slot, int texture_slot = -1) {
    if (slot < 0 || slot >= static_cast<int>(global.MODEL.size()) || global.MODEL[slot] < 0) return;
    const int t = texture_slot < 0 ? slot : texture_slot;
    gfx::draw_vertex_buffer(global.MODEL[slot],
                            t < static_cast<int>(global.MODEL_TEXTURE.size()) ? global.MODEL_TEXTURE[t] : -1);
}

// Takes a size, not a second corner: x = 320 with w = 172 fills columns 320 to 491. Colour and
// alpha are global drawing state, so they are put back to white and 1.
void rect(double x, double y, double w, double h, int colour, double alpha = 1) {
    gfx::set_colour(colour);
    gfx::set_alpha(alpha);
    gfx::draw_rectangle(x, y, x + w - 1, y + h - 1, false);
    gfx::set_colour(gfx::WHITE);
    gfx::set_alpha(1);
}

// Text in the monitor's font at (x, y), anchored by the current alignment.
void label(double x, double y, const std::string& s, double scale, int colour) {
    gfx::draw_text_transformed_colour(x, y, s, scale, scale, 0, gfx::Corners::all(colour), 1);
}

// Undoes the 3D state of start_screen_icons: without it the plates and texts would be lit,
// depth-tested and seen in perspective. It has to run before a screen's first flat drawing.
void flat_view() {
    gfx::set_ortho(0, 0, LABSCREEN_W, LABSCREEN_H);
    gfx::set_world(gfx::Mat4(1));
    gfx::set_lighting(false);
    gfx::set_light_enable(0, false);
    gfx::set_depth_test(false);
    gfx::set_depth_write(false);
    gfx::set_cull(gfx::Cull::none);
    gfx::set_fog(false, 0, 0, 1);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::set_blend_enable(true);
}

// The plates darken the picture's colour and leave its alpha as the clear made it.
void plate_colour_only(bool on) { gfx::set_colour_write(true, true, true, !on); }

void start_screen_icons() {
    // The eye is at the origin and looks along y with z up; 2 is the 512 : 256 shape of the
    // picture. At distance 60 the view reaches about 50 to either side, so the models at x = 30
    // and -30 land some 154 pixels from the middle, close to the outer captions.
    gfx::set_perspective({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 45, 2, 1, 1000);
    gfx::set_lighting(true);
    gfx::set_ambient(8421504);
    gfx::set_light_directional(0, -1, 1, -1, gfx::WHITE);
    gfx::set_light_enable(0, true);
    gfx::set_depth_test(true);
    gfx::set_depth_write(true);
    gfx::set_cull(gfx::Cull::counter_clockwise);
    gfx::set_world(gfx::build_matrix(30, 60, 10, 0, 0, global.GT, GUN_FIT, GUN_FIT, GUN_FIT));
    set_shader_cubemap(0.2);
    model(mdl::mdlBanana);
    gfx::shader_reset();
    gfx::set_world(gfx::build_matrix(0, 120, -10, 0, 0, 0.9 * global.GT, MATE_FIT, MATE_FIT, MATE_FIT));
    model(static_cast<int>(lab_first_mate_model()));
    // The flame is drawn last: it is added to what is behind it and writes no depth, so it can't
    // cut holes into the solid models.
    gfx::set_blend_mode(gfx::BlendMode::add);
    gfx::set_lighting(false);
    gfx::set_depth_write(false);
    gfx::set_world(gfx::build_matrix(-30, 60, 5, -90, -30, 0, 10 * FLAME_FIT, 10 * FLAME_FIT, 10 * FLAME_FIT));
    const auto& balls = global.flameBallFrameModel;
    if (!balls.empty()) {
        // The frame number runs from 0 to 21, and the clamp covers a shorter list: at GT = 50
        // frame 6 is wanted, and with 5 models the last one, 4, is used.
        const int frame = static_cast<int>(std::fmod(std::floor(global.GT), 22.0));
        const int vb = balls[static_cast<std::size_t>(std::clamp(frame, 0, static_cast<int>(balls.size()) - 1))];
        if (vb >= 0)
            gfx::draw_vertex_buffer(vb, FLAME_BALL_SLOT < static_cast<int>(global.MODEL_TEXTURE.size())
                                            ? global.MODEL_TEXTURE[FLAME_BALL_SLOT]
                                            : -1);
    }
    gfx::set_blend_mode(gfx::BlendMode::normal);
}

void back_plate() {
    plate_colour_only(true);
    rect(320, 182, 172, 54, LAB_MAGENTA);
    plate_colour_only(false);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    label(406, 209, text(149), 0.45, gfx::BLACK);
}

}  // namespace

double lab_first_mate_model() {
    if (global.matesArray.empty()) return -1;
    const auto ch = static_cast<std::size_t>(std::max(global.matesArray[0].character, 0.0));
    if (ch >= global.characters.size()) return -1;
    return skin_value(global.characters[ch].v[0], SKIN_MODEL);
}

bool lab_first_mate_locked() {
    const oController* c = rt::first<oController>();
    return global.matesArray.empty() || !c || global.matesArray[0].tier > c->level;
}

// The one source of the captions for the picture and for labscreen_texts, so the two can't differ.
LabCaptions lab_captions() {
    LabCaptions k;
    k.text[0] = text(82);
    k.text[1] = lab_first_mate_locked() ? text(85) : text(83);
    k.text[2] = text(154);
    return k;
}

std::string lab_gain_text(double gain, double level, double maxLevel) {
    return level < maxLevel ? "+" + kmb_advanced(gain) : std::string();
}

// The first purchase and later ones have different words. The price goes on a second line, and its
// two trailing spaces shift the centred number left, towards making room for the popcorn drawn at
// x = 430.
std::string lab_button_text(double level, double maxLevel, double price) {
    if (level >= maxLevel) return "MAX";
    return text(level > 0 ? 155 : 152) + "\n" + cost2kmb(roundto(price, 2)) + "  ";
}

// A price above the balance keeps one still colour; an affordable one swings between the two.
int lab_price_colour(double price, double balance, double GT) {
    if (price > balance) return LAB_SKY;
    return merge_colour(LAB_SKY, LAB_CYAN, std::sin(0.4 * GT) * 0.5 + 0.5);
}

std::vector<LabMark> lab_level_marks(double maxLevel, double level, int nextColour) {
    std::vector<LabMark> marks;
    if (maxLevel <= 0) return marks;  // nothing to measure: no bar marks
    // The bar's 240 pixels are split evenly, and a tenth of a part, rounded up to at least one
    // pixel, stays dark as a gap. For maxLevel 10 and level 3 the step is 24 and the width 21, so
    // marks start at 245, 269 and 293, and the next level's at 317.
    const double p = 240 / maxLevel;
    const double w = p - std::max(std::ceil(p * 0.1), 1.0);
    for (int i = 0; i < static_cast<int>(level) && i < static_cast<int>(maxLevel); ++i)
        marks.push_back({245 + i * p, w, LAB_MAGENTA});
    if (level < maxLevel) marks.push_back({245 + level * p, w, nextColour});
    return marks;
}

void labscreen_mainmenu() {
    const oUI* u = ui();
    gfx::clear(gfx::BLACK, 1);
    gfx::clear_depth();
    // The models come first and flat_view after them: the half-black rectangles and the lock have
    // to cover them.
    start_screen_icons();
    flat_view();
    const bool locked = lab_first_mate_locked();
    plate_colour_only(true);
    if (locked) rect(200, 30, 112, 156, gfx::BLACK, 0.5);
    rect(350, 30, 130, 156, gfx::BLACK, 0.5);
    plate_colour_only(false);
    if (locked) gfx::draw_sprite_ext(sprite("sLocked"), 0, 256, 120, 0.3, 0.3, 0, gfx::WHITE, 1);
    set_font(0);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    const double s = global.LANGUAGE == 6 ? 0.5 : 0.6;
    const LabCaptions k = lab_captions();
    const double xs[3] = {106, 256, 406};
    for (int i = 0; i < 3; ++i) {
        int col = gfx::WHITE;
        const bool flicker = u && ((i == 0 && u->updateAvaliableLab[0] != 0) ||
                                   (i == 1 && !locked && u->updateAvaliableLab[1] != 0));
        // A new random hue per draw makes an available upgrade flicker; a locked mate stays white
        // even if its flag is set.
        if (flicker) col = make_color_hsv(sys::random(255), 80, 255);
        label(xs[i], 200, k.text[i], s, col);
    }
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
}

void labscreen_upgrades(const std::string& title, const std::string& description, const std::string& unit,
                        double value, double gain, double maxLevel, double level, double price) {
    gfx::clear(gfx::BLACK, 1);
    flat_view();
    set_font(0);
    const bool below = level < maxLevel;
    const std::string gtext = lab_gain_text(gain, level, maxLevel);
    // Value and gain share one right-aligned row. The spaces after the value reserve the place of
    // the gain; at the maximum both strings are empty, so the value moves to the edge.
    const std::string spacer(gtext.size(), ' ');
    const int pc = lab_price_colour(price, global.SECURE_MONEY, global.GT);
    const double s = 0.45;
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
    label(20, 30, title, s, LAB_MAGENTA);
    label(238, 61.5, unit, s, LAB_MAGENTA);
    if (global.LANGUAGE == 5) {
        draw_text_japanese(20, 61.5, description, 210 / s, s, LAB_YELLOW, LAB_YELLOW, LAB_YELLOW, LAB_YELLOW, 1);
    } else {
        gfx::draw_text_ext_transformed_colour(20, 61.5, description, 45, 210 / s, s, s, 0,
                                              gfx::Corners::all(LAB_YELLOW), 1);
    }
    gfx::set_halign(gfx::HAlign::right);
    // Spaces are narrower than digits in this font: the spacer is widened to the gain's width.
    const double gap = std::max(gfx::text_width(gtext) - gfx::text_width(spacer), 0.0) * s;
    label(492 - gap, 61.5, kmb_advanced(value) + spacer, s, LAB_MAGENTA);
    if (below) label(492, 61.5, gtext, s, pc);
    rect(238, 81.75, 254, 30, LAB_YELLOW);
    rect(243, 86.75, 244, 20, gfx::BLACK);
    for (const LabMark& m : lab_level_marks(maxLevel, level, pc)) rect(m.x, 88.75, m.w, 16, m.colour);
    const int button = below ? pc : LAB_YELLOW;
    plate_colour_only(true);
    rect(320, 118, 172, 54, button);
    plate_colour_only(false);
    if (below) gfx::draw_sprite_ext(sprite("sPopcorn"), 0, 430, 154.9, 0.3, 0.3, 0, gfx::WHITE, 1);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    label(406, 145, lab_button_text(level, maxLevel, price), s, gfx::BLACK);
    back_plate();
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
}

void labscreen_locked() {
    gfx::clear(gfx::BLACK, 1);
    flat_view();
    set_font(0);
    gfx::draw_sprite_ext(sprite("sLocked"), 0, 140, 120, 0.3, 0.3, 0, LAB_MAGENTA, 1);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    // The level number is written out here and in labscreen_texts; change both together.
    label(286, 108, text(151) + " " + roman(16), 1.2, LAB_MAGENTA);
    back_plate();
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
}

// Gives the texts of the current screen as data, made by the same functions as the drawing.
// Without a controller or menu object the result is an empty object. Otherwise the captions are
// present whatever the screen is.
nlohmann::json labscreen_texts() {
    nlohmann::json j = nlohmann::json::object();
    const oController* c = rt::first<oController>();
    const oUI* u = ui();
    if (!c || !u) return j;
    const LabScreen s = lab_screen(*c, *u);
    j["screen"] = s.kind == LabScreenKind::start ? "start" : s.kind == LabScreenKind::locked ? "locked" : "values";
    if (s.kind == LabScreenKind::values) {
        j["title"] = s.title;
        j["description"] = s.description;
        j["stat"] = s.stat;
        j["value"] = kmb_advanced(s.value);
        j["gain"] = lab_gain_text(s.gain, s.level, s.maxLevel);
        j["button"] = lab_button_text(s.level, s.maxLevel, s.price);
    } else if (s.kind == LabScreenKind::locked) {
        j["title"] = text(151) + " " + roman(16);
        j["button"] = text(149);
    }
    const LabCaptions k = lab_captions();
    j["captions"] = {k.text[0], k.text[1], k.text[2]};
    return j;
}
