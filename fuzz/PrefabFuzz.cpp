// The prefab loader on any files: the input is up to four prefabs, Fuzz0 to Fuzz3, separated by a
// line "#next", which may include each other and the shipped prefabs. Fuzz0 is read as a room reads
// it; a prefab the loader refuses gets a message that names a file of the content folder, nothing
// else may escape, and a prefab it takes is built into a scene that runs a few frames.

#include <cstdlib>

#include "FuzzSupport.h"
#include "content/ContentError.h"
#include "content/GameBehaviours.h"
#include "content/PrefabBuilder.h"
#include "content/PrefabLibrary.h"
#include "platform/scene/Engine.h"
#include "state/Statics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const orv::fuzz::ScratchAssets assets({"prefabs"});
  static const orv::BehaviourRegistry registry = [] {
    orv::BehaviourRegistry r;
    orv::registerGameBehaviours(r);
    return r;
  }();
  std::string_view rest = orv::fuzz::textOf(data, size);
  for (int i = 0; i < 4; ++i) {
    const std::size_t cut = rest.find("\n#next\n");
    orv::fuzz::writeBytes(assets.root() / "prefabs" / ("Fuzz" + std::to_string(i) + ".json"), rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 7);
  }

  orv::Resources resources(assets.root());
  orv::PrefabLibrary prefabs(assets.root(), registry, resources);
  const orv::PrefabNode* node = nullptr;
  try {
    node = &prefabs.prefab("Fuzz0");
  } catch (const orv::ContentError& e) {
    if (std::string(e.what()).find(assets.root().string()) != 0) std::abort();
    return 0;
  }

  orv::ResetStaticsToStartUp();
  orv::Engine engine(assets.root());
  engine.setSceneSource([](const std::string& name) { return name == "Fuzz"; },
                        [&](orv::Scene& scene, std::string&) {
                          orv::instantiate(*node, scene);
                          return true;
                        });
  engine.loadScene("Fuzz");
  for (int frame = 0; frame < 3; ++frame) engine.runFrame({});
  return 0;
}
