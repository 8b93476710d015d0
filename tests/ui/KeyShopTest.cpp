// The key shop on the shipped interface: choosing keys within the coins, the totals it shows,
// buying (the price handed to the score counter, the keys and the save at once), leaving without
// buying, and the rules of the first room.

#include <gtest/gtest.h>

#include "state/SaveFileReader.h"
#include "support/CaseNames.h"
#include "ui/MenuTestRoom.h"

namespace orv {
namespace {

class KeyShop : public test::MenuTest {
 protected:
  /// The shop open in a room, with `score` coins settled.
  void openShop(int score, const std::string& room = "012") {
    Statics.CurrentRoom = room;
    Statics.Score = score;
    Statics.PrevScore = score;
    Statics.ScoreIsUpdated = true;
    open(room);
    click("BuyKeysButton");
  }
};

TEST_F(KeyShop, OpeningPausesFreezesHidesTheDoorMessagesAndDrawsTheTotals) {
  Statics.stopMovement = false;
  Statics.CurrentRoom = "012";
  Statics.Score = 12345;
  open("012");
  object("DoorMessage1").getComponent<SpriteRenderer>()->setEnabled(true);
  object("DoorMessage2").getComponent<SpriteRenderer>()->setEnabled(true);
  click("BuyKeysButton");
  EXPECT_TRUE(active("BuyKeysScreen"));
  EXPECT_TRUE(Statics.paused);
  EXPECT_TRUE(Statics.stopMovement);
  EXPECT_FALSE(spriteShown("DoorMessage1"));
  EXPECT_FALSE(spriteShown("DoorMessage2"));
  EXPECT_TRUE(playing("ClickSound"));
  EXPECT_EQ(text("TotalPrice"), "000000000");
  EXPECT_EQ(text("CurrentCoins"), "000012345");
  EXPECT_FALSE(Statics.BuyButtonPressed);  // only the first room's tutorial waits for it
}

struct ChoiceCase {
  const char* why;
  int score;
  std::vector<std::string> presses;  // one frame each
  std::string counter;
  std::string count;
  std::string total;
  std::string left;
};

class Choices : public KeyShop, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choices, AKeyIsChosenOnlyWhileTheCoinsCoverIt) {
  const ChoiceCase& c = GetParam();
  openShop(c.score);
  for (const std::string& press : c.presses) click(press);
  frames(1);
  EXPECT_EQ(text(c.counter), c.count) << c.why;
  EXPECT_EQ(text("TotalPrice"), c.total) << c.why;
  EXPECT_EQ(text("CurrentCoins"), c.left) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, Choices,
    ::testing::Values(
        ChoiceCase{"2000 coins buy one yellow key", 2000, {"YAddButton"}, "YCounter", "01", "000002000", "000000000"},
        ChoiceCase{"and not a second", 2000, {"YAddButton", "YAddButton"}, "YCounter", "01", "000002000", "000000000"},
        ChoiceCase{"9998 coins buy no red key", 9998, {"RAddButton"}, "RCounter", "00", "000000000", "000009998"},
        ChoiceCase{"9999 coins buy one", 9999, {"RAddButton"}, "RCounter", "01", "000009999", "000000000"},
        ChoiceCase{"one yellow and one blue", 20000, {"YAddButton", "BAddButton"}, "BCounter", "01", "000007000",
                   "000013000"},
        ChoiceCase{"minus takes one back", 20000, {"GAddButton", "GAddButton", "GSubButton"}, "GCounter", "01",
                   "000006000", "000014000"},
        ChoiceCase{"minus at none stays at none", 20000, {"PSubButton"}, "PCounter", "00", "000000000", "000020000"},
        ChoiceCase{"the coins bought with left over", 25000, {"SBAddButton", "SBAddButton", "SBAddButton",
                                                              "SBAddButton", "SBAddButton", "SBAddButton", "SBAddButton"},
                   "SBCounter", "06", "000024000", "000001000"}),
    test::NameByWhy{});

TEST_F(KeyShop, TwoPressesInOneFrameChooseOnlyWhatTheCoinsCover) {
  openShop(2000);
  clickTogether({"YAddButton", "YAddButton"});
  EXPECT_EQ(text("YCounter"), "01");
  clickTogether({"GAddButton", "RAddButton"});  // neither is covered by what is left
  EXPECT_EQ(text("GCounter"), "00");
  EXPECT_EQ(text("RCounter"), "00");
  EXPECT_EQ(text("TotalPrice"), "000002000");
}

TEST_F(KeyShop, APressPlaysTheKeysSoundAlsoWhenItIsRefused) {
  openShop(100);
  frames(30);
  click("RAddButton");
  EXPECT_TRUE(playing("KeysSound"));
  EXPECT_EQ(text("RCounter"), "00");
}

TEST_F(KeyShop, DoneHandsThePriceToTheScoreCounterAddsTheKeysAndSavesAtOnce) {
  Statics.YellowKeys = 1;
  openShop(30000);
  click("YAddButton");
  click("YAddButton");
  click("RAddButton");
  click("DoneButton");
  constexpr int price = 2 * 2000 + 9999;
  // The score counter has taken its first coins off in the same frame; the rest is still to come.
  EXPECT_EQ(Statics.Score - Statics.DownScore, 30000 - price);
  EXPECT_GT(Statics.DownScore, 0);
  EXPECT_EQ(Statics.YellowKeys, 3);
  EXPECT_EQ(Statics.RedKeys, 1);
  EXPECT_FALSE(Statics.paused);
  EXPECT_TRUE(Statics.stopMovement);  // the prince's next input frees the world
  EXPECT_FALSE(active("BuyKeysScreen"));
  EXPECT_TRUE(playing("BackClickSound"));

  // Saved at once: the keys, and the coins as they were.
  SaveReadResult saved = readSaveFile(saveFile());
  ASSERT_TRUE(saved.ok()) << saved.error;
  EXPECT_EQ(saved.record.YellowKeys, 3);
  EXPECT_EQ(saved.record.RedKeys, 1);
  EXPECT_EQ(saved.record.Score, 30000);

  // Counted off quickly (160 coins a frame), then saved again.
  frames(price / 160 + 2);
  EXPECT_EQ(Statics.Score, 30000 - price);
  EXPECT_EQ(Statics.DownScore, 0);
  EXPECT_EQ(text("Score"), "0016001");
  saved = readSaveFile(saveFile());
  ASSERT_TRUE(saved.ok()) << saved.error;
  EXPECT_EQ(saved.record.Score, 30000 - price);

  // The next opening starts from nothing chosen.
  click("BuyKeysButton");
  EXPECT_EQ(text("YCounter"), "00");
  EXPECT_EQ(text("RCounter"), "00");
  EXPECT_EQ(text("TotalPrice"), "000000000");
}

TEST_F(KeyShop, DoneInTheFrameOfAPressChargesForTheKeyOfThatPress) {
  openShop(10000);
  clickTogether({"YAddButton", "DoneButton"});
  EXPECT_EQ(Statics.YellowKeys, 1);
  EXPECT_EQ(Statics.Score - Statics.DownScore, 8000);
}

TEST_F(KeyShop, DoneWithNothingChosenSavesAndTakesNothing) {
  openShop(5000);
  click("DoneButton");
  EXPECT_EQ(Statics.DownScore, 0);
  EXPECT_EQ(Statics.YellowKeys + Statics.SkyBlueKeys + Statics.BlueKeys + Statics.GreenKeys + Statics.PurpleKeys +
                Statics.RedKeys,
            0);
  EXPECT_TRUE(readSaveFile(saveFile()).ok());
}

TEST_F(KeyShop, CoinsStillBeingCountedOffAreNotSpentTwice) {
  // A death's penalty of 1000 is being counted off, slowly: 2500 coins are 1500.
  openShop(2500);
  Statics.DownScore = 1000;
  click("YAddButton");
  EXPECT_EQ(text("YCounter"), "00");
  Statics.Score += 1500;  // a diamond's worth: 3000 now
  click("YAddButton");
  EXPECT_EQ(text("YCounter"), "01");
  frames(1);
  EXPECT_EQ(text("CurrentCoins"), "000001000");
  click("DoneButton");
  EXPECT_EQ(Statics.Score - Statics.DownScore, 1000);  // the penalty's rest and the key
}

TEST_F(KeyShop, CancelLeavesWithoutBuyingAndForgetsTheChoice) {
  openShop(20000);
  click("GAddButton");
  click("CancelButton");
  EXPECT_FALSE(active("BuyKeysScreen"));
  EXPECT_FALSE(Statics.paused);
  EXPECT_TRUE(Statics.stopMovement);
  EXPECT_EQ(Statics.GreenKeys, 0);
  EXPECT_EQ(Statics.DownScore, 0);
  EXPECT_FALSE(std::filesystem::exists(saveFile()));
  click("BuyKeysButton");
  EXPECT_EQ(text("GCounter"), "00");
  EXPECT_EQ(text("TotalPrice"), "000000000");
}

TEST_F(KeyShop, InTheFirstRoomTheShopIsLeftOnlyByBuyingWhichFreesTheWorld) {
  openShop(5000, "000");
  EXPECT_TRUE(Statics.BuyButtonPressed);
  click("YAddButton");
  click("CancelButton");
  EXPECT_TRUE(active("BuyKeysScreen"));
  EXPECT_TRUE(Statics.paused);
  EXPECT_TRUE(playing("BackClickSound"));
  EXPECT_EQ(text("YCounter"), "01");  // the choice stays
  click("DoneButton");
  EXPECT_FALSE(active("BuyKeysScreen"));
  EXPECT_FALSE(Statics.paused);
  EXPECT_FALSE(Statics.stopMovement);
  EXPECT_EQ(Statics.YellowKeys, 1);
}

TEST_F(KeyShop, TheMapAndTheShopAreNeverOpenTogether) {
  Statics.HasMap = true;
  openShop(5000);
  EXPECT_FALSE(object("MapButton").getComponent<UIButton>()->interactable());  // in sight beside the shop
  EXPECT_LT(object("MapButton").getComponent<SpriteRenderer>()->color().a, 1.0f);
  menu().ShowMap();
  EXPECT_FALSE(Statics.ShowMap);
  click("CancelButton");
  EXPECT_FALSE(Statics.paused);
  EXPECT_EQ(object("MapButton").getComponent<SpriteRenderer>()->color().a, 1.0f);

  click("MapButton");
  ASSERT_TRUE(Statics.ShowMap);
  EXPECT_FALSE(object("BuyKeysButton").getComponent<UIButton>()->interactable());  // hidden under the map
  menu().BuyKeys();
  EXPECT_FALSE(active("BuyKeysScreen"));
  click("CloseMapButton");
  EXPECT_FALSE(Statics.ShowMap);
  EXPECT_FALSE(Statics.paused);
  click("BuyKeysButton");
  EXPECT_TRUE(active("BuyKeysScreen"));
}

}  // namespace
}  // namespace orv
