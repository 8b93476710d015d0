#pragma once
// The intro of the main menu: the maker's logo, the flag in the wind with its sound, the camera's
// slow zoom, drift and turn towards the title, and the title flying in; then the main menu shows.
// A click or touch skips it once the game has run five seconds; coming back from a room only the
// title flies in again. It also reads the saved game, shows why a save could not be read, and
// keeps the sea ambience going for as long as the menu lives.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace orv {

template <class T>
class BehaviourDescription;
class Camera;
class Cloth;

class SceneScript : public Behaviour {
 public:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  static void describe(BehaviourDescription<SceneScript>& d);

  // Where the intro camera ends (also where it stands when the player comes back from a room).
  static constexpr Vec3 kCameraEndPosition{-0.1f, 0.79497f, -15.699f};
  static constexpr Vec3 kCameraEndRotation{356.886f, 354.201f, 0.0f};
  // The title has arrived once its z passes this.
  static constexpr float kTitleArrivedZ = -3.38f;

 private:
  void Skip();
  void LogoPhase();
  void FlagPhase();
  void MoveCamera();
  /// Moves the title one step nearer; true once it has arrived.
  bool MoveTitle();
  void SwitchToMenuCamera();
  void SetWind(Vec3 external, Vec3 random);
  Camera* movieCamera() const;

  int sceneTimer = 0;
  Ref<GameObject> FlagObject;
  Ref<GameObject> SceneCamera;
  Ref<GameObject> SceneCamera02;
  Ref<GameObject> TextGroup;
  Ref<GameObject> AudioFlag;
  Ref<GameObject> AudioSea;
  Ref<GameObject> MainMenuGroup;
  Ref<GameObject> ErrorMessage;
  int PauseCounter = 200;
  bool zavrel = false;
  bool BigT = false;
  bool StartMovingCamera = false;
  int rotx = 941;
  int roty = 583;
  bool SkipAnimation = false;
  float targetFieledOfView = 38.0f;

};

}  // namespace orv
