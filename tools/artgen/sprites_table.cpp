// Every sprite the game draws, by number or by name: frame size, origin, frame count and
// how it is painted. Numbers below 1000 are the game's own; sprites the game names only get
// 1000 and up, in the order listed.

#include "artgen/sprites.hpp"

#include "core/ability_icons.hpp"

#include <string>

namespace artgen {

namespace {

// Palette indices (see the painters): 0 cyan, 1 magenta, 2 yellow, 3 orange, 4 green,
// 5 red, 6 blue, 7 purple, 8 white, 9 pink, 10 lime, 11 gold, 12 brown, 13 grey, 14 teal,
// 15 sky blue.
enum : int { CY, MA, YE, OR, GR, RE, BL, PU, WH, PI, LI, GO, BR, GY, TE, SK };

using S = Style;

// A column of the ability icon table, in ability order, "|"-separated.
std::string ability_column(bool names) {
    std::string s;
    for (const abilities_art::AbilityIcon& a : abilities_art::ABILITY_ICONS) {
        if (!s.empty()) s += '|';
        s += names ? a.name : a.picture;
    }
    return s;
}
const std::string& ability_pictures() {
    static const std::string s = ability_column(false);
    return s;
}
const std::string& ability_names() {
    static const std::string s = ability_column(true);
    return s;
}

// Face frames: three to a row of a texture page; the origin 283 pixels (34 units at the
// heads' drawing scale) below the face's centre, outside the frame.
constexpr int HEAD = 320, HEAD_OY = HEAD / 2 + 283;

std::vector<SpriteDef> make_table() {
    std::vector<SpriteDef> t = {
        // Head sheets and their face layers (frames share one size and origin so they stack).
        // The heads are drawn at 0.12, so a frame is about 38 world units across; the origin sits on
        // the body's centre, 34 units below the face, which puts the face above the pot's rim.
        {0, "sHeadSheet0", HEAD, HEAD, HEAD / 2, HEAD_OY, 8, S::face, "", YE},
        {5, "sHeadSheet5", HEAD, HEAD, HEAD / 2, HEAD_OY, 8, S::face, "", OR},
        {130, "sHeadSheet130", HEAD, HEAD, HEAD / 2, HEAD_OY, 8, S::face, "", GR},
        {133, "sHeadSheet133", HEAD, HEAD, HEAD / 2, HEAD_OY, 8, S::face, "", SK},
        // Model textures.
        {6, "sMoonTex", 128, 128, 64, 64, 2, S::material, "moon", GY},
        {7, "sEyeTex", 128, 128, 64, 64, 1, S::material, "eye", WH},
        {9, "sWordTex", 64, 64, 32, 32, 2, S::material, "word", YE},
        {10, "sExplosionTex", 128, 128, 64, 64, 1, S::material, "fire", OR},
        {11, "sNeonSwatch", 16, 16, 8, 8, 14, S::swatch, "", CY},
        {13, "sSkyStrip", 100, 100, 0, 0, 1, S::white, "", WH},
        {14, "sPreload14", 64, 64, 32, 32, 1, S::icon, "SPIN", TE},
        {16, "sSkybox", 256, 256, 128, 128, 6, S::sky, "", BL, true},
        {17, "sLabFloorTex", 128, 128, 64, 64, 1, S::material, "labfloor", GY},
        {18, "sLabWheelTex", 128, 128, 64, 64, 1, S::material, "wheel", YE},
        {19, "sLabRatTex", 128, 128, 64, 64, 1, S::material, "rat", GY},
        {22, "sLabGlassTex", 64, 64, 32, 32, 2, S::material, "glass", SK},
        {23, "sLabTableTex", 128, 128, 64, 64, 1, S::material, "table", BR},
        {24, "sLabWallsTex", 256, 256, 128, 128, 1, S::material, "walls", PU},
        {25, "sLabScreenTex", 128, 128, 64, 64, 1, S::material, "screen", TE},
        {26, "sLabHolderTex", 64, 64, 32, 32, 1, S::material, "metal", GY},
        {27, "sBitardTex", 128, 128, 64, 64, 1, S::material, "bitard", PI},
        {28, "sPotMelonTex", 128, 128, 64, 64, 1, S::material, "potmelon", GR},
        {29, "sPotTrashTex", 128, 128, 64, 64, 1, S::material, "trash", GY},
        {30, "sPotTex", 128, 128, 64, 64, 2, S::material, "pot", OR},
        {31, "sPotBinTex", 128, 128, 64, 64, 1, S::material, "bin", BL},
        {32, "sPotPanTex", 128, 128, 64, 64, 4, S::material, "pan", GY},
        {33, "sPotToiletTex", 128, 128, 64, 64, 1, S::material, "toilet", WH},
        {34, "sPotEggTex", 128, 128, 64, 64, 1, S::material, "egg", LI},
        {35, "sPotCoconutTex", 128, 128, 64, 64, 1, S::material, "coconut", BR},
        {36, "sPotBetaTex", 128, 128, 64, 64, 1, S::material, "beta", MA},
        {37, "sPotHorseTex", 128, 128, 64, 64, 1, S::material, "horse", BR},
        {38, "sColumnTex", 128, 128, 64, 64, 1, S::material, "marble", WH},
        {39, "sPineTex", 128, 128, 64, 64, 1, S::material, "pine", GR},
        {40, "sPalmTex", 128, 128, 64, 64, 1, S::material, "palm", LI},
        {41, "sSnowmanTex", 128, 128, 64, 64, 1, S::material, "snowman", WH},
        {42, "sSakuraTex", 128, 128, 64, 64, 1, S::material, "sakura", PI},
        {43, "sCactusTex", 128, 128, 64, 64, 1, S::material, "cactus", GR},
        {44, "sShinyCornTex", 128, 128, 64, 64, 1, S::material, "shinycorn", GO},
        {45, "sPizzaTex", 128, 128, 64, 64, 2, S::material, "pizza", OR},
        {46, "sMelonTex", 128, 128, 64, 64, 1, S::material, "melon", GR},
        {47, "sFootTex", 128, 128, 64, 64, 1, S::material, "skin", PI},
        {48, "sBoxTex", 128, 128, 64, 64, 1, S::material, "cardboard", BR},
        {49, "sPyrabossTex", 256, 256, 128, 128, 1, S::material, "pyramid", GO},
        {50, "sPigeonBodyTex", 128, 128, 64, 64, 1, S::material, "pigeon", GY},
        {51, "sPigeonWingTex", 128, 128, 64, 64, 1, S::material, "wing", GY},
        {52, "sPigeonLegTex", 64, 64, 32, 32, 1, S::material, "leg", OR},
        {53, "sPigeonEyeTex", 64, 64, 32, 32, 1, S::material, "pigeoneye", RE},
        {54, "sGlassesTex", 64, 64, 32, 32, 1, S::material, "glasses", MA},
        {55, "sBananaTex", 128, 128, 64, 64, 1, S::material, "banana", YE},
        {56, "sPickupTex", 128, 128, 64, 64, 1, S::material, "pickup", RE},
        {57, "sBrainTex", 128, 128, 64, 64, 1, S::material, "brain", PI},
        {58, "sCornTex", 128, 128, 64, 64, 2, S::material, "corn", YE},
        {59, "sPyraheadTex", 128, 128, 64, 64, 2, S::material, "pyramid", GO},
        {60, "sRoadTex", 256, 256, 128, 128, 1, S::floor, "ROAD", MA},
        {61, "sFloor61", 256, 256, 128, 128, 1, S::floor, "", CY},
        {62, "sFloor62", 256, 256, 128, 128, 1, S::floor, "", SK},
        {63, "sFloor63", 256, 256, 128, 128, 2, S::floor, "", BL},
        {64, "sFloor64", 256, 256, 128, 128, 1, S::floor, "", MA},
        {65, "sChargeIcons", 128, 128, 64, 64, 4, S::icon, "SHLD*|LASR*|SHLD*|LASR*", CY},
        {111, "sLaserTex", 64, 128, 32, 64, 2, S::material, "beam", RE},
        {115, "sSnowTex", 256, 256, 128, 128, 1, S::snow, "SNOW", WH},
        {116, "sSnowDenseTex", 256, 256, 128, 128, 1, S::snow, "DENSE", WH},
        {118, "sFlatRings", 128, 128, 64, 64, 6, S::rings, "", CY},
        {121, "sJetFlame", 64, 128, 32, 64, 22, S::jet, "", OR},
        {123, "sJetSparks", 64, 128, 32, 64, 20, S::sparks, "", YE},
        {124, "sEffectTex", 64, 128, 32, 64, 2, S::material, "effect", LI},
        {125, "sBonusIcons", 128, 128, 64, 64, 6, S::icon, "RATE|LASER|SHLD|HEAL|MATE|MATE", YE},
        {134, "sStarSkyTex", 512, 256, 256, 128, 1, S::sky, "", PU},
        // Menus and HUD.
        {76, "sBarPot", 128, 128, 64, 64, 8, S::icon, "POT", CY},
        {77, "sBarLab", 128, 128, 64, 64, 8, S::icon, "LAB", MA},
        {78, "sBarMap", 128, 128, 64, 64, 8, S::icon, "MAP", YE},
        {79, "sBarTop", 128, 128, 64, 64, 8, S::icon, "TOP", CY},
        {80, "sBarSet", 128, 128, 64, 64, 8, S::icon, "SET", MA},
        {88, "sVideoIcon", 128, 107, 64, 53, 1, S::icon, "VIDEO", YE},
        {89, "sShareIcon", 128, 107, 64, 53, 1, S::icon, "SHARE", CY},
        {96, "sCardFrame", 256, 448, 128, 224, 1, S::frame, "", CY},
        {97, "sSmallButtonFrame", 128, 72, 64, 36, 1, S::frame, "", MA},
        {99, "sButtonFrame", 280, 80, 140, 40, 1, S::frame, "backed", YE},
        {101, "sSyncIcons", 64, 64, 32, 32, 2, S::icon, "CLOUD|LOCAL", SK},
        {104, "sDamageGlyphs", 32, 40, 0, 0, 17, S::glyph, "0123456789.-+KMBT", WH},
        {106, "sSlotLights", 430, 150, 0, 0, 1, S::lights, "", YE},
        {109, "sHaloStrip", 256, 32, 0, 0, 1, S::halo, "", WH},
        {113, "sMenu113", 128, 128, 64, 64, 1, S::icon, "STAR", PU},
    };
    // Sprites the game names only.
    const std::vector<SpriteDef> named = {
        {0, "sFlare", 16, 16, 8, 8, 3, S::glow, "", WH},  // drawn at large scales: its size is the flare unit
        {0, "sShadow", 128, 128, 64, 64, 2, S::shadow, "", WH},
        {0, "sRectangle", 100, 100, 0, 0, 1, S::white, "", WH},
        {0, "sGradient", 64, 256, 32, 255, 1, S::gradient, "", WH},
        {0, "sSun", 256, 256, 128, 128, 2, S::disc, "", YE},
        {0, "sSunFlare", 256, 256, 128, 128, 1, S::glow, "", OR},
        {0, "sPopcorn", 64, 64, 32, 32, 3, S::popcorn, "", YE},
        {0, "sParticles", 128, 128, 64, 64, 2, S::particles, "", WH},
        {0, "sEyes", HEAD, HEAD, HEAD / 2, HEAD_OY, 8, S::eyes, "", WH},
        {0, "sMouth", HEAD, HEAD, HEAD / 2, HEAD_OY, 8, S::mouth, "", RE},
        {0, "sWounds", HEAD, HEAD, HEAD / 2, HEAD_OY, 9, S::wounds, "", RE},
        {0, "sAccessories", HEAD, HEAD, HEAD / 2, HEAD_OY, 6, S::accessory, "", MA},
        {0, "sTrojanHorse", HEAD, HEAD, HEAD / 2, HEAD_OY, 1, S::mask, "", BR},
        {0, "sEnemyEye", 64, 64, 32, 32, 2, S::eyes, "", WH},
        {0, "sEnemyEyeIris", 32, 32, 16, 16, 4, S::disc, "", RE},
        {0, "sLaserBloom", 64, 64, 32, 32, 2, S::glow, "", RE},
        {0, "sNoise", 256, 256, 128, 128, 1, S::noise, "", WH},
        {0, "sBlackGlass", 128, 96, 0, 0, 1, S::panel, "", BL},
        {0, "sAbilityIcon", 128, 128, 64, 64, abilities_art::ABILITY_ICON_COUNT, S::icon,
         ability_pictures().c_str(), CY, false,
         ability_names().c_str()},
        {0, "sUiRec", 128, 48, 0, 48, 2, S::icon, "REC|REC II", RE},
        {0, "sDialogBox", 701, 128, 0, 0, 1, S::panel, "", CY},
        // The name tab stands on the box's top edge: its pieces hang up from their origin.
        {0, "sDialogBoxName", 20, 40, 0, 40, 1, S::panel, "tab", CY},
        {0, "sDialogBoxNameStart", 41, 40, 0, 40, 1, S::panel, "tabcap", CY},
        {0, "sDialogBoxArrow", 32, 24, 16, 12, 1, S::icon, "ARROW", YE},
        {0, "sFinger", 128, 128, 64, 64, 2, S::icon, "FINGR|TOUCH", WH},
        {0, "sPleaseStandBy", 26, 32, 13, 21, 1, S::testcard, "", WH},
        {0, "sBSOD", 750, 500, 375, 0, 1, S::bsod, "", BL},
        {0, "sSemicircle", 128, 64, 64, 64, 1, S::glow, "", WH},
        {0, "sJetGround", 128, 128, 64, 64, 8, S::glow, "", OR},
        {0, "sPropeller", 128, 128, 64, 64, 1, S::icon, "PROP", GY},
        {0, "sShieldIcon", 128, 128, 64, 64, 4, S::icon, "SHLD*|LASR*|SHLD-|LASR-", CY},
        {0, "sSlotsFrame", 480, 420, 240, 210, 2, S::frame, "", MA},
        {0, "sLabRadiads", 256, 256, 128, 128, 1, S::icon, "RADS", YE},
        {0, "sLocked", 128, 128, 64, 64, 1, S::icon, "LOCK", MA},
        {0, "sMateIcon", 128, 128, 64, 64, 2, S::icon, "BETARD|2D CHAN", CY},
        {0, "sRadialHalf", 128, 256, 128, 128, 1, S::glow, "", SK},
        {0, "sDonatIcons", 128, 128, 64, 64, 4, S::icon, "GOLD", GO},
        {0, "sUiBackArrow", 64, 64, 32, 32, 1, S::icon, "<", WH},
        {0, "sUiButtonIcons", 64, 64, 32, 32, 4, S::icon, ">|R|?|!", WH},
        {0, "sUiCloseWindow", 64, 64, 32, 32, 1, S::icon, "X", MA},
        {0, "sUiDeathButton", 80, 80, 40, 0, 2, S::icon, "PLATE|PLATEV", YE},
        {0, "sUiDeathMessage", 440, 220, 220, 110, 1, S::panel, "offer", MA},
        {0, "sUiFlag", 96, 64, 48, 32, 7, S::flag, "EN|RU|DE|ES|FR|JA|PT", WH},
        {0, "sUiGoldenPlus", 64, 64, 32, 32, 1, S::icon, "+", GO},
        {0, "sUiIcons", 64, 64, 32, 32, 2, S::icon, "SND|MUS", CY},
        {0, "sUiNotification", 48, 48, 24, 24, 1, S::disc, "", WH},
        {0, "sUiPause", 96, 96, 48, 48, 1, S::icon, "II", WH},
        {0, "sUiPlay", 256, 256, 128, 128, 1, S::icon, "PLAY", CY},
        // The share card: paper round a 312 x 312 window (the picture at 12, 12), the
        // buttons on its lower strip. Button frames 0-2 rims, 3-5 plates, 6-8 white icons.
        {0, "sUiPolaroid", 336, 420, 168, 212, 1, S::frame, "polaroid", MA},
        {0, "sUiPolaroidButton", 152, 152, 76, 76, 9, S::icon, "RIM|RIM|RIM|PLATE3D|PLATE3D|PLATE3D|SHARE|AGAIN|BACK", WH},
        {0, "sUiSettings", 128, 128, 64, 64, 8, S::icon, "GEAR", GY},
        // The lab monitor's glass: a reflection band that slides over the screen as it tilts.
        {0, "sLabGlass", 128, 128, 0, 0, 1, S::panel, "glass", WH},
    };
    int next = 1000;
    for (SpriteDef d : named) {
        d.number = next++;
        t.push_back(d);
    }
    return t;
}

}  // namespace

const std::vector<SpriteDef>& sprite_table() {
    static const std::vector<SpriteDef> table = make_table();
    return table;
}

}  // namespace artgen
