// The desktop's devices turned into frames of input: the mouse and fingers as touches with their
// phases, clicks on interface buttons, keys, and the tilt stand-in. Also that a recording of such
// frames comes back from its input script unchanged.

#include <gtest/gtest.h>

#include <sstream>

#include "app/InputScript.h"
#include "platform/devices/DesktopInput.h"

namespace orv::test {
namespace {

// Feeds device events to DesktopInput and checks the InputFrame that takeFrame makes of them.
// Events gather between frames: pointer and key calls change the input's state, and the next
// takeFrame reports them as touch phases, clicks, key presses and releases, and tilt. What is
// held, such as a finger or a tilt key, carries on into later frames, so the number and place of
// the takeFrame calls are part of each test. The last tests turn window points into touch pixels
// and pass recorded frames through InputScript and back.
constexpr std::int64_t kMouse = DesktopInput::kMouse;

// A button "B" covering x < 100 of the screen.
std::string buttonLeftOf100(Vec2 at) { return at.x < 100.0f ? "B" : ""; }

class DesktopInputTest : public ::testing::Test {
 protected:
  // Takes what has gathered since the last call, so calling it twice in a row gives the second
  // frame no new events; the function passed in names the button under a point.
  InputFrame frame() { return input.takeFrame(buttonLeftOf100); }
  DesktopInput input;
};

TEST_F(DesktopInputTest, MouseIsOneTouchThroughItsPhases) {
  input.pointerDown(kMouse, {10.0f, 20.0f});
  InputFrame f = frame();
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(f.touches[0].position, (Vec2{10.0f, 20.0f}));
  EXPECT_EQ(f.touches[0].fingerId, 0);
  EXPECT_TRUE(f.mouseButton);

  f = frame();
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Stationary) << "held still";
  EXPECT_EQ(f.touches[0].deltaPosition, (Vec2{}));
  EXPECT_TRUE(f.mouseButton);

  // Two moves in one frame merge into one: from (10, 20) by way of (12, 25) to (15, 30) the delta
  // is (5, 10), not the last hop of (3, 5).
  input.pointerMove(kMouse, {12.0f, 25.0f});
  input.pointerMove(kMouse, {15.0f, 30.0f});
  f = frame();
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(f.touches[0].position, (Vec2{15.0f, 30.0f}));
  EXPECT_EQ(f.touches[0].deltaPosition, (Vec2{5.0f, 10.0f})) << "the whole movement since the last frame";

  input.pointerUp(kMouse, {16.0f, 30.0f});
  f = frame();
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(f.touches[0].position, (Vec2{16.0f, 30.0f}));
  EXPECT_FALSE(f.mouseButton);

