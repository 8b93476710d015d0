#include "world/SawScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void SawScript::describe(BehaviourDescription<SawScript>& d) {
  d.name("SawScript")
      .field("speed", &SawScript::speed, "how fast it slides: 0.02 units per physics step times this")
      .field("moveRight", &SawScript::moveRight, "true: it starts moving to the right; false: to the left");
}

void SawScript::Start() { source = refOf(gameObject().getComponent<AudioSource>()); }

void SawScript::FixedUpdate() {
  if (Statics.stopMovement) {
    if (Statics.Sound && source && source->isPlaying()) source->Stop();
    return;
  }
  const Vec3 step{move.x * speed, move.y * speed, move.z * speed};
  gameObject().setPosition(moveRight ? gameObject().position() + step : gameObject().position() - step);
  StartIfSoundOn(source.get());
}

bool SawScript::TurnsAt(const std::string& tag) {
  return tag != "Player" && tag != "PlayerDeatBox" && !tag.starts_with("Rock");
}

void SawScript::OnTriggerEnter2D(BoxCollider2D& other) {
  if (TurnsAt(other.gameObject().tag())) OnTriggerCode();
}

void SawScript::OnTriggerCode() { moveRight = !moveRight; }

}  // namespace orv
