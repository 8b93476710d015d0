#pragma once
// The in-game menu of every room, on the root of the room's interface: the map with its room
// pictures, restarting the room, going back to the main menu, sound on and off, and the key shop,
// where coins buy keys.
//
// It never shows the map picture itself: it sets `ShowMap` and `MenuButtonPressed` of the game's
// state, the prince refreshes the heads-up buttons from them, and this behaviour draws the
// current-room pointer and the covers over unvisited rooms on top of the map, once per opening.
// The shop hands the price to the score counter (`DownScore`), which counts the coins off and
// saves.

#include <array>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "state/Held.h"
#include "state/Statics.h"

namespace orv {

template <class T>
class BehaviourDescription;
class SpriteRenderer;

class MenuScript : public Behaviour {
 public:
  static constexpr std::size_t kRooms = 101;

  // The map: covers over rooms 2 to 100 (slots 0 and 1 stay empty: room 1 has none).
  std::array<Ref<GameObject>, kRooms> BlockedLevels;

  void Start() override;
  void Update() override;
  static void describe(BehaviourDescription<MenuScript>& d);

  // Button handlers of the heads-up display and the map.
  void ShowMap();
  void ShowRoomMap();
  void Reset();
  void BackToMain();
  void Sound();
  /// Shows the on-screen arrows exactly in the on-screen control scheme.
  void UpdateOnScreenKeys();
  /// Where the current-room pointer stands on the map: a place on the screen, measured from the
  /// point the room camera looks at (where the interface, and so the map, stands).
  Vec3 Getposition() const;

  // Button handlers of the key shop.
  void BuyKeys();
  void Done();
  void Cancel();
  void YAdd();
  void YSub();
  void SBAdd();
  void SBSub();
  void BAdd();
  void BSub();
  void GAdd();
  void GSub();
  void PAdd();
  void PSub();
  void RAdd();
  void RSub();
  /// The coins that would be left after buying the keys of the total last drawn.
  int checkCoins() const;

  /// The sprite the room picture shows when no picture of the room exists.
  static constexpr const char* kMissingRoomPicture = "sprites/ui/room_picture_missing";

 private:
  /// One key colour of the shop: its count, price, counter text and key count in the game's state.
  struct ShopColour {
    int MenuScript::*chosen;
    int MenuScript::*price;
    Ref<GameObject> MenuScript::*counter;
    const char* counterName;
    int StaticsRecord::*keys;
  };
  static const std::array<ShopColour, 6> kShopColours;

  void FindObjects();
  void ShowMenuButtons();
  void DimWaitingButtons();
  /// The score counter has caught up, the prince lives and no screen is open: restart and the way
  /// back may act.
  bool Settled() const;
  void MapOverlay();
  void CoverHeadsUp(bool covered);
  bool RoomVisited(int room) const;
  void OpenRoomPicture(const std::string& room);
  void ShopDisplay();
  void AddKey(const ShopColour& colour);
  void SubKey(const ShopColour& colour);
  void WriteCount(const ShopColour& colour);
  /// What the keys chosen now cost, counted from the counts as they stand.
  int ChosenPrice() const;
  /// The coins the player owns once a deduction still running is counted off.
  int OwnedCoins() const;
  void ClearChoice();
  void CloseShop();
  void MapButtonWaits(bool waiting);

  void KeysplaySound();
  void ClickplaySound();
  void BackClickplaySound();

  // Scene objects, in the order of the game's description.
  Ref<GameObject> Message1;
  Ref<GameObject> Message2;
  Ref<GameObject> keysSound;
  Ref<GameObject> clickSound;
  Ref<GameObject> backclickSound;
  Ref<GameObject> CurrentRoonPointer;
  Ref<GameObject> OnScreenKeys;
  Ref<GameObject> BuyKeysScreen;
  Ref<GameObject> mapCloseButton;
  Ref<GameObject> roomMapWindow;
  Ref<GameObject> RoomMapButtons;
  Ref<GameObject> ZoomOutButton;
  Ref<GameObject> roomMapCaption;
  Ref<GameObject> resetButton;
  Ref<GameObject> backToMainButton;
  // The pictures of the restart and the way back, shaded every frame; found again when the scene
  // changes.
  Held<std::array<SpriteRenderer*, 2>> waitingButtonPictures;
  Ref<GameObject> cancelButton;
  bool updatecurrentlevel = false;
  bool setActivefalse = false;
  bool showroommapbool = false;
  bool Played = false;

  // The key shop.
  Ref<GameObject> yCounter;
  Ref<GameObject> SBCounter;
  Ref<GameObject> GCounter;
  Ref<GameObject> BCounter;
  Ref<GameObject> PCounter;
  Ref<GameObject> RCounter;
  Ref<GameObject> TotalPrice;
  Ref<GameObject> CurrentCoins;
  int TPrice = 0;
  int Yint = 0;
  int SBint = 0;
  int Bint = 0;
  int Gint = 0;
  int Pint = 0;
  int Rint = 0;
  int YPrice = 2000;
  int SBPrice = 4000;
  int BPrice = 5000;
  int GPrice = 6000;
  int PPrice = 8000;
  int RPrice = 9999;
  bool UpdateTotalPrice = true;
  bool IsBuyKeysScreenActive = false;
};

}  // namespace orv
