/*
 * Checks the JSON wrapper in both directions: parsing refuses malformed text by returning nothing
 * and turns numbers into doubles, and encoding writes whole doubles without a fraction and copes
 * with invalid UTF-8.
 */
#include "platform/io/json.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Json, MalformedTextGivesNothing) {
    // Brackets that never close are malformed, and a parser that recursed once per level could run
    // out of stack here.
    const std::string deep(100000, '[');
    using namespace std::string_literals;
    // A NUL ends the parser's input early: a valid value followed by it and junk, or a NUL
    // inside a string, must not pass.
    const std::string cases[] = {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}}", "{'a':1}", "\"\xFF\"", deep,
                                 "{\"a\":1}\0junk"s, "{}\0"s, "{\"a\":\"x\0y\"}"s};
    for (const std::string& text : cases) {
        // The cut keeps the very long case from flooding a failure message.
        SCOPED_TRACE(text.substr(0, 20));
        EXPECT_FALSE(io::json_parse(text).has_value());
    }
}

TEST(Json, MapsHoldListsAndMapsAndNumbersAreDoubles) {
    auto j = io::json_parse(R"({"year":2019,"list":[1,-2,{"b":"x"}],"map":{"n":2.5,"t":"\u00e9"}})");
    ASSERT_TRUE(j.has_value());
    EXPECT_TRUE((*j)["year"].is_number_float());
    EXPECT_EQ((*j)["year"].get<double>(), 2019.0);
    EXPECT_TRUE((*j)["list"][1].is_number_float());
    EXPECT_EQ((*j)["list"][2]["b"], "x");
    EXPECT_EQ((*j)["map"]["n"].get<double>(), 2.5);
    EXPECT_EQ((*j)["map"]["t"], "\xC3\xA9");
    // Whole numbers lose their fraction in the text, yet compare equal afterwards because parsing
    // makes them doubles again.
    auto again = io::json_parse(io::json_encode(*j));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *j);
}

TEST(Json, WholeNumbersAreWrittenWithoutFraction) {
    // The keys are expected in sorted order, not in the order given here.
    io::Json j = {{"size", 23.0}, {"played", 12.5}, {"neg", -3.0}, {"list", {1.0, 0.25}}};
    EXPECT_EQ(io::json_encode(j), R"({"list":[1,0.25],"neg":-3,"played":12.5,"size":23})");
}

TEST(Json, EncodingBadUtf8NeverFails) {
    io::Json j = {{"name", std::string("ab\xFF\xFE")}};
    std::string text = io::json_encode(j);
    ASSERT_FALSE(text.empty());
    auto back = io::json_parse(text);
    ASSERT_TRUE(back.has_value());
    // Just the valid prefix is compared, so what replaces the bad bytes is left open.
    EXPECT_EQ((*back)["name"].get<std::string>().substr(0, 2), "ab");
}

}  // namespace
