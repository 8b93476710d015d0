#pragma once
// A user-interface button: a click calls a handler by name on the behaviours of its target object,
// and makes the button's own name "the control just pressed".

#include <string>

#include "platform/scene/GameObject.h"

namespace orv {

struct UIButtonDef {
  std::string handler;  ///< e.g. "OpenMap"
  std::string target;   ///< name of the object whose behaviours handle it; "" for the button itself
  Vec2 size{160.0f, 160.0f};  ///< clickable area in pixels of the 1920x1080 layout
  bool interactable = true;
};

class UIButton : public Component {
 public:
  explicit UIButton(UIButtonDef def = {}) : def_(std::move(def)) {}
  const UIButtonDef& def() const { return def_; }
  bool interactable() const { return def_.interactable; }
  void setInteractable(bool on) { def_.interactable = on; }

 private:
  UIButtonDef def_;
};

}  // namespace orv
