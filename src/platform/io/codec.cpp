/*
 * Turns bytes into base64 or SHA-1 digests through OpenSSL's EVP calls, and base64 back into
 * bytes. The text and vector overloads only recast their argument and forward to the
 * pointer-and-size versions. A digest is made either in one call or piecewise through a context
 * that one object owns from constructor to destructor.
 */
#include "platform/io/codec.hpp"

#include <openssl/evp.h>

#include <climits>

namespace io {

std::string base64_encode(const std::uint8_t* data, size_t size) {
    if (size == 0) return {};
    // Keeps the encoded length within OpenSSL's int: the largest size let through, 1610612730,
    // encodes to 2147483640 characters. Anything larger gives an empty string, just as empty input
    // does.
    if (size > size_t(INT_MAX) / 4 * 3 - 3) return {};
    // Five bytes make two groups, so 8 characters, plus one for the terminating 0 that
    // EVP_EncodeBlock writes; the resize drops it.
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

std::string base64_encode(const std::vector<std::uint8_t>& data) { return base64_encode(data.data(), data.size()); }

std::string base64_encode(std::string_view text) {
    return base64_encode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    if (text.empty()) return out;
    if (text.size() > size_t(INT_MAX)) return std::nullopt;
    EVP_ENCODE_CTX* ctx = EVP_ENCODE_CTX_new();
    if (!ctx) return std::nullopt;
    out.resize((text.size() + 3) / 4 * 3 + 3);
    int len = 0, tail = 0;
    EVP_DecodeInit(ctx);
    int rc = EVP_DecodeUpdate(ctx, out.data(), &len, reinterpret_cast<const unsigned char*>(text.data()),
                              static_cast<int>(text.size()));
    // The update returns 0 once it has met the end of the data and 1 when more could follow, so
    // only a negative value is an error.
    bool ok = rc >= 0 && EVP_DecodeFinal(ctx, out.data() + len, &tail) >= 0;
    EVP_ENCODE_CTX_free(ctx);
    if (!ok) return std::nullopt;
    out.resize(static_cast<size_t>(len + tail));
    return out;
}

std::array<std::uint8_t, 20> sha1(const std::uint8_t* data, size_t size) {
    std::array<std::uint8_t, 20> digest{};
    unsigned int n = 0;
    static const std::uint8_t empty = 0;
    EVP_Digest(size ? data : &empty, size, digest.data(), &n, EVP_sha1(), nullptr);
    return digest;
}

Sha1::Sha1() : ctx_(EVP_MD_CTX_new()) {
    if (ctx_) EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(ctx_), EVP_sha1(), nullptr);
}

Sha1::~Sha1() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_)); }

void Sha1::update(const std::uint8_t* data, size_t size) {
    if (ctx_ && size) EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(ctx_), data, size);
}

// Ends the digest; only the constructor initialises the context, so one object serves one digest.
std::array<std::uint8_t, 20> Sha1::finish() {
    std::array<std::uint8_t, 20> digest{};
    unsigned int n = 0;
    if (ctx_) EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(ctx_), digest.data(), &n);
    return digest;
}

std::array<std::uint8_t, 20> sha1(std::string_view text) {
    return sha1(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::string sha1_hex(const std::uint8_t* data, size_t size) {
    static const char* HEX = "0123456789abcdef";
    std::string out;
    out.reserve(40);
    for (std::uint8_t b : sha1(data, size)) {
        out += HEX[b >> 4];
        out += HEX[b & 15];
    }
    return out;
}

std::string sha1_hex(std::string_view text) {
    return sha1_hex(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace io
