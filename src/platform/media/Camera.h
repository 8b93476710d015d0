#pragma once
// A camera: orthographic (the rooms) or perspective (the intro).

#include "platform/scene/GameObject.h"
#include "platform/media/SpriteRenderer.h"

namespace orv {

struct CameraDef {
  bool orthographic = true;
  float orthographicSize = 5.0f;  ///< half the height seen, in world units
  float fieldOfView = 60.0f;      ///< vertical, degrees
  Color background{0.08f, 0.07f, 0.10f, 1.0f};
  bool enabled = true;
};

class Camera : public Component {
 public:
  explicit Camera(CameraDef def = {}) : def_(def) {}

  bool orthographic() const { return def_.orthographic; }
  float orthographicSize() const { return def_.orthographicSize; }
  void setOrthographicSize(float size) { def_.orthographicSize = size; }
  float fieldOfView() const { return def_.fieldOfView; }
  void setFieldOfView(float degrees) { def_.fieldOfView = degrees; }
  bool enabled() const { return def_.enabled; }
  void setEnabled(bool enabled) { def_.enabled = enabled; }
  Color background() const { return def_.background; }

 private:
  CameraDef def_;
};

}  // namespace orv
