#pragma once
// An oxygen bottle: the prince who touches it gets a full supply of air, restarts here after a
// death, and, when the bottle says so, the progress is saved here. It vanishes 20 frames later
// and is back on every visit.

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class OxygenScript : public Behaviour {
 public:
  /// The supply given, in seconds of 60 frames.
  int oxygenTimer = 30;
  bool saveprogress = true;

  void OnTriggerEnter2D(BoxCollider2D& other) override;
  void Update() override;
  static void describe(BehaviourDescription<OxygenScript>& d);
  /// What the content check refuses: what would silently keep this behaviour from working.
  static std::vector<std::string> CheckContent(const OxygenScript& self);

 private:
  bool startDestroy = false;
  int destroyTimer = 20;
};

}  // namespace orv
