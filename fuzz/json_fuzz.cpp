// The JSON reader that takes the replies of the network (and the save's record): any bytes
// either give nothing or a value that writes out and reads back as the same value.
#include "platform/io/json.hpp"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto value = io::json_parse(text);
    if (!value) return 0;
    const std::string written = io::json_encode(*value);
    if (written.empty()) std::abort();
    auto again = io::json_parse(written);
    if (!again || *again != *value) std::abort();
    return 0;
}
