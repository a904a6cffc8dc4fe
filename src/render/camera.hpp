#pragma once
// The camera, the switch between 3D and 2D drawing, the projection of world points to the
// screen, model drawing and the scene lights.
//
// World axes: x across the road, y forward, z up; angles in degrees. The picture is
// mirrored left to right (world +x on the screen's left).

#include "platform/gfx/mesh.hpp"

namespace rt { class Instance; }

// The camera globals at their start values and the run controller's camera fields cleared.
void camera_start();
// Places the camera for this step from the hero, the speed, the menus, the dialog, the warp
// and the VR mode; writes every camera global but camratio, cammin and cammax.
void camera_setup();

// 3D on: depth, the camera perspective, fog in oController.fogcol, lighting, back-face culling.
void start3d();
// 2D: the screen's orthographic view; lighting, fog, culling and depth off.
void stop3d();

// A world point projected with the camera globals, in screen pixels. A point at or behind
// the eye's plane has no place on the screen: visible is false and x3d, y3d are not meaningful.
struct ScreenPoint {
    double x3d = 0, y3d = 0;
    bool visible = false;
};
ScreenPoint xy3dto2d(double x, double y, double z);

// The model of a slot under the current world matrix, with its texture (or vertex colours).
void draw_model(int slot);
// One vertex of the common format (position, normal, uv, colour with alpha).
void vertex_add(gfx::VertexBuilder& b, double x, double y, double z, double nx, double ny, double nz,
                double u, double v, int colour, double alpha);

// Light 0 from the day clock; writes oController.skylighty, skylightz.
void define_normal_skylight();
// In a body's draw: bends light 0 toward the dialog lighting for the hero and the dialog
// partners; nothing for any other instance. The caller restores light 0.
void define_dialog_skylight(const rt::Instance& body, double dialogfc);
// The run controller's draw begin: the screen's 2D view and the derived colours, then the
// ambient and the sky light.
void scene_lights();
