#pragma once
// A flame that chases the prince diagonally, leans towards the side it moves to, and cannot move
// vertically into hidden walls: it slides along them instead. It kills by its tag, "Fire".

#include <string>
#include <vector>

#include "platform/media/AudioSource.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class FlameScript : public Behaviour {
 public:
  /// Distance moved on each axis per physics step.
  float speed = 0.0f;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerStay2D(BoxCollider2D& other) override;
  /// The lean counter, -10 to 10: at 6 and above the flame leans right, at -6 and below left.
  int orientation() const { return Orientation; }
  static void describe(BehaviourDescription<FlameScript>& d);
  /// What would silently break a flame in its room: no hidden walls to hold it, no "Fire" tag to
  /// burn with, no trigger or rigid body to meet the hidden walls with.
  static std::vector<std::string> CheckContent(const FlameScript& flame);

 private:
  // The physics step's parts, in order.
  void HorizontalStep(float x, float px, float& newX);
  void Lean();
  void VerticalStep(float y, float py, float& newY) const;

  Ref<GameObject> Player;
  Ref<AudioSource> source;
  int Orientation = 0;
  float prevy = 0.0f;
};

}  // namespace orv
