#include "platform/kits/adverts.hpp"

#include <mutex>

namespace kits::adverts {
namespace {
std::mutex m;
bool g_ready = false;
int g_kind = -1;
std::function<void(int, bool)> g_listener;

void end(bool rewarded) {
    std::function<void(int, bool)> fn;
    int kind;
    {
        std::lock_guard<std::mutex> lock(m);
        if (g_kind < 0) return;
        kind = g_kind;
        g_kind = -1;
        fn = g_listener;
    }
    if (fn) fn(kind, rewarded);
}
}  // namespace

void set_ready(bool r) { std::lock_guard<std::mutex> lock(m); g_ready = r; }
bool ready() { std::lock_guard<std::mutex> lock(m); return g_ready; }

bool show(int kind) {
    std::lock_guard<std::mutex> lock(m);
    if (!g_ready || g_kind >= 0) return false;
    g_kind = kind;
    return true;
}

bool playing() { std::lock_guard<std::mutex> lock(m); return g_kind >= 0; }
int playing_kind() { std::lock_guard<std::mutex> lock(m); return g_kind; }

void finish() { end(true); }
void close() { end(false); }
void fail() { end(false); }

void set_listener(std::function<void(int, bool)> fn) { std::lock_guard<std::mutex> lock(m); g_listener = std::move(fn); }

bool command(const std::string& word) {
    if (word == "ready") set_ready(true);
    else if (word == "none") set_ready(false);
    else if (word == "finish") finish();
    else if (word == "close") close();
    else if (word == "fail") fail();
    else return false;
    return true;
}

void reset() {
    std::lock_guard<std::mutex> lock(m);
    g_ready = false;
    g_kind = -1;
    g_listener = nullptr;
}

}  // namespace kits::adverts
