#pragma once
// A treadmill's running sound: it runs while the world moves and stops while the world is frozen.
// The treadmill's collider carries the tag "Treadmill", by which rocks know they stand on one.

#include <string>
#include <vector>

#include "platform/media/AudioSource.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class TMScript : public Behaviour {
 public:
  void Start() override;
  void Update() override;
  static void describe(BehaviourDescription<TMScript>& d);
  /// What would silently break a treadmill: no audio source of its own, no collider tagged
  /// "Treadmill" for rocks to know it by.
  static std::vector<std::string> CheckContent(const TMScript& treadmill);

 private:
  Ref<AudioSource> source;
};

}  // namespace orv
