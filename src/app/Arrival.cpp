#include "app/Arrival.h"

#include "app/SaveTool.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "state/RoomNumber.h"
#include "state/SaveLoad.h"
#include "state/Statics.h"

namespace orv {

void Arrival::observe(const Engine& engine) {
  if (record_) return;
  if (firstRoom_.empty()) {
    // The main menu reads the saved room into the state before any room runs: only a room that
    // runs counts as the one the prince starts in.
    if (const Scene* scene = engine.scene(); scene && isRoomName(scene->name())) firstRoom_ = scene->name();
    return;
  }
  if (Statics.CurrentRoom == firstRoom_) return;
  // Written out at once: the record shares its lists with the state, which play goes on changing.
  record_ = saveRecordToJson(takeRecordFromStatics());
  frame_ = static_cast<std::int64_t>(engine.frameCount()) - 1;
}

}  // namespace orv
