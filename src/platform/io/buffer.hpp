#pragma once
// A growable byte buffer with one read/write position, little-endian on every platform.
// Reads past the end yield 0 (or an empty text) and set the failed flag; nothing throws.

#include "platform/io/files.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace io {

class Buffer {
public:
    Buffer() = default;
    explicit Buffer(Bytes bytes) : data_(std::move(bytes)) {}

    // Loads a data-folder file or an asset; false (and an empty buffer) when unreadable.
    bool load(const std::string& name);
    bool load_asset(const std::string& name);
    // Writes the whole buffer to a data-folder file, replacing it.
    bool save(const std::string& name) const;

    const Bytes& bytes() const { return data_; }
    size_t size() const { return data_.size(); }
    size_t tell() const { return pos_; }
    void seek(size_t pos) { pos_ = pos; }   // beyond the end: reads fail, writes pad with zeros
    void clear() { data_.clear(); pos_ = 0; failed_ = false; }
    bool failed() const { return failed_; }  // a read went past the end (or a write was dropped)

    void write_u8(std::uint8_t v) { put(v, 1); }
    void write_s8(std::int8_t v) { put(static_cast<std::uint8_t>(v), 1); }
    void write_u16(std::uint16_t v) { put(v, 2); }
    void write_s16(std::int16_t v) { put(static_cast<std::uint16_t>(v), 2); }
    void write_u32(std::uint32_t v) { put(v, 4); }
    void write_s32(std::int32_t v) { put(static_cast<std::uint32_t>(v), 4); }
    void write_f32(float v);
    void write_f64(double v);
    void write_bytes(const std::uint8_t* p, size_t n);
    void write_string(const std::string& s);  // the text and a terminating 0 byte
    void write_text(const std::string& s);    // the text alone

    std::uint8_t read_u8() { return static_cast<std::uint8_t>(get(1)); }
    std::int8_t read_s8() { return static_cast<std::int8_t>(get(1)); }
    std::uint16_t read_u16() { return static_cast<std::uint16_t>(get(2)); }
    std::int16_t read_s16() { return static_cast<std::int16_t>(get(2)); }
    std::uint32_t read_u32() { return static_cast<std::uint32_t>(get(4)); }
    std::int32_t read_s32() { return static_cast<std::int32_t>(get(4)); }
    float read_f32();
    double read_f64();
    Bytes read_bytes(size_t n);      // fewer when the end comes first
    std::string read_string();       // up to the next 0 byte (or the end), which is skipped
    std::string read_text(size_t n); // n bytes as text

private:
    // Empties the buffer, then takes the file's bytes; false when there is no file.
    bool take(std::optional<Bytes> bytes);
    bool grow_for(size_t n);
    void put(std::uint64_t v, int n);
    std::uint64_t get(int n);

    Bytes data_;
    size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace io
