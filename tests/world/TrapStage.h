#pragma once
// A stage for the traps: the shipped prefabs placed by name at world positions, with their public
// fields set as a map's custom properties set them, beside plain boxes with a tag, all in a scene
// run frame by frame (SceneHarness). The world starts unfrozen and with sound on.
//
//   TrapStage stage([](TrapStage::Builder& b) {
//     b.box("Wall", "Untagged", {4, 0.5f}, {1, 3});
//     b.prefab("Saw", {-3, 0.5f}, {{"moveRight", true}});
//   });
//   stage.steps(10);
//   stage.object("Saw").position();

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/GameBehaviours.h"
#include "content/PrefabBuilder.h"
#include "content/PrefabLibrary.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/Statics.h"
#include "support/SceneHarness.h"

namespace orv::test {

class TrapStage {
 public:
  class Builder {
   public:
    explicit Builder(Scene& scene) : scene_(&scene) {}
    /// The shipped prefab `name` with its centre at `at`; `fields` as Tiled properties.
    GameObject& prefab(const std::string& name, Vec2 at, const nlohmann::json& fields = nlohmann::json::object()) {
      PrefabNode node = prefabs().prefab(name);
      for (const auto& [field, value] : fields.items()) PrefabLibrary::applyField(node, field, value);
      node.position = {at.x, at.y, 0.0f};
      return instantiate(node, *scene_);
    }
    /// A box collider of that size with its centre at `at`: static unless `body` is given.
    GameObject& box(const std::string& name, const std::string& tag, Vec2 at, Vec2 size, bool trigger = false,
                    const RigidbodyDef* body = nullptr) {
      GameObject& o = scene_->createObject(name);
      o.setTag(tag);
      o.setPosition({at.x, at.y, 0.0f});
      if (body) o.addComponent<Rigidbody2D>(*body);
      o.addComponent<BoxCollider2D>(BoxColliderDef{.size = size, .isTrigger = trigger});
      return o;
    }
    Scene& scene() { return *scene_; }

   private:
    Scene* scene_;
  };

  explicit TrapStage(std::function<void(Builder&)> build)
      : harness_([build = std::move(build)](Scene& scene) {
          Builder b(scene);
          build(b);
        }) {
    ResetStaticsToStartUp();
    Statics.stopMovement = false;
    harness_.frame();  // builds the scene and starts its behaviours
  }
  ~TrapStage() { ResetStaticsToStartUp(); }

  /// One frame of 1/60 s, or of `seconds`.
  void frame() { harness_.frame(); }
  void frame(double seconds) {
    harness_.engine.runFrame(InputFrame{}, static_cast<std::int64_t>(seconds * Engine::kTicksPerSecond + 0.5));
  }
  void frames(int n) { harness_.frames(n); }
  /// One frame as long as a physics step, which runs exactly one step.
  void step() { harness_.engine.runFrame(InputFrame{}, Engine::kTicksPerStep); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }

  GameObject& object(const std::string& name) {
    GameObject* o = harness_.scene().find(name);
    if (!o) throw std::invalid_argument("no object \"" + name + "\" on the stage");
    return *o;
  }
  template <class T>
  T& component(const std::string& name) {
    T* c = object(name).getComponentInChildren<T>();
    if (!c) throw std::invalid_argument("object \"" + name + "\" has no such component");
    return *c;
  }
  Scene& scene() { return harness_.scene(); }
  Engine& engine() { return harness_.engine; }

  /// The shipped prefabs with every game behaviour.
  static PrefabLibrary& prefabs() {
    static Resources resources(ORVANE_SOURCE_DIR "/assets");
    static PrefabLibrary library(ORVANE_SOURCE_DIR "/assets", gameBehaviours(), resources);
    return library;
  }

 private:
  SceneHarness harness_;
};

}  // namespace orv::test
