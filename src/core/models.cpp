/*
 * Fills the global model tables: a slot gets a vertex buffer id and, if it names a sprite, a
 * texture page. init_models sets the formats, resets the tables to -1, then sends the slot list
 * and the frame sets through load_slot, which reads the file, maps its texture coordinates and
 * makes the buffer. init_model takes the same path without a cache and relies on those formats and
 * table sizes. Files, frames and buffers are reached through the one installed source, so
 * set_model_source has to run before loading.
 */
#include "core/models.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/models_catalogue.hpp"
#include "core/telemetry.hpp"
#include "platform/gfx/mesh.hpp"
#include "platform/sys/clock.hpp"

#include <cstring>
#include <map>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr size_t UV_OFFSET = 24;  // texture u, v: the two floats at byte 24 of both formats
constexpr int SIDE_TERRAIN_FORMAT = gfx::FORMAT_TERRAIN;

ModelSource g_source;  // empty until register_models installs the game's source

// The files read during one init_models (already cut to whole triangles), so a file used by
// several slots or frames is read once and a missing or cut file is reported once.
using FileCache = std::map<std::string, std::optional<Bytes>>;

// With a cache, a missing file is stored as an empty result too, so later slots that name it
// neither read nor log again. Callers get their own copy of the bytes and may change it.
std::optional<Bytes> read_model_file(const std::string& file, FileCache* cache) {
    if (cache) {
        auto it = cache->find(file);
        if (it != cache->end()) return it->second;
    }
    if (!model_source().read) return std::nullopt;
    std::optional<Bytes> bytes = model_source().read("models/" + file);
    if (!bytes) {
        log("Model file missing: " + file);
    } else {
        const size_t triangle = 3 * static_cast<size_t>(models::vertex_size_of(file));
        // Integer division drops the remainder: 250 bytes of 36-byte vertices give 250 / 108 = 2
        // triangles, so 216 bytes stay and 34 are cut.
        const size_t whole = bytes->size() / triangle * triangle;
        if (whole != bytes->size()) {
            log("Model file " + file + " is not whole triangles: " + std::to_string(bytes->size() - whole) +
                " bytes cut");
            bytes->resize(whole);
        }
    }
    if (cache) (*cache)[file] = bytes;
    return bytes;
}

float get_f32(const Bytes& b, size_t at) {
    float f;
    std::memcpy(&f, b.data() + at, 4);
    return f;
}

void put_f32(Bytes& b, size_t at, float f) { std::memcpy(b.data() + at, &f, 4); }

// Maps each vertex's 0..1 coordinates linearly onto the frame's rectangle: with left 0.25 and
// right 0.5, u = 0.5 becomes 0.375. It must run once per copy, since a second pass would map the
// already mapped values again.
void bake_uvs(Bytes& bytes, size_t vertex_size, const ModelSource::FrameTexture& t) {
    for (size_t at = 0; at + vertex_size <= bytes.size(); at += vertex_size) {
        const float u = get_f32(bytes, at + UV_OFFSET), v = get_f32(bytes, at + UV_OFFSET + 4);
        put_f32(bytes, at + UV_OFFSET, t.left + (t.right - t.left) * u);
        put_f32(bytes, at + UV_OFFSET + 4, t.top + (t.bottom - t.top) * v);
    }
}

// Makes the static vertex buffer (the drawing layer keeps its own copy of the bytes for a
// context loss, so ours go when this returns); -1 for no vertices.
int make_buffer(int format, const Bytes& bytes, const std::string& what) {
    if (bytes.empty() || !model_source().create_buffer) return -1;
    const int id = model_source().create_buffer(format, bytes);
    if (id < 0) log("Model buffer could not be made: " + what);
    return id;
}

