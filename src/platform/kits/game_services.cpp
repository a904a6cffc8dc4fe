#include "platform/kits/game_services.hpp"

#include <atomic>

namespace kits::game_services {

namespace {
std::atomic<bool> g_signed_in{false};
}

bool signed_in() { return g_signed_in.load(); }
void set_signed_in(bool on) { g_signed_in.store(on); }
void reset() { g_signed_in.store(false); }

}  // namespace kits::game_services
