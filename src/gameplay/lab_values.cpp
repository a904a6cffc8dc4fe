/*
 * Turns saved upgrade and mate levels into the lab monitor's figures and draws them into an
 * off-screen picture. lab_monitor is the entry: it makes its surface the draw target, asks
 * lab_screen for a LabScreen and passes that to one of three draw hooks. lab_screen chooses by
 * spage and the centred entry, and the two builders only read the save lists and formulas. The
 * state changed here is labscreen_surf and the draw target.
 */
#include "gameplay/lab_values.hpp"

#include "core/formulas.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/tables.hpp"
#include "core/text/format.hpp"
#include "core/ui_state.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"

#include <algorithm>
#include <cmath>

namespace {

// A negative index reads entry 0, and one past the end gives an empty string.
std::string text(double i) {
    const auto k = static_cast<std::size_t>(std::max(i, 0.0));
    return k < global.TEXT.size() ? global.TEXT[k] : std::string();
}

double owned(const std::vector<double>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : 0;
}

// Characters, not bytes: a hidden Cyrillic or Japanese name gets one "?" a letter.
std::size_t utf8_length(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }));
}

}  // namespace

// Title, description and stat label come from adjacent blocks of seven texts at 170, 177 and 184,
// so an eighth upgrade's title would be 170 + 7 = 177, the first description.
LabScreen lab_upgrade_screen(int u) {
    LabScreen s;
    s.kind = LabScreenKind::values;
    u = std::clamp(u, 0, std::max(global.upgradesn - 1, 0));
    const double M = upgrade_max_level(u);
    const double L = std::clamp(owned(global.SECURE_UPGRADES, u), 0.0, M);
    s.title = text(170 + u);
    if (L > 0) s.title += " MARK " + roman(L);
    s.description = text(177 + u);
    s.stat = text(184 + u);
    s.value = L > 0 ? upgrade_value(u, L) : upgrade_cost(u, 0);
    // At the top level gain and price keep their 0. From level 0 the gain is the whole level-1
    // value, because s.value then holds a cost and not an effect to subtract.
    if (L < M) {
        s.gain = upgrade_value(u, L + 1) - (L > 0 ? upgrade_value(u, L) : 0);
        s.price = upgrade_cost(u, L + 1);
    }
    s.maxLevel = M;
    s.level = L;
    return s;
}

LabScreen lab_mate_screen(int m, double level) {
    LabScreen s;
    s.kind = LabScreenKind::values;
    const MateRow& row = mate_row(m);
    const double M = mate_max_level(m);
    const double L = std::clamp(owned(global.SECURE_MATES, m), 0.0, M);
    const auto ch = static_cast<std::size_t>(std::max(row.character, 0.0));
    const std::string name = ch < global.characters.size() ? text(global.characters[ch].v[CHARACTER_NAME]) : "";
    // The name is unlocked by the level passed in, not by the mate's own level L, so an open mate
    // not yet bought already shows its name.
    s.title = level >= row.tier ? name + " " + text(151) + " " + roman(L) : std::string(utf8_length(name), '?');
    s.description = text(row.description);
    s.stat = text(184);
    s.value = formula_mate_damage(row.tier, L);
    if (L < M) {
        s.gain = formula_mate_damage(row.tier, L + 1) - formula_mate_damage(row.tier, L);
        s.price = mate_price(m, L + 1);
    }
    s.maxLevel = M;
    s.level = L;
    return s;
}

LabScreen lab_screen(const oController& c, const oUIState& ui) {
    if (c.spage == 1) {
        const int u = static_cast<int>(ui.upgradeSelected);
        if (u == 6 && c.level <= 15) return {LabScreenKind::locked};  // the brainform comes with level 16
        return lab_upgrade_screen(u);
    }
    if (c.spage == 2) return lab_mate_screen(static_cast<int>(ui.mateSelected), c.level);
    return {};
}

void lab_monitor(oController& c) {
    const oUIState* ui = rt::first<oUIState>();
    if (!ui || ui->page != PAGE_LAB) return;
    int surf = static_cast<int>(c.labscreen_surf);
    if (!gfx::surface_exists(surf)) c.labscreen_surf = surf = gfx::surface_create(LABSCREEN_W, LABSCREEN_H);
    if (!gfx::surface_set_target(surf)) return;
    const LabScreen s = lab_screen(c, *ui);
    switch (s.kind) {
        case LabScreenKind::start: hooks().ui.labscreen_mainmenu(); break;
        case LabScreenKind::locked: hooks().ui.labscreen_locked(); break;
        case LabScreenKind::values:
            hooks().ui.labscreen_upgrades(s.title, s.description, s.stat, s.value, s.gain, s.maxLevel, s.level,
                                          s.price);
            break;
    }
    // Each path past surface_set_target must come through here, or later drawing would land in the
    // monitor's picture.
    gfx::surface_reset_target();
}
