/*
 * Compares the screen's shape with 16:9 once and enlarges the camera's view when the screen is
 * narrower; a separate helper builds a picture's path.
 */
#include "ui/AspectRationScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/support/Files.h"

namespace orv {

void AspectRationScript::describe(BehaviourDescription<AspectRationScript>& d) {
  d.name("AspectRationScript")
      .field("targetAspect", &AspectRationScript::targetAspect, "the shape the layout is made for; start makes it 16:9");
}

void AspectRationScript::Start() {
  targetAspect = 16.0f / 9.0f;
  const ScreenSize screen = engine().screen();
  ARcamera = refOf(gameObject().getComponent<Camera>());
  // A height of zero would make the division below meaningless, so the camera keeps its size.
  if (screen.width <= 0 || screen.height <= 0) return;
  const float ratio = (static_cast<float>(screen.width) / static_cast<float>(screen.height)) / targetAspect;
  // On a 1024x768 screen the ratio is 1.333 / 1.778 = 0.75, so a size of 6 becomes 8.
  if (ratio < 1.0f && ARcamera) ARcamera->setOrthographicSize(ARcamera->orthographicSize() / ratio);
}

std::string AspectRationScript::ScreenShotName(const Engine& engine, int /*width*/, int /*height*/) {
  // With no scene loaded the name is empty and the path ends in "/Store/.png".
  const std::string scene = engine.scene() ? engine.scene()->name() : std::string();
  return dataDirectory() + "/Store/" + scene + ".png";
}

}  // namespace orv
