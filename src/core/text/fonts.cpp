/*
 * Loads the fonts into ids held in global, selects one by role and language, and draws text shrunk
 * to a box or wrapped by character. Start-up fills global.fontShiftY through init_font_offsets and
 * global.fontId through init_fonts; set_font reads both, so both must have run before it. The
 * drawers use whichever font is current, and draw_text_form also needs the global.fontShift that
 * set_font leaves behind.
 */
#include "core/text/fonts.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/telemetry.hpp"
#include "core/text/language.hpp"
#include "core/text/utf8.hpp"
#include "platform/gfx/text.hpp"
#include "platform/io/files.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Role -> font in every language but Japanese, and in Japanese.
struct RoleFonts {
    int other, japanese;
};
// The role is the index. Each value in turn indexes global.fontId and global.fontShiftY, so it
// must stay below FONT_SLOTS. Role 1 gives font 1, or font 4 in Japanese.
constexpr RoleFonts ROLE_FONTS[] = {{0, 2}, {1, 4}, {4, 1}, {3, 5}};

constexpr double FONT_SHIFT_Y[FONT_SLOTS] = {0, -4, 0, 0, 12, 0};


struct FontFile {
    const char* file;    // in the assets' "fonts" folder, or the system folder below
    const char* system;  // the system folder it comes from
    int size;            // pixel size at scale 1
};
constexpr const char* VL_FOLDER = "/usr/share/fonts/truetype/vlgothic/";
constexpr const char* DEJAVU_FOLDER = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* VL_PROPORTIONAL = "VL-PGothic-Regular.ttf";
constexpr const char* VL_FIXED = "VL-Gothic-Regular.ttf";

// Fonts 0..5: screen text, menus, Japanese screen text, offer headline, subtitle,
// Japanese offer headline.
constexpr FontFile NUMBERED_FONTS[FONT_SLOTS] = {
    {VL_PROPORTIONAL, VL_FOLDER, 36}, {VL_PROPORTIONAL, VL_FOLDER, 48}, {VL_FIXED, VL_FOLDER, 36},
    {VL_PROPORTIONAL, VL_FOLDER, 64}, {VL_FIXED, VL_FOLDER, 40},        {VL_FIXED, VL_FOLDER, 64},
};

// The slot is a pointer to member, so one loop in init_fonts can fill separate fields of global.
struct NamedFont {
    int GlobalsText::*slot;
    FontFile file;
    const char* name;
};
const NamedFont NAMED_FONTS[] = {
    {&GlobalsText::fontVHS, {"DejaVuSansMono-Bold.ttf", DEJAVU_FOLDER, 40}, "fontVHS"},
    {&GlobalsText::fontTitle, {VL_PROPORTIONAL, VL_FOLDER, 96}, "fontTitle"},
    {&GlobalsText::fontAd, {"DejaVuSans-Bold.ttf", DEJAVU_FOLDER, 48}, "fontAd"},
    {&GlobalsText::fontJapan, {VL_PROPORTIONAL, VL_FOLDER, 40}, "fontJapan"},
};

// Prefers the bundled asset and falls back to the system folder without checking that the file is
// there. A failed load is logged and its negative id returned, so loading goes on with the next
// font.
int load_font(const FontFile& f, const std::string& name) {
    std::string asset = std::string("fonts/") + f.file;
    std::string path = io::asset_exists(asset) ? io::asset_path(asset) : std::string(f.system) + f.file;
    int id = gfx::font_add_ttf(path, f.size);
    if (id < 0) log("Font " + name + " could not be loaded from " + path);
    return id;
}

// Measures at scale 1 in the current font, "#" an ordinary character.
double plain_width(const std::string& text) {
    gfx::TextStyle style;
    // Must match the setting in draw_text_japanese, or rows would be measured differently from how
    // they are drawn.
    style.hash_breaks = false;
    return gfx::text_width_styled(text, style);
}

}  // namespace


void init_font_offsets() {
    global.fontShift = 0;
    std::copy(std::begin(FONT_SHIFT_Y), std::end(FONT_SHIFT_Y), global.fontShiftY.begin());
}

