#include "platform/io/files.hpp"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace io {

namespace {

std::mutex g_dirs_mutex;
std::string g_data_dir;
std::string g_assets_dir;
int g_lock_fd = -1;
std::string g_lock_dir;
thread_local std::string g_error;

// Records why a call failed; false, for returning.
bool failed(const std::string& why) {
    g_error = why;
    return false;
}
bool failed_errno(const std::string& name) { return failed(name + ": " + std::strerror(errno)); }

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

// Follows links: for the full paths of read_path, which name system folders (fonts) too.
std::optional<Bytes> read_fd(int fd, size_t max_bytes = SIZE_MAX) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (static_cast<unsigned long long>(st.st_size) > max_bytes) return std::nullopt;
    Bytes out;
    out.reserve(static_cast<size_t>(st.st_size));
    std::uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return out;
        // A file that grows while it is read is held to the same bound.
        if (out.size() + static_cast<size_t>(n) > max_bytes) return std::nullopt;
        out.insert(out.end(), buf, buf + n);
    }
}

// Opens path with the given flags and reads it whole; a regular file only. O_NONBLOCK keeps
// a planted FIFO from blocking the open.
std::optional<Bytes> read_whole(const std::string& path, int extra_flags = 0, size_t max_bytes = SIZE_MAX) {
    if (path.empty()) return std::nullopt;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | extra_flags);
    if (fd < 0) return std::nullopt;
    auto out = read_fd(fd, max_bytes);
    ::close(fd);
    return out;
}

std::optional<std::string> as_text(std::optional<Bytes> bytes) {
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// What lstat says of a path: missing, a link, a folder, a regular file or something else.
enum class Node { missing, link, folder, file, other, error };

Node node_at(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? Node::missing : Node::error;
    if (S_ISLNK(st.st_mode)) return Node::link;
    if (S_ISDIR(st.st_mode)) return Node::folder;
    if (S_ISREG(st.st_mode)) return Node::file;
    return Node::other;
}

// The full path of name under root, or empty when the name is unsafe or one of its existing
// parts below the root is a link (or a part before the last is no folder). Nothing below the
// root is ever followed, so the path cannot lead out of it. The root itself may be a link.
std::string confined(const std::string& root, const std::string& name, bool allow_subfolders) {
    if (!safe_name(name, allow_subfolders)) return {};
    std::string path = with_slash(root);
    size_t start = 0;
    for (;;) {
        size_t end = name.find('/', start);
        path += name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        Node n = node_at(path);
        if (n == Node::missing) return with_slash(root) + name;  // the rest does not exist either
        if (n == Node::link || n == Node::error) return {};
        if (end == std::string::npos) return path;
        if (n != Node::folder) return {};
        path += '/';
        start = end + 1;
    }
}

// Creates the folders of a confined path below root one by one, refusing links.
bool make_confined_dirs(const std::string& root, const std::string& rel_dir) {
    std::string path = with_slash(root);
    size_t start = 0;
    while (start < rel_dir.size()) {
        size_t end = rel_dir.find('/', start);
        if (end == std::string::npos) end = rel_dir.size();
        path += rel_dir.substr(start, end - start);
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (node_at(path) != Node::folder) return false;
        path += '/';
        start = end + 1;
    }
    return true;
}

bool write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Opens path for writing with the extra flags, never through a link (O_NOFOLLOW), and looks
// at what it opened: -1 when the open fails; otherwise the descriptor, with st its status and
// regular whether it is a regular file. Each failure and refusal is reported.
int open_for_write(const std::string& path, const std::string& name, int flags, struct stat& st, bool& regular) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | flags, 0644);
    if (fd < 0) {
        failed_errno(name);
        return -1;
    }
    regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!regular) failed(name + ": not a regular file");
    return fd;
}

bool write_whole(const std::string& name, const char* data, size_t size, int mode_flags) {
    std::string path = data_path(name);
    if (path.empty()) return failed(name + ": refused name or a link");
    struct stat st;
    bool ok = false;
    int fd = open_for_write(path, name, mode_flags, st, ok);
    if (fd < 0) return false;
    if (ok && !(ok = write_all(fd, data, size))) failed_errno(name);
    if (::close(fd) != 0 && ok) ok = failed_errno(name);
    return ok;
}

// The path of a plain name in the data folder without looking at what stands there: for
// the calls that replace the name itself (a link there is replaced, never followed).
std::string plain_path(const std::string& name) {
    if (!safe_name(name, false)) return {};
    return with_slash(data_dir()) + name;
}

