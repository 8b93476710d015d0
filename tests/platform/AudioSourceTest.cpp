// Audio sources keep their play state with no sound device, so "is playing" reads the same
// headless and with speakers.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/AudioSource.h"
#include "support/SceneHarness.h"

namespace orv {
namespace {

using test::SceneHarness;

// Checks when an audio source counts as playing, using clips that carry just a path and a length,
// so that time is measured against the length and no sound data is needed. The fixture puts a
// speaker 30 units from the listener; tests give it a clip, call Play or PlayDelayed, and step
// frames of 1/60 s on either side of the expected moment. Other tests build their own scene to
// cover what a source's definition sets up when it joins.
std::shared_ptr<const AudioClip> clipOf(float seconds) {
  auto c = std::make_shared<AudioClip>();
  c->path = "test";
  c->length = seconds;
  return c;
}

struct Fixture {
  SceneHarness h{[](Scene& s) {
    auto& listener = s.createObject("Camera");
    listener.addComponent<AudioListener>();
    auto& o = s.createObject("Speaker");
    o.setPosition({30, 0, 0});
    o.addComponent<AudioSource>(AudioSourceDef{.maxDistance = 40.0f});
  }};
  AudioSource& source() { return *h.scene().find("Speaker")->getComponent<AudioSource>(); }
};

TEST(AudioSource, APlayedClipIsPlayingForItsLength) {
  Fixture f;
  f.h.frame();
  f.source().setClip(clipOf(0.5f));
  f.source().Play();
  EXPECT_TRUE(f.source().isPlaying());
  // Half a second is 30 frames: the source is checked at 29 and again at 31, which leaves a frame
  // of tolerance around the exact end.
  f.h.frames(29);
  EXPECT_TRUE(f.source().isPlaying());
  f.h.frames(2);
  EXPECT_FALSE(f.source().isPlaying());
}

TEST(AudioSource, PlaysForItsLengthEachTimeItIsPlayed) {
  struct Case {
    const char* what;
    std::function<void(AudioSource&, SceneHarness&)> before;  // what happened to it before the play
  };
  const std::vector<Case> cases{
      {"played for the first time", [](AudioSource&, SceneHarness&) {}},
      {"played again once it ended", [](AudioSource& s, SceneHarness& h) {
         s.Play();
         h.frames(40);
       }},
      {"stopped and played again in one frame", [](AudioSource& s, SceneHarness& h) {
         s.Play();
         // Ten frames of the first play are used up before the stop. If the new play resumed from
         // there, it would end after 20 more frames and fail the check at 29.
         h.frames(10);
         s.Stop();
       }},
      {"played again after a delayed start", [](AudioSource& s, SceneHarness& h) {
         s.PlayDelayed(0.1f);
         // The delay and the clip together take 0.6 s, or 36 frames, so the delayed play is over.
         // A delay that was kept for the next Play would make it run past frame 31.
         h.frames(60);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.h.frame();
    f.source().setClip(clipOf(0.5f));
    c.before(f.source(), f.h);
    f.source().Play();
    f.h.frames(29);
    EXPECT_TRUE(f.source().isPlaying());
    f.h.frames(2);
    EXPECT_FALSE(f.source().isPlaying());
  }
}

TEST(AudioSource, ADestroyedSourceIsNoLongerVisited) {
  Fixture f;
  f.h.frame();
  f.source().setClip(clipOf(0.5f));
  f.source().Play();
  // Destruction is deferred to the end of the frame, so the source is still in the scene, and
  // playing, while the next frame runs.
  f.h.scene().destroy(*f.h.scene().find("Speaker"));
  f.h.frame();  // it goes at the end of this frame, playing
  EXPECT_TRUE(f.h.scene().busySources().empty());
  EXPECT_TRUE(f.h.scene().audioSources().empty());
  // Nothing is asserted after this frame; it just has to run through with the destroyed source
  // gone from both lists.
  f.h.frame();
}

TEST(AudioSource, LoopingPlaysUntilStopped) {
  Fixture f;
  f.h.frame();
  f.source().setClip(clipOf(0.1f));
  f.source().setLoop(true);
  f.source().Play();
  // About 1.67 s, many times the length of the 0.1 s clip.
  f.h.frames(100);
  EXPECT_TRUE(f.source().isPlaying());
  f.source().Stop();
  EXPECT_FALSE(f.source().isPlaying());
}

TEST(AudioSource, PlayDelayedStartsLater) {
  Fixture f;
  f.h.frame();
  f.source().setClip(clipOf(1.0f));
  f.source().PlayDelayed(0.25f);
  // The delay is 15 frames. Until it has passed, isPlaying() reads false even though a play has
  // been requested.
  f.h.frames(14);
  EXPECT_FALSE(f.source().isPlaying());
  f.h.frames(2);
  EXPECT_TRUE(f.source().isPlaying());
}

TEST(AudioSource, ClipsThatCouldNotBeLoadedNeverPlay) {
  Fixture f;
  f.h.frame();
  f.source().setClip(f.h.engine.resources().clip("Sounds/NoSuchSound"));
  f.source().Play();
  EXPECT_FALSE(f.source().isPlaying());
  f.source().setClip(nullptr);
  f.source().Play();
  EXPECT_FALSE(f.source().isPlaying());
}

TEST(AudioSource, VolumeFallsWithDistanceToSilenceAtTheHearingDistance) {
  Fixture f;
  f.h.frame();
  EXPECT_FLOAT_EQ(f.h.engine.listenerDistance(*f.h.scene().find("Speaker")), 30.0f);
  // The fall is linear over maxDistance, 40 here: at 20 the volume is 1 - 20/40 = 0.5. Beyond 40
  // it is held at 0 instead of going negative.
  const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {20.0f, 0.5f}, {40.0f, 0.0f}, {90.0f, 0.0f}};
  for (const auto& [distance, volume] : cases) EXPECT_FLOAT_EQ(f.source().volumeAt(distance), volume) << distance;
}

TEST(AudioSource, TheClipItsDefinitionNamesIsLoadedWhenItJoinsTheScene) {
  SceneHarness h([](Scene& s) { s.createObject("Hop").addComponent<AudioSource>(AudioSourceDef{.clip = "Sounds/Jump"}); });
  h.frame();
  const AudioSource& hop = *h.scene().find("Hop")->getComponent<AudioSource>();
  ASSERT_NE(hop.clip(), nullptr);
  EXPECT_EQ(hop.clip()->path, "Sounds/Jump");
  EXPECT_GT(hop.clip()->length, 0.1f);  // the shipped sound, read for its length
}

TEST(AudioSource, OnePlayedOnStartPlaysFromItsFirstFrameOnce) {
  SceneHarness h([](Scene& s) {
    s.createObject("Hop").addComponent<AudioSource>(AudioSourceDef{.clip = "Sounds/Jump", .playOnStart = true});
    s.createObject("Quiet").addComponent<AudioSource>(AudioSourceDef{.clip = "Sounds/Jump"});
  });
  h.frame();
  AudioSource& hop = *h.scene().find("Hop")->getComponent<AudioSource>();
  EXPECT_TRUE(hop.isPlaying());
  EXPECT_FALSE(h.scene().find("Quiet")->getComponent<AudioSource>()->isPlaying());
  // Stopping is what makes the next check meaningful: a source that replayed its start sound on a
  // later frame would be playing again.
  hop.Stop();
  h.frames(120);
  EXPECT_FALSE(hop.isPlaying());  // not played again
}

TEST(AudioSource, ChangingTheClipStopsIt) {
  Fixture f;
  f.h.frame();
  const auto clip = clipOf(1.0f);
  f.source().setClip(clip);
  f.source().Play();
  f.source().setClip(clip);  // the same clip again changes nothing
  EXPECT_TRUE(f.source().isPlaying());
  // This clip has the same path and length as the first but is another object, so it counts as a
  // change: identity decides, not content.
  f.source().setClip(clipOf(1.0f));
  EXPECT_FALSE(f.source().isPlaying());
}

}  // namespace
}  // namespace orv
