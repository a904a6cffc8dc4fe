// One model file into one slot: the vertex size chosen by the name, the texture
// coordinates moved onto the sprite frame's rectangle, and files that are missing or cut.

#include "fake_source.hpp"

#include "core/models.hpp"

namespace {

const std::vector<Vertex> TRIANGLE = {
    {.x = 1, .y = 2, .z = 3, .u = 0, .v = 0},
    {.x = 4, .y = 5, .z = 6, .u = 1, .v = 1},
    {.x = 7, .y = 8, .z = 9, .u = 0.5f, .v = 0.25f},
};

using ModelLoad = ModelTest;

TEST_F(ModelLoad, VertexSizeFollowsTheLastFourCharactersOfTheName) {
    init_models();  // defines the formats
    struct Case {
        const char* file;
        size_t bytes;
        bool normal_format;
        size_t kept;  // bytes in the buffer
    };
    const Case cases[] = {
        {"brain.vxn", 132, true, 132},        // one triangle of 44-byte vertices
        {"brain.vxb", 132, false, 108},       // the same bytes read as 36-byte vertices
        {"shinyCorn.vxn", 216, true, 132},    // six 36-byte vertices are not whole 44-byte triangles
        {"corn.vxb", 216, false, 216},
        {"a.vxn.vxb", 108, false, 108},
        {"avxn", 108, false, 108},
    };
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        files["models/" + std::string(c.file)] = Bytes(c.bytes, 0);
        init_model(slot, c.file);
        const FakeBuffer* b = buffer(global.MODEL[slot]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->format, c.normal_format ? global.normalFormat : global.commonFormat);
        EXPECT_EQ(b->bytes.size(), c.kept);
        ++slot;
    }
    EXPECT_EQ(global.normalFormat, gfx::FORMAT_NORMAL);
    EXPECT_EQ(global.commonFormat, gfx::FORMAT_COMMON);
}

TEST_F(ModelLoad, TextureCoordinatesAreBakedOntoTheFramesRectangle) {
    init_models();
    default_frames = 1;
    for (int size : {36, 44}) {
        SCOPED_TRACE(size);
        const std::string file = size == 44 ? "brain.vxn" : "pine.vxb";
        const Bytes stored = vertices(TRIANGLE, size);
        files["models/" + file] = stored;
        // The frame covers the middle half of the page's lower half.
        ModelSource s = model_source();
        s.frame = [](int, int) -> std::optional<ModelSource::FrameTexture> {
            return ModelSource::FrameTexture{7, 0.25f, 0.5f, 0.75f, 1.0f};
        };
        set_model_source(s);

        init_model(3, file, 39, 0);
        EXPECT_EQ(global.MODEL_TEXTURE[3], 7);
        const FakeBuffer* b = buffer(global.MODEL[3]);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->bytes.size(), stored.size());
        const float expected[3][2] = {{0.25f, 0.5f}, {0.75f, 1.0f}, {0.5f, 0.625f}};
        for (size_t k = 0; k < 3; ++k) {
            const size_t at = k * static_cast<size_t>(size);
            EXPECT_FLOAT_EQ(float_at(b->bytes, at + 24), expected[k][0]) << "vertex " << k;
            EXPECT_FLOAT_EQ(float_at(b->bytes, at + 28), expected[k][1]) << "vertex " << k;
            // Everything but the texture coordinates stays as stored.
            Bytes was(stored.begin() + at, stored.begin() + at + size), now(b->bytes.begin() + at, b->bytes.begin() + at + size);
            std::fill(was.begin() + 24, was.begin() + 32, 0);
            std::fill(now.begin() + 24, now.begin() + 32, 0);
            EXPECT_EQ(now, was) << "vertex " << k;
        }

        // Without a sprite the coordinates stay as stored and the slot has no texture.
        init_model(4, file);
        EXPECT_EQ(global.MODEL_TEXTURE[4], -1);
        ASSERT_NE(buffer(global.MODEL[4]), nullptr);
        EXPECT_EQ(buffer(global.MODEL[4])->bytes, stored);
    }
}

TEST_F(ModelLoad, MissingAndCutFilesAreLoggedAndLoadWholeTrianglesOnly) {
    init_models();
    default_frames = 1;
    struct Case {
        const char* file;
        int bytes;        // -1: no such file
        int kept;         // bytes in the buffer; 0: the slot stays empty
        const char* log;  // a part of the log line it causes
    };
    const Case cases[] = {
        {"gone.vxb", -1, 0, "Model file missing: gone.vxb"},
        {"four.vxb", 4 * 36, 108, "four.vxb is not whole triangles: 36 bytes cut"},
        {"ragged.vxb", 6 * 36 + 5, 216, "ragged.vxb is not whole triangles: 5 bytes cut"},
        {"crumb.vxb", 50, 0, "crumb.vxb is not whole triangles: 50 bytes cut"},
        {"crumb.vxn", 131, 0, "crumb.vxn is not whole triangles: 131 bytes cut"},
        {"empty.vxb", 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.bytes >= 0) files["models/" + std::string(c.file)] = Bytes(static_cast<size_t>(c.bytes), 0);
        // The slot held a model before: what it had must not stay behind.
        global.MODEL[5] = 1234;
        global.MODEL_TEXTURE[5] = 1234;
        init_model(5, c.file, 41, 0);
        if (c.kept == 0) {
            EXPECT_EQ(global.MODEL[5], -1);
        } else {
            ASSERT_NE(buffer(global.MODEL[5]), nullptr);
            EXPECT_EQ(buffer(global.MODEL[5])->bytes.size(), static_cast<size_t>(c.kept));
        }
        if (c.bytes < 0) {
            EXPECT_EQ(global.MODEL_TEXTURE[5], -1);
        }
        if (c.log) {
            EXPECT_EQ(log_count(c.log), 1);
        }
    }
    // A slot outside the table is refused, not written.
    files["models/pine.vxb"] = vertices(TRIANGLE, 36);
    init_model(110, "pine.vxb");
    init_model(-1, "pine.vxb");
    EXPECT_EQ(global.MODEL.size(), 110u);
    EXPECT_EQ(log_count("Model slot out of range"), 2);
}

}  // namespace
