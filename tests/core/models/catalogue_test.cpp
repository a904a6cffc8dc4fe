// The whole start-up load: the slots of the catalogue, the per-frame sets, the side-terrain
// grid, the light table and the music-intensity tracks.

#include "fake_source.hpp"

#include "core/models.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace {

// Runs the real start-up loaders against an in-memory source and traces each result back to the
// file and sprite frame it came from. The fixture makes this possible by marking its data: a
// file's first x is its index in names, and the baked texture coordinates encode sprite and frame.
// Tests first set files and frame counts, then call the loader, then read the global tables
// through buffer handles. Clearing any_file switches the source from "every model exists" to the
// files map alone.
class ModelCatalogue : public ModelTest {
protected:
    // Every file exists and holds one triangle whose first x is the file's number in names,
    // and whose first texture coordinate (0, 0) shows which frame it was baked onto.
    void SetUp() override {
        // The base class resets the globals and installs the source; its callbacks look at
        // any_file and the counts when called, so they can still be set afterwards.
        ModelTest::SetUp();
        // Enough for the largest frame asked for with this default, the skybox's frame 23.
        default_frames = 24;
        any_file = [this](const std::string& name) -> std::optional<Bytes> {
            if (name.rfind("models/", 0) != 0) return std::nullopt;
            // Added before the vertex is written, so the number is size - 1: the third file read
            // carries x = 2. The 7 drops "models/".
            names.push_back(name.substr(7));
            // The extension picks the vertex size: 44 bytes for .vxn, 36 for the rest.
            const int size = name.size() >= 4 && name.substr(name.size() - 4) == ".vxn" ? 44 : 36;
            std::vector<Vertex> t(3);
            t[0].x = static_cast<float>(names.size() - 1);
            return vertices(t, size);
        };
    }
    std::string file_of(int slot) const {
        // An empty slot holds -1, which is no buffer handle; the empty name then fails the
        // comparison instead of reading through null.
        const FakeBuffer* b = buffer(global.MODEL[static_cast<size_t>(slot)]);
        if (!b) return "";
        return names.at(static_cast<size_t>(float_at(b->bytes, 0)));
    }
    static std::pair<int, int> frame_of(const FakeBuffer& b) {
        // Bytes 24 and 28 are u and v, after six floats. Sprite 11, frame 5 is baked to 0.011 and
        // 0.05 and reads back as 11 and 5; lround absorbs the float error.
        return {static_cast<int>(std::lround(float_at(b.bytes, 24) * 1000)),
                static_cast<int>(std::lround(float_at(b.bytes, 28) * 100))};
    }
    std::vector<std::string> names;
};

