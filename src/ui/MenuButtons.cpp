/*
 * Drives the menu by switching pairs of objects, a background and its buttons, on and off, and by
 * writing the player's choices straight into Statics. Start finds the objects and hides all but
 * the main screen; after that, everything happens in the button handlers. The two click sounds
 * share the flag Played, so a handler clears it before it asks for a sound. Changes made in the
 * settings stay in memory until Back saves them, and Play leaves the menu by loading the room that
 * Statics names.
 */
#include "ui/MenuButtons.h"

#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextLabel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "state/SaveLoad.h"
#include "state/SavedRoom.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

namespace {

Ref<GameObject> findRef(Scene& scene, const char* name) {
  GameObject* o = scene.find(name);
  return o ? o->ref() : Ref<GameObject>();
}

// Gives null for a missing object as well as for one without a source; PlayOnce accepts both.
AudioSource* sourceOf(const Ref<GameObject>& object) { return object ? object->getComponent<AudioSource>() : nullptr; }

}  // namespace

void MenuButtons::describe(BehaviourDescription<MenuButtons>& d) {
  d.name("MenuButtons")
      .needsObject("MainMenuScreen", "the main screen's background")
      .needsObject("MainMenuButtons", "the main screen's buttons")
      .needsObject("SettingsScreen", "the settings' background")
      .needsObject("SettingsButtons", "the settings' buttons")
      .needsObject("AreYouSureScreen", "the reset confirmation's background")
      .needsObject("AreYouSureButtons", "the reset confirmation's buttons")
      .needsObject("KeysOnOff", "the text naming the control scheme")
      .needsObject("SoundOnOff", "the text naming the sound state")
      .needsObject("AudioClick", "the click of a button forward")
      .needsObject("AudioBackClick", "the click of a button back")
      .handler("Play", &MenuButtons::Play)
      .handler("Settings", &MenuButtons::Settings)
      .handler("Share", &MenuButtons::Share)
      .handler("Rate", &MenuButtons::Rate)
      .handler("Exit", &MenuButtons::Exit)
      .handler("OnScreenKeys", &MenuButtons::OnScreenKeys)
      .handler("SoundButtonOnOff", &MenuButtons::SoundButtonOnOff)
      .handler("Reset", &MenuButtons::Reset)
      .handler("Back", &MenuButtons::Back)
      .handler("AreYouSureYes", &MenuButtons::AreYouSureYes)
      .handler("AreYouSureNo", &MenuButtons::AreYouSureNo);
}

void MenuButtons::Start() {
  Scene& s = scene();
  MainMenuScreen = findRef(s, "MainMenuScreen");
  MainMenuButtons = findRef(s, "MainMenuButtons");
  SettingsScreen = findRef(s, "SettingsScreen");
  SettingsButtons = findRef(s, "SettingsButtons");
  AreYouSureScreen = findRef(s, "AreYouSureScreen");
  AreYouSureButtons = findRef(s, "AreYouSureButtons");
  KeysOnOff = findRef(s, "KeysOnOff");
  SoundOnOff = findRef(s, "SoundOnOff");
  clickSound = findRef(s, "AudioClick");
  BackclickSound = findRef(s, "AudioBackClick");
  // Hidden only after the look-ups above, because a look-up by name finds active objects only.
  ShowScreen(SettingsScreen, SettingsButtons, false);
  ShowScreen(AreYouSureScreen, AreYouSureButtons, false);
  UpdateButtons();
}

void MenuButtons::UpdateButtons() {
  // Reads the two flags as three schemes: on-screen buttons win, then tilt, and with both clear it
  // is gestures.
  SetLabel(KeysOnOff, Statics.OnScreenButtons ? "On Screen" : Statics.Accelerometer ? "Tilt" : "Gesture");
  SetLabel(SoundOnOff, Statics.Sound ? "On" : "Off");
}

// Does nothing while Played is still set, so a handler that forgets to clear it stays silent after
// the first click.
void MenuButtons::playClickSound() { PlayOnce(sourceOf(clickSound), Played); }

void MenuButtons::playBackClickSound() { PlayOnce(sourceOf(BackclickSound), Played); }

void MenuButtons::Play() {
  Played = false;
  playClickSound();
  // Has to run before the load, since it may replace CurrentRoom. If the save names a room "999"
  // that has no scene, the message goes to the "Error" label, where there is one, and the new
  // game's room is loaded.
  if (MendMissingSavedRoom(engine()))
    if (GameObject* error = scene().find("Error"))
      if (auto* text = error->getComponent<TextLabel>()) text->setText(Statics.errormsg);
  engine().loadScene(Statics.CurrentRoom);
}

void MenuButtons::Settings() {
  Played = false;
  playClickSound();
  ShowScreen(SettingsScreen, SettingsButtons, true);
  ShowScreen(MainMenuScreen, MainMenuButtons, false);
  // Refreshes the labels from Statics, which other screens of the game can change too.
  UpdateButtons();
}

// Returns to the main screen from either of the others, so it hides both without asking which one
// was open.
void MenuButtons::Back() {
  ShowScreen(MainMenuScreen, MainMenuButtons, true);
  ShowScreen(SettingsScreen, SettingsButtons, false);
  ShowScreen(AreYouSureScreen, AreYouSureButtons, false);
  Played = false;
  playBackClickSound();
  // The scheme and sound handlers and the confirmed reset do not save by themselves; this call
  // writes their changes out.
  SaveLoad::SaveLocally();
}

