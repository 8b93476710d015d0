/*
 * Plays the intro as a chain of counted steps that ends with the main menu showing. Update counts
 * frames through LogoPhase and then FlagPhase, which sets StartMovingCamera; from then on
 * FixedUpdate moves the camera, and the title starts once rotx and roty are used up. Skip and a
 * return from a room both set SkipAnimation, which leaves only the title to fly in. Start takes a
 * Statics.TextAnimationCompleted that is already true as such a return.
 */
#include "ui/SceneScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Cloth.h"
#include "platform/media/TextLabel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "state/SaveLoad.h"
#include "state/Statics.h"

namespace orv {

namespace {

constexpr Vec3 kWind{-3.0f, 1.0f, 1.0f};
constexpr Vec3 kGusts{3.0f, 0.1f, 2.0f};
// Coming back from a room the flag flutters a little less.
constexpr Vec3 kGustsOnReturn{3.0f, 0.1f, 1.0f};
constexpr float kZoomStep = 0.04f;
constexpr float kDriftStep = 0.01f;
constexpr float kTurnStep = -0.02f;
constexpr float kTitleStep = 0.5f;
constexpr float kSkipGuardSeconds = 5.0f;

Ref<GameObject> findRef(Scene& scene, const char* name) {
  GameObject* o = scene.find(name);
  return o ? o->ref() : Ref<GameObject>();
}

void switchOnCameraAndListener(GameObject& object) {
  if (auto* camera = object.getComponent<Camera>()) camera->setEnabled(true);
  if (auto* listener = object.getComponent<AudioListener>()) listener->setEnabled(true);
  object.setActive(true);
}

}  // namespace

void SceneScript::describe(BehaviourDescription<SceneScript>& d) {
  d.name("SceneScript")
      .needsObject("Flag", "the flag in the wind (a cloth)")
      .needsObject("MovieCamera", "the camera that films the intro")
      .needsObject("MovieCamera02", "the main menu's camera, with the audio listener")
      .needsObject("Text", "the title that flies in")
      .needsObject("AudioFlag", "the flag's sound")
      .needsObject("AudioSea", "the sea ambience")
      .needsObject("MainMenuGroup", "everything of the main menu, shown when the title has arrived")
      .needsObject("Error", "the text that says why the saved game could not be read")
      .needsObject("Zavrel", "the maker's logo");
}

void SceneScript::Start() {
  Scene& s = scene();
  FlagObject = findRef(s, "Flag");
  SceneCamera = findRef(s, "MovieCamera");
  SceneCamera02 = findRef(s, "MovieCamera02");
  TextGroup = findRef(s, "Text");
  AudioFlag = findRef(s, "AudioFlag");
  AudioSea = findRef(s, "AudioSea");
  MainMenuGroup = findRef(s, "MainMenuGroup");
  if (MainMenuGroup) MainMenuGroup->setActive(false);
  ErrorMessage = findRef(s, "Error");

  const ScreenSize screen = engine().screen();
  // Narrower screens get a wider view: 4:3 gives 1.33 and so 45 degrees, while 16:9 gives 1.78 and
  // keeps 38. A height of zero skips the division and keeps 38 too.
  if (screen.height > 0 && static_cast<float>(screen.width) / static_cast<float>(screen.height) < 1.7f)
    targetFieledOfView = 45.0f;
  if (SceneCamera02)
    if (auto* camera = SceneCamera02->getComponent<Camera>()) camera->setFieldOfView(targetFieledOfView);

  if (Statics.TextAnimationCompleted) {
    if (SceneCamera) {
      SceneCamera->setLocalPosition(kCameraEndPosition);
      SceneCamera->setLocalEulerAngles(kCameraEndRotation);
    }
    if (Camera* camera = movieCamera()) camera->setFieldOfView(targetFieledOfView);
    if (GameObject* logo = s.find("Zavrel")) s.destroy(*logo);
    zavrel = true;
    BigT = true;
    rotx = 0;
    roty = 0;
    // Cleared so that FixedUpdate flies the title in again and then shows the menu. Left true, the
    // title would not move and the menu group switched off above would stay hidden.
    Statics.TextAnimationCompleted = false;
    SetWind(kWind, kGustsOnReturn);
    SkipAnimation = true;
  }

  SaveLoad::Load();
  if (ErrorMessage)
    if (auto* text = ErrorMessage->getComponent<TextLabel>()) text->setText(Statics.errormsg);
}

void SceneScript::Update() {
  // Checked every frame and ahead of the SkipAnimation return, so switching the sound on or off
  // still works after the intro was skipped.
  if (AudioSea) {
    auto* sea = AudioSea->getComponent<AudioSource>();
    if (sea && Statics.Sound && !sea->isPlaying()) sea->Play();
    if (sea && !Statics.Sound && sea->isPlaying()) sea->Stop();
  }
  if (SkipAnimation) return;
  const Input& in = engine().input();
  const bool guardOver = engine().time() > kSkipGuardSeconds;
  // This request from the shared state does not wait for the five-second guard, unlike a click or
  // touch.
  if (Statics.SkipAnimation) Skip();
  if (in.mouseButtonDown() && guardOver) Skip();
  if (in.touchCount() > 0 && guardOver) Skip();
  if (!zavrel) {
    LogoPhase();
    return;
  }
  if (!BigT) FlagPhase();
}

void SceneScript::Skip() {
  if (GameObject* logo = scene().find("Zavrel")) scene().destroy(*logo);
  if (SceneCamera) SceneCamera->setActive(false);
  if (SceneCamera02) switchOnCameraAndListener(*SceneCamera02);
  SetWind(kWind, kGusts);
  SkipAnimation = true;
}

void SceneScript::LogoPhase() {
  // PauseCounter falls by one per frame, so the logo stays for 200 frames; it is then set back to
  // 200 for FlagPhase.
  PauseCounter -= 1;
  if (PauseCounter != 0) return;
  PauseCounter = 200;
  zavrel = true;
  if (GameObject* logo = scene().find("Zavrel")) scene().destroy(*logo);
  if (Camera* camera = movieCamera()) camera->setFieldOfView(1.0f);
}

void SceneScript::FlagPhase() {
  PauseCounter -= 1;
  // Of the 200 frames, the first 100 (counter 199 to 100) keep the flag's sound started, and the
  // last 100 (99 to 0) set the wind.
  if (PauseCounter >= 100) {
    auto* flagSound = AudioFlag ? AudioFlag->getComponent<AudioSource>() : nullptr;
    if (flagSound && !flagSound->isPlaying() && Statics.Sound) flagSound->PlayDelayed(1.0f);
  } else {
    SetWind(kWind, kGusts);
  }
  if (PauseCounter != 0) return;
  PauseCounter = 200;
  BigT = true;
  StartMovingCamera = true;
}

void SceneScript::FixedUpdate() {
  if (SkipAnimation) {
    // The flag is tested first, so once the title has arrived MoveTitle is no longer called and
    // the title stays put.
    if (!Statics.TextAnimationCompleted && MoveTitle()) {
      Statics.TextAnimationCompleted = true;
      if (MainMenuGroup) MainMenuGroup->setActive(true);
    }
    return;
  }
  sceneTimer += 1;
  if (StartMovingCamera) MoveCamera();
  if (rotx > 0 || roty > 0 || Statics.TextAnimationCompleted) return;
  if (!MoveTitle()) return;
  Statics.TextAnimationCompleted = true;
  if (MainMenuGroup) MainMenuGroup->setActive(true);
  SwitchToMenuCamera();
}

void SceneScript::MoveCamera() {
  Camera* camera = movieCamera();
  if (!camera || !SceneCamera) return;
  if (camera->fieldOfView() < targetFieledOfView) camera->setFieldOfView(camera->fieldOfView() + kZoomStep);
  // Up to 7 degrees only the zoom runs, at 0.04 a step: about 150 steps from 1. Past that the
  // second addition doubles it to 0.08 a step, and drift and turn begin.
  if (camera->fieldOfView() <= 7.0f) return;
  if (camera->fieldOfView() < targetFieledOfView) camera->setFieldOfView(camera->fieldOfView() + kZoomStep);
  const Vec3 before = SceneCamera->localPosition();
  Vec3 p = before;
  if (before.x > -0.1f) p.x -= kDriftStep;
  if (before.y > 0.8f) p.y -= kDriftStep;
  if (before.z < -15.7f) p.z += kDriftStep;
  SceneCamera->setLocalPosition(p);
  Vec3 turn;
  // Each turning step takes 2 off its counter: rotx goes from 941 to -1 in 471 steps, about -9.4
  // degrees, and roty from 583 to -1 in 292 steps, about -5.8 degrees. The starting values
  // therefore set how far the camera turns.
  if (rotx >= 1) {
    turn.x = kTurnStep;
    rotx -= 2;
  }
  if (roty >= 1) {
    turn.y = kTurnStep;
    roty -= 2;
  }
  // The turns are a few degrees in all, so turning about the camera's own axes is adding to its angles.
  SceneCamera->setLocalEulerAngles(SceneCamera->localEulerAngles() + turn);
}

bool SceneScript::MoveTitle() {
  // Without a title object it counts as arrived, so the menu still shows.
  if (!TextGroup) return true;
  Vec3 p = TextGroup->localPosition();
  p.z += kTitleStep;
  TextGroup->setLocalPosition(p);
  return p.z > kTitleArrivedZ;
}

void SceneScript::SwitchToMenuCamera() {
  if (SceneCamera) SceneCamera->setActive(false);
  if (SceneCamera02) switchOnCameraAndListener(*SceneCamera02);
}

void SceneScript::SetWind(Vec3 external, Vec3 random) {
  Cloth* cloth = FlagObject ? FlagObject->getComponent<Cloth>() : nullptr;
  if (!cloth) return;
  cloth->setExternalAcceleration(external);
  cloth->setRandomAcceleration(random);
}

Camera* SceneScript::movieCamera() const { return SceneCamera ? SceneCamera->getComponent<Camera>() : nullptr; }

}  // namespace orv
