#pragma once
// What kills a knight: a rock, an elevator's edge, water or a kill area in its death trigger. A
// dying knight plays its death sound once and is removed for good on its 120th dying step.

#include <string>
#include <vector>

#include "platform/media/AudioSource.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;
class KnightMainScript;

class KnightDeathScript : public Behaviour {
 public:
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerStay2D(BoxCollider2D& other) override;
  static void describe(BehaviourDescription<KnightDeathScript>& d);
  /// What the content check refuses: what would silently keep this behaviour from working.
  static std::vector<std::string> CheckContent(const KnightDeathScript& self);

 private:
  int DyingCounter = 120;
  Ref<KnightMainScript> MainScript;
  Ref<AudioSource> source;
  bool Played = false;

  friend class KnightProbe;  // lets tests read the private state
};

}  // namespace orv
