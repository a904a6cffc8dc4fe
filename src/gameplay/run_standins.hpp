#pragma once
// Stand-ins for operations of run control and input that the hero calls, doing to the hero
// what those operations do, until run control and input register their own. Each does only
// the hero's share.

// Runs as the hero when its hit points reach 0: dead, shield and beam off, revive offer,
// a puff, a pop and a long laugh, the engine muted.
void death();
// Brings the hero back from behind the camera with full hit points.
void resurrect();
// Sets the pad's motors for ticks of game time; the hero's alarm 0 stops them.
void gamepad_vibration(double left, double right, double ticks);
// Ends the first-launch intro level. The stand-in does nothing.
void end_intro_level(double died);