TEST_F(ModelCatalogue, SlotsHoldTheirFilesOnTheirSpriteFrames) {
    init_models();
    struct Case {
        int slot;
        const char* file;
        int sprite, frame;  // sprite -1: untextured
    };
    const Case cases[] = {
        {0, "pine.vxb", 39, 0},
        {2, "corn.vxb", 58, 1},
        {9, "lab/labwalls.vxb", 24, 0},
        {18, "lab/labglass2.vxb", 22, 1},
        {20, "dolphin.vxb", 11, 5},
        {35, "shinyCorn.vxn", 11, 11},
        {53, "cornedTextRus.vxb", 9, 1},
        {58, "bonusParticle.vxb", 125, 3},
        {69, "Pots/Hats/coconutUmbrella.vxb", 35, 0},
        {75, "Pots/pan.vxb", 32, 3},
        {86, "brain.vxn", 57, 0},
        {88, "Pots/horseHat.vxb", 37, 0},
        {98, "Pots/pot.vxb", 36, 0},
        {104, "laserModel.vxb", 11, 6},
        {105, "floor700.vxb", 63, 1},
        {109, "starSky.vxb", 134, 0},
        {8, "jetcross.vxb", -1, 0},
        {65, "brvText.vxb", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(file_of(c.slot), c.file);
        const FakeBuffer* b = buffer(global.MODEL[static_cast<size_t>(c.slot)]);
        // Fatal, since the lines below read through b.
        ASSERT_NE(b, nullptr);
        if (c.sprite < 0) {
            EXPECT_EQ(global.MODEL_TEXTURE[static_cast<size_t>(c.slot)], -1);
            EXPECT_EQ(float_at(b->bytes, 24), 0.0f);  // stored coordinates
        } else {
            // The fake page number is sprite * 100 + frame, so corn's 58 and 1 must give 5801.
            EXPECT_EQ(global.MODEL_TEXTURE[static_cast<size_t>(c.slot)], page(c.sprite, c.frame));
            EXPECT_EQ(frame_of(*b), std::make_pair(c.sprite, c.frame));
        }
    }
    // Slot 86 comes from a .vxn file, so its buffer must use the format with the extra vector.
    EXPECT_EQ(buffer(global.MODEL[86])->format, global.normalFormat);

    // With every file present only slots 33 and 76 stay empty, and nothing is reported missing.
    ASSERT_EQ(global.MODEL.size(), 110u);
    for (int slot = 0; slot < 110; ++slot)
        EXPECT_EQ(global.MODEL[static_cast<size_t>(slot)] == -1, slot == 33 || slot == 76) << "slot " << slot;
    // reads also records names the source refused, so a request outside the models folder would
    // show up here.
    for (const std::string& name : reads) EXPECT_EQ(name.rfind("models/", 0), 0u) << name;
    EXPECT_EQ(log_count("missing"), 0);
    EXPECT_EQ(log_count("Models loaded at "), 1);

    // The light table and the textures taken from sprites.
    ASSERT_EQ(global.HDRI.size(), 201u);
    // Slots 0 to 200 inclusive; all but 45, 47 and 68 must stay at 0.
    for (int slot = 0; slot <= 200; ++slot) {
        const double expected = slot == 45 || slot == 47 ? 0.6 : slot == 68 ? 0.5 : 0.0;
        EXPECT_DOUBLE_EQ(global.HDRI[static_cast<size_t>(slot)], expected) << "slot " << slot;
    }
    ASSERT_EQ(global.skyboxTex.size(), 24u);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(global.skyboxTex[static_cast<size_t>(i)], page(16, i));
    EXPECT_EQ(global.shieldRingTex, (std::vector<int>{page(65, 0), page(65, 1)}));
    EXPECT_EQ(global.TEXTURE[54], page(109, 0));
}

TEST_F(ModelCatalogue, FrameSetsHoldEveryFrameAndTheSlotKeepsTheLast) {
    // None of these counts is the default 24, so a set sized from anything but its own sprite
    // fails.
    frame_counts = {{121, 22}, {123, 20}, {125, 6}, {118, 5}};
    init_models();
    struct Case {
        const std::vector<int>* set;
        int slot;
        const char* file;
        int sprite, frames;
    };
    const Case cases[] = {
        {&global.jetFrameModel, 36, "jet.vxb", 121, 22},
        {&global.flameBallFrameModel, 84, "flameBall.vxb", 121, 22},
        {&global.sparksCylinderFrameModel, 37, "sparksCylinder.vxb", 123, 20},
        {&global.bonusIconModel, 56, "bonusIcon.vxb", 125, 6},
        {&global.flatRingModel, 50, "flatRing.vxb", 118, 5},
    };
    // Shared by all the sets, so it also catches a buffer reused between two of them, such as the
    // jet and the flame ball, which use the same sprite.
    std::set<int> handles;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(c.set->size(), static_cast<size_t>(c.frames));
        for (int i = 0; i < c.frames; ++i) {
            const FakeBuffer* b = buffer((*c.set)[static_cast<size_t>(i)]);
            ASSERT_NE(b, nullptr) << "frame " << i;
            EXPECT_EQ(frame_of(*b), std::make_pair(c.sprite, i));
            EXPECT_TRUE(handles.insert((*c.set)[static_cast<size_t>(i)]).second) << "a buffer shared by two frames";
        }
        // The slot and its texture both belong to the last frame: for the jet that is frame 21,
        // page 12121.
        EXPECT_EQ(global.MODEL[static_cast<size_t>(c.slot)], c.set->back());
        EXPECT_EQ(file_of(c.slot), c.file);
        EXPECT_EQ(global.MODEL_TEXTURE[static_cast<size_t>(c.slot)], page(c.sprite, c.frames - 1));
    }
    // Each file of a set is read once, however many frames it has.
    EXPECT_EQ(std::count(names.begin(), names.end(), "jet.vxb"), 1);
}

