// The prince's death triggers: the whole death-flag protocol as a table, the flame made kinematic,
// immortal prince against knights, water in and out, the immortality ray, and the sounds.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/SceneHarness.h"
#include "support/TestRoom.h"
#include "actors/KnightMainScript.h"
#include "actors/PlayerDeathByElevatorScript.h"
#include "actors/PlayerDeathByGuardsScript.h"
#include "actors/PlayerDeathByRocksScript.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/Statics.h"

namespace orv {
namespace {

using test::TestRoom;
using test::SceneHarness;

// Water and Exit stand in none of the three writers' tag sets below, so they check that a touch
// alone does not kill.
const std::vector<std::string> kTags = {"Knight", "KnightRed", "KillArea", "Plant", "Elec",  "Fire",
                                        "Rock",   "ElevatorEdge", "Untagged", "Water", "Exit"};

/// The prince in a room with one collider of every tag, far from him, and a knight of each kind.
struct TriggerRoom {
  // The blocks hang in a row at y 3, well above the prince at y -3.4, so physics brings about no
  // contact with them. The tests call the trigger methods themselves and choose the collider they
  // pass.
  SceneHarness h{[] {
    TestRoom room;
    room.solid("Floor", -9, 9, -5, -4);
    float x = -8;
    for (const std::string& tag : kTags) {
      room.solid("Other" + tag, x, x + 0.5f, 3, 3.5f, tag);
      x += 1;
    }
    room.place("Knight", {5, 0});
    room.place("KnightRed", {7, 0});
    return room.builder();
  }()};

