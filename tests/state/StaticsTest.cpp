// The global state at program start, and the player's part of the reset at the end of a death.

#include <gtest/gtest.h>

#include "player/PlayerTestRoom.h"
#include "state/Statics.h"

namespace orv {
namespace {

TEST(Statics, StartsAsANewRunOfTheGame) {
  // Statics is a global shared by the tests of this program, so whatever an earlier test left in
  // it has to be cleared before the start values can be checked.
  ResetStaticsToStartUp();
  EXPECT_EQ(Statics.CurrentRoom, "000");
  EXPECT_EQ(Statics.CurrentPlayerPosition, (Vec3{-8.0f, -4.4f, 0.0f}));
  EXPECT_TRUE(Statics.stopMovement);
  EXPECT_TRUE(Statics.Sound);
  EXPECT_TRUE(Statics.OnScreenButtons);
  EXPECT_FALSE(Statics.Accelerometer);
  EXPECT_TRUE(Statics.MenuButtonPressed);
  EXPECT_TRUE(Statics.IsGrounded);
  EXPECT_EQ(Statics.ImmortalResetTimer, 3600);
  EXPECT_EQ(Statics.oxygenResetTimer, 0);
  EXPECT_TRUE(Statics.errormsg.empty());
  // ASSERT rather than EXPECT, because the next lines dereference the pointer and must not run
  // when it is null.
  ASSERT_NE(Statics.BlockedLevelsIntArray, nullptr);
  EXPECT_EQ(Statics.BlockedLevelsIntArray->size(), 101u);
  for (int v : *Statics.BlockedLevelsIntArray) EXPECT_EQ(v, 0);
  ASSERT_NE(Statics.DeletedObjectsNames, nullptr);
  EXPECT_TRUE(Statics.DeletedObjectsNames->empty());
  EXPECT_EQ(Statics.TempSavedGame.CurrentRoom, "000");
}

TEST(Statics, AResetGivesFreshListsNotTheOldOnes) {
  ResetStaticsToStartUp();
  Statics.DeletedObjectsNames->push_back("012Key");
  (*Statics.BlockedLevelsIntArray)[12] = 1;
  // Keeps the old pointer for comparison: emptiness alone could not tell a new list from the old
  // one cleared in place.
  const auto oldList = Statics.DeletedObjectsNames;
  ResetStaticsToStartUp();
  EXPECT_NE(Statics.DeletedObjectsNames, oldList);
  EXPECT_TRUE(Statics.DeletedObjectsNames->empty());
  EXPECT_EQ((*Statics.BlockedLevelsIntArray)[12], 0);
}

TEST(Statics, ThePlayersResetTouchesOnlyItsFields) {
  test::PlayerRoom room;
  // The frame runs before the fields are set, so it cannot overwrite the values under test.
  room.h.frame();
  Statics.DownScore = 250;  // a deduction still pending is overwritten
  Statics.Score = 7000;
  Statics.YellowKeys = 2;
  Statics.HasMap = true;
  // Differs from the start value "000", so a reset of the whole global state would fail the check
  // below.
  Statics.CurrentRoom = "012";
  Statics.Sound = false;
  Statics.DeletedObjectsNames->push_back("012Key");
  // Set away from the expected 3600, so a reset that does nothing cannot pass.
  Statics.ImmortalResetTimer = 10;
  Statics.IsImmortal = true;
  Statics.HasOxygen = true;
  Statics.oxygenTimer = 99;
  Statics.isHeadInWater = true;
  Statics.IsGrounded = false;
  room.controller().resetStatics();
  // Neither the pending 250 nor a sum of 1250.
  EXPECT_EQ(Statics.DownScore, 1000);
  EXPECT_TRUE(Statics.IncreaseCoindSpeed);
  EXPECT_TRUE(Statics.stopMovement);
  EXPECT_EQ(Statics.ImmortalResetTimer, 3600);
  EXPECT_FALSE(Statics.IsImmortal);
  EXPECT_FALSE(Statics.HasOxygen);
  EXPECT_EQ(Statics.oxygenTimer, 0);
  EXPECT_FALSE(Statics.isHeadInWater);
  EXPECT_TRUE(Statics.IsGrounded);
  EXPECT_EQ(Statics.Score, 7000);
  EXPECT_EQ(Statics.YellowKeys, 2);
  EXPECT_TRUE(Statics.HasMap);
  EXPECT_EQ(Statics.CurrentRoom, "012");
  EXPECT_FALSE(Statics.Sound);
  // Comparing the whole list also requires that it was empty before the push above.
  EXPECT_EQ(*Statics.DeletedObjectsNames, std::vector<std::string>{"012Key"});
}

}  // namespace
}  // namespace orv
