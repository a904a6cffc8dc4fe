// The data files beside the art: fonts, the character list of the text tables, the iOS
// device names.

#include "assets_util.hpp"

#include <gtest/gtest.h>

namespace {

using namespace artgen_test;

std::u32string decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : c >> 5 == 6 ? 2 : c >> 4 == 14 ? 3 : c >> 3 == 30 ? 4 : 1;
        char32_t cp = len == 1 ? c : c & (0x3F >> (len - 1));
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += static_cast<size_t>(len);
    }
    return out;
}

TEST(Data, FontsOfTheGameAreCopied) {
    for (const char* f : {"VL-PGothic-Regular.ttf", "VL-Gothic-Regular.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono-Bold.ttf"}) {
        const auto b = read_bytes(assets() / "fonts" / f);
        ASSERT_GE(b.size(), 4u) << f;
        EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 4), (std::vector<std::uint8_t>{0, 1, 0, 0})) << f;
    }
}

// One line holding each character of the text tables and story scripts once, so every glyph
// gets rasterised.
TEST(Data, AllCharsCoversTheTextTables) {
    std::string text = read_text(assets() / "all.chars");
    if (!text.empty() && text.back() == '\n') text.pop_back();
    ASSERT_EQ(text.find('\n'), std::string::npos);
    const std::u32string chars = decode(text);
    const std::set<char32_t> have(chars.begin(), chars.end());
    EXPECT_EQ(have.size(), chars.size());
    for (char32_t c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(have.count(c)) << "ASCII " << int(c);
    int missing = 0;
    std::vector<fs::path> sources;
    for (const auto& e : fs::directory_iterator(fs::path(BRV_SOURCE_DIR) / "src/core/text"))
        if (e.path().extension() == ".cpp") sources.push_back(e.path());
    // The story scripts are drawn in the same fonts.
    for (const auto& e : fs::directory_iterator(fs::path(BRV_SOURCE_DIR) / "src/story"))
        if (e.path().extension() == ".cpp" && e.path().filename().string().rfind("scripts_", 0) == 0) sources.push_back(e.path());
    for (const fs::path& p : sources) {
        for (char32_t c : decode(read_text(p)))
            if (c >= 0x80 && !have.count(c)) ++missing, ADD_FAILURE() << p.filename() << ": U+" << std::hex << int(c);
        if (missing > 10) break;
    }
    // The seven languages' scripts: Cyrillic and kana at least.
    for (char32_t c : {U'Ж', U'я', U'ü', U'ß', U'é', U'ã', U'あ', U'カ'}) EXPECT_TRUE(have.count(c)) << int(c);
}

TEST(Data, IosPlatformsIsAMapOfNames) {
    std::string text = read_text(assets() / "iosPlatforms");
    const auto doc = nlohmann::json::parse(text.substr(0, text.find('\n')), nullptr, false);
    ASSERT_TRUE(doc.is_object());
    EXPECT_FALSE(doc.empty());
    for (const auto& [k, v] : doc.items()) EXPECT_TRUE(v.is_string()) << k;
}

}  // namespace
