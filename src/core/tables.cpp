/*
 * Fills the flame, world and title tables in the shared globals and reads the flame, title and pot
 * tables back. Readers take plain doubles, and nearest turns them into an index inside the table
 * before anything is cast or looked up. Titles differ: their level wraps round the word lists, so
 * high levels still get a name. The builders have to run first, since a reader that finds its
 * table empty gives 0 or an empty text.
 */
#include "core/tables.hpp"

#include "core/tables_internal.hpp"

#include <cmath>

namespace tables_detail {

size_t nearest(double i, size_t lo, size_t hi) {
    // NaN fails every comparison, so the negated test catches it here; casting NaN to size_t would
    // be undefined.
    if (!(i > static_cast<double>(lo))) return lo;  // also NaN
    if (i >= static_cast<double>(hi)) return hi;
    // Only values strictly between lo and hi get here, so the cast cannot overflow. With 0..4, 2.9
    // gives 2.
    return static_cast<size_t>(i);
}

}  // namespace tables_detail

using tables_detail::nearest;

// --- jet flames, worlds, level titles ------------------------------------------------------

void init_flames() {
    // Upper and lower colour of each flame; the rainbow flame is drawn from its own palette.
    global.jetFlameColors = {
        {6356736, 16736256},  // "Methane+oxygen"
        {-1, -2},             // "Rainbow"
        {41727, 16711920},    // "SrCl2"
        {12976383, 255},      // "LiCl"
        {32511, 15615},       // "CaCl"
    };
    global.flamesCount = static_cast<int>(global.jetFlameColors.size());
}

void init_worlds() {
    global.worldsn = 6;
    global.worldid.clear();
    for (int k = 0; k < global.worldsn; ++k) global.worldid.push_back(k);
}

void init_titles() {
    global.levelnames = {"VISION", "DREAM", "GLIMPSE", "ILLUSION", "EVOLUTION", "PARADISE",
                         "SPACE", "SAMURAI", "SPIRIT", "OCEAN", "SUNSHINE", "HALLUCINATION",
                         "FOUNTAIN", "CORE", "SILENCE", "HAPPINESS", "UNICORN"};
    global.levelsurnames = {"POWER", "PERFECT", "LUSTRANE", "RADIANT", "SUPER", "ETERNAL", "POLARIZED",
                            "NEON", "VIRTUAL", "UNREAL", "EVERLASTING", "NEVERENDING", "HYPER"};
}

int jet_flame_color(double flame, double i) {
    const auto& t = global.jetFlameColors;
    if (t.empty()) return 0;
    // With five flames, flame 7 reads row 4, and any i of 1 or more reads the lower colour.
    return t[nearest(flame, 0, t.size() - 1)][nearest(i, 0, 1)];
}

std::string level_title(double level) {
    const auto& a = global.levelsurnames;
    const auto& b = global.levelnames;
    if (a.empty() || b.empty() || !std::isfinite(level)) return "";
    // Whole levels only; a negative level (never in play) wraps like a positive one.
    auto wrap = [](double l, size_t n) {
        // fmod keeps the sign of the level, so a negative remainder is lifted by n: level -1 over
        // 13 words gives -1, then 12.
        double m = std::fmod(std::trunc(l), static_cast<double>(n));
        return static_cast<size_t>(m < 0 ? m + n : m);
    };
    // The lists hold 13 and 17 words, which share no factor, so a pair comes back only after 221
    // levels. Level 14 takes word 1 of the first list and word 14 of the second: "PERFECT
    // SILENCE".
    return a[wrap(level, a.size())] + " " + b[wrap(level, b.size())];
}

// --- pots ---------------------------------------------------------------------------------

double skin_value(double pot, double column) {
    const auto& t = global.skins;
    if (t.empty()) return 0;
    return t[nearest(pot, 0, t.size() - 1)][nearest(column, 0, SKIN_COLUMNS - 1)];
}

int skin_in_shop(double place) {
    const auto& t = global.skinid;
    if (t.empty()) return 0;
    // The result is a pot number, to be used as the row for skin_value; place 2 gives pot 7.
    return t[nearest(place, 0, t.size() - 1)];
}
