// Textures (with the bytes kept to rebuild them), PNG reading and writing, and the GPU
// side of a context loss.

#include "platform/io/files.hpp"
#include "platform/gfx/internal.hpp"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace gfx {

namespace detail {

namespace {

// Keeps the source of each ordinary texture in memory, either PNG bytes or raw RGBA, so that
// upload() can make the GPU copy both at creation and again after a context loss. texture_add()
// uploads first and stores the record under a new id only if that works. Surface textures share
// the table but have no kept picture, so the functions that need one refuse or skip them. PNG
// reading and writing go through stb.
bool read_bytes(const std::string& path, Bytes& out) {
    auto bytes = io::read_path(path);
    if (bytes) out = std::move(*bytes);
    return bytes.has_value();
}

// Makes the GPU copy of a texture from what is kept in memory.
bool upload(TextureRec& t) {
    Gfx& s = g();
    // Kept PNG bytes take precedence over rgba, and reading them also fills in the record's width
    // and height.
    if (!t.png.empty()) {
        Bytes px;
        // The null backend needs only the size.
        if (s.backend == Backend::null) {
            int comp = 0;
            if (!stbi_info_from_memory(t.png.data(), static_cast<int>(t.png.size()), &t.w, &t.h, &comp))
                return false;
        } else if (!png_decode(t.png, t.w, t.h, px)) {
            return false;
        }
        // With the null backend px is still empty, so the texture is created with a size and no
        // pixels.
        t.dev = s.dev->texture_create(t.w, t.h, px.empty() ? nullptr : px.data());
        return true;
    }
    // Raw pixels must fill the picture exactly: 2 by 2 needs 16 bytes. The product is taken in
    // size_t so that large sides do not overflow an int.
    if (t.w <= 0 || t.h <= 0 || t.rgba.size() != size_t(t.w) * t.h * 4) return false;
    t.dev = s.dev->texture_create(t.w, t.h, t.rgba.data());
    return true;
}

}  // namespace

int texture_add(TextureRec rec) {
    if (!g().up || !upload(rec)) return -1;
    int id = new_id();
    g().textures[id] = std::move(rec);
    return id;
}

const TextureRec* texture_rec(int id) {
    // The pointer leads into the table itself, so it must not be used after the texture is erased.
    auto it = g().textures.find(id);
    return it == g().textures.end() ? nullptr : &it->second;
}

void texture_write(int id, int x, int y, int w, int h, const Bytes& rgba) {
    auto it = g().textures.find(id);
    if (it == g().textures.end()) return;
    TextureRec& t = it->second;
    // A texture kept as PNG cannot be patched: its memory copy is the encoded file, and a rebuild
    // would lose the change.
    if (t.surface || !t.png.empty() || x < 0 || y < 0 || x + w > t.w || y + h > t.h ||
        rgba.size() != size_t(w) * h * 4)
        return;
    // The kept copy is changed along with the GPU one, so a rebuild includes the patch. In a
    // texture 8 wide, the first row of a patch at (2, 1) goes to byte (1 * 8 + 2) * 4 = 40.
    for (int r = 0; r < h; ++r)
        std::copy_n(&rgba[size_t(r) * w * 4], size_t(w) * 4, &t.rgba[(size_t(y + r) * t.w + x) * 4]);
    // Empty means "not built", so the next texture_alpha() call derives the plane again.
    t.alpha.clear();
    g().dev->texture_update(t.dev, x, y, w, h, rgba.data());
}

const Bytes* texture_alpha(int id) {
    auto it = g().textures.find(id);
    if (it == g().textures.end() || it->second.surface || it->second.w <= 0 || it->second.h <= 0) return nullptr;
    TextureRec& t = it->second;
    // Built on first request and then kept, which spares decoding a PNG on each query. The
    // returned pointer's contents last until texture_write() clears them or the texture is freed.
    if (t.alpha.empty()) {
        int w = 0, h = 0;
        Bytes px;
        if (!texture_pixels(id, w, h, px) || w != t.w || h != t.h) return nullptr;
        t.alpha.resize(size_t(w) * h);
        for (size_t i = 0; i < t.alpha.size(); ++i) t.alpha[i] = px[i * 4 + 3];
    }
    return &t.alpha;
}

int texture_least_alpha(int id, float u0, float v0, float u1, float v1) {
    // This call also fills t.alpha, which the loops below index. A texture without readable pixels
    // counts as fully transparent.
    if (!texture_alpha(id)) return 0;
    const TextureRec& t = *texture_rec(id);
    // The texels the rectangle covers, and the ring round them that linear filtering also
    // reads (the edge clamped). A coordinate inside the rectangle weighs the covered texels
    // at least half along each axis, so at least a quarter in all.
    auto span = [](float a, float b, int n, int& lo, int& hi) {
        // min and max accept flipped coordinates, and the clamps leave at least one texel. For
        // 0.25 to 0.5 across 8 texels, lo is 2 and hi is 4 - 1 = 3.
        lo = std::clamp(static_cast<int>(std::floor(std::min(a, b) * n)), 0, n - 1);
        hi = std::clamp(static_cast<int>(std::ceil(std::max(a, b) * n)) - 1, lo, n - 1);
    };
    int x0, x1, y0, y1;
    span(u0, u1, t.w, x0, x1);
    span(v0, v1, t.h, y0, y1);
    int inner = 255, ring = 255;
    for (int y = std::max(y0 - 1, 0); y <= std::min(y1 + 1, t.h - 1); ++y)
        for (int x = std::max(x0 - 1, 0); x <= std::min(x1 + 1, t.w - 1); ++x) {
            int a = t.alpha[size_t(y) * t.w + x];
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1) inner = std::min(inner, a);
            else ring = std::min(ring, a);
        }
    // Capping the ring at the inner value keeps a more opaque surround, or no surround at all,
    // from raising the result. Inner 200 with ring 100 gives (200 + 300) / 4 = 125.
    ring = std::min(ring, inner);
    return (inner + 3 * ring) / 4;
}

