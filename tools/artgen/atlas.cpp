// Packs the painted frames into texture pages and writes the sprite manifest.

#include "artgen/paint.hpp"
#include "artgen/sprites.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace artgen {

namespace {

constexpr int PAGE = 1024;  // side of a shared page
constexpr int PAD = 2;      // edge pixels repeated round every frame (linear filtering)

// Shelf packing on one page: rows of cells left to right, a new row when one is full.
struct Shelves {
    int y = 0, row_h = 0, x = 0;
    bool fits(int w, int h) const {
        if (x + w <= PAGE && y + std::max(row_h, h) <= PAGE) return true;
        return y + row_h + h <= PAGE && w <= PAGE;
    }
    std::pair<int, int> place(int w, int h) {
        if (x + w > PAGE) y += row_h, x = 0, row_h = 0;
        const std::pair<int, int> at{x, y};
        x += w;
        row_h = std::max(row_h, h);
        return at;
    }
};

// Puts the frame at (x, y) of the page with its edges repeated PAD pixels outward.
void put_padded(Image& page, const Image& f, int x, int y) {
    for (int j = -PAD; j < f.height() + PAD; ++j)
        for (int i = -PAD; i < f.width() + PAD; ++i)
            page.set(x + i, y + j, f.get(std::clamp(i, 0, f.width() - 1), std::clamp(j, 0, f.height() - 1)));
}

}  // namespace

SpritePages build_sprite_pages() {
    const auto& table = sprite_table();
    // Tall sprites first packs the shelves tighter; ties keep the table order.
    std::vector<size_t> order(table.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return table[a].h > table[b].h; });

    SpritePages out;
    std::vector<nlohmann::ordered_json> entries(table.size());
    std::vector<Shelves> shelves;  // per shared page; own pages get none
    std::vector<int> shared;       // page index of each entry of shelves
    for (size_t idx : order) {
        const SpriteDef& d = table[idx];
        nlohmann::ordered_json frames = nlohmann::ordered_json::array();
        const int cw = d.w + 2 * PAD, ch = d.h + 2 * PAD;
        int page = -1;
        if (!d.own_page) {
            // The first shared page that takes every frame of the sprite.
            for (size_t s = 0; s < shelves.size() && page < 0; ++s) {
                Shelves trial = shelves[s];
                bool ok = true;
                for (int f = 0; f < d.frames && ok; ++f) {
                    ok = trial.fits(cw, ch);
                    if (ok) trial.place(cw, ch);
                }
                if (ok) page = static_cast<int>(s);
            }
            if (page < 0) {
                shelves.emplace_back();
                shared.push_back(static_cast<int>(out.pages.size()));
                out.pages.emplace_back(PAGE, PAGE);
                page = static_cast<int>(shelves.size()) - 1;
            }
        }
        for (int f = 0; f < d.frames; ++f) {
            const Image img = paint_frame(d, f);
            int pi, x, y;
            if (d.own_page) {
                pi = static_cast<int>(out.pages.size());
                out.pages.emplace_back(d.w, d.h);
                out.pages.back().blit(img, 0, 0);
                x = y = 0;
            } else {
                pi = shared[static_cast<size_t>(page)];
                auto at = shelves[static_cast<size_t>(page)].place(cw, ch);
                x = at.first + PAD, y = at.second + PAD;
                put_padded(out.pages[static_cast<size_t>(pi)], img, x, y);
            }
            frames.push_back({{"page", pi}, {"x", x}, {"y", y}, {"w", d.w}, {"h", d.h}});
        }
        entries[idx] = {{"number", d.number}, {"name", d.name}, {"width", d.w},      {"height", d.h},
                        {"xorigin", d.xo},    {"yorigin", d.yo}, {"frames", frames}};
        if (d.captions) {
            nlohmann::ordered_json names = nlohmann::ordered_json::array();
            for (int f = 0; f < d.frames; ++f) names.push_back(motif_part(d.captions, f));
            entries[idx]["captions"] = names;
        }
    }
    nlohmann::ordered_json pages = nlohmann::ordered_json::array();
    for (size_t i = 0; i < out.pages.size(); ++i) pages.push_back("pages/page" + std::to_string(i) + ".png");
    out.manifest = {{"pages", pages}, {"sprites", entries}};
    return out;
}

bool write_sprites(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    const SpritePages sp = build_sprite_pages();
    std::error_code ec;
    fs::create_directories(fs::path(dir) / "pages", ec);
    for (size_t i = 0; i < sp.pages.size(); ++i) {
        const std::string path = (fs::path(dir) / ("pages/page" + std::to_string(i) + ".png")).string();
        if (!sp.pages[i].write_png(path)) {
            error = "cannot write " + path;
            return false;
        }
    }
    std::ofstream f(fs::path(dir) / "sprites.json", std::ios::binary);
    f << sp.manifest.dump(1) << "\n";
    if (!f) {
        error = "cannot write sprites.json";
        return false;
    }
    return true;
}

}  // namespace artgen