const char* node_text(Node n) {
    switch (n) {
    case Node::link: return "a link";
    case Node::folder: return "a folder";
    case Node::other: return "a FIFO or device";
    case Node::error: return "unreadable";
    default: return "";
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
std::optional<std::string> read_path_text(const std::string& path) { return as_text(read_whole(path)); }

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

std::string path_under(const std::string& root, const std::string& name) { return confined(root, name, true); }

std::optional<Bytes> read_under(const std::string& root, const std::string& name) {
    return read_whole(path_under(root, name), O_NOFOLLOW);
}

std::optional<std::string> read_under_text(const std::string& root, const std::string& name) {
    return as_text(read_under(root, name));
}

// --- the data folder ---------------------------------------------------------------------

std::string data_path(const std::string& name) { return confined(data_dir(), name, false); }

std::string data_path_nested(const std::string& name) {
    std::string path = confined(data_dir(), name, true);
    if (path.empty()) return {};
    size_t slash = name.rfind('/');
    if (slash != std::string::npos && !make_confined_dirs(data_dir(), name.substr(0, slash))) return {};
    // The folders were made without following links; check the whole path once more.
    return confined(data_dir(), name, true);
}

// A plain name needs no look along its path: the one part is checked where it is used (by
// lstat, or by opening with O_NOFOLLOW and checking the opened file), so each call looks
// at the name once.
bool file_exists(const std::string& name) {
    std::string path = plain_path(name);
    return !path.empty() && node_at(path) == Node::file;
}

std::optional<Bytes> read_file(const std::string& name) { return read_whole(plain_path(name), O_NOFOLLOW); }
std::optional<Bytes> read_file(const std::string& name, size_t max_bytes) {
    return read_whole(plain_path(name), O_NOFOLLOW, max_bytes);
}

std::optional<std::string> read_text(const std::string& name) { return as_text(read_file(name)); }

std::optional<std::string> read_tail(const std::string& name, size_t max_bytes) {
    std::string path = data_path(name);
    if (path.empty()) return std::nullopt;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st;
    std::optional<std::string> out;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const size_t size = static_cast<size_t>(st.st_size);
        const size_t n = std::min(size, max_bytes);
        std::string text(n, '\0');
        size_t done = 0;
        while (done < n) {
            ssize_t r = ::pread(fd, text.data() + done, n - done, static_cast<off_t>(size - n + done));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            done += static_cast<size_t>(r);
        }
        text.resize(done);
        out = std::move(text);
    }
    ::close(fd);
    return out;
}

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
    return write_whole(name, reinterpret_cast<const char*>(bytes.data()), bytes.size(), O_TRUNC);
}

bool write_text(const std::string& name, const std::string& text) {
    return write_whole(name, text.data(), text.size(), O_TRUNC);
}

namespace {

// The file that append_text wrote last stays open for the next call to the same name in the
// same data folder: the log appends a line at every call. Once the file has no name left (it
// was deleted, or a new file was renamed over it) it is let go and the name opened afresh,
// as a first call would, so a link or a folder put there since is refused as ever.
struct KeptAppend {
    std::mutex mutex;
    std::string name, dir;
    int fd = -1;

    void drop() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        name.clear();
        dir.clear();
    }
};

KeptAppend& kept_append() {
    static KeptAppend k;
    return k;
}

}  // namespace

bool append_text(const std::string& name, const std::string& text, long long* size_after) {
    if (size_after) *size_after = -1;
    KeptAppend& k = kept_append();
    std::lock_guard<std::mutex> lock(k.mutex);
    struct stat st;
    // A file that lost its last name (deleted, or renamed over by the log's trim) has no
    // link left: the name is opened afresh.
    const bool same = k.fd >= 0 && name == k.name && data_dir() == k.dir && ::fstat(k.fd, &st) == 0 && st.st_nlink > 0;
    if (!same) {
        k.drop();
        // A plain name: O_NOFOLLOW refuses a link at it without a look beforehand.
        std::string path = plain_path(name);
        if (path.empty()) return failed(name + ": refused name");
        bool regular = false;
        int fd = open_for_write(path, name, O_APPEND, st, regular);
        if (fd < 0) return false;
        if (!regular) {
            ::close(fd);
            return false;
        }
        k.fd = fd;
        k.name = name;
        k.dir = data_dir();
    }
    long long size = static_cast<long long>(st.st_size);
    bool ok = true;
    if (!text.empty()) {
        ssize_t n;
        do n = ::write(k.fd, text.data(), text.size());
        while (n < 0 && errno == EINTR);
        if (n == static_cast<ssize_t>(text.size())) {
            size += n;
        } else {
            ok = n < 0 ? failed_errno(name) : failed(name + ": short write");
            // Takes a torn piece back off the end.
            if (n > 0 && ::fstat(k.fd, &st) == 0 && st.st_size >= n) (void)::ftruncate(k.fd, st.st_size - n);
        }
    }
    if (size_after) *size_after = size;
    return ok;
}

