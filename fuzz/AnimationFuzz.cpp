// The animation loader on any file: it loads a controller or says, naming the file, why not. A
// controller it loads then drives an animator through every flag without fault.

#include <cstdlib>
#include <stdexcept>

#include "FuzzSupport.h"
#include "platform/media/Animator.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/support/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const orv::fuzz::ScratchAssets assets({"animations"});
  orv::fuzz::writeBytes(assets.root() / "animations" / "Fuzz.json", orv::fuzz::textOf(data, size));
  orv::Resources resources(assets.root());
  std::shared_ptr<const orv::AnimatorController> controller;
  try {
    controller = resources.animation("animations/Fuzz");
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).find("Fuzz.json") == std::string::npos) std::abort();
    return 0;
  }
  orv::Engine engine(assets.root());
  orv::Scene scene(engine, "Fuzz");
  orv::GameObject& object = scene.createObject("Animated");
  object.addComponent<orv::SpriteRenderer>();
  orv::Animator& animator = object.addComponent<orv::Animator>(controller);
  for (const std::string& flag : controller->flags) {
    animator.SetBool(flag, true);
    animator.advance(0.25f);
    static_cast<void>(animator.normalizedTime());
    animator.SetBool(flag, false);
    animator.advance(1.0f / 60.0f);
  }
  return 0;
}
