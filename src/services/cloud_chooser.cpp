// The menu's cloud caption and the cloud conflict chooser: two cards, the cloud copy on the
// left and the local progress on the right, each with its keep button. Both draw in the menu
// object's draw end; the chooser inside hint 10's veil, whose fade is its alpha.

#include "services/cloud_chooser.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/text/fonts.hpp"
#include "core/text/format.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/colors.hpp"
#include "services/cloud.hpp"
#include "services/oPersistent.hpp"
#include "ui/oUI.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr int SPR_PLATE = spr::sSkyStrip, SPR_CARD_FRAME = spr::sCardFrame, SPR_BUTTON_FRAME = spr::sButtonFrame,
              SPR_SYNC_ICONS = spr::sSyncIcons;
constexpr int SND_CONFIRM = snd::sndConfirm;
constexpr int TEXT_SEARCHING = 37, TEXT_HEADER = 38, TEXT_QUESTION = 39, TEXT_LEAVE = 40, TEXT_CLOUD = 41,
              TEXT_LOCAL = 42, TEXT_CONTINUE = 106, TEXT_LVL = 151;
constexpr int GOLD_TOP = 15007743, GOLD_BOTTOM = 54271;
constexpr double READY = 0.99;           // the veil above this takes taps
constexpr double INTRO_LEVEL_SHOWN = 0;  // what the local card shows during the intro level
constexpr double INTRO_POPCORN_SHOWN = 600;

const std::string& text(int entry) { return global.TEXT[static_cast<size_t>(entry)]; }

// One column of the chooser, filled as a plain snapshot. card() fills it by position, so a field
// added or moved here has to be moved in both of its return lists too.
struct Card {
    std::string title, device, button;
    double date, level, popcorn, golden, played;
    int icon;
};

// Index 0 reads the staged copy's cloudConflict fields, index 1 the live globals. The same index
// picks the card's side, its hue direction and, in draw_cloud_conflict, the value stored in
// cloudOrLocal.
Card card(int i, const oPersistent& p) {
    if (i == 0)
        return {text(TEXT_CLOUD), p.cloudConflictDevice, text(TEXT_LEAVE), p.cloudConflictTime, p.cloudConflictLevel,
                p.cloudConflictSoft, p.cloudConflictHard, p.cloudConflictPlayed, 0};
    const bool intro = global.introLevel == 1;
    return {text(TEXT_LOCAL),
            global.deviceName,
            text(intro ? TEXT_CONTINUE : TEXT_LEAVE),
            global.lastSaveTime,
            intro ? INTRO_LEVEL_SHOWN : global.SECURE_LEVEL,
            intro ? INTRO_POPCORN_SHOWN : global.SECURE_MONEY,
            global.SECURE_DONAT,
            global.totalTime,
            1};
}

struct Colours {
    int c1, c2, c3, c4, c5;
};

// The cloud card's hues run one way with real time, the local card's the other.
Colours card_colours(int i) {
    // The factor is 1 for card 0 and -1 for card 1: with GTA at 40 the cloud card gets hue 40 and
    // the local card -40. Negative hues therefore reach make_color_hsv_old on both cards.
    const double hue = (1 - 2 * i) * global.GTA;
    const int c4 = make_color_hsv_old(-hue - 35, 200, 225);
    return {make_color_hsv_old(1.3 * hue, 190, 127), make_color_hsv_old(hue, 230, 63),
            make_color_hsv_old(-hue, 127, 255), c4, merge_colour(c4, gfx::WHITE, 0.5)};
}

// Centres only because both callers have set the alignment to centre and middle beforehand; it
// sets no alignment itself.
void centred_text(double x, double y, const std::string& s, double scale, int top, int bottom, double a) {
    gfx::draw_text_transformed_colour(x, y, s, scale, scale, 0, gfx::Corners::vertical(top, bottom), a);
}

// A sprite stretched over a w x h rectangle centred on (x, y), shaded from top to bottom.
void stretched(int sprite, double x, double y, double w, double h, int top, int bottom, double a) {
    // Leaving here also keeps the divisions by the sprite's width and height below from running
    // without a sprite.
    if (!gfx::sprite_exists(sprite)) return;
    const double sw = gfx::sprite_width(sprite), sh = gfx::sprite_height(sprite);
    // The position handed over is the top left corner, hence the half sizes taken off. A sprite 64
    // wide stretched to 256 gets a horizontal scale of 4.
    gfx::draw_sprite_general(sprite, 0, 0, 0, sw, sh, x - w / 2, y - h / 2, w / sw, h / sh, 0,
                             gfx::Corners::vertical(top, bottom), a);
}

