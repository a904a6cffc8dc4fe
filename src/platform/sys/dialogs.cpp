/*
 * Keeps a mutex-guarded list of open dialogs and turns an answer into an async event. The opening
 * functions go through open_dialog, which takes an id and appends the entry. answer_dialog removes
 * the entry, then posts the event, adding a parsed value when the dialog asked for a number and
 * the text reads as one.
 */
#include "platform/sys/dialogs.hpp"

#include "platform/runtime/async.hpp"
#include "platform/sys/ids.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace sys {

namespace {

std::mutex g_mutex;
std::vector<PendingDialog> g_pending;

int open_dialog(DialogKind kind, const std::string& text, const std::string& default_text) {
    PendingDialog d;
    d.id = next_async_id();
    d.kind = kind;
    d.text = text;
    d.default_text = default_text;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_pending.push_back(std::move(d));
    return g_pending.back().id;
}

}  // namespace

int get_string_async(const std::string& prompt, const std::string& default_text) {
    return open_dialog(DialogKind::text_input, prompt, default_text);
}

int show_message_async(const std::string& text) { return open_dialog(DialogKind::message, text, {}); }

int get_integer_async(const std::string& prompt, double default_value) {
    char b[64];
    // Up to 15 significant digits, without trailing zeros: 5 is shown as 5 and 0.1 as 0.1.
    std::snprintf(b, sizeof b, "%.15g", default_value);
    return open_dialog(DialogKind::number_input, prompt, b);
}

std::optional<double> read_number(const std::string& text) {
    const char* s = text.c_str();
    while (*s == ' ' || *s == '\t') ++s;
    if (!*s) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s, &end);
    // end == s means nothing was parsed. ERANGE marks a value out of range, and errno is cleared
    // first because strtod does not reset it.
    if (end == s || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    while (*end == ' ' || *end == '\t') ++end;
    // Refuses trailing text, so "12 abc" is no number.
    if (*end) return std::nullopt;
    return v;
}

int newest_dialog() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_pending.empty() ? 0 : g_pending.back().id;
}

std::vector<PendingDialog> pending_dialogs() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_pending;
}

bool answer_dialog(int id, double status, const std::string& result) {
    bool number = false;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = std::find_if(g_pending.begin(), g_pending.end(), [&](const PendingDialog& d) { return d.id == id; });
        if (it == g_pending.end()) return false;
        number = it->kind == DialogKind::number_input;
        // Removing the entry under the lock lets one answer through per id; a second call finds
        // nothing and returns false.
        g_pending.erase(it);
    }
    rt::AsyncEvent ev;
    ev.type = rt::AsyncType::dialog;
    ev.data["id"] = double(id);
    ev.data["status"] = status;
    ev.data["result"] = result;
    if (number)
        if (auto v = read_number(result)) ev.data["value"] = *v;
    rt::post_async(std::move(ev));
    return true;
}

void clear_dialogs() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_pending.clear();
}

}  // namespace sys
