#include "state/RoomExitScript.h"

#include <charconv>
#include <cctype>

#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Engine.h"
#include "platform/support/Log.h"
#include "state/SaveLoad.h"
#include "state/Statics.h"

namespace orv {

namespace {

// The room number an exit leads to, read as a decimal integer; 0 when it is not a number.
int RoomNumber(const std::string& room) {
  std::size_t begin = 0, end = room.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(room[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(room[end - 1]))) --end;
  if (begin < end && room[begin] == '+') ++begin;
  int n = 0;
  const auto [last, error] = std::from_chars(room.data() + begin, room.data() + end, n);
  return error == std::errc() && last == room.data() + end && begin < end ? n : 0;
}

}  // namespace

void RoomExitScript::OnTriggerEnter2D(BoxCollider2D& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (!AllowJump && !Statics.IsGrounded) return;
  // A designer's typo must not strand the player in a half-changed state.
  if (!engine().sceneExists(RoomToLoad)) {
    logOnce("exit \"" + gameObject().name() + "\" in room " + scene().name() + " leads to \"" + RoomToLoad +
            "\", which does not exist; the exit does nothing");
    return;
  }
  if (AllowJump && Statics.CurrentRoom == "000") Statics.HasMap = false;
  Statics.CurrentRoom = RoomToLoad;
  Statics.CurrentPlayerPosition = PlayerPosition;
  engine().loadScene(Statics.CurrentRoom);
  const int n = RoomNumber(RoomToLoad);
  if (n >= 0 && n < static_cast<int>(Statics.BlockedLevelsIntArray->size())) (*Statics.BlockedLevelsIntArray)[static_cast<std::size_t>(n)] = 1;
  if (AllowJump) Statics.IsGrounded = true;
  if (saveprogress) SaveLoad::SaveLocally();
}

}  // namespace orv
