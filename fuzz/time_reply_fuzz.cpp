// The reader of the time server's reply: the first two bytes are the HTTP status (high byte
// first), the rest the body. Any input gives either nothing or six fields that form a valid
// date and time, and only for status 200 and a body of at most 4 KiB.
#include "platform/sys/clock.hpp"
#include "services/time_reply.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const double status = data[0] * 256.0 + data[1];
    std::string_view body(reinterpret_cast<const char*>(data) + 2, size - 2);
    auto f = read_time_reply(status, body);
    if (!f) return 0;
    if (status != 200 || body.size() > TIME_REPLY_MAX_BODY) std::abort();
    if (!sys::date_valid_datetime((*f)[0], (*f)[1], (*f)[2], (*f)[3], (*f)[4], (*f)[5])) std::abort();
    return 0;
}