  f = frame();
  EXPECT_TRUE(f.touches.empty()) << "gone after it ended";
}

TEST_F(DesktopInputTest, MouseMovingWithTheButtonUpIsNoTouch) {
  input.pointerMove(kMouse, {10.0f, 10.0f});
  const InputFrame f = frame();
  EXPECT_TRUE(f.touches.empty());
  EXPECT_FALSE(f.mouseButton);
}

TEST_F(DesktopInputTest, AClickWithinOneFrameStillBeginsAndEnds) {
  input.pointerDown(kMouse, {300.0f, 40.0f});
  // The release comes before the first frame is taken, so it has to wait: the touch shows one
  // phase per frame, Began now and Ended in the next.
  input.pointerUp(kMouse, {300.0f, 40.0f});
  InputFrame f = frame();
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
  EXPECT_TRUE(f.mouseButton) << "the button went down in this frame";
  f = frame();
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
  EXPECT_FALSE(f.mouseButton);
}

TEST_F(DesktopInputTest, TwoQuickClicksInOneFrameAreTwoTouchesInTurn) {
  input.pointerDown(kMouse, {300.0f, 40.0f});
  input.pointerUp(kMouse, {300.0f, 40.0f});
  input.pointerDown(kMouse, {310.0f, 40.0f});
  input.pointerUp(kMouse, {310.0f, 40.0f});
  std::vector<TouchPhase> phases;
  // One more frame than the four phases expected, so that a touch left over or repeated would show
  // up in the list.
  for (int i = 0; i < 5; ++i)
    for (const Touch& t : frame().touches) phases.push_back(t.phase);
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(DesktopInputTest, AClickIsDownAndUpOverTheSameButton) {
  struct Case {
    const char* what;
    Vec2 down, up;
    bool clicks;
  } cases[] = {
      {"down and up on the button", {50.0f, 10.0f}, {60.0f, 12.0f}, true},
      {"dragged off the button", {50.0f, 10.0f}, {500.0f, 10.0f}, false},
      {"dragged onto the button", {500.0f, 10.0f}, {50.0f, 10.0f}, false},
      {"nowhere near a button", {500.0f, 10.0f}, {510.0f, 10.0f}, false},
  };
  for (const Case& c : cases) {
    DesktopInput fresh;
    fresh.pointerDown(kMouse, c.down);
    EXPECT_TRUE(fresh.takeFrame(buttonLeftOf100).clicks.empty()) << c.what << ": nothing on the way down";
    fresh.pointerUp(kMouse, c.up);
    const InputFrame f = fresh.takeFrame(buttonLeftOf100);
    EXPECT_EQ(f.clicks, c.clicks ? std::vector<std::string>{"B"} : std::vector<std::string>{}) << c.what;
  }
}

TEST_F(DesktopInputTest, ACancelledTouchEndsWithoutAClick) {
  // Goes down on the button B, so an ordinary release here would have clicked.
  input.pointerDown(3, {50.0f, 10.0f});
  // Takes the frame with Began first, so that the cancel is reported by itself in the next one.
  frame();
  input.pointerCancel(3);
  const InputFrame f = frame();
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Canceled);
  EXPECT_TRUE(f.clicks.empty());
}

TEST_F(DesktopInputTest, FingersGetTheLowestFreeNumbers) {
  input.pointerDown(1001, {10.0f, 10.0f});
  input.pointerDown(2002, {20.0f, 20.0f});
  InputFrame f = frame();
  ASSERT_EQ(f.touches.size(), 2u);
  EXPECT_EQ(f.touches[0].fingerId, 0);
  EXPECT_EQ(f.touches[1].fingerId, 1);
  EXPECT_FALSE(f.mouseButton) << "fingers are not the mouse";
  input.pointerUp(1001, {10.0f, 10.0f});
  // Takes the frame that reports the first finger's end; after it, number 0 is free again.
  frame();
  input.pointerDown(3003, {30.0f, 30.0f});
  f = frame();
  ASSERT_EQ(f.touches.size(), 2u);
  // The touches come in order of finger number, so the newest finger stands first.
  EXPECT_EQ(f.touches[0].fingerId, 0) << "the new finger takes the number given back";
  EXPECT_EQ(f.touches[0].position, (Vec2{30.0f, 30.0f}));
  EXPECT_EQ(f.touches[1].fingerId, 1);
  EXPECT_EQ(f.touches[1].phase, TouchPhase::Stationary);
}

TEST_F(DesktopInputTest, KeysArePressedAndReleasedOnce) {
  input.keyDown(Key::Right);
  input.keyDown(Key::Right);  // the keyboard repeating
  input.keyDown(Key::Up);
  InputFrame f = frame();
  EXPECT_EQ(f.pressed, (std::vector<Key>{Key::Right, Key::Up}));
  EXPECT_TRUE(f.released.empty());
  input.keyUp(Key::Right);
  input.keyUp(Key::Left);  // never went down
  f = frame();
  EXPECT_TRUE(f.pressed.empty());
  EXPECT_EQ(f.released, (std::vector<Key>{Key::Right}));
}

TEST_F(DesktopInputTest, AKeyTappedWithinAFrameIsBothPressedAndReleased) {
  input.keyDown(Key::Escape);
  input.keyUp(Key::Escape);
  const InputFrame f = frame();
  EXPECT_EQ(f.pressed, (std::vector<Key>{Key::Escape}));
  EXPECT_EQ(f.released, (std::vector<Key>{Key::Escape}));
}

TEST(DesktopTiltTest, KeysAndStickTiltTheDevice) {
  struct Case {
    const char* what;
    bool a, d;
    float stick;
    float x;
  } cases[] = {
      {"level", false, false, 0.0f, 0.0f},
      {"A tilts left", true, false, 0.0f, -0.5f},
      {"D tilts right", false, true, 0.0f, 0.5f},
      {"both keys cancel out", true, true, 0.0f, 0.0f},
      {"stick fully right", false, false, 1.0f, 0.5f},
      {"stick half left", false, false, -0.5f, -0.25f},
      {"stick resting slightly off the middle", false, false, 0.15f, 0.0f},
      {"key and stick together stay a full tilt", false, true, 1.0f, 0.5f},
      {"stick against key", true, false, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    DesktopInput input;
    // Keys and stick add up, each worth up to 0.5, and the sum is held within -0.5 to 0.5: D with
    // the stick fully right would be 1.0 and gives 0.5, A against it gives 0. A stick at 0.15
    // counts as nothing, yet one at -0.5 gives the plain half, -0.25, with no rescaling for the
    // dead middle.
    input.tiltKey(-1, c.a);
    input.tiltKey(1, c.d);
    input.padStick(0, c.stick, 0.0f);
    const InputFrame f = input.takeFrame(nullptr);
    EXPECT_FLOAT_EQ(f.acceleration.x, c.x) << c.what;
    EXPECT_EQ(f.acceleration.y, 0.0f) << c.what;
  }
}

// A held tilt key is a state and shows in frame after frame, unlike the key presses above, which
// are reported once.
TEST(DesktopTiltTest, TiltHoldsUntilTheKeyIsReleased) {
  DesktopInput input;
  input.tiltKey(1, true);
  EXPECT_FLOAT_EQ(input.takeFrame(nullptr).acceleration.x, 0.5f);
  EXPECT_FLOAT_EQ(input.takeFrame(nullptr).acceleration.x, 0.5f);
  input.tiltKey(1, false);
  EXPECT_FLOAT_EQ(input.takeFrame(nullptr).acceleration.x, 0.0f);
}

TEST(WindowPointTest, WindowPointsBecomeTouchPixelsFromTheBottomLeft) {
  struct Case {
    const char* what;
    Vec2 point;
    ScreenSize units, pixels;
    Vec2 touch;
  } cases[] = {
      {"top left", {0.0f, 0.0f}, {1280, 720}, {1280, 720}, {0.0f, 719.0f}},
      {"bottom right", {1279.0f, 719.0f}, {1280, 720}, {1280, 720}, {1279.0f, 0.0f}},
      {"a high-density screen has two pixels to a unit", {100.0f, 100.0f}, {1280, 720}, {2560, 1440}, {200.0f, 1239.0f}},
      {"a finger's fraction of the window", {0.5f, 0.25f}, {1, 1}, {1920, 1080}, {960.0f, 809.0f}},
      {"a finger at the very edge stays on the screen", {1.0f, 1.0f}, {1, 1}, {1920, 1080}, {1919.0f, 0.0f}},
      {"a dragged mouse outside the window stays on the screen", {-30.0f, 900.0f}, {1280, 720}, {1280, 720}, {0.0f, 0.0f}},
  };
  // The point is scaled by pixels over units, y is flipped as height - 1 - y, and both are held
  // inside the screen. On the high-density screen 100 becomes 200 across and 1439 - 200 = 1239 up;
  // the finger at (1, 1) gives 1920 and -1, which become 1919 and 0.
  for (const Case& c : cases) EXPECT_EQ(touchFromWindowPoint(c.point, c.units, c.pixels), c.touch) << c.what;
}

TEST(RecordingTest, RecordedFramesComeBackFromTheirScript) {
  DesktopInput input;
  InputScript recorded;
  input.keyDown(Key::Right);
  recorded.append(input.takeFrame(buttonLeftOf100));
  input.tiltKey(-1, true);
  input.pointerDown(DesktopInput::kMouse, {50.0f, 1079.0f});
  recorded.append(input.takeFrame(buttonLeftOf100));
  input.pointerMove(DesktopInput::kMouse, {57.0f, 1070.0f});
  recorded.append(input.takeFrame(buttonLeftOf100));
  input.pointerUp(DesktopInput::kMouse, {57.0f, 1070.0f});
  input.keyUp(Key::Right);
  recorded.append(input.takeFrame(buttonLeftOf100));
  // A frame after the release, with no new event but the tilt key still held, so the script must
  // also keep a lasting tilt.
  recorded.append(input.takeFrame(buttonLeftOf100));
  // Makes sure there is a click to lose: 50 and 57 are both left of 100, so the release is over
  // the button that was pressed.
  ASSERT_EQ(recorded.frame(3).clicks, std::vector<std::string>{"B"});

  std::stringstream text;
  recorded.write(text);
  std::string error;
  const auto back = InputScript::parse(text, "recording", error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->length(), recorded.length());
  for (std::int64_t n = 0; n < recorded.length(); ++n) {
    const InputFrame a = recorded.frame(n), b = back->frame(n);
    EXPECT_EQ(a.pressed, b.pressed) << "frame " << n;
    EXPECT_EQ(a.released, b.released) << "frame " << n;
    EXPECT_EQ(a.clicks, b.clicks) << "frame " << n;
    EXPECT_EQ(a.mouseButton, b.mouseButton) << "frame " << n;
    EXPECT_EQ(a.acceleration, b.acceleration) << "frame " << n;
    // Stops here on a difference, because the loop below indexes both lists by the size of the
    // first.
    ASSERT_EQ(a.touches.size(), b.touches.size()) << "frame " << n;
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
      EXPECT_EQ(a.touches[i].fingerId, b.touches[i].fingerId);
      EXPECT_EQ(a.touches[i].position, b.touches[i].position);
      EXPECT_EQ(a.touches[i].deltaPosition, b.touches[i].deltaPosition);
      EXPECT_EQ(a.touches[i].phase, b.touches[i].phase);
    }
  }
}

}  // namespace
}  // namespace orv::test