bool texture_pixels(int id, int& w, int& h, Bytes& rgba) {
    const TextureRec* t = texture_rec(id);
    if (!t || t->surface) return false;
    if (!t->png.empty()) return png_decode(t->png, w, h, rgba);
    w = t->w;
    h = t->h;
    rgba = t->rgba;
    return true;
}

void destroy_device_objects() {
    Gfx& s = g();
    // Render targets go before the textures they draw into. The records stay, still holding their
    // old handles, for the rebuild to work from.
    for (auto& [id, r] : s.surfaces) s.dev->target_destroy(r.fbo);
    for (auto& [id, t] : s.textures) s.dev->texture_destroy(t.dev);
    for (auto& [id, b] : s.buffers) s.dev->buffer_destroy(b.dev);
    for (auto& [id, sh] : s.shaders) s.dev->program_destroy(sh.program);
    if (s.fixed.program) s.dev->program_destroy(s.fixed.program);
    for (ShaderRec& v : s.fixed_for)
        if (v.program) s.dev->program_destroy(v.program);
}

void upload_textures() {
    // Surfaces kept no picture to upload. A texture that fails is logged and keeps its record, so
    // the others are still rebuilt.
    for (auto& [id, t] : g().textures)
        if (!t.surface && !upload(t)) log("texture " + std::to_string(id) + " could not be rebuilt");
}

}  // namespace detail

using namespace detail;

int texture_create(int w, int h, const Bytes& rgba) {
    TextureRec t;
    t.w = w;
    t.h = h;
    // The size is not checked here; upload() rejects a mismatch and the caller gets -1.
    t.rgba = rgba;
    return texture_add(std::move(t));
}

int texture_load_png(const std::string& path) {
    TextureRec t;
    if (!read_bytes(path, t.png)) return -1;
    return texture_add(std::move(t));
}

void texture_free(int texture) {
    auto it = g().textures.find(texture);
    // A surface's texture lives and dies with its surface, so it is left alone here.
    if (it == g().textures.end() || it->second.surface) return;
    flush();
    g().dev->texture_destroy(it->second.dev);
    g().textures.erase(it);
}

bool texture_exists(int texture) { return texture_rec(texture) != nullptr; }
int texture_width(int texture) { return texture_rec(texture) ? texture_rec(texture)->w : 0; }
int texture_height(int texture) { return texture_rec(texture) ? texture_rec(texture)->h : 0; }

bool png_decode(const Bytes& file, int& w, int& h, Bytes& rgba) {
    int comp = 0;
    // The final 4 asks for RGBA whatever channels the file has, so the buffer is always w * h * 4
    // bytes.
    stbi_uc* px = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &comp, 4);
    if (!px) return false;
    rgba.assign(px, px + size_t(w) * h * 4);
    stbi_image_free(px);
    return true;
}

bool png_read(const std::string& path, int& w, int& h, Bytes& rgba) {
    Bytes file;
    return read_bytes(path, file) && png_decode(file, w, h, rgba);
}

Bytes png_encode(int w, int h, const Bytes& rgba) {
    Bytes out;
    if (w <= 0 || h <= 0 || rgba.size() != size_t(w) * h * 4) return out;
    // stb may hand over the file in several pieces, so each one is appended.
    auto sink = [](void* ctx, void* data, int size) {
        auto* b = static_cast<Bytes*>(ctx);
        const auto* p = static_cast<const std::uint8_t*>(data);
        b->insert(b->end(), p, p + size);
    };
    // The stride is w * 4 because rows are packed without padding. On failure any partial output
    // is dropped, so empty always means no PNG.
    if (stbi_write_png_to_func(sink, &out, w, h, 4, rgba.data(), w * 4) == 0) out.clear();
    return out;
}

bool png_write(const std::string& path, int w, int h, const Bytes& rgba) {
    if (w <= 0 || h <= 0 || rgba.size() != size_t(w) * h * 4) return false;
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace gfx
