/*
 * Sends the prince to another room when his collider enters the trigger. The new room and entry
 * position go into the shared Statics before the scene is loaded. The optional save comes last, so
 * that the room, position and visited mark are all set by then.
 */
#include "state/RoomExitScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Engine.h"
#include "platform/support/Log.h"
#include "state/RoomNumber.h"
#include "state/SaveLoad.h"
#include "state/Statics.h"

namespace orv {

void RoomExitScript::describe(BehaviourDescription<RoomExitScript>& d) {
  d.name("RoomExitScript")
      .sceneField("RoomToLoad", &RoomExitScript::RoomToLoad, "the room (or scene) the exit leads to")
      .field("PlayerPosition", &RoomExitScript::PlayerPosition, "where the prince enters that room")
      .field("AllowJump", &RoomExitScript::AllowJump,
             "the exit works while the prince is in the air, not only while he stands")
      .field("saveprogress", &RoomExitScript::saveprogress, "going through saves the progress");
}

void RoomExitScript::OnTriggerEnter2D(BoxCollider2D& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (!AllowJump && !Statics.IsGrounded) return;
  // A designer's typo must not strand the player in a half-changed state.
  if (!engine().sceneExists(RoomToLoad)) {
    logOnce("exit \"" + gameObject().name() + "\" in room " + scene().name() + " leads to \"" + RoomToLoad +
            "\", which does not exist; the exit does nothing");
    return;
  }
  // Tests the room being left, so it has to run before CurrentRoom is overwritten.
  if (AllowJump && Statics.CurrentRoom == "000") Statics.HasMap = false;
  Statics.CurrentRoom = RoomToLoad;
  Statics.CurrentPlayerPosition = PlayerPosition;
  engine().loadScene(Statics.CurrentRoom);
  const int n = RoomNumber(RoomToLoad).value_or(0);
  // The array has entries 0 to 100: "007" marks entry 7, while "101" marks nothing.
  if (n >= 0 && n < static_cast<int>(Statics.BlockedLevelsIntArray->size())) (*Statics.BlockedLevelsIntArray)[static_cast<std::size_t>(n)] = 1;
  // Such an exit can be taken in mid-air, so the grounded flag may still be false here.
  if (AllowJump) Statics.IsGrounded = true;
  if (saveprogress) SaveLoad::SaveLocally();
}

}  // namespace orv
