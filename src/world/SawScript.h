#pragma once
// A saw that slides back and forth along a straight line, turning at whatever it touches except the
// prince and rocks, which it passes. It kills by the tag of its collider (a saw carries "KillArea"),
// not by itself.

#include <string>
#include <vector>

#include "platform/media/AudioSource.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class SawScript : public Behaviour {
 public:
  /// The factor applied to the step vector in each physics step.
  float speed = 3.0f;
  /// true: moves along +move (to the right); false: along -move.
  bool moveRight = false;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(BoxCollider2D& other) override;
  /// Turns the saw round. Nothing in the game calls it: it is there for whatever a room may wire to it.
  void OnTriggerCode();
  /// Whether a collider of this tag turns a saw: all do but the player's, his death box's and those
  /// of rocks (every tag that begins with "Rock").
  static bool TurnsAt(const std::string& tag);
  static void describe(BehaviourDescription<SawScript>& d);
  /// What would silently break a saw in its room: nothing to turn at on one side of its line, a
  /// start touching what turns it, no trigger or no rigid body to meet walls with.
  static std::vector<std::string> CheckContent(const SawScript& saw);

 private:
  Ref<AudioSource> source;
  Vec3 move{0.02f, 0.0f, 0.0f};
};

}  // namespace orv
