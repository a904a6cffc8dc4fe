#pragma once
// Stand-ins of the floating texts with the fields their creators set; the actors' own issue
// brings their flight and drawing.

#include "core/kinds.hpp"

#include <string>

struct oDamageText : rt::Instance {
    static constexpr KindId kind = KindId::oDamageText;
    double z = 0;
    std::string txt;
    double colorUp = 16777215, colorDown = 16777215;
    double size = 1;
};

struct oVtext : rt::Instance {
    static constexpr KindId kind = KindId::oVtext;
    double z = 0, xs = 0, ys = 0, zs = 0;  // where the marker starts its flight
};
