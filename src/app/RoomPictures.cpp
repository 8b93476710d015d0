/*
 * Draws a room by loading it into a new engine, running one frame, hiding what should not show and
 * capturing the scene. `writeRoomPictures` opens one canvas and uses it for all the rooms. Drawing
 * resets the global `Statics`, so it must not run beside a game whose state matters.
 */
#include "app/RoomPictures.h"

#include <filesystem>
#include <ostream>

#include "content/ContentLibrary.h"
#include "platform/devices/Input.h"
#include "state/RoomNumber.h"
#include "state/Statics.h"

namespace orv {

std::vector<std::string> picturedRooms(const std::string& assetsDir) {
  std::vector<std::string> rooms;
  for (const std::string& name : ContentLibrary(assetsDir).roomNames())
    if (isRoomName(name) && name != "000") rooms.push_back(name);
  return rooms;
}

std::string roomPictureFile(const std::string& room) {
  return std::to_string(RoomNumber(room).value_or(0)) + ".png";
}

bool drawRoomPicture(const std::string& assetsDir, const std::string& room, OffscreenCanvas& canvas, Image& image,
                     std::string& error) {
  ContentLibrary content(assetsDir);
  Engine engine(assetsDir);
  content.attach(engine);
  engine.setScreen(kRoomPictureSize);
  // A fresh game: nothing taken yet, so the picture shows everything the room holds.
  ResetStaticsToStartUp();
  // Stands after the reset, so that the reset cannot undo it, and before the load, so that it is
  // in place when the scene starts.
  Statics.CurrentRoom = room;
  engine.loadScene(room);
  engine.runFrame(InputFrame{});
  if (!engine.sceneError().empty()) {
    error = engine.sceneError();
    return false;
  }
  for (const char* hidden : {"Player", "Interface"})
    if (GameObject* o = engine.scene()->find(hidden)) o->setActive(false);
  return canvas.capture(engine.scene(), kRoomPictureSize, image, error);
}

int writeRoomPictures(const std::string& assetsDir, const std::string& outDir, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto canvas = OffscreenCanvas::open(assetsDir, error);
  if (!canvas) {
    err << "orvane: room pictures: " << error << '\n';
    return 1;
  }
  std::error_code made;
  // With an error code this does not throw; a folder that could not be made shows as failed writes
  // below.
  std::filesystem::create_directories(outDir, made);
  int status = 0;
  for (const std::string& room : picturedRooms(assetsDir)) {
    Image image;
    const std::string file = (std::filesystem::path(outDir) / roomPictureFile(room)).string();
    if (!drawRoomPicture(assetsDir, room, *canvas, image, error) || !writePng(file, image, error)) {
      err << "orvane: room " << room << ": " << error << '\n';
      // One bad room does not stop the others, but the exit status remembers it.
      status = 1;
      continue;
    }
    out << "room " << room << " -> " << file << '\n';
  }
  return status;
}

}  // namespace orv
