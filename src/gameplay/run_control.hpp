#pragma once
// Run control: starting and ending runs. A stand-in until the run control lands.

// Starts a run: for now only sets oController.play to 1.
void play_button();
