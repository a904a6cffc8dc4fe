#pragma once
// The save container: a 20-byte SHA-1 digest of the text, then the text's UTF-8 bytes
// scrambled with a keystream of that digest and the byte position. The local save
// "WAKEUP" and the staged cloud copy "CLOUDRAP" share it.

#include "platform/io/files.hpp"

#include <array>
#include <cstdint>

#include <functional>
#include <string>

// The scrambling multiplier. Every save ever written depends on it: changing it makes
// every player's save fail its digest check.
constexpr int SAVE_SCRAMBLE = 7919;
constexpr size_t SAVE_DIGEST_SIZE = 20;
// The largest save file that is read (a record takes a few KiB). A larger local save or
// cloud copy is refused unread.
constexpr long long SAVE_SIZE_LIMIT = 16LL * 1024 * 1024;
// How much of a refused save goes to the logs, in base64, before its size and SHA-1.
constexpr size_t REFUSED_LOG_BYTES = 64 * 1024;

// SHA-1 of the text in UTF-16 little-endian form (invalid UTF-8 counts as U+FFFD).
std::array<std::uint8_t, 20> save_text_digest(const std::string& text);

// The container bytes of a text, and back. Unpacking never fails; the caller compares
// the digest.
io::Bytes container_pack(const std::string& text);

struct Unpacked {
    enum Status { ok, too_short, mismatch };
    Status status = too_short;
    std::string text;    // the descrambled text when ok
    long long n = 0;     // the text's length as the file gives it (size - 20)
};
Unpacked container_unpack(const io::Bytes& bytes);

// Writes text as a container into a new temporary file ("TEMP." and the process id),
// flushes it, checks its size and renames it over file in one step, so file is at every
// instant the old or the new complete save. Then uploads it when the cloud sync allows it.
// A save that fails is logged with its reason and, at the first failure of a streak,
// shown to the player; the old file stays.
void encode(const std::string& text, const std::string& file);
std::string save_temp_name();
// Forgets a failing streak (a new launch, a test).
void reset_save_failures();

// The text of a container file, or the empty text when it is refused (too short, or its
// digest does not match), after the message, the log lines and the report.
std::string decode(const std::string& file);

// decode, also telling whether the file was refused and keeping its bytes for a copy.
struct Decoded {
    std::string text;
    bool refused = false;
    bool too_large = false;  // refused unread: bytes is empty
    io::Bytes bytes;
};
Decoded decode_file(const std::string& file);

// The steps of encode, in order. A test hook is told of each as it completes and may
// stop encode there, as a kill would.
enum class EncodeStep { temp_written, temp_synced, size_checked, renamed, uploaded };
using EncodeStepHook = std::function<bool(EncodeStep)>;  // false: stop here
void set_encode_step_hook(EncodeStepHook hook);
