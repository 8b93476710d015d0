// The shipped first room played with a gamepad through the window runner: the d-pad walks the
// prince as the Right arrow does, south jumps, and Start reaches the room's interface buttons, whose
// presses go to the game as clicks do.

#include <gtest/gtest.h>

#include <functional>

#include "app/GameSetup.h"
#include "app/WindowRunner.h"
#include "desktop/DesktopSupport.h"
#include "platform/devices/DesktopInput.h"
#include "platform/scene/Scene.h"
#include "platform/support/Files.h"
#include "state/Statics.h"
#include "support/TempDirectory.h"

namespace orv::test {
namespace {

class GamepadPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kDummyDesktop);
    setDataDirectory(data.path());
    ResetStaticsToStartUp();
    options.scene = "000";
    options.assetsDir = ORVANE_SOURCE_DIR "/assets";
    options.frames = 100000;  // frames of exactly 1/60 s
    std::string error;
    content = setUpGame(engine, options, error);
    ASSERT_TRUE(content) << error;
    session = WindowSession::open(engine, options);
    ASSERT_TRUE(session);
    frames(30);  // the room starts, and its first moments allow no jump
  }
  void TearDown() override { setDataDirectory(""); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(session->step());
  }
  Vec3 prince() { return engine.scene()->find("Player")->position(); }

  TempDirectory data;
  Engine engine{ORVANE_SOURCE_DIR "/assets"};
  RunOptions options;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<WindowSession> session;
  VirtualPad pad;
};

TEST_F(GamepadPlayTest, TheDpadWalksAndSouthJumpsAsTheArrowsDo) {
  ASSERT_TRUE(engine.sceneError().empty()) << engine.sceneError();
  const Vec3 start = prince();
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  frames(30);
  EXPECT_TRUE(engine.input().getKey(Key::Right));
  EXPECT_GT(prince().x, start.x + 0.5f) << "half a second of walking right";
  EXPECT_FALSE(Statics.stopMovement) << "the pad's input unfroze the world";
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  frames(30);
  const Vec3 stopped = prince();
  frames(10);
  EXPECT_FLOAT_EQ(prince().x, stopped.x) << "letting go stops him";

  // The same jump held for the same time, with the Up arrow and then with the south button.
  const auto rise = [&](const std::function<void(bool)>& hold) {
    const float ground = prince().y;
    hold(true);
    frames(20);
    const float top = prince().y - ground;
    hold(false);
    frames(150);
    EXPECT_NEAR(prince().y, ground, 0.01f) << "he lands where he stood";
    return top;
  };
  const float byArrow = rise([](bool down) { pushKey(SDLK_UP, down); });
  const float byPad = rise([&](bool down) { pad.button(SDL_CONTROLLER_BUTTON_A, down); });
  EXPECT_GT(byArrow, 0.2f) << "a jump";
  EXPECT_NEAR(byPad, byArrow, 0.001f) << "the pad's jump is the arrow's";
}

TEST_F(GamepadPlayTest, StartReachesTheRoomsButtonsAndSouthPressesOne) {
  pad.button(SDL_CONTROLLER_BUTTON_START, true);
  frames(1);
  pad.button(SDL_CONTROLLER_BUTTON_START, false);
  frames(1);
  EXPECT_TRUE(session->input().focusShown());
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  frames(1);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  const Vec3 before = prince();
  frames(5);
  EXPECT_FLOAT_EQ(prince().x, before.x) << "moving the focus is not walking";
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  frames(2);
  EXPECT_FALSE(engine.currentSelected().empty()) << "a button of the room was pressed";
  EXPECT_FALSE(session->input().padDrivesInterface()) << "the pad plays again";
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  frames(5);
  EXPECT_FLOAT_EQ(prince().y, before.y) << "the press was no jump";
}

}  // namespace
}  // namespace orv::test
