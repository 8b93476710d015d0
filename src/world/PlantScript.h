#pragma once
// A plant whose hit box follows its animation: in the first fifth of each loop it is a small bud
// at its foot, the rest of the loop it stands up and bites. It kills by its tag, "Plant".

#include <string>
#include <vector>

#include "platform/media/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class PlantScript : public Behaviour {
 public:
  /// The hit box of the bud and of the grown plant, in the plant's own units.
  static constexpr Vec2 kBudSize{0.2f, 0.2f};
  static constexpr Vec2 kBudOffset{0.0f, -0.42f};
  static constexpr Vec2 kGrownSize{1.0f, 0.7f};
  static constexpr Vec2 kGrownOffset{0.0f, -0.2f};

  void Start() override;
  void Update() override;
  static void describe(BehaviourDescription<PlantScript>& d);
  /// What would silently break a plant: no animator (its hit box would never grow), no box collider
  /// of its own, no "Plant" tag to kill with.
  static std::vector<std::string> CheckContent(const PlantScript& plant);

 private:
  Ref<Animator> ani;
  Ref<BoxCollider2D> box;
  float playbackTime = 0.0f;
};

}  // namespace orv
