// The sprite manifest and its pages: every sprite the game draws by number or by name, in
// the shape the sprite loader accepts, with the sizes, origins and frame counts the drawing
// code relies on.

#include "assets_util.hpp"

#include "core/ability_icons.hpp"
#include "core/models_catalogue.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <map>

namespace {

using namespace artgen_test;
using nlohmann::json;

struct Page {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::array<std::uint8_t, 4> at(int x, int y) const {
        const size_t o = (static_cast<size_t>(y) * w + x) * 4;
        return {rgba[o], rgba[o + 1], rgba[o + 2], rgba[o + 3]};
    }
};

struct Frame {
    int page, x, y, w, h;
};
struct Sprite {
    int number = -1;
    std::string name;
    int width = 0, height = 0, xorigin = 0, yorigin = 0;
    std::vector<Frame> frames;
};

struct Sheet {
    std::vector<Page> pages;
    std::map<int, Sprite> by_number;
    std::map<std::string, int> by_name;
    std::vector<std::string> faults;

    const Sprite* find(int n) const {
        auto it = by_number.find(n);
        return it == by_number.end() ? nullptr : &it->second;
    }
    const Sprite* find(const std::string& name) const {
        auto it = by_name.find(name);
        return it == by_name.end() ? nullptr : find(it->second);
    }
    std::array<std::uint8_t, 4> pixel(const Sprite& s, int frame, int x, int y) const {
        const Frame& f = s.frames.at(static_cast<size_t>(frame));
        return pages.at(static_cast<size_t>(f.page)).at(f.x + x, f.y + y);
    }
};

bool int_field(const json& j, const char* key, int& out) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_number_integer()) return false;
    out = j[key].get<int>();
    return true;
}

// Reads the manifest as the game does, collecting whatever the game would refuse.
const Sheet& sheet() {
    static const Sheet s = [] {
        Sheet sh;
        const json doc = read_json(assets() / "sprites.json");
        if (!doc.is_object() || !doc.contains("pages") || !doc.contains("sprites")) {
            sh.faults.push_back("sprites.json is not a manifest");
            return sh;
        }
        for (const json& p : doc["pages"]) {
            Page pg;
            int n = 0;
            const std::string path = (assets() / p.get<std::string>()).string();
            if (stbi_uc* px = stbi_load(path.c_str(), &pg.w, &pg.h, &n, 4)) {
                pg.rgba.assign(px, px + static_cast<size_t>(pg.w) * pg.h * 4);
                stbi_image_free(px);
            } else {
                sh.faults.push_back("unreadable page " + path);
            }
            sh.pages.push_back(std::move(pg));
        }
        for (const json& j : doc["sprites"]) {
            Sprite s;
            const std::string what = j.dump().substr(0, 80);
            if (!int_field(j, "number", s.number) || s.number < 0 || !j.contains("name") || !j["name"].is_string() ||
                !int_field(j, "width", s.width) || !int_field(j, "height", s.height) ||
                !int_field(j, "xorigin", s.xorigin) || !int_field(j, "yorigin", s.yorigin) || s.width <= 0 ||
                s.height <= 0 || !j.contains("frames") || !j["frames"].is_array() || j["frames"].empty()) {
                sh.faults.push_back("bad entry " + what);
                continue;
            }
            s.name = j["name"].get<std::string>();
            for (const json& fj : j["frames"]) {
                Frame f{};
                if (!int_field(fj, "page", f.page) || !int_field(fj, "x", f.x) || !int_field(fj, "y", f.y) ||
                    !int_field(fj, "w", f.w) || !int_field(fj, "h", f.h) || f.page < 0 ||
                    f.page >= static_cast<int>(sh.pages.size()) || f.x < 0 || f.y < 0 ||
                    f.x + f.w > sh.pages[static_cast<size_t>(f.page)].w ||
                    f.y + f.h > sh.pages[static_cast<size_t>(f.page)].h) {
                    sh.faults.push_back("frame outside its page in " + s.name);
                    continue;
                }
                s.frames.push_back(f);
            }
            if (s.name.empty() || sh.by_number.count(s.number) || sh.by_name.count(s.name)) {
                sh.faults.push_back("number or name used twice: " + what);
                continue;
            }
            sh.by_name[s.name] = s.number;
            sh.by_number[s.number] = std::move(s);
        }
        return sh;
    }();
    return s;
}

