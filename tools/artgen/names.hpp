#pragma once
// The header of asset names that the game's code includes: a constant for every sound
// (snd::), sprite (spr::) and model slot (mdl::), its value the asset's number, and the same
// pairs as lists (asset_names::SOUNDS, SPRITES, MODELS) for whoever checks them.

#include <string>

namespace artgen {

// The header's text, from the sound and sprite tables and the model catalogue.
std::string asset_names_header();
// Writes the header to path, leaving the file untouched when it already holds the same text
// (so that the game's sources only recompile when a name or number changes); false with a
// message on failure.
bool write_asset_names(const std::string& path, std::string& error);

}  // namespace artgen