// The centre of a text's trailing (or leading) blanks, drawn centred on x at a scale.
double blanks_centre(double x, const std::string& s, const std::string& blanks, double scale, bool trailing) {
    // A text 100 wide centred on x = 200 spans 150 to 250. With blanks 20 wide, the trailing ones
    // are centred on 200 + 50 - 10 = 240 and the leading ones on 160.
    const double tw = gfx::text_width(s) * scale, bw = gfx::text_width(blanks) * scale;
    return trailing ? x + tw / 2 - bw / 2 : x - tw / 2 + bw / 2;
}

// All offsets are multiples of s around the centre (x, y), so the card scales as one piece. Moving
// the button here means moving the rectangle in button_tapped as well.
void draw_card(const oUI& ui, int i, const Card& k, double s, double x, double y, double a) {
    const Colours c = card_colours(i);
    const double f = 0.72 * s;
    stretched(SPR_PLATE, x, y, 256 * s, 448 * s, c.c1, c.c2, a);
    stretched(SPR_CARD_FRAME, x, y, 256 * s, 448 * s, c.c3, c.c4, a);
    // The two leading blanks make room for the sync icon. Its place is measured on this plain
    // title, not on the text that string_glitch returns.
    const std::string title = "  " + k.title;
    centred_text(x, y - 260 * s, string_glitch(title), 0.9 * s, gfx::WHITE, c.c3, a);
    gfx::draw_sprite_ext(SPR_SYNC_ICONS, k.icon, blanks_centre(x, title, "  ", 0.9 * s, false), y - 260 * s, 0.9 * f,
                         0.9 * f, 0, gfx::WHITE, a);
    // Fits the name to the card: a width of 400 gives 0.55 * s and so 220 * s on screen, inside
    // the 256 * s plate. Names under 200 wide stop growing at 1.1 * s, and an empty name divides
    // by 200, not by zero.
    const double name_scale = 220 / std::max(gfx::text_width(k.device), 200.0) * s;
    centred_text(x, y - 170 * s, k.device, name_scale, gfx::WHITE, c.c5, a);
    centred_text(x, y - 90 * s, date_to_vhs(k.date), f, gfx::WHITE, c.c5, a);
    centred_text(x, y - 10 * s, roman(k.level) + " " + text(TEXT_LVL), 1.3 * f, gfx::WHITE, c.c5, a);
    const std::string popcorn = cost2kmb(k.popcorn) + "  ";
    centred_text(x, y + 60 * s, popcorn, 1.3 * f, gfx::WHITE, gfx::WHITE, a);
    gfx::draw_sprite_ext(gfx::sprite_find("sPopcorn"), 0, blanks_centre(x, popcorn, "  ", 1.3 * f, true), y + 60 * s,
                         0.8 * f, 0.8 * f, 0, gfx::WHITE, a);
    const std::string golden = cost2kmb(k.golden) + "  ";
    centred_text(x, y + 110 * s, golden, 1.3 * f, GOLD_TOP, GOLD_BOTTOM, a);
    // Without the corn surface the amount is still drawn, just with no picture in its trailing
    // blanks. The surface is placed by its top left corner, so half its scaled size is taken off.
    if (const int corn = to_int(ui.cornsurf); gfx::surface_exists(corn)) {
        const double cx = blanks_centre(x, golden, "  ", 1.3 * f, true);
        gfx::draw_surface_ext(corn, cx - gfx::surface_width(corn) * f / 2, y + 110 * s - gfx::surface_height(corn) * f / 2,
                              f, f, 0, gfx::WHITE, a);
    }
    centred_text(x, y + 180 * s, time_string_from_seconds(std::floor(k.played)), f, gfx::WHITE, c.c5, a);
    stretched(SPR_PLATE, x, y + 280.02 * s, 256 * s, 73.1 * s, c.c1, c.c2, a);
    // The frame keeps its own proportions instead of being stretched to the plate, so its size
    // must be read first, and that needs an existing sprite.
    if (gfx::sprite_exists(SPR_BUTTON_FRAME)) {
        const double sw = gfx::sprite_width(SPR_BUTTON_FRAME), sh = gfx::sprite_height(SPR_BUTTON_FRAME);
        stretched(SPR_BUTTON_FRAME, x, y + 280 * s, sw * 0.914 * s, sh * 0.914 * s, c.c3, c.c4, a);
    }
    centred_text(x, y + 280 * s, string_glitch(k.button), f, gfx::WHITE, c.c3, a);
}

