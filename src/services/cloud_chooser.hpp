#pragma once
// The menu's cloud caption and the cloud conflict chooser, both drawn as the menu object.

struct oPersistent;

// The caption "Searching for cloud rap" and its wait bar, while the start-up cloud wait or a
// conflict is on and the intro level is not running, at the caption's fade.
void draw_cloud_caption();
// The wait bar's fill: cloudTimer / (cloudTime - 1), so it spans 75 % of the width with 4 s
// left and is gone as the wait runs out.
double cloud_caption_fill(const oPersistent& p);

// The two cards of a newer cloud copy and the local progress, at the hint veil's alpha, and
// their keep buttons: once the veil is fully in, a medium tap on a button chooses that card
// (the cloud card adopts the staged copy). 1 when a card was chosen in this frame.
double draw_cloud_conflict();
