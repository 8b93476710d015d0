/*
 * Turns the player's touch into score, sound and a delayed removal. OnTriggerEnter2D does the
 * scoring and recording and sets StartDestroy; from then on Update hands DestroyTimer to
 * DestroyWhenDue until the object goes. The object's own tag picks the worth, so a new kind needs
 * a row in kDiamondScores.
 */
#include "actors/DiamondScript.h"

#include <array>
#include <string_view>
#include <utility>

#include "actors/TakenObject.h"
#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void DiamondScript::describe(BehaviourDescription<DiamondScript>& d) { d.name("DiamondScript"); }

namespace {

constexpr std::array<std::pair<std::string_view, int>, 6> kDiamondScores{{
    {"DiamondYellow", 200},
    {"DiamondGreen", 200},
    {"DiamondRed", 200},
    {"DiamondBlue", 400},
    {"DiamondPurple", 600},
    {"DiamondWhite", 800},
}};

}  // namespace

int DiamondScript::ScoreOf(const std::string& tag) {
  for (const auto& [kind, score] : kDiamondScores)
    if (kind == tag) return score;
  return 0;
}

void DiamondScript::Start() { ani = refOf(gameObject().getComponent<Animator>()); }

void DiamondScript::OnTriggerEnter2D(BoxCollider2D& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // A tag missing from the table scores 0, so it adds nothing and plays no sound, but the object
  // still goes through the removal below.
  if (const int score = ScoreOf(gameObject().tag()); score > 0) {
    Statics.Score += score;
    PlaySound();
  }
  if (ani) ani->SetBool("Collected", true);
  // The first room's diamond teaches taking one: it is there again on every visit.
  if (Statics.CurrentRoom != "000") RecordRemoval(gameObject());
  DisableOwnColliders(gameObject());
  StartDestroy = true;
}

void DiamondScript::Update() {
  if (!StartDestroy) return;
  // The scale is set, not multiplied, so repeated frames leave it at 0.9 instead of shrinking it
  // further.
  gameObject().setLocalScale({0.9f, 0.9f, 0.0f});
  DestroyWhenDue(gameObject(), DestroyTimer);
}

void DiamondScript::PlaySound() { PlayIfSoundOnAndMoving(gameObject().getComponent<AudioSource>()); }

}  // namespace orv
