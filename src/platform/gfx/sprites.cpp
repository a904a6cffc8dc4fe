// The sprite manifest and the sprite queries.

#include "platform/io/files.hpp"
#include "platform/gfx/internal.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace gfx {

namespace detail {

namespace {

using nlohmann::json;


// Returns false for a missing key or a value that is not a whole JSON integer (3.0 counts as a
// float and is refused), leaving out untouched. The limit of a million either way keeps later int
// sums such as f.x + f.w from overflowing.
bool int_field(const json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    long long v = it->get<long long>();
    if (v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// Needs load_pages() to have run, since the rectangle is checked against the size of the loaded
// page. On false, f may be partly filled, so the caller must drop it.
bool parse_frame(const json& j, Frame& f) {
    if (!j.is_object() || !int_field(j, "page", f.page) || !int_field(j, "x", f.x) ||
        !int_field(j, "y", f.y) || !int_field(j, "w", f.w) || !int_field(j, "h", f.h))
        return false;
    const std::vector<int>& pages = g().pages;
    // A page that failed to load is held as a negative handle, so its index is valid but frames on
    // it are refused here.
    if (f.page < 0 || f.page >= static_cast<int>(pages.size()) || pages[f.page] < 0) return false;
    int pw = texture_width(pages[f.page]), ph = texture_height(pages[f.page]);
    // The right and bottom edges may touch the page's border: on a page 256 wide, x 192 with w 64
    // passes and x 193 does not.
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
    // Only entries accepted earlier are registered, so of two sprites sharing a number or name the
    // first in the manifest stays and the later one is refused.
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
        // A failed page is still pushed, as -1, because frames refer to pages by their position in
        // the list; leaving it out would shift every later page number.
        g().pages.push_back(tex);
    }
}

// The pointer leads into g().sprites, so it must not be kept across clear_sprites() or a new
// manifest load.
const SpriteRec* sprite_rec(int sprite) {
    auto it = g().sprites.find(sprite);
    return it == g().sprites.end() ? nullptr : &it->second;
}

const Frame* frame_of(int sprite, double frame) {
    const SpriteRec* s = sprite_rec(sprite);
    if (!s) return nullptr;
    // parse_sprite() refuses an entry without frames, so the count passed to frame_index() is at
    // least 1.
    return &s->frames[frame_index(frame, static_cast<int>(s->frames.size()))];
}

// The frame's rectangle on its page in 0..1 coordinates.
UvRect frame_uvs(const Frame& f) {
    // Without a texture record the divisor is 1, which avoids a division by zero. Normally x 64
    // with w 64 on a page 256 wide gives left 0.25 and right 0.5.
    const TextureRec* t = texture_rec(g().pages[f.page]);
    float pw = t ? static_cast<float>(t->w) : 1.0f, ph = t ? static_cast<float>(t->h) : 1.0f;
    return UvRect{f.x / pw, f.y / ph, (f.x + f.w) / pw, (f.y + f.h) / ph};
}

// Frame fi's alpha with the ring of page texels that linear filtering reads round it (the
// page's edge clamped); false when the page cannot be read.
bool frame_alpha(SpriteRec& s, int fi) {
    // The cache is sized on first use, one entry per frame. An empty entry means not read yet,
    // which is unambiguous because w and h are above 0 and a filled entry holds at least 9 bytes.
    if (s.frame_alpha.size() != s.frames.size()) s.frame_alpha.assign(s.frames.size(), Bytes());
    Bytes& out = s.frame_alpha[fi];
    if (!out.empty()) return true;
    const Frame& f = s.frames[fi];
    const int page = g().pages[f.page];
    const Bytes* a = texture_alpha(page);
    if (!a) return false;
    const int pw = texture_width(page), ph = texture_height(page);
    // One extra texel on each side: a 64 by 64 frame takes 66 * 66 = 4356 bytes.
    out.resize(size_t(f.w + 2) * (f.h + 2));
    for (int y = -1; y <= f.h; ++y)
        for (int x = -1; x <= f.w; ++x) {
            const int px = std::clamp(f.x + x, 0, pw - 1), py = std::clamp(f.y + y, 0, ph - 1);
            // The +1 shifts move the ring's coordinate -1 to index 0, so texel (-1, -1) is the
            // first byte. make_outline() reads with the same formula, and the two must stay in
            // step.
            out[size_t(y + 1) * (f.w + 2) + (x + 1)] = (*a)[size_t(py) * pw + px];
        }
    return true;
}

// The frame's rectangle cut down to the octagon round the reach of every texel of alpha
// `least` or more: linear filtering reads a texel up to one texel from its centre.
void make_outline(const SpriteRec& s, int fi, int least, Outline& o) {
    // Set before the scan, so that a frame with nothing visible is remembered as an empty outline
    // instead of being scanned again on each draw.
    o.made = true;
    o.xy.clear();
    // The diagonals are not unit length. That does no harm, because reach and the clipping below
    // both use the same unscaled products.
    static constexpr int DIR[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    const Frame& f = s.frames[fi];
    const Bytes& a = s.frame_alpha[fi];
    double reach[8];
    bool any = false;
    for (int y = -1; y <= f.h; ++y)
        for (int x = -1; x <= f.w; ++x) {
            if (a[size_t(y + 1) * (f.w + 2) + (x + 1)] < least) continue;
            const double cx = x + 0.5, cy = y + 0.5;
            for (int k = 0; k < 8; ++k) {
                // The farthest point along a direction of the square reaching one texel each way
                // from the centre: its dot product plus the absolute components. For texel (3, 5)
                // and direction (1, 1) that is 3.5 + 5.5 + 2 = 11.
                const double r = cx * DIR[k][0] + cy * DIR[k][1] + std::abs(DIR[k][0]) + std::abs(DIR[k][1]);
                // The first texel found sets all eight values, so reach needs no starting value
                // and is read only once any is true.
                reach[k] = any ? std::max(reach[k], r) : r;
            }
            any = true;
        }
    if (!any) return;
    std::vector<double> poly = {0, 0, double(f.w), 0, double(f.w), double(f.h), 0, double(f.h)};
    // Cuts the rectangle by one half-plane per direction, keeping the part where side() is zero or
    // less. The polygon stays convex, and each cut adds at most one corner.
    for (int k = 0; k < 8 && !poly.empty(); ++k) {
        std::vector<double> next;
        const size_t n = poly.size() / 2;
        auto side = [&](size_t i) { return poly[2 * i] * DIR[k][0] + poly[2 * i + 1] * DIR[k][1] - reach[k]; };
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const double si = side(i), sj = side(j);
            // A corner exactly on the line is kept here and makes no crossing point below, so it
            // is not entered twice.
            if (si <= 0) next.insert(next.end(), {poly[2 * i], poly[2 * i + 1]});
            if ((si < 0 && sj > 0) || (si > 0 && sj < 0)) {
                // The share of the edge at which side() passes zero: with si = -2 and sj = 6, t is
                // -2 / -8 = 0.25, a quarter of the way to the next corner.
                const double t = si / (si - sj);
                next.insert(next.end(), {poly[2 * i] + t * (poly[2 * j] - poly[2 * i]),
                                         poly[2 * i + 1] + t * (poly[2 * j + 1] - poly[2 * i + 1])});
            }
        }
        poly.swap(next);
    }
    // Fewer than three corners enclose no area, so the outline stays empty and nothing is drawn.
    if (poly.size() < 6) return;
    o.xy.assign(poly.begin(), poly.end());
}

}  // namespace

}  // namespace detail

using namespace detail;

// Draws the unrotated sprite as a fan over the frame's cached outline instead of the full quad, so
// that fewer empty pixels are filled. Wherever that cannot be done faithfully it hands the same
// arguments to draw_sprite_ext() with rotation 0.
void draw_sprite_fitted(int sprite, double frame, double x, double y, double xscale, double yscale, int colour,
                        double alpha) {
    auto it = g().sprites.find(sprite);
    if (it == g().sprites.end()) return;
    SpriteRec& s = it->second;
    const int fi = frame_index(frame, static_cast<int>(s.frames.size()));
    std::uint8_t c[4];
    colour_bytes(colour, alpha, c);
    if (c[3] == 0) return;  // nothing to blend in
    if (!frame_alpha(s, fi)) {
        draw_sprite_ext(sprite, frame, x, y, xscale, yscale, 0, colour, alpha);
        return;
    }
    // A fragment's alpha is the vertex alpha times the texel's; below half a level of the
    // target it blends nothing in. (A margin is kept below that half.)
    constexpr int LEAST_PRODUCT = 100;
    // Rounds 100 / c[3] up to the lowest texel alpha that counts. Vertex alpha 30 gives 129 / 30 =
    // 4, since 4 * 30 reaches 100 and 3 * 30 does not; alphas from 100 to 255 all give 1. The 100
    // lies under 127.5, the product that makes half a level of 255.
    const int least = std::max(1, (LEAST_PRODUCT + c[3] - 1) / c[3]);
    if (s.outlines.size() != s.frames.size()) s.outlines.assign(s.frames.size(), {});
    // Outlines are kept per frame and per threshold, so a fading sprite builds one for each
    // distinct value of least and reuses it for every alpha that leads there.
    std::vector<Outline>& by_least = s.outlines[fi];
    if (by_least.size() < 256) by_least.resize(256);
    Outline& o = by_least[std::min(least, 255)];
    if (!o.made) make_outline(s, fi, std::min(least, 255), o);
    if (o.xy.empty()) return;
    const Frame& f = s.frames[fi];
    // Only a blob that lies well inside the view: the device cuts what reaches further one
    // triangle at a time, and a fan cut so need not come out pixel for pixel as the quad did.
    const Mat4 m = g().rs.proj * g().rs.view * g().world;
    // The bits of k pick the corner: bit 0 the right edge, bit 1 the bottom. The whole frame is
    // tested rather than the outline, which lies within it.
    for (int k = 0; k < 4; ++k) {
        const double px = (k & 1) ? f.w : 0, py = (k & 2) ? f.h : 0;
        const glm::vec4 p = m * glm::vec4(static_cast<float>(x + (px - s.xorigin) * xscale),
                                          static_cast<float>(y + (py - s.yorigin) * yscale), 0.0f, 1.0f);
        // Compared in clip space before dividing by w, so a point behind the eye is caught by p.w
        // > 0. The negated form also sends NaN positions to the plain quad. The factor 2 lets a
        // sprite hang over the side of the view by half the view's size.
        if (!(p.w > 0 && p.z > -p.w && p.z < p.w && std::abs(p.x) < 2 * p.w && std::abs(p.y) < 2 * p.w)) {
            draw_sprite_ext(sprite, frame, x, y, xscale, yscale, 0, colour, alpha);
            return;
        }
    }
    const UvRect uv = frame_uvs(f);
    const size_t n = o.xy.size() / 2;
    // Four corners and eight cuts that add at most one each give 12 at most, hence 12 - 2 = 10
    // triangles and the 30 vertices of fan.
    BatchVertex v[12];
    if (n > 12) return;
    for (size_t i = 0; i < n; ++i) {
        const double px = o.xy[2 * i], py = o.xy[2 * i + 1];
        // Texture coordinates are interpolated by the corner's place in the frame, so the picture
        // stays where the quad would put it: px 16 of 64 between 0.25 and 0.5 gives 0.3125.
        v[i] = make_vertex(x + (px - s.xorigin) * xscale, y + (py - s.yorigin) * yscale,
                           uv.left + (uv.right - uv.left) * px / f.w, uv.top + (uv.bottom - uv.top) * py / f.h, c);
    }
    BatchVertex fan[30];
    int k = 0;
    // Every triangle shares corner 0, which covers the shape without overlap because it is convex.
    // Eight corners make six triangles.
    for (size_t i = 1; i + 1 < n; ++i) {
        fan[k++] = v[0];
        fan[k++] = v[i];
        fan[k++] = v[i + 1];
    }
    batch_add(g().pages[f.page], false, fan, k);
}

void clear_sprites() {
    // Draws what is pending before the textures it may refer to are freed.
    flush();
    for (int t : g().pages) texture_free(t);
    g().pages.clear();
    g().sprites.clear();
    g().sprite_names.clear();
}

bool load_sprite_manifest(const std::string& assets_dir) {
    // Done before any check, so every failure below leaves no sprites loaded rather than the old
    // set.
    clear_sprites();
    if (!g().up) return false;
    auto text = io::read_under_text(assets_dir, "sprites.json");
    if (!text) {
        log("sprite manifest missing in " + assets_dir);
        return false;
    }
    // The false turns exceptions off: broken JSON comes back as a discarded value, tested on the
    // next line.
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("pages") ||
        !doc["pages"].is_array() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
        log("sprite manifest is not a manifest: " + assets_dir + "/sprites.json");
        return false;
    }
    // Pages must come first, as parse_frame() checks each frame against them.
    load_pages(doc["pages"], assets_dir);
    for (const json& j : doc["sprites"]) {
        SpriteRec s;
        std::string why = parse_sprite(j, s);
        if (!why.empty()) {
            log("sprite skipped (" + why + "): " + j.dump().substr(0, 120));
            continue;
        }
        // The name is entered before the record is moved from, since s.name cannot be relied on
        // afterwards. True is returned even when every entry was skipped.
        g().sprite_names[s.name] = s.number;
        g().sprites[s.number] = std::move(s);
    }
    return true;
}

