#pragma once
// The one global state record of the game. It lives from program start to exit and survives every
// scene load; behaviours talk to each other almost only through its fields.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/support/Math.h"
#include "state/GameData.h"

namespace orv {

struct StaticsRecord {
  // Progress, score and keys.
  int Score = 0;
  int DownScore = 0;
  int PrevScore = 0;
  bool ScoreIsUpdated = false;
  bool IncreaseCoindSpeed = false;
  int YellowKeys = 0;
  int BlueKeys = 0;
  int SkyBlueKeys = 0;
  int GreenKeys = 0;
  int PurpleKeys = 0;
  int RedKeys = 0;
  bool HasMap = false;

  // Rooms and the record of the world. The list and the array are shared objects: a GameData
  // record taken from here holds the very same ones (the snapshot relies on it).
  std::string CurrentRoom = "000";
  Vec3 CurrentPlayerPosition{-8.0f, -4.4f, 0.0f};
  std::shared_ptr<NameList> DeletedObjectsNames = std::make_shared<NameList>();
  NameList DeletedObjectsNamesReset;
  std::shared_ptr<RoomArray> BlockedLevelsIntArray = std::make_shared<RoomArray>();

  // Player condition shared with the world.
  bool stopMovement = true;
  bool IsGrounded = true;
  bool Dying = false;
  bool IsNormalDeath = false;
  bool IsWaterDeath = false;
  bool IsFireDeath = false;
  bool IsElecDeath = false;
  bool isInWater = false;
  bool isHeadInWater = false;
  bool ChangeSpeed = false;
  bool HasOxygen = false;
  int oxygenTimer = 0;
  int oxygenResetTimer = 0;
  bool IsImmortal = false;
  int ImmortalTimer = 0;
  int ImmortalResetTimer = 3600;

  // Settings.
  bool Sound = true;
  bool OnScreenButtons = true;
  bool Accelerometer = false;

  // Menus, heads-up display and intro.
  bool MenuButtonPressed = true;
  bool ShowMap = false;
  bool paused = false;
  bool SkipAnimation = false;
  bool TextAnimationCompleted = false;
  std::string errormsg;

  // Tutorial progress in room "000".
  bool swipedright = false;
  bool swipedleft = false;
  bool swipedup = false;
  bool BuyButtonPressed = false;
  bool MapShown = false;

  // The state as of the last save or load; a restart puts it back.
  GameData TempSavedGame;

  /// Calls v(name, field) for every field of `self`, in the order above (state dumps use it).
  /// The shared list and array are passed as their contents.
  template <class Self, class Visitor>
  static void visitFields(Self& self, Visitor&& v);
};

/// The process-wide record. Every behaviour reads and writes its fields directly.
extern StaticsRecord Statics;

/// Puts every field back to its start-up value, as at program start (a fresh run in the same process).
void ResetStaticsToStartUp();

template <class Self, class Visitor>
void StaticsRecord::visitFields(Self& self, Visitor&& v) {
  v("Score", self.Score);
  v("DownScore", self.DownScore);
  v("PrevScore", self.PrevScore);
  v("ScoreIsUpdated", self.ScoreIsUpdated);
  v("IncreaseCoindSpeed", self.IncreaseCoindSpeed);
  v("YellowKeys", self.YellowKeys);
  v("BlueKeys", self.BlueKeys);
  v("SkyBlueKeys", self.SkyBlueKeys);
  v("GreenKeys", self.GreenKeys);
  v("PurpleKeys", self.PurpleKeys);
  v("RedKeys", self.RedKeys);
  v("HasMap", self.HasMap);
  v("CurrentRoom", self.CurrentRoom);
  v("CurrentPlayerPosition", self.CurrentPlayerPosition);
  v("DeletedObjectsNames", *self.DeletedObjectsNames);
  v("DeletedObjectsNamesReset", self.DeletedObjectsNamesReset);
  v("BlockedLevelsIntArray", *self.BlockedLevelsIntArray);
  v("stopMovement", self.stopMovement);
  v("IsGrounded", self.IsGrounded);
  v("Dying", self.Dying);
  v("IsNormalDeath", self.IsNormalDeath);
  v("IsWaterDeath", self.IsWaterDeath);
  v("IsFireDeath", self.IsFireDeath);
  v("IsElecDeath", self.IsElecDeath);
  v("isInWater", self.isInWater);
  v("isHeadInWater", self.isHeadInWater);
  v("ChangeSpeed", self.ChangeSpeed);
  v("HasOxygen", self.HasOxygen);
  v("oxygenTimer", self.oxygenTimer);
  v("oxygenResetTimer", self.oxygenResetTimer);
  v("IsImmortal", self.IsImmortal);
  v("ImmortalTimer", self.ImmortalTimer);
  v("ImmortalResetTimer", self.ImmortalResetTimer);
  v("Sound", self.Sound);
  v("OnScreenButtons", self.OnScreenButtons);
  v("Accelerometer", self.Accelerometer);
  v("MenuButtonPressed", self.MenuButtonPressed);
  v("ShowMap", self.ShowMap);
  v("paused", self.paused);
  v("SkipAnimation", self.SkipAnimation);
  v("TextAnimationCompleted", self.TextAnimationCompleted);
  v("errormsg", self.errormsg);
  v("swipedright", self.swipedright);
  v("swipedleft", self.swipedleft);
  v("swipedup", self.swipedup);
  v("BuyButtonPressed", self.BuyButtonPressed);
  v("MapShown", self.MapShown);
  v("TempSavedGame", self.TempSavedGame);
}

}  // namespace orv
