#pragma once
// The checked form of an object tree read from a prefab, a scene file or a room: everything a
// build needs, with every value already converted, so that making the objects cannot fail.

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "content/BehaviourRegistry.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/media/Camera.h"
#include "platform/media/Cloth.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TextLabel.h"
#include "platform/media/TileLayer.h"
#include "platform/scene/UIButton.h"

namespace orv {

struct AnimatorSpec {
  std::string controllerPath;  ///< resource path, e.g. "animations/Prince"
  std::shared_ptr<const AnimatorController> controller;
};

struct AudioListenerSpec {
  bool enabled = true;
};

struct BehaviourSpec {
  const BehaviourKind* kind = nullptr;
  bool enabled = true;
  /// Fields set over the constructor's values, in the order given.
  std::vector<std::pair<const FieldInfo*, FieldValue>> fields;

  /// Sets or replaces one field's value.
  void set(const FieldInfo& field, FieldValue value) {
    for (auto& [info, v] : fields)
      if (info == &field) {
        v = std::move(value);
        return;
      }
    fields.emplace_back(&field, std::move(value));
  }
};

using ComponentSpec = std::variant<RigidbodyDef, BoxColliderDef, SpriteDef, AnimatorSpec, AudioSourceDef,
                                   AudioListenerSpec, TextDef, CameraDef, UIButtonDef, TileLayerDef, ClothDef, BehaviourSpec>;

struct PrefabNode {
  std::string name;
  std::string tag = "Untagged";
  Layer layer = Layer::Default;
  bool active = true;
  Vec3 position;
  Vec3 rotation;  ///< Euler angles in degrees
  Vec3 scale{1.0f, 1.0f, 1.0f};
  /// Placed from a Tiled rectangle, the root's colliders and sprites take the rectangle's size.
  bool sizeFromArea = false;
  /// Laid out on the screen rather than in the world: in a room it stands where the room camera
  /// looks, its own position read as if the camera stood at the map's centre.
  bool followsCamera = false;
  std::vector<ComponentSpec> components;
  std::vector<PrefabNode> children;
};

}  // namespace orv
