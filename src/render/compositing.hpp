#pragma once
// Frame compositing: the threat silhouettes of the slow-motion look (the run controller's
// draw) and the presentation of the main render target through the camcorder, slow-motion
// and warp looks, the white covers and the VR pair (its GUI draw).

#include <string>

struct oController;

// The five ways the frame reaches the screen.
enum class CompositeCase { vhs_adrenaline_hd = 1, vhs_adrenaline, vhs, adrenaline, plain };
CompositeCase compositing_case(bool camcorder, bool slow_motion, int quality, bool silhouettes_exist);

// Step 1: adrenalineFactor (and adrenalineDraw forced on while dead or paused in a run).
// The upgrade level is read within 1..5: above 5 the look's span would be 0 or negative.
void slow_motion_strength(oController& c, bool hero_dead);

// The closing title of the last level at a warp time: scale in GUI units and alpha.
struct ClosingTitle { bool shown; double scale; double alpha; };
ClosingTitle closing_title(double warptime, double level);

// The white covers of the warp at a warp time: 0 none, else the cover's alpha and blending.
struct WarpCover { double alpha; bool additive; };
WarpCover warp_cover(double warptime);

// The controller's draw: the threat silhouettes into the half-size surface while time is
// slowed; always ends with stop3d.
void threat_pass();
// The controller's GUI draw.
void frame_compositing();
// The frame to the screen, or to the VR eye places.
void draw_on_vr(int shader);
// The file name of a desktop screenshot of the main render target.
std::string screenshot_name(double now);
