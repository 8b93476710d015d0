// Taking over a death, the death animation by cause, and the oxygen and immortality countdowns.

#include <gtest/gtest.h>

#include "PlayerTestRoom.h"
#include "support/CaseNames.h"

namespace orv {
namespace {

using test::PlayerRoom;

// Writes death causes and timers straight into the global Statics, runs frames in an unfrozen room
// and checks what the controller makes of them in the animator, the body and the oxygen display. A
// death is a request: Dying is raised together with a cause, and the next frame takes it over and
// freezes the world. Oxygen and immortality are frame counters that stand still while the world is
// frozen, so their tests switch stopMovement to tell frozen frames from counted ones.
struct CauseCase {
  const char* why;
  bool oxygen, normal, water, fire, elec;
  const char* flag;        // the death animation that plays ("" for none)
  bool fireStillSet;       // a cause not chosen stays set
};

void PrintTo(const CauseCase& c, std::ostream* os) { *os << c.why; }

class DeathCause : public ::testing::TestWithParam<CauseCase> {};

TEST_P(DeathCause, TheFirstCauseChoosesTheAnimation) {
  const CauseCase c = GetParam();
  PlayerRoom room;
  room.startUnfrozen(2);
  Statics.HasOxygen = c.oxygen;
  // Enough oxygen that it cannot run out in the single frame of the test.
  Statics.oxygenTimer = c.oxygen ? 600 : 0;
  Statics.IsNormalDeath = c.normal;
  Statics.IsWaterDeath = c.water;
  Statics.IsFireDeath = c.fire;
  Statics.IsElecDeath = c.elec;
  // Raised last, once the causes are in place, since the next frame reads them together.
  Statics.Dying = true;
  room.h.frame();
  EXPECT_TRUE(room.controller().IsDying) << c.why;
  // Taking the death over uses up the request.
  EXPECT_FALSE(Statics.Dying) << c.why;
  // Goes through all five flags, so a second animation playing as well would fail. WaterDeath and
  // DeathWater are different flags: the first is for carrying oxygen, the second for drowning. An
  // empty name matches none of them.
  for (const char* flag : {"Death", "WaterDeath", "DeathWater", "DeathFire", "DeathElec"})
    EXPECT_EQ(room.animator().GetBool(flag), std::string(flag) == c.flag) << c.why << ": " << flag;
  EXPECT_EQ(Statics.IsFireDeath, c.fireStillSet) << c.why;
}

// The mixed cases show the order: a normal death goes before fire, and carried oxygen goes before
// fire too. The cause passed over keeps its flag. With no cause he still dies, but no animation is
// chosen.
INSTANTIATE_TEST_SUITE_P(
    Causes, DeathCause,
    ::testing::Values(CauseCase{"a knight", false, true, false, false, false, "Death", false},
                      CauseCase{"drowned", false, false, true, false, false, "DeathWater", false},
                      CauseCase{"burnt", false, false, false, true, false, "DeathFire", false},
                      CauseCase{"electrocuted", false, false, false, false, true, "DeathElec", false},
                      CauseCase{"a knight and fire at once", false, true, false, true, false, "Death", true},
                      CauseCase{"carrying oxygen, whatever the cause", true, false, false, true, false, "WaterDeath", true},
                      CauseCase{"no cause at all", false, false, false, false, false, "", false}),
    test::NameByWhy{});

TEST(Dying, ADeathFreezesTheWorldAndAnotherDyingIsNotTakenOver) {
  PlayerRoom room;
  room.startUnfrozen(2);
  Statics.IsNormalDeath = true;
  Statics.Dying = true;
  room.h.frame();
  EXPECT_TRUE(Statics.stopMovement);
  EXPECT_EQ(room.body().velocity(), (Vec2{0, 0}));
  Statics.IsFireDeath = true;
  Statics.Dying = true;  // a trigger firing again during the death
  room.h.frames(10);
  // Still raised because nothing takes the request over while he is already dying.
  EXPECT_TRUE(Statics.Dying);
  EXPECT_FALSE(room.animator().GetBool("DeathFire"));
  const Vec3 at = room.position();
  room.hold(Key::Right, 20);  // no walking while dying
  EXPECT_EQ(room.position().x, at.x);
}

TEST(Oxygen, TheDisplayShowsWholeSecondsLeft) {
  // The results fit a timer that drops by one before it is shown: 1800 becomes 1799, which is 29
  // whole seconds at 60 frames each, and 60 becomes 59, shown as 00 with two digits.
  const std::pair<int, const char*> cases[] = {{1800, "29"}, {601, "10"}, {60, "00"}};
  for (const auto& [timer, shown] : cases) {
    PlayerRoom room;
    room.startUnfrozen(2);
    Statics.HasOxygen = true;
    Statics.oxygenTimer = timer;
    room.h.frame();
    auto* text = room.h.scene().find("OxygenTimer")->getComponent<TextLabel>();
    EXPECT_EQ(text->text(), shown) << timer;
    EXPECT_TRUE(text->enabled());
    EXPECT_TRUE(room.animator().GetBool("Water"));
  }
}

TEST(Oxygen, RunningOutHidesTheDisplayAndFrozenItStandsStill) {
  PlayerRoom room;
  room.startUnfrozen(2);
  Statics.HasOxygen = true;
  Statics.oxygenTimer = 3;
  Statics.stopMovement = true;
  room.h.frames(10);
  EXPECT_EQ(Statics.oxygenTimer, 3);  // frozen: no oxygen used
  Statics.stopMovement = false;
  // Three frames use up the timer of 3, and the fourth leaves room for the end to be noticed.
  room.h.frames(4);
  EXPECT_FALSE(Statics.HasOxygen);
  EXPECT_FALSE(room.h.scene().find("OxygenTimer")->getComponent<TextLabel>()->enabled());
  EXPECT_FALSE(room.animator().GetBool("Water"));
}

TEST(Immortality, APeriodRunsItsFramesUnfrozenOnly) {
  PlayerRoom room;
  room.startUnfrozen(2);
  Statics.IsImmortal = true;
  Statics.ImmortalTimer = 0;  // as after a death: the next unfrozen frame ends it and loads the timer
  room.h.frame();
  EXPECT_FALSE(Statics.IsImmortal);
  EXPECT_EQ(Statics.ImmortalTimer, 3600);
  Statics.IsImmortal = true;
  room.h.frames(100);
  EXPECT_TRUE(room.animator().GetBool("Immortal"));
  EXPECT_EQ(Statics.ImmortalTimer, 3500);
  Statics.stopMovement = true;
  room.h.frames(50);
  EXPECT_EQ(Statics.ImmortalTimer, 3500);
  Statics.stopMovement = false;
  // 3500 frames bring the timer to 0, and one more finds it there and ends the period, as the
  // first frame of this test did.
  room.h.frames(3501);
  EXPECT_FALSE(Statics.IsImmortal);
  EXPECT_FALSE(room.animator().GetBool("Immortal"));
}

}  // namespace
}  // namespace orv
