// Knights: walking and turning, passing each other, the red knight and hidden walls, dying on
// what kills them, the hundred coins, the removal for good, the freeze and the sounds.

#include <gtest/gtest.h>

#include "support/SceneHarness.h"
#include "support/TestRoom.h"
#include "actors/KnightDeathScript.h"
#include "actors/KnightMainScript.h"
#include "actors/KnightMovementScript.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/Statics.h"

namespace orv {

/// Reads a knight's private counters in tests.
class KnightProbe {
 public:
  // The scripts are looked up once and kept as plain pointers, so the probe may be asked only
  // while the knight still exists.
  explicit KnightProbe(GameObject& knight)
      : move_(knight.findChild("Walker")->getComponent<KnightMovementScript>()),
        death_(knight.findChild("DeathTrigger")->getComponent<KnightDeathScript>()) {}
  // Counts down from 60, one for each dying step, and the score comes at zero. DyingCounter goes
  // down beside it from 120.
  int ShowScoreCounter() const { return move_->ShowScoreCounter; }
  int DyingCounter() const { return death_->DyingCounter; }
  bool GetDown() const { return move_->GetDown; }

 private:
  KnightMovementScript* move_;
  KnightDeathScript* death_;
};

namespace {

using test::TestRoom;
using test::SceneHarness;

/// A floor from x -9 to 9 with its top at y -4, walls beyond both ends, and the prince standing
/// at the left end. A knight on the floor stands at y -3.4, as the prince does.
TestRoom hall() {
  TestRoom room;
  room.solid("Floor", -9, 9, -5, -4);
  room.solid("LeftWall", -10, -9, -5, 5);
  room.solid("RightWall", 9, 10, -5, 5);
  return room;
}

// The room's name matters beyond loading: it becomes the first part of the record of a removed
// knight, as in \"005Knight\".
struct KnightRoom {
  explicit KnightRoom(const TestRoom& room, const std::string& name = "005") : h({{name, room.builder()}}, name) {
    // The scene is built before this body runs. The reset precedes the position so as not to wipe
    // it, and the world is set moving last, so that whatever a test does next happens unfrozen.
    ResetStaticsToStartUp();
    Statics.CurrentPlayerPosition = {-8, -3.4f, 0};
    h.frame();
    Statics.stopMovement = false;
  }
  // Looks the knight up afresh on each call, so it gives null once he is removed. The helpers
  // below dereference the result and need him to be there.
  GameObject* knight(const std::string& name = "Knight") { return h.scene().find(name); }
  KnightMainScript& main(const std::string& name = "Knight") { return *knight(name)->getComponent<KnightMainScript>(); }
  KnightMovementScript& movement(const std::string& name = "Knight") {
    return *knight(name)->findChild("Walker")->getComponent<KnightMovementScript>();
  }
  Animator& animator(const std::string& name = "Knight") { return *knight(name)->findChild("Walker")->getComponent<Animator>(); }
  BoxCollider2D& front(const std::string& name = "Knight") {
    return *knight(name)->findChild("Walker")->getComponent<BoxCollider2D>();
  }
  /// Runs frames until the condition holds (at most `limit`); the frames it took, or -1.
  template <class F>
  int until(F&& done, int limit = 2000) {
    // The condition is asked only after a frame, so a success is at least 1 and a caller can test
    // for a result above 0. A condition that holds from the start still costs one frame.
    for (int i = 1; i <= limit; ++i) {
      h.frame();
      if (done()) return i;
    }
    return -1;
  }
  SceneHarness h;
};

TEST(Knight, WalksRightAtTheDefaultPaceAndTurnsAtAWall) {
  TestRoom room = hall();
  room.place("Knight", {6, -3.4f}).set("walkRight", true);
  KnightRoom k(room);
  EXPECT_FLOAT_EQ(k.front().offset().x, 0.09f);
  EXPECT_TRUE(k.animator().GetBool("WalkRight"));
  const float x0 = k.knight()->position().x;
  // Physics takes 50 steps for 60 frames, so six frames hold five steps, and at 0.018 a step he
  // moves 0.09. The other frame counts in these tests are worked out in the same way.
  k.h.frames(6);  // five physics steps
  EXPECT_NEAR(k.knight()->position().x - x0, 5 * 0.018f, 1e-4f);

  ASSERT_GT(k.until([&] { return !k.movement().walkRight; }), 0) << "the wall turns him";
  EXPECT_GT(k.knight()->position().x, 8.0f) << "he walked up to the wall";
  // The collider that feels for walls moves to the side he now faces. Were it left on the right,
  // it would go on touching the wall behind him.
  EXPECT_FLOAT_EQ(k.front().offset().x, -0.15f);
  EXPECT_FLOAT_EQ(k.front().offset().y, 0.5f) << "the vertical offset stays";
  EXPECT_TRUE(k.animator().GetBool("WalkLeft"));
  EXPECT_FALSE(k.animator().GetBool("WalkRight"));
  const float turnedAt = k.knight()->position().x;
  k.h.frames(60);
  // 60 frames are 50 steps, or 0.9 to the left. The tolerance is a little over one step, as the
  // turn need not fall exactly between two steps.
  EXPECT_NEAR(k.knight()->position().x, turnedAt - 50 * 0.018f, 0.02f);
}

TEST(Knight, TurnsOnEveryContactButOtherKnightsAndWhatIsNotToBeTouched) {
  struct Case {
    const char* tag;
    bool turns;
  } cases[] = {{"Player", true},       {"PlayerDeatBox", true}, {"Untagged", true},     {"Rock", true},
               {"Water", true},        {"HiddenWall", true},    {"Exit", true},         {"DontTouch", false},
               {"Knight", false},      {"KnightRed", false},    {"KnightDeath", false}, {"KnightMovement", true}};
  for (const Case& c : cases) {
    for (const bool ownDontTouch : {false, true}) {
      TestRoom room = hall();
      // He walks left unless told otherwise, so walkRight becoming true is the sign of a turn.
      room.place("Knight", {0, -3.4f});
      KnightRoom k(room);
      if (ownDontTouch) k.knight()->findChild("Walker")->setTag("DontTouch");
      auto& thing = k.h.scene().createObject("Thing");
      thing.setTag(c.tag);
      // Far above him, so that the only contact is the one passed by hand below.
      thing.setPosition({0, 3, 0});
      auto& collider = thing.addComponent<BoxCollider2D>();
      k.movement().OnTriggerEnter2D(collider);
      EXPECT_EQ(k.movement().walkRight, c.turns && !ownDontTouch)
          << c.tag << (ownDontTouch ? ", his front tagged DontTouch: he never turns" : "");
    }
  }
}

TEST(Knight, TwoKnightsWalkThroughEachOther) {
  TestRoom room = hall();
  room.place("Knight", {-2, -3.4f}).name("Eastward").set("walkRight", true);
  room.place("KnightRed", {2, -3.4f}).name("Westward");
  KnightRoom k(room);
  // They start at -2 and 2, meet near 0 and end near 2.5 and -2.5. The walls at 9 and -9 are out
  // of reach, so a change of direction could only come from their meeting.
  k.h.frames(300);  // 250 steps: 4.5 units each
  EXPECT_GT(k.knight("Eastward")->position().x, 2.0f);
  EXPECT_LT(k.knight("Westward")->position().x, -2.0f);
  EXPECT_TRUE(k.movement("Eastward").walkRight);
  EXPECT_FALSE(k.movement("Westward").walkRight);
  EXPECT_NEAR(k.knight("Eastward")->position().y, -3.4f, 0.05f) << "still on the floor";
}

TEST(Knight, ARedKnightHigherThanThePrincePassesHiddenWalls) {
  struct Case {
    const char* why;
    const char* prefab;
    float above;  // how much higher than the prince the knight stands
    bool passes;
  } cases[] = {{"a red knight 0.3 above the prince", "KnightRed", 0.3f, true},
               {"a red knight 0.1 above", "KnightRed", 0.1f, false},
               {"an ordinary knight 0.3 above", "Knight", 0.3f, false}};
  for (const Case& c : cases) {
    TestRoom room = hall();
    // The dais lifts the knight by exactly `above` while the prince stays on the floor. It reaches
    // left to x -3, so a knight who passes the wall, ending near -0.6, is still on it and keeps
    // his height.
    room.solid("Dais", -3, 9, -4, -4 + c.above);
    room.place("HiddenWall", {0.5f, -2}).size(1, 3);
    room.place(c.prefab, {3, -3.4f + c.above}).name("Knight");
    KnightRoom k(room);
    k.h.frames(240);  // 200 steps: 3.6 units, enough to pass the wall at x 0..1
    EXPECT_EQ(k.knight()->position().x < 0.0f, c.passes) << c.why << ": at " << k.knight()->position().x;
    // One who is stopped has turned and walks right, so the direction must agree with the
    // position.
    EXPECT_EQ(!k.movement().walkRight, c.passes) << c.why;
  }
}

TEST(Knight, DiesOnWhatKillsKnightsAndNotOnOtherThings) {
  struct Case {
    const char* tag;
    bool dies;
  } cases[] = {{"Rock", true},   {"ElevatorEdge", true}, {"Water", true},     {"KillArea", true},
               {"Fire", false},  {"HiddenWall", false},  {"Untagged", false}, {"Knight", false}};
  for (const Case& c : cases) {
    TestRoom room = hall();
    room.place("Knight", {0, -3.4f});
    KnightRoom k(room);
    auto& thing = k.h.scene().createObject("Thing");
    thing.setTag(c.tag);
    thing.setPosition({0, -3, 0});
    // A trigger, so it touches him without pushing him. It overlaps him where he stands, and here
    // the contact comes from physics and not from a call. Fire, deadly to the prince, leaves a
    // knight alive.
    thing.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.4f, 0.4f}, .isTrigger = true});
    k.h.frames(3);
    EXPECT_EQ(k.main().IsDying, c.dies) << c.tag;
  }
}

