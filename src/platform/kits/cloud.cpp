#include "platform/kits/cloud.hpp"

#include <map>
#include <mutex>

namespace kits::cloud {

namespace {
std::mutex g_mutex;
std::map<std::string, std::string> g_store;
}  // namespace

void put(const std::string& key, const std::string& value) {
    std::lock_guard lock(g_mutex);
    g_store[key] = value;
}

std::optional<std::string> get(const std::string& key) {
    std::lock_guard lock(g_mutex);
    auto it = g_store.find(key);
    if (it == g_store.end()) return std::nullopt;
    return it->second;
}

void clear() {
    std::lock_guard lock(g_mutex);
    g_store.clear();
}

}  // namespace kits::cloud
