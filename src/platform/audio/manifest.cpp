/*
 * Turns the JSON text of the sound list into checked entries. The root must be an object with a
 * "sounds" array; its elements go one by one through read_entry, which fills an entry or gives the
 * reason it is refused, and then through a check against the numbers and names already accepted. A
 * refused element costs one log line and reading goes on with the next.
 */
#include "platform/audio/manifest.hpp"

#include "platform/io/files.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

namespace audio::detail {

namespace {

// One entry, or a reason why it is refused.
bool read_entry(const nlohmann::json& j, SoundEntry& e, std::string& why) {
    if (!j.is_object()) { why = "not an object"; return false; }
    auto number = j.find("number");
    auto name = j.find("name");
    auto file = j.find("file");
    if (number == j.end() || !number->is_number()) { why = "no \"number\""; return false; }
    // Read as a double so that 3.0 passes as 3 while 3.5 and -1 are refused. The limit of 1e9 is
    // below the largest 32-bit int, so the cast further down cannot overflow.
    const double n = number->get<double>();
    if (n != std::floor(n) || n < 0 || n > 1e9) { why = "bad \"number\""; return false; }
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) { why = "no \"name\""; return false; }
    if (file == j.end() || !file->is_string()) { why = "no \"file\""; return false; }
    e.number = int(n);
    e.name = name->get<std::string>();
    e.file = file->get<std::string>();
    if (!io::safe_name(e.file, true)) { why = "file \"" + e.file + "\" is outside the assets folder"; return false; }
    auto music = j.find("music");
    if (music != j.end()) {
        if (!music->is_boolean()) { why = "\"music\" is not true or false"; return false; }
        e.music = music->get<bool>();
    }
    return true;
}

}  // namespace

std::vector<SoundEntry> parse_manifest(const std::string& text, const std::function<void(const std::string&)>& log) {
    std::vector<SoundEntry> out;
    // The false makes a syntax error come back as a discarded value instead of an exception.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("sounds") || !root["sounds"].is_array()) {
        log("sounds.json: not a sound list");
        return out;
    }
    std::set<int> numbers;
    std::set<std::string> names;
    const auto& list = root["sounds"];
    for (size_t i = 0; i < list.size(); ++i) {
        SoundEntry e;
        std::string why;
        if (!read_entry(list[i], e, why)) {
            log("sounds.json: entry " + std::to_string(i) + " skipped: " + why);
            continue;
        }
        // The first entry wins. Only accepted entries reserve their number and name, so a refused
        // one blocks nothing after it.
        if (numbers.count(e.number) || names.count(e.name)) {
            log("sounds.json: entry " + std::to_string(i) + " skipped: number " + std::to_string(e.number) + " or name " +
                e.name + " used twice");
            continue;
        }
        numbers.insert(e.number);
        names.insert(e.name);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace audio::detail
