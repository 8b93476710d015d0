// Electric barriers: the 9-second cycle by time and animation phase. It waits for its animator;
// the shock colliders come on once between 0.2 s and 0.5 s, and not at all when a long frame skips
// that window; the switch-off waits for the animation's phase to fall below 0.4, and when it never
// does before the timer's reset the shocks stay on into the next cycle; the floor stays on.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "world/ElectricScript.h"
#include "world/TrapStage.h"

namespace orv {
namespace {

using test::TrapStage;

class Barrier : public ::testing::Test {
 protected:
  static test::TestRoom barrierRoom() {
    test::TestRoom room = test::trapRoom();
    room.place("ElectricBarrier", {0, 0});
    return room;
  }

  Barrier()
      : stage(barrierRoom()),
        barrier(stage.component<ElectricScript>("ElectricBarrier")),
        animator(stage.component<Animator>("ElectricBarrier")),
        source(stage.component<AudioSource>("ElectricBarrier")),
        shock(stage.component<BoxCollider2D>("Shock")),
        floor(stage.component<BoxCollider2D>("Floor")) {}

  /// What a frame began with and what it left.
  struct Frame {
    float t = 0;      // the timer at its start
    float phase = 0;  // the animation's phase at its start
    bool shock = false, animating = false, floor = false;
    std::string clip;
  };
  Frame frame(double seconds = 1.0 / 60) {
    Frame f;
    f.t = barrier.timer();
    f.phase = animator.normalizedTime() - std::floor(animator.normalizedTime());
    stage.frame(seconds);
    f.shock = shock.enabled();
    f.animating = animator.enabled();
    f.floor = floor.enabled();
    f.clip = source.clip() ? source.clip()->path : "";
    return f;
  }
  /// The world's first unfreeze enables every animator of the room.
  void unfreeze() { animator.setEnabled(true); }

  TrapStage stage;
  ElectricScript& barrier;
  Animator& animator;
  AudioSource& source;
  BoxCollider2D& shock;
  BoxCollider2D& floor;
};

TEST_F(Barrier, WaitsDarkAndHarmlessForItsAnimator) {
  for (int i = 0; i < 120; ++i) {
    const Frame f = frame();
    EXPECT_FALSE(f.shock);
    EXPECT_FALSE(f.animating);
    EXPECT_TRUE(f.floor) << "rocks rest on the floor from the start";
  }
  EXPECT_FALSE(barrier.animationOn());
  EXPECT_EQ(barrier.timer(), 0.0f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Barrier, RunsItsCycleBySecondsAndPhase) {
  unfreeze();
  std::vector<Frame> frames;
  for (int i = 0; i < 60 * 20; ++i) frames.push_back(frame());
  int cycles = 0;
  int postponed = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    SCOPED_TRACE("frame " + std::to_string(i) + ", t " + std::to_string(f.t));
    const bool before = i > 0 && frames[i - 1].shock;
    if (f.t == 0.0f) {
      ++cycles;
      EXPECT_TRUE(f.animating) << "switched on";
      EXPECT_EQ(f.clip, "Sounds/electricity On Off");
    }
    if (!before && f.shock) {
      EXPECT_GT(f.t, 0.2f) << "the shocks come on after 0.2 s";
      EXPECT_LT(f.t, 0.2f + 1.0f / 60 + 1e-4f) << "in the first frame after it";
      EXPECT_EQ(f.clip, "Sounds/electricity sound");
    }
    if (before && !f.shock) {
      EXPECT_GT(f.t, 6.0f) << "they go off after 6 s";
      EXPECT_LT(f.phase, 0.4f) << "at a phase below 0.4";
      EXPECT_FALSE(f.animating);
      EXPECT_EQ(f.clip, "Sounds/electricity On Off");
      if (f.t > 6.05f) ++postponed;
      for (std::size_t k = i; k-- > 0 && frames[k].t > 6.0f;)
        EXPECT_GE(frames[k].phase, 0.4f) << "an earlier frame after 6 s had a phase below 0.4";
    }
    if (f.t > 0.5f && f.t < 6.0f) {
      EXPECT_TRUE(f.shock) << "shocking from 0.5 s to 6 s";
    }
    if (f.t > 6.5f) {
      EXPECT_FALSE(f.shock) << "off well before the reset";
    }
    EXPECT_TRUE(f.floor) << "the floor stays on";
    EXPECT_LE(barrier.timer(), 9.0f);
  }
  EXPECT_EQ(cycles, 3) << "20 s are two whole cycles of 9 s and the start of a third";
  EXPECT_GE(postponed, 1) << "a phase of 0.4 or more at 6 s postpones the switch-off";
}

TEST_F(Barrier, AFrameThatSkipsTheShockWindowLeavesTheShocksOffForThatCycle) {
  unfreeze();
  while (barrier.timer() < 0.18f) EXPECT_FALSE(frame().shock);
  const Frame skipped = frame(0.35);
  EXPECT_GT(barrier.timer(), 0.5f) << "the long frame jumps the timer past the window";
  EXPECT_FALSE(skipped.shock);
  while (barrier.timer() != 0.0f) EXPECT_FALSE(frame().shock) << "no shock all through this cycle";
  bool shocked = false;
  for (int i = 0; i < 60; ++i) shocked = shocked || frame().shock;
  EXPECT_TRUE(shocked) << "the next cycle shocks again";
}

TEST_F(Barrier, AnAnimationHeldAtAHighPhaseKeepsTheShocksOnIntoTheNextCycle) {
  unfreeze();
  while (barrier.timer() < 5.0f || animator.normalizedTime() - std::floor(animator.normalizedTime()) < 0.5f) frame();
  ASSERT_TRUE(shock.enabled());
  // Held as the world freeze holds it: its time, and so its phase, stands still.
  animator.setEnabled(false);
  while (barrier.timer() != 0.0f) EXPECT_TRUE(frame().shock) << "never switched off";
  EXPECT_TRUE(barrier.shockEnabled());
  bool offAgain = false;
  while (!offAgain) {
    const Frame f = frame();
    offAgain = !f.shock;
    if (offAgain) {
      EXPECT_GT(f.t, 6.0f) << "on through the next cycle's window until its own switch-off";
    }
    if (f.t > 0.0f && f.t < 1.0f) {
      EXPECT_EQ(f.clip, "Sounds/electricity On Off") << "still shocking, the window does not switch on again";
    }
    ASSERT_LT(f.t, 9.0f);
  }
}

TEST_F(Barrier, ItsSoundsWaitForTheSoundSettingAndAMovingWorld) {
  const struct {
    bool sound, frozen, heard;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("sound ") + (c.sound ? "on" : "off") + (c.frozen ? ", frozen" : ""));
    test::TestRoom room = test::trapRoom();
    room.place("ElectricBarrier", {0, 0});
    TrapStage own(room);
    Statics.Sound = c.sound;
    Statics.stopMovement = c.frozen;
    own.component<Animator>("ElectricBarrier").setEnabled(true);
    own.frame();
    EXPECT_EQ(own.component<AudioSource>("ElectricBarrier").isPlaying(), c.heard);
    own.frames(30);
    EXPECT_TRUE(own.component<BoxCollider2D>("Shock").enabled()) << "the cycle runs either way";
  }
}

}  // namespace
}  // namespace orv
