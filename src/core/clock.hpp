#pragma once
// The frame clock: the per-frame time values global.TA, T, GT, GTA, FT, FTA and totalTime.
// Before the run controller exists the splash advances the game clock; from then on the
// run controller's begin step calls advance_frame_clock once per frame, before any step.

// The frame step in ticks of 1/60 s: exactly 1 when the measured frame rate is 60 (0.5 at
// 120 in the VR mode), else the frame time clamped to 1..4 ticks (0.5..2 in VR).
double dt();
// The rule of dt for a measured rate (whole frames in the last second) and frame time.
double dt_for(double measured_fps, double frame_micros, bool vr);
// Whole frames in the last second, as measured from the app's frame times.
double measured_frame_rate();
// Forgets the measured frames (a new launch or test).
void reset_frame_rate();

// Start values: every step and sum 0, SLOMO 1 (totalTime comes from the save).
void reset_frame_clock();

// One frame of the clock. VRF and VRT are the run controller's VR alternation fields, and
// ss_slomo its developer freeze factor (1 in play).
void advance_frame_clock(double ss_slomo, double& VRF, double& VRT);
