/*
 * Reads and writes numbers, byte runs and zero-terminated strings in a byte vector at one shared
 * position, pos_. Writes go through grow_for(), which extends the data as needed, and numbers are
 * stored lowest byte first. Reads past the end and oversized writes set failed_ instead of
 * throwing.
 */
#include "platform/io/buffer.hpp"

#include <algorithm>
#include <cstring>

namespace io {

bool Buffer::take(std::optional<Bytes> bytes) {
    clear();
    if (!bytes) return false;
    data_ = std::move(*bytes);
    return true;
}

bool Buffer::load(const std::string& name) { return take(read_file(name)); }

bool Buffer::load_asset(const std::string& name) { return take(read_asset(name)); }

bool Buffer::save(const std::string& name) const { return write_file(name, data_); }

namespace {
// A write whose end would lie beyond this (a wild seek) is dropped instead of allocating.
constexpr size_t MAX_SIZE = size_t(1) << 30;
}

bool Buffer::grow_for(size_t n) {
    // Written as a subtraction so that pos_ + n cannot overflow; testing pos_ first keeps the
    // subtraction from wrapping.
    if (pos_ > MAX_SIZE || n > MAX_SIZE - pos_) {
        failed_ = true;
        return false;
    }
    // A gap left by seeking past the end is filled with zeros: size 4, position 10 and n = 2 give
    // size 12.
    if (data_.size() < pos_ + n) data_.resize(pos_ + n, 0);
    return true;
}

void Buffer::put(std::uint64_t v, int n) {
    if (!grow_for(static_cast<size_t>(n))) return;
    // put(0x1234, 2) stores 0x34, then 0x12.
    for (int i = 0; i < n; ++i) data_[pos_ + i] = static_cast<std::uint8_t>(v >> (8 * i));
    pos_ += n;
}

std::uint64_t Buffer::get(int n) {
    if (pos_ > data_.size() || data_.size() - pos_ < static_cast<size_t>(n)) {
        failed_ = true;
        // A short read consumes the rest: at position 8 of 10, get(4) returns 0 and moves to 10. A
        // position already past the end stays.
        pos_ = std::max(pos_, data_.size());
        return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint64_t(data_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
}

void Buffer::write_f32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    put(u, 4);
}

void Buffer::write_f64(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    put(u, 8);
}

float Buffer::read_f32() {
    auto u = static_cast<std::uint32_t>(get(4));
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}

double Buffer::read_f64() {
    std::uint64_t u = get(8);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

void Buffer::write_bytes(const std::uint8_t* p, size_t n) {
    if (n == 0 || !grow_for(n)) return;
    std::memcpy(data_.data() + pos_, p, n);
    pos_ += n;
}

void Buffer::write_string(const std::string& s) {
    write_text(s);
    write_u8(0);
}

void Buffer::write_text(const std::string& s) {
    write_bytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

Bytes Buffer::read_bytes(size_t n) {
    size_t avail = pos_ < data_.size() ? data_.size() - pos_ : 0;
    // Unlike get(), a short read still returns the bytes that are left.
    if (n > avail) {
        failed_ = true;
        n = avail;
    }
    Bytes out(data_.begin() + static_cast<std::ptrdiff_t>(std::min(pos_, data_.size())),
              data_.begin() + static_cast<std::ptrdiff_t>(std::min(pos_, data_.size()) + n));
    pos_ = std::min(pos_, data_.size()) + n;
    return out;
}

std::string Buffer::read_string() {
    if (pos_ >= data_.size()) {
        failed_ = true;
        return {};
    }
    auto begin = data_.begin() + static_cast<std::ptrdiff_t>(pos_);
    auto end = std::find(begin, data_.end(), std::uint8_t(0));
    std::string s(begin, end);
    // Steps over the terminator. Text that runs to the end of the data without one is returned
    // whole and does not set failed_.
    pos_ = static_cast<size_t>(end - data_.begin()) + (end == data_.end() ? 0 : 1);
    return s;
}

std::string Buffer::read_text(size_t n) {
    Bytes b = read_bytes(n);
    return std::string(b.begin(), b.end());
}

}  // namespace io
