#pragma once
// The character sub-pass of the opaque pass (devTest4) and its face helpers.

#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oObstacle.hpp"  // also obstacle_flash_frame, the flash the pass runs

struct oDrawObstacles;

// Bodies, faces, eye enemies' eyes, obstacles in the world's material, red silhouettes and red
// heads, the hero, and the laser enemies' reflective eyes, from the draw lists of the pass.
void devTest4(oDrawObstacles& self);

// The body's flat face (head, wounds, eyes, mouth, accessory) at its drawing position.
void draw_normal_head(oPot& body);
// The body's picture after its draw handler: pot (shrunk while corned or in brainform), pyramid
// head and guns, at the hit-flash scale s.
void draw_body_picture(oPot& body, double s);
// The spinning pyramid head worn by enemies, inside the body's draw handler.
void draw_pyrahead(oPot& body);

// Where the hero goes for this frame's faces and silhouettes.
enum class HeroPlacement {
    none,        // dead or in full brainform: neither list
    normal,      // normalList, for its face
    damaged,     // damagedList: red silhouette and red head
    corn_flash,  // corned and hit: a red silhouette only
};
HeroPlacement hero_placement(const oHero& hero, double camdmgLong);

// The face colour of a body: the scene colour, the dialog light, shield and fire-rate tints.
int face_colour(const oPot& body);