bool create_file(const std::string& name, const Bytes& bytes) {
    std::string path = plain_path(name);
    if (path.empty()) return failed(name + ": refused name");
    Node n = node_at(path);
    if (n == Node::folder || n == Node::other || n == Node::error) return failed(name + " is " + node_text(n));
    if (n != Node::missing && ::unlink(path.c_str()) != 0) return failed_errno(name);
    // O_EXCL: a link planted between the unlink and the open makes the open fail.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return failed_errno(name);
    bool ok = write_all(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!ok) failed_errno(name);
    if (::close(fd) != 0 && ok) ok = failed_errno(name);
    return ok;
}

bool rewrite_in_place(const std::string& name, const std::string& text) {
    std::string path = data_path(name);
    if (path.empty()) return failed(name + ": refused name or a link");
    int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return failed_errno(name);
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) >= text.size();
    if (!ok) failed(name + ": not a regular file of that size");
    size_t done = 0;
    while (ok && done < text.size()) {
        ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = failed_errno(name);
        else done += static_cast<size_t>(n);
    }
    if (ok && ::ftruncate(fd, static_cast<off_t>(text.size())) != 0) ok = failed_errno(name);
    ::close(fd);
    return ok;
}

std::string odd_node(const std::string& name) {
    std::string path = plain_path(name);
    return path.empty() ? std::string() : node_text(node_at(path));
}

std::vector<std::string> list_files() {
    std::vector<std::string> names;
    DIR* d = ::opendir(data_dir().c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (!safe_name(n, false)) continue;
        // The folder's own entry says what the name is, without following a link; only a
        // file system that does not tell needs a look.
        const bool file = e->d_type == DT_UNKNOWN ? node_at(with_slash(data_dir()) + n) == Node::file : e->d_type == DT_REG;
        if (file) names.push_back(std::move(n));
    }
    ::closedir(d);
    return names;
}

std::string last_error() { return g_error; }

bool lock_data_dir() {
    std::lock_guard<std::mutex> lock(g_dirs_mutex);
    const std::string dir = g_data_dir.empty() ? default_data_dir() : g_data_dir;
    if (g_lock_fd >= 0 && g_lock_dir == dir) return true;
    if (g_lock_fd >= 0) ::close(g_lock_fd);
    g_lock_fd = -1;
    const std::string path = with_slash(dir) + "lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return failed_errno("lock");
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        failed_errno("lock");
        ::close(fd);
        return false;
    }
    g_lock_fd = fd;
    g_lock_dir = dir;
    return true;
}

void unlock_data_dir() {
    std::lock_guard<std::mutex> lock(g_dirs_mutex);
    if (g_lock_fd >= 0) ::close(g_lock_fd);
    g_lock_fd = -1;
    g_lock_dir.clear();
}

long long file_size(const std::string& name) {
    std::string path = plain_path(name);
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(st.st_size);
}

bool delete_file(const std::string& name) {
    std::string path = plain_path(name);
    if (path.empty() || node_at(path) != Node::file) return false;
    return ::unlink(path.c_str()) == 0;
}

bool rename_file(const std::string& from, const std::string& to) {
    std::string a = plain_path(from), b = plain_path(to);
    if (a.empty() || node_at(a) != Node::file) return failed(from + ": not a regular file");
    if (b.empty()) return failed(to + ": refused name");
    // A regular file, a link or nothing at the target is replaced as a name: rename never
    // follows a link there. A folder or a FIFO stays and the rename fails.
    Node target = node_at(b);
    if (target != Node::file && target != Node::missing && target != Node::link)
        return failed(to + " is " + node_text(target));
    // POSIX rename replaces the target atomically: a reader sees the old file or the new one.
    if (std::rename(a.c_str(), b.c_str()) != 0) return failed_errno(to);
    sync_dir(data_dir());
    return true;
}

bool sync_file(const std::string& name) {
    std::string path = data_path(name);
    if (path.empty()) return failed(name + ": refused name or a link");
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return failed_errno(name);
    bool ok = ::fsync(fd) == 0;
    if (!ok) failed_errno(name);
    ::close(fd);
    return ok;
}

// --- the assets folder -------------------------------------------------------------------

std::string asset_path(const std::string& name) { return confined(assets_dir(), name, true); }

bool asset_exists(const std::string& name) {
    std::string path = asset_path(name);
    return !path.empty() && node_at(path) == Node::file;
}

std::optional<Bytes> read_asset(const std::string& name) { return read_whole(asset_path(name), O_NOFOLLOW); }

std::optional<std::string> read_asset_text(const std::string& name) { return as_text(read_asset(name)); }

}  // namespace io