TEST_F(ModelCatalogue, MissingAndCutFilesAreReportedOncePerFile) {
    any_file = nullptr;  // only a ragged moon: one triangle and 20 bytes
    // One 36-byte-per-vertex triangle is 108 bytes, so 128 bytes leave a remainder of 20 that the
    // loader must drop.
    files["models/moon.vxb"] = Bytes(108 + 20, 0);
    default_frames = 22;
    init_models();
    for (int slot = 0; slot < 110; ++slot) {
        // Slot 95 holds the cut moon, and 99 is generated in code, so it needs no file.
        const bool loaded = slot == 99 || slot == 21 || slot == 22 || slot == 95;
        EXPECT_EQ(global.MODEL[static_cast<size_t>(slot)] != -1, loaded) << "slot " << slot;
    }
    EXPECT_EQ(buffer(global.MODEL[95])->bytes.size(), 108u);
    EXPECT_EQ(log_count("moon.vxb is not whole triangles: 20 bytes cut"), 1);
    // Its sprite has 22 frames here, yet the missing file is reported once and not per frame.
    EXPECT_EQ(log_count("Model file missing: jet.vxb"), 1);
    EXPECT_EQ(log_count("Model file missing: Pots/pan.vxb"), 1);
    EXPECT_EQ(log_count("Models loaded at "), 1);
}

// The grid's vertices as floats: x, y, z, normal x, y, z.
std::vector<std::array<float, 6>> grid_vertices(const Bytes& b) {
    // 24 bytes a vertex: six floats, with no texture coordinates or colour.
    std::vector<std::array<float, 6>> out(b.size() / 24);
    for (size_t k = 0; k < out.size(); ++k)
        for (size_t f = 0; f < 6; ++f) out[k][f] = float_at(b, k * 24 + f * 4);
    return out;
}

TEST_F(ModelCatalogue, SideTerrainGridOfSlot99) {
    const Bytes bytes = build_side_terrain();
    // 5 by 30 cells of 100 units, two triangles each, three corners per triangle: 900 vertices.
    ASSERT_EQ(bytes.size(), 900u * 24u);
    const auto v = grid_vertices(bytes);
    // From corner (0, 0) the next is at (100, 0) and the previous at (0, 100); the last vertex
    // points back the same way with -100.
    EXPECT_EQ(v.front(), (std::array<float, 6>{0, 0, 100, 0, 0, 100}));
    EXPECT_EQ(v.back(), (std::array<float, 6>{500, 3000, -100, 0, 0, -100}));

    // In every triangle, (z, normal x) steps to the next corner and (normal y, normal z) to
    // the previous one; the corners lie on the 100-unit grid over 500 x 3000.
    for (size_t t = 0; t < v.size(); t += 3)
        for (size_t k = 0; k < 3; ++k) {
            const auto& p = v[t + k];
            // The remainder wraps within the triangle, and adding 2 is the same as stepping back
            // one.
            const auto& next = v[t + (k + 1) % 3];
            const auto& prev = v[t + (k + 2) % 3];
            SCOPED_TRACE(testing::Message() << "vertex " << t + k);
            // Exact comparison works because all values are multiples of 100, which floats hold
            // without error.
            EXPECT_EQ(p[0] + p[2], next[0]);
            EXPECT_EQ(p[1] + p[3], next[1]);
            EXPECT_EQ(p[0] + p[4], prev[0]);
            EXPECT_EQ(p[1] + p[5], prev[1]);
            EXPECT_TRUE(p[0] >= 0 && p[0] <= 500 && p[1] >= 0 && p[1] <= 3000);
            EXPECT_EQ(std::fmod(p[0], 100.0f), 0.0f);
            EXPECT_EQ(std::fmod(p[1], 100.0f), 0.0f);
        }

    init_models();
    const FakeBuffer* b = buffer(global.MODEL[99]);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->format, gfx::FORMAT_TERRAIN);
    // The slot must hold the generated bytes unchanged, with no texture baked in.
    EXPECT_EQ(b->bytes, bytes);
    EXPECT_EQ(global.MODEL_TEXTURE[99], -1);
}

TEST_F(ModelCatalogue, IntensityTracksStopAtTheFirstMissingNumber) {
    // The fixture's any_file refuses names outside "models/", so it has to go before the tracks in
    // files can be found.
    any_file = nullptr;
    // Track 1 is present but empty and still counts; the gap at 2 ends the list, so track 3 must
    // not even be asked for.
    files = {{"track0.madness", {0, 128, 255}}, {"track1.madness", {}}, {"track3.madness", {9}}};
    init_madness();
    ASSERT_EQ(global.amad.size(), 2u);
    EXPECT_EQ(global.amad[0], (Bytes{0, 128, 255}));
    EXPECT_TRUE(global.amad[1].empty());
    EXPECT_EQ(std::count(reads.begin(), reads.end(), "track3.madness"), 0);

    // With track 0 gone the second load finds nothing and must also clear the two tracks from the
    // first.
    files.erase("track0.madness");
    init_madness();
    EXPECT_TRUE(global.amad.empty());
}

}  // namespace
