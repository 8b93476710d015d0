/*
 * Spends a key of the matching colour to open a door, or shows one of two messages when there is
 * none. Start resolves the tag to a colour and finds the message objects; OnTriggerStay2D then
 * decides while the player is in contact, and Open records the removal and sets StartDestroy for
 * Update to finish.
 */
#include "actors/DoorScript.h"

#include "actors/KeyColours.h"
#include "actors/TakenObject.h"
#include "content/BehaviourRegistry.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void DoorScript::describe(BehaviourDescription<DoorScript>& d) {
  d.name("DoorScript")
      .field("doorhasBack", &DoorScript::doorhasBack, "the door is seen from two rooms: opening it opens the other side")
      .optionalSceneField("doorbackRoomName", &DoorScript::doorbackRoomName,
                          "the room (three digits) that holds the door's other side")
      .field("doorback", &DoorScript::doorback, "the object name of the other side in that room")
      .field("offTheWay", &DoorScript::offTheWay,
             "the door guards treasure only, off the way on, so its key may be one the shop sells")
      .needsObject("DoorMessage1", "the message shown to a player without the key who can buy it")
      .needsObject("DoorMessage2", "the message shown to a player without the key who cannot buy it");
}

namespace {

void ShowSprite(const Ref<GameObject>& object, bool shown) {
  if (!object) return;
  if (auto* sprite = object->getComponent<SpriteRenderer>()) sprite->setEnabled(shown);
}

}  // namespace

void DoorScript::Start() {
  // The pointer leads into the constant colour table, so it stays valid; a tag that names no door
  // colour gives null, and the door then ignores the player.
  colour = KeyColourOfDoorTag(gameObject().tag());
  if (GameObject* m = scene().find("DoorMessage1")) DoorMessage1 = m->ref();
  if (GameObject* m = scene().find("DoorMessage2")) DoorMessage2 = m->ref();
}

void DoorScript::OnTriggerStay2D(BoxCollider2D& other) {
  // Stay events repeat during contact, so without opendoor a second key would be spent on a door
  // that is already opening.
  if (!other.gameObject().compareTag("Player") || !Statics.IsGrounded || opendoor) return;
  if (!colour) return;
  // This is a reference into the global state, so the subtraction spends the real key: a count of
  // 1 becomes 0.
  if (int& keys = KeyCount(*colour); keys >= 1) {
    keys -= 1;
    opendoor = true;
    PlaySound();
  } else if (!Statics.paused) {
    ShowNoKeyMessage(colour->doorPrice);
  }
  if (opendoor) Open();
}

void DoorScript::Open() {
  RecordRemoval(gameObject());
  DisableOwnColliders(gameObject());
  if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->setEnabled(false);
  // The door's own sprite is gone at once; what is seen of it opening is a child's animation.
  if (auto* opening = gameObject().getComponentInChildren<Animator>()) opening->SetBool("Opened", true);
  StartDestroy = true;
  // The other side belongs to another room, so it is recorded by room and object name rather than
  // through an object.
  if (doorhasBack) AppendRemovalRecord(doorbackRoomName, doorback);
}

void DoorScript::OnTriggerExit2D(BoxCollider2D& other) {
  if (!other.gameObject().compareTag("Player")) return;
  ShowSprite(DoorMessage1, false);
  ShowSprite(DoorMessage2, false);
}

void DoorScript::Update() {
  if (StartDestroy) DestroyWhenDue(gameObject(), DestroyTimer);
}

void DoorScript::ShowNoKeyMessage(int keyprice) {
  // A score equal to the price is enough: for the yellow door at 2000, a score of 1999 shows
  // DoorMessage2 and 2000 shows DoorMessage1.
  if (Statics.Score < keyprice)
    ShowSprite(DoorMessage2, true);
  else
    ShowSprite(DoorMessage1, true);
}

void DoorScript::PlaySound() { PlayIfSoundOnAndMoving(gameObject().getComponent<AudioSource>()); }

}  // namespace orv
