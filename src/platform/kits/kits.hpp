#pragma once
// The stand-ins' part of a frame.

namespace kits {

// One frame passed: the answers of the cloud, the adverts and the game services that are
// due, and the local notifications whose time has come on the device clock, join the
// events that arrived since the last frame.
void frame();

}  // namespace kits
