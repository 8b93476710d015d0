// Keys held, pressed and released per frame; touches and tilt as the frame delivers them.

#include <gtest/gtest.h>

#include "platform/devices/Input.h"

namespace orv {
namespace {

// Feeds Input one frame at a time and checks its answers until the next. Keys arrive as presses
// and releases, and a key stays held across frames until its release, while the down and up
// answers and the touches last a single frame. An empty frame therefore leaves held keys alone but
// clears the rest.
TEST(Input, KeysAreHeldFromPressToRelease) {
  Input in;
  in.beginFrame({.pressed = {Key::Left}});
  EXPECT_TRUE(in.getKey(Key::Left));
  EXPECT_TRUE(in.getKeyDown(Key::Left));
  EXPECT_FALSE(in.getKeyUp(Key::Left));
  in.beginFrame({});
  EXPECT_TRUE(in.getKey(Key::Left));
  EXPECT_FALSE(in.getKeyDown(Key::Left));
  in.beginFrame({.released = {Key::Left}});
  EXPECT_FALSE(in.getKey(Key::Left));
  EXPECT_TRUE(in.getKeyUp(Key::Left));
  in.beginFrame({});
  EXPECT_FALSE(in.getKeyUp(Key::Left));
}

TEST(Input, APressAndReleaseInOneFrameAreBothSeen) {
  Input in;
  in.beginFrame({.pressed = {Key::Up}, .released = {Key::Up}});
  EXPECT_TRUE(in.getKeyDown(Key::Up));
  EXPECT_TRUE(in.getKeyUp(Key::Up));
  // The release counts last, so a quick tap does not leave the key held with no release to come.
  EXPECT_FALSE(in.getKey(Key::Up));
}

TEST(Input, TouchesAndTiltLastOneFrame) {
  Input in;
  in.beginFrame({.touches = {{0, {100, 50}, {4, 0}, TouchPhase::Moved}}, .acceleration = {0.3f, 0, 0}});
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].deltaPosition, (Vec2{4, 0}));
  EXPECT_FLOAT_EQ(in.acceleration().x, 0.3f);
  in.beginFrame({});
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, TheMouseButtonGoesDownOnceThenIsHeld) {
  Input in;
  in.beginFrame({.mouseButton = true});
  EXPECT_TRUE(in.mouseButtonDown());
  // The button arrives as a state, not as an event: it goes down only when the frame before had it
  // up.
  in.beginFrame({.mouseButton = true});
  EXPECT_TRUE(in.mouseButton());
  EXPECT_FALSE(in.mouseButtonDown()) << "held is not down again";
  in.beginFrame({});
  EXPECT_FALSE(in.mouseButtonDown());
  in.beginFrame({.mouseButton = true});
  EXPECT_TRUE(in.mouseButtonDown()) << "down again after it was let go";
}

TEST(Input, NamesReadBackToTheirKeysAndPhases) {
  // Counts on the keys being numbered from 0 up to Count without gaps.
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    Key k;
    ASSERT_TRUE(keyFromName(keyName(static_cast<Key>(i)), k));
    EXPECT_EQ(k, static_cast<Key>(i));
  }
  Key k;
  EXPECT_FALSE(keyFromName("Jump", k));
  TouchPhase p;
  ASSERT_TRUE(touchPhaseFromName("stationary", p));
  EXPECT_EQ(p, TouchPhase::Stationary);
  EXPECT_FALSE(touchPhaseFromName("Stationary", p));
}

}  // namespace
}  // namespace orv
