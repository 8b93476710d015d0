// The tutorial of the shipped room 000: the order of its rules with their re-firing, the three
// control schemes' wordings, its arrows and button markers, and its start.

#include <gtest/gtest.h>

#include "platform/media/SpriteRenderer.h"
#include "support/CaseNames.h"
#include "ui/MenuScene.h"

namespace orv {
namespace {

class TutorialTest : public test::MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    open("000");
    steps(1);
  }
  bool spriteShown(const char* name) { return find(name)->getComponent<SpriteRenderer>()->enabled(); }
  std::string line1() { return text("Instructions"); }
  std::string line2() { return text("LineTwo"); }
  /// Takes the object away as its own behaviour would (it goes at the end of a frame), and runs
  /// the frame after.
  void gone(const char* name) {
    scene().destroy(*find(name));
    steps(2);
  }
};

TEST_F(TutorialTest, EveryStartGivesEighteenHundredCoinsAndNoYellowKey) {
  Statics.Score = 50;
  Statics.YellowKeys = 3;
  Statics.HasMap = true;
  Statics.swipedup = true;
  Statics.OnScreenButtons = false;  // swipes: no rule shows a marker before the first move
  open("000");
  steps(1);
  EXPECT_EQ(Statics.Score, 1800);
  EXPECT_EQ(Statics.PrevScore, 1800) << "the counter shows 1800 without counting";
  EXPECT_EQ(Statics.YellowKeys, 0);
  EXPECT_FALSE(Statics.HasMap);
  EXPECT_FALSE(Statics.swipedup);
  for (const char* sprite : {"ButtonSizeLeft", "ButtonSizeRight", "ButtonSizeJump", "ArrowPointMap", "ArrowPointScore",
                             "ArrowPointYKey"})
    EXPECT_FALSE(spriteShown(sprite)) << sprite;
}

struct SchemeCase {
  const char* why;
  bool onScreen, tilt;
  const char* first;  // before moving
  const char* right;  // after moving right
  const char* left;   // after moving left
};

const SchemeCase kSchemes[] = {
    {"on screen", true, false, "Tap the right arrow button to move right", "Tap the left arrow button to move left",
     "Tap the up arrow button to jump"},
    {"tilt", false, true, "Tilt right to move right", "Tilt left to move left", "Tap anywhere to jump"},
    // No rule speaks before the first move: the room's own start text stays.
    {"swipes", false, false, "Swipe right to move right", "Swipe left to move left", "Swipe up to jump"},
};

class TutorialSchemeTest : public TutorialTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(TutorialSchemeTest, TheFirstStepsSpeakOfTheScheme) {
  const SchemeCase& c = GetParam();
  Statics.OnScreenButtons = c.onScreen;
  Statics.Accelerometer = c.tilt;
  open("000");  // the room starts again in this scheme
  steps(1);
  EXPECT_EQ(line1(), c.first);
  EXPECT_EQ(spriteShown("ButtonSizeRight"), c.onScreen);
  Statics.swipedright = true;
  steps(1);
  EXPECT_EQ(line1(), c.right);
  EXPECT_EQ(spriteShown("ButtonSizeLeft"), c.onScreen);
  EXPECT_FALSE(spriteShown("ButtonSizeRight"));
  Statics.swipedleft = true;
  steps(1);
  EXPECT_EQ(line1(), c.left);
  EXPECT_EQ(spriteShown("ButtonSizeJump"), c.onScreen);
  EXPECT_FALSE(spriteShown("ButtonSizeLeft"));
  Statics.swipedup = true;
  steps(1);
  EXPECT_EQ(line1(), "Push the brick and jump over it to collect the map.");
  EXPECT_FALSE(spriteShown("ButtonSizeJump"));
}

INSTANTIATE_TEST_SUITE_P(Schemes, TutorialSchemeTest, ::testing::ValuesIn(kSchemes), test::NameByWhy());

TEST_F(TutorialTest, MovingLeftFirstShowsTheJumpAtTheEndOfEachFrame) {
  Statics.OnScreenButtons = true;
  Statics.Accelerometer = false;
  Statics.swipedleft = true;
  for (int i = 0; i < 3; ++i) {
    steps(1);
    EXPECT_EQ(line1(), "Tap the up arrow button to jump") << "rules 1 and 3 both fire, frame " << i;
    EXPECT_TRUE(spriteShown("ButtonSizeJump"));
  }
}

TEST_F(TutorialTest, TheMapShownAndClosedTakesTheMapBackAndAsksForTheDiamond) {
  Statics.swipedup = true;
  Statics.HasMap = true;
  steps(1);
  EXPECT_EQ(line1(), "Note that now the map button activated");
  EXPECT_EQ(line2(), "tap the map button to open the map");
  EXPECT_TRUE(spriteShown("ArrowPointMap"));
  Statics.MapShown = true;
  steps(1);
  EXPECT_FALSE(Statics.HasMap);
  EXPECT_EQ(line1(), "Collect the Diamond");
  EXPECT_EQ(line2(), "");
  EXPECT_FALSE(spriteShown("ArrowPointMap"));
  steps(5);
  EXPECT_EQ(line1(), "Collect the Diamond") << "and it stays";
}

TEST_F(TutorialTest, TheDiamondThenTheShopThenSixHundredFramesThenTheDoor) {
  Statics.swipedup = true;
  Statics.MapShown = true;
  steps(1);
  gone("Diamond");
  EXPECT_EQ(line1(), "Note that your coins counter has increased!");
  EXPECT_EQ(line2(), "Tap the coins counter to buy keys using your coins");
  EXPECT_TRUE(spriteShown("ArrowPointScore"));
  Statics.BuyButtonPressed = true;
  steps(1);
  EXPECT_EQ(line1(), "Note that now you have a yellow key");
  EXPECT_EQ(line2(), "added to your yellow keys counter");
  EXPECT_TRUE(spriteShown("ArrowPointYKey"));
  EXPECT_FALSE(spriteShown("ArrowPointScore"));
  steps(598);
  EXPECT_EQ(line1(), "Note that now you have a yellow key") << "600 frames in all";
  steps(1);
  EXPECT_EQ(line1(), "Move beside the door to open it");
  EXPECT_EQ(line2(), "");
  gone("YellowDoor");
  EXPECT_EQ(line1(), "Walk through the door to go to next room");
  EXPECT_EQ(line2(), "Your journey has begun, Good Luck!");
  steps(10);
  EXPECT_EQ(line1(), "Walk through the door to go to next room") << "although rules 7 to 9 keep firing first";
}

TEST_F(TutorialTest, TheShopBeforeTheDiamondCountsOnlyWhenAnEarlierRuleRewrites) {
  Statics.OnScreenButtons = false;  // swipes, not yet moved: no scheme rule fires
  Statics.Accelerometer = false;
  Statics.BuyButtonPressed = true;
  steps(700);
  EXPECT_EQ(line1(), "Note that now you have a yellow key") << "nothing takes the message away, so nothing counts";
  Statics.swipedright = true;  // from now on the swipe rules fire every frame
  steps(598);
  EXPECT_EQ(line1(), "Note that now you have a yellow key") << "one frame counted before, 598 now";
  steps(1);
  EXPECT_EQ(line1(), "Move beside the door to open it");
}

}  // namespace
}  // namespace orv
