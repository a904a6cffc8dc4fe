/*
 * The dialog's progress values are turned into drawing positions, a camera and a text box.
 * draw_begin advances the fades of the hero, the partner and the released body, places them, and
 * then eases the camera towards the shot computed from those fresh values. draw_end measures the
 * full text, places the box from that height and draws the part typed so far. The skip button is
 * drawn by a separate call and feeds back into the command loop through the dialog's skip flag.
 */
#include "story/dialog_staging.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/text/fonts.hpp"
#include "core/text/utf8.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/shader.hpp"
#include "platform/gfx/sprites.hpp"
#include "platform/gfx/state.hpp"
#include "platform/gfx/text.hpp"
#include "platform/input/input.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double LINE = 42;        // line height of the box's text at scale 1
constexpr double WRAP = 826;       // wrap width at scale 1
constexpr double PLAIN_BOX = 126;  // three lines fit the plain box
constexpr double FOV_MIN = 1, FOV_MAX = 170;

// A quarter sine maps 0 to 0 and 1 to 1, fast at first: 0.5 gives about 0.71.
double ease(double f) { return std::sin(f * PI / 2); }

// Moves a body's drawing position from its play place towards its dialog place.
void place(rt::Instance& i, DialogFields& f, double k) {
    // With k at 0 the body is drawn at its play place, at 1 at its dialog place and 20 higher in
    // z; x 100 with a dialog place of 300 and k 0.5 gives 200.
    f.drawx = i.x + (f.dialogxp - i.x) * k;
    f.drawy = i.y + (f.dialogyp - i.y) * k;
    f.drawz = f.z + 20 * k;
}

// The view narrows to a quarter as fc goes from 0 to 1: at distance 250 it falls from 120 to 30.
// The lower bound of 1 on the distance prevents a division by zero.
double close_up_fov(double d, double fc) { return 7500 / std::max(d, 1.0) * (4 - 3 * fc); }

}  // namespace

DialogShot dialog_shot(const oDialog& d) {
    DialogShot s;
    // The distance ignores height, so raising a body does not change its view angle.
    auto ground = [](double x, double y) { return std::hypot(x - global.camx, y - global.camy); };
    oHero* h = rt::first<oHero>();
    rt::Instance* pi = d.interlocutor.get();
    DialogFields* p = d.partner();
    if (d.speaker == 0 && h) {
        s = {h->drawx, h->drawy, h->drawz + 10, close_up_fov(ground(h->drawx, h->drawy), h->dialogfc)};
    } else if (d.speaker == 1 && p && pi && pi->y >= 0) {
        double lift = rt::cast<oEnemyMelee>(pi) ? 50 : 0;  // a stomping foot is framed higher
        // The view grows with the body: a radius of 25 with dialogFovM 1 leaves it unchanged, and
        // 50 doubles it. A partner at a negative y never gets here and keeps the default shot.
        s = {p->drawx, p->drawy, p->drawz + 10 + lift,
             close_up_fov(ground(p->drawx, p->drawy), p->dialogfc) * p->R * p->dialogFovM / 25};
    }
    // A speaker at the eye's ground point would give an unbounded view.
    s.fov = std::clamp(s.fov, FOV_MIN, FOV_MAX);
    return s;
}

void oDialog::draw_begin() {
    const double T = global.T;
    oHero* h = rt::first<oHero>();
    if (h) {
        h->blacksin = blacksin;
        double dir = speaker == 0 && start == 1 ? 1 : -1;
        // With T at 1 the step is 0.1 while start is 1 and 0.02 while it is 0, so the close-up
        // takes 10 steps to build but 50 to fade after the dialog closes.
        h->dialogf = std::clamp(h->dialogf + dir * 0.5 * T * (0.04 + 0.16 * start), 0.0, 1.0);
        h->dialogfc = ease(h->dialogf);
        place(*h, *h, blacksin);
    }
    double hero_z = h ? h->z : 0;
    if (rt::Instance* pi = interlocutor.get(); DialogFields* p = partner()) {
        // A partner that speaks while black is 1 fades in over 10 steps at T 1, otherwise over
        // about 34.
        if (start == 1) p->dblack = std::min(p->dblack + (speaker == 1 && black == 1 ? 0.1 : 0.03) * T, 1.0);
        else p->dblack = std::max(p->dblack - 0.02 * T, 0.0);
        // This curve starts slowly and ends fast, the reverse of ease: dblack 0.5 gives about
        // 0.29.
        p->blacksin = 1 - std::sin((1 - p->dblack) * PI / 2);
        p->dialogf = std::clamp(p->dialogf + (speaker == 1 && start == 1 ? 0.1 : -0.1) * T, 0.0, 1.0);
        p->dialogfc = ease(p->dialogf);
        place(*pi, *p, p->blacksin);
        p->z = 100 - hero_z;  // it floats opposite to the hero's bobbing
    }
    if (rt::Instance* ji = django.get(); DialogFields* j = released()) {
        j->dialogf = std::max(j->dialogf - 0.1 * T, 0.0);
        j->dialogfc = ease(j->dialogf);
        // The released body follows dialogfc, so when dialogf reaches 0 its drawing x and y equal
        // its play place and the handle can be dropped without a jump.
        place(*ji, *j, j->dialogfc);
        j->z = 100 - hero_z;
        if (j->dialogf <= 0) django.reset();
    } else {
        django.reset();
    }
    // The close-up camera, with a slow sway in proportion to the view.
    DialogShot s = dialog_shot(*this);
    const double GT = global.GT;
    // The sway goes into the target, so the easing below smooths it too; at a view of 60 it
    // reaches at most 12 units.
    s.x += std::sin(0.05 * GT) * std::sin(0.11 * GT) * 0.2 * s.fov;
    s.z += std::sin(0.053 * GT) * std::sin(0.13 * GT) * 0.2 * s.fov;
    // The cap of 1 keeps a long step from overshooting: T 15 would otherwise give 1.5. The view
    // angle follows at half this rate.
    double k = std::min(0.1 * T, 1.0);
    ctarx += (s.x - ctarx) * k;
    ctary += (s.y - ctary) * k;
    ctarz += (s.z - ctarz) * k;
    cfov += (s.fov - cfov) * std::min(0.05 * T, 1.0);
    // Mouths while a voice plays: a saw open three quarters of each cycle.
    if (!audio::is_playing(voiceSound)) return;
    double saw = std::fmod(0.13 * global.GTA, 2);
    if (speaker == 0) {
        if (h) h->mouth = saw;
    } else if (DialogFields* p = partner(); p && p->imboss == 0) {
        // A partner whose mouthsn is 1 holds a fixed value instead of the saw, and one with imboss
        // set is left alone.
        p->mouth = p->mouthsn == 1 ? 1 : saw;
    }
}

