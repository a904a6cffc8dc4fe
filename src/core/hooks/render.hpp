#pragma once
// What scene rendering provides to the earlier subsystems.

#include <functional>

// The obstacle materials that set_quality chooses per world (oDrawObstacles.obstacleShader).
enum class ObstacleShader { none = -1, shiny, cubemap, glossy_texture };

struct RenderHooks {
    // true: creates the floor shadow and floor light targets (768 x 2048) where missing;
    // false: frees them where they exist. Default: nothing.
    std::function<void(bool create)> floor_targets = [](bool) {};
    // Sets the obstacle material of one world. Default: nothing.
    std::function<void(int world, ObstacleShader shader)> obstacle_shader = [](int, ObstacleShader) {};
    // oDrawObstacles.tunnel[world]: the world's road runs through a tunnel. Default: false.
    std::function<bool(int world)> tunnel_world = [](int) { return false; };
};
