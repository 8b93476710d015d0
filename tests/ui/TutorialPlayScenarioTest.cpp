// The tutorial played in the real program as a new player plays it, in each control scheme: right,
// left, a jump, over the brick onto the raised block with the map and the diamond, the map opened
// and closed, a step back from the door, the shop opened by a tap on the coins counter, a yellow
// key bought, and on through the door. While the map or the shop is open nothing of the tutorial is
// in the scene; once it closes the tutorial speaks again.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "support/CaseNames.h"
#include "support/Scenario.h"

namespace orv {
namespace {

const char* const kScript = R"(orvane-input 1
@30  press Right
@45  release Right
@70  press Left
@85  release Left
@130 press Right
@130 press Up
@170 release Up
@310 press Up
@350 release Up
@400 release Right
@410 press Left
@440 release Left
@470 click MapButton
@500 click CloseMapButton
@530 click CoinsButton
@560 click YAddButton
@580 click DoneButton
@1200 press Right
@1400 release Right
@1450 end
)";

const char* const kTutorialParts[] = {"Instructions",   "LineTwo",        "ArrowPointMap",  "ArrowPointScore",
                                      "ArrowPointYKey", "ButtonSizeLeft", "ButtonSizeRight", "ButtonSizeJump"};

struct SchemeCase {
  const char* why;
  bool onScreenKeys;
  bool tilt;
  const char* jumpStep;  // what the tutorial says after the move left
};
void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.why; }

const SchemeCase kSchemes[] = {{"OnScreen", true, false, "Tap the up arrow button to jump"},
                               {"Tilt", false, true, "Tap anywhere to jump"},
                               {"Gesture", false, false, "Swipe up to jump"}};

class TutorialPlay : public ::testing::TestWithParam<SchemeCase> {
 protected:
  /// A new game, as Play starts it in the saved scheme, played for `frames` frames (each run from a
  /// save of its own: the shop and the exit save).
  test::Dump at(int frames) const {
    const test::TempDirectory data;
    const nlohmann::json save = {{"OnScreenKeys", GetParam().onScreenKeys}, {"Accelerometer", GetParam().tilt}};
    EXPECT_EQ(test::installSave(save.dump(), data.path()), "");
    return test::runOrvane("--continue --frames " + std::to_string(frames), kScript, data.path());
  }
};

TEST_P(TutorialPlay, StepsBackUnderTheMapAndTheShopAndSpeaksAgainAfter) {
  const test::Dump jumpStep = at(100);
  EXPECT_EQ(jumpStep.object("Instructions").text(), GetParam().jumpStep);

  const test::Dump mapOpen = at(490);
  ASSERT_TRUE(mapOpen.object("CloseMapButton").active());
  for (const char* part : kTutorialParts) EXPECT_FALSE(mapOpen.object(part).active()) << part << " under the map";

  const test::Dump shopOpen = at(545);
  ASSERT_EQ(shopOpen.scene(), "000");
  ASSERT_TRUE(shopOpen.object("BuyKeysScreen").active()) << "the tap on the coins counter opens the shop";
  for (const char* part : kTutorialParts) EXPECT_FALSE(shopOpen.object(part).active()) << part << " over the shop";
  EXPECT_EQ(shopOpen.object("Instructions").text(), "Note that now you have a yellow key") << "the rules go on";

  const test::Dump bought = at(600);
  EXPECT_TRUE(bought.object("Instructions").active());
  EXPECT_EQ(bought.object("LineTwo").text(), "added to your yellow keys counter");
  EXPECT_EQ(bought.statics("YellowKeys"), 1);
  const test::Dump doorStep = at(1150);
  EXPECT_EQ(doorStep.object("Instructions").text(), "Move beside the door to open it");

  EXPECT_EQ(at(1450).scene(), "001") << "through the door into the next room";
}

INSTANTIATE_TEST_SUITE_P(Schemes, TutorialPlay, ::testing::ValuesIn(kSchemes), test::NameByWhy());

}  // namespace
}  // namespace orv
