// The generated asset names: every constant names an asset that the generated manifests
// hold under that name and number, and every asset has one.

#include "assets_util.hpp"

#include "assets/names.hpp"
#include "core/models_catalogue.hpp"

#include <gtest/gtest.h>

#include <map>
#include <span>

namespace {

using namespace artgen_test;

// The manifest's "name" by "number" for every entry of list.
std::map<int, std::string> manifest(const char* file, const char* list) {
    std::map<int, std::string> out;
    const nlohmann::json doc = read_json(assets() / file);
    if (!doc.is_object() || !doc.contains(list)) return out;
    for (const nlohmann::json& j : doc[list]) out[j.value("number", -1)] = j.value("name", "");
    return out;
}

void expect_same(std::span<const asset_names::Entry> names, const std::map<int, std::string>& assets, const char* what) {
    ASSERT_FALSE(assets.empty()) << what;
    std::set<int> seen;
    for (const asset_names::Entry& e : names) {
        SCOPED_TRACE(std::string(what) + " " + e.name);
        EXPECT_TRUE(seen.insert(e.number).second) << "number named twice: " << e.number;
        const auto it = assets.find(e.number);
        ASSERT_NE(it, assets.end()) << "no asset " << e.number;
        EXPECT_EQ(it->second, e.name);
    }
    EXPECT_EQ(names.size(), assets.size()) << what << ": an asset without a name";
}

TEST(AssetNames, EverySoundAndSpriteConstantIsInItsManifest) {
    expect_same(asset_names::SOUNDS, manifest("sounds.json", "sounds"), "sound");
    expect_same(asset_names::SPRITES, manifest("sprites.json", "sprites"), "sprite");
}

TEST(AssetNames, EveryModelConstantIsALoadedSlot) {
    // The slots the game loads, by the catalogue, each with a generated file (the side
    // terrain is built at start-up).
    std::map<int, std::string> slots;
    for (const models::SlotFile& f : models::SLOT_FILES) {
        slots[f.slot] = f.name;
        EXPECT_TRUE(fs::exists(assets() / "models" / f.file)) << f.file;
    }
    for (const models::FrameSetFile& f : models::FRAME_SET_FILES) {
        slots[f.slot] = f.name;
        EXPECT_TRUE(fs::exists(assets() / "models" / f.file)) << f.file;
    }
    slots[models::TERRAIN_SLOT] = models::TERRAIN_NAME;
    expect_same(asset_names::MODELS, slots, "model");
    for (const asset_names::Entry& e : asset_names::MODELS) {
        EXPECT_GE(e.number, 0) << e.name;
        EXPECT_LT(e.number, models::SLOT_COUNT) << e.name;
    }
}

// The constants are the game's own numbers; sounds and sprites it names only lie above them.
TEST(AssetNames, ConstantsAreTheGamesNumbers) {
    struct Case {
        int constant, number;
    };
    const Case cases[] = {
        {snd::sndPop, 0},          {snd::sndEngineHum, 7},   {snd::sndTick, 92},
        {snd::sndToggle, 99},      {snd::sndBack, 100},      {snd::sndConfirm, 101},
        {snd::sndGoldenCorn, 121}, {spr::sDamageGlyphs, 104}, {spr::sHaloStrip, 109},
        {mdl::mdlLabWalls, 9},     {mdl::mdlJet, 36},        {mdl::mdlCornedText, 52},
        {mdl::mdlCornedTextRus, 53}, {mdl::mdlSideTerrain, 99}, {mdl::mdlStarSky, 109},
    };
    for (const Case& c : cases) EXPECT_EQ(c.constant, c.number);
    for (int named_only : {snd::sndGoldenCornPickup, snd::sndTvOn, spr::sFlare, spr::sUiPlay}) EXPECT_GE(named_only, 1000);
}

}  // namespace
