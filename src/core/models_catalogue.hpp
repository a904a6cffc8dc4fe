#pragma once
// The model catalogue: which vertex file fills which model slot, drawn with which sprite
// frame. Plain data with no dependencies, so the asset generator builds exactly these files.

#include <string_view>

namespace models {

constexpr int SLOT_COUNT = 110;   // global.MODEL[0..109]
constexpr int HDRI_COUNT = 201;   // global.HDRI[0..200]
constexpr int TEXTURE_COUNT = 64; // global.TEXTURE
constexpr int NO_SPRITE = -1;

struct SlotFile {
    int slot;
    const char* file;  // relative to the assets' "models" folder
    int sprite;        // texture: sprite number and frame, or NO_SPRITE
    int frame;
};

// Slots 33 and 76 stay empty; 36, 37, 50, 56 and 84 are the per-frame sets below; 99 is the
// generated side-terrain grid.
inline constexpr SlotFile SLOT_FILES[] = {
    {0, "pine.vxb", 39, 0},
    {1, "corn.vxb", 58, 0},
    {2, "corn.vxb", 58, 1},
    {3, "banana.vxb", 55, 0},
    {4, "snowmanhead.vxb", 41, 0},
    {5, "snowmanbody.vxb", 41, 0},
    {6, "snowmanscarf.vxb", 41, 0},
    {7, "snowmanhands.vxb", 41, 0},
    {8, "jetcross.vxb", NO_SPRITE, 0},
    {9, "lab/labwalls.vxb", 24, 0},
    {10, "lab/labtable.vxb", 23, 0},
    {11, "lab/labfloor.vxb", 17, 0},
    {12, "lab/labratwheel.vxb", 18, 0},
    {13, "lab/labratholder.vxb", 18, 0},
    {14, "lab/labremy.vxb", 19, 0},
    {15, "lab/labscreen.vxb", 25, 0},
    {16, "lab/labscreenholder.vxb", 26, 0},
    {17, "lab/labglass1.vxb", 22, 0},
    {18, "lab/labglass2.vxb", 22, 1},
    {19, "dolphin.vxb", 11, 4},
    {20, "dolphin.vxb", 11, 5},
    {21, "moon.vxb", 6, 1},
    {22, "moon.vxb", 6, 0},
    {23, "moonHighpoly.vxb", 6, 0},
    {24, "iceTunnel.vxb", 63, 0},
    {25, "iceTunnel2.vxb", 62, 0},
    {26, "icicle.vxb", 63, 0},
    {27, "sakura.vxb", 42, 0},
    {28, "verticalDolphin.vxb", 11, 3},
    {29, "cactus.vxb", 43, 0},
    {30, "cactusPart.vxb", 43, 0},
    {31, "column.vxb", 38, 0},
    {32, "road.vxb", 60, 0},
    {34, "shinyCorn.vxn", 44, 0},
    {35, "shinyCorn.vxn", 11, 11},
    {38, "enemyLaserEye.vxb", 7, 0},
    {39, "enemyLaserRing.vxb", 11, 4},
    {40, "enemyLaserRotor.vxb", 11, 4},
    {41, "bosseye.vxb", 7, 0},
    {42, "pyraheadUp.vxb", 59, 0},
    {43, "pyraheadUp.vxb", 59, 1},
    {44, "pyrahead.vxb", 59, 0},
    {45, "enemyPizza.vxb", 45, 0},
    {46, "enemyPizza.vxb", 45, 1},
    {47, "enemyMelon.vxb", 46, 0},
    {48, "enemyFoot.vxb", 47, 0},
    {49, "enemyCorn.vxb", 58, 0},
    {51, "box.vxb", 48, 0},
    {52, "cornedText.vxb", 9, 1},
    {53, "cornedTextRus.vxb", 9, 1},
    {54, "effectCylinder.vxb", 124, 0},
    {55, "effectCylinder.vxb", 124, 1},
    {57, "bonusParticle.vxb", 125, 0},
    {58, "bonusParticle.vxb", 125, 3},
    {59, "pigeonBody.vxb", 50, 0},
    {60, "pigeonEye.vxb", 53, 0},
    {61, "pigeonLeg.vxb", 52, 0},
    {62, "pigeonWing.vxb", 51, 0},
    {63, "glasses3d.vxb", 54, 0},
    {64, "pyraboss.vxb", 49, 0},
    {65, "brvText.vxb", NO_SPRITE, 0},
    {66, "palm.vxb", 40, 0},
    {67, "Pots/dinoEgg.vxb", 34, 0},
    {68, "Pots/coconut.vxb", 35, 0},
    {69, "Pots/Hats/coconutUmbrella.vxb", 35, 0},
    {70, "Pots/pot.vxb", 30, 0},
    {71, "Pots/pot2.vxb", 30, 1},
    {72, "Pots/pan.vxb", 32, 0},
    {73, "Pots/pan.vxb", 32, 1},
    {74, "Pots/pan.vxb", 32, 2},
    {75, "Pots/pan.vxb", 32, 3},
    {77, "Pots/bin.vxb", 31, 0},
    {78, "Pots/toilet.vxb", 33, 0},
    {79, "Pots/melon.vxb", 28, 0},
    {80, "Pots/Hats/melonhat.vxb", 28, 0},
    {81, "Pots/trashcan.vxb", 29, 0},
    {82, "epinephrine.vxb", 56, 0},
    {83, "magnet.vxb", 56, 0},
    {85, "bitard.vxb", 27, 0},
    {86, "brain.vxn", 57, 0},
    {87, "hand.vxb", 11, 4},
    {88, "Pots/horseHat.vxb", 37, 0},
    {89, "vtext_unreal.vxb", 9, 0},
    {90, "bulletSmall.vxb", 11, 0},
    {91, "bulletBig.vxb", 11, 0},
    {92, "bulletSmall.vxb", 11, 1},
    {93, "bulletBig.vxb", 11, 1},
    {94, "bulletBig.vxb", 11, 2},
    {95, "moon.vxb", 10, 0},
    {96, "moonHighpoly.vxb", 11, 9},
    {97, "moonHighpoly.vxb", 11, 10},
    {98, "Pots/pot.vxb", 36, 0},
    {100, "laserModel.vxb", 111, 0},
    {101, "laserModel.vxb", 111, 1},
    {102, "laserModel.vxb", 11, 7},
    {103, "laserModel.vxb", 11, 8},
    {104, "laserModel.vxb", 11, 6},
    {105, "floor700.vxb", 63, 1},
    {106, "snowPlane.vxb", 115, 0},
    {107, "snowDensePlane.vxb", 116, 0},
    {108, "effectCylinder.vxb", 11, 13},
    {109, "starSky.vxb", 134, 0},
};

// The animated models: one buffer per frame of their sprite; the slot keeps the last.
enum class FrameSet { jet, flame_ball, sparks_cylinder, bonus_icon, flat_ring };

struct FrameSetFile {
    FrameSet set;
    int slot;
    const char* file;
    int sprite;
};

// In loading order: for each frame of the jet sprite the jet, then the flame ball.
inline constexpr FrameSetFile FRAME_SET_FILES[] = {
    {FrameSet::jet, 36, "jet.vxb", 121},
    {FrameSet::flame_ball, 84, "flameBall.vxb", 121},
    {FrameSet::sparks_cylinder, 37, "sparksCylinder.vxb", 123},
    {FrameSet::bonus_icon, 56, "bonusIcon.vxb", 125},
    {FrameSet::flat_ring, 50, "flatRing.vxb", 118},
};

// The side-terrain grid of slot 99: 5 x 30 cells of 100 units.
constexpr int TERRAIN_SLOT = 99;
constexpr int TERRAIN_COLUMNS = 5;
constexpr int TERRAIN_ROWS = 30;
constexpr int TERRAIN_CELL = 100;
constexpr int TERRAIN_VERTEX_SIZE = 24;

// The vertex size of a model file: 44 bytes for ".vxn", 36 for any other name.
constexpr int vertex_size_of(std::string_view file) {
    return file.size() >= 4 && file.substr(file.size() - 4) == ".vxn" ? 44 : 36;
}

}  // namespace models
