#include "core/save_container.hpp"

#include "core/save_hooks.hpp"
#include "core/telemetry.hpp"
#include "core/text/utf8.hpp"
#include "platform/io/codec.hpp"
#include "platform/sys/dialogs.hpp"

#include <algorithm>
#include <array>

namespace {

const char* const TEMP_FILE = "TEMP";

// Binary files are opened one at a time, so the open save is always in the first slot.
constexpr int SAVE_FILE_HANDLE = 0;

EncodeStepHook step_hook;

bool step_done(EncodeStep s) { return !step_hook || step_hook(s); }

std::vector<std::uint8_t> utf16le(const std::string& text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 2);
    auto unit = [&](unsigned u) {
        out.push_back(static_cast<std::uint8_t>(u & 0xFF));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
    };
    for (char32_t cp : utf8::decode(text)) {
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
    return out;
}

// Byte i of the text (counted from 1) is paired with digest byte i mod 20 and (i * M) mod 256;
// the same mask scrambles and unscrambles.
std::uint8_t keystream(const std::uint8_t* digest, size_t i) {
    return static_cast<std::uint8_t>(digest[i % SAVE_DIGEST_SIZE] ^ ((i * SAVE_SCRAMBLE) % 256));
}

}  // namespace

std::array<std::uint8_t, 20> save_text_digest(const std::string& text) {
    auto units = utf16le(text);
    return io::sha1(units.data(), units.size());
}

io::Bytes container_pack(const std::string& text) {
    auto digest = save_text_digest(text);
    io::Bytes out(digest.begin(), digest.end());
    out.reserve(SAVE_DIGEST_SIZE + text.size());
    for (size_t i = 1; i <= text.size(); ++i)
        out.push_back(static_cast<std::uint8_t>(text[i - 1]) ^ keystream(digest.data(), i));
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

void encode(const std::string& text, const std::string& file) {
    const io::Bytes bytes = container_pack(text);
    const long long expected = static_cast<long long>(bytes.size());
    // The digest and the text are packed into one buffer before a single write, so the
    // marks of the emptied file and the written digest follow the packing at once.
    save_trace_mark("1");
    save_trace_mark("2");
    save_trace_mark("3");
    save_trace_mark("4");
    save_trace_append("size: " + std::to_string(text.size()) + " | ");
    // write_file empties "TEMP" first; a failed or torn write shows in the size check.
    io::write_file(TEMP_FILE, bytes);
    if (!step_done(EncodeStep::temp_written)) return;
    // The data must be on the disk before the rename makes it the save, or a power cut
    // could leave a renamed but empty file.
    const bool synced = io::sync_file(TEMP_FILE);
    if (!step_done(EncodeStep::temp_synced)) return;
    save_trace_mark("5");
    const long long size = io::file_size(TEMP_FILE);
    if (!step_done(EncodeStep::size_checked)) return;
    if (size != expected || !synced) {
        anal_event_ext("ERROR", "SAVE CHECK FAIL", GAME_VERSION, 0);
        log(synced ? "Save check failed " + std::to_string(size) : "Save sync failed");
        return;
    }
    // One rename replaces the old save: there is no instant without a complete file.
    if (!io::rename_file(TEMP_FILE, file)) {
        anal_event_ext("ERROR", "SAVE CHECK FAIL", GAME_VERSION, 0);
        log("Save rename failed");
        return;
    }
    if (!step_done(EncodeStep::renamed)) return;
    const SaveHooks& h = save_hooks();
    if (h.cloud_ready())
        h.cloudsave_send("WAKEUP", io::base64_encode(bytes), static_cast<double>(expected));
    save_trace_mark("6");
    step_done(EncodeStep::uploaded);
}

Decoded decode_file(const std::string& file) {
    Decoded d;
    d.bytes = io::read_file(file).value_or(io::Bytes{});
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