TEST(Knight, ADyingKnightBringsAHundredOnItsSixtiethStepAndGoesForGoodOnItsHundredTwentieth) {
  TestRoom room = hall();
  room.place("Knight", {4, -3.4f});
  room.place("Water", {4, -3.5f}).name("Puddle").size(1, 1);
  KnightRoom k(room);
  KnightProbe probe(*k.knight());
  ASSERT_GT(k.until([&] { return k.main().IsDying; }), 0);
  // One more frame, so that the knight's scripts can act on the flag that the contact has only
  // just set.
  k.h.frame();
  // Once dying: no more falling nor touching anything, and standing still.
  for (BoxCollider2D* c : k.knight()->getComponentsInChildren<BoxCollider2D>()) EXPECT_FALSE(c->enabled());
  EXPECT_EQ(k.knight()->getComponent<Rigidbody2D>()->gravityScale(), 0.0f);
  EXPECT_EQ(k.main().speed, 0.0f);
  EXPECT_TRUE(k.animator().GetBool("Death"));
  EXPECT_FALSE(k.animator().GetBool("WalkLeft"));
  const Vec3 where = k.knight()->position();

  // The loop ends with the step that brings the counter to 0. Checking before every frame proves
  // that no part of the hundred, nor its animation, comes early.
  while (probe.ShowScoreCounter() > 0) {
    EXPECT_EQ(Statics.Score, 0);
    EXPECT_FALSE(k.animator().GetBool("ShowScore"));
    k.h.frame();
  }
  EXPECT_EQ(Statics.Score, 100);
  EXPECT_TRUE(k.animator().GetBool("ShowScore"));
  EXPECT_EQ(probe.DyingCounter(), 60) << "both counters count the same dying steps";
  EXPECT_EQ(k.knight()->position(), where);

  while (probe.DyingCounter() > 1) k.h.frame();
  // With one step still to go he is not yet on record, so a player who leaves now has not removed
  // him for good.
  EXPECT_TRUE(Statics.DeletedObjectsNames->empty());
  // Some frames hold no physics step, so the last count may not fall in the very next frame; three
  // are enough.
  ASSERT_GT(k.until([&] { return k.knight() == nullptr; }, 3), 0);
  EXPECT_EQ(Statics.Score, 100) << "the hundred only once";
  ASSERT_EQ(Statics.DeletedObjectsNames->size(), 1u);
  EXPECT_EQ(Statics.DeletedObjectsNames->front(), "005Knight");

  // Entering the room again: the record keeps him away.
  SceneHarness again({{"005", room.builder()}}, "005");
  // This is a bare SceneHarness because KnightRoom would reset Statics, and with it the record
  // that has to keep him away.
  again.frame();
  EXPECT_EQ(again.scene().find("Knight"), nullptr);
}

