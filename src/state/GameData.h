#pragma once
// The saved-game record; the save file is this record written as XML.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/support/Math.h"
#include "state/FieldList.h"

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

  /// The record's fields, in declaration order, which is the save file's order. A new field goes both
  /// above and here; the build refuses a field missing here. Which fields of Statics are saved in
  /// which of these, StaticsRecord::fields() says.
  static constexpr auto fields() {
    return std::tuple{
        field("AnimationCompleted", &GameData::AnimationCompleted),
        field("TextAnimationCompleted", &GameData::TextAnimationCompleted),
        field("Score", &GameData::Score),
        field("YellowKeys", &GameData::YellowKeys),
        field("BlueKeys", &GameData::BlueKeys),
        field("SkyBlueKeys", &GameData::SkyBlueKeys),
        field("GreenKeys", &GameData::GreenKeys),
        field("PurpleKeys", &GameData::PurpleKeys),
        field("RedKeys", &GameData::RedKeys),
        field("DeletedObjectsNames", &GameData::DeletedObjectsNames),
        field("CurrentRoom", &GameData::CurrentRoom),
        field("CurrentPlayerPosition", &GameData::CurrentPlayerPosition),
        field("stopMovement", &GameData::stopMovement),
        field("distanceup", &GameData::distanceup),
        field("distancedown", &GameData::distancedown),
        field("Dying", &GameData::Dying),
        field("isInWater", &GameData::isInWater),
        field("ChangeSpeed", &GameData::ChangeSpeed),
        field("HasOxygen", &GameData::HasOxygen),
        field("oxygenTimer", &GameData::oxygenTimer),
        field("oxygenResetTimer", &GameData::oxygenResetTimer),
        field("IsGrounded", &GameData::IsGrounded),
        field("IsImmortal", &GameData::IsImmortal),
        field("ImmortalTimer", &GameData::ImmortalTimer),
        field("ImmortalResetTimer", &GameData::ImmortalResetTimer),
        field("HasMap", &GameData::HasMap),
        field("SkipAnimation", &GameData::SkipAnimation),
        field("ShowMap", &GameData::ShowMap),
        field("Sound", &GameData::Sound),
        field("OnScreenKeys", &GameData::OnScreenKeys),
        field("MenuButtonPressed", &GameData::MenuButtonPressed),
        field("BlockedLevelsIntArray", &GameData::BlockedLevelsIntArray),
        field("OnScreenButtons", &GameData::OnScreenButtons),
        field("Accelerometer", &GameData::Accelerometer),
    };
  }

  /// Calls v(name, field) for every field of `self` (const or not) in the order of `fields()`. The
  /// list and the array are passed as the shared objects' contents.
  template <class Self, class Visitor>
  static void visitFields(Self& self, Visitor&& v) {
    visitListedFields(self, v);
  }
};

static_assert(listsEveryMember<GameData>(), "a field of GameData is missing from GameData::fields()");

}  // namespace orv
