// The sprite manifest and the sprite queries.

#include "platform/io/files.hpp"
#include "platform/gfx/internal.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <sstream>

namespace gfx {

namespace detail {

namespace {

using nlohmann::json;


bool int_field(const json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    long long v = it->get<long long>();
    if (v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

bool parse_frame(const json& j, Frame& f) {
    if (!j.is_object() || !int_field(j, "page", f.page) || !int_field(j, "x", f.x) ||
        !int_field(j, "y", f.y) || !int_field(j, "w", f.w) || !int_field(j, "h", f.h))
        return false;
    const std::vector<int>& pages = g().pages;
    if (f.page < 0 || f.page >= static_cast<int>(pages.size()) || pages[f.page] < 0) return false;
    int pw = texture_width(pages[f.page]), ph = texture_height(pages[f.page]);
    return f.x >= 0 && f.y >= 0 && f.w > 0 && f.h > 0 && f.x + f.w <= pw && f.y + f.h <= ph;
}

// Why an entry was refused, or empty when it is good.
std::string parse_sprite(const json& j, SpriteRec& s) {
    if (!j.is_object()) return "not an object";
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) return "no name";
    s.name = name->get<std::string>();
    if (!int_field(j, "number", s.number) || s.number < 0) return "no number";
    if (!int_field(j, "width", s.width) || !int_field(j, "height", s.height) || s.width <= 0 ||
        s.height <= 0)
        return "no size";
    if (!int_field(j, "xorigin", s.xorigin) || !int_field(j, "yorigin", s.yorigin)) return "no origin";
    auto frames = j.find("frames");
    if (frames == j.end() || !frames->is_array() || frames->empty()) return "no frames";
    for (const json& fj : *frames) {
        Frame f;
        if (!parse_frame(fj, f)) return "a frame outside its page";
        s.frames.push_back(f);
    }
    if (g().sprites.count(s.number)) return "number used twice";
    if (g().sprite_names.count(s.name)) return "name used twice";
    return "";
}

void load_pages(const json& pages, const std::string& dir) {
    for (const json& p : pages) {
        int tex = -1;
        const std::string path = p.is_string() ? io::path_under(dir, p.get<std::string>()) : std::string();
        if (!path.empty()) tex = texture_load_png(path);
        if (tex < 0) log("sprite page unreadable: " + (p.is_string() ? p.get<std::string>() : p.dump()));
        g().pages.push_back(tex);
    }
}

const SpriteRec* sprite_rec(int sprite) {
    auto it = g().sprites.find(sprite);
    return it == g().sprites.end() ? nullptr : &it->second;
}

const Frame* frame_of(int sprite, double frame) {
    const SpriteRec* s = sprite_rec(sprite);
    if (!s) return nullptr;
    return &s->frames[frame_index(frame, static_cast<int>(s->frames.size()))];
}

// The frame's rectangle on its page in 0..1 coordinates.
UvRect frame_uvs(const Frame& f) {
    const TextureRec* t = texture_rec(g().pages[f.page]);
    float pw = t ? static_cast<float>(t->w) : 1.0f, ph = t ? static_cast<float>(t->h) : 1.0f;
    return UvRect{f.x / pw, f.y / ph, (f.x + f.w) / pw, (f.y + f.h) / ph};
}

}  // namespace

}  // namespace detail

using namespace detail;

void clear_sprites() {
    flush();
    for (int t : g().pages) texture_free(t);
    g().pages.clear();
    g().sprites.clear();
    g().sprite_names.clear();
}

bool load_sprite_manifest(const std::string& assets_dir) {
    clear_sprites();
    if (!g().up) return false;
    auto text = io::read_under_text(assets_dir, "sprites.json");
    if (!text) {
        log("sprite manifest missing in " + assets_dir);
        return false;
    }
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("pages") ||
        !doc["pages"].is_array() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
        log("sprite manifest is not a manifest: " + assets_dir + "/sprites.json");
        return false;
    }
    load_pages(doc["pages"], assets_dir);
    for (const json& j : doc["sprites"]) {
        SpriteRec s;
        std::string why = parse_sprite(j, s);
        if (!why.empty()) {
            log("sprite skipped (" + why + "): " + j.dump().substr(0, 120));
            continue;
        }
        g().sprite_names[s.name] = s.number;
        g().sprites[s.number] = std::move(s);
    }
    return true;
}

int sprite_find(std::string_view name) {
    auto it = g().sprite_names.find(std::string(name));
    return it == g().sprite_names.end() ? -1 : it->second;
}

bool sprite_exists(int sprite) { return sprite_rec(sprite) != nullptr; }

const std::string& sprite_name(int sprite) {
    static const std::string none;
    const SpriteRec* s = sprite_rec(sprite);
    return s ? s->name : none;
}

int sprite_count() { return static_cast<int>(g().sprites.size()); }
int sprite_frames(int sprite) { return sprite_rec(sprite) ? static_cast<int>(sprite_rec(sprite)->frames.size()) : 0; }
int sprite_width(int sprite) { return sprite_rec(sprite) ? sprite_rec(sprite)->width : 0; }
int sprite_height(int sprite) { return sprite_rec(sprite) ? sprite_rec(sprite)->height : 0; }
int sprite_xorigin(int sprite) { return sprite_rec(sprite) ? sprite_rec(sprite)->xorigin : 0; }
int sprite_yorigin(int sprite) { return sprite_rec(sprite) ? sprite_rec(sprite)->yorigin : 0; }

int sprite_texture(int sprite, double frame) {
    const Frame* f = frame_of(sprite, frame);
    return f ? g().pages[f->page] : -1;
}

UvRect sprite_uvs(int sprite, double frame) {
    const Frame* f = frame_of(sprite, frame);
    return f ? frame_uvs(*f) : UvRect{};
}

Image sprite_image(int sprite, double frame) {
    Image img;
    const SpriteRec* s = sprite_rec(sprite);
    if (!s) return img;
    const Frame* f = &s->frames[frame_index(frame, static_cast<int>(s->frames.size()))];
    img.texture = g().pages[f->page];
    img.uv = frame_uvs(*f);
    img.width = static_cast<float>(f->w);
    img.height = static_cast<float>(f->h);
    img.xorigin = static_cast<float>(s->xorigin);
    img.yorigin = static_cast<float>(s->yorigin);
    return img;
}

}  // namespace gfx