TEST(Knight, ItsCountersPauseWhileTheWorldIsFrozen) {
  TestRoom room = hall();
  room.place("Knight", {4, -3.4f});
  KnightRoom k(room);
  KnightProbe probe(*k.knight());
  // Set directly, without anything that kills, so both counters start from their full 60 and 120.
  k.main().IsDying = true;
  k.h.frames(12);  // ten dying steps
  EXPECT_EQ(probe.ShowScoreCounter(), 50);
  EXPECT_EQ(probe.DyingCounter(), 110);
  Statics.stopMovement = true;
  // These are 100 steps, twice what the score still needed, so a counter that ran on while frozen
  // would have reached 0.
  k.h.frames(120);
  EXPECT_EQ(probe.ShowScoreCounter(), 50);
  EXPECT_EQ(probe.DyingCounter(), 110);
  EXPECT_EQ(Statics.Score, 0);
  Statics.stopMovement = false;
  k.h.frames(60);  // fifty more steps: the score comes at the sixtieth
  EXPECT_EQ(probe.ShowScoreCounter(), 0);
  EXPECT_EQ(Statics.Score, 100);
}

TEST(Knight, AFrozenKnightStandsStill) {
  TestRoom room = hall();
  room.place("Knight", {4, -3.4f});
  KnightRoom k(room);
  Statics.stopMovement = true;
  const float x = k.knight()->position().x;
  k.h.frames(60);
  // Compared exactly: even one step would show, and unfrozen he would have gone 0.9.
  EXPECT_EQ(k.knight()->position().x, x);
}

