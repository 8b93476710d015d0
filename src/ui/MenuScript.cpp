#include "ui/MenuScript.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TextLabel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/UIButton.h"
#include "state/PaddedNumber.h"
#include "state/RoomNumber.h"
#include "state/SaveLoad.h"
#include "state/Sounds.h"

namespace orv {

void MenuScript::describe(BehaviourDescription<MenuScript>& d) {
  d.name("MenuScript")
      .handler("ShowMap", &MenuScript::ShowMap)
      .handler("ShowRoomMap", &MenuScript::ShowRoomMap)
      .handler("Reset", &MenuScript::Reset)
      .handler("BackToMain", &MenuScript::BackToMain)
      .handler("Sound", &MenuScript::Sound)
      .handler("BuyKeys", &MenuScript::BuyKeys)
      .handler("Done", &MenuScript::Done)
      .handler("Cancel", &MenuScript::Cancel)
      .handler("YAdd", &MenuScript::YAdd)
      .handler("YSub", &MenuScript::YSub)
      .handler("SBAdd", &MenuScript::SBAdd)
      .handler("SBSub", &MenuScript::SBSub)
      .handler("BAdd", &MenuScript::BAdd)
      .handler("BSub", &MenuScript::BSub)
      .handler("GAdd", &MenuScript::GAdd)
      .handler("GSub", &MenuScript::GSub)
      .handler("PAdd", &MenuScript::PAdd)
      .handler("PSub", &MenuScript::PSub)
      .handler("RAdd", &MenuScript::RAdd)
      .handler("RSub", &MenuScript::RSub);
}

// In the order the display step writes the counters.
const std::array<MenuScript::ShopColour, 6> MenuScript::kShopColours{{
    {&MenuScript::Yint, &MenuScript::YPrice, &MenuScript::yCounter, "YCounter", &StaticsRecord::YellowKeys},
    {&MenuScript::SBint, &MenuScript::SBPrice, &MenuScript::SBCounter, "SBCounter", &StaticsRecord::SkyBlueKeys},
    {&MenuScript::Bint, &MenuScript::BPrice, &MenuScript::BCounter, "BCounter", &StaticsRecord::BlueKeys},
    {&MenuScript::Gint, &MenuScript::GPrice, &MenuScript::GCounter, "GCounter", &StaticsRecord::GreenKeys},
    {&MenuScript::Pint, &MenuScript::PPrice, &MenuScript::PCounter, "PCounter", &StaticsRecord::PurpleKeys},
    {&MenuScript::Rint, &MenuScript::RPrice, &MenuScript::RCounter, "RCounter", &StaticsRecord::RedKeys},
}};

namespace {

constexpr const char* kHeadsUpButtons[] = {"CoinsButton",    "BuyKeysButton", "MapButton",
                                           "SoundButton",    "SoundOffButton", "ResetButton", "BackToMainButton"};
constexpr const char* kHeadsUpCounts[] = {"Score",           "YellowKeyCounter", "SkyBlueKeyCounter", "BlueKeyCounter",
                                          "GreenKeyCounter", "PurpleKeyCounter", "RedKeyCounter"};

// How a button that waits is drawn: faded.
constexpr Color kWaiting{1.0f, 1.0f, 1.0f, 0.4f};

enum Colour { Yellow, SkyBlue, Blue, Green, Purple, Red };

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void ShowSprite(const Ref<GameObject>& object, bool shown) {
  if (!object) return;
  if (auto* sprite = object->getComponent<SpriteRenderer>()) sprite->setEnabled(shown);
}

void SetText(const Ref<GameObject>& object, const std::string& text) {
  if (!object) return;
  if (auto* label = object->getComponent<TextLabel>()) label->setText(text);
}

AudioSource* SourceOf(const Ref<GameObject>& object) { return object ? object->getComponent<AudioSource>() : nullptr; }

// Closed menus start inactive, and a look-up by name sees active objects only: the menu's parts are
// found below the interface, where they stand whether shown or not.
Ref<GameObject> Below(const GameObject& parent, const std::string& name) {
  GameObject* child = parent.findChild(name);
  return child ? child->ref() : Ref<GameObject>{};
}

// The ten rows of the map, from the bottom of rooms 1-10 upwards, then the two rows of 81-100 below.
float RowOffset(int n) {
  if (n <= 10) return 6.839f;
  if (n <= 20) return 5.862f;
  if (n <= 30) return 4.885f;
  if (n <= 40) return 3.908f;
  if (n <= 50) return 2.931f;
  if (n <= 60) return 1.954f;
  if (n <= 70) return 0.977f;
  if (n <= 80) return 0.0f;
  if (n <= 90) return 7.816f;
  return 8.793f;
}

int Clamped(std::int64_t coins) {
  return static_cast<int>(
      std::clamp<std::int64_t>(coins, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void MenuScript::Start() {
  FindObjects();
  ShowSprite(Message1, false);
  ShowSprite(Message2, false);
  UpdateOnScreenKeys();
  if (GameObject* pointer = scene().findWithTag("CRPointer")) CurrentRoonPointer = pointer->ref();
  // The covers lie on the map picture; looked up there, an object of the room that happens to be
  // named like one cannot stand in for it.
  if (const GameObject* map = gameObject().findChild("MapWindow"))
    for (std::size_t r = 2; r < kRooms; ++r) BlockedLevels[r] = Below(*map, PaddedNumber(static_cast<int>(r), 2));
  SetActive(RoomMapButtons, false);
  SetActive(mapCloseButton, false);
  SetActive(roomMapWindow, false);
  SetActive(ZoomOutButton, false);
  SetActive(BuyKeysScreen, false);
  ShowMenuButtons();
}

void MenuScript::FindObjects() {
  const GameObject& self = gameObject();
  OnScreenKeys = Below(self, "OnScreenKeys");
  BuyKeysScreen = Below(self, "BuyKeysScreen");
  mapCloseButton = Below(self, "CloseMapButton");
  roomMapWindow = Below(self, "RoomMapWindow");
  RoomMapButtons = Below(self, "RoomMapButtons");
  ZoomOutButton = Below(self, "CloseRoomMap");
  Message1 = Below(self, "DoorMessage1");
  Message2 = Below(self, "DoorMessage2");
  keysSound = Below(self, "KeysSound");
  clickSound = Below(self, "ClickSound");
  backclickSound = Below(self, "BackClickSound");
  resetButton = Below(self, "ResetButton");
  backToMainButton = Below(self, "BackToMainButton");
  if (roomMapWindow) roomMapCaption = Below(*roomMapWindow, "RoomMapCaption");
  if (BuyKeysScreen) {
    for (const ShopColour& colour : kShopColours) this->*colour.counter = Below(*BuyKeysScreen, colour.counterName);
    TotalPrice = Below(*BuyKeysScreen, "TotalPrice");
    CurrentCoins = Below(*BuyKeysScreen, "CurrentCoins");
    cancelButton = Below(*BuyKeysScreen, "CancelButton");
  }
}

// The restart is drawn only where it can work (never in the first room), and the way back only
// when the game has a main menu to go back to. In the first room the shop is left by buying only,
// so its close button is drawn faded there, as a button that waits is (a press still clicks).
void MenuScript::ShowMenuButtons() {
  SetActive(resetButton, Statics.CurrentRoom != "000");
  SetActive(backToMainButton, engine().sceneExists("MainMenu"));
  if (cancelButton)
    if (auto* sprite = cancelButton->getComponent<SpriteRenderer>())
      sprite->setColor(Statics.CurrentRoom == "000" ? kWaiting : Color{});
}

void MenuScript::Update() {
  if (engine().input().getKeyDown(Key::Escape)) engine().quit();
  MapOverlay();
  ShopDisplay();
  DimWaitingButtons();
}

// Restart and the way back wait while the coins are counted, during a death and while a screen is
// open; they are drawn faded meanwhile, so that a press that does nothing does not look broken.
void MenuScript::DimWaitingButtons() {
  const Color shade = Settled() ? Color{} : kWaiting;
  const auto& pictures = waitingButtonPictures.get(scene(), [this] {
    auto pictureOf = [](const Ref<GameObject>& button) {
      return button ? button->getComponent<SpriteRenderer>() : nullptr;
    };
    return std::array<SpriteRenderer*, 2>{pictureOf(resetButton), pictureOf(backToMainButton)};
  });
  for (SpriteRenderer* picture : pictures)
    if (picture) picture->setColor(shade);
}

bool MenuScript::Settled() const { return Statics.ScoreIsUpdated && !Statics.Dying && !Statics.paused; }

void MenuScript::MapOverlay() {
  if (Statics.ShowMap && !updatecurrentlevel) {
    setActivefalse = false;
    ShowSprite(CurrentRoonPointer, true);
    if (CurrentRoonPointer) CurrentRoonPointer->setPosition(gameObject().position() + Getposition());
    for (std::size_t r = 2; r < kRooms; ++r) ShowSprite(BlockedLevels[r], (*Statics.BlockedLevelsIntArray)[r] != 1);
    updatecurrentlevel = true;
  } else if (!Statics.ShowMap && !setActivefalse) {
    updatecurrentlevel = false;
    setActivefalse = true;
    ShowSprite(CurrentRoonPointer, false);
    for (std::size_t r = 2; r < kRooms; ++r) ShowSprite(BlockedLevels[r], false);
  }
}

Vec3 MenuScript::Getposition() const {
  const std::string& name = scene().name();
  const int n = RoomNumber(name).value_or(0);
  int c = name.size() >= 3 && name[2] >= '0' && name[2] <= '9' ? name[2] - '0' : 0;
  if (c == 0) c = 10;
  const float b = RowOffset(n);
  if (Statics.CurrentRoom == "000") return {-8.66f, -3.03f, 0.0f};
  return {static_cast<float>(c - 1) * 1.925f - 8.66f, 3.8f - b, 0.0f};
}

void MenuScript::ShowMap() {
  // The map and the shop are one screen at a time: the map button stays in sight beside the open
  // shop, and a map opened under it would stay open, unpaused, once the shop closed.
  if (IsBuyKeysScreenActive) return;
  Played = false;
  ClickplaySound();
  if (Statics.ShowMap) {
    Statics.MapShown = true;
    Statics.paused = false;
    Statics.ShowMap = false;
    SetActive(mapCloseButton, false);
    SetActive(RoomMapButtons, false);
    showroommapbool = false;
    SetActive(roomMapWindow, false);
    SetActive(ZoomOutButton, false);
  } else {
    Statics.paused = true;
    Statics.stopMovement = true;
    Statics.ShowMap = true;
    SetActive(mapCloseButton, true);
    SetActive(RoomMapButtons, true);
  }
  Statics.MenuButtonPressed = true;
  CoverHeadsUp(Statics.ShowMap);
}

// The open map covers the heads-up display: what it hides can be neither clicked nor reached with
// a gamepad's ring, and its counts (screen texts, drawn over everything in the world) go too.
void MenuScript::CoverHeadsUp(bool covered) {
  for (const char* name : kHeadsUpButtons)
    if (GameObject* object = gameObject().findChild(name))
      if (auto* button = object->getComponent<UIButton>()) button->setInteractable(!covered);
  for (const char* name : kHeadsUpCounts)
    if (GameObject* object = gameObject().findChild(name))
      if (auto* label = object->getComponent<TextLabel>()) label->setEnabled(!covered);
}

// A button's name outside the map's rooms (0 to 100) is a room never visited.
bool MenuScript::RoomVisited(int room) const {
  return room >= 0 && static_cast<std::size_t>(room) < kRooms &&
         (*Statics.BlockedLevelsIntArray)[static_cast<std::size_t>(room)] == 1;
}

void MenuScript::ShowRoomMap() {
  Played = false;
  ClickplaySound();
  if (showroommapbool) {
    showroommapbool = false;
    SetActive(roomMapWindow, false);
    SetActive(ZoomOutButton, false);
    return;
  }
  const std::string& room = engine().currentSelected();
  const int k = RoomNumber(room).value_or(0);
  if (k != 1 && !RoomVisited(k)) return;
  showroommapbool = true;
  SetActive(roomMapWindow, true);
  SetActive(ZoomOutButton, true);
  OpenRoomPicture(room);
}

// Rooms are pictured one by one; until a room has its picture, the window says so instead of
// showing a broken image.
void MenuScript::OpenRoomPicture(const std::string& room) {
  const std::string picture = "Screenshots/" + room;
  const bool pictured = engine().resources().exists(picture, ".png");
  if (roomMapWindow)
    if (auto* sprite = roomMapWindow->getComponent<SpriteRenderer>())
      sprite->setSprite(pictured ? picture : kMissingRoomPicture);
  SetText(roomMapCaption, pictured ? std::string() : "Room " + room + ": no picture yet");
}

void MenuScript::Reset() {
  if (!Settled() || Statics.CurrentRoom == "000") return;
  Played = false;
  ClickplaySound();
  SaveLoad::LoadLocally();
  engine().loadScene(Statics.CurrentRoom);
}

void MenuScript::BackToMain() {
  if (!Settled()) return;
  Statics.SkipAnimation = true;
  SaveLoad::SaveLocally();
  engine().loadScene("MainMenu");
  Played = false;
  BackClickplaySound();
}

void MenuScript::Sound() {
  Statics.MenuButtonPressed = true;
  if (!Statics.Sound) {
    Statics.Sound = true;
    Played = false;
    ClickplaySound();
  } else {
    Statics.Sound = false;
  }
}

void MenuScript::UpdateOnScreenKeys() { SetActive(OnScreenKeys, Statics.OnScreenButtons); }

void MenuScript::KeysplaySound() { PlayOnce(SourceOf(keysSound), Played); }
void MenuScript::ClickplaySound() { PlayOnce(SourceOf(clickSound), Played); }
void MenuScript::BackClickplaySound() { PlayOnce(SourceOf(backclickSound), Played); }

// ---- The key shop ------------------------------------------------------------------------------

int MenuScript::checkCoins() const { return Clamped(static_cast<std::int64_t>(OwnedCoins()) - TPrice); }

int MenuScript::OwnedCoins() const {
  // Coins still being counted off (a death's penalty) are spent already.
  return Clamped(static_cast<std::int64_t>(Statics.Score) - std::max(0, Statics.DownScore));
}

int MenuScript::ChosenPrice() const {
  std::int64_t total = 0;
  for (const ShopColour& colour : kShopColours)
    total += static_cast<std::int64_t>(this->*colour.chosen) * (this->*colour.price);
  return Clamped(total);
}

void MenuScript::BuyKeys() {
  // The buy button lies hidden under the open map; a shop opened there would unpause the game
  // with the map still open when it closed.
  if (Statics.ShowMap) return;
  if (Statics.CurrentRoom == "000") Statics.BuyButtonPressed = true;
  ShowSprite(Message1, false);
  ShowSprite(Message2, false);
  Statics.paused = true;
  Statics.stopMovement = true;
  Played = false;
  ClickplaySound();
  SetActive(BuyKeysScreen, true);
  IsBuyKeysScreenActive = true;
  MapButtonWaits(true);
}

void MenuScript::AddKey(const ShopColour& colour) {
  Played = false;
  KeysplaySound();
  UpdateTotalPrice = true;
  // Counted from the counts as they stand: two presses in one frame must not choose keys that the
  // coins do not cover, before the display step has added up the first.
  if (static_cast<std::int64_t>(OwnedCoins()) - ChosenPrice() - (this->*colour.price) >= 0) this->*colour.chosen += 1;
  WriteCount(colour);
}

void MenuScript::SubKey(const ShopColour& colour) {
  Played = false;
  KeysplaySound();
  UpdateTotalPrice = true;
  if (this->*colour.chosen > 0) this->*colour.chosen -= 1;
  WriteCount(colour);
}

void MenuScript::WriteCount(const ShopColour& colour) {
  SetText(this->*colour.counter, PaddedNumber(this->*colour.chosen, 2));
}

void MenuScript::YAdd() { AddKey(kShopColours[Yellow]); }
void MenuScript::YSub() { SubKey(kShopColours[Yellow]); }
void MenuScript::SBAdd() { AddKey(kShopColours[SkyBlue]); }
void MenuScript::SBSub() { SubKey(kShopColours[SkyBlue]); }
void MenuScript::BAdd() { AddKey(kShopColours[Blue]); }
void MenuScript::BSub() { SubKey(kShopColours[Blue]); }
void MenuScript::GAdd() { AddKey(kShopColours[Green]); }
void MenuScript::GSub() { SubKey(kShopColours[Green]); }
void MenuScript::PAdd() { AddKey(kShopColours[Purple]); }
void MenuScript::PSub() { SubKey(kShopColours[Purple]); }
void MenuScript::RAdd() { AddKey(kShopColours[Red]); }
void MenuScript::RSub() { SubKey(kShopColours[Red]); }

void MenuScript::ShopDisplay() {
  if (UpdateTotalPrice && IsBuyKeysScreenActive) {
    UpdateTotalPrice = false;
    TPrice = ChosenPrice();
    SetText(CurrentCoins, PaddedNumber(checkCoins(), 9));
    for (const ShopColour& colour : kShopColours) WriteCount(colour);
  }
  if (IsBuyKeysScreenActive) SetText(TotalPrice, PaddedNumber(TPrice, 9));
}

void MenuScript::Done() {
  Played = false;
  BackClickplaySound();
  // The price of what is chosen now, also when a press came in this very frame.
  TPrice = ChosenPrice();
  Statics.DownScore = Clamped(static_cast<std::int64_t>(std::max(0, Statics.DownScore)) + TPrice);
  Statics.IncreaseCoindSpeed = true;
  for (const ShopColour& colour : kShopColours) Statics.*colour.keys += this->*colour.chosen;
  SaveLoad::SaveLocally();
  Statics.paused = false;
  ClearChoice();
  if (Statics.CurrentRoom == "000") Statics.stopMovement = false;
  CloseShop();
}

void MenuScript::Cancel() {
  Played = false;
  BackClickplaySound();
  if (Statics.CurrentRoom == "000") return;
  ClearChoice();
  Statics.paused = false;
  CloseShop();
}

void MenuScript::ClearChoice() {
  TPrice = 0;
  for (const ShopColour& colour : kShopColours) this->*colour.chosen = 0;
  UpdateTotalPrice = true;
}

void MenuScript::CloseShop() {
  SetActive(BuyKeysScreen, false);
  IsBuyKeysScreenActive = false;
  MapButtonWaits(false);
}

// The map button stays in sight beside the open shop but opens nothing then: it is drawn faded and
// cannot be pressed, as the restart and the way back.
void MenuScript::MapButtonWaits(bool waiting) {
  GameObject* map = gameObject().findChild("MapButton");
  if (!map) return;
  if (auto* button = map->getComponent<UIButton>()) button->setInteractable(!waiting);
  if (auto* sprite = map->getComponent<SpriteRenderer>()) sprite->setColor(waiting ? kWaiting : Color{});
}

}  // namespace orv