void load_slot(int slot, const std::string& file, int sprite, int frame, FileCache* cache) {
    if (slot < 0 || slot >= static_cast<int>(global.MODEL.size())) {
        log("Model slot out of range: " + std::to_string(slot) + " (" + file + ")");
        return;
    }
    // Emptied before the read, so that a failed read leaves -1 and not the id of an earlier load.
    global.MODEL[slot] = -1;
    global.MODEL_TEXTURE[slot] = -1;
    std::optional<Bytes> read = read_model_file(file, cache);
    if (!read) return;
    Bytes bytes = std::move(*read);

    const size_t vertex_size = static_cast<size_t>(models::vertex_size_of(file));
    const int format = vertex_size == 44 ? global.normalFormat : global.commonFormat;

    if (sprite != models::NO_SPRITE) {
        std::optional<ModelSource::FrameTexture> t;
        if (model_source().frame) t = model_source().frame(sprite, frame);
        // Without a usable page the coordinates stay as the file has them and the buffer is still
        // made, so the model is kept, untextured.
        if (t && t->texture >= 0) {
            bake_uvs(bytes, vertex_size, *t);
            global.MODEL_TEXTURE[slot] = t->texture;
        } else {
            log("Model texture missing: sprite " + std::to_string(sprite) + " frame " + std::to_string(frame) +
                " for " + file);
        }
    }
    global.MODEL[slot] = make_buffer(format, bytes, file);
}

std::vector<int>& frame_set(models::FrameSet set) {
    switch (set) {
        case models::FrameSet::jet: return global.jetFrameModel;
        case models::FrameSet::flame_ball: return global.flameBallFrameModel;
        case models::FrameSet::sparks_cylinder: return global.sparksCylinderFrameModel;
        case models::FrameSet::bonus_icon: return global.bonusIconModel;
        case models::FrameSet::flat_ring: break;
    }
    return global.flatRingModel;
}

// Builds, for each set, a list of buffer ids indexed by sprite frame. The set's slot is only a
// stepping stone: each frame overwrites it, and it ends up with the last frame's buffer.
void load_frame_sets(FileCache& cache) {
    // Sets that share a sprite load frame by frame in turn (jet, then flame ball).
    for (size_t k = 0; k < std::size(models::FRAME_SET_FILES);) {
        // Only neighbouring rows are grouped, so rows that share a sprite must stay together in
        // the table. Two such rows with three frames load as A0, B0, A1, B1, A2, B2.
        size_t end = k + 1;
        while (end < std::size(models::FRAME_SET_FILES) &&
               models::FRAME_SET_FILES[end].sprite == models::FRAME_SET_FILES[k].sprite)
            ++end;
        const int sprite = models::FRAME_SET_FILES[k].sprite;
        const int frames = model_source().frame_count ? model_source().frame_count(sprite) : 0;
        if (frames <= 0) log("Model set sprite missing: " + std::to_string(sprite));
        for (int i = 0; i < frames; ++i)
            for (size_t s = k; s < end; ++s) {
                const models::FrameSetFile& f = models::FRAME_SET_FILES[s];
                load_slot(f.slot, f.file, sprite, i, &cache);
                // A failed load pushes -1, which keeps entry i in step with sprite frame i.
                frame_set(f.set).push_back(global.MODEL[f.slot]);
            }
        k = end;
    }
}

int frame_texture(int sprite, int frame) {
    if (!model_source().frame) return -1;
    std::optional<ModelSource::FrameTexture> t = model_source().frame(sprite, frame);
    return t ? t->texture : -1;
}

// Keeps page ids without their rectangles. A frame that is not found still takes its place as -1,
// so skyboxTex[i] stays frame i.
void load_other_textures() {
    const int skybox_frames = model_source().frame_count ? model_source().frame_count(spr::sSkybox) : 0;
    for (int i = 0; i < skybox_frames; ++i) global.skyboxTex.push_back(frame_texture(spr::sSkybox, i));
    global.shieldRingTex = {frame_texture(spr::sChargeIcons, 0), frame_texture(spr::sChargeIcons, 1)};
    global.TEXTURE.assign(models::TEXTURE_COUNT, -1);
    global.TEXTURE[54] = frame_texture(spr::sHaloStrip, 0);
    global.TEXTURE[9] = frame_texture(spr::sLabGlassTex, 0);
    global.TEXTURE[15] = frame_texture(spr::sFloor63, 0);
    global.TEXTURE[16] = frame_texture(spr::sFloor62, 0);
}

}  // namespace

void set_model_source(ModelSource source) { g_source = std::move(source); }

const ModelSource& model_source() { return g_source; }