double dialog_text_height(const std::string& text) {
    if (global.LANGUAGE == 5) {
        gfx::TextStyle st;
        // The measuring style must treat "#" as an ordinary character, as the wrapping does in
        // this language.
        st.hash_breaks = false;
        auto rows = wrap_by_character(text, WRAP, [&](const std::string& r) { return gfx::text_width_styled(r, st); });
        // An empty text still counts as one row, 42 units.
        return LINE * static_cast<double>(std::max<size_t>(rows.size(), 1));
    }
    return gfx::text_height_ext(text, LINE, WRAP);
}

DialogBoxPlace dialog_box_place(double ww, double hh, double ys, double th) {
    DialogBoxPlace b;
    // The shorter screen side sets the scale. On 1280 by 750 with a short text, s is 1 and x is
    // 290; y goes from 800, below the screen, at ys 0 to 600 at ys 1. A text of 168 exceeds the
    // plain box by 42 and lifts the open box to 558.
    b.s = std::min(ww, hh) / 750;
    b.x = ww / 2 - 350 * b.s;
    b.y = hh + (50 - (200 + std::max(0.0, th - PLAIN_BOX)) * ys) * b.s;
    return b;
}

std::string first_characters(const std::string& text, double n) {
    std::vector<char32_t> c = utf8::decode(text);
    // The cut is made on decoded characters, so a multi-byte one is never split; a count of 3.7
    // shows 3 and a negative one shows none.
    if (n < static_cast<double>(c.size())) c.resize(static_cast<size_t>(std::max(n, 0.0)));
    return utf8::encode(c);
}

namespace {

void draw_typed(const std::string& text, double x, double y, double fs, int colour) {
    if (global.LANGUAGE == 5) {
        // This text sits slightly higher and smaller than the styled path below, and is wrapped at
        // the same width.
        draw_text_japanese(x, y - 4 * fs, text, WRAP, 0.95 * fs, colour, colour, colour, colour, 1);
        return;
    }
    gfx::TextStyle st;
    st.sep = LINE;
    st.width = WRAP;
    st.xscale = st.yscale = fs;
    st.use_colours = true;
    st.colours = gfx::Corners::all(colour);
    gfx::draw_text_styled(x, y, text, st);
}

void draw_label(double x, double y, const std::string& text, double scale, int colour, double alpha) {
    gfx::draw_text_transformed_colour(x, y, text, scale, scale, 0, gfx::Corners::all(colour), alpha);
}

// The SKIP button at the bottom left: it slides in with the dialog, and a press on it (or
// the gamepad's second face button) skips the rest of the stream from the next step.
void draw_skip(oDialog& d) {
    const oUIState* ui = rt::first<oUIState>();
    double uis = d.uis, fonts = ui ? ui->fonts : 0.7 * uis;
    // At blacksin 0 the button lies at -240 interface units, off the left edge, and at 1 it rests
    // at 40.
    double x = (7 * d.blacksin - 6) * 40 * uis;
    double y = uis * (60 + 60 * global.monobrov);  // the baseline, under the top bar's row
    set_font(1);
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::bottom);
    // The button starts at x: the arrow's left edge there, its middle on y, and the label 8
    // font units past the arrow's right edge, as on the menus' back button (the arrow's own
    // origin must not push it under the label).
    int arrow = gfx::sprite_find("sUiBackArrow");
    double ax = x + gfx::sprite_xorigin(arrow) * fonts;
    double ay = y + (gfx::sprite_yorigin(arrow) - gfx::sprite_height(arrow) / 2.0) * fonts;
    // The dark half-transparent copy goes first so that the white one covers it, leaving a shadow.
    gfx::draw_sprite_ext(arrow, 0, ax + 3 * uis, ay + 3 * uis, fonts, fonts, 0, 0, 0.5);
    gfx::draw_sprite_ext(arrow, 0, ax, ay, fonts, fonts, 0, 0xFFFFFF, 1);
    double lx = x + (gfx::sprite_width(arrow) + 8) * fonts, ly = y + (15 + global.fontShift) * fonts;
    draw_label(lx + 3 * uis, ly + 3 * uis, global.TEXT[123], fonts, 0, 0.5);
    draw_label(lx, ly, global.TEXT[123], fonts, 0xFFFFFF, 1);
    // The press area reaches from the screen's corner to 240 units across and does not follow the
    // sliding button.
    bool press = input::pointer_pressed(0) && input::pointer_x(0) >= 0 && input::pointer_x(0) <= 240 * uis &&
                 input::pointer_y(0) >= 0 && input::pointer_y(0) <= y + 90 * uis;
    if (press || input::pad_pressed(0, input::PadButton::face2)) {
        // run_commands reads this flag and then runs through stopping commands.
        d.skip = 1;
        audio::Play p;
        p.gain = global.soundsGain;
        p.emitter = audio::emitter_exists(global.emitterSlomo) ? global.emitterSlomo : audio::NO_EMITTER;
        audio::play(snd::sndToggle, p);
    }
}

}  // namespace