void init_charmasks() {
    // Cleared before the read, so a missing file leaves an empty table.
    global.charmask_all.clear();
    std::optional<std::string> text = io::read_asset_text("all.chars");
    if (!text) return;
    std::string first = text->substr(0, text->find_first_of("\r\n"));
    for (char32_t c : utf8::decode(first)) global.charmask_all.push_back(to_int(c));
    // std::unique drops only equal neighbours, hence the sort first.
    std::sort(global.charmask_all.begin(), global.charmask_all.end());
    global.charmask_all.erase(std::unique(global.charmask_all.begin(), global.charmask_all.end()),
                              global.charmask_all.end());
}

void init_fonts() {
    for (int i = 0; i < FONT_SLOTS; ++i) {
        // On a repeated call the old font must go before its id is overwritten here.
        if (gfx::font_exists(global.fontId[i])) gfx::font_delete(global.fontId[i]);
        global.fontId[i] = load_font(NUMBERED_FONTS[i], "font" + std::to_string(i));
    }
    for (const NamedFont& f : NAMED_FONTS) {
        int& slot = global.*(f.slot);
        if (gfx::font_exists(slot)) gfx::font_delete(slot);
        slot = load_font(f.file, f.name);
    }
    if (gfx::font_exists(global.damageFont)) gfx::font_delete(global.damageFont);
    global.damageFont = gfx::font_add_sprite(DAMAGE_FONT_SPRITE, DAMAGE_FONT_CHARS, true, 0);
    if (global.damageFont < 0) log("Damage font: sprite 104 is missing");
    init_charmasks();
}

int font_for_role(int role, int language) {
    if (role < 0 || role >= static_cast<int>(std::size(ROLE_FONTS))) return 0;
    return language == LANGUAGE_JAPANESE ? ROLE_FONTS[role].japanese : ROLE_FONTS[role].other;
}

void set_font(int role) {
    int font = font_for_role(role, global.LANGUAGE);
    global.fontCurrent = font;
    global.fontShift = global.fontShiftY[font];
    gfx::set_font(global.fontId[font]);
}

void draw_text_form(double x, double y, const std::string& text, double scale, int top_colour,
                    int bottom_colour, double alpha, double w, double h) {
    double s = scale;
    double tw = gfx::text_width(text), th = gfx::text_height(text);
    // Each limit can only lower s: text 200 wide with w 100 brings scale 1 down to 0.5, and a
    // fontShift of -4 then lifts it by 2. A zero size skips its limit, which avoids dividing by
    // zero.
    if (tw > 0) s = std::min(s, w / tw);
    if (th > 0) s = std::min(s, h / th);
    gfx::draw_text_transformed_colour(x, y + global.fontShift * s, text, s, s, 0,
                                      gfx::Corners::vertical(top_colour, bottom_colour), alpha);
}

// Fills each row greedily. With width 30 and characters 10 wide, "ABCDE" gives "ABC" and "DE":
// three characters measure exactly 30 and stay, a fourth is over.
std::vector<std::string> wrap_by_character(const std::string& text, double width,
                                           const std::function<double(const std::string&)>& measure) {
    std::vector<std::string> rows;
    std::string line;
    for (char32_t c : utf8::decode(text)) {
        if (c == U'\n') {
            rows.push_back(line);
            line.clear();
            continue;
        }
        std::string trial = line;
        utf8::append(trial, c);
        // An empty line takes its character unmeasured; otherwise a character wider than width
        // would push an empty row before it.
        if (!line.empty() && measure(trial) > width) {
            rows.push_back(line);
            line.clear();
            utf8::append(line, c);
        } else {
            line = std::move(trial);
        }
    }
    // Pushed even when empty: empty text yields one empty row, and a closing newline an empty last
    // row.
    rows.push_back(line);
    return rows;
}

void draw_text_japanese(double x, double y, const std::string& text, double width, double scale,
                        int c1, int c2, int c3, int c4, double alpha) {
    std::vector<std::string> rows = wrap_by_character(text, width, &plain_width);
    std::string joined;
    for (size_t i = 0; i < rows.size(); ++i) joined += (i ? "\n" : "") + rows[i];
    gfx::TextStyle style;
    style.hash_breaks = false;
    style.xscale = style.yscale = scale;
    style.use_colours = true;
    style.colours = gfx::Corners{{c1, c2, c3, c4}};
    style.alpha = alpha;
    // Alignment is drawing state shared with other code, so it is saved here and put back after
    // the draw.
    gfx::HAlign ha = gfx::halign();
    gfx::VAlign va = gfx::valign();
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
    gfx::draw_text_styled(x, y, joined, style);
    gfx::set_halign(ha);
    gfx::set_valign(va);
}
