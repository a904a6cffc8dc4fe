#pragma once
// The menu object's fields that gameplay and scene rendering read and write. The menu object
// itself (src/ui) derives from this record and brings the handlers, so an earlier folder can
// reach oUI's state without including the menus.

#include "core/kinds.hpp"

#include <array>

struct oUIState : rt::Instance {
    static constexpr KindId kind = KindId::oUI;

    // --- fields read by scene rendering ---
    double page = 7;                      // the page shown; 7 the Intro page, 0 the Main menu
    std::array<double, 10> pagef{};       // per page: 1 while open, easing 0..1
    std::array<double, 10> pagefc{};      // per page: the eased open weight 0..1
    double worldroll = 0;                 // fractional world index of the Worlds carousel
    double page8was = 0;                  // the Info page was entered from Settings (0..1)
    double labfc = 0;                     // eased lab zoom 0..1
};
