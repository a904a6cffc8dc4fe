#pragma once
// The runner's actor calls, registered as scripts so that --call and input-script "call"
// lines reach them:
//   spawn KIND X Y           creates an instance, returns its id
//   inst WHO FIELD           a field of an instance (x, y or a registered field of its kind
//                            or an ancestor); WHO is an id or a kind name (its newest live
//                            instance, descendants included)
//   inst_set WHO FIELD VALUE writes a registered number field (or x, y)
//   ids KIND                 the live ids of a kind (descendants included) as a JSON list

#include "platform/runtime/registry.hpp"

namespace scenario {

void register_actor_calls(rt::Registry& reg);

}  // namespace scenario
