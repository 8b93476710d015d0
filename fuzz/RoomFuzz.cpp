// The Tiled room loader on any map file, the way a room starts in the game: the map is read and
// planned with the shipped prefabs and tileset, and when that works the room is built and played for
// a few frames with the prince walking and jumping. A map the loader refuses gets a message that
// names a file of the content folder; nothing else may escape, and the built room must run.

#include <cstdlib>

#include "FuzzSupport.h"
#include "content/ContentError.h"
#include "content/ContentLibrary.h"
#include "state/Statics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const orv::fuzz::ScratchAssets assets({"rooms"});
  static orv::ContentLibrary content(assets.root());
  const std::filesystem::path map = assets.root() / "rooms" / "Fuzz.tmx";
  orv::fuzz::writeBytes(map, orv::fuzz::textOf(data, size));

  {
    orv::Resources resources(assets.root());
    orv::PrefabLibrary prefabs(assets.root(), content.registry(), resources);
    try {
      orv::planRoom(map, prefabs);
    } catch (const orv::ContentError& e) {
      if (std::string(e.what()).find(assets.root().string()) != 0) std::abort();
      return 0;
    }
  }

  orv::ResetStaticsToStartUp();
  orv::Engine engine(assets.root());
  content.attach(engine);
  if (!engine.loadScene("Fuzz")) std::abort();
  orv::InputFrame walk;
  walk.pressed = {orv::Key::Right, orv::Key::Up};
  engine.runFrame({});
  engine.runFrame(walk);
  for (int frame = 0; frame < 4; ++frame) engine.runFrame({});
  if (!engine.sceneError().empty()) std::abort();  // the plan worked, so the build must
  return 0;
}
