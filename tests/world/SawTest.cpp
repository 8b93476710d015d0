// Saws: they slide 0.06 a step, pass the prince, his death box and rocks, and turn at the first
// touch of anything else; they stand still and fall silent while the world is frozen.

#include <gtest/gtest.h>

#include "platform/media/AudioSource.h"
#include "world/SawScript.h"
#include "world/TrapStage.h"

namespace orv {
namespace {

using test::TrapStage;

TEST(Saw, TurnsAtEveryTagButThePlayersAndTheRocks) {
  const struct {
    const char* tag;
    bool turns;
  } cases[] = {
      {"Player", false},
      {"PlayerDeatBox", false},
      {"Rock", false},
      {"RockLeftCollider", false},
      {"RockRightCollider", false},
      {"RockAnything", false},
      {"Untagged", true},
      {"KillArea", true},
      {"HiddenWall", true},
      {"Roc", true},             // shorter than "Rock": does not begin with it
      {"rock", true},            // the comparison heeds case
      {"ElectricRockBC", true},  // has "Rock" inside, not at its start
      {"", true},
  };
  for (const auto& c : cases) EXPECT_EQ(SawScript::TurnsAt(c.tag), c.turns) << '"' << c.tag << '"';
}

// A saw at x -3 moving right along a floor, an obstacle of the given tag at x 0 and a far wall at
// x 5: returns where the saw was when it first turned (or 100 when it never did).
float firstTurnWithObstacle(const std::string& tag, bool trigger) {
  test::TestRoom room = test::trapRoom();
  room.solid("Floor", -10, 10, -1, 0);
  room.solid("FarWall", 5, 6, 0, 2);
  room.then(test::box("Obstacle", tag, {0, 0.5f}, {0.4f, 1}, trigger));
  room.place("Saw", {-3, 0.5f}).set("moveRight", true);
  TrapStage stage(room);
  const SawScript& saw = stage.component<SawScript>("Saw");
  for (int i = 0; i < 400; ++i) {
    const float x = stage.object("Saw").position().x;
    stage.frame();
    if (!saw.moveRight) return x;
  }
  return 100.0f;
}

TEST(Saw, PassesThePlayerAndRocksAndTurnsAtTheFirstOtherCollider) {
  const struct {
    const char* tag;
    bool trigger;
    float turnsNear;  // the saw's x when it turns: its half width (0.4) before what it meets
  } cases[] = {
      {"Untagged", false, -0.6f}, {"KillArea", true, -0.6f},        {"HiddenWall", true, -0.6f},
      {"Elec", true, -0.6f},      {"Player", false, 4.6f},          {"PlayerDeatBox", true, 4.6f},
      {"Rock", false, 4.6f},      {"RockLeftCollider", true, 4.6f}, {"RockRightCollider", true, 4.6f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_NEAR(firstTurnWithObstacle(c.tag, c.trigger), c.turnsNear, 0.08f);
  }
}

TEST(Saw, SlidesThroughAnImmortalPrinceAndARockOnTheFloorBetweenTwoWalls) {
  test::TestRoom room = test::trapRoom();
  room.solid("Floor", -10, 10, -1, 0);
  room.solid("LeftWall", -7, -6, -0.5f, 2.5f);
  room.solid("RightWall", 6, 7, -0.5f, 2.5f);
  room.place("Player", {-1.5f, 0.6f});
  room.place("Rock", {2, 0.5f});
  room.place("Saw", {-4, 0.5f}).set("moveRight", true);
  TrapStage stage(room);
  // Immortal, so that a saw (a deadly area) cannot end the test by killing him.
  Statics.IsImmortal = true;
  Statics.ImmortalTimer = 100000;
  const SawScript& saw = stage.component<SawScript>("Saw");
  std::vector<float> turns;
  bool right = saw.moveRight;
  float lowest = 100, highest = -100;
  for (int i = 0; i < 720; ++i) {
    stage.frame();
    const float x = stage.object("Saw").position().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
    if (saw.moveRight != right) turns.push_back(x);
    right = saw.moveRight;
  }
  // 720 frames are 600 steps, 36 units: from -4 to the right wall and back and forth, turning
  // only at the walls (inside faces at -6 and 6, the saw 0.8 wide).
  ASSERT_GE(turns.size(), 3u);
  for (const float x : turns) EXPECT_GT(std::abs(x), 5.4f) << "turned at " << x;
  EXPECT_GT(lowest, -5.7f);
  EXPECT_LT(highest, 5.7f);
  EXPECT_NEAR(stage.object("Rock").position().x, 2.0f, 0.01f) << "the saw does not push a rock";
}

TEST(Saw, StandsStillAndFallsSilentWhileTheWorldIsFrozen) {
  test::TestRoom room = test::trapRoom();
  room.solid("LeftWall", -7, -6, -1.5f, 1.5f);
  room.solid("RightWall", 6, 7, -1.5f, 1.5f);
  room.place("Saw", {0, 0});
  TrapStage stage(room);
  stage.steps(5);
  EXPECT_NEAR(stage.object("Saw").position().x, -0.3f, 0.07f) << "5 steps of 0.06 to the left";
  AudioSource& sound = stage.component<AudioSource>("Saw");
  EXPECT_TRUE(sound.isPlaying());
  Statics.stopMovement = true;
  const Vec3 held = stage.object("Saw").position();
  stage.steps(10);
  EXPECT_EQ(stage.object("Saw").position(), held);
  EXPECT_FALSE(sound.isPlaying());
  Statics.stopMovement = false;
  stage.steps(5);
  EXPECT_LT(stage.object("Saw").position().x, held.x);
  EXPECT_TRUE(sound.isPlaying());
}

// Their sources play one run of a seamless clip and are started again as it ends, so switching the
// sound off silences saws, flames and treadmills within a run of their clip.
TEST(TrapSounds, FallSilentSoonAfterSoundIsSwitchedOff) {
  test::TestRoom room = test::trapRoom();
  room.solid("LeftWall", -9, -8, 1.5f, 4.5f);
  room.solid("RightWall", 8, 9, 1.5f, 4.5f);
  room.then(test::box("Player", "Player", {0, -4}, {0.5f, 0.5f}));
  room.place("Saw", {0, 3});
  room.place("Flame", {0, 0});
  room.place("Treadmill", {4, -3});
  TrapStage stage(room);
  stage.frames(120);
  for (const char* trap : {"Saw", "Flame", "Treadmill"})
    EXPECT_TRUE(stage.component<AudioSource>(trap).isPlaying()) << trap << " sounds while sound is on";
  Statics.Sound = false;
  stage.frames(100);  // the longest clip, the flame's, runs 1.5 s
  for (const char* trap : {"Saw", "Flame", "Treadmill"})
    EXPECT_FALSE(stage.component<AudioSource>(trap).isPlaying()) << trap << " still sounds with sound off";
}

TEST(Saw, SpeedScalesTheStepAndTheSoundWaitsForTheSoundSetting) {
  test::TestRoom room = test::trapRoom();
  room.solid("LeftWall", -9, -8, -1.5f, 1.5f);
  room.solid("RightWall", 8, 9, -1.5f, 1.5f);
  room.place("Saw", {0, 0}).set("speed", 5).set("moveRight", true);
  TrapStage stage(room);
  Statics.Sound = false;
  stage.component<AudioSource>("Saw").Stop();
  const float start = stage.object("Saw").position().x;
  stage.steps(10);
  EXPECT_NEAR(stage.object("Saw").position().x - start, 10 * 0.02f * 5, 0.11f);
  EXPECT_FALSE(stage.component<AudioSource>("Saw").isPlaying());
}

}  // namespace
}  // namespace orv
