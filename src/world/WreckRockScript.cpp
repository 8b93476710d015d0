/*
 * Marks a rock as wrecked while something with a tag that is not ignored touches its trigger, then
 * destroys the parent rock after a countdown. The trigger callback sets the flag, the animation
 * and the sound, and Update does the counting. For an elevator box the countdown is skipped, and
 * Update turns the rock's sideways movement inside a zone into vertical movement of the object
 * that Start looked up.
 */
#include "world/WreckRockScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "content/BehaviourRegistry.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "state/Sounds.h"
#include "world/RockElectricBC.h"

namespace orv {

void WreckRockScript::describe(BehaviourDescription<WreckRockScript>& d) {
  d.name("WreckRockScript")
      .field("IsElevatorBox", &WreckRockScript::IsElevatorBox,
             "pushing the rock across its zone raises and lowers the object named \"ElevatorRoom\"; the rock "
             "never breaks away")
      .field("EffectHightTop", &WreckRockScript::EffectHightTop, "the zone: the rock's height is below this")
      .field("EffectHightButtom", &WreckRockScript::EffectHightButtom, "the zone: the rock's height is above this")
      .field("EffectLeftPoint", &WreckRockScript::EffectLeftPoint, "the zone: the rock is right of this x")
      .field("EffectRightPoint", &WreckRockScript::EffectRightPoint, "the zone: the rock is left of this x")
      .check(&WreckRockScript::CheckContent);
}

std::vector<std::string> WreckRockScript::CheckContent(const WreckRockScript& w) {
  std::vector<std::string> problems;
  if (!w.gameObject().parent()) problems.push_back("the wreck trigger must be a child of the rock it breaks");
  if (!w.gameObject().getComponent<Animator>())
    problems.push_back("the wreck trigger has no Animator for its \"WreckRock\" flag");
  // The zone and the \"ElevatorRoom\" object matter to the elevator variant alone, so an ordinary
  // rock is not checked for them.
  if (!w.IsElevatorBox) return problems;
  if (!(w.EffectLeftPoint < w.EffectRightPoint && w.EffectHightButtom < w.EffectHightTop))
    problems.push_back(
        "the elevator box's zone is empty: EffectLeftPoint must be left of EffectRightPoint and EffectHightButtom "
        "below EffectHightTop");
  if (!w.scene().find("ElevatorRoom"))
    problems.push_back("the elevator box drives the object named \"ElevatorRoom\", and the room has none");
  return problems;
}

bool WreckRockScript::IgnoresTag(const std::string& tag) {
  static constexpr std::array<std::string_view, 9> kIgnored = {
      "HiddenWall", "ElectricRockBC", "Exit", "KillArea", "DontTouch", "KnightMovement", "Knight", "KnightRed",
      "KnightDeath"};
  // Whole tags are compared, not prefixes, which is why "KnightRed" needs an entry beside
  // "Knight".
  return std::find(kIgnored.begin(), kIgnored.end(), tag) != kIgnored.end();
}

Vec3 WreckRockScript::rockPosition() const {
  // The object that carries the body is the one physics moves, so its position is the rock's.
  // Without a body the trigger's own position stands in.
  const Rigidbody2D* b = gameObject().getComponentInParent<Rigidbody2D>();
  return b ? b->gameObject().position() : gameObject().position();
}

AudioSource* WreckRockScript::source() const { return gameObject().getComponentInParent<AudioSource>(); }

void WreckRockScript::Start() {
  ani = refOf(gameObject().getComponent<Animator>());
  prevx = rockPosition().x;
  if (GameObject* room = scene().find("ElevatorRoom")) ElevatorRoom = room->ref();
  Wrecked = engine().resources().clip("Sounds/Rockwrecked");
}

void WreckRockScript::Update() {
  ElevatorBox();
  WreckCountdown();
}

void WreckRockScript::ElevatorBox() {
  if (!IsElevatorBox) return;
  const Vec3 p = rockPosition();
  // Outside the zone prevx keeps its last value, so the first frame back inside applies the whole
  // difference in x since then.
  if (!InsideZone(p, EffectHightTop, EffectHightButtom, EffectLeftPoint, EffectRightPoint)) return;
  if (p.x != prevx && ElevatorRoom) {
    const float d = std::fabs(p.x - prevx);
    const Vec3 r = ElevatorRoom->position();
    // Pushed left from x 2.0 to 1.5, the rock raises the room object by 0.5; pushed back to 2.0,
    // it lowers it by the same amount. The object's x is kept and its z becomes 0.
    ElevatorRoom->setPosition({r.x, p.x < prevx ? r.y + d : r.y - d, 0.0f});
  }
  prevx = p.x;
}

void WreckRockScript::WreckCountdown() {
  if (!WreckRock || IsElevatorBox) return;
  // From 50, fifty updates bring the timer down to 0; in the next one 0 - 1 is negative and the
  // rock is destroyed.
  if (WreckRockTimer - 1 < 0) {
    if (GameObject* rock = gameObject().parent()) scene().destroy(*rock);
  } else {
    WreckRockTimer -= 1;
  }
}

void WreckRockScript::OnTriggerStay2D(BoxCollider2D& other) {
  if (IgnoresTag(other.gameObject().tag())) return;
  if (ani) ani->SetBool("WreckRock", true);
  // Nothing in this class clears the flag, so one contact is enough, and further contact does not
  // restart the countdown.
  WreckRock = true;
  AudioSource* s = source();
  // If the source is still busy with another clip, the wreck sound waits for a later step of
  // contact that finds it silent.
  if (s && !s->isPlaying() && !played) {
    s->setClip(Wrecked);
    s->setMaxDistance(50.0f);
    PlayOnce(s, played);
  }
}

}  // namespace orv