TEST(Sprites, ManifestLoadsWhole) {
    const Sheet& s = sheet();
    for (const std::string& f : s.faults) ADD_FAILURE() << f;
    EXPECT_GT(s.by_number.size(), 100u);
    // Every frame is painted: not one is empty.
    for (const auto& [n, sp] : s.by_number)
        for (size_t f = 0; f < sp.frames.size(); ++f) {
            bool any = false;
            for (int y = 0; y < sp.frames[f].h && !any; ++y)
                for (int x = 0; x < sp.frames[f].w && !any; ++x) any = s.pixel(sp, static_cast<int>(f), x, y)[3] > 0;
            EXPECT_TRUE(any) << sp.name << " frame " << f << " is empty";
        }
}

// Numbers, frame counts and sizes the drawing code relies on. frames < 0: at least -frames.
TEST(Sprites, NumberedSpritesTheGameDraws) {
    struct Need {
        int number, frames, w = 0, h = 0;
    };
    std::vector<Need> needs = {
        {6, 2},   {7, 1},   {9, 2},   {10, 1},  {11, 14}, {13, 1},  {16, 6},  {22, 2},  {30, 2},    {32, 4},
        {45, 2},  {58, 2},  {59, 2},  {60, 1},  {63, 2},  {65, 4},  {104, 17}, {109, 1}, {111, 2},  {115, 1},
        {116, 1}, {118, -6}, {121, -22}, {123, -20}, {124, 2}, {125, -6}, {134, 1}, {0, -1}, {5, -1}, {130, -1},
        {133, -1}, {14, -1}, {40, -1}, {64, -1}, {113, -1}, {88, 1, 128, 107}, {89, 1}, {96, 1, 256, 448},
        {97, 1, 128, 72}, {99, 1, 280, 80}, {101, -1}, {106, 1, 430, 150},
    };
    for (int n : {17, 18, 19, 23, 24, 25, 26, 27, 28, 29, 31, 61, 62, 64, 76, 77, 78, 79, 80}) needs.push_back({n, -1});
    for (int n = 33; n <= 57; ++n)
        if (n != 45) needs.push_back({n, -1});
    for (const Need& need : needs) {
        SCOPED_TRACE("sprite " + std::to_string(need.number));
        const Sprite* s = sheet().find(need.number);
        ASSERT_NE(s, nullptr);
        if (need.frames > 0) EXPECT_EQ(s->frames.size(), static_cast<size_t>(need.frames));
        else EXPECT_GE(s->frames.size(), static_cast<size_t>(-need.frames));
        if (need.w) {
            EXPECT_EQ(s->width, need.w);
        }
        if (need.h) {
            EXPECT_EQ(s->height, need.h);
        }
    }
}

TEST(Sprites, NamedSpritesTheGameDraws) {
    const std::pair<const char*, int> NAMED[] = {
        {"sFlare", 3},     {"sShadow", 2},     {"sRectangle", 1},    {"sGradient", 1},      {"sSun", 2},
        {"sPopcorn", 3},   {"sParticles", 2},  {"sEyes", -8},        {"sMouth", -7},        {"sWounds", 9},
        {"sAccessories", -1}, {"sEnemyEye", 2}, {"sEnemyEyeIris", -1}, {"sLaserBloom", 2},  {"sNoise", -1},
        {"sBlackGlass", -1}, {"sAbilityIcon", 11}, {"sUiRec", 2},     {"sDialogBox", -1},    {"sFinger", -1},
        {"sPleaseStandBy", -1}, {"sSemicircle", -1}, {"sUiPause", -1}, {"sBSOD", -1},
    };
    for (const auto& [name, frames] : NAMED) {
        SCOPED_TRACE(name);
        const Sprite* s = sheet().find(std::string(name));
        ASSERT_NE(s, nullptr);
        if (frames > 0) EXPECT_EQ(s->frames.size(), static_cast<size_t>(frames));
        else EXPECT_GE(s->frames.size(), static_cast<size_t>(-frames));
    }
}

