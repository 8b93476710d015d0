#pragma once
// Screen fit: the scenes are laid out for 16:9. On a screen narrower than that, the camera this
// behaviour sits on sees more above and below (its orthographic size grows) so that the whole
// width of the layout stays in view; 16:9 and wider screens keep the scene's size and see more at
// the sides. The fit is made once, on start.

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/media/Camera.h"
#include "platform/scene/Ref.h"

namespace orv {

template <class T>
class BehaviourDescription;

class AspectRationScript : public Behaviour {
 public:
  /// The shape the layout is made for; whatever the scene sets, start makes it 16:9.
  float targetAspect = 16.0f / 9.0f;
  /// The camera on this behaviour's own object.
  Ref<Camera> ARcamera;

  void Start() override;
  static void describe(BehaviourDescription<AspectRationScript>& d);

  /// Where a picture of the current scene would be stored: the data directory, "/Store/", the
  /// scene's name and ".png" (the size asked for is not part of the name).
  static std::string ScreenShotName(const Engine& engine, int width, int height);
};

}  // namespace orv
