#pragma once
// The state of a run as JSON: the scene, the frame count, every field of the global state under
// its own name, and every active object with its name, tag and position.

#include <nlohmann/json.hpp>

#include "platform/Engine.h"

namespace orv {

nlohmann::ordered_json dumpState(const Engine& engine);

}  // namespace orv
