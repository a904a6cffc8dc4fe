#pragma once
// Ids of asynchronous requests (HTTP, dialogs): one sequence from 1, so no two requests of
// a launch share an id, whatever their kind. Safe from any thread.

namespace sys {

int next_async_id();

}  // namespace sys
