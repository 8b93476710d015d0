#pragma once
// The elevator rooms: platforms that a rock pushed across its zone raises and lowers. Every frame
// each room is kept between `Buttom` and `Top`, and the wheels tagged "BlueWheel" turn while a
// room moves, with the room's sound.

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "state/Held.h"

namespace orv {

class Animator;
class AudioSource;

template <class T>
class BehaviourDescription;

class ElevatorRoomScript : public Behaviour {
 public:
  /// The highest height of every elevator room.
  float Top = 0.0f;
  /// The lowest height of every elevator room.
  float Buttom = 0.0f;
  /// This room goes the other way when a rock drives the rooms.
  bool Inverse = false;

  void Start() override;
  void Update() override;
  static void describe(BehaviourDescription<ElevatorRoomScript>& d);
  /// What the content check refuses: what would silently break this behaviour in its room.
  static std::vector<std::string> CheckContent(const ElevatorRoomScript& r);

 private:
  friend class ElevatorRoomScriptProbe;
  /// Keeps the room between Buttom and Top; gives its height then.
  float Clamp(GameObject& room) const;
  void Wheels(bool turning) const;

  std::vector<Ref<GameObject>> ElevatorRoom;
  std::vector<Ref<GameObject>> BlueWheels;
  std::vector<float> prevY;
  // The wheels' animators and the rooms' sound, looked up every frame; found again when the scene
  // changes.
  mutable Held<std::vector<Animator*>> wheelAnimators;
  mutable Held<AudioSource*> sound;
};

}  // namespace orv