// Every sprite the game's sources name or number exists.
TEST(Sprites, EverySpriteTheSourcesReferToExists) {
    const auto names = scan_sources(std::regex(R"re("(s[A-Z][A-Za-z0-9_]*)")re"));
    EXPECT_TRUE(names.count("sFlare"));  // the scan sees the splash's flare
    for (const std::string& n : names) EXPECT_NE(sheet().find(n), nullptr) << n;
    std::set<std::string> numbers = scan_sources(std::regex(R"re(_SPRITE[A-Z_]*\s*=\s*([0-9]+))re"));
    for (const auto& more : {scan_sources(std::regex(R"re(draw_sprite[a-z_]*\(\s*([0-9]+)\s*,)re")),
                             scan_sources(std::regex(R"re(sprite_[a-z]+\(\s*([0-9]+)\s*[,)])re"))})
        numbers.insert(more.begin(), more.end());
    EXPECT_TRUE(numbers.count("104"));  // the damage font's glyphs
    for (const std::string& n : numbers) EXPECT_NE(sheet().find(std::stoi(n)), nullptr) << "sprite " << n;

    // The model catalogue's textures and the animated sets' sprites.
    for (const auto& f : models::SLOT_FILES) {
        if (f.sprite == models::NO_SPRITE) continue;
        const Sprite* s = sheet().find(f.sprite);
        ASSERT_NE(s, nullptr) << f.file << " sprite " << f.sprite;
        EXPECT_LT(f.frame, static_cast<int>(s->frames.size())) << f.file << " sprite " << f.sprite;
    }
    for (const auto& f : models::FRAME_SET_FILES) EXPECT_NE(sheet().find(f.sprite), nullptr) << f.file;
}

TEST(Sprites, ShapesTheDrawingReliesOn) {
    const Sheet& sh = sheet();
    // Full-screen and floor rectangles scale the 100 x 100 rectangle from its top-left corner.
    const Sprite* rect = sh.find(std::string("sRectangle"));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(std::make_tuple(rect->width, rect->height, rect->xorigin, rect->yorigin), std::make_tuple(100, 100, 0, 0));
    const Sprite* grad = sh.find(std::string("sGradient"));
    ASSERT_NE(grad, nullptr);
    EXPECT_EQ(grad->height, 256);
    EXPECT_EQ(grad->xorigin * 2, grad->width);
    // The sky strip: a white area of at least 100 x 100 that the menus tint.
    const Sprite* strip = sh.find(13);
    ASSERT_NE(strip, nullptr);
    ASSERT_GE(strip->width, 100);
    ASSERT_GE(strip->height, 100);
    for (int y = 0; y < 100; y += 9)
        for (int x = 0; x < 100; x += 9) EXPECT_EQ(sh.pixel(*strip, 0, x, y), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    // The glow blob: bright in the middle, fading out, clear in the corners.
    const Sprite* shadow = sh.find(std::string("sShadow"));
    ASSERT_NE(shadow, nullptr);
    const int cx = shadow->width / 2, cy = shadow->height / 2;
    const int mid = sh.pixel(*shadow, 1, cx, cy)[3], half = sh.pixel(*shadow, 1, cx + cx / 2, cy)[3];
    EXPECT_GT(mid, 200);
    EXPECT_LT(half, mid);
    EXPECT_GT(half, 0);
    EXPECT_EQ(sh.pixel(*shadow, 1, 0, 0)[3], 0);
    // The floors' first frames are 256 wide and tile: opposite edges match. The snow sheets,
    // which the snow planes lay over the whole view, are mostly clear between the flakes.
    for (int n : {61, 62, 63, 64, 115, 116}) {
        SCOPED_TRACE("sprite " + std::to_string(n));
        const Sprite* f = sh.find(n);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->frames[0].w, 256);
        const int w = f->frames[0].w, h = f->frames[0].h;
        if (n < 115) {
            int seams = 0;
            for (int y = 0; y < h; ++y) seams += sh.pixel(*f, 0, 0, y) != sh.pixel(*f, 0, w - 1, y);
            for (int x = 0; x < w; ++x) seams += sh.pixel(*f, 0, x, 0) != sh.pixel(*f, 0, x, h - 1);
            EXPECT_EQ(seams, 0);
            continue;
        }
        int clear = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) clear += sh.pixel(*f, 0, x, y)[3] == 0;
        EXPECT_GT(clear, w * h * 7 / 10);
    }
    // Each skybox face is a page of its own (a reflection map samples the whole page).
    const Sprite* sky = sh.find(16);
    ASSERT_NE(sky, nullptr);
    std::set<int> pages;
    for (const Frame& f : sky->frames) {
        pages.insert(f.page);
        EXPECT_EQ(sh.pages[static_cast<size_t>(f.page)].w, f.w);
        EXPECT_EQ(sh.pages[static_cast<size_t>(f.page)].h, f.h);
    }
    EXPECT_EQ(pages.size(), sky->frames.size());
}

