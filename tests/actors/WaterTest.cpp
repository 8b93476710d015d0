// The head under water and drowning, oxygen bottles, the water ambience and the ray's hum.

#include <gtest/gtest.h>

#include "support/SceneHarness.h"
#include "support/TestRoom.h"
#include "actors/OxygenScript.h"
#include "actors/PlayerDeathByWater.h"
#include "player/PlayerController.h"
#include "platform/support/Files.h"
#include "platform/media/AudioSource.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TextLabel.h"
#include "platform/physics/BoxCollider2D.h"
#include "state/Statics.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

using test::TestRoom;
using test::SceneHarness;

/// A floor with the prince standing on it at (-7, -3.4), a pool from x -3 to 3 that is deeper
/// than he is tall, two overlapping areas of water on the right, and two oxygen bottles far from
/// him.
SceneHarness::Build pool() {
  TestRoom room;
  room.solid("Floor", -9, 9, -5, -4);
  // The surface lies at y 2 and the bottom at -4, level with the floor's top, so a prince put at y
  // -2 has his head well below the surface.
  room.place("Water", {0, -1}).name("Pool").size(6, 6);
  // Left covers x 4 to 6 and Right x 5 to 7, so they share the strip from 5 to 6.
  room.place("Water", {5, -2}).name("Left").size(2, 4);
  room.place("Water", {6, -2}).name("Right").size(2, 4);
  room.place("Oxygen", {-7, 3}).name("Bottle");
  // The bottle's oxygenTimer is in seconds: 10 becomes 600 frames in Statics. Bottle keeps its
  // prefab's values, which give 1800 frames and save the game.
  room.place("Oxygen", {-5, 3}).name("SmallBottle").set("oxygenTimer", 10).set("saveprogress", false);
  return room.builder();
}

// The harness is built with the fixture, but its room starts only in SetUp's first frame. That
// frame leaves the world frozen, so a test that needs movement clears Statics.stopMovement itself.
// Tests either run frames and let physics raise the trigger events, or call a handler directly to
// check one reaction in isolation.
class Water : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStaticsToStartUp();
    // This has to come after the reset and before the first frame, because the room start places
    // the prince from it.
    Statics.CurrentPlayerPosition = {-7, -3.4f, 0};
    setDataDirectory(dir_.path());
    h.frame();
  }
  void TearDown() override { setDataDirectory(""); }
  // The name must be in the room at the time of the call, since the result of find is dereferenced
  // unchecked. Once a bottle may have been removed, use h.scene().find and compare with nullptr.
  GameObject& object(const std::string& name) { return *h.scene().find(name); }
  GameObject& player() { return object("Player"); }
  BoxCollider2D& area(const std::string& name) { return *object(name).getComponent<BoxCollider2D>(); }
  PlayerDeathByWater& head() { return *player().findChild("HeadTrigger")->getComponent<PlayerDeathByWater>(); }
  AudioSource& headSource() { return *player().findChild("HeadTrigger")->getComponent<AudioSource>(); }
  OxygenScript& bottle(const std::string& name) { return *object(name).getComponent<OxygenScript>(); }
  /// The prince takes a bottle: his body's collider enters its trigger.
  void take(const std::string& name) { bottle(name).OnTriggerEnter2D(*player().getComponent<BoxCollider2D>()); }
  // Only the position changes here. HeadTrigger notices the water in a later frame, whereas take
  // needs no frame at all.
  void putPrinceAt(Vec3 at) { player().setPosition(at); }

  test::TempDirectory dir_;
  SceneHarness h{pool()};
};

