#pragma once
// The golden-corn overlay.
//
// STAND-IN until the golden-corn overlay lands: it closes at once.

#include "core/ui_state.hpp"

inline void draw_donat_shop(oUIState& ui) {
    ui.donatShop = 0;
    ui.donatShopf = 0;
    ui.donatShopfc = 0;
}
