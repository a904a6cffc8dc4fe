// Every sound the game plays by number or by name, and the files they are written to.

#include "artgen/sounds.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>

namespace artgen {

namespace {

using R = Recipe;

// The voice banks, by variant: hero phrases, male, female, reptile, snake, horse, anime,
// whisper.
enum Voice : int { HERO, MALE, FEMALE, REPTILE, SNAKE, HORSE, ANIME, WHISPER };

// Both ends are inclusive. variant must stay below 16, because make_table adds 16 for each step
// into the run and the recipes split the two apart again.
struct Range {
    int first, last;
    const char* stem;  // names are stem + number within the range
    Recipe recipe;
    int variant;
};

// Sounds that come in runs (voice banks, phrases, hurt sounds).
constexpr Range RANGES[] = {
    {3, 5, "sndHeroPhrase", R::voice, HERO},      {18, 29, "sndWorldPhrase", R::voice, HERO},
    {59, 67, "sndVoiceFemale", R::voice, FEMALE}, {68, 76, "sndVoiceMale", R::voice, MALE},
    {77, 80, "sndVoiceReptile", R::voice, REPTILE}, {81, 82, "sndVoiceSnake", R::voice, SNAKE},
    {83, 85, "sndVoiceHorse", R::voice, HORSE},   {86, 90, "sndVoiceAnime", R::voice, ANIME},
    {124, 127, "sndHurt", R::hit, 0},             {39, 40, "sndLaughLong", R::laugh, 1},
    {42, 45, "sndLaughShort", R::laugh, 0},       {57, 58, "sndKey", R::click, 3},
    {47, 48, "sndRunEnd", R::sad_end, 0},         {107, 116, "music", R::music, 0},
    {12, 14, "sndGun", R::shot, 2},
};

// The name is used as it stands, without the number appended. An entry here replaces a Range entry
// with the same number.
struct Single {
    int number;
    const char* name;
    Recipe recipe;
    int variant;
};

// The order of rows is free, since make_table sorts by number, but a repeated number would
// silently keep only its last row. Rows from 1000 up lie beyond LAST_NUMBERED and so draw no
// fillers between them.
constexpr Single SINGLES[] = {
    {0, "sndPop", R::pop, 0},              {1, "sndShot", R::shot, 0},
    {8, "sndObstacleHit", R::blip, 8},
    {6, "sndLaserFire", R::laser, 0},      {7, "sndEngineHum", R::laser, 1},
    {11, "sndBeam", R::beam, 0},           {15, "sndBeamStart", R::laser, 2},
    {16, "sndBeamHold", R::hum_loop, 1},   {17, "sndBeamLoop", R::hum_loop, 2},
    {30, "sndCornBurst", R::pop, 1},       {31, "sndLaunch", R::whoosh_loop, 1},
    {33, "sndShieldUp", R::heal, 1},       {34, "sndShieldEnd", R::refuse, 1},
    {35, "sndBonus", R::pickup, 1},        {37, "sndIcicleHit", R::crack, 0},
    {38, "sndIcicleBreak", R::crack, 1},   {46, "sndFanfare", R::fanfare, 0},
    {50, "sndDisruptWarning", R::alert, 1}, {51, "sndHeal", R::heal, 0},
    {52, "sndShieldCharge", R::pickup, 2}, {53, "sndLaserCharge", R::pickup, 3},
    {54, "sndCoo", R::coo, 0},             {55, "sndLowHealth", R::alert, 2},
    {56, "sndMissileFlight", R::whoosh_loop, 0}, {91, "sndExplosion", R::boom, 0},
    {92, "sndTick", R::tick, 0},           {93, "sndAlert", R::alert, 0},
    {94, "sndRefuse", R::refuse, 0},       {95, "sndStomp", R::stomp, 0},
    {97, "sndAdrenalineCharge", R::pickup, 4}, {98, "sndDialogCue", R::blip, 7},
    {99, "sndToggle", R::click, 1},        {100, "sndBack", R::click, 2},
    {101, "sndConfirm", R::click, 0},      {102, "sndFlush", R::flush, 0},
    {103, "sndPurchase", R::coin, 1},      {104, "sndVoiceWhisper", R::voice, WHISPER},
    {105, "sndStandByNoise", R::noise_loop, 0}, {106, "sndWarp", R::warp, 0},
    {120, "sndSwitch", R::tick, 1},        {121, "sndGoldenCorn", R::coin, 0},
    {122, "sndReveal", R::tv_on, 1},       {128, "sndReelStop", R::stomp, 1},
    {129, "sndShutter", R::shutter, 0},
    // Named only.
    {1000, "sndAdrenalineUsed", R::warp, 1}, {1001, "sndDolphin", R::coo, 1},
    {1002, "sndGoldenCornPickup", R::coin, 2}, {1003, "sndIntroLevelScream", R::scream, 0},
    {1004, "sndPickUp", R::pickup, 0},     {1005, "sndShieldLoop", R::hum_loop, 0},
    {1006, "sndTvOn", R::tv_on, 0},        {1007, "musicBrainform", R::music, 1},
    {1008, "musicMenuNoise", R::music, 2},
};

constexpr int LAST_NUMBERED = 129;  // numbers without a role of their own get a plain blip

// Keying the map by number keeps numbers unique and the result in ascending order. Names are not
// checked for duplicates.
std::vector<SoundDef> make_table() {
    std::map<int, SoundDef> by_number;
    // The position in the run goes above the low four bits of the variant: number 62 is the fourth
    // female voice, so it gets 2 + 3 * 16 = 50.
    for (const Range& r : RANGES)
        for (int n = r.first; n <= r.last; ++n)
            by_number[n] = {n, std::string(r.stem) + std::to_string(n), r.recipe, r.variant + (n - r.first) * 16};
    // Runs after the ranges so that a single sound can override one number of a run.
    for (const Single& s : SINGLES) by_number[s.number] = {s.number, s.name, s.recipe, s.variant};
    // Has to come last, as it fills only the numbers still free, such as 2, 9 and 10.
    for (int n = 0; n <= LAST_NUMBERED; ++n)
        if (!by_number.count(n)) by_number[n] = {n, "sndBlip" + std::to_string(n), R::blip, n};
    std::vector<SoundDef> out;
    for (auto& [n, d] : by_number) out.push_back(d);
    return out;
}

}  // namespace

const std::vector<SoundDef>& sound_table() {
    // Built on the first call and kept until the program ends, so references into it stay valid.
    static const std::vector<SoundDef> table = make_table();
    return table;
}

// The manifest is written last, so a failure earlier on leaves sounds.json untouched. Files
// already written are not removed.
bool write_sounds(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With the error code this call reports failure without throwing. A folder that could not be
    // made shows up as the first sound failing to write.
    fs::create_directories(fs::path(dir) / "sounds", ec);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Curves are held back until all sounds are done, because their files are numbered by position
    // in madness_tracks(), not by sound number.
    std::map<int, std::vector<std::uint8_t>> curves;
    for (const SoundDef& d : sound_table()) {
        const bool music = d.recipe == Recipe::music;
        // This path is relative to dir and always uses a forward slash; the manifest stores the
        // same string.
        const std::string file = "sounds/" + d.name + (music ? ".ogg" : ".wav");
        Samples s;
        if (d.recipe == Recipe::music) {
            // Calls synth_music directly, since synth_sound would hand back the audio without the
            // curve.
            MusicTrack m = synth_music(d);
            s = std::move(m.audio);
            curves[d.number] = std::move(m.madness);
        } else {
            s = synth_sound(d);
        }
        const std::string path = (fs::path(dir) / file).string();
        if (!(music ? write_ogg(path, s) : write_wav(path, s))) {
            error = "cannot write " + file;
            return false;
        }
        // Each inner pair starts with a string, so the JSON library builds an object from the
        // list, and the ordered type keeps the keys in this order.
        list.push_back({{"number", d.number}, {"name", d.name}, {"file", file}, {"music", d.recipe == Recipe::music}});
    }
    const auto& tracks = madness_tracks();
    for (size_t k = 0; k < tracks.size(); ++k) {
        // Each number listed must be a music entry of the table, because the lookup yields an
        // empty curve for any other.
        const auto& c = curves[tracks[k]];
        std::ofstream f(fs::path(dir) / ("track" + std::to_string(k) + ".madness"), std::ios::binary);
        f.write(reinterpret_cast<const char*>(c.data()), static_cast<std::streamsize>(c.size()));
        if (!f) {
            error = "cannot write track" + std::to_string(k) + ".madness";
            return false;
        }
    }
    // Binary mode keeps the line ends as plain newlines on every platform.
    std::ofstream f(fs::path(dir) / "sounds.json", std::ios::binary);
    f << nlohmann::ordered_json{{"sounds", list}}.dump(1) << "\n";
    if (!f) {
        error = "cannot write sounds.json";
        return false;
    }
    return true;
}

}  // namespace artgen
