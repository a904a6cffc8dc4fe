#pragma once
// The one-time hints: a dark veil with a finger, a text or a 3D picture of a gauge on the
// hero, each completed by the action it teaches and then remembered in the save. The hint
// state is the run controller's (tutorialShow, tutorialId), the veil the menu object's
// (tutorialBlack), the seen flags global.tutorialViewed.

struct oUI;

// The hints by id.
enum TutorialId {
    TUTORIAL_SLIDE = 0,
    TUTORIAL_TAP_SIDES = 1,
    TUTORIAL_SHIELD_SWIPE = 2,
    TUTORIAL_LASER_SWIPE = 3,
    TUTORIAL_SHIELD_CHARGE = 4,  // never asked for; only its seen flag is kept
    TUTORIAL_LASER_CHARGE = 5,   // likewise
    TUTORIAL_CHARGES = 6,
    TUTORIAL_FIRERATE = 7,
    TUTORIAL_UPGRADE = 8,
    TUTORIAL_BRAINFORM = 9,
    TUTORIAL_CLOUD_CONFLICT = 10,
};
constexpr int TUTORIALS = 11;

// Asks for hint id, as the run controller: tutorialShow 1, tutorialId id, the hero no longer
// corned, and the "Tutorial show" event. Several calls in one frame each send their event and
// the last one is the hint drawn. An id outside 0..10 does nothing.
void show_tutorial(int id);

// The menu layer, in the menu object's draw end: while the veil is above 0 it darkens the
// screen and draws the hint of tutorialId (draw_tutorial).
void draw_tutorial_layer(oUI& ui);

// Draws hint id at the veil's alpha, tests its completion while the hint is still asked for,
// carries out the completing action and records the hint once the veil is fully up.
void draw_tutorial(oUI& ui, int id);
