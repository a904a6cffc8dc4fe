#pragma once
// Desktop stand-in of the platform's cloud key-value store: it keeps what it is given in
// memory, so that tests can read it. Safe from any thread.

#include <optional>
#include <string>

namespace kits::cloud {

void put(const std::string& key, const std::string& value);
std::optional<std::string> get(const std::string& key);
void clear();

}  // namespace kits::cloud
