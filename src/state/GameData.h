#pragma once
// The saved-game record; the save file is this record written as XML.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/support/Math.h"

namespace orv {

/// The record of destroyed objects: room name followed by object name, in the order they went.
using NameList = std::vector<std::string>;
/// Visited rooms, indexed by room number 0 to 100.
using RoomArray = std::array<int, 101>;

struct GameData {
  bool AnimationCompleted = false;
  bool TextAnimationCompleted = false;
  int Score = 0;
  int YellowKeys = 0;
  int BlueKeys = 0;
  int SkyBlueKeys = 0;
  int GreenKeys = 0;
  int PurpleKeys = 0;
  int RedKeys = 0;
  std::shared_ptr<NameList> DeletedObjectsNames = std::make_shared<NameList>();
  std::string CurrentRoom = "000";
  Vec3 CurrentPlayerPosition{-8.0f, -4.4f, 0.0f};
  bool stopMovement = true;
  float distanceup = 1.0f;
  float distancedown = 1.0f;
  bool Dying = false;
  bool isInWater = false;
  bool ChangeSpeed = false;
  bool HasOxygen = false;
  int oxygenTimer = 0;
  int oxygenResetTimer = 3000;
  bool IsGrounded = true;
  bool IsImmortal = false;
  int ImmortalTimer = 0;
  int ImmortalResetTimer = 1000;
  bool HasMap = false;
  bool SkipAnimation = false;
  bool ShowMap = false;
  bool Sound = true;
  bool OnScreenKeys = false;
  bool MenuButtonPressed = true;
  std::shared_ptr<RoomArray> BlockedLevelsIntArray = std::make_shared<RoomArray>();
  bool OnScreenButtons = false;
  bool Accelerometer = false;

  /// Calls v(name, field) for every field of `self` (const or not) in declaration order, which is
  /// the save file's order. The list and the array are passed as the shared objects' contents.
  template <class Self, class Visitor>
  static void visitFields(Self& self, Visitor&& v) {
    v("AnimationCompleted", self.AnimationCompleted);
    v("TextAnimationCompleted", self.TextAnimationCompleted);
    v("Score", self.Score);
    v("YellowKeys", self.YellowKeys);
    v("BlueKeys", self.BlueKeys);
    v("SkyBlueKeys", self.SkyBlueKeys);
    v("GreenKeys", self.GreenKeys);
    v("PurpleKeys", self.PurpleKeys);
    v("RedKeys", self.RedKeys);
    v("DeletedObjectsNames", *self.DeletedObjectsNames);
    v("CurrentRoom", self.CurrentRoom);
    v("CurrentPlayerPosition", self.CurrentPlayerPosition);
    v("stopMovement", self.stopMovement);
    v("distanceup", self.distanceup);
    v("distancedown", self.distancedown);
    v("Dying", self.Dying);
    v("isInWater", self.isInWater);
    v("ChangeSpeed", self.ChangeSpeed);
    v("HasOxygen", self.HasOxygen);
    v("oxygenTimer", self.oxygenTimer);
    v("oxygenResetTimer", self.oxygenResetTimer);
    v("IsGrounded", self.IsGrounded);
    v("IsImmortal", self.IsImmortal);
    v("ImmortalTimer", self.ImmortalTimer);
    v("ImmortalResetTimer", self.ImmortalResetTimer);
    v("HasMap", self.HasMap);
    v("SkipAnimation", self.SkipAnimation);
    v("ShowMap", self.ShowMap);
    v("Sound", self.Sound);
    v("OnScreenKeys", self.OnScreenKeys);
    v("MenuButtonPressed", self.MenuButtonPressed);
    v("BlockedLevelsIntArray", *self.BlockedLevelsIntArray);
    v("OnScreenButtons", self.OnScreenButtons);
    v("Accelerometer", self.Accelerometer);
  }
};

}  // namespace orv