TEST(Knight, TheMarchSoundsWhileHeWalksAndTheDeathSoundOnce) {
  TestRoom room = hall();
  room.place("Knight", {4, -3.4f});
  KnightRoom k(room);
  AudioSource& march = *k.knight()->getComponent<AudioSource>();
  AudioSource& death = *k.knight()->findChild("DeathTrigger")->getComponent<AudioSource>();
  k.h.frame();
  EXPECT_TRUE(march.isPlaying());
  Statics.stopMovement = true;
  // A single frame is enough after each change, because the march follows the freeze and the sound
  // setting from frame to frame and starts again by itself.
  k.h.frame();
  EXPECT_FALSE(march.isPlaying()) << "frozen";
  Statics.stopMovement = false;
  Statics.Sound = false;
  k.h.frame();
  EXPECT_FALSE(march.isPlaying()) << "sound off";
  Statics.Sound = true;
  k.h.frame();
  ASSERT_TRUE(march.isPlaying());
  k.main().IsDying = true;
  k.h.frames(3);
  EXPECT_FALSE(march.isPlaying()) << "a dying knight marches no more";
  EXPECT_TRUE(death.isPlaying());
  // Stopped by hand so that a second start would be noticed. The 30 frames are only 25 of his 120
  // dying steps, so the knight and this reference to his sound still exist afterwards.
  death.Stop();
  k.h.frames(30);
  EXPECT_FALSE(death.isPlaying()) << "the death sound plays once";
}

TEST(Knight, WithSoundOffADyingKnightIsSilent) {
  TestRoom room = hall();
  room.place("Knight", {4, -3.4f});
  KnightRoom k(room);
  // Switched off before he starts to die, so that the moment at which the death sound would begin
  // passes in silence.
  Statics.Sound = false;
  k.main().IsDying = true;
  k.h.frames(10);
  EXPECT_FALSE(k.knight()->findChild("DeathTrigger")->getComponent<AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace orv