  // The room is already built when this body runs. The reset comes first so that it cannot wipe
  // the position, and the position is written before the first frame, in which the scene's scripts
  // start to run.
  TriggerRoom() {
    ResetStaticsToStartUp();
    Statics.CurrentPlayerPosition = {-7, -3.4f, 0};
    h.frame();
  }
  GameObject& object(const std::string& name) { return *h.scene().find(name); }
  // For the two knight tags this gives the collider of a real knight instead of the plain block,
  // since the trigger must find the knight behind it in order to make him die.
  BoxCollider2D& tagged(const std::string& tag) {
    if (tag == "Knight") return *object("Knight").findChild("KillCollider")->getComponent<BoxCollider2D>();
    if (tag == "KnightRed") return *object("KnightRed").findChild("KillCollider")->getComponent<BoxCollider2D>();
    return *object("Other" + tag).getComponent<BoxCollider2D>();
  }
  template <class B>
  B& trigger(const char* child) {
    return *object("Player").findChild(child)->getComponent<B>();
  }
  AudioSource& sourceOf(const char* child) { return *object("Player").findChild(child)->getComponent<AudioSource>(); }
};

// The protocol, as the game writes it down: who kills on which tags, and what else must hold.
struct Writer {
  const char* name;
  std::set<std::string> tags;
  // The trigger kills only while Statics.IsGrounded holds.
  bool needsGrounded;
  // The trigger leaves everything alone while Statics.Dying is already set.
  bool needsNotDying;
};
// Neither condition applies here, so this trigger writes its cause even when the prince is already
// dying. That is how two causes can be set in one frame.
const Writer kGuards{"guards trigger, enter", {"Knight", "KillArea", "Plant", "KnightRed", "Elec", "Fire"}, false, false};
const Writer kRocks{"rock crush trigger, stay", {"Rock"}, true, true};
// Rock is in this set as well as in that of the rock trigger, but here it kills in the air too.
const Writer kElevator{"elevator crush trigger, stay", {"ElevatorEdge", "Rock", "Untagged"}, false, true};

// The writer is recognised by its address, so pass one of the three constants and not a copy. For
// a tag that does not kill, the answer has no effect, because the caller also asks whether there
// was a kill.
bool* causeOf(const Writer& w, const std::string& tag) {
  if (&w == &kGuards && tag == "Elec") return &Statics.IsElecDeath;
  if (&w == &kGuards && tag == "Fire") return &Statics.IsFireDeath;
  return &Statics.IsNormalDeath;
}

// Three writers, eleven tags and three yes-or-no conditions make 264 cases, each in a room of its
// own, so no flag can leak from one case into the next.
TEST(DeathProtocol, EveryTagImmortalOrNotGroundedOrNotAlreadyDying) {
  for (const Writer* w : {&kGuards, &kRocks, &kElevator}) {
    for (const std::string& tag : kTags) {
      for (const bool immortal : {false, true}) {
        for (const bool grounded : {true, false}) {
          for (const bool dying : {false, true}) {
            SCOPED_TRACE(std::string(w->name) + ", tag " + tag + (immortal ? ", immortal" : "") +
                         (grounded ? ", grounded" : ", in the air") + (dying ? ", already dying" : ""));
            TriggerRoom room;
            // The flags are set after the room is made, because its constructor resets Statics.
            Statics.stopMovement = false;
            Statics.IsImmortal = immortal;
            Statics.IsGrounded = grounded;
            Statics.Dying = dying;
            BoxCollider2D& other = room.tagged(tag);
            if (w == &kGuards) room.trigger<PlayerDeathByGuardsScript>("GuardsTrigger").OnTriggerEnter2D(other);
            if (w == &kRocks) room.trigger<PlayerDeathByRocksScript>("RocksCrushTrigger").OnTriggerStay2D(other);
            if (w == &kElevator) room.trigger<PlayerDeathByElevatorScript>("ElevatorCrushTrigger").OnTriggerStay2D(other);

            // For example, a rock on a mortal prince in the air fails on needsGrounded and does
            // not kill, while fire on one already dying does, because the guards trigger asks for
            // neither condition.
            const bool kills = w->tags.contains(tag) && !immortal && (grounded || !w->needsGrounded) &&
                               (!dying || !w->needsNotDying);
            EXPECT_EQ(Statics.Dying, kills || dying);
            // A kill sets exactly one cause and any other case sets none, even when Dying was
            // already true. IsWaterDeath is in the list to show that none of the three triggers
            // writes it.
            for (bool* cause : {&Statics.IsNormalDeath, &Statics.IsWaterDeath, &Statics.IsFireDeath, &Statics.IsElecDeath})
              EXPECT_EQ(*cause, kills && cause == causeOf(*w, tag));
            EXPECT_EQ(Statics.IsImmortal, immortal);  // only the ray and the prince's countdown touch it
            // Immortality turns the contact round: the knight dies instead of the prince. Only the
            // guards trigger does this; the two crush triggers leave him alive.
            const bool knightDies = w == &kGuards && immortal && (tag == "Knight" || tag == "KnightRed");
            if (tag == "Knight" || tag == "KnightRed") {
              EXPECT_EQ(room.object(tag).getComponent<KnightMainScript>()->IsDying, knightDies);
            }
          }
        }
      }
    }
  }
}

TEST(DeathProtocol, FireStopsTheFlameWhereItIs) {
  for (const bool immortal : {false, true}) {
    TriggerRoom room;
    auto& flame = room.h.scene().createObject("Flame");
    flame.setTag("Fire");
    flame.setPosition({0, 2, 0});
    // The body must not be kinematic to begin with, which the immortal pass confirms; so in the
    // other pass it is the trigger that stopped it. Without gravity it also has no fall of its
    // own.
    auto& body = flame.addComponent<Rigidbody2D>(RigidbodyDef{.gravityScale = 0.0f});
    auto& collider = flame.addComponent<BoxCollider2D>(BoxColliderDef{.isTrigger = true});
    Statics.IsImmortal = immortal;
    room.trigger<PlayerDeathByGuardsScript>("GuardsTrigger").OnTriggerEnter2D(collider);
    EXPECT_EQ(body.isKinematic(), !immortal) << (immortal ? "an immortal prince leaves the flame alone" : "burnt");
    EXPECT_EQ(Statics.IsFireDeath, !immortal);
  }
}

TEST(DeathProtocol, TheTriggersSoundOnlyWithSoundOnAndTheWorldMoving) {
  struct Case {
    const char* why;
    bool sound, frozen, plays;
  } cases[] = {{"sound on, world moving", true, false, true},
               {"sound off", false, false, false},
               {"world frozen", true, true, false}};
  for (const Case& c : cases) {
    TriggerRoom room;
    Statics.Sound = c.sound;
    Statics.stopMovement = c.frozen;
    // Only the rock trigger needs this: in the air it would write nothing and stay silent in every
    // case.
    Statics.IsGrounded = true;
    room.trigger<PlayerDeathByGuardsScript>("GuardsTrigger").OnTriggerEnter2D(room.tagged("Knight"));
    Statics.Dying = false;  // the crush triggers wait for a death to be taken over
    room.trigger<PlayerDeathByRocksScript>("RocksCrushTrigger").OnTriggerStay2D(room.tagged("Rock"));
    Statics.Dying = false;
    room.trigger<PlayerDeathByElevatorScript>("ElevatorCrushTrigger").OnTriggerStay2D(room.tagged("Untagged"));
    // Dying was cleared just before the last call, so this shows that the elevator trigger wrote
    // it even when silent or frozen.
    EXPECT_TRUE(Statics.Dying) << c.why << ": the flags are written all the same";
    EXPECT_EQ(room.sourceOf("GuardsTrigger").isPlaying(), c.plays) << c.why;
    EXPECT_EQ(room.sourceOf("RocksCrushTrigger").isPlaying(), c.plays) << c.why;
    EXPECT_EQ(room.sourceOf("ElevatorCrushTrigger").isPlaying(), c.plays) << c.why;
    if (c.plays) {
      EXPECT_EQ(room.sourceOf("GuardsTrigger").clip()->path, "Sounds/NormalDeath");
    }
  }
}

TEST(DeathProtocol, AKnightAndElectricityInOneFrameLeaveBothCausesSet) {
  TriggerRoom room;
  Statics.stopMovement = false;
  auto& guards = room.trigger<PlayerDeathByGuardsScript>("GuardsTrigger");
  // The second call finds the prince already dying and still adds its cause. Neither call clears
  // what the other wrote, so code that reads the causes must expect more than one.
  guards.OnTriggerEnter2D(room.tagged("Elec"));
  guards.OnTriggerEnter2D(room.tagged("Knight"));
  EXPECT_TRUE(Statics.IsElecDeath);
  EXPECT_TRUE(Statics.IsNormalDeath);
  // The first sound goes on; the second does not cut it short.
  EXPECT_EQ(room.sourceOf("GuardsTrigger").clip()->path, "Sounds/NormalDeath");
}

TEST(BodyInWater, EveryEntryAndExitAsksForNewSpeedsAndOnlyTheFirstEntrySplashes) {
  TriggerRoom room;
  Statics.stopMovement = false;
  auto& guards = room.trigger<PlayerDeathByGuardsScript>("GuardsTrigger");
  AudioSource& source = room.sourceOf("GuardsTrigger");
  guards.OnTriggerEnter2D(room.tagged("Water"));
  EXPECT_TRUE(Statics.isInWater);
  EXPECT_TRUE(Statics.ChangeSpeed);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip()->path, "Sounds/EnterWaterByLegs");
  // Stopped by hand so that isPlaying() can be true again only through a new splash. ChangeSpeed
  // is cleared before each call for the same reason.
  source.Stop();
  Statics.ChangeSpeed = false;
  guards.OnTriggerEnter2D(room.tagged("Water"));  // a second, overlapping area
  EXPECT_TRUE(Statics.ChangeSpeed);
  EXPECT_FALSE(source.isPlaying()) << "already in water: no splash";
  Statics.ChangeSpeed = false;
  // Two entries and one exit: isInWater is a plain flag and not a count, so the first exit clears
  // it.
  guards.OnTriggerExit2D(room.tagged("Water"));
  EXPECT_FALSE(Statics.isInWater) << "single events: leaving one area is leaving the water";
  EXPECT_TRUE(Statics.ChangeSpeed);
  Statics.IsImmortal = true;
  Statics.ChangeSpeed = false;
  guards.OnTriggerEnter2D(room.tagged("Water"));
  EXPECT_TRUE(Statics.ChangeSpeed) << "water changes an immortal prince's speed too";
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Here nothing is called by hand: the fall, the contact and the grounded state must all come from
// the running scene.
TEST(CrushDeath, ARockFallingOnTheHeadOfAStandingPrinceKillsHim) {
  ResetStaticsToStartUp();
  Statics.CurrentPlayerPosition = {-7, -3.4f, 0};
  test::TestRoom room;
  room.solid("Floor", -9, 9, -5, -4);
  room.place("Rock", {-7, 3});
  test::SceneHarness h(room);
  h.frame();
  Statics.stopMovement = false;
  // The loop ends with the frame in which the death is written, so the checks see the flags and
  // the sound as that frame left them. 120 frames is the limit if the rock never kills.
  for (int i = 0; i < 120 && !Statics.Dying; ++i) h.frame();
  EXPECT_TRUE(Statics.Dying);
  EXPECT_TRUE(Statics.IsNormalDeath);
  // The elevator trigger also kills on a rock and sets the same cause, so only the sound tells
  // that the rock trigger took part.
  EXPECT_TRUE(h.scene().find("Player")->findChild("RocksCrushTrigger")->getComponent<AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace orv
