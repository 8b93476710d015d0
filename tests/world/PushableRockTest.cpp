// The pushable rock's freeze-flag protocol: its side triggers' stay, enter and leave handlers,
// its fall test and its sounds, each called directly on the shipped Rock prefab.

#include <gtest/gtest.h>

#include "world/WorldTestRoom.h"

namespace orv {
namespace {

using test::WorldRoom;

// Constraint masks, each an or of the freeze bits x = 1, y = 2 and rotation = 4. Rotation is in
// all four, so comparing the whole mask also catches a handler that lets the rock tip over.
// Holding the rock sideways sets the x bit: 4 becomes 5, and 6 becomes 7.
constexpr int kFree = FreezeRotation;                                        // 4
constexpr int kHeld = FreezePositionX | FreezeRotation;                      // 5
constexpr int kStanding = FreezePositionY | FreezeRotation;                  // 6
constexpr int kAll = FreezePositionX | FreezePositionY | FreezeRotation;     // 7

test::TestRoom rockRoom() {
  test::TestRoom room = test::bareRoom();
  room.solid("Floor", -9, 9, -1, 0);
  test::place(room, "Rock", {0, 0.5f}, "Rock");
  room.then([](Scene& s) {
    for (const char* tag : {"Player", "RockLeftCollider", "RockRightCollider", "ElevatorBar", "Untagged"})
      test::standIn(s, tag);
  });
  return room;
}

// Gives the tests references into the live scene, so that they can set the rock's state, call one
// handler and read the result without running frames in between.
struct RockRoom : WorldRoom {
  RockRoom() : WorldRoom(rockRoom()) {}
  RockScript& rock() { return script<RockScript>("Rock"); }
  Rigidbody2D& body() { return *object("Rock").getComponent<Rigidbody2D>(); }
  // Both side triggers run the same script and differ only in the child they sit on, so the
  // prefab's child names matter here.
  BoxRLColliderScript& side(bool right) {
    return *object("Rock").findChild(right ? "RightCollider" : "LeftCollider")->getComponent<BoxRLColliderScript>();
  }
  BoxCollider2D& other(const std::string& tag) { return *object("StandIn" + tag).getComponent<BoxCollider2D>(); }
};

// Everything defaults to false, so a case names just the flags that are set, and {} means a rock
// that nothing touches. The cases use designated initializers, which must follow the order of
// declaration; reordering these fields breaks them.
struct Flags {
  bool freezright = false, freezleft = false, AllowMovingRight = false, AllowMovingLeft = false;
  bool playerJumpFreez = false, isOnTreadmill = false, IsFalling = false;
};

// Writes all the flags, including the false ones, so that nothing left by the prefab or the room's
// start leaks into a case. A flag added to Flags has to be added here and in expectFlags too.
void setFlags(RockScript& r, const Flags& f) {
  r.freezright = f.freezright;
  r.freezleft = f.freezleft;
  r.AllowMovingRight = f.AllowMovingRight;
  r.AllowMovingLeft = f.AllowMovingLeft;
  r.playerJumpFreez = f.playerJumpFreez;
  r.isOnTreadmill = f.isOnTreadmill;
  r.IsFalling = f.IsFalling;
}

// Compares the untouched flags as well, so a handler that sets the right flag but also disturbs
// another one fails.
void expectFlags(const RockScript& r, const Flags& f, const char* why) {
  EXPECT_EQ(r.freezright, f.freezright) << why;
  EXPECT_EQ(r.freezleft, f.freezleft) << why;
  EXPECT_EQ(r.AllowMovingRight, f.AllowMovingRight) << why;
  EXPECT_EQ(r.AllowMovingLeft, f.AllowMovingLeft) << why;
  EXPECT_EQ(r.playerJumpFreez, f.playerJumpFreez) << why;
  EXPECT_EQ(r.isOnTreadmill, f.isOnTreadmill) << why;
  EXPECT_EQ(r.IsFalling, f.IsFalling) << why;
}

// One call of the stay handler. The Flags are the script's own state, while flagsBefore and
// flagsAfter are the body's constraint masks; the handler has to bring both into line.
struct StayCase {
  const char* why;
  bool rightSide;  // the trigger touched
  const char* tag;
  bool grounded;
  Flags before;
  int flagsBefore;
  Flags after;
  int flagsAfter;
};

// A neighbour blocks a side only when its facing side meets the trigger, and a push needs a
// grounded prince, no block ahead and no fall. For a grounded prince at the left of a held rock,
// AllowMovingRight comes on and the mask goes from 5 to 4. With freezright already set, the same
// touch changes nothing.
TEST(PushableRock, WhatATouchOnASideDoes) {
  const StayCase cases[] = {
      {"a rock's left side at the right trigger blocks the right", true, "RockLeftCollider", true, {}, kFree,
       {.freezright = true}, kHeld},
      {"an elevator bar at the right trigger blocks the right", true, "ElevatorBar", true, {}, kFree,
       {.freezright = true}, kHeld},
      {"an elevator bar at the left trigger blocks the left", false, "ElevatorBar", true, {}, kFree,
       {.freezleft = true}, kHeld},
      {"a rock's right side at the left trigger blocks the left", false, "RockRightCollider", true, {}, kFree,
       {.freezleft = true}, kHeld},
      {"a rock's right side at the right trigger is no neighbour", true, "RockRightCollider", true, {}, kFree, {},
       kFree},
      {"no block on the right while the prince pushes it left", true, "RockLeftCollider", true,
       {.AllowMovingLeft = true}, kFree, {.AllowMovingLeft = true}, kFree},
      {"an untagged wall blocks nothing", true, "Untagged", true, {}, kHeld, {}, kHeld},
      {"a prince on the ground at the left may push it right", false, "Player", true, {}, kHeld,
       {.AllowMovingRight = true}, kFree},
      {"a prince on the ground at the right may push it left", true, "Player", true, {}, kHeld,
       {.AllowMovingLeft = true}, kFree},
      {"blocked on the right: no push from the left", false, "Player", true, {.freezright = true}, kHeld,
       {.freezright = true}, kHeld},
      {"blocked on the right it can still go left", true, "Player", true, {.freezright = true}, kHeld,
       {.freezright = true, .AllowMovingLeft = true}, kFree},
      {"blocked on the left it can still go right", false, "Player", true, {.freezleft = true}, kHeld,
       {.freezleft = true, .AllowMovingRight = true}, kFree},
      {"a falling rock is held and not pushed", false, "Player", true, {.IsFalling = true}, kFree,
       {.IsFalling = true}, kHeld},
      {"a prince in the air holds it", false, "Player", false, {}, kFree,
       {.AllowMovingRight = true, .playerJumpFreez = true}, kHeld},
      {"a prince in the air holds a rock standing on an electric floor in all three", false, "Player", false, {},
       kStanding, {.AllowMovingRight = true, .playerJumpFreez = true}, kAll},
      {"on a treadmill a prince in the air does not hold it", false, "Player", false, {.isOnTreadmill = true}, kHeld,
       {.AllowMovingRight = true, .isOnTreadmill = true}, kFree},
      {"on a treadmill a blocked rock stays held", true, "Player", false,
       {.freezright = true, .isOnTreadmill = true}, kHeld, {.freezright = true, .AllowMovingLeft = true,
       .isOnTreadmill = true}, kFree},
  };
  for (const StayCase& c : cases) {
    // A fresh room for each case, since the handlers change the rock in place. IsGrounded is
    // shared by the whole program and must be set after the room is built and before the handler
    // reads it.
    RockRoom room;
    Statics.IsGrounded = c.grounded;
    setFlags(room.rock(), c.before);
    room.body().setConstraints(c.flagsBefore);
    room.side(c.rightSide).OnTriggerStay2D(room.other(c.tag));
    expectFlags(room.rock(), c.after, c.why);
    EXPECT_EQ(room.body().constraints(), c.flagsAfter) << c.why;
  }
}

// Has no side and no grounded field: all these cases go through the left trigger, and what is
// cleared follows from the tag of what left.
struct LeaveCase {
  const char* why;
  const char* tag;
  Flags before;
  int flagsBefore;
  Flags after;
  int flagsAfter;
};

// Leaving first clears the flags that belong to the tag, then frees x only if no remaining flag
// holds the rock. With both sides blocked, a rock's right side leaving clears freezleft, but
// freezright keeps the mask at 5. The y bit is left alone: 7 becomes 6, not 4.
TEST(PushableRock, WhatLeavingASideDoes) {
  const LeaveCase cases[] = {
      {"an elevator bar leaving clears both blocks", "ElevatorBar", {.freezright = true, .freezleft = true}, kHeld,
       {}, kFree},
      {"a rock's right side leaving clears the left block only", "RockRightCollider",
       {.freezright = true, .freezleft = true}, kHeld, {.freezright = true}, kHeld},
      {"a rock's left side leaving clears the right block", "RockLeftCollider", {.freezright = true}, kHeld, {},
       kFree},
      {"the prince leaving ends the push and the hold", "Player",
       {.AllowMovingRight = true, .AllowMovingLeft = true, .playerJumpFreez = true}, kHeld, {}, kFree},
      {"the prince leaving a falling rock leaves it held", "Player", {.AllowMovingRight = true, .IsFalling = true},
       kHeld, {.IsFalling = true}, kHeld},
      {"anything leaving frees a rock that nothing holds", "Untagged", {}, kHeld, {}, kFree},
      {"anything leaving keeps the vertical freeze", "Untagged", {}, kAll, {}, kStanding},
  };
  for (const LeaveCase& c : cases) {
    RockRoom room;
    setFlags(room.rock(), c.before);
    room.body().setConstraints(c.flagsBefore);
    room.side(false).OnTriggerExit2D(room.other(c.tag));
    expectFlags(room.rock(), c.after, c.why);
    EXPECT_EQ(room.body().constraints(), c.flagsAfter) << c.why;
  }
}

// A prince who comes at the rock flying puts it back every step to where it was the step before
// his touch; one who walked up to it and then jumps only holds it.
TEST(PushableRock, AnAirborneTouchPutsTheRockBackAWalkThenJumpOnlyHoldsIt) {
  // The two passes differ only in whether the prince is grounded at the moment of entering; in
  // both he is in the air for all the stay calls.
  for (const bool enteredInTheAir : {true, false}) {
    SCOPED_TRACE(enteredInTheAir ? "entered in the air" : "walked up, then jumped");
    RockRoom room;
    BoxRLColliderScript& left = room.side(false);
    Statics.IsGrounded = !enteredInTheAir;
    // One step before the touch, so that the trigger has met the rock at its old place before the
    // prince enters.
    left.FixedUpdate();
    left.OnTriggerEnter2D(room.other("Player"));
    Statics.IsGrounded = false;
    const Vec3 before = room.object("Rock").position();
    // Each round keeps the order of a physics step: fixed update, movement, trigger callback. The
    // shove sets the position directly, so the frozen x does not stop it and only the script can
    // undo it.
    for (int step = 0; step < 3; ++step) {
      left.FixedUpdate();
      room.object("Rock").setPosition(room.object("Rock").position() + Vec3{0.06f, 0, 0});  // shoved
      left.OnTriggerStay2D(room.other("Player"));
      EXPECT_EQ(room.body().constraints(), kHeld);
      EXPECT_TRUE(room.rock().playerJumpFreez);
    }
    const float x = room.object("Rock").position().x;
    if (enteredInTheAir) {
      EXPECT_FLOAT_EQ(x, before.x) << "put back each step";
    } else {
      // Three shoves of 0.06 add up to 0.18; the small tolerance covers the rounding of the sums.
      EXPECT_NEAR(x, before.x + 0.18f, 1e-5f) << "held but not put back";
    }
    // Landing ends it: the next shove is not undone.
    Statics.IsGrounded = true;
    left.FixedUpdate();
    EXPECT_FALSE(BoxRLColliderScriptProbe(left).touchedwhileflying());
  }
}

// Another collider enters after the prince, and his leaving must still end the airborne touch.
TEST(PushableRock, LeavingEndsTheTouchInTheAir) {
  RockRoom room;
  BoxRLColliderScript& left = room.side(false);
  Statics.IsGrounded = false;
  left.OnTriggerEnter2D(room.other("Player"));
  ASSERT_TRUE(BoxRLColliderScriptProbe(left).touchedwhileflying());
  left.OnTriggerEnter2D(room.other("Untagged"));
  left.OnTriggerExit2D(room.other("Player"));
  EXPECT_FALSE(BoxRLColliderScriptProbe(left).touchedwhileflying());
}

struct FallCase {
  const char* why;
  bool fallingBefore;
  float vy;
  bool fallingAfter;
};

// Starting and ending a fall use different limits, so a rock does not flicker between the two
// states: below -0.1 starts it, and only zero ends it. The first case works because -0.1f is about
// -0.1000000015 when compared in double precision.
TEST(PushableRock, FallsFromBelowMinusOneTenthUntilItsSpeedIsExactlyZero) {
  const FallCase cases[] = {
      {"-0.1 in single precision lies below -0.1", false, -0.1f, true},
      {"a little slower is no fall", false, -0.099f, false},
      {"standing still", false, 0.0f, false},
      {"a fall goes on while it moves the least bit", true, -0.0001f, true},
      {"a fall goes on even while it rises", true, 0.5f, true},
      {"a fall ends at exactly zero", true, 0.0f, false},
      {"minus zero is zero", true, -0.0f, false},
  };
  for (const FallCase& c : cases) {
    RockRoom room;
    room.rock().IsFalling = c.fallingBefore;
    // The script's update is called directly, with no physics step in between, so it reads exactly
    // this speed and gravity cannot change it first.
    room.body().setVelocity({0, c.vy});
    room.rock().FixedUpdate();
    EXPECT_EQ(room.rock().IsFalling, c.fallingAfter) << c.why;
  }
}

// The scale of 2 is there only to differ from 0.5: it shows that a frozen step leaves the value
// alone and that the next moving step writes it again.
TEST(PushableRock, GravityIsHalfUnlessTheWorldIsFrozen) {
  RockRoom room;
  room.body().setGravityScale(2.0f);
  Statics.stopMovement = true;
  room.rock().FixedUpdate();
  EXPECT_EQ(room.body().gravityScale(), 2.0f);
  Statics.stopMovement = false;
  room.rock().FixedUpdate();
  EXPECT_EQ(room.body().gravityScale(), 0.5f);
}

// Slide and fall share one source, so the order of these steps matters: each one starts from the
// clip and flags that the last one left.
TEST(PushableRock, SlidesAndFallsAreHeardOnItsOneSource) {
  RockRoom room;
  AudioSource& source = *room.object("Rock").getComponent<AudioSource>();
  // The script hears a slide as a change of position between two fixed updates, so a shove counts
  // once, in the next update.
  auto shove = [&] { room.object("Rock").setPosition(room.object("Rock").position() + Vec3{0.05f, 0, 0}); };
  room.rock().FixedUpdate();
  ASSERT_FALSE(source.isPlaying());

  shove();
  room.rock().FixedUpdate();
  ASSERT_TRUE(source.isPlaying()) << "a slide starts";
  EXPECT_EQ(source.clip()->path, "Sounds/RockMove");

  room.rock().IsFalling = true;  // a fall noticed while the slide still plays waits for silence
  room.body().setVelocity({0, -1});
  room.rock().FixedUpdate();
  EXPECT_EQ(source.clip()->path, "Sounds/RockMove");
  EXPECT_FALSE(RockScriptProbe(room.rock()).falledplayed());

  // Stopping by hand stands for the slide clip running out; the waiting fall sound can then start.
  source.Stop();
  room.rock().FixedUpdate();
  EXPECT_EQ(source.clip()->path, "Sounds/RockFall");
  EXPECT_TRUE(RockScriptProbe(room.rock()).falledplayed());
  source.Stop();
  room.rock().FixedUpdate();
  EXPECT_FALSE(source.isPlaying()) << "once per fall";

  // Zero speed ends the fall. The source is started again first so that there is a sound to stop,
  // and falledplayed is cleared so that the next fall is heard.
  room.body().setVelocity({0, 0});
  source.Play();
  room.rock().FixedUpdate();
  EXPECT_FALSE(source.isPlaying()) << "landing stops the fall sound";
  EXPECT_FALSE(RockScriptProbe(room.rock()).falledplayed());

  // The first update sees the shove; the second finds the rock where it was and ends the sound.
  shove();
  room.rock().FixedUpdate();
  room.rock().FixedUpdate();
  EXPECT_FALSE(source.isPlaying()) << "standing still stops the slide";
}

// The sound setting guards stopping as well as starting, so a clip already playing is left to run
// out.
TEST(PushableRock, WithSoundOffNeitherSoundStartsAndASlideIsNotCutShort) {
  RockRoom room;
  AudioSource& source = *room.object("Rock").getComponent<AudioSource>();
  Statics.Sound = false;
  room.object("Rock").setPosition({0.3f, 0.5f, 0});
  room.rock().FixedUpdate();
  EXPECT_FALSE(source.isPlaying());
  room.rock().IsFalling = true;
  room.body().setVelocity({0, -1});
  room.rock().FixedUpdate();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(RockScriptProbe(room.rock()).falledplayed()) << "a fall not heard is still to be heard";

  room.rock().IsFalling = false;
  room.body().setVelocity({0, 0});
  // The slide clip is set and started by hand, because the script starts nothing with sound off.
  // The rock then stands still, which would end the slide if sound were on.
  source.setClip(room.h.engine.resources().clip("Sounds/RockMove"));
  source.Play();
  room.rock().FixedUpdate();
  EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace orv
