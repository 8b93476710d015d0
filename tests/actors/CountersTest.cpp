// The score label and the six key labels of the shipped heads-up display: counting up five coins a
// frame (160 when fast), deductions coin by coin with one save each, and the padded numbers.

#include <gtest/gtest.h>

#include <filesystem>

#include "actors/PickupRoom.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextLabel.h"
#include "state/SaveFileReader.h"
#include "state/SaveLoad.h"

namespace orv {
namespace {

using test::PickupTest;
using test::pickupRoom;
using test::SceneHarness;

// Each test starts from a settled score, changes the shared Statics by hand, steps whole frames
// and then compares the label text, the tick sound and the save file with what that many frames
// must give.
class Counters : public PickupTest {
 protected:
  // A room with the whole heads-up display; the score stands settled at `score`.
  std::unique_ptr<SceneHarness> room(int score) {
    // PrevScore is the number the label stands at. Both values are equal before the scene is
    // built, so nothing is left to count and every later movement comes from what the test itself
    // changes.
    Statics.Score = score;
    Statics.PrevScore = score;
    auto h = std::make_unique<SceneHarness>(pickupRoom({}));
    start(*h);
    return h;
  }
  static std::string label(SceneHarness& h, const char* name) {
    return h.scene().find(name)->getComponent<TextLabel>()->text();
  }
  static bool ticking(SceneHarness& h) { return h.scene().find("Score")->getComponent<AudioSource>()->isPlaying(); }
  bool saved() const { return std::filesystem::exists(mainSavePath()); }
  int savedScore() const { return readSaveFile(mainSavePath()).record.Score; }
  // With the file gone, a later saved() can only be true if a second save was written.
  void forgetSave() const { std::filesystem::remove(mainSavePath()); }
};

TEST_F(Counters, TheLabelCountsUpFiveCoinsAFrameTowardsADiamondsWorth) {
  auto h = room(1000);
  h->frames(3);
  EXPECT_EQ(label(*h, "Score"), "0001000");
  EXPECT_TRUE(Statics.ScoreIsUpdated);
  Statics.Score += 800;  // a white diamond taken
  h->frame();
  EXPECT_EQ(label(*h, "Score"), "0001005");
  EXPECT_TRUE(ticking(*h));
  // With the frame before, 160 frames of five coins make the 800. The last frame uses up its five
  // coins exactly, so no step is left in it to notice that the label has caught up.
  h->frames(159);
  EXPECT_EQ(label(*h, "Score"), "0001800") << "after the 160th frame";
  EXPECT_FALSE(Statics.ScoreIsUpdated) << "caught up, but not yet seen to be";
  h->frame();
  EXPECT_TRUE(Statics.ScoreIsUpdated) << "the first step of the 161st frame settles it";
  EXPECT_FALSE(saved()) << "counting up saves nothing";
}

TEST_F(Counters, AFastRunCounts160CoinsAFrame) {
  auto h = room(0);
  Statics.Score = 1000;
  Statics.IncreaseCoindSpeed = true;
  h->frame();
  EXPECT_EQ(label(*h, "Score"), "0000160");
  EXPECT_TRUE(Statics.IncreaseCoindSpeed) << "cleared only when the label has caught up";
  // Six frames make 960, and the seventh needs only 40 of its 160. It stops at 1000 without
  // overshooting, and the steps left in that frame settle the flags, unlike in the slow count
  // above.
  h->frames(6);
  EXPECT_EQ(label(*h, "Score"), "0001000");
  EXPECT_FALSE(Statics.IncreaseCoindSpeed);
  EXPECT_TRUE(Statics.ScoreIsUpdated);
}

TEST_F(Counters, AShopDeductionIsTakenCoinByCoinAndSavedOnce) {
  auto h = room(5000);
  h->frame();
  Statics.DownScore = 2000;
  Statics.IncreaseCoindSpeed = true;
  // 12 frames take 1920 of the 2000, so 80 coins are still owed and nothing may be saved yet. The
  // 13th frame takes the rest, settles the score and saves it.
  h->frames(12);
  EXPECT_EQ(Statics.Score, 5000 - 12 * 160);
  EXPECT_EQ(label(*h, "Score"), "0003080");
  EXPECT_FALSE(Statics.ScoreIsUpdated);
  EXPECT_FALSE(saved());
  h->frame();
  EXPECT_EQ(Statics.Score, 3000);
  EXPECT_EQ(Statics.DownScore, 0);
  EXPECT_EQ(label(*h, "Score"), "0003000");
  EXPECT_TRUE(Statics.ScoreIsUpdated);
  EXPECT_FALSE(Statics.IncreaseCoindSpeed);
  ASSERT_TRUE(saved());
  EXPECT_EQ(savedScore(), 3000);
  forgetSave();
  h->frames(30);
  EXPECT_FALSE(saved()) << "one save per deduction";
}

TEST_F(Counters, ADeathPenaltyLargerThanTheScoreStopsAtZero) {
  auto h = room(300);
  h->frame();
  Statics.DownScore = 1000;
  Statics.IncreaseCoindSpeed = true;
  // 160 of the 300 coins go in this frame. The next finds only 140 left while 840 are still owed,
  // so the score must stop at zero and the debt must be dropped, or it would eat coins earned
  // later.
  h->frame();
  EXPECT_EQ(Statics.Score, 140);
  h->frame();
  EXPECT_EQ(Statics.Score, 0);
  EXPECT_EQ(Statics.DownScore, 0) << "the rest of the penalty is forgiven";
  EXPECT_EQ(label(*h, "Score"), "0000000");
  ASSERT_TRUE(saved());
  EXPECT_EQ(savedScore(), 0);
  forgetSave();
  h->frames(5);
  EXPECT_FALSE(saved());
  EXPECT_EQ(Statics.Score, 0);
  EXPECT_TRUE(Statics.ScoreIsUpdated);
}

TEST_F(Counters, ADeductionDuringACountUpKeepsTheDistanceToCount) {
  auto h = room(1000);
  Statics.Score = 1500;  // the label still has 500 to count up
  h->frame();            // 1005
  Statics.DownScore = 100;
  // The label goes from 1005 to 905 and the score from 1500 to 1400, so the gap stays 495. The
  // count up rests meanwhile; afterwards 99 frames of five coins close the gap.
  h->frames(20);  // 100 coins taken in 20 frames, label and score together
  EXPECT_EQ(Statics.Score, 1400);
  EXPECT_EQ(label(*h, "Score"), "0000905");
  h->frames(99);
  EXPECT_EQ(label(*h, "Score"), "0001400");
}

TEST_F(Counters, ASettledScoreNeitherTicksNorSaves) {
  auto h = room(1234);
  // A whole run of idle frames, because a sound or a save repeated on each frame would show here.
  h->frames(60);
  EXPECT_EQ(label(*h, "Score"), "0001234");
  EXPECT_FALSE(ticking(*h));
  EXPECT_FALSE(saved());
}

TEST_F(Counters, ALabelAheadOfTheScoreDropsToItAtOnce) {
  auto h = room(500);
  // The label now stands 400 above the score. It falls in one frame and in silence; five coins a
  // frame would have taken 80 frames.
  Statics.PrevScore = 900;
  h->frame();
  EXPECT_EQ(label(*h, "Score"), "0000500");
  EXPECT_FALSE(ticking(*h));
}

TEST_F(Counters, TheScoreLabelShowsAtLeastSevenDigits) {
  // Eight digits: seven is the least width, filled up with zeros, and a longer number is not cut.
  auto h = room(12345678);
  h->frame();
  EXPECT_EQ(label(*h, "Score"), "12345678");
}

TEST_F(Counters, EachKeyLabelShowsItsOwnColoursCountInTwoDigits) {
  // Pairs each label object with the field it must read, so that one loop can set a single colour
  // and check all six labels.
  const struct {
    const char* label;
    int StaticsRecord::*keys;
  } labels[] = {{"YellowKeyCounter", &StaticsRecord::YellowKeys}, {"SkyBlueKeyCounter", &StaticsRecord::SkyBlueKeys},
                {"BlueKeyCounter", &StaticsRecord::BlueKeys},     {"GreenKeyCounter", &StaticsRecord::GreenKeys},
                {"PurpleKeyCounter", &StaticsRecord::PurpleKeys}, {"RedKeyCounter", &StaticsRecord::RedKeys}};
  for (const auto& shown : labels) {
    for (const int count : {0, 3, 12, 123}) {
      SCOPED_TRACE(std::string(shown.label) + " " + std::to_string(count));
      // Without the reset the count of the colour tried before would remain, and its label would
      // no longer show the \"00\" expected of the others.
      ResetStaticsToStartUp();
      auto h = room(0);
      Statics.*shown.keys = count;
      h->frame();
      // 123 is in the list to show that two digits are a least width too: it appears whole.
      const std::string expected = count == 0 ? "00" : count == 3 ? "03" : std::to_string(count);
      // The names are compared as pointers, which works because both come from the same table.
      for (const auto& other : labels) EXPECT_EQ(label(*h, other.label), other.label == shown.label ? expected : "00");
    }
  }
}

TEST_F(Counters, AKeyLabelOfNoColourShowsNothing) {
  SceneHarness h([](Scene& s) {
    pickupRoom({})(s);
    GameObject* counter = s.find("RedKeyCounter");
    // The tag tells the label which colour to count. The text \"--\" is one that no count gives,
    // so it survives only if the script writes nothing at all.
    counter->setTag("Untagged");
    counter->getComponent<TextLabel>()->setText("--");
  });
  Statics.RedKeys = 5;
  h.frames(3);
  EXPECT_EQ(label(h, "RedKeyCounter"), "--");
}

}  // namespace
}  // namespace orv
