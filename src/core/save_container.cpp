#include "core/save_container.hpp"

#include "core/save_hooks.hpp"
#include "core/telemetry.hpp"
#include "core/text/utf8.hpp"
#include "platform/io/codec.hpp"
#include "platform/sys/dialogs.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

const char* const TEMP_FILE = "TEMP";

// Binary files are opened one at a time, so the open save is always in the first slot.
constexpr int SAVE_FILE_HANDLE = 0;

EncodeStepHook step_hook;

bool step_done(EncodeStep s) { return !step_hook || step_hook(s); }

// Feeds the digest with the text in UTF-16 little-endian form, through a small buffer so
// that a long text needs no second copy of itself.
void digest_utf16le(io::Sha1& sha, std::string_view text) {
    std::uint8_t buf[8192];
    size_t used = 0;
    auto unit = [&](unsigned u) {
        if (used + 2 > sizeof buf) {
            sha.update(buf, used);
            used = 0;
        }
        buf[used++] = static_cast<std::uint8_t>(u & 0xFF);
        buf[used++] = static_cast<std::uint8_t>(u >> 8);
    };
    for (size_t i = 0; i < text.size();) {
        // ASCII, the bulk of a save, is one unit per byte: eight bytes at a time while all
        // eight are ASCII.
        std::uint64_t eight;
        if (i + 8 <= text.size() && (std::memcpy(&eight, text.data() + i, 8), (eight & 0x8080808080808080ULL) == 0)) {
            if (used + 16 > sizeof buf) {
                sha.update(buf, used);
                used = 0;
            }
            for (int k = 0; k < 8; ++k) {
                buf[used + 2 * k] = static_cast<std::uint8_t>(text[i + k]);
                buf[used + 2 * k + 1] = 0;
            }
            used += 16;
            i += 8;
            continue;
        }
        char32_t cp = 0;
        i += utf8::next(text, i, cp);
        // A byte that is no UTF-8 comes back as a lone surrogate: it counts as U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(static_cast<unsigned>(cp));
        }
    }
    sha.update(buf, used);
}

// Byte i of the text (counted from 1) is paired with digest byte i mod 20 and (i * M) mod 256;
// the same mask scrambles and unscrambles.
std::uint8_t keystream(const std::uint8_t* digest, size_t i) {
    return static_cast<std::uint8_t>(digest[i % SAVE_DIGEST_SIZE] ^ ((i * SAVE_SCRAMBLE) % 256));
}

}  // namespace

std::array<std::uint8_t, 20> save_text_digest(const std::string& text) {
    io::Sha1 sha;
    digest_utf16le(sha, text);
    return sha.finish();
}

io::Bytes container_pack(const std::string& text) {
    auto digest = save_text_digest(text);
    io::Bytes out(SAVE_DIGEST_SIZE + text.size());
    std::copy(digest.begin(), digest.end(), out.begin());
    for (size_t i = 1; i <= text.size(); ++i)
        out[SAVE_DIGEST_SIZE + i - 1] = static_cast<std::uint8_t>(text[i - 1]) ^ keystream(digest.data(), i);
    return out;
}

Unpacked container_unpack(const io::Bytes& bytes) {
    Unpacked u;
    u.n = static_cast<long long>(bytes.size()) - static_cast<long long>(SAVE_DIGEST_SIZE);
    if (u.n <= 0) return u;
    const std::uint8_t* digest = bytes.data();
    std::string text(static_cast<size_t>(u.n), '\0');
    for (size_t i = 1; i <= text.size(); ++i)
        text[i - 1] = static_cast<char>(bytes[SAVE_DIGEST_SIZE + i - 1] ^ keystream(digest, i));
    auto check = save_text_digest(text);
    if (!std::equal(check.begin(), check.end(), digest)) {
        u.status = Unpacked::mismatch;
        return u;
    }
    u.status = Unpacked::ok;
    u.text = std::move(text);
    return u;
}

void set_encode_step_hook(EncodeStepHook hook) { step_hook = std::move(hook); }

namespace {

// True while the saves fail: the player hears of a streak once, at its first failure.
bool g_failing = false;

// A save that did not reach the disk: the real reason to the log, one message to the
// player, and the last good file stays as it is.
void save_failed(const std::string& step, const std::string& reason) {
    log("Save failed (" + step + "): " + reason);
    if (!g_failing) sys::show_message_async("Can't save the game: " + reason);
    g_failing = true;
}

}  // namespace

std::string save_temp_name() { return std::string(TEMP_FILE) + "." + std::to_string(::getpid()); }

