#pragma once
// STAND-IN until the backdrop lands: only the fields of oBackground that the opaque pass
// reads. Its draw switches 3D on with the camera globals, as the backdrop pass leaves it.

#include "core/kinds.hpp"
#include "core/world_looks.hpp"

struct oBackground : rt::Instance {
    static constexpr KindId kind = KindId::oBackground;
    int mcol = 0xFFFFFF;              // side-terrain colour of the frame
    double tunnely = 0, flashFactor = 0;
    double eqt = 0;
    void draw() override;
};
