// The intro of the shipped main menu: its phases counted in frames and steps, the skip and its
// five-second guard, the return from a room, the field of view per screen shape, the sea and the
// load error.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Cloth.h"
#include "support/CaseNames.h"
#include "ui/MenuScene.h"
#include "ui/SceneScript.h"

namespace orv {
namespace {

using test::MenuSceneTest;

// Runs the main menu scene one physics step per frame, so the intro can be checked at exact step
// counts. Each test sets Statics or writes a save first, then calls open, since the scene is built
// in the first frame after it. It then advances with steps and reads the state from which objects
// find still returns: Zavrel for the logo, MovieCamera for the intro's camera, MainMenuGroup for
// the menu. A null result is the expected sign that a phase has not begun or is over.
class IntroTest : public MenuSceneTest {
 protected:
  Camera& camera(const char* name) { return *find(name)->getComponent<Camera>(); }
  float titleZ() { return find("Text")->localPosition().z; }
  bool menuShown() { return find("MainMenuGroup") != nullptr; }
  /// Every frame here holds one step; a frame of the intro's own counting is one of them.
  static constexpr int kLogo = 200, kFlag = 200;
};

// The counts add up from the opening: 200 steps of logo, 200 of flag, then the zoom phase, whose
// own steps 151 and 621 are checked as totals 551 and 1021. Changing one steps call shifts all the
// later checks.
TEST_F(IntroTest, LogoThenFlagThenZoomThenTitleByTheCount) {
  open("MainMenu");
  steps(kLogo - 1);
  ASSERT_NE(find("Zavrel"), nullptr) << "the logo shows for 200 frames";
  EXPECT_FALSE(menuShown()) << "the main menu waits for the intro";
  steps(1);
  EXPECT_EQ(find("Zavrel"), nullptr);
  EXPECT_FLOAT_EQ(camera("MovieCamera").fieldOfView(), 1.0f) << "the flag is seen from close up";

  steps(kFlag);
  EXPECT_FLOAT_EQ(camera("MovieCamera").fieldOfView(), 1.0f) << "no zoom during the flag phase";
  const Vec3 start = find("MovieCamera")->localPosition();

  steps(150);
  EXPECT_LE(camera("MovieCamera").fieldOfView(), 7.0f);
  EXPECT_EQ(find("MovieCamera")->localPosition().x, start.x) << "no drift before the zoom passes 7";
  steps(1);
  EXPECT_GT(camera("MovieCamera").fieldOfView(), 7.0f) << "the zoom passes 7 in the 151st step";
  EXPECT_LT(find("MovieCamera")->localPosition().x, start.x) << "and the drift begins in that step";

  const float titleStart = titleZ();
  // 151 steps of this phase are already used, so 469 more reach its 620th, the last one with the
  // title at rest.
  steps(620 - 151);
  EXPECT_EQ(titleZ(), titleStart) << "the title waits until the turn about x is used up";
  steps(1);
  EXPECT_FLOAT_EQ(titleZ(), titleStart + 0.5f) << "the title starts in the 621st step";
  EXPECT_NEAR(camera("MovieCamera").fieldOfView(), 38.0f, 0.08f) << "with 38 the zoom has arrived before";
  const Vec3 rotation = find("MovieCamera")->localEulerAngles();
  // Angles that differ by whole turns are the same direction. The remainder folds the difference
  // into -180 to 180, so 359.98 against 0 counts as -0.02 and passes.
  EXPECT_NEAR(std::remainder(rotation.x - SceneScript::kCameraEndRotation.x, 360.0f), 0.0f, 0.05f);
  EXPECT_NEAR(std::remainder(rotation.y - SceneScript::kCameraEndRotation.y, 360.0f), 0.0f, 0.05f);

  // Starts at 1 because the step above already moved the title. The limit of 500 ends the loop if
  // the menu never shows, and the assertion after it then fails.
  int flight = 1;
  while (!menuShown() && flight < 500) {
    steps(1);
    ++flight;
  }
  ASSERT_TRUE(menuShown());
  EXPECT_GT(titleZ(), SceneScript::kTitleArrivedZ);
  // Taking back the last 0.5 must give a height not yet past the mark, which proves that the title
  // made no extra step.
  EXPECT_LE(titleZ() - 0.5f, SceneScript::kTitleArrivedZ) << "it stops in the step it passes -3.38";
  EXPECT_TRUE(Statics.TextAnimationCompleted);
  steps(1);
  EXPECT_EQ(find("MovieCamera"), nullptr) << "the menu camera takes over";
  EXPECT_TRUE(camera("MovieCamera02").enabled());
}

struct AspectCase {
  const char* why;
  int width, height;
  float fieldOfView;
};

class IntroAspectTest : public IntroTest, public ::testing::WithParamInterface<AspectCase> {};

// The middle rows sit on both sides of the limit: 1700 / 1000 = 1.7 still gets 38, while 1690 /
// 1000 = 1.69 gets 45.
const AspectCase kAspects[] = {
    {"16 to 9", 1920, 1080, 38.0f},
    {"exactly 1.7", 1700, 1000, 38.0f},
    {"1.69", 1690, 1000, 45.0f},
    {"4 to 3", 1024, 768, 45.0f},
};

TEST_P(IntroAspectTest, TheZoomTargetFollowsTheScreenShape) {
  open("MainMenu", {GetParam().width, GetParam().height});
  steps(1);
  EXPECT_FLOAT_EQ(camera("MovieCamera02").fieldOfView(), GetParam().fieldOfView);
}

INSTANTIATE_TEST_SUITE_P(Screens, IntroAspectTest, ::testing::ValuesIn(kAspects), test::NameByWhy());

// A finger in its Began phase. Passed to steps, it reaches only the first frame of the run; the
// others get empty input.
InputFrame touchAt(float x, float y) {
  InputFrame in;
  in.touches.push_back(Touch{0, {x, y}, {}, TouchPhase::Began});
  return in;
}

TEST_F(IntroTest, NoSkipInTheFirstFiveSecondsThenATouchSkipsAtOnce) {
  open("MainMenu");
  steps(10, touchAt(900, 500));
  InputFrame click;
  click.mouseButton = true;
  steps(1, click);
  steps(1);
  ASSERT_NE(find("Zavrel"), nullptr) << "neither a touch nor a click skips before 5 s";
  // The 12 steps already run are taken off, so 250 steps of 0.02 s have passed when the next touch
  // comes. That touch is still refused and the one a frame later accepted: the guard wants more
  // than 5 s.
  steps(250 - 12);  // 5 s of steps of 0.02 s (the logo has ended by its count meanwhile)
  steps(1, touchAt(900, 500));
  ASSERT_NE(find("MovieCamera"), nullptr) << "at exactly 5 s it does not skip yet";
  steps(1, touchAt(900, 500));
  EXPECT_EQ(find("MovieCamera"), nullptr);
  EXPECT_TRUE(camera("MovieCamera02").enabled());
  // A skip leaves the flag at 2, while the return from a room leaves it at 1.
  EXPECT_EQ(find("Flag")->getComponent<Cloth>()->randomAcceleration().z, 2.0f);
  EXPECT_TRUE(untilMenuShows(200)) << "the title flies in and the menu shows";
}

TEST_F(IntroTest, TheMouseButtonGoingDownSkipsNotItsHolding) {
  open("MainMenu");
  InputFrame held;
  held.mouseButton = true;
  // Held down from the start: it never goes down after 5 s.
  for (int i = 0; i < 300; ++i) engine_->runFrame(held, Engine::kTicksPerStep);
  EXPECT_NE(find("MovieCamera"), nullptr);
  // One frame with the button up is needed, or the next frame would only continue the old hold.
  engine_->runFrame({}, Engine::kTicksPerStep);
  engine_->runFrame(held, Engine::kTicksPerStep);
  EXPECT_EQ(find("MovieCamera"), nullptr);
}

TEST_F(IntroTest, ComingBackFromARoomOnlyTheTitleFliesIn) {
  Statics.TextAnimationCompleted = true;
  open("MainMenu");
  steps(1);
  EXPECT_EQ(find("Zavrel"), nullptr) << "the logo is never shown";
  const GameObject* movie = find("MovieCamera");
  ASSERT_NE(movie, nullptr) << "the intro camera stays the one in use";
  EXPECT_EQ(movie->localPosition().x, SceneScript::kCameraEndPosition.x);
  EXPECT_EQ(movie->localPosition().z, SceneScript::kCameraEndPosition.z);
  EXPECT_FLOAT_EQ(camera("MovieCamera").fieldOfView(), 38.0f);
  EXPECT_EQ(find("Flag")->getComponent<Cloth>()->randomAcceleration().z, 1.0f);
  EXPECT_TRUE(untilMenuShows(120)) << "about 74 steps of title flight";
  EXPECT_TRUE(Statics.TextAnimationCompleted);
  EXPECT_NE(find("MovieCamera"), nullptr);
}

TEST_F(IntroTest, TheRequestFromARoomSkipsWithoutTheGuard) {
  // Two frames are far less than 5 s, so only this request can have ended the intro.
  Statics.SkipAnimation = true;
  open("MainMenu");
  steps(2);
  EXPECT_EQ(find("Zavrel"), nullptr);
  EXPECT_EQ(find("MovieCamera"), nullptr);
}

TEST_F(IntroTest, TheSeaFollowsTheSoundSwitch) {
  open("MainMenu");
  steps(1);
  auto* sea = find("AudioSea")->getComponent<AudioSource>();
  EXPECT_TRUE(sea->isPlaying());
  Statics.Sound = false;
  steps(1);
  EXPECT_FALSE(sea->isPlaying());
  EXPECT_FALSE(find("AudioFlag")->getComponent<AudioSource>()->isPlaying());
  Statics.Sound = true;
  steps(1);
  EXPECT_TRUE(sea->isPlaying()) << "switched on again, the sea comes back in the next frame";
}

TEST_F(IntroTest, AnUnreadableSaveIsShownToThePlayer) {
  // The XML breaks off inside its tags. It must be in place before open, as the menu reads the
  // save when it starts.
  test::writeFile(dir_.file("OrvaneSave.xml"), "<GameData><Score>12");
  open("MainMenu");
  steps(1);
  EXPECT_NE(text("Error").find(" Loading from Temp Save"), std::string::npos) << text("Error");
}

TEST_F(IntroTest, AReadableSaveShowsNoError) {
  open("MainMenu");
  steps(1);
  // A missing label would give a placeholder text instead, so this also proves that the label is
  // there.
  EXPECT_EQ(text("Error"), "");
}

}  // namespace
}  // namespace orv
