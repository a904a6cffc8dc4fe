#pragma once
// Encodings and digests: base64 and SHA-1 (OpenSSL).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace io {

std::string base64_encode(const std::uint8_t* data, size_t size);
std::string base64_encode(const std::vector<std::uint8_t>& data);
std::string base64_encode(std::string_view text);
// Empty optional on malformed input.
std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text);

std::array<std::uint8_t, 20> sha1(const std::uint8_t* data, size_t size);
std::array<std::uint8_t, 20> sha1(std::string_view text);
// A digest fed piece by piece, for data too large to copy whole first.
class Sha1 {
public:
    Sha1();
    ~Sha1();
    Sha1(const Sha1&) = delete;
    Sha1& operator=(const Sha1&) = delete;
    void update(const std::uint8_t* data, size_t size);
    std::array<std::uint8_t, 20> finish();

private:
    void* ctx_;
};
// 40 lower-case hex digits.
std::string sha1_hex(const std::uint8_t* data, size_t size);
std::string sha1_hex(std::string_view text);

}  // namespace io
