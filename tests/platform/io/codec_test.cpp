/*
 * Checks Base64 in both directions and SHA-1 against published results. Decoding returns an
 * optional that is empty for malformed input, so the tests check it before using the bytes.
 */
#include "platform/io/codec.hpp"

#include <gtest/gtest.h>

namespace {

struct Vector {
    const char* plain;
    const char* encoded;
};

// RFC 4648, section 10.
const Vector BASE64[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},      {"foo", "Zm9v"},
                         {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};

TEST(Codec, Base64MatchesTheStandardVectors) {
    for (const Vector& v : BASE64) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(io::base64_encode(std::string_view(v.plain)), v.encoded);
        auto back = io::base64_decode(v.encoded);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(std::string(back->begin(), back->end()), v.plain);
    }
}

TEST(Codec, Base64KeepsEveryByteValue) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    auto back = io::base64_decode(io::base64_encode(all));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(Codec, MalformedBase64IsRefused) {
    // In turn: missing padding, too short for a byte, a character outside the alphabet, padding in
    // the middle, and nothing but padding.
    for (const char* bad : {"Zg", "Z", "Zm9v!", "Zm=v", "===="}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(io::base64_decode(bad).has_value());
    }
}

// FIPS 180 examples and the usual long-message vector.
TEST(Codec, Sha1MatchesPublishedDigests) {
    EXPECT_EQ(io::sha1_hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(io::sha1_hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // At 56 bytes, the message plus SHA-1's marker byte and 8-byte length no longer fits one
    // 64-byte block, so padding spills into a second.
    EXPECT_EQ(io::sha1_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(io::sha1_hex(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    auto raw = io::sha1("abc");
    EXPECT_EQ(raw[0], 0xa9);
    EXPECT_EQ(raw[19], 0x9d);
}

}  // namespace
