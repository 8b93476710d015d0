#pragma once
// Keeps its object's sound going while the world moves (the hum of the immortality ray).

#include <string>
#include <vector>

#include "platform/media/AudioSource.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class PowerScript : public Behaviour {
 public:
  void Start() override;
  void Update() override;
  static void describe(BehaviourDescription<PowerScript>& d);
  /// What the content check refuses: what would silently keep this behaviour from working.
  static std::vector<std::string> CheckContent(const PowerScript& self);

 private:
  Ref<AudioSource> source;
};

}  // namespace orv