TEST_F(Water, TheHeadUnderWaterDrownsInTheFirstFrame) {
  Statics.stopMovement = false;
  h.frame();
  ASSERT_FALSE(Statics.isHeadInWater);
  putPrinceAt({0, -2, 0});  // into the deep pool, head and all
  h.frame();
  EXPECT_TRUE(Statics.isHeadInWater);
  EXPECT_TRUE(Statics.Dying) << "the death starts in the frame the head goes under";
  EXPECT_TRUE(Statics.IsWaterDeath);
  // The death is only flagged in Statics so far; PlayerController takes it over in the following
  // frame.
  h.frame();
  EXPECT_TRUE(object("PlayerController").getComponent<PlayerController>()->IsDying);
  EXPECT_TRUE(object("PlayerController").getComponent<Animator>()->GetBool("DeathWater"));
  EXPECT_EQ(headSource().clip()->path, "Sounds/Drawning");
}

// Update is called by hand without running a frame, so it reads exactly the flags of the row. The
// world is still frozen from SetUp, which shows that the drowning check does not wait for
// stopMovement to clear.
TEST_F(Water, NoDrowningWithOxygenOrImmortalityOrHeadAbove) {
  struct Case {
    const char* why;
    bool oxygen, immortal, headIn, dying, drowns;
  } cases[] = {{"head under, nothing to save him", false, false, true, false, true},
               {"carrying oxygen", true, false, true, false, false},
               {"immortal", false, true, true, false, false},
               {"head above water", false, false, false, false, false},
               {"already dying", false, false, true, true, false}};
  for (const Case& c : cases) {
    Statics.HasOxygen = c.oxygen;
    Statics.IsImmortal = c.immortal;
    Statics.isHeadInWater = c.headIn;
    Statics.Dying = c.dying;
    // The first row sets this flag, so without the reset it would carry over into the rows that
    // expect no drowning.
    Statics.IsWaterDeath = false;
    head().Update();
    EXPECT_EQ(Statics.IsWaterDeath, c.drowns) << c.why;
    // In the last row Dying stays true from before, while IsWaterDeath stays false: a death under
    // way gets no second cause.
    EXPECT_EQ(Statics.Dying, c.drowns || c.dying) << c.why;
  }
}

// The flag is a plain on/off value and not a count of areas: any water entered sets it and any
// water left clears it, even with the head still in the other area.
TEST_F(Water, TheHeadFlagFollowsSingleEventsOfOverlappingAreas) {
  Statics.stopMovement = false;
  head().OnTriggerEnter2D(area("Left"));
  EXPECT_TRUE(Statics.isHeadInWater);
  EXPECT_EQ(headSource().clip()->path, "Sounds/WaterIn");
  // Silencing the first plunge means that a playing source after the next event could only come
  // from that event.
  headSource().Stop();
  head().OnTriggerEnter2D(area("Right"));
  EXPECT_FALSE(headSource().isPlaying()) << "already under: no second plunge";
  head().OnTriggerExit2D(area("Left"));
  EXPECT_FALSE(Statics.isHeadInWater) << "leaving one of two areas brings the head up";
  EXPECT_EQ(headSource().clip()->path, "Sounds/WaterOutWithBreath");
  // The head goes under again so that leaving the floor has a set flag it could wrongly clear.
  head().OnTriggerEnter2D(area("Left"));
  head().OnTriggerExit2D(*object("Floor").getComponent<BoxCollider2D>());
  EXPECT_TRUE(Statics.isHeadInWater) << "only water counts";
}

TEST_F(Water, ImmortalUnderWaterDrownsWhenImmortalityEnds) {
  Statics.stopMovement = false;
  Statics.IsImmortal = true;
  // Frames 0 to 4 count the timer down from 5 to 0, and frame 5 finds it empty and ends the
  // immortality. Hence endedAt is at least 5.
  Statics.ImmortalTimer = 5;
  putPrinceAt({0, -2, 0});
  int endedAt = -1;
  int drownedAt = -1;
  // The loop stops at the first death. If he never drowns, drownedAt stays -1 and the comparison
  // with endedAt fails.
  for (int frame = 0; frame < 12 && drownedAt < 0; ++frame) {
    h.frame();
    if (!Statics.IsImmortal && endedAt < 0) endedAt = frame;
    if (Statics.IsWaterDeath || Statics.Dying) drownedAt = frame;
    if (Statics.IsImmortal) {
      EXPECT_FALSE(Statics.Dying) << "frame " << frame;
    }
  }
  ASSERT_GE(endedAt, 5) << "five frames of immortality were left";
  EXPECT_GE(drownedAt, endedAt);
  EXPECT_LE(drownedAt, endedAt + 1) << "the frame immortality ends, or the next, drowns him";
}

