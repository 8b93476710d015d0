#pragma once
// A knight's root: its walking sound, and, once it is dying, its body and colliders switched off so
// that it neither falls nor touches anything (nor kills the prince) any more.
//
// A knight is four behaviours: this one on the root (with the rigid body and the walking sound),
// KnightMovementScript on the child that walks and animates, KnightDeathScript on the child that
// notices what kills a knight, and KnightKillScript on the collider that kills the prince.

#include <string>
#include <vector>

#include <string>

#include "platform/media/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class KnightMainScript : public Behaviour {
 public:
  /// Factor on the walking step; 0 while dying.
  float speed = 2.0f;
  bool IsDying = false;
  /// "Knight" or "KnightRed": the tag of the kill collider, taken on start.
  std::string KnightColor = "Knight";

  void Start() override;
  void Update() override;
  static void describe(BehaviourDescription<KnightMainScript>& d);
  /// What the content check refuses: what would silently keep this behaviour from working.
  static std::vector<std::string> CheckContent(const KnightMainScript& self);

 private:
  void Dying();
  void Walking();
  void Frozen();

  Ref<AudioSource> source;
  Ref<Rigidbody2D> body;
  bool BoxCollidersRemoved = false;
};

}  // namespace orv
