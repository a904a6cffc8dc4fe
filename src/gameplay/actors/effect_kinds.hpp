#pragma once
// Small effect objects: the floating damage and heal numbers, the explosion flash, the
// rising effect particle, the photosensitivity warning and the 3D title logo.

#include "assets/names.hpp"
#include "core/kinds.hpp"

#include <array>
#include <string>

struct oDamageText : rt::Instance {
    static constexpr KindId kind = KindId::oDamageText;
    std::string txt = "0";
    double colorUp = 16777215, colorDown = 16777215;
    double size = 1;
    double t = 0;                   // age: lives while t <= 1 (2/3 s)
    double d = 0, l = 0;            // flight direction (degrees, 90 up) and distance
    double xshift = 0, yshift = 0, scale = 0, alpha = 1;
    double z = 0;
    void create() override;
    void alarm(int k) override;     // 0: a critical number's hurt sound, one step after creation
    void step() override;
};

struct oExplosion : rt::Instance {
    static constexpr KindId kind = KindId::oExplosion;
    double t = 0;                   // tenths of seconds
    double model = mdl::mdlExplosion;
    double color = 16777215;
    double earn = 0;                // row in oController.explar
    double smoke = 1;               // 1: a dust puff follows on the next step
    double z = 0;
    void create() override;
    void destroy() override;
    void alarm(int k) override;     // 0: the dust puff
    void step() override;
};

struct oEffectParticle : rt::Instance {
    static constexpr KindId kind = KindId::oEffectParticle;
    double model = mdl::mdlBonusParticle;
    double zs = 0, z = 0;
    double t = 0, alpha = 0, ps = 0;  // x, y are offsets from the hero
    void create() override;
    void step() override;
};

// Shows the photosensitivity warning; nothing in the game creates it.
struct oSeizure : rt::Instance {
    static constexpr KindId kind = KindId::oSeizure;
    void draw_gui() override;  // TEXT[122], white, centred, 0.7 GUI units, wrapped at 80 % of the width
};

struct oBRV : rt::Instance {
    static constexpr KindId kind = KindId::oBRV;
    double jet_color_up = 16777215, jet_color_down = 16777215, jet_color = 16777215;
    std::array<double, 6> jet_colors{};
    std::array<double, 2> jet_scale{1, 1};
    std::array<double, 2> columnz{};
    std::array<double, 3> jfar1{}, jfar2{};
    double z = 0, yp = 0;
    void create() override;
    void step() override;
    void draw() override;  // the title, palms, corn, columns, dolphin and the two jet flames
};

// The logo's resting depth: 130 + 300 / the screen's aspect (width / height while the camera
// has not set global.camratio yet).
double brv_depth();
// The explosion's colour at age t: white, yellow by 0.5, red from 1.75.
double explosion_colour(double t);