// Lays out two triangles per cell, column by column, without sharing vertices. The six floats of a
// vertex have to fill TERRAIN_VERTEX_SIZE exactly, because the buffer is sized beforehand from
// that constant.
std::vector<std::uint8_t> build_side_terrain() {
    // Per vertex: its corner, its z and its normal. (z, normal x) is the step to the next
    // corner of its triangle and (normal y, normal z) the step to the previous one, which
    // the terrain shader uses to find the triangle's other corners in its height field.
    struct Corner {
        int dx, dy;
        float z, nx, ny, nz;
    };
    // In the first corner, (0,0), z 100 and normal x 0 are the step (100, 0) to (1,0); its last
    // two values are the step (0, 100) to (0,1). The 100s are the cell size written out, so a
    // change of TERRAIN_CELL has to be carried into them.
    static constexpr Corner CELL[6] = {
        {0, 0, 100, 0, 0, 100},     {1, 0, -100, 100, -100, 0}, {0, 1, 0, -100, 100, -100},
        {0, 1, 100, -100, 100, 0},  {1, 0, 0, 100, -100, 100},  {1, 1, -100, 0, 0, -100},
    };
    Bytes out(static_cast<size_t>(models::TERRAIN_COLUMNS) * models::TERRAIN_ROWS * 6 *
              models::TERRAIN_VERTEX_SIZE);
    size_t at = 0;
    for (int i = 0; i < models::TERRAIN_COLUMNS; ++i)
        for (int j = 0; j < models::TERRAIN_ROWS; ++j)
            for (const Corner& c : CELL) {
                const float v[6] = {static_cast<float>(models::TERRAIN_CELL * (i + c.dx)),
                                    static_cast<float>(models::TERRAIN_CELL * (j + c.dy)), c.z, c.nx, c.ny, c.nz};
                for (float f : v) put_f32(out, at, f), at += 4;
            }
    return out;
}

void init_model(int slot, const std::string& file) { load_slot(slot, file, models::NO_SPRITE, 0, nullptr); }

void init_model(int slot, const std::string& file, int sprite, int frame) {
    load_slot(slot, file, sprite, frame, nullptr);
}

void init_models() {
    global.commonFormat = gfx::FORMAT_COMMON;
    global.normalFormat = gfx::FORMAT_NORMAL;
    global.textureOnlyFormat = gfx::FORMAT_TEXTURE_ONLY;
    global.textureColor2dFormat = gfx::FORMAT_TEXTURE_COLOUR_2D;
    global.colorFormat = gfx::FORMAT_COLOUR;

    global.MODEL.assign(models::SLOT_COUNT, -1);
    global.MODEL_TEXTURE.assign(models::SLOT_COUNT, -1);
    // load_frame_sets appends, so without this a second run would put the new ids behind the old
    // ones.
    for (auto* set : {&global.jetFrameModel, &global.flameBallFrameModel, &global.sparksCylinderFrameModel,
                      &global.bonusIconModel, &global.flatRingModel})
        set->clear();
    global.skyboxTex.clear();
    if (!model_source().read) log("Models: no asset source, every slot stays empty");

    FileCache cache;
    for (const models::SlotFile& f : models::SLOT_FILES) load_slot(f.slot, f.file, f.sprite, f.frame, &cache);
    load_frame_sets(cache);

    global.MODEL[models::TERRAIN_SLOT] =
        make_buffer(SIDE_TERRAIN_FORMAT, build_side_terrain(), "side-terrain grid");

    global.HDRI.assign(models::HDRI_COUNT, 0.0);
    global.HDRI[45] = 0.6;
    global.HDRI[47] = 0.6;
    global.HDRI[68] = 0.5;

    load_other_textures();
    log("Models loaded at " + std::to_string(sys::timer_micros()));
}

void init_madness() {
    global.amad.clear();
    if (!model_source().read) return;
    // Numbering has to be unbroken: with track0, track1 and track3 present, the loop ends at 2 and
    // track3 is not loaded. An empty read is the sole way out, so a source must give one for a
    // missing name.
    for (int n = 0;; ++n) {
        std::optional<Bytes> bytes = model_source().read("track" + std::to_string(n) + ".madness");
        if (!bytes) break;
        global.amad.push_back(std::move(*bytes));
    }
}