int sprite_find(std::string_view name) {
    auto it = g().sprite_names.find(std::string(name));
    // -1 cannot be mistaken for a sprite, because parse_sprite() refuses negative numbers.
    return it == g().sprite_names.end() ? -1 : it->second;
}

bool sprite_exists(int sprite) { return sprite_rec(sprite) != nullptr; }

const std::string& sprite_name(int sprite) {
    // Static, so that the reference returned for an unknown sprite stays valid. A known sprite's
    // reference lasts only as long as its record.
    static const std::string none;
    const SpriteRec* s = sprite_rec(sprite);
    return s ? s->name : none;
}

int sprite_count() { return static_cast<int>(g().sprites.size()); }
int sprite_frames(int sprite) { return sprite_rec(sprite) ? static_cast<int>(sprite_rec(sprite)->frames.size()) : 0; }
int sprite_width(int sprite) { return sprite_rec(sprite) ? sprite_rec(sprite)->width : 0; }
int sprite_height(int sprite) { return sprite_rec(sprite) ? sprite_rec(sprite)->height : 0; }
// An unknown sprite gives 0, which is also a proper origin; use sprite_exists() to tell them
// apart. A width or height of 0 does mean unknown, as loading demands positive sizes.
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

// The size is the frame's own rectangle, which may differ from sprite_width() and sprite_height(),
// while the origin is the sprite's. An unknown sprite gives a default Image.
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
