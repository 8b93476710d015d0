#pragma once
// Makes scene objects from checked object trees. Building cannot fail: every value was checked
// when the tree was read.

#include "content/PrefabModel.h"
#include "platform/scene/Scene.h"

namespace orv {

/// Creates the tree's objects at the end of the scene order (parents before their children) as a
/// child of `parent` when one is given; returns the root.
GameObject& instantiate(const PrefabNode& node, Scene& scene, GameObject* parent = nullptr);

}  // namespace orv
