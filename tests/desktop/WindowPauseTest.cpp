// A game whose window goes to the background stands still: no frame runs, no time is owed for the
// pause, the sound is held, and what was held when it went is let go. Driven through the window
// runner with the window events a desktop sends, on SDL's dummy video driver.

#include <gtest/gtest.h>

#include "app/WindowRunner.h"
#include "desktop/DesktopSupport.h"
#include "platform/devices/Window.h"
#include "platform/media/Audio.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "support/SceneHarness.h"

namespace orv::test {
namespace {

// A sound device that only remembers whether it was asked to hold its sounds.
class HeldSound : public AudioBackend {
 public:
  std::shared_ptr<void> load(const std::string&) override { return nullptr; }
  void play(int, const AudioClip&, bool, float) override {}
  void stop(int) override {}
  void setVolume(int, float) override {}
  void setPaused(bool paused) override { held = paused; }
  bool held = false;
};

// A box falling from the top of the room: it moves in every frame that runs.
void fallingBox(Scene& scene) {
  GameObject& box = scene.createObject("Box");
  box.setLocalPosition({0.0f, 4.0f, 0.0f});
  box.addComponent<Rigidbody2D>();
  box.addComponent<BoxCollider2D>(BoxColliderDef{.size = {1.0f, 1.0f}});
}

class WindowPauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kDummyDesktop);
    auto audio = std::make_unique<HeldSound>();
    sound = audio.get();
    harness.engine.setAudioBackend(std::move(audio));
    session = WindowSession::open(harness.engine, options);  // real time: no frame count given
    ASSERT_TRUE(session);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(session->step());
  }
  float boxHeight() { return harness.scene().find("Box")->position().y; }

  SceneHarness harness{fallingBox};
  HeldSound* sound = nullptr;
  RunOptions options;
  std::unique_ptr<WindowSession> session;
};

TEST_F(WindowPauseTest, AWindowInTheBackgroundStandsStillUntilItComesBack) {
  const struct {
    SDL_WindowEventID away, back;
  } cases[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
      {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
      {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    pushWindowEvent(c.away);
    const std::uint64_t frames = harness.engine.frameCount();
    const float time = harness.engine.time(), height = boxHeight();
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(session->step()) << "a paused game is not over";
    EXPECT_TRUE(session->paused());
    EXPECT_TRUE(sound->held) << "the sound is held";
    EXPECT_EQ(harness.engine.frameCount(), frames) << "no frame ran";
    EXPECT_EQ(harness.engine.time(), time);
    EXPECT_EQ(boxHeight(), height) << "the world is exactly as it was";

    pushWindowEvent(c.back);
    ASSERT_TRUE(session->step());
    EXPECT_FALSE(session->paused());
    EXPECT_FALSE(sound->held);
    EXPECT_EQ(harness.engine.frameCount(), frames + 1);
    // The six steps away took over a quarter of a second; the frame after it is one frame long,
    // not the longest frame the clock allows (which the time away would have filled).
    EXPECT_LT(harness.engine.time() - time, 2.5f / 60.0f) << "no time is owed for the pause";
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(session->step());
    EXPECT_LT(boxHeight(), height) << "and the world goes on";
  }
}

TEST_F(WindowPauseTest, WhatWasHeldWhenTheWindowWentIsLetGo) {
  pushKey(SDLK_RIGHT, true);
  ASSERT_TRUE(session->step());
  EXPECT_TRUE(harness.engine.input().getKey(Key::Right));
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(session->step());
  EXPECT_TRUE(harness.engine.input().getKey(Key::Right)) << "nothing changes while away";
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(session->step());
  EXPECT_TRUE(harness.engine.input().getKeyUp(Key::Right)) << "the release that went to another window";
  EXPECT_FALSE(harness.engine.input().getKey(Key::Right));
}

TEST_F(WindowPauseTest, ClosingAPausedWindowEndsTheRun) {
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  ASSERT_TRUE(session->step());
  pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(session->step());
  EXPECT_EQ(session->finish(), 0);
  EXPECT_FALSE(sound->held) << "the sound is let go at the end";
}

TEST(WindowRunTest, ACountedRunCountsOnlyTheFramesThatRan) {
  ASSERT_TRUE(kDummyDesktop);
  SceneHarness harness{fallingBox};
  RunOptions options;
  options.frames = 3;
  const auto session = WindowSession::open(harness.engine, options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->step());
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(session->step());
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(session->step());
  EXPECT_TRUE(session->step());
  EXPECT_FALSE(session->step());
  EXPECT_EQ(harness.engine.frameCount(), 3u);
}

}  // namespace
}  // namespace orv::test
