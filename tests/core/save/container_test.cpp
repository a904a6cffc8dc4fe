/*
 * Checks the save container in two layers: container_pack() and container_unpack() on bytes in
 * memory against fixed vectors, then encode() and decode() on the file "WAKEUP". A container is a
 * 20-byte SHA-1 digest followed by one scrambled byte for each UTF-8 byte of the text, so a good
 * file is the text size plus 20. Files that decode() refuses come back as an empty text, with the
 * reason in the log. The last tests install save hooks and a step hook to watch uploads and to
 * spoil a write halfway.
 */
#include "save_fixture.hpp"

#include "platform/io/codec.hpp"

#include <optional>

namespace {

std::string hex(const io::Bytes& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    // The high half goes first, so 0x9f becomes "9f".
    for (auto c : b) s += {d[c >> 4], d[c & 15]};
    return s;
}

// Containers of known texts, computed outside the game from the layout alone: SHA-1 of the
// UTF-16LE text, then byte i (from 1) = T[i] ^ D[i mod 20] ^ (i * 7919 mod 256).
TEST(SaveContainer, GoldenVectors) {
    // D counts from 0 while T counts from 1. For "abc" the first text byte is 0x61 ^ D[1] 0x04 ^
    // (7919 mod 256 = 0xef) = 0x8a, which is the byte right after the digest in the first vector.
    struct Case { const char* text; const char* container; };
    const Case cases[] = {
        {"abc", "9f04f41a848514162050e3d68c1a7abb441dc2b58a48b4"},
        {R"({"money":600,"level":1})",
         "742ac639b57cfd8918da6fe747b09f0ad5ee3ca1be3a9966b9027942870f9243bfaf6740479770fa8b7d3d"},
        {"P\u00f6tty \u65e5\u672c \U0001F37F",
         "1620daea226d2834cfa050e248e77d01f26751519fc791eab2cb9d5150a341e0684ff09d3520"},
    };
    for (const Case& c : cases) {
        io::Bytes packed = container_pack(c.text);
        // The fixed hex comes before the round trip, because a change made alike to both functions
        // would still unpack its own output.
        EXPECT_EQ(hex(packed), c.container) << c.text;
        Unpacked u = container_unpack(packed);
        EXPECT_EQ(u.status, Unpacked::ok) << c.text;
        EXPECT_EQ(u.text, c.text);
    }
}

TEST_F(SaveTest, EncodeWritesDigestThenScrambledText) {
    encode("abc", "WAKEUP");
    auto bytes = io::read_file("WAKEUP");
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 23u);
    // SHA-1 of "a\0b\0c\0".
    EXPECT_EQ(hex(io::Bytes(bytes->begin(), bytes->begin() + 20)), "9f04f41a848514162050e3d68c1a7abb441dc2b5");
    // After a good save the temporary file must be gone.
    EXPECT_FALSE(io::file_exists(save_temp_name()));
}

TEST_F(SaveTest, NonAsciiTextRoundTripsThroughTheFile) {
    // 7 ASCII, 1 two-byte, 2 three-byte and 1 four-byte character: 17 UTF-8 bytes.
    const std::string text = "{\"d\":\"P\u00f6t \u65e5\u672c\U0001F37F\"}";
    encode(text, "WAKEUP");
    EXPECT_EQ(io::file_size("WAKEUP"), static_cast<long long>(text.size() + 20));
    EXPECT_EQ(decode("WAKEUP"), text);
    EXPECT_TRUE(messages().empty());
}

TEST_F(SaveTest, ChangedByteFailsTheDigest) {
    encode(R"({"money":600,"level":1})", "WAKEUP");
    io::Bytes bytes = *io::read_file("WAKEUP");
    // Index 25 is past the digest and holds the sixth text byte, so "money" would unpack as
    // "mondy". That is still valid JSON, which leaves the digest alone to notice the change.
    bytes[25] ^= 0x01;
    io::write_file("WAKEUP", bytes);
    const size_t before = log_size();
    EXPECT_EQ(decode("WAKEUP"), "");
    auto lines = log_lines(before);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ERROR: HM");
    EXPECT_EQ(lines[1], io::base64_encode(bytes));
    EXPECT_EQ(lines[2], "size " + std::to_string(bytes.size()) + " SHA-1 " + io::sha1_hex(bytes.data(), bytes.size()));
    EXPECT_EQ(messages(), std::vector<std::string>{"Error: save corrupted (HM)"});
}

