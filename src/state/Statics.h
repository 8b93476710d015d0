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

  /// The record's fields, in declaration order; the saved ones name the field of GameData they are
  /// saved as and put back from (takeRecordFromStatics and putRecordIntoStatics copy exactly these).
  /// A new field goes both above and here; the build refuses a field missing here.
  static constexpr auto fields() {
    return std::tuple{
        field("Score", &StaticsRecord::Score, &GameData::Score),
        field("DownScore", &StaticsRecord::DownScore),
        field("PrevScore", &StaticsRecord::PrevScore),
        field("ScoreIsUpdated", &StaticsRecord::ScoreIsUpdated),
        field("IncreaseCoindSpeed", &StaticsRecord::IncreaseCoindSpeed),
        field("YellowKeys", &StaticsRecord::YellowKeys, &GameData::YellowKeys),
        field("BlueKeys", &StaticsRecord::BlueKeys, &GameData::BlueKeys),
        field("SkyBlueKeys", &StaticsRecord::SkyBlueKeys, &GameData::SkyBlueKeys),
        field("GreenKeys", &StaticsRecord::GreenKeys, &GameData::GreenKeys),
        field("PurpleKeys", &StaticsRecord::PurpleKeys, &GameData::PurpleKeys),
        field("RedKeys", &StaticsRecord::RedKeys, &GameData::RedKeys),
        field("HasMap", &StaticsRecord::HasMap, &GameData::HasMap),
        field("CurrentRoom", &StaticsRecord::CurrentRoom, &GameData::CurrentRoom),
        field("CurrentPlayerPosition", &StaticsRecord::CurrentPlayerPosition,
              &GameData::CurrentPlayerPosition),
        field("DeletedObjectsNames", &StaticsRecord::DeletedObjectsNames,
              &GameData::DeletedObjectsNames),
        field("DeletedObjectsNamesReset", &StaticsRecord::DeletedObjectsNamesReset),
        field("BlockedLevelsIntArray", &StaticsRecord::BlockedLevelsIntArray,
              &GameData::BlockedLevelsIntArray),
        field("stopMovement", &StaticsRecord::stopMovement),
        field("IsGrounded", &StaticsRecord::IsGrounded),
        field("Dying", &StaticsRecord::Dying),
        field("IsNormalDeath", &StaticsRecord::IsNormalDeath),
        field("IsWaterDeath", &StaticsRecord::IsWaterDeath),
        field("IsFireDeath", &StaticsRecord::IsFireDeath),
        field("IsElecDeath", &StaticsRecord::IsElecDeath),
        field("isInWater", &StaticsRecord::isInWater, &GameData::isInWater),
        field("isHeadInWater", &StaticsRecord::isHeadInWater),
        field("ChangeSpeed", &StaticsRecord::ChangeSpeed, &GameData::ChangeSpeed),
        field("HasOxygen", &StaticsRecord::HasOxygen, &GameData::HasOxygen),
        field("oxygenTimer", &StaticsRecord::oxygenTimer, &GameData::oxygenTimer),
        field("oxygenResetTimer", &StaticsRecord::oxygenResetTimer),
        field("IsImmortal", &StaticsRecord::IsImmortal),
        field("ImmortalTimer", &StaticsRecord::ImmortalTimer),
        field("ImmortalResetTimer", &StaticsRecord::ImmortalResetTimer),
        field("Sound", &StaticsRecord::Sound, &GameData::Sound),
        field("OnScreenButtons", &StaticsRecord::OnScreenButtons, &GameData::OnScreenKeys),
        field("Accelerometer", &StaticsRecord::Accelerometer, &GameData::Accelerometer),
        field("MenuButtonPressed", &StaticsRecord::MenuButtonPressed),
        field("ShowMap", &StaticsRecord::ShowMap),
        field("paused", &StaticsRecord::paused),
        field("SkipAnimation", &StaticsRecord::SkipAnimation),
        field("TextAnimationCompleted", &StaticsRecord::TextAnimationCompleted),
        field("errormsg", &StaticsRecord::errormsg),
        field("swipedright", &StaticsRecord::swipedright),
        field("swipedleft", &StaticsRecord::swipedleft),
        field("swipedup", &StaticsRecord::swipedup),
        field("BuyButtonPressed", &StaticsRecord::BuyButtonPressed),
        field("MapShown", &StaticsRecord::MapShown),
        field("TempSavedGame", &StaticsRecord::TempSavedGame),
    };
  }

  /// Calls v(name, field) for every field of `self` (const or not) in the order of `fields()`
  /// (state dumps use it). The shared list and array are passed as their contents.
  template <class Self, class Visitor>
  static void visitFields(Self& self, Visitor&& v) {
    visitListedFields(self, v);
  }
};

static_assert(listsEveryMember<StaticsRecord>(),
              "a field of Statics is missing from StaticsRecord::fields()");
static_assert(savesEachFieldOnce<StaticsRecord>(),
              "two fields of Statics are saved as one field of GameData");

/// The process-wide record. Every behaviour reads and writes its fields directly.
extern StaticsRecord Statics;

/// Puts every field back to its start-up value, as at program start (a fresh run in the same process).
void ResetStaticsToStartUp();

}  // namespace orv