void encode(const std::string& text, const std::string& file) {
    const io::Bytes bytes = container_pack(text);
    const long long expected = static_cast<long long>(bytes.size());
    // The digest and the text are packed into one buffer before a single write, so the
    // marks of the emptied file and the written digest follow the packing at once.
    const std::string temp = save_temp_name();
    save_trace_mark("1");
    save_trace_mark("2");
    save_trace_mark("3");
    save_trace_mark("4");
    save_trace_append("size: " + std::to_string(text.size()) + " | ");
    // A new file each time: whatever stood at the name (a torn file, a link) is replaced,
    // never written through.
    if (!io::create_file(temp, bytes)) {
        const std::string why = io::last_error();
        io::delete_file(temp);  // a part written before the disk filled up
        save_failed("write", why);
        return;
    }
    if (!step_done(EncodeStep::temp_written)) return;
    // The data must be on the disk before the rename makes it the save, or a power cut
    // could leave a renamed but empty file.
    const bool synced = io::sync_file(temp);
    const std::string sync_error = synced ? std::string() : io::last_error();
    if (!step_done(EncodeStep::temp_synced)) return;
    save_trace_mark("5");
    const long long size = io::file_size(temp);
    if (!step_done(EncodeStep::size_checked)) return;
    if (size != expected || !synced) {
        anal_event_ext("ERROR", "SAVE CHECK FAIL", GAME_VERSION, 0);
        log(synced ? "Save check failed " + std::to_string(size) : "Save sync failed");
        save_failed(synced ? "size" : "sync", synced ? "the file has " + std::to_string(size) + " bytes" : sync_error);
        return;
    }
    // One rename replaces the old save: there is no instant without a complete file.
    if (!io::rename_file(temp, file)) {
        anal_event_ext("ERROR", "SAVE CHECK FAIL", GAME_VERSION, 0);
        save_failed("rename", io::last_error());
        return;
    }
    g_failing = false;
    if (!step_done(EncodeStep::renamed)) return;
    const SaveHooks& h = save_hooks();
    if (h.cloud_ready())
        h.cloudsave_send("WAKEUP", io::base64_encode(bytes), static_cast<double>(expected));
    save_trace_mark("6");
    step_done(EncodeStep::uploaded);
}

void reset_save_failures() { g_failing = false; }

Decoded decode_file(const std::string& file) {
    Decoded d;
    // A save is a few KiB: a huge file is refused before it is read, so that it cannot take
    // the memory the game needs to start.
    const long long size = io::file_size(file);
    auto read = size > SAVE_SIZE_LIMIT ? std::nullopt : io::read_file(file, SAVE_SIZE_LIMIT);
    if (!read && size > SAVE_SIZE_LIMIT) {
        log("ERROR: Save size is " + std::to_string(size) + ", over " + std::to_string(SAVE_SIZE_LIMIT));
        anal_event_ext("ERROR", "SAVE TOO LARGE", GAME_VERSION, 0);
        d.refused = d.too_large = true;
        return d;
    }
    d.bytes = std::move(read).value_or(io::Bytes{});
    Unpacked u = container_unpack(d.bytes);
    switch (u.status) {
    case Unpacked::ok:
        d.text = std::move(u.text);
        break;
    case Unpacked::too_short: {
        std::string msg = "ERROR: Save size is " + std::to_string(u.n) + " [" + std::to_string(SAVE_FILE_HANDLE) + "]";
        sys::show_message_async(msg);
        log(msg);
        d.refused = true;
        break;
    }
    case Unpacked::mismatch: {
        // Enough to look into the damage; a huge file would otherwise swell both logs. Its
        // size and digest tell whether a kept copy is the same file.
        const size_t shown = std::min(d.bytes.size(), REFUSED_LOG_BYTES);
        std::string b64 = io::base64_encode(io::Bytes(d.bytes.begin(), d.bytes.begin() + static_cast<long>(shown)));
        std::string about = "size " + std::to_string(d.bytes.size()) + " SHA-1 " +
                            io::sha1_hex(d.bytes.data(), d.bytes.size()) +
                            (shown < d.bytes.size() ? " first " + std::to_string(shown) + " bytes" : "");
        log("ERROR: HM");
        log(b64);
        log(about);
        server_log("HASH MISMATCH " + get_player_info() + " " + b64 + " " + about);
        sys::show_message_async("Error: save corrupted (HM)");
        anal_event_ext("ERROR", "HASH MISMATCH", GAME_VERSION, 0);
        d.refused = true;
        break;
    }
    }
    return d;
}

std::string decode(const std::string& file) { return decode_file(file).text; }
