#include "platform/io/files.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

namespace io {

namespace {

std::mutex g_dirs_mutex;
std::string g_data_dir;
std::string g_assets_dir;

// Keeps a folder path ending in one '/', so a name can simply be appended.
std::string with_slash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string from_sdl_path(char* p, const std::string& fallback) {
    if (!p) return fallback;
    std::string s = p;
    SDL_free(p);
    return s;
}

bool make_dirs(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

// One part of a relative name: not empty, not "." or "..", no control characters.
bool safe_component(const std::string& part) {
    if (part.empty() || part == "." || part == "..") return false;
    for (unsigned char c : part)
        if (c < 0x20 || c == 0x7f || c == ':') return false;
    return true;
}

std::string join_checked(const std::string& root, const std::string& name, bool allow_subfolders) {
    if (!safe_name(name, allow_subfolders)) return {};
    return with_slash(root) + name;
}

std::optional<Bytes> read_whole(const std::string& path) {
    if (path.empty()) return std::nullopt;
    try {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        Bytes out;
        auto size = fs::file_size(path, ec);
        if (!ec) out.reserve(static_cast<size_t>(size));
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return out;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::string> read_whole_text(const std::string& path) {
    auto bytes = read_whole(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool write_whole(const std::string& name, const char* data, size_t size, std::ios::openmode mode) {
    std::string path = data_path(name);
    if (path.empty()) return false;
    try {
        std::ofstream out(path, std::ios::binary | mode);
        if (!out) return false;
        out.write(data, static_cast<std::streamsize>(size));
        out.close();
        return !out.fail();
    } catch (...) {
        return false;
    }
}

// Makes a completed rename survive a power cut: the folder's entry is flushed too.
void sync_dir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string default_data_dir() {
    std::string dir = from_sdl_path(SDL_GetPrefPath("Brevonia", "Brevonia"), "brevonia-data");
    make_dirs(dir);
    return with_slash(dir);
}

void set_data_dir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(g_dirs_mutex);
    g_data_dir = with_slash(dir.empty() ? std::string(".") : dir);
    make_dirs(g_data_dir);
}

const std::string& data_dir() {
    std::lock_guard<std::mutex> lock(g_dirs_mutex);
    if (g_data_dir.empty()) g_data_dir = default_data_dir();
    return g_data_dir;
}

void set_assets_dir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(g_dirs_mutex);
    g_assets_dir = with_slash(dir.empty() ? std::string(".") : dir);
}

const std::string& assets_dir() {
    std::lock_guard<std::mutex> lock(g_dirs_mutex);
    if (g_assets_dir.empty()) g_assets_dir = from_sdl_path(SDL_GetBasePath(), "./") + "assets/";
    return g_assets_dir;
}

std::optional<Bytes> read_path(const std::string& path) { return read_whole(path); }
std::optional<std::string> read_path_text(const std::string& path) { return read_whole_text(path); }

bool safe_name(const std::string& name, bool allow_subfolders) {
    if (name.empty() || is_separator(name.front())) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !is_separator(name[end])) ++end;
        if (end < name.size() && (!allow_subfolders || name[end] == '\\')) return false;
        if (!safe_component(name.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

// --- the data folder ---------------------------------------------------------------------

std::string data_path(const std::string& name) { return join_checked(data_dir(), name, false); }

std::string data_path_nested(const std::string& name) {
    std::string path = join_checked(data_dir(), name, true);
    if (path.empty()) return {};
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    return ec ? std::string() : path;
}

bool file_exists(const std::string& name) {
    std::string path = data_path(name);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<Bytes> read_file(const std::string& name) { return read_whole(data_path(name)); }

std::optional<std::string> read_text(const std::string& name) { return read_whole_text(data_path(name)); }

std::vector<std::string> read_lines(const std::string& name) {
    std::vector<std::string> lines;
    auto text = read_text(name);
    if (!text) return lines;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool write_file(const std::string& name, const Bytes& bytes) {
    return write_whole(name, reinterpret_cast<const char*>(bytes.data()), bytes.size(), std::ios::trunc);
}

bool write_text(const std::string& name, const std::string& text) {
    return write_whole(name, text.data(), text.size(), std::ios::trunc);
}

bool append_text(const std::string& name, const std::string& text) {
    return write_whole(name, text.data(), text.size(), std::ios::app);
}

long long file_size(const std::string& name) {
    std::string path = data_path(name);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return -1;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<long long>(size);
}

bool delete_file(const std::string& name) {
    std::string path = data_path(name);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return false;
    return fs::remove(path, ec) && !ec;
}

bool rename_file(const std::string& from, const std::string& to) {
    std::string a = data_path(from), b = data_path(to);
    std::error_code ec;
    if (a.empty() || b.empty() || !fs::is_regular_file(a, ec)) return false;
    // POSIX rename replaces the target atomically: a reader sees the old file or the new one.
    if (std::rename(a.c_str(), b.c_str()) != 0) return false;
    sync_dir(data_dir());
    return true;
}

bool sync_file(const std::string& name) {
    std::string path = data_path(name);
    if (path.empty()) return false;
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// --- the assets folder -------------------------------------------------------------------

std::string asset_path(const std::string& name) { return join_checked(assets_dir(), name, true); }

bool asset_exists(const std::string& name) {
    std::string path = asset_path(name);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<Bytes> read_asset(const std::string& name) { return read_whole(asset_path(name)); }

std::optional<std::string> read_asset_text(const std::string& name) { return read_whole_text(asset_path(name)); }

}  // namespace io
