#pragma once
// The interface button a gamepad has in focus. The focus stays on a button that can be pressed (one
// that is active, interactable and on the screen); when its button goes away it falls to the first
// such button in scene order. A move goes to the nearest button whose centre lies that way, nearer
// counting sideways distance double, so that moving right stays on a row where there is one.

#include <optional>
#include <string>

#include "platform/devices/DesktopInput.h"
#include "platform/media/View.h"
#include "platform/scene/Ref.h"

namespace orv {

class ButtonFocus : public ButtonNavigator {
 public:
  /// Looks at this scene on a screen of that size from now on (call it before every frame's input).
  void attach(const Scene* scene, ScreenSize screen);

  void moveFocus(Direction direction) override;
  std::string focusedButton() override;
  /// The focused button's rectangle on the screen, where its ring is drawn; none when there is no
  /// button to focus.
  std::optional<PixelRect> ring();

 private:
  const GameObject* focused();
  std::optional<PixelRect> rectOf(const GameObject& object, const CameraView& view) const;

  const Scene* scene_ = nullptr;
  ScreenSize screen_;
  Ref<GameObject> focused_;
};

}  // namespace orv
