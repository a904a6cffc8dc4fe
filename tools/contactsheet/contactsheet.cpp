// brevonia-contactsheet ASSETS_DIR OUT_DIR
//
// Draws the generated art on the offscreen GL context so a person can look it over:
//   sprites_N.png  every sprite: frame 0 large, its further frames small, number, name,
//                  frame count and size
//   icons.png      every frame of each icon table (the sprites whose frames stand for the
//                  entries of a game table), in table order, each beside its entry's name
//   models.png     every model slot lit with the fixed-function look under the game's
//                  mirrored perspective (back faces culled, so a badly wound model shows
//                  holes), each cell labelled with its slot, file and texture
//   models.txt     slot, file, vertex count and bounds of every loaded model
//   log.txt        what the loader reported (missing or cut files)
// Exit status 1 when the context, the manifest or an output file cannot be made.

#include "core/globals.hpp"
#include "core/models.hpp"
#include "core/models_catalogue.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/io/files.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The three backs grow lighter from sheet to cell to frame, so the extent of a frame stays visible
// even where its picture is transparent.
constexpr int BACKGROUND = gfx::make_colour(24, 20, 36);
constexpr int CELL_BACK = gfx::make_colour(40, 36, 56);
constexpr int FRAME_BACK = gfx::make_colour(64, 60, 84);
constexpr int LABEL = gfx::make_colour(230, 230, 240);
constexpr int LABEL_DIM = gfx::make_colour(150, 150, 170);

// Stays -1 until main has loaded a font after gfx::init, and also when no font file is found; main
// then warns and goes on, since a sheet without labels is still of use.
int g_font = -1;

