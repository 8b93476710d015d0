/*
 * Credits a touched key to the global score and to its colour's counter, then removes it.
 * OnTriggerEnter2D does the crediting and recording, and StartDestroy lets Update run the delayed
 * removal.
 */
#include "actors/KeyScript.h"

#include "actors/KeyColours.h"
#include "actors/TakenObject.h"
#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void KeyScript::describe(BehaviourDescription<KeyScript>& d) { d.name("KeyScript"); }

void KeyScript::Start() { ani = refOf(gameObject().getComponent<Animator>()); }

void KeyScript::OnTriggerEnter2D(BoxCollider2D& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // A YellowKey adds 20 to the score and 1 to YellowKeys. An unknown tag gives null and credits
  // nothing, but the object is still removed.
  if (const KeyColour* colour = KeyColourOfKeyTag(gameObject().tag())) {
    Statics.Score += colour->keyScore;
    KeyCount(*colour) += 1;
    PlaySound();
  }
  RecordRemoval(gameObject());
  if (ani) ani->SetBool("Collected", true);
  DisableOwnColliders(gameObject());
  StartDestroy = true;
}

void KeyScript::Update() {
  if (StartDestroy) DestroyWhenDue(gameObject(), DestroyTimer);
}

void KeyScript::PlaySound() { PlayIfSoundOnAndMoving(gameObject().getComponent<AudioSource>()); }

}  // namespace orv