TEST_F(Water, ABottleSavesWhereHeTookItBeforeGivingTheAir) {
  putPrinceAt({-6.5f, -3.4f, 0});
  Statics.HasOxygen = true;
  // A value different from both 0 and 1800 tells replacing from adding (2700), and the old supply
  // from the new one in the snapshot.
  Statics.oxygenTimer = 900;  // air left from an earlier bottle
  take("Bottle");
  EXPECT_EQ(Statics.oxygenResetTimer, 1800);
  EXPECT_EQ(Statics.oxygenTimer, 1800) << "a full supply, not added to what was left";
  EXPECT_TRUE(Statics.HasOxygen);
  EXPECT_FLOAT_EQ(Statics.CurrentPlayerPosition.x, -6.5f);
  EXPECT_FALSE(object("Bottle").getComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(object("Bottle").getComponent<BoxCollider2D>()->enabled()) << "its trigger stays live";
  EXPECT_TRUE(object("Bottle").getComponent<AudioSource>()->isPlaying());
  // The snapshot: the new place, the air from before the bottle.
  EXPECT_FLOAT_EQ(Statics.TempSavedGame.CurrentPlayerPosition.x, -6.5f);
  // Had the bottle given its air before saving, the snapshot would hold 1800.
  EXPECT_EQ(Statics.TempSavedGame.oxygenTimer, 900);
  EXPECT_TRUE(std::filesystem::exists(dir_.file("OrvaneSave.xml")));
}

TEST_F(Water, ASmallBottleThatDoesNotSaveStillReplacesTheSupply) {
  take("Bottle");
  // The first bottle saved him near x -7, so a save by the small one would show as -2.
  const std::string savedRoomPosition = std::to_string(Statics.TempSavedGame.CurrentPlayerPosition.x);
  putPrinceAt({-2, -3.4f, 0});
  take("SmallBottle");
  EXPECT_EQ(Statics.oxygenTimer, 600) << "10 seconds replace the 30 that were left";
  EXPECT_FLOAT_EQ(Statics.CurrentPlayerPosition.x, -2.0f);
  EXPECT_EQ(std::to_string(Statics.TempSavedGame.CurrentPlayerPosition.x), savedRoomPosition) << "nothing saved";
}

// The world stays frozen throughout, so the bottle's removal counts frames whether or not the
// world moves.
TEST_F(Water, ATakenBottleGoesAfterTwentyFramesWithoutARecord) {
  take("Bottle");
  h.frames(19);
  EXPECT_NE(h.scene().find("Bottle"), nullptr);
  h.frame();
  EXPECT_EQ(h.scene().find("Bottle"), nullptr);
  EXPECT_TRUE(Statics.DeletedObjectsNames->empty()) << "no removal record";
}

TEST_F(Water, WithSoundOffTheFlagsAreWrittenWithoutASound) {
  Statics.Sound = false;
  Statics.stopMovement = false;
  take("Bottle");
  EXPECT_TRUE(Statics.HasOxygen);
  EXPECT_FALSE(object("Bottle").getComponent<AudioSource>()->isPlaying());
  head().OnTriggerEnter2D(area("Left"));
  EXPECT_TRUE(Statics.isHeadInWater);
  EXPECT_FALSE(headSource().isPlaying());
  // The bottle taken above gave him oxygen, which would keep Update from drowning him.
  Statics.HasOxygen = false;
  head().Update();
  EXPECT_TRUE(Statics.IsWaterDeath);
  EXPECT_FALSE(headSource().isPlaying());
}

TEST_F(Water, OnlyThePrincesBodyTakesABottle) {
  // GuardsTrigger is a collider on a child of the prince, so being part of him is not enough; take
  // passes the collider on the Player object itself.
  bottle("Bottle").OnTriggerEnter2D(*player().findChild("GuardsTrigger")->getComponent<BoxCollider2D>());
  EXPECT_FALSE(Statics.HasOxygen);
  EXPECT_TRUE(object("Bottle").getComponent<SpriteRenderer>()->enabled());
}

TEST_F(Water, TheAmbienceFollowsTheHeadAndWaitsForTheWorldToMove) {
  AudioSource& ambience = *object("Pool").getComponent<AudioSource>();
  h.frames(3);
  EXPECT_FALSE(ambience.isPlaying()) << "the room starts frozen";
  Statics.stopMovement = false;
  h.frame();
  EXPECT_TRUE(ambience.isPlaying());
  EXPECT_EQ(ambience.clip()->path, "Sounds/WaterRange");
  Statics.isHeadInWater = true;
  // Without oxygen the head under water would start a death in this frame. The flag is set by hand
  // while he stands on dry floor, so no water event changes it back.
  Statics.HasOxygen = true;
  h.frame();
  EXPECT_EQ(ambience.clip()->path, "Sounds/UnderWater");
  EXPECT_TRUE(ambience.isPlaying());
  Statics.Sound = false;
  // At 60 frames a second, 125 frames are about 2.08 seconds, just past the end of the clip.
  h.frames(125);  // the clip is two seconds long
  EXPECT_FALSE(ambience.isPlaying()) << "with sound off it ends with its clip and does not start again";
}

TEST(RayHum, TheRaySoundsWhileTheWorldMovesAndEndsWhenSoundGoesOff) {
  // This test does not use the Water fixture, so it must clear the global state left by earlier
  // tests itself.
  ResetStaticsToStartUp();
  Statics.CurrentPlayerPosition = {-7, -3.4f, 0};
  test::TestRoom room;
  room.solid("Floor", -9, 9, -5, -4);
  // The ray stands far from the prince at x -7, so its hum does not depend on him touching it.
  room.place("ImmortalRay", {4, -2.5f}).size(1, 3);
  SceneHarness h(room);
  h.frames(3);
  AudioSource& hum = *h.scene().find("ImmortalRay")->getComponent<AudioSource>();
  EXPECT_FALSE(hum.isPlaying()) << "the room starts frozen";
  Statics.stopMovement = false;
  h.frame();
  EXPECT_TRUE(hum.isPlaying());
  h.frames(200);
  EXPECT_TRUE(hum.isPlaying()) << "started again when the clip ends";
  Statics.Sound = false;
  h.frames(125);
  EXPECT_FALSE(hum.isPlaying());
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(OxygenOnScreen, TheHeadsUpDisplayShowsTheWholeSecondsLeft) {
  // The frame takes one off the timer before the label is written, and the division by 60 drops
  // the remainder: 1800 becomes 1799 and shows 29, 601 becomes 600 and shows exactly 10, 60
  // becomes 59 and shows 00.
  const std::pair<int, const char*> cases[] = {{1800, "29"}, {601, "10"}, {60, "00"}};
  for (const auto& [timer, shown] : cases) {
    // Each case needs a fresh state and room, because the previous one leaves HasOxygen set and
    // the label visible.
    ResetStaticsToStartUp();
    Statics.CurrentPlayerPosition = {-7, -3.4f, 0};
    test::TestRoom room;
    room.solid("Floor", -9, 9, -5, -4);
    test::SceneHarness h(room.builder());
    h.frame();
    TextLabel& label = *h.scene().find("OxygenTimer")->getComponent<TextLabel>();
    EXPECT_FALSE(label.enabled()) << "hidden without oxygen";
    Statics.stopMovement = false;
    Statics.HasOxygen = true;
    Statics.oxygenTimer = timer;
    h.frame();
    EXPECT_EQ(Statics.oxygenTimer, timer - 1);
    EXPECT_EQ(label.text(), shown) << Statics.oxygenTimer << " frames left";
    EXPECT_TRUE(label.enabled());
  }
}

}  // namespace
}  // namespace orv
