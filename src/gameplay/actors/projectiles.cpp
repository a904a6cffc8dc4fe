#include "gameplay/actors/projectiles.hpp"

#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/oPot.hpp"
#include "gameplay/oController.hpp"

#include <cmath>

double add_bullet_to_array(rt::Instance& self, double z, double colour) {
    oController* c = rt::first<oController>();
    if (!c) return 0;
    int barn = static_cast<int>(c->bulletlari) % 100;
    if (barn < 0) barn = 0;
    c->bulletlari = (barn + 1) % 100;
    c->bulletlar[barn] = {static_cast<double>(self.id()), self.x, self.y, z, colour};
    return barn;
}

void oBullet::create() {
    barn = add_bullet_to_array(*this, z, color);
    drawx = x;
    drawz = z;
    alarm_[0] = 1;
}

void oBullet::alarm(int k) {
    if (k != 0) return;
    if (oController* c = rt::first<oController>()) c->bulletlar[static_cast<int>(barn)][4] = color;
    // The wobble grows with the model's size class (brainform and enemy bullets are class 2).
    if (model == 91 || model == 93 || model == 94) jiggle *= 2;
}

void oMissile::create() { barn = add_bullet_to_array(*this, z, color); }

void calc_bullet_light(oPot& self) {
    if (--self.nbullettime > 0) return;
    self.nbullettime = 2;
    const oController* c = rt::first<oController>();
    if (!c) return;
    self.nexplosion = -1;
    if (c->explosions > 0) {
        const oExplosion* e = rt::nearest<oExplosion>(self.drawx, self.drawy);
        if (e && std::hypot(e->x - self.drawx, e->y - self.drawy) <= 300) {
            self.nexplosion = e->earn;
            self.nbulletcolor = c->explar[static_cast<int>(e->earn)][4];
            return;
        }
    }
    oBullet* b = rt::nearest<oBullet>(self.drawx, self.drawy);
    if (b) {
        self.nbullet = b->barn;
        self.nbulletcolor = c->bulletlar[static_cast<int>(b->barn)][4];
    } else {
        self.nbullet = -1;
    }
}
