#pragma once
// Rooms for the tests of the knights, the death triggers and the water, built from the shipped
// prefabs as the game builds a room: the room start, the camera, the prince and the interface
// first, then what the test places, in that order.
//
//   test::ActorRoom room;
//   room.solid("Floor", -9, 9, -5, -4);                  // left, right, bottom, top
//   room.place("Knight", {0, -3}).set("walkRight", true);
//   room.place("Water", {6, -3}).size(4, 2);              // an area, as a Tiled rectangle sizes it
//   test::SceneHarness h(room.builder());

#include <filesystem>
#include <list>
#include <string>

#include <nlohmann/json.hpp>

#include "content/GameBehaviours.h"
#include "content/PrefabBuilder.h"
#include "content/PrefabLibrary.h"
#include "content/RoomBuilder.h"
#include "platform/scene/Scene.h"
#include "support/SceneHarness.h"

namespace orv::test {

/// The shipped prefabs, read once per test program.
inline PrefabLibrary& shippedPrefabLibrary() {
  static Resources resources(ORVANE_SOURCE_DIR "/assets");
  static PrefabLibrary library(ORVANE_SOURCE_DIR "/assets", gameBehaviours(), resources);
  return library;
}

class ActorRoom {
 public:
  class Placed {
   public:
    explicit Placed(PrefabNode node) : node_(std::move(node)) {}
    /// A public field, as a Tiled property sets it ("Field" or "Behaviour.Field").
    Placed& set(const std::string& field, const nlohmann::json& value) {
      PrefabLibrary::applyField(node_, field, value);
      return *this;
    }
    Placed& name(std::string name) {
      node_.name = std::move(name);
      return *this;
    }
    /// The size of the Tiled rectangle: the root's colliders and sprites of an area take it.
    Placed& size(float width, float height) {
      for (ComponentSpec& c : node_.components) {
        if (auto* box = std::get_if<BoxColliderDef>(&c)) box->size = {width, height};
        if (auto* sprite = std::get_if<SpriteDef>(&c)) sprite->size = {width, height};
      }
      return *this;
    }
    const PrefabNode& node() const { return node_; }

   private:
    PrefabNode node_;
  };

  ActorRoom() {
    for (const std::string& standard : standardRoomObjects()) objects_.emplace_back(shippedPrefabLibrary().prefab(standard));
  }

  /// The prefab with its centre at `at`, named after it unless renamed.
  Placed& place(const std::string& prefab, Vec2 at) {
    Placed& p = objects_.emplace_back(shippedPrefabLibrary().prefab(prefab));
    PrefabNode& node = const_cast<PrefabNode&>(p.node());
    node.name = prefab;
    node.position = {at.x, at.y, 0.0f};
    return p;
  }

  /// A static box from `left` to `right` and `bottom` to `top`, as solid tiles give.
  ActorRoom& solid(const std::string& name, float left, float right, float bottom, float top,
                   const std::string& tag = "Untagged") {
    PrefabNode node;
    node.name = name;
    node.tag = tag;
    node.position = {(left + right) / 2, (bottom + top) / 2, 0.0f};
    node.components.emplace_back(BoxColliderDef{.size = {right - left, top - bottom}});
    objects_.emplace_back(std::move(node));
    return *this;
  }

  SceneHarness::Build builder() const {
    return [objects = objects_](Scene& scene) {
      for (const Placed& p : objects) instantiate(p.node(), scene);
    };
  }

 private:
  std::list<Placed> objects_;
};

}  // namespace orv::test
