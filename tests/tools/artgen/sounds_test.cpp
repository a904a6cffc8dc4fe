// The sound manifest, its WAV files, the Ogg Vorbis music tracks and their intensity curves.

#include "assets_util.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

using namespace artgen_test;
using nlohmann::json;

struct Sound {
    std::string name, file;
    bool music = false;
    double seconds = 0;
};

std::uint32_t u32(const std::vector<std::uint8_t>& b, size_t o) {
    return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (std::uint32_t(b[o + 3]) << 24);
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, size_t o) { return static_cast<std::uint16_t>(b[o] | (b[o + 1] << 8)); }

// Length in seconds of a mono 22050 Hz 16-bit PCM file, or a reason it is not one.
double wav_seconds(const fs::path& p, std::string& why) {
    const auto b = read_bytes(p);
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4)) return why = "no RIFF WAVE", 0;
    if (u32(b, 4) != b.size() - 8) return why = "RIFF size", 0;
    size_t o = 12;
    int channels = 0, rate = 0, bits = 0, format = 0;
    while (o + 8 <= b.size()) {
        const std::string id(reinterpret_cast<const char*>(&b[o]), 4);
        const std::uint32_t len = u32(b, o + 4);
        if (o + 8 + len > b.size()) return why = "chunk " + id + " past the end", 0;
        if (id == "fmt ") format = u16(b, o + 8), channels = u16(b, o + 10), rate = int(u32(b, o + 12)), bits = u16(b, o + 22);
        if (id == "data") {
            if (format != 1 || channels != 1 || rate != 22050 || bits != 16) return why = "not mono 22050 Hz 16-bit PCM", 0;
            if (len == 0) return why = "no samples", 0;
            return len / 2.0 / rate;
        }
        o += 8 + len + (len & 1);
    }
    return why = "no data chunk", 0;
}

// Length in seconds of a mono 22050 Hz Ogg Vorbis file, or a reason it is not one.
double ogg_seconds(const fs::path& p, std::string& why) {
    const auto b = read_bytes(p);
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_memory(b.data(), static_cast<int>(b.size()), &err, nullptr);
    if (!v) return why = "not Ogg Vorbis", 0;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const double seconds = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    if (info.channels != 1 || info.sample_rate != 22050) return why = "not mono 22050 Hz", 0;
    if (!(seconds > 0)) return why = "no samples", 0;
    return seconds;
}

const std::map<int, Sound>& sounds() {
    static const std::map<int, Sound> s = [] {
        std::map<int, Sound> out;
        const json doc = read_json(assets() / "sounds.json");
        if (!doc.is_object() || !doc.contains("sounds")) return out;
        std::set<std::string> names;
        for (const json& j : doc["sounds"]) {
            Sound e;
            const int n = j.value("number", -1);
            e.name = j.value("name", "");
            e.file = j.value("file", "");
            e.music = j.value("music", false);
            EXPECT_GE(n, 0) << j.dump();
            EXPECT_FALSE(e.name.empty()) << j.dump();
            EXPECT_TRUE(names.insert(e.name).second) << "name used twice: " << e.name;
            EXPECT_FALSE(out.count(n)) << "number used twice: " << n;
            EXPECT_TRUE(e.file.rfind("sounds/", 0) == 0 && e.file.find("..") == std::string::npos) << e.file;
            std::string why;
            // Effects are PCM; music is Ogg Vorbis, which the game streams.
            const bool ogg = e.file.size() > 4 && e.file.compare(e.file.size() - 4, 4, ".ogg") == 0;
            EXPECT_EQ(ogg, e.music) << e.file;
            e.seconds = ogg ? ogg_seconds(assets() / e.file, why) : wav_seconds(assets() / e.file, why);
            EXPECT_GT(e.seconds, 0) << e.file << ": " << why;
            out[n] = e;
        }
        return out;
    }();
    return s;
}

const Sound* by_name(const std::string& name) {
    for (const auto& [n, s] : sounds())
        if (s.name == name) return &s;
    return nullptr;
}

TEST(Sounds, ManifestEntriesAreReadableSounds) { EXPECT_GT(sounds().size(), 100u); }

TEST(Sounds, EveryNumberTheGamePlaysExists) {
    // Effects, voice banks, phrases and hurt sounds.
    std::vector<int> numbers = {0, 1, 102, 104, 105, 106};
    for (auto [a, b] : {std::pair{3, 7}, {11, 31}, {33, 35}, {37, 40}, {42, 48}, {50, 95}, {97, 101}, {120, 129}})
        for (int n = a; n <= b; ++n) numbers.push_back(n);
    for (int n : numbers) {
        ASSERT_TRUE(sounds().count(n)) << "sound " << n;
        EXPECT_FALSE(sounds().at(n).music) << "sound " << n;
    }
    // Menu tracks, then the game tracks, which the developer jump plays from 104 s on.
    for (int n : {107, 108, 109, 110, 112, 113, 114, 115, 116}) {
        ASSERT_TRUE(sounds().count(n)) << "track " << n;
        EXPECT_TRUE(sounds().at(n).music) << "track " << n;
        if (n >= 113) {
            EXPECT_GT(sounds().at(n).seconds, 104) << "track " << n;
        }
    }
}

TEST(Sounds, EveryNamedSoundExists) {
    std::set<std::string> names = {"sndAdrenalineUsed", "sndDolphin",  "sndGoldenCornPickup", "sndIntroLevelScream",
                                   "sndPickUp",         "sndShieldLoop", "sndTvOn"};
    const auto scanned = scan_sources(std::regex(R"re("(snd[A-Z][A-Za-z0-9_]*)")re"));
    EXPECT_TRUE(scanned.count("sndTvOn"));  // the scan sees the splash's sound
    names.insert(scanned.begin(), scanned.end());
    for (const std::string& n : names) EXPECT_NE(by_name(n), nullptr) << n;
    for (const char* n : {"musicBrainform", "musicMenuNoise"}) {
        const Sound* s = by_name(n);
        ASSERT_NE(s, nullptr) << n;
        EXPECT_TRUE(s->music) << n;
    }
}

// "track<k>.madness": one byte per 1/60 s of the game track that world tables pair with
// curve k, and three seconds more for the look-ahead; quiet and loud passages.
TEST(Sounds, IntensityTracksFollowTheirMusic) {
    const std::map<int, int> TRACK_OF_CURVE = {{0, 113}, {1, 114}, {2, 115}, {3, 116}};
    for (const auto& [k, track] : TRACK_OF_CURVE) {
        SCOPED_TRACE("track" + std::to_string(k) + ".madness");
        const auto curve = read_bytes(assets() / ("track" + std::to_string(k) + ".madness"));
        ASSERT_TRUE(sounds().count(track));
        EXPECT_NEAR(static_cast<double>(curve.size()), (sounds().at(track).seconds + 3) * 60, 2);
        // Longest runs of at least 3 s below a quarter and above three quarters.
        size_t quiet = 0, loud = 0, q = 0, l = 0;
        for (std::uint8_t b : curve) {
            q = b < 64 ? q + 1 : 0;
            l = b > 192 ? l + 1 : 0;
            quiet = std::max(quiet, q);
            loud = std::max(loud, l);
        }
        EXPECT_GE(quiet, 180u);
        EXPECT_GE(loud, 180u);
    }
    // The game loads curves up to the first missing number: no stray fifth curve.
    EXPECT_FALSE(fs::exists(assets() / "track4.madness"));
}

}  // namespace