void MenuButtons::OnScreenKeys() {
  Played = false;
  playClickSound();
  // Each press moves one scheme on: On Screen, Tilt, Gesture, then On Screen again. No branch
  // leaves both flags set, which matters because the tutorial tests them in a different order than
  // UpdateButtons.
  if (Statics.OnScreenButtons) {
    Statics.OnScreenButtons = false;
    Statics.Accelerometer = true;
    SetLabel(KeysOnOff, "Tilt");
  } else if (Statics.Accelerometer) {
    Statics.OnScreenButtons = false;
    Statics.Accelerometer = false;
    SetLabel(KeysOnOff, "Gesture");
  } else {
    Statics.OnScreenButtons = true;
    SetLabel(KeysOnOff, "On Screen");
  }
}

void MenuButtons::SoundButtonOnOff() {
  // Switching off returns early, without a click.
  if (Statics.Sound) {
    Statics.Sound = false;
    SetLabel(SoundOnOff, "Off");
    return;
  }
  Played = false;
  // Must come before the click, because PlayOnce tests this switch; the click then lets the player
  // hear that sound is back.
  Statics.Sound = true;
  SetLabel(SoundOnOff, "On");
  playClickSound();
}

// Only opens the confirmation; nothing is erased until AreYouSureYes.
void MenuButtons::Reset() {
  ShowScreen(SettingsScreen, SettingsButtons, false);
  ShowScreen(AreYouSureScreen, AreYouSureButtons, true);
  Played = false;
  playClickSound();
}

void MenuButtons::AreYouSureNo() {
  Played = false;
  playBackClickSound();
  ShowScreen(SettingsScreen, SettingsButtons, true);
  ShowScreen(AreYouSureScreen, AreYouSureButtons, false);
}

void MenuButtons::AreYouSureYes() {
  Played = false;
  // Played before the values change, so this click still follows the player's old sound setting
  // and not the one restored below.
  playBackClickSound();
  // Fields are put back one by one, not with ResetStaticsToStartUp, so those not listed, such as
  // TempSavedGame and the tutorial's flags, keep their values.
  Statics.Score = 0;
  Statics.DownScore = 0;
  Statics.PrevScore = 0;
  Statics.YellowKeys = 0;
  Statics.BlueKeys = 0;
  Statics.SkyBlueKeys = 0;
  Statics.GreenKeys = 0;
  Statics.PurpleKeys = 0;
  Statics.RedKeys = 0;
  // Empties the list in place, so a GameData record that shares it sees it empty as well. The
  // pointer must not be null here.
  Statics.DeletedObjectsNames->clear();
  Statics.CurrentRoom = "000";
  Statics.CurrentPlayerPosition = {-7.0f, -4.4f, 0.0f};
  Statics.stopMovement = true;
  Statics.Dying = false;
  Statics.isInWater = false;
  Statics.ChangeSpeed = false;
  Statics.HasOxygen = false;
  Statics.oxygenTimer = 0;
  Statics.oxygenResetTimer = 0;
  Statics.IsGrounded = true;
  Statics.IsImmortal = false;
  Statics.ImmortalTimer = 0;
  Statics.ImmortalResetTimer = 3600;
  Statics.HasMap = false;
  Statics.SkipAnimation = false;
  Statics.ShowMap = false;
  Statics.OnScreenButtons = true;
  Statics.Accelerometer = false;
  Statics.Sound = true;
  Statics.MenuButtonPressed = true;
  // Unlike the list above, the array is replaced: a record that still holds the old one keeps its
  // contents.
  Statics.BlockedLevelsIntArray = std::make_shared<RoomArray>();
  // Comes after the scheme and sound are restored, so the labels read "On Screen" and "On".
  UpdateButtons();
  ShowScreen(SettingsScreen, SettingsButtons, true);
  ShowScreen(AreYouSureScreen, AreYouSureButtons, false);
}

void MenuButtons::Share() {
  Played = false;
  playBackClickSound();
  ShareActivity(engine(), kShareSubject, kStorePage);
}

void MenuButtons::ShareActivity(Engine& engine, const std::string& subject, const std::string& body) {
  PhoneServices* phone = engine.phone();
  // An engine without phone services shares nothing and leaves the notice as it was.
  if (!phone) return;
  // The service answers with a text for the player, which is shown only if the current scene has a
  // "ShareNotice" label.
  const std::string note = phone->share(subject, body);
  if (Scene* scene = engine.scene())
    if (GameObject* notice = scene->find("ShareNotice"))
      if (auto* text = notice->getComponent<TextLabel>()) text->setText(note);
}

void MenuButtons::Rate() {
  if (PhoneServices* phone = engine().phone()) phone->openLink(kStorePage);
}

void MenuButtons::Exit() {
  Played = false;
  playBackClickSound();
  engine().quit();
}

void MenuButtons::ShowScreen(Ref<GameObject>& screen, Ref<GameObject>& buttons, bool show) {
  // The two halves are tested separately, so a missing background does not keep the buttons from
  // switching.
  if (screen) screen->setActive(show);
  if (buttons) buttons->setActive(show);
}

void MenuButtons::SetLabel(Ref<GameObject>& label, const std::string& text) {
  if (!label) return;
  if (auto* t = label->getComponent<TextLabel>()) t->setText(text);
}

}  // namespace orv
