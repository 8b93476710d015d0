#pragma once
// A knight's kill collider: the prince's guards trigger dies on it (or, immortal, kills the
// knight). On start it tells the knight its kind, which is this collider's tag.

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;
class KnightMainScript;

class KnightKillScript : public Behaviour {
 public:
  void Start() override;
  static void describe(BehaviourDescription<KnightKillScript>& d);
  /// What the content check refuses: what would silently keep this behaviour from working.
  static std::vector<std::string> CheckContent(const KnightKillScript& self);

 private:
  Ref<KnightMainScript> MainScript;
};

}  // namespace orv
