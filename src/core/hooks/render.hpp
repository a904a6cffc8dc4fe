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
    // Places the camera for this step, in the run controller's step. Default: nothing.
    std::function<void()> camera_setup = [] {};
    // The backdrop takes the current world's floor sprite width and rebuilds its floor mesh.
    // Default: nothing.
    std::function<void()> rebuild_floor = [] {};
    // The run controller's draw-begin scene set-up: 2D view, derived colours, the lights.
    // Default: nothing.
    std::function<void()> scene_lights = [] {};
    // Frame compositing in the run controller's GUI draw; false when nothing composited the
    // frame (the caller then lowers the start-up flash itself). Default: false.
    std::function<bool()> frame_compositing = [] { return false; };
};
