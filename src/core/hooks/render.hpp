#pragma once
// What scene rendering provides to the earlier subsystems.

#include <functional>

namespace rt { class Instance; }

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
    // oDrawObstacles.palmm[world]: the world's roadside prop model slot. Default: -1 (none).
    std::function<double(int world)> palm_model = [](int) { return -1.0; };
    // The day clock oBackground.time (0..4). Default: 0.
    std::function<double()> day_time = [] { return 0.0; };

    // The picture of a kind that draws itself (world bosses, missiles, the title logo,
    // obstacles), from its own draw handler. Default: nothing.
    std::function<void(rt::Instance& self)> draw_self = [](rt::Instance&) {};
    // oAlphaDraw.brainformVbuffRebuild = 1: the brainform ring is built again at its next
    // draw. Default: nothing.
    std::function<void()> rebuild_brainform_ring = [] {};

    // --- the run controller's calls into scene rendering ---
    // Camera globals to their start values and the controller's camera fields cleared. Default: nothing.
    std::function<void()> camera_start = [] {};
    // Places the camera each step (it also runs the title intro down and opens the Main menu
    // page after it). Default: nothing.
    std::function<void()> camera_setup = [] {};
    // The scene lights and the slow-motion picture set-up of draw begin. Default: nothing.
    std::function<void()> scene_lights = [] {};
    // The threat silhouette pass of the controller's draw handler. Default: nothing.
    std::function<void()> threat_pass = [] {};
    // Frame compositing in the controller's GUI draw (it also fades the white start-up flash).
    // Default: nothing.
    std::function<void()> frame_compositing = [] {};
    // Moves the day clock on by the given amount (the world warp's half day). Default: nothing.
    std::function<void(double amount)> warp_day_clock = [](double) {};
    // The backdrop's size fields and the frame and compositing surfaces follow a new GUI
    // size. Default: nothing.
    std::function<void(double w, double h)> resize_surfaces = [](double, double) {};
    // change_world: the backdrop takes the world's floor sprite width and rebuilds its floor
    // mesh. Default: nothing.
    std::function<void()> rebuild_floor = [] {};
};