// Heads are drawn at 0.12 on the body's centre, in a pot whose rim stands 25 units above it
// and is about 58 across: the face must be large enough to read and rise above the rim, and
// every face layer must share the head's frame and origin to land on it.
TEST(Sprites, HeadsRiseAboveThePot) {
    constexpr double HEAD_SCALE = 0.12, RIM = 25;
    const Sheet& sh = sheet();
    for (int n : {0, 5, 130, 133}) {
        SCOPED_TRACE("head sheet " + std::to_string(n));
        const Sprite* h = sh.find(n);
        ASSERT_NE(h, nullptr);
        long count = 0;
        double sy = 0;
        int left = h->width, right = -1;
        for (int y = 0; y < h->height; ++y)
            for (int x = 0; x < h->width; ++x)
                if (sh.pixel(*h, 0, x, y)[3] > 128) {
                    ++count, sy += y;
                    left = std::min(left, x), right = std::max(right, x);
                }
        ASSERT_GT(count, 0);
        EXPECT_GT((right - left + 1) * HEAD_SCALE, 28.0);
        EXPECT_GT((h->yorigin - sy / count) * HEAD_SCALE, RIM);
        for (const char* layer : {"sEyes", "sMouth", "sWounds", "sAccessories", "sTrojanHorse"}) {
            const Sprite* l = sh.find(std::string(layer));
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(std::make_tuple(l->width, l->height, l->xorigin, l->yorigin),
                      std::make_tuple(h->width, h->height, h->xorigin, h->yorigin))
                << layer;
        }
    }
}

// The floor layer of the city and the ice tunnel (sprite 63, frame 1) lies over a floor and,
// in the tunnel, over the tunnel's lower half: it must be see-through for most of its area.
TEST(Sprites, FloorLayerIsSeeThrough) {
    const Sheet& sh = sheet();
    const Sprite* f = sh.find(63);
    ASSERT_NE(f, nullptr);
    ASSERT_GE(f->frames.size(), 2u);
    long clear = 0;
    for (int y = 0; y < f->height; ++y)
        for (int x = 0; x < f->width; ++x) clear += sh.pixel(*f, 1, x, y)[3] < 64;
    EXPECT_GT(clear, static_cast<long>(f->width) * f->height * 8 / 10);
}

}  // namespace

// The ability icons are painted from the icon table: a frame per ability in its order, the
// manifest naming each frame's ability, and no two frames alike.
TEST(Sprites, AbilityIconsFollowTheIconTable) {
    const json doc = read_json(assets() / "sprites.json");
    const json* entry = nullptr;
    for (const json& j : doc["sprites"])
        if (j.value("name", "") == "sAbilityIcon") entry = &j;
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->contains("captions"));
    const json& captions = (*entry)["captions"];
    ASSERT_EQ(captions.size(), static_cast<size_t>(abilities_art::ABILITY_ICON_COUNT));
    for (const auto& icon : abilities_art::ABILITY_ICONS)
        EXPECT_EQ(captions[static_cast<size_t>(icon.id)].get<std::string>(), icon.name);
    const Sprite* s = sheet().find(std::string("sAbilityIcon"));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->frames.size(), static_cast<size_t>(abilities_art::ABILITY_ICON_COUNT));
    auto pixels = [&](int f) {
        std::vector<std::uint8_t> out;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x)
                for (std::uint8_t v : sheet().pixel(*s, f, x, y)) out.push_back(v);
        return out;
    };
    for (int a = 0; a < abilities_art::ABILITY_ICON_COUNT; ++a)
        for (int b = a + 1; b < abilities_art::ABILITY_ICON_COUNT; ++b)
            EXPECT_NE(pixels(a), pixels(b)) << "frames " << a << " and " << b << " are one picture";
}
