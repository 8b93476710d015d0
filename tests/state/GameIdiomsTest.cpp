// The small rules many behaviours share: how a room name reads as a number, when sounds play, and
// when a kept look-up looks again.

#include <gtest/gtest.h>

#include "platform/media/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/Held.h"
#include "state/RoomNumber.h"
#include "state/Sounds.h"
#include "state/Statics.h"
#include "support/SceneHarness.h"

namespace orv {
namespace {

// An empty optional means the name is not a number. Blanks around the digits and one leading sign
// are accepted, while blanks inside, trailing letters and a hex prefix are not. A value too large
// for an int gives empty too, not a wrapped number.
TEST(RoomNumber, ReadsDecimalNamesAndNothingElse) {
  const struct {
    const char* name;
    std::optional<int> number;
  } cases[] = {
      {"000", 0},      {"007", 7},       {"100", 100},    {" 42 ", 42},        {"+5", 5},
      {"-3", -3},      {"MainMenu", {}}, {"", {}},        {"   ", {}},         {"12a", {}},
      {"0x10", {}},    {"+", {}},        {"1 2", {}},     {"99999999999", {}},  // past an int
  };
  // The quotes in the message make names of blanks, or of nothing, visible when a case fails.
  for (const auto& c : cases) EXPECT_EQ(RoomNumber(c.name), c.number) << '"' << c.name << '"';
}

// This rule is stricter than reading a number: exactly three digits, from 000 to 100. Names such
// as " 01" or "+01" have three characters and a form RoomNumber accepts, yet name no room.
TEST(RoomNumber, RoomNamesAreThreeDigitsUpToOneHundred) {
  for (const char* room : {"000", "001", "050", "099", "100"}) EXPECT_TRUE(isRoomName(room)) << room;
  for (const char* other : {"101", "999", "00", "0001", "MainMenu", "Playground", " 01", "+01", "-01"})
    EXPECT_FALSE(isRoomName(other)) << other;
}

// A kept look-up gives what a fresh look-up would, whatever changed in the scene between two steps,
// and looks again only after a change of what the scene holds (moving an object is none).
TEST(Held, FindsAgainOnlyWhenTheScenesHoldingsChanged) {
  // Each row makes one change to the scene and says whether it must cause a second look-up.
  const struct {
    const char* why;
    void (*change)(GameObject& rock, GameObject& holder, GameObject& other);
    bool looksAgain;
  } cases[] = {
      {"nothing changed", [](GameObject&, GameObject&, GameObject&) {}, false},
      {"the rock moved", [](GameObject& rock, GameObject&, GameObject&) { rock.setPosition({3, 1, 0}); }, false},
      {"a body added to the rock itself",
       [](GameObject& rock, GameObject&, GameObject&) { rock.addComponent<Rigidbody2D>(); }, true},
      {"the rock put under another body",
       [](GameObject& rock, GameObject&, GameObject& other) { rock.setParent(&other); }, true},
      {"the rock taken from under its body",
       [](GameObject& rock, GameObject&, GameObject&) { rock.setParent(nullptr); }, true},
      {"another object destroyed (what was kept may be gone)",
       [](GameObject&, GameObject&, GameObject& other) { other.scene().destroy(other); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Rock has no body of its own and sits under Holder, so its look-up climbs to Holder's body.
    // Other has a body too, so that moving Rock under it changes the answer. Each case gets a
    // fresh scene, as the changes would otherwise pile up.
    test::SceneHarness h([](Scene& s) {
      GameObject& holder = s.createObject("Holder");
      holder.addComponent<Rigidbody2D>();
      s.createObject("Rock", &holder);
      s.createObject("Other").addComponent<Rigidbody2D>();
    });
    h.frames(1);
    GameObject& rock = *h.scene().find("Rock");
    int looks = 0;
    Held<Rigidbody2D*> body;
    // The inner lambda runs only when the kept value is not used, so looks counts real searches
    // and not calls of look.
    auto look = [&] {
      return body.get(h.scene(), [&] {
        ++looks;
        return rock.getComponentInParent<Rigidbody2D>();
      });
    };
    EXPECT_EQ(look(), h.scene().find("Holder")->getComponent<Rigidbody2D>());
    c.change(rock, *h.scene().find("Holder"), *h.scene().find("Other"));
    h.frames(1);
    // The right-hand side searches directly, past the kept value and without being counted, so a
    // stale answer shows up as a difference.
    EXPECT_EQ(look(), rock.getComponentInParent<Rigidbody2D>());
    // The first call always searches once, as nothing is kept yet. Destroying Other leaves the
    // answer as it was, but must still cost a second search.
    EXPECT_EQ(looks, c.looksAgain ? 2 : 1);
  }
}

// Sound and stopMovement are global state, so they are reset on both sides of each test to keep
// one test's settings out of the next.
class Sounds : public ::testing::Test {
 protected:
  void SetUp() override { ResetStaticsToStartUp(); }
  void TearDown() override { ResetStaticsToStartUp(); }

  // The speaker is made on first use and kept for the rest of the test. That first call also steps
  // the harness one frame; later calls do not.
  AudioSource& source() {
    if (!source_) {
      GameObject& o = harness.scene().createObject("speaker");
      source_ = &o.addComponent<AudioSource>(AudioSourceDef{.clip = "Sounds/Click"});
      harness.frame();
    }
    return *source_;
  }

  test::SceneHarness harness{[](Scene&) {}};
  // Points at a component created in the harness's scene; the fixture does not delete it.
  AudioSource* source_ = nullptr;
};

TEST_F(Sounds, PlayOnlyWhileSoundIsOn) {
  harness.frame();
  Statics.Sound = false;
  PlayIfSoundOn(&source());
  StartIfSoundOn(&source());
  EXPECT_FALSE(source().isPlaying());
  Statics.Sound = true;
  PlayIfSoundOn(&source());
  EXPECT_TRUE(source().isPlaying());
  // A missing source must be accepted quietly, even with sound on.
  PlayIfSoundOn(nullptr);
  StartIfSoundOn(nullptr);
}

TEST_F(Sounds, TheSoundsOfPlayAreSilentInAFrozenWorld) {
  harness.frame();
  Statics.stopMovement = true;
  PlayIfSoundOnAndMoving(&source());
  EXPECT_FALSE(source().isPlaying());
  // The world moves again before sound goes off, so each condition is shown to silence the call by
  // itself.
  Statics.stopMovement = false;
  Statics.Sound = false;
  PlayIfSoundOnAndMoving(&source());
  EXPECT_FALSE(source().isPlaying());
  Statics.Sound = true;
  PlayIfSoundOnAndMoving(&source());
  EXPECT_TRUE(source().isPlaying());
  PlayIfSoundOnAndMoving(nullptr);
}

TEST_F(Sounds, StartLeavesAPlayingSoundUndisturbed) {
  harness.frame();
  source().Play();
  int length = 0;
  // Measures the clip in frames; the limit of 600 ends the loop if the sound never stops.
  while (source().isPlaying() && length < 600) {
    harness.frame();
    ++length;
  }
  ASSERT_GT(length, 3);
  ASSERT_LT(length, 600);
  source().Play();
  // With a length of 10, the start comes after 8 frames and the check after 11, when the
  // undisturbed sound is over. Had the start begun it again, it would be only 3 frames in and
  // still playing, which is why the length must be above 3.
  harness.frames(length - 2);
  StartIfSoundOn(&source());
  harness.frames(3);
  EXPECT_FALSE(source().isPlaying()) << "a start while playing must not begin the sound again";
  StartIfSoundOn(&source());
  EXPECT_TRUE(source().isPlaying()) << "a sound that has ended starts again";
}

TEST_F(Sounds, MovingWorldSoundsWaitForTheWorldAndStopsNeedSoundOn) {
  harness.frame();
  const struct {
    bool sound, frozen, startsPlaying;
  } starts[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
  for (const auto& c : starts) {
    // Silences the source left playing by the row before, so that isPlaying reports this row's
    // start alone.
    source().Stop();
    Statics.Sound = c.sound;
    Statics.stopMovement = c.frozen;
    StartWhileWorldMoves(&source());
    EXPECT_EQ(source().isPlaying(), c.startsPlaying) << "sound " << c.sound << ", frozen " << c.frozen;
  }
  Statics.Sound = true;
  // Play on the source itself does not ask Statics. The last row left the world frozen, so this
  // also shows that stopping does not depend on movement.
  source().Play();
  Statics.Sound = false;
  StopIfSoundOn(&source());
  EXPECT_TRUE(source().isPlaying()) << "with sound off a playing sound runs out by itself";
  Statics.Sound = true;
  StopIfSoundOn(&source());
  EXPECT_FALSE(source().isPlaying());
  StartWhileWorldMoves(nullptr);
  StopIfSoundOn(nullptr);
}

// PlayOnce returns true only when it starts the sound, and sets the caller's flag then. The caller
// must clear the flag to hear the sound again.
TEST_F(Sounds, PlayOnceWaitsForItsFlagToBeCleared) {
  harness.frame();
  bool played = false;
  Statics.Sound = false;
  EXPECT_FALSE(PlayOnce(&source(), played));
  EXPECT_FALSE(played) << "a sound not heard is still to be played";
  Statics.Sound = true;
  EXPECT_TRUE(PlayOnce(&source(), played));
  EXPECT_TRUE(played);
  // Stopped by hand, so that the silence after the next call comes from the flag and not from a
  // sound still running.
  source().Stop();
  EXPECT_FALSE(PlayOnce(&source(), played));
  EXPECT_FALSE(source().isPlaying());
  played = false;
  EXPECT_TRUE(PlayOnce(&source(), played));
  EXPECT_TRUE(source().isPlaying());
}

}  // namespace
}  // namespace orv
