#pragma once
// The developer overlay over everything the menus draw, while developer mode is on and the
// menus are enabled: the motion arrow, a block of run values and device states, the last log
// lines in a hue of their own, the music and tilt gauges, and a label on every enemy and
// obstacle. It takes no input.

#include <string>

struct oUI;

// The text block, its lines joined by "#".
std::string dev_overlay_text();
// The hue a log line is shaded to: from the line's SHA-1, so equal lines share it.
int dev_log_hue(const std::string& line);
// "BUTT: " and the inputs of a gamepad slot.
std::string dev_pad_line(int slot);

void draw_developer_overlay(oUI& u);
