#pragma once
// A scene written out as data: every object in scene order with its place in the tree, tag, layer,
// switch, transform and components (engine components with their settings, behaviours with their
// registered public fields). Two scenes built from the same content describe the same.

#include <nlohmann/json.hpp>

#include "content/BehaviourRegistry.h"
#include "platform/scene/Scene.h"

namespace orv {

/// "Default" or "IgnoreRaycast", as prefabs name the layers.
const char* layerName(Layer layer);

nlohmann::json describeObject(const GameObject& object, const BehaviourRegistry& registry);
/// Every object of the scene, active or not, in scene order.
nlohmann::json describeScene(const Scene& scene, const BehaviourRegistry& registry);

}  // namespace orv
