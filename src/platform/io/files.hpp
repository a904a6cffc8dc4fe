#pragma once
// Files of the game. Every name is confined to one of two roots: the writable data folder
// (the save, the log, the share picture) and the read-only assets folder. A name that is
// absolute, holds "..", or (where a plain name is expected) holds a separator is refused,
// never followed. No link below a root is followed either: a name whose existing parts
// include a symbolic link is refused, and files are opened without following one, so no
// read, write, rename or new folder can land outside the root. (The roots themselves may
// be links.) Only regular files are read or written. Failures are reported by the return
// value; nothing throws.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace io {

using Bytes = std::vector<std::uint8_t>;

// The folders. The data folder is created when missing; until set_data_dir is called it is
// the per-user folder of default_data_dir(). Set both at start-up, before other threads run.
void set_data_dir(const std::string& dir);
const std::string& data_dir();
std::string default_data_dir();  // the per-user data folder of the OS, created when missing
void set_assets_dir(const std::string& dir);
const std::string& assets_dir();

// True when name is a safe relative name ("a.txt", "Pots/pot1.vxb" when subfolders are allowed):
// not empty or absolute, no "." or ".." part, no empty part, no backslash, ':' or control
// character, and no '/' unless subfolders are allowed.
bool safe_name(const std::string& name, bool allow_subfolders);

// A whole file by its full path, for the layers that keep folders of their own (shaders,
// sprite pages, fonts, sounds); empty when it cannot be read. Links are followed here:
// the system's font files are links into its package folders.
std::optional<Bytes> read_path(const std::string& path);
std::optional<std::string> read_path_text(const std::string& path);

// The same confinement for a folder of a layer's own (the sound and sprite folders): the
// full path of name (subfolders allowed) under root, or empty when the name is unsafe or
// passes a link below root; and a whole file read that way.
std::string path_under(const std::string& root, const std::string& name);
std::optional<Bytes> read_under(const std::string& root, const std::string& name);
std::optional<std::string> read_under_text(const std::string& root, const std::string& name);

// --- the data folder (plain names only) ---
bool file_exists(const std::string& name);
std::optional<Bytes> read_file(const std::string& name);
// The same, refused without reading past max_bytes when the file is larger.
std::optional<Bytes> read_file(const std::string& name, size_t max_bytes);
std::optional<std::string> read_text(const std::string& name);
// The last max_bytes of a file (all of it when shorter).
std::optional<std::string> read_tail(const std::string& name, size_t max_bytes);
std::vector<std::string> read_lines(const std::string& name);  // empty when missing
bool write_file(const std::string& name, const Bytes& bytes);   // creates or replaces
bool write_text(const std::string& name, const std::string& text);
// Appends text with one write: a write cut short (a full disk) is taken back, so the file
// never ends in a torn piece. size_after, when given, receives the file's size after it
// (-1 when it could not be opened). The file stays open for the next append to the same
// name for as long as the name still leads to it.
bool append_text(const std::string& name, const std::string& text, long long* size_after = nullptr);
// Writes bytes into a new file under name. What the name held before, a file or a link
// (the link itself, never what it points to), is removed first; a folder or a FIFO there
// is left alone and the call fails.
bool create_file(const std::string& name, const Bytes& bytes);
// Replaces a file's content with text in place, without a second file: for making room
// when no new file can be written. The file's own blocks are reused.
bool rewrite_in_place(const std::string& name, const std::string& text);
long long file_size(const std::string& name);                   // -1 when missing
bool delete_file(const std::string& name);
// Renames from over to (replacing it) in one step; only when from is a regular file and to
// is a regular file, a link (the link is replaced, what it points to stays as it is) or
// missing.
bool rename_file(const std::string& from, const std::string& to);
// Flushes the file's data to the disk (fsync). False when it cannot.
bool sync_file(const std::string& name);
// What stands at name when it is neither missing nor a regular file ("a link", "a folder",
// "a FIFO or device"), else empty: for log lines.
std::string odd_node(const std::string& name);
// The plain names of the regular files in the data folder.
std::vector<std::string> list_files();
// Why the last failed call of this thread on the data folder failed ("No space left on
// device", "WAKEUP is a folder").
std::string last_error();

// One game per data folder: an exclusive lock on the file "lock" in it, held until
// unlock_data_dir or the end of the process. False when another process holds it (or the
// file cannot be made). Taking it again while held is true.
bool lock_data_dir();
void unlock_data_dir();

// Full path of a data-folder file, or empty when the name is refused.
std::string data_path(const std::string& name);
// The same for a name with subfolders ("ScrSht/noshader/1.png"); creates the missing
// folders. Empty when the name is refused or the folders cannot be made.
std::string data_path_nested(const std::string& name);

// --- the assets folder (subfolders allowed, read-only) ---
bool asset_exists(const std::string& name);
std::optional<Bytes> read_asset(const std::string& name);
std::optional<std::string> read_asset_text(const std::string& name);
std::string asset_path(const std::string& name);

}  // namespace io
