// Gamepads through SDL's game-controller interface as the window hears them: plugged in while the
// game runs, their buttons, d-pad and stick reach the game, and unplugging lets go of them. Played
// on SDL's virtual joystick under the dummy video driver, so no pad and no display are needed.

#include <gtest/gtest.h>

#include "desktop/DesktopSupport.h"
#include "platform/devices/DesktopInput.h"
#include "platform/devices/Window.h"
#include "support/TempDirectory.h"

namespace orv::test {
namespace {

using Keys = std::vector<Key>;

class GamepadWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kDummyDesktop);
    std::string error;
    window = Window::open(assets.path(), {320, 180}, error);
    ASSERT_TRUE(window) << error;
  }
  InputFrame frame() {
    window->pollEvents(input);
    return input.takeFrame(nullptr);
  }
  TempDirectory assets;
  std::unique_ptr<Window> window;
  DesktopInput input;
};

TEST_F(GamepadWindowTest, APadPluggedInWhilePlayingWalksJumpsAndTilts) {
  VirtualPad pad;
  frame();  // the pad is announced and opened
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  EXPECT_EQ(frame().pressed, (Keys{Key::Right}));
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  InputFrame f = frame();
  EXPECT_EQ(f.released, (Keys{Key::Right}));
  EXPECT_EQ(f.pressed, (Keys{Key::Up})) << "the south button jumps";
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(frame().released, (Keys{Key::Up}));

  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  f = frame();
  EXPECT_EQ(f.pressed, (Keys{Key::Left})) << "the stick walks";
  EXPECT_FLOAT_EQ(f.acceleration.x, -DesktopInput::kFullTilt) << "and tilts";
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  f = frame();
  EXPECT_EQ(f.released, (Keys{Key::Left}));
  EXPECT_FLOAT_EQ(f.acceleration.x, 0.0f);
}

TEST_F(GamepadWindowTest, StartTakesThePadToTheInterfaceAndUnpluggingLetsGo) {
  VirtualPad pad;
  frame();
  pad.button(SDL_CONTROLLER_BUTTON_START, true);
  frame();
  EXPECT_TRUE(input.padDrivesInterface());
  EXPECT_TRUE(input.focusShown());
  pad.button(SDL_CONTROLLER_BUTTON_START, false);
  pad.button(SDL_CONTROLLER_BUTTON_B, true);
  frame();
  EXPECT_FALSE(input.padDrivesInterface()) << "east backs out";

  pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(frame().pressed, (Keys{Key::Left}));
  pad.unplug();
  EXPECT_EQ(frame().released, (Keys{Key::Left})) << "an unplugged pad's walk stops";
  EXPECT_FALSE(input.focusShown());
}

TEST_F(GamepadWindowTest, APadAlreadyPluggedInWhenTheWindowOpensIsHeardToo) {
  window.reset();
  {
    // The pad comes before the window; SDL announces it when the window's subsystems start.
    const bool joystick = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    ASSERT_TRUE(joystick) << SDL_GetError();
    VirtualPad pad;
    std::string error;
    window = Window::open(assets.path(), {320, 180}, error);
    ASSERT_TRUE(window) << error;
    frame();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(frame().pressed, (Keys{Key::Right}));
    pad.unplug();
    frame();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
}

TEST_F(GamepadWindowTest, SpaceJumpsAndAAndDStayTheTilt) {
  pushKey(SDLK_SPACE, true);
  InputFrame f = frame();
  EXPECT_EQ(f.pressed, (Keys{Key::Up}));
  pushKey(SDLK_UP, true);
  pushKey(SDLK_SPACE, false);
  f = frame();
  EXPECT_TRUE(f.pressed.empty() && f.released.empty()) << "the Up arrow holds the jump on";
  pushKey(SDLK_UP, false);
  EXPECT_EQ(frame().released, (Keys{Key::Up}));
  pushKey(SDLK_d, true);
  f = frame();
  EXPECT_TRUE(f.pressed.empty()) << "D is no game key";
  EXPECT_FLOAT_EQ(f.acceleration.x, DesktopInput::kFullTilt);
}

}  // namespace
}  // namespace orv::test
