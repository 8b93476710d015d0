/*
 * Moves a flame by the same fixed distance on both axes in each physics step, towards the prince.
 * FixedUpdate notes the height in prevy before it moves; OnTriggerStay2D puts that height back
 * while the flame touches a hidden wall. The sideways part of the step is kept, which makes the
 * flame slide. Orientation counts the steps to either side and decides the lean.
 */
#include "world/FlameScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void FlameScript::describe(BehaviourDescription<FlameScript>& d) {
  d.name("FlameScript")
      .field("speed", &FlameScript::speed, "units moved on each axis per physics step (0.02 s)")
      .needsObject("Player", "the prince it chases")
      .check(&FlameScript::CheckContent);
}

std::vector<std::string> FlameScript::CheckContent(const FlameScript& flame) {
  std::vector<std::string> problems;
  const GameObject& self = flame.gameObject();
  if (self.scene().findAllWithTag("HiddenWall").empty())
    problems.push_back(
        "the room has no hidden walls (HiddenWall): a flame passes through walls and floors, so nothing would "
        "hold it back from the prince");
  if (!self.compareTag("Fire"))
    problems.push_back("a flame must carry the tag \"Fire\" to burn the prince (it has \"" + self.tag() + "\")");
  const BoxCollider2D* own = self.getComponent<BoxCollider2D>();
  if (!own || !own->isTrigger())
    problems.push_back("a flame needs a trigger collider on its own object: that is where it meets the hidden walls");
  // The body may also sit on a parent, while the trigger collider above must be on the flame
  // itself.
  if (!self.getComponentInParent<Rigidbody2D>())
    problems.push_back("a flame needs a rigid body: hidden walls have none, and two colliders without one never meet");
  for (std::string& problem : RestartedSoundProblems(self.getComponent<AudioSource>()))
    problems.push_back(std::move(problem));
  return problems;
}

void FlameScript::Start() {
  GameObject* player = scene().find("Player");
  Player = player ? player->ref() : Ref<GameObject>{};
  source = refOf(gameObject().getComponent<AudioSource>());
}

void FlameScript::FixedUpdate() {
  const Vec3 flame = gameObject().position();
  // Taken before the stop test, so that a wall contact while movement is stopped puts the flame
  // back where it already is, not at an older height.
  prevy = flame.y;
  if (Statics.stopMovement) return;
  StartIfSoundOn(source.get());
  // The sound is started before this test, so a flame without a prince is heard but stays in
  // place.
  if (!Player) return;
  const Vec3 player = Player->position();
  float newX = flame.x;
  float newY = flame.y;
  HorizontalStep(flame.x, player.x, newX);
  Lean();
  VerticalStep(flame.y, player.y, newY);
  gameObject().setPosition({newX, newY, 0.0f});
}

// Ties go to the left: a flame level with the prince, or right of him, moves left.
void FlameScript::HorizontalStep(float x, float px, float& newX) {
  if (px > x) {
    newX = x + speed;
    // The test comes before the addition, so the counter ends at 10, and at -10 on the other side.
    // A flame at 10 needs 16 steps to the left to reach -6 and change its lean.
    if (Orientation <= 9) Orientation += 1;
  } else {
    newX = x - speed;
    if (Orientation >= -9) Orientation -= 1;
  }
}

// Between -5 and 5 the lean is left as it is: the flame turns only after six steps the other way.
void FlameScript::Lean() {
  if (Orientation >= 6) {
    gameObject().setLocalEulerAngles({0.0f, 0.0f, 45.0f});
  } else if (Orientation <= -6) {
    // 315 degrees is the same turn as -45, the mirror image of the other lean.
    gameObject().setLocalEulerAngles({0.0f, 0.0f, 315.0f});
  }
}

// Ties go down, as they go left.
void FlameScript::VerticalStep(float y, float py, float& newY) const { newY = py > y ? y + speed : y - speed; }

void FlameScript::OnTriggerStay2D(BoxCollider2D& other) {
  if (!other.gameObject().compareTag("HiddenWall")) return;
  // Only the height goes back: a flame that rose from 2.0 to 2.1 returns to 2.0 but keeps its new
  // x.
  gameObject().setPosition({gameObject().position().x, prevy, 0.0f});
}

}  // namespace orv
