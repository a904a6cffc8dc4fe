#pragma once
// The sprite table, the painters of its frames, and the texture pages with their manifest.

#include "artgen/image.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace artgen {

// How a sprite's frames are painted.
enum class Style {
    swatch,     // one flat colour per frame, unlabelled (models drawn in a flat colour)
    white,      // plain white, unlabelled (tinted plates and strips)
    gradient,   // white, clear in the first row to opaque in the last, unlabelled
    shadow,     // frame 0 a dark disc; frame 1 the soft white blob of every glow, unlabelled
    halo,       // a white glowing band, unlabelled
    glyph,      // one damage-number glyph per frame, unlabelled (a proportional font)
    glow,       // soft neon glow
    icon,       // a neon pictogram per frame (keys in the motif), on a glass card or bare
    frame,      // neon border only, clear inside ("backed": a dark glass inside, darker downwards)
    panel,      // dark panel with a neon border (dialog boxes, message panels)
    material,   // model texture: the material the motif names, laid for its model
    floor,      // tileable neon grid 256 wide
    snow,       // tileable snowflakes on a clear sheet
    sky,        // a skybox face or the star sky: dark gradient, stars
    face,       // head sheets: a face disc per frame
    eyes, mouth, wounds, accessory, mask,  // face layers on a clear sheet
    disc,       // sun and moon discs
    jet, sparks, rings, particles, popcorn, noise, lights, flag, bsod, testcard,
};

struct SpriteDef {
    int number;           // game number, or 1000+ for named-only sprites (given in order)
    const char* name;
    int w, h;             // frame size
    int xo, yo;           // origin
    int frames;
    Style style;
    const char* motif;    // what the frames depict: a material or pictogram key per frame
                          // ("|"-separated), or the game's own word
    int colour;           // palette index of the main colour
    bool own_page = false;  // each frame on a page of its own (reflection maps)
    const char* captions = nullptr;  // what each frame stands for ("|"-separated), for the
                                     // contact sheet; only icon tables have them
};

// Every sprite, numbers unique; named-only sprites already numbered 1000 and up.
const std::vector<SpriteDef>& sprite_table();

Image paint_frame(const SpriteDef& def, int frame);

struct SpritePages {
    std::vector<Image> pages;
    nlohmann::ordered_json manifest;  // the "sprites.json" document
};
// Paints every frame and packs them: all frames of a sprite on one page, a page per frame
// for own_page sprites, each frame padded by repeating its edge pixels.
SpritePages build_sprite_pages();
// Writes "sprites.json" and "pages/pageN.png" into dir; false with a message on failure.
bool write_sprites(const std::string& dir, std::string& error);

}  // namespace artgen
