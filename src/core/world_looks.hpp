#pragma once
// Per-world looks shared by gameplay and the scene passes: whether the world is the ice
// tunnel, whether it has roadside palms, and which skybox frame reflects in it.

#include <array>

constexpr int WORLD_COUNT = 6;

struct WorldLook {
    int tunnel;  // 1: the ice tunnel (no sun, moons or stars; the camera looks along it)
    int palms;   // 1: roadside palms (they cast floor shadows)
    int skybox;  // frame of the skybox sprite used as the world's reflection texture
};

inline constexpr std::array<WorldLook, WORLD_COUNT> WORLD_LOOKS{{
    {0, 1, 0},
    {0, 1, 1},
    {0, 1, 2},
    {1, 0, 3},
    {0, 0, 4},
    {0, 0, 5},
}};

// The look of world w; a world out of range takes the nearest one.
inline const WorldLook& world_look(int w) {
    return WORLD_LOOKS[w < 0 ? 0 : w >= WORLD_COUNT ? WORLD_COUNT - 1 : w];
}