// The rectangle matches the button plate of draw_card: centred 280.02 * s below y and 73.1 * s
// high, it reaches from about 243.5 * s to 316.6 * s. Without a controller there is no tap.
bool button_tapped(const oUI& ui, const oController* c, double x, double y, double s) {
    return c && c->mediumtap == 1 && ui.ptr.x >= x - 128 * s && ui.ptr.x <= x + 128 * s && ui.ptr.y >= y + 244 * s &&
           ui.ptr.y <= y + 317 * s;
}

}  // namespace

void draw_cloud_caption() {
    const oUI* u = ui();
    const oPersistent* p = rt::first<oPersistent>();
    if (!u || !p || p->cloudLoading != 1 || global.introLevel == 1) return;
    const double a = u->cloudSaveAlpha;
    set_font(0);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    centred_text(u->w, u->hh - 180 * u->uis, text(TEXT_SEARCHING), u->fonts, gfx::WHITE, gfx::WHITE, a);
    const double e = cloud_caption_fill(*p);
    // While a conflict is open after the wait has run out, the fill is 0: the caption stays and
    // the bar is left out.
    if (e > 0) {
        const double left = u->w - 0.375 * u->ww, top = u->hh - 150 * u->uis;
        gfx::draw_rectangle_colour(left, top, left + 0.75 * u->ww * e, top + 10 * u->uis,
                                   gfx::Corners::all(gfx::WHITE), false, a);
    }
    // The alignment is shared drawing state, so it goes back to left and top for whatever is drawn
    // next.
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
}

// With cloudTime at 5 the divisor is 4: 4 seconds left give 1, 2 seconds give 0.5. A cloudTime of
// 1 would divide by zero.
double cloud_caption_fill(const oPersistent& p) { return p.cloudTimer / (p.cloudTime - 1); }

double draw_cloud_conflict() {
    oUI* u = ui();
    oPersistent* p = rt::first<oPersistent>();
    if (!u || !p) return 0;
    const oController* c = rt::first<oController>();
    const double a = u->tutorialBlack;
    // The tighter screen side decides the size: with hh = 1000 and ww = 600 it is min(1.2, 0.9) =
    // 0.9.
    const double base = std::min(0.0012 * u->hh, 0.0015 * u->ww);
    set_font(0);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    // The cards' plates begin at h + 40 * s - 224 * s, which is h - 184 * s. Half of that puts the
    // header midway between the top of the screen and the plates, and it grows from 60 % to full
    // size with the veil.
    const double hu = base * (0.6 + 0.4 * a), hf = 0.72 * hu, y0 = (u->h - 184 * hu) / 2;
    centred_text(u->w, y0 - 25 * hu, string_glitch(text(TEXT_HEADER)), hf, gfx::WHITE, gfx::WHITE, a);
    centred_text(u->w, y0 + 25 * hu, string_glitch(text(TEXT_QUESTION)), 0.85 * hf, gfx::WHITE, gfx::WHITE, a);
    double chosen = 0;
    for (int i = 0; i < 2; ++i) {
        // The card that cloudOrLocal names stays at full size while the other follows the veil, so
        // the chosen card does not shrink as the veil fades out.
        const double s = u->cloudOrLocal != i ? base * (0.6 + 0.4 * a) : base;
        // The last factor is -1 for the cloud card and 1 for the local one. At equal scale the
        // centres are 312 * s apart, which leaves 56 * s between plates 256 * s wide.
        const double x = u->w + 156 * s * (2 * i - 1), y = u->h + 40 * s;
        draw_card(*u, i, card(i, *p), s, x, y, a);
        // The cloud card first: its choice clears the conflict, so one card at most a frame.
        if (a > READY && p->cloudConflict == 1 && button_tapped(*u, c, x, y, s)) {
            u->cloudOrLocal = i;
            play_nice_sound(SND_CONFIRM, 1, 0);
            chosen = 1;
            // Cleared for either choice, since cloud_upload_ready refuses uploads while it is 1.
            // Keeping the local progress needs nothing more, as the globals already hold it; only
            // the cloud card goes on to load the staged copy.
            p->cloudConflict = 0;
            if (i == 0) cloudsave_leave_cloud();
        }
    }
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
    return chosen;
}