void draw_dialog_skip() {
    if (oDialog* d = rt::first<oDialog>()) draw_skip(*d);
}

void oDialog::draw_end() {
    bool speaking = start == 1 && (speaker == 0 || (speaker == 1 && partner()));
    // Opening uses the fast-start curve and closing the slow-start one, so txtf 0.5 gives about
    // 0.71 or 0.29.
    double ys = speaking ? ease(txtf) : 1 - std::sin((1 - txtf) * PI / 2);
    set_font(0);
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
    // The whole text is measured, not the typed part, so the box keeps its size while typing; font
    // 0 must already be selected.
    double th = dialog_text_height(txt);
    DialogBoxPlace b = dialog_box_place(ww, hh, ys, th);
    double s = b.s, fs = 0.75 * s, x = b.x, y = b.y;
    bool named = !nametxt.empty();
    int shader = gfx::shader_load("shader_hue_shift");
    if (gfx::shader_set(shader)) gfx::set_uniform(gfx::shader_uniform(shader, "shift"), boxHue);
    int tab = gfx::sprite_find("sDialogBoxName"), cap = gfx::sprite_find("sDialogBoxNameStart");
    int box = gfx::sprite_find("sDialogBox");
    if (named) {
        gfx::set_texture_filter(false);
        gfx::draw_sprite_ext(tab, 0, x + 41 * s, y, nameWidth * fs * 0.05, s, 0, 0xFFFFFF, 1);
        gfx::set_texture_filter(true);
        // The negative scale mirrors the start cap into an end cap, and its position is rounded
        // down to a whole pixel.
        gfx::draw_sprite_ext(cap, 0, std::floor(x + 82 * s + nameWidth * fs), y, -s, s, 0, 0xFFFFFF, 1);
    }
    gfx::draw_sprite_ext(box, 0, x, y, s, s, 0, 0xFFFFFF, 1);
    // The sprite's lower strip is drawn again further down for tall texts. At height 126 its
    // offset would be 42, the strip's own row in the sprite, so the box grows without a step; a
    // height of 168 puts it at 84.
    if (th > PLAIN_BOX) gfx::draw_sprite_part(box, 0, 0, 42, 701, 86, x, y + (th - 84) * s, s, s);
    if (named) gfx::draw_sprite_ext(cap, 0, x, y, s, s, 0, 0xFFFFFF, 1);
    // The hue shift must end before the text is drawn, or it would recolour the letters too.
    gfx::shader_reset();
    if (named) draw_label(x + 44 * s, y - 42 * fs, nametxt, fs, 0, 0.3);
    std::string typed = first_characters(txt, printed);
    draw_typed(typed, x + 44 * s, y + 27 * fs, fs, 13160656);
    draw_typed(typed, x + 41 * s, y + 24 * fs, fs, to_int(txtcol));
    if (named) draw_label(x + 41 * s, y - 45 * fs, nametxt, fs, 0xFFFFFF, 1);
    // The arrow appears once every character is printed, bobs by 6 units and moves down with a
    // taller box.
    if (printed >= txtl) {
        int arrow = gfx::sprite_find("sDialogBoxArrow");
        double ay = y + (96 + std::max(0.0, th - PLAIN_BOX) + 6 * std::sin(0.2 * global.GTA)) * s;
        gfx::draw_sprite_ext(arrow, 0, x + 637 * s, ay, s, s, 0, 0xFFFFFF, 1);
    }
}