// A huge damaged file: only its first 64 KiB reach the logs, then its full size and SHA-1.
TEST_F(SaveTest, ARefusedHugeSaveIsLoggedInPart) {
    io::Bytes bytes(3 * 1024 * 1024, 0);
    // The shifted term breaks the 256-byte period of i * 31, so a piece logged from elsewhere in
    // the file would not easily match the head.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + (i >> 9));
    io::write_file("WAKEUP", bytes);
    const size_t before = log_size();
    EXPECT_EQ(decode("WAKEUP"), "");
    auto lines = log_lines(before);
    ASSERT_EQ(lines.size(), 3u);
    const std::string head = io::base64_encode(io::Bytes(bytes.begin(), bytes.begin() + 65536));
    EXPECT_EQ(lines[1], head);
    const std::string about = "size 3145728 SHA-1 " + io::sha1_hex(bytes.data(), bytes.size()) + " first 65536 bytes";
    EXPECT_EQ(lines[2], about);
    // 64 KiB are 87384 characters in base64, which fits under this bound; the whole file would
    // take 4 MiB.
    EXPECT_LT(io::file_size("log.txt"), 100 * 1024);
}

TEST_F(SaveTest, ShortFilesGiveTheSizeMessage) {
    struct Case { size_t bytes; const char* message; };
    // The size in the message is the file size less the digest: 5 bytes give 5 - 20 = -15.
    const Case cases[] = {{20, "ERROR: Save size is 0 [0]"}, {5, "ERROR: Save size is -15 [0]"},
                          {0, "ERROR: Save size is -20 [0]"}};
    for (const Case& c : cases) {
        sys::clear_dialogs();
        io::write_file("WAKEUP", io::Bytes(c.bytes, 7));
        EXPECT_EQ(decode("WAKEUP"), "") << c.bytes;
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(logged(c.message));
    }
    // An empty text is written as a bare digest, which reads back as N = 0.
    sys::clear_dialogs();
    encode("", "WAKEUP");
    EXPECT_EQ(io::file_size("WAKEUP"), 20);
    EXPECT_EQ(decode("WAKEUP"), "");
    EXPECT_EQ(messages(), std::vector<std::string>{"ERROR: Save size is 0 [0]"});
}

TEST_F(SaveTest, UploadsOnlyWhenTheCloudSyncAllows) {
    struct Sent { std::string name, data; double size; };
    for (bool ready : {false, true}) {
        std::optional<Sent> sent;
        save_hooks().cloud_ready = [ready] { return ready; };
        // The hook writes into this round's `sent` by reference, so it is installed anew in each
        // round before encode() runs.
        save_hooks().cloudsave_send = [&](const std::string& n, const std::string& d, double s) { sent = Sent{n, d, s}; };
        encode("abc", "WAKEUP");
        ASSERT_EQ(sent.has_value(), ready);
        if (!ready) continue;
        EXPECT_EQ(sent->name, "WAKEUP");
        EXPECT_EQ(sent->data, io::base64_encode(*io::read_file("WAKEUP")));
        // The size counts the container's raw bytes, 20 + 3, not the 32 characters of its base64
        // form.
        EXPECT_EQ(sent->size, 23);
    }
}

TEST_F(SaveTest, WrongSizeKeepsTheOldSaveAndUploadsNothing) {
    encode("old save", "WAKEUP");
    const io::Bytes old = *io::read_file("WAKEUP");
    bool uploaded = false;
    save_hooks().cloud_ready = [] { return true; };
    save_hooks().cloudsave_send = [&](const std::string&, const std::string&, double) { uploaded = true; };
    // The write comes out short, as on a full disk.
    set_encode_step_hook([](EncodeStep s) {
        // encode() should leave 17 + 20 = 37 bytes here and finds 10 instead.
        if (s == EncodeStep::temp_written) io::write_file(save_temp_name(), io::Bytes(10, 0));
        return true;
    });
    encode("a longer new save", "WAKEUP");
    // The size check has to come before the temporary file replaces the save, or the last good one
    // would be lost.
    EXPECT_EQ(*io::read_file("WAKEUP"), old);
    EXPECT_FALSE(uploaded);
    EXPECT_TRUE(logged("Save check failed 10"));
}

}  // namespace
