#pragma once
// An elevator: a platform that travels between `buttom` and `top` by itself, one step of
// 2 x `speed` at a time with idle steps between, for ever. The column under it (its second box
// collider) stretches and shrinks so that its foot stays where it is; a spring stretches its own
// collider instead.

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "state/Held.h"

namespace orv {

template <class T>
class BehaviourDescription;
class AudioSource;
class BoxCollider2D;
class SpriteRenderer;

class ElevatorScript : public Behaviour {
 public:
  bool IsSpring = false;
  /// The direction it travels in now; the room gives the first one.
  bool goingUp = false;
  /// Idle steps between two movement steps: pausetime / 4 + 1.
  int pausetime = 0;
  float top = 0.0f;
  float buttom = 0.0f;
  /// Each movement step goes 2 x speed.
  float speed = 0.0f;

  void Start() override;
  void FixedUpdate() override;
  static void describe(BehaviourDescription<ElevatorScript>& d);
  /// What the content check refuses: what would silently break this behaviour in its room.
  static std::vector<std::string> CheckContent(const ElevatorScript& e);

  /// The collider that follows the platform: a spring's own first one, otherwise the second box
  /// collider of the elevator and its children.
  BoxCollider2D* ResizedCollider() const;

 private:
  friend class ElevatorScriptProbe;
  void IdleStep();
  void MovementStep();
  void Sound() const;
  void Move();
  void Resize() const;

  // What every movement step changes, found again when the scene changes: the stretching collider
  // with the picture drawn over it, and the sound.
  struct Column {
    BoxCollider2D* collider = nullptr;
    SpriteRenderer* picture = nullptr;
  };
  Column column() const;
  AudioSource* source() const;
  mutable Held<Column> heldColumn;
  mutable Held<AudioSource*> heldSource;

  int ptime = 0;
  bool pause = false;
  Vec3 move{0.0f, 2.0f, 0.0f};
};

}  // namespace orv
