/*
 * One atomic counter hands threads distinct ids without a lock.
 */
#include "platform/sys/ids.hpp"

#include <atomic>

namespace sys {

int next_async_id() {
    static std::atomic<int> next{1};
    return next.fetch_add(1);
}

}  // namespace sys
