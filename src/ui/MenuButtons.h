#pragma once
// The main menu's buttons on its three screens: the main screen (Play, Settings, Share, Rate,
// Exit), the settings (control scheme, sound, Reset, Back) and the confirmation that guards the
// full progress reset (Yes, No).

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace orv {

template <class T>
class BehaviourDescription;
class Engine;

class MenuButtons : public Behaviour {
 public:
  void Start() override;
  static void describe(BehaviourDescription<MenuButtons>& d);

  // Main screen.
  void Play();
  void Settings();
  void Share();
  void Rate();
  void Exit();
  // Settings screen.
  void OnScreenKeys();
  void SoundButtonOnOff();
  void Reset();
  void Back();
  // Confirmation screen.
  void AreYouSureYes();
  void AreYouSureNo();

  /// Hands a plain text to the system's sharing (on the desktop: the clipboard).
  static void ShareActivity(Engine& engine, const std::string& subject, const std::string& body);

  static constexpr const char* kShareSubject = "Check out The Orvane Game!";
  static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.orvane.game";

 private:
  void UpdateButtons();
  void playClickSound();
  void playBackClickSound();
  void ShowScreen(Ref<GameObject>& screen, Ref<GameObject>& buttons, bool show);
  void SetLabel(Ref<GameObject>& label, const std::string& text);

  Ref<GameObject> MainMenuScreen;
  Ref<GameObject> MainMenuButtons;
  Ref<GameObject> SettingsScreen;
  Ref<GameObject> SettingsButtons;
  Ref<GameObject> AreYouSureScreen;
  Ref<GameObject> AreYouSureButtons;
  Ref<GameObject> KeysOnOff;
  Ref<GameObject> SoundOnOff;
  Ref<GameObject> clickSound;
  Ref<GameObject> BackclickSound;
  bool Played = false;
};

}  // namespace orv
