#pragma once
// Events that arrive from outside the frame (HTTP replies, dialogs, kit callbacks). Any
// thread may post one; the runtime delivers them between frames, on the game's thread.

#include <nlohmann/json.hpp>

namespace rt {

enum class AsyncType { http, dialog, social, cloud, push, system };

struct AsyncEvent {
    AsyncType type = AsyncType::system;
    nlohmann::json data = nlohmann::json::object();  // the event's map: "id", "status", "result", ...
};

// Thread-safe. The event is delivered at the next call of Runtime::deliver_async.
void post_async(AsyncEvent ev);

}  // namespace rt
