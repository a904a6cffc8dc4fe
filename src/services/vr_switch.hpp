#pragma once
// The developer VR mode switch: the step rate, the screen metrics and the camcorder look.

// Turns the VR mode on (1) or off (0), in the run controller's context.
void set_vr(double on);
