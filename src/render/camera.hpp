#pragma once
// The camera's 3D helpers that the scene passes use: the switch between 3D and 2D drawing and
// model drawing. (The camera itself, projection of points and the scene lights live beside
// these once the camera lands; src/render/standin_camera.cpp holds minimal bodies until then.)

// 3D on: depth, the camera perspective, fog in oController.fogcol, lighting, back-face culling.
void start3d();
// 2D: the screen's orthographic view; lighting, fog, culling and depth off.
void stop3d();
// The model of a slot under the current world matrix, with its texture (or vertex colours).
void draw_model(int slot);