// The copy in the assets directory wins over the system's. The first path that exists decides the
// result, whatever gfx::font_add_ttf returns for it; -1 means neither file exists.
int load_label_font(const std::string& assets, int size) {
    for (const fs::path& p : {fs::path(assets) / "fonts" / "DejaVuSans-Bold.ttf",
                              fs::path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")})
        if (fs::exists(p)) return gfx::font_add_ttf(p.string(), size);
    return -1;
}

// Sets all the text state it depends on at each call, because begin_sheet and write_model_sheet
// reset the state between labels. Only the colour is put back, to white, so that a picture drawn
// next is not tinted by the label's colour. The font, alignment and alpha stay as set here.
void label(double x, double y, const std::string& text, int colour) {
    gfx::set_font(g_font);
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
    gfx::set_colour(colour);
    gfx::set_alpha(1);
    gfx::TextStyle style;
    // Labels carry names taken from data, so a '#' in one has to be drawn as a character and not
    // start a new line.
    style.hash_breaks = false;
    gfx::draw_text_styled(x, y, text, style);
    gfx::set_colour(gfx::WHITE);
}

// Starts drawing into a fresh surface with every state at its start value.
int begin_sheet(int w, int h) {
    const int s = gfx::surface_create(w, h);
    // No target has been changed at this point, so a caller that gets -1 can return without
    // calling end_sheet.
    if (s < 0) return -1;
    gfx::surface_set_target(s);
    gfx::reset_state();
    gfx::clear(BACKGROUND, 1);
    return s;
}

// Counterpart of begin_sheet: it ends drawing on the surface, saves it and frees it whether or not
// the save worked. The caller must not use the surface afterwards, and only has to pass the result
// on, as the error is already printed here.
bool end_sheet(int s, const fs::path& file) {
    // Drawing still queued has to reach the surface before the target changes and the pixels are
    // saved.
    gfx::flush();
    gfx::surface_reset_target();
    const bool ok = gfx::surface_save_png(s, file.string());
    gfx::surface_free(s);
    if (!ok) std::fprintf(stderr, "contactsheet: cannot write %s\n", file.string().c_str());
    return ok;
}

// --- sprites -----------------------------------------------------------------------------

constexpr int SPRITE_COLUMNS = 8, SPRITE_ROWS = 6;
// A full sheet is 2048 x 1416 pixels. Down a cell, the picture takes 6 to 166, the thumbnails 170
// to 192, and the two label lines start at 196 and 214, so a change to one height moves everything
// below it.
constexpr int SPRITE_CELL_W = 256, SPRITE_CELL_H = 236;
// Thumbnails stand THUMB + 2 = 24 pixels apart, so ten of them end at 6 + 9 * 24 + 22 = 244,
// inside the 256 pixel cell. More or larger ones need a wider cell.
constexpr int PICTURE_H = 160, THUMB = 22, MAX_THUMBS = 10;

// Sprite numbers have gaps, so each number from 0 up is probed until as many sprites are found as
// gfx::sprite_count reports. The result is in ascending order. The fixed limit ends the search if
// the count is never reached.
std::vector<int> sprite_numbers() {
    std::vector<int> out;
    for (int n = 0; n < 100000 && static_cast<int>(out.size()) < gfx::sprite_count(); ++n)
        if (gfx::sprite_exists(n)) out.push_back(n);
    return out;
}

// The frame fitted into the box (x, y, w, h), centred, never enlarged past 4 times.
void draw_frame_fitted(int sprite, int frame, double x, double y, double w, double h) {
    const gfx::Image img = gfx::sprite_image(sprite, frame);
    if (!img.valid()) return;
    // The tighter side decides. A 256 x 448 frame in the 244 x 160 picture box gets min(0.95,
    // 0.36, 4) = 0.36 and comes out about 91 x 160; a 16 x 16 frame could grow tenfold but stops
    // at 4, giving 64 x 64.
    const double s = std::min({w / img.width, h / img.height, 4.0});
    const double dw = img.width * s, dh = img.height * s;
    const double left = x + (w - dw) / 2, top = y + (h - dh) / 2;
    gfx::set_colour(FRAME_BACK);
    gfx::draw_rectangle(left, top, left + dw, top + dh, false);
    gfx::set_colour(gfx::WHITE);
    gfx::draw_image_stretched(img, left, top, dw, dh);
}

void draw_sprite_cell(int sprite, double x, double y) {
    gfx::set_colour(CELL_BACK);
    gfx::draw_rectangle(x + 2, y + 2, x + SPRITE_CELL_W - 2, y + SPRITE_CELL_H - 2, false);
    draw_frame_fitted(sprite, 0, x + 6, y + 6, SPRITE_CELL_W - 12, PICTURE_H);
    const int frames = gfx::sprite_frames(sprite);
    // Frame 0 is the large picture, so thumbnails start at frame 1 and f - 1 puts the first at the
    // left edge. A sprite of 22 frames shows frames 1 to 10 here, while the label below still
    // gives 22.
    for (int f = 1; f < std::min(frames, MAX_THUMBS + 1); ++f)
        draw_frame_fitted(sprite, f, x + 6 + (f - 1) * (THUMB + 2), y + 10 + PICTURE_H, THUMB, THUMB);
    label(x + 6, y + 14 + PICTURE_H + THUMB, std::to_string(sprite) + "  " + gfx::sprite_name(sprite), LABEL);
    label(x + 6, y + 32 + PICTURE_H + THUMB,
          std::to_string(frames) + (frames == 1 ? " frame  " : " frames  ") + std::to_string(gfx::sprite_width(sprite)) +
              "x" + std::to_string(gfx::sprite_height(sprite)),
          LABEL_DIM);
}

// With no sprites no sheet is written and the result is true. A surface that cannot be made ends
// the work at once, but a sheet that cannot be saved only marks the result and the next sheets are
// still drawn.
bool write_sprite_sheets(const fs::path& out) {
    const std::vector<int> sprites = sprite_numbers();
    const size_t per_sheet = SPRITE_COLUMNS * SPRITE_ROWS;
    bool ok = true;
    for (size_t first = 0, sheet = 0; first < sprites.size(); first += per_sheet, ++sheet) {
        const size_t count = std::min(per_sheet, sprites.size() - first);
        // Rounded up, so the last sheet is only as tall as its cells need: 20 sprites give (20 +
        // 7) / 8 = 3 rows.
        const int rows = static_cast<int>((count + SPRITE_COLUMNS - 1) / SPRITE_COLUMNS);
        const int s = begin_sheet(SPRITE_COLUMNS * SPRITE_CELL_W, rows * SPRITE_CELL_H);
        if (s < 0) return false;
        for (size_t k = first; k < std::min(sprites.size(), first + per_sheet); ++k) {
            const int cell = static_cast<int>(k - first);
            draw_sprite_cell(sprites[k], (cell % SPRITE_COLUMNS) * SPRITE_CELL_W, (cell / SPRITE_COLUMNS) * SPRITE_CELL_H);
        }
        // end_sheet stands left of && so that it runs, and frees its surface, even after an
        // earlier sheet has failed.
        ok = end_sheet(s, out / ("sprites_" + std::to_string(sheet) + ".png")) && ok;
    }
    std::printf("contactsheet: %zu sprites\n", sprites.size());
    return ok;
}

// --- icon tables -------------------------------------------------------------------------

constexpr int ICON_ROW = 150, ICON_PICTURE = 128, ICON_COLUMN_W = 560;

bool write_icon_sheet(const std::string& assets, const fs::path& out) {
    std::ifstream f(fs::path(assets) / "sprites.json");
    // With exceptions switched off, a file that is absent or malformed gives a discarded value,
    // which the next line turns into a plain failure.
    const nlohmann::json doc = nlohmann::json::parse(f, nullptr, false);
    if (doc.is_discarded() || !doc.contains("sprites")) return false;
    struct Row {
        int sprite, frame;
        std::string text;
    };
    std::vector<std::vector<Row>> columns;
    for (const nlohmann::json& j : doc["sprites"]) {
        // A "captions" array is what marks a sprite as an icon table; other sprites are passed
        // over without an error.
        if (!j.contains("captions") || !j["captions"].is_array() || !j.contains("name")) continue;
        const std::string name = j["name"].get<std::string>();
        const int sprite = gfx::sprite_find(name);
        if (sprite < 0) continue;
        std::vector<Row> col;
        for (size_t k = 0; k < j["captions"].size(); ++k)
            col.push_back({sprite, static_cast<int>(k), std::to_string(k) + "  " + j["captions"][k].get<std::string>()});
        // Frame -1 marks the heading row with the sprite's name. It goes in front, so entry k is
        // drawn in row k + 1.
        col.insert(col.begin(), {sprite, -1, name});
        columns.push_back(col);
    }
    // A manifest without icon tables is no failure; icons.png is just not written.
    if (columns.empty()) return true;
    size_t rows = 0;
    for (const auto& c : columns) rows = std::max(rows, c.size());
    // One column for each table, and the longest sets the height: 12 entries and the heading make
    // 13 rows, or 1950 pixels.
    const int s = begin_sheet(static_cast<int>(columns.size()) * ICON_COLUMN_W, static_cast<int>(rows) * ICON_ROW);
    if (s < 0) return false;
    for (size_t c = 0; c < columns.size(); ++c) {
        const double x = static_cast<double>(c) * ICON_COLUMN_W;
        for (size_t r = 0; r < columns[c].size(); ++r) {
            const Row& row = columns[c][r];
            const double y = static_cast<double>(r) * ICON_ROW;
            if (row.frame < 0) {
                label(x + 10, y + 60, row.text, LABEL);
                continue;
            }
            gfx::set_colour(CELL_BACK);
            gfx::draw_rectangle(x + 2, y + 2, x + ICON_COLUMN_W - 2, y + ICON_ROW - 2, false);
            draw_frame_fitted(row.sprite, row.frame, x + 10, y + 11, ICON_PICTURE, ICON_PICTURE);
            label(x + ICON_PICTURE + 30, y + ICON_ROW / 2 - 8, row.text, LABEL);
        }
    }
    return end_sheet(s, out / "icons.png");
}

// --- models ------------------------------------------------------------------------------

constexpr int MODEL_COLUMNS = 10;
constexpr int MODEL_CELL = 256, MODEL_LABEL_H = 40;

struct Bounds {
    // Starting inside out lets the first vertex replace both corners. A buffer without vertices
    // keeps lo above hi.
    gfx::Vec3 lo{1e30f}, hi{-1e30f};
    int vertices = 0;
};

// What each buffer holds, seen on its way to the drawing layer.
std::map<int, Bounds> g_bounds;

// Wraps the default source so that each buffer's bounds are noted under its id as it is created.
// It must be installed before init_models, because the vertex bytes are seen only on that way
// through.
ModelSource recording_source() {
    ModelSource s = default_model_source();
    // The original function is copied out first; the wrapper that replaces it holds this copy and
    // calls it, not itself.
    auto make = s.create_buffer;
    s.create_buffer = [make](int format, const std::vector<std::uint8_t>& bytes) {
        const int id = make(format, bytes);
        const gfx::VertexFormat* f = gfx::format(format);
        // The id is passed on unchanged, but without bounds: render_model then leaves the cell
        // blank and write_model_sheet lists the slot as empty.
        if (id < 0 || !f || f->stride <= 0) return id;
        Bounds b;
        // Steps over whole vertices only, taking the first three floats of each as its position.
        // With a stride of 24, 100 bytes give 4 vertices and the last 4 bytes are ignored.
        for (size_t at = 0; at + static_cast<size_t>(f->stride) <= bytes.size(); at += static_cast<size_t>(f->stride)) {
            float p[3];
            std::memcpy(p, bytes.data() + at, sizeof p);
            const gfx::Vec3 v(p[0], p[1], p[2]);
            b.lo = glm::min(b.lo, v);
            b.hi = glm::max(b.hi, v);
            ++b.vertices;
        }
        g_bounds[id] = b;
        return id;
    };
    return s;
}

// The defaults are what the sheet shows for a slot that none of the catalogue's tables mentions.
struct SlotInfo {
    std::string file = "-";
    std::string texture = "none";
};

std::map<int, SlotInfo> slot_infos() {
    std::map<int, SlotInfo> out;
    auto tex = [](int sprite, int frame) {
        return sprite == models::NO_SPRITE ? std::string("none") : std::to_string(sprite) + "/" + std::to_string(frame);
    };
    // Later entries overwrite earlier ones, so a slot found in both tables is labelled from the
    // frame sets, and the terrain slot has the last word.
    for (const models::SlotFile& f : models::SLOT_FILES) out[f.slot] = {f.file, tex(f.sprite, f.frame)};
    for (const models::FrameSetFile& f : models::FRAME_SET_FILES) out[f.slot] = {f.file, std::to_string(f.sprite) + "/last"};
    out[models::TERRAIN_SLOT] = {"side-terrain grid", "none"};
    return out;
}

// Renders one slot into the cell surface: looking along +y from behind, above and to the
// side, far enough back for the whole model to fit.
void render_model(int cell, int slot) {
    gfx::surface_set_target(cell);
    gfx::reset_state();
    gfx::clear(CELL_BACK, 1);
    const int buffer = global.MODEL[static_cast<size_t>(slot)];
    auto it = g_bounds.find(buffer);
    if (buffer >= 0 && it != g_bounds.end()) {
        const Bounds& b = it->second;
        const gfx::Vec3 centre = (b.lo + b.hi) * 0.5f;
        // Half the box's diagonal is the radius of a sphere round the whole model, so the fit
        // holds from any viewing direction. The minimum of 1 keeps the camera off the centre when
        // the model is a single point.
        const float radius = std::max(glm::length(b.hi - b.lo) * 0.5f, 1.0f);
        const double fov = 40;
        // The sine, not the tangent, makes the view cone touch the sphere. A radius of 10 gives 10
        // / sin 20° = 29.2, and the 5 percent margin makes it 30.7.
        const float dist = radius / static_cast<float>(std::sin(fov * 0.5 * M_PI / 180)) * 1.05f;
        const gfx::Vec3 dir = glm::normalize(gfx::Vec3(0.45f, 1.0f, -0.55f));
        // Near and far lie one and a half radii either side of the centre, about 15.7 and 45.7 for
        // a radius of 10. The lower limit on near matters only with a much wider fov, where the
        // difference could reach zero or less.
        gfx::set_perspective(centre - dir * dist, centre, {0, 0, 1}, fov, 1.0, std::max(dist - radius * 1.5f, dist * 0.01f),
                             dist + radius * 1.5f);
        gfx::set_world(gfx::Mat4(1));
        gfx::set_depth_test(true);
        gfx::set_depth_write(true);
        // The side-terrain grid's z is no height (its shader finds the heights), so it has
        // no front side to keep.
        gfx::set_cull(slot == models::TERRAIN_SLOT ? gfx::Cull::none : gfx::Cull::counter_clockwise);
        // Depth writing is on, so nearly transparent texels must be dropped or they would hide
        // what lies behind them.
        gfx::set_alpha_test(true);
        gfx::set_alpha_test_ref(8);
        gfx::set_lighting(true);
        gfx::set_ambient(gfx::make_colour(90, 90, 100));
        gfx::set_light_directional(0, 0.35, 0.55, -0.75, gfx::make_colour(230, 230, 220));
        gfx::set_light_enable(0, true);
        gfx::draw_vertex_buffer(buffer, global.MODEL_TEXTURE[static_cast<size_t>(slot)]);
        gfx::flush();
    }
    gfx::surface_reset_target();
}

bool write_model_sheet(const fs::path& out) {
    const std::map<int, SlotInfo> infos = slot_infos();
    const int rows = (models::SLOT_COUNT + MODEL_COLUMNS - 1) / MODEL_COLUMNS;
    // One surface serves all slots in turn; render_model clears it each time. It is 40 pixels
    // shorter than the cell to leave room for two label lines.
    const int cell = gfx::surface_create(MODEL_CELL, MODEL_CELL - MODEL_LABEL_H);
    if (cell < 0) return false;
    std::ofstream text(out / "models.txt");
    int loaded = 0;

    const int sheet = begin_sheet(MODEL_COLUMNS * MODEL_CELL, rows * MODEL_CELL);
    if (sheet < 0) return false;
    for (int slot = 0; slot < models::SLOT_COUNT; ++slot) {
        render_model(cell, slot);  // pushes and pops its own target
        const double x = (slot % MODEL_COLUMNS) * MODEL_CELL, y = (slot / MODEL_COLUMNS) * MODEL_CELL;
        // render_model leaves its perspective, lighting, culling and depth test set, which must
        // not apply to the flat drawing on the sheet.
        gfx::reset_state();
        gfx::draw_surface(cell, x + 2, y + 2);
        auto info = infos.find(slot);
        const SlotInfo si = info == infos.end() ? SlotInfo{} : info->second;
        const int buffer = global.MODEL[static_cast<size_t>(slot)];
        // Both conditions are needed: an id without recorded bounds counts as empty, and the
        // g_bounds[buffer] lookups below then never add an entry.
        const bool has = buffer >= 0 && g_bounds.count(buffer);
        label(x + 6, y + MODEL_CELL - MODEL_LABEL_H + 4, std::to_string(slot) + "  " + si.file, has ? LABEL : LABEL_DIM);
        label(x + 6, y + MODEL_CELL - MODEL_LABEL_H + 21,
              has ? "tex " + si.texture + "  " + std::to_string(g_bounds[buffer].vertices) + " v" : "empty", LABEL_DIM);
        if (has) {
            const Bounds& b = g_bounds[buffer];
            char line[256];
            std::snprintf(line, sizeof line, "%3d %-32s %7d vertices  x %.0f..%.0f  y %.0f..%.0f  z %.0f..%.0f\n", slot,
                          si.file.c_str(), b.vertices, b.lo.x, b.hi.x, b.lo.y, b.hi.y, b.lo.z, b.hi.z);
            text << line;
            ++loaded;
        } else {
            text << slot << " " << si.file << " empty\n";
        }
    }
    gfx::surface_free(cell);
    std::printf("contactsheet: %d of %d model slots loaded\n", loaded, models::SLOT_COUNT);
    // end_sheet comes first so the picture is saved whatever the state of the text file. A stream
    // that could not be opened stays in its failed state, so good() reports that too.
    return end_sheet(sheet, out / "models.png") && text.good();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string assets = argv[1];
    const fs::path out = argv[2];
    std::error_code ec;
    fs::create_directories(out, ec);
    // The directory itself is checked instead of ec or the return value, as create_directories
    // returns false when the directory already exists.
    if (!fs::is_directory(out)) {
        std::fprintf(stderr, "contactsheet: cannot make %s\n", out.string().c_str());
        return 1;
    }
    // The last argument 0 keeps a value already in the environment. It has to be set before
    // gfx::init to have an effect.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // headless unless told otherwise
    // Removes the log of an earlier run, so an old report is not taken for this one; that there
    // may be none is why ec is ignored.
    fs::remove(out / "log.txt", ec);
    io::set_data_dir(out.string());
    io::set_assets_dir(assets);

    gfx::InitOptions opt;
    opt.offscreen = true;
    opt.vsync = false;
    // The size matters little, since the sheets are drawn on surfaces of their own.
    opt.width = 256;
    opt.height = 256;
    if (!gfx::init(opt)) {
        std::fprintf(stderr, "contactsheet: no GL context: %s\n", gfx::last_error().c_str());
        return 1;
    }
    std::printf("contactsheet: %s\n", gfx::renderer_name().c_str());
    if (!gfx::load_sprite_manifest(assets)) {
        std::fprintf(stderr, "contactsheet: cannot read %s/sprites.json\n", assets.c_str());
        gfx::shutdown();
        return 1;
    }
    g_font = load_label_font(assets, 13);
    if (g_font < 0) std::fprintf(stderr, "contactsheet: no label font; cells are unlabelled\n");

    set_model_source(recording_source());
    init_models();

    // Each result gets its own variable, so a failure in one sheet does not keep the others from
    // being written, as chaining the calls with && would.
    const bool sprites_ok = write_sprite_sheets(out);
    const bool icons_ok = write_icon_sheet(assets, out);
    const bool models_ok = write_model_sheet(out);
    const bool ok = sprites_ok && icons_ok && models_ok;
    gfx::shutdown();
    std::printf("contactsheet: %s\n", ok ? ("wrote " + out.string()).c_str() : "failed");
    return ok ? 0 : 1;
}
