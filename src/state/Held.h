#pragma once
// What a behaviour looks up in its scene every step (its own rigid body, a sound on its object, the
// animators of the wheels it turns), kept between steps: found again only when the scene's holdings
// change (`Scene::changeCount`: objects made, destroyed, switched, re-parented or re-tagged,
// components added). A component look-up tests the type of every component of the object, and
// what it finds stays the same for as long as the count does, so the behaviour sees the very same
// things as when it looked every step.

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/scene/Scene.h"

namespace orv {

template <class T>
class Held {
 public:
  /// What `find()` gives, called again only when the scene changed since it was last called.
  template <class Find>
  const T& get(const Scene& scene, Find&& find) {
    const std::uint64_t now = scene.changeCount();
    if (foundAt_ != now) {
      value_ = std::forward<Find>(find)();
      foundAt_ = now;
    }
    return value_;
  }

 private:
  T value_{};
  std::optional<std::uint64_t> foundAt_;
};

}  // namespace orv
