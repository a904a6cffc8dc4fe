#pragma once
// Colour helpers of the scene passes (0xBBGGRR). (The day clock's colour functions join these
// when it lands; src/render/standin_camera.cpp holds the bodies until then.)

// The per-channel sum, each channel capped at 255.
int add_colors(int c1, int c2);
// a taken the fraction f of the way to b, per channel.
int merge_colour(int a, int b, double f);
