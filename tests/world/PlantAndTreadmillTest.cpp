// Plants: the hit box is the small bud in the first fifth of each animation loop and the grown
// plant in the rest, and keeps its last shape while the animator is off. Treadmills: the running
// sound follows the world's freeze, and only with sound on; its belt carries rocks, not the prince.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "world/PlantScript.h"
#include "world/TrapStage.h"

namespace orv {
namespace {

using test::TrapStage;

float phaseOf(const Animator& a) { return a.normalizedTime() - std::floor(a.normalizedTime()); }

bool isBud(const BoxCollider2D& box) {
  return box.size() == PlantScript::kBudSize && box.offset() == PlantScript::kBudOffset;
}
bool isGrown(const BoxCollider2D& box) {
  return box.size() == PlantScript::kGrownSize && box.offset() == PlantScript::kGrownOffset;
}

TEST(Plant, TheHitBoxIsTheBudInTheFirstFifthOfEachLoop) {
  test::TestRoom room = test::trapRoom();
  room.place("Plant", {0, 0});
  TrapStage stage(room);
  Animator& animator = stage.component<Animator>("Plant");
  const BoxCollider2D& box = stage.component<BoxCollider2D>("Plant");
  int buds = 0, grown = 0;
  for (int i = 0; i < 60 * 10; ++i) {  // two loops of 5 s
    // The plant reads the phase in its frame update, before the animator moves on.
    const float phase = phaseOf(animator);
    stage.frame();
    SCOPED_TRACE("frame " + std::to_string(i) + ", phase " + std::to_string(phase));
    if (phase < 0.2f) {
      EXPECT_TRUE(isBud(box));
      ++buds;
    } else {
      EXPECT_TRUE(isGrown(box));
      ++grown;
    }
  }
  EXPECT_NEAR(static_cast<double>(buds) / (buds + grown), 0.2, 0.02);
}

TEST(Plant, WithItsAnimatorOffItKeepsTheShapeOfItsLastPhase) {
  const struct {
    float from;  // run until the phase has reached this, then switch the animator off
    bool bud;
  } cases[] = {{0.05f, true}, {0.5f, false}, {0.9f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    test::TestRoom room = test::trapRoom();
    room.place("Plant", {0, 0});
    TrapStage stage(room);
    Animator& animator = stage.component<Animator>("Plant");
    const BoxCollider2D& box = stage.component<BoxCollider2D>("Plant");
    while (phaseOf(animator) < c.from) stage.frame();
    stage.frame();
    animator.setEnabled(false);
    for (int i = 0; i < 400; ++i) {
      stage.frame();
      ASSERT_EQ(isBud(box), c.bud) << "frame " << i;
      ASSERT_EQ(isGrown(box), !c.bud) << "frame " << i;
    }
  }
}

TEST(Treadmill, RunsWhileTheWorldMovesAndOnlyWithSoundOn) {
  const struct {
    bool sound, frozen, playingBefore, playingAfter;
    const char* why;
  } cases[] = {
      {true, false, false, true, "starts"},
      {true, true, true, false, "a frozen world stops it"},
      {false, true, true, true, "with sound off a playing sound is not stopped"},
      {false, false, false, false, "with sound off it does not start"},
  };
  for (const auto& c : cases) {
    test::TestRoom room = test::trapRoom();
    room.place("Treadmill", {0, 0});
    TrapStage stage(room);
    AudioSource& sound = stage.component<AudioSource>("Treadmill");
    if (c.playingBefore) {
      sound.Play();
    } else {
      sound.Stop();
    }
    Statics.Sound = c.sound;
    Statics.stopMovement = c.frozen;
    stage.frame();
    EXPECT_EQ(sound.isPlaying(), c.playingAfter) << c.why;
  }
}

TEST(Treadmill, CarriesRocksItsWayButNotThePrince) {
  const struct {
    const char* prefab;
    const char* rider;
    float expectedVx;
    const char* why;
  } cases[] = {
      {"Treadmill", "TreadmillRock", 1.5f, "to the right"},
      {"TreadmillLeft", "TreadmillRock", -1.5f, "to the left"},
      {"Treadmill", "Player", 0.0f, "the prince's feet have no friction: he walks on it as on a floor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    test::TestRoom room = test::trapRoom();
    room.place(c.prefab, {0, -0.5f});
    room.place(c.rider, {0, std::string(c.rider) == "TreadmillRock" ? 0.5f : 0.6f});
    TrapStage stage(room);
    stage.frames(60);  // a rock, at half gravity, takes a while to catch up with the belt
    const Vec3 before = stage.object(c.rider).position();
    stage.frames(30);
    EXPECT_NEAR(stage.object(c.rider).position().x - before.x, c.expectedVx * 0.5f, 0.05f);
  }
}

}  // namespace
}  // namespace orv
