/*
 * Compile-time tables tie each filled model slot to where its vertices come from, split by how the
 * slot is filled. SLOT_FILES pairs a slot with one file and one fixed sprite frame,
 * FRAME_SET_FILES pairs a slot with one file repeated over the frames of a sprite, and the TERRAIN
 * constants describe a grid that has no file. Together they cover 108 of the 110 slots without
 * overlap, so a slot moved to another table must leave its old one. The file name in a row also
 * decides the vertex layout size, through vertex_size_of.
 */
#pragma once
// The model catalogue: which vertex file fills which model slot, drawn with which sprite
// frame. Plain data with no dependencies, so the asset generator builds exactly these files.

#include <string_view>

namespace models {

// The highest slot in the tables is 109, the last index this count allows. A row for slot 110
// needs the count raised first, or its index lies past the end.
constexpr int SLOT_COUNT = 110;   // global.MODEL[0..109]
constexpr int HDRI_COUNT = 201;   // global.HDRI[0..200]
// Sprite numbers in the tables below reach 134, beyond this count, so a sprite number must not be
// used as an index into a table of this size.
constexpr int TEXTURE_COUNT = 64; // global.TEXTURE
// Negative, so it cannot equal a real sprite number. The rows that use it, slots 8 and 65, leave
// their frame at 0.
constexpr int NO_SPRITE = -1;

// One row per slot, not per file: a file shared by several slots is listed again for each. For
// example laserModel.vxb fills slots 100 to 104, told apart by sprite and frame.
struct SlotFile {
    // Kept in the row because the array position does not give it: slot 33 has no row, so the
    // element at index 33 is slot 34.
    int slot;
    // Differs between slots even where they share a file: corn.vxb is both mdlCorn and mdlCornRed.
    const char* name;  // the slot's constant in the generated asset names (mdl::...)
    // The ending matters, since vertex_size_of reads the vertex size from it. Folder names mix
    // upper and lower case and must match the assets exactly on a case-sensitive file system.
    const char* file;  // relative to the assets' "models" folder
    int sprite;        // texture: sprite number and frame, or NO_SPRITE
    // Counted from 0. The frame function of default_model_source returns no texture for a number
    // at or beyond the sprite's frame count.
    int frame;
};

// Slots 33 and 76 stay empty; 36, 37, 50, 56 and 84 are the per-frame sets below; 99 is the
// generated side-terrain grid.
inline constexpr SlotFile SLOT_FILES[] = {
    {0, "mdlPine", "pine.vxb", 39, 0},
    {1, "mdlCorn", "corn.vxb", 58, 0},
    {2, "mdlCornRed", "corn.vxb", 58, 1},
    {3, "mdlBanana", "banana.vxb", 55, 0},
    {4, "mdlSnowmanHead", "snowmanhead.vxb", 41, 0},
    {5, "mdlSnowmanBody", "snowmanbody.vxb", 41, 0},
    {6, "mdlSnowmanScarf", "snowmanscarf.vxb", 41, 0},
    {7, "mdlSnowmanHands", "snowmanhands.vxb", 41, 0},
    {8, "mdlJetCross", "jetcross.vxb", NO_SPRITE, 0},
    {9, "mdlLabWalls", "lab/labwalls.vxb", 24, 0},
    {10, "mdlLabTable", "lab/labtable.vxb", 23, 0},
    {11, "mdlLabFloor", "lab/labfloor.vxb", 17, 0},
    {12, "mdlLabRatWheel", "lab/labratwheel.vxb", 18, 0},
    {13, "mdlLabRatHolder", "lab/labratholder.vxb", 18, 0},
    {14, "mdlLabRemy", "lab/labremy.vxb", 19, 0},
    {15, "mdlLabScreen", "lab/labscreen.vxb", 25, 0},
    {16, "mdlLabScreenHolder", "lab/labscreenholder.vxb", 26, 0},
    {17, "mdlLabGlass1", "lab/labglass1.vxb", 22, 0},
    {18, "mdlLabGlass2", "lab/labglass2.vxb", 22, 1},
    {19, "mdlDolphinShiny", "dolphin.vxb", 11, 4},
    {20, "mdlDolphin", "dolphin.vxb", 11, 5},
    {21, "mdlMoonSmall", "moon.vxb", 6, 1},
    {22, "mdlMoon", "moon.vxb", 6, 0},
    {23, "mdlMoonHighpoly", "moonHighpoly.vxb", 6, 0},
    {24, "mdlIceTunnel", "iceTunnel.vxb", 63, 0},
    {25, "mdlIceTunnel2", "iceTunnel2.vxb", 62, 0},
    {26, "mdlIcicle", "icicle.vxb", 63, 0},
    {27, "mdlSakura", "sakura.vxb", 42, 0},
    {28, "mdlDolphinVertical", "verticalDolphin.vxb", 11, 3},
    {29, "mdlCactus", "cactus.vxb", 43, 0},
    {30, "mdlCactusArm", "cactusPart.vxb", 43, 0},
    {31, "mdlColumn", "column.vxb", 38, 0},
    {32, "mdlRoad", "road.vxb", 60, 0},
    {34, "mdlShinyCorn", "shinyCorn.vxn", 44, 0},
    {35, "mdlShinyCornGold", "shinyCorn.vxn", 11, 11},
    {38, "mdlEnemyLaserEye", "enemyLaserEye.vxb", 7, 0},
    {39, "mdlEnemyLaserRing", "enemyLaserRing.vxb", 11, 4},
    {40, "mdlEnemyLaserRotor", "enemyLaserRotor.vxb", 11, 4},
    {41, "mdlBossEye", "bosseye.vxb", 7, 0},
    {42, "mdlPyraheadUp", "pyraheadUp.vxb", 59, 0},
    {43, "mdlPyraheadUpRed", "pyraheadUp.vxb", 59, 1},
    {44, "mdlPyrahead", "pyrahead.vxb", 59, 0},
    {45, "mdlPizza", "enemyPizza.vxb", 45, 0},
    {46, "mdlPizzaVeggie", "enemyPizza.vxb", 45, 1},
    {47, "mdlEnemyMelon", "enemyMelon.vxb", 46, 0},
    {48, "mdlEnemyFoot", "enemyFoot.vxb", 47, 0},
    {49, "mdlEnemyCorn", "enemyCorn.vxb", 58, 0},
    {51, "mdlBox", "box.vxb", 48, 0},
    {52, "mdlCornedText", "cornedText.vxb", 9, 1},
    {53, "mdlCornedTextRus", "cornedTextRus.vxb", 9, 1},
    {54, "mdlEffectCylinder", "effectCylinder.vxb", 124, 0},
    {55, "mdlEffectCylinderMagenta", "effectCylinder.vxb", 124, 1},
    {57, "mdlBonusParticle", "bonusParticle.vxb", 125, 0},
    {58, "mdlBonusParticleHeal", "bonusParticle.vxb", 125, 3},
    {59, "mdlPigeonBody", "pigeonBody.vxb", 50, 0},
    {60, "mdlPigeonEye", "pigeonEye.vxb", 53, 0},
    {61, "mdlPigeonLeg", "pigeonLeg.vxb", 52, 0},
    {62, "mdlPigeonWing", "pigeonWing.vxb", 51, 0},
    {63, "mdlGlasses3d", "glasses3d.vxb", 54, 0},
    {64, "mdlPyraboss", "pyraboss.vxb", 49, 0},
    {65, "mdlBrvText", "brvText.vxb", NO_SPRITE, 0},
    {66, "mdlPalm", "palm.vxb", 40, 0},
    {67, "mdlPotDinoEgg", "Pots/dinoEgg.vxb", 34, 0},
    {68, "mdlPotCoconut", "Pots/coconut.vxb", 35, 0},
    {69, "mdlHatCoconutUmbrella", "Pots/Hats/coconutUmbrella.vxb", 35, 0},
    {70, "mdlPot", "Pots/pot.vxb", 30, 0},
    {71, "mdlPot2", "Pots/pot2.vxb", 30, 1},
    {72, "mdlPan", "Pots/pan.vxb", 32, 0},
    {73, "mdlPan2", "Pots/pan.vxb", 32, 1},
    {74, "mdlPan3", "Pots/pan.vxb", 32, 2},
    {75, "mdlPan4", "Pots/pan.vxb", 32, 3},
    {77, "mdlPotBin", "Pots/bin.vxb", 31, 0},
    {78, "mdlPotToilet", "Pots/toilet.vxb", 33, 0},
    {79, "mdlPotMelon", "Pots/melon.vxb", 28, 0},
    {80, "mdlHatMelon", "Pots/Hats/melonhat.vxb", 28, 0},
    {81, "mdlPotTrashcan", "Pots/trashcan.vxb", 29, 0},
    {82, "mdlEpinephrine", "epinephrine.vxb", 56, 0},
    {83, "mdlMagnet", "magnet.vxb", 56, 0},
    {85, "mdlBitard", "bitard.vxb", 27, 0},
    {86, "mdlBrain", "brain.vxn", 57, 0},
    {87, "mdlHand", "hand.vxb", 11, 4},
    {88, "mdlHatHorse", "Pots/horseHat.vxb", 37, 0},
    {89, "mdlVtext", "vtext_unreal.vxb", 9, 0},
    {90, "mdlBulletSmall", "bulletSmall.vxb", 11, 0},
    {91, "mdlBulletBig", "bulletBig.vxb", 11, 0},
    {92, "mdlBulletSmallMagenta", "bulletSmall.vxb", 11, 1},
    {93, "mdlBulletBigMagenta", "bulletBig.vxb", 11, 1},
    {94, "mdlBulletBigYellow", "bulletBig.vxb", 11, 2},
    {95, "mdlExplosion", "moon.vxb", 10, 0},
    {96, "mdlSpherePink", "moonHighpoly.vxb", 11, 9},
    {97, "mdlSphereLime", "moonHighpoly.vxb", 11, 10},
    {98, "mdlPotBeta", "Pots/pot.vxb", 36, 0},
    {100, "mdlLaserRed", "laserModel.vxb", 111, 0},
    {101, "mdlLaserCyan", "laserModel.vxb", 111, 1},
    {102, "mdlLaserPurple", "laserModel.vxb", 11, 7},
    {103, "mdlLaserWhite", "laserModel.vxb", 11, 8},
    {104, "mdlLaserBlue", "laserModel.vxb", 11, 6},
    {105, "mdlFloor700", "floor700.vxb", 63, 1},
    {106, "mdlSnowPlane", "snowPlane.vxb", 115, 0},
    {107, "mdlSnowDensePlane", "snowDensePlane.vxb", 116, 0},
    {108, "mdlEffectCylinderGold", "effectCylinder.vxb", 11, 13},
    {109, "mdlStarSky", "starSky.vxb", 134, 0},
};

// The animated models: one buffer per frame of their sprite; the slot keeps the last.
enum class FrameSet { jet, flame_ball, sparks_cylinder, bonus_icon, flat_ring };

// Has no frame field, unlike SlotFile, because the file is used once for every frame of the
// sprite.
struct FrameSetFile {
    FrameSet set;
    // With one buffer per frame and only the last left here, this slot alone cannot play the
    // animation.
    int slot;
    const char* name;
    const char* file;
    // Its frame count sets how many buffers are made. The jet and the flame ball both name sprite
    // 121, which is what lets one pass over the frames load the two together.
    int sprite;
};

// In loading order: for each frame of the jet sprite the jet, then the flame ball.
inline constexpr FrameSetFile FRAME_SET_FILES[] = {
    {FrameSet::jet, 36, "mdlJet", "jet.vxb", 121},
    {FrameSet::flame_ball, 84, "mdlFlameBall", "flameBall.vxb", 121},
    {FrameSet::sparks_cylinder, 37, "mdlSparksCylinder", "sparksCylinder.vxb", 123},
    {FrameSet::bonus_icon, 56, "mdlBonusIcon", "bonusIcon.vxb", 125},
    {FrameSet::flat_ring, 50, "mdlFlatRing", "flatRing.vxb", 118},
};

// The side-terrain grid of slot 99: 5 x 30 cells of 100 units.
constexpr int TERRAIN_SLOT = 99;
constexpr const char* TERRAIN_NAME = "mdlSideTerrain";
// With TERRAIN_ROWS and TERRAIN_CELL this gives a grid of 500 by 3000 units, 150 cells in all.
constexpr int TERRAIN_COLUMNS = 5;
constexpr int TERRAIN_ROWS = 30;
constexpr int TERRAIN_CELL = 100;
// Bytes per vertex of the generated grid. It is neither of the sizes vertex_size_of returns, so
// that function must not be asked about the terrain.
constexpr int TERRAIN_VERTEX_SIZE = 24;

// The vertex size of a model file: 44 bytes for ".vxn", 36 for any other name.
constexpr int vertex_size_of(std::string_view file) {
    // The length test comes first because size() - 4 would wrap around for a shorter name and
    // substr would throw. "brain.vxn" has 9 characters, so the part from index 5 is ".vxn" and the
    // result is 44; "pine.vxb" gives 36. The comparison is case-sensitive, and an empty name gives
    // 36.
    return file.size() >= 4 && file.substr(file.size() - 4) == ".vxn" ? 44 : 36;
}

}  // namespace models
