#pragma once
// Desktop stand-in of the platform's cloud: the iOS key-value store and the Android saved
// games. It keeps what it is given in memory, so that tests can read it, and answers a
// start or a sync the way the phones do, as an asynchronous event, after a scripted number
// of frames (or never). Safe from any thread.

#include <optional>
#include <string>

namespace kits::cloud {

// The key under which the game keeps its cloud record.
inline constexpr const char* RECORD_KEY = "csfile_WAKEUP";

void put(const std::string& key, const std::string& value);
std::optional<std::string> get(const std::string& key);
// Forgets every stored value (the answer mode stays).
void clear();

// How the next starts and syncs are answered: after `frames` frames (at least 1) with the
// given status, or never.
enum class AnswerMode { answer, never };
void set_answer(AnswerMode mode, double status = 0, int frames = 1);

// Starts the key-value store. Answered by a cloud event {"status", "resultString": the text
// stored under RECORD_KEY, or ""}.
void start();
// Asks the saved games to synchronise. Answered by one social event {"type": "sync", "key",
// "data"} for the stored record; none when nothing is stored.
void sync();
// One frame passed: the answers that are due read the store now and are posted.
void frame();
// Answers still to come.
int pending();

// Back to the first state: nothing stored, nothing pending, answers after 1 frame, status 0.
void reset();

}  // namespace kits::cloud
