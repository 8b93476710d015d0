// The prince's motion through the real physics: the jump's push, hover and fall, landing by the
// three rays, walking off an edge, water values, the world freeze and the fall sound.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PlayerTestRoom.h"
#include "support/CaseNames.h"

namespace orv {
namespace {

using test::PlayerRoom;

struct JumpTrace {
  int pushSteps = 0;     // physics steps in which the push ran
  int hoverFrames = 0;   // frames spent hovering with zero velocity
  float topY = -100.0f;
  bool hoverHeldStill = true;
  bool landed = false;
  float landedY = 0.0f;  // where he was in the frame the ground test found the floor
  float fallGravity = 0.0f;
};

JumpTrace jumpHoldingUp(PlayerRoom& room, int holdFrames) {
  JumpTrace t;
  auto p = room.probe();
  room.h.frame({.pressed = {Key::Up}});
  int lastTimer = p.jumptimer();
  float hoverY = 0.0f;
  for (int i = 0; i < 400; ++i) {
    InputFrame in;
    if (i == holdFrames) in.released = {Key::Up};
    const int topBefore = p.toptimer();
    room.h.frame(in);
    if (p.jumptimer() < lastTimer) t.pushSteps += lastTimer - p.jumptimer();  // landing loads it again
    lastTimer = p.jumptimer();
    t.topY = std::max(t.topY, room.position().y);
    if (p.toptimer() < topBefore) {
      if (t.hoverFrames > 0 && room.position().y != hoverY) t.hoverHeldStill = false;
      hoverY = room.position().y;
      ++t.hoverFrames;
    }
    if (p.IsFalling()) t.fallGravity = room.body().gravityScale();
    if (i > 5 && p.Grounded() && !p.IsFalling() && !room.controller().AllowJump && p.jumptimer() == p.jumptimerreset()) {
      t.landed = true;
      t.landedY = room.position().y;
      break;
    }
  }
  return t;
}

TEST(Jump, AFullJumpOnLandPushesHoversAndFalls) {
  PlayerRoom room;
  room.startUnfrozen();
  const float startY = room.position().y;
  const JumpTrace t = jumpHoldingUp(room, 1000);
  EXPECT_EQ(t.pushSteps, 36);
  EXPECT_EQ(t.hoverFrames, 50);
  EXPECT_TRUE(t.hoverHeldStill);
  EXPECT_FLOAT_EQ(t.fallGravity, 0.75f);
  EXPECT_GT(t.topY - startY, 1.5f);
  ASSERT_TRUE(t.landed);
  // The rays start 0.3 below his feet, so they find the floor while his feet are still up to 0.3
  // above it; he lands there and then comes to rest on the floor, still standing.
  EXPECT_GE(t.landedY - startY, -0.02f);
  EXPECT_LT(t.landedY - startY, 0.3f);
  room.h.frames(10);
  EXPECT_NEAR(room.position().y, startY, 0.02f);
  EXPECT_TRUE(room.probe().Grounded());
  EXPECT_FALSE(room.probe().IsFalling());
  EXPECT_FALSE(room.animator().GetBool("Jump"));
}

TEST(Jump, ReleasingEarlyCutsTheRiseAtOnce) {
  PlayerRoom room;
  room.startUnfrozen();
  room.h.frame({.pressed = {Key::Up}});
  room.h.frames(20);
  ASSERT_GT(room.body().velocity().y, 0.0f);
  room.h.frame({.released = {Key::Up}});
  EXPECT_LE(room.body().velocity().y, 0.0f);
  EXPECT_FLOAT_EQ(room.body().gravityScale(), 0.75f);
  EXPECT_TRUE(room.probe().IsFalling());
  EXPECT_FALSE(room.controller().AllowJump);
  room.h.frames(120);
  EXPECT_TRUE(room.probe().Grounded());
}

TEST(Jump, WaterValuesAndLeavingWaterMidJump) {
  PlayerRoom room;
  room.startUnfrozen();
  auto p = room.probe();
  Statics.isInWater = true;
  Statics.ChangeSpeed = true;
  room.h.frame();
  EXPECT_FLOAT_EQ(p.speed(), 1.0f);
  EXPECT_FLOAT_EQ(p.gravityJump(), -0.25f);
  EXPECT_FLOAT_EQ(p.gravityFall(), 0.25f);
  EXPECT_EQ(p.jumptimer(), 72);
  EXPECT_FALSE(Statics.ChangeSpeed);  // the request is used up

  room.h.frame({.pressed = {Key::Up}});
  room.h.frames(10);
  EXPECT_FLOAT_EQ(room.body().gravityScale(), -0.25f);
  Statics.isInWater = false;
  Statics.ChangeSpeed = true;
  room.h.frame();
  EXPECT_EQ(p.jumptimer(), 16);  // leaving the water mid-jump leaves 16 push steps
  EXPECT_EQ(p.jumptimerreset(), 36);
  EXPECT_FLOAT_EQ(p.speed(), 3.0f);
  EXPECT_EQ(room.body().velocity(), (Vec2{0, 0}));
  int steps = 0;
  int last = p.jumptimer();
  for (int i = 0; i < 60; ++i) {
    room.h.frame();
    steps += last - p.jumptimer();
    last = p.jumptimer();
  }
  EXPECT_EQ(steps, 16);
}

TEST(Walking, ThreeUnitsASecondOnLand) {
  PlayerRoom room;
  room.startUnfrozen();
  const float x = room.position().x;
  room.hold(Key::Right, 61);  // held for 60 frames: 50 physics steps, give or take the one owed
  const float walked = room.position().x - x;
  EXPECT_TRUE(std::fabs(walked - 3.0f) < 1e-4f || std::fabs(walked - 3.06f) < 1e-4f || std::fabs(walked - 2.94f) < 1e-4f)
      << walked;
  EXPECT_FALSE(room.probe().Walking());
}

// The prince's body follows his object: in the frame after the object is put off the body's
// origin, the body is put where the object stood.
TEST(FollowParent, TheBodyGoesWhereThePrincesObjectWasPut) {
  const struct {
    const char* why;
    Vec3 offset;
  } cases[] = {
      {"left at the body's origin", {0, 0, 0}},
      {"put to the right", {1.5f, 0, 0}},
      {"put up and to the left", {-0.5f, 0.75f, 0}},
      {"put nearer the camera only", {0, 0, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    PlayerRoom room;
    room.startUnfrozen();
    const Vec3 before = room.position();
    GameObject& object = *room.h.scene().find("PlayerController");
    object.setPosition(before + c.offset);
    room.h.frame();
    const Vec3 after = room.position();
    EXPECT_NEAR(after.x, before.x + c.offset.x, 1e-5f);
    EXPECT_NEAR(after.y, before.y + c.offset.y, 1e-5f);
    EXPECT_NEAR(after.z, before.z + c.offset.z, 1e-5f);
  }
}

// One frame of a trace: what the jump rules read at its end.
struct EdgeFrame {
  bool falling;
  bool sharedGrounded;
  bool droppingFast;  // falling faster than the fall detection allows
};

EdgeFrame sample(PlayerRoom& room) {
  return {room.probe().IsFalling(), Statics.IsGrounded, room.body().velocity().y < -0.1f};
}

// Puts the prince on the step, walks him right until he drops off its edge, lets go and lets him
// land on the lower floor. Runs are repeatable, so a second room given the same frames is in the
// same state at every frame. `pressUpAt` presses Up in that frame (counted from the first frame
// of the walk), -1 for never.
std::vector<EdgeFrame> walkOffTheStep(PlayerRoom& room, int frames, int pressUpAt = -1) {
  room.startUnfrozen();
  room.player().setPosition({1.2f, -2.4f, 0});  // standing on the step, whose top is at -3
  room.h.frames(20);
  std::vector<EdgeFrame> trace;
  auto p = room.probe();
  bool released = false;
  for (int i = 0; i < frames; ++i) {
    InputFrame in;
    if (i == 0) in.pressed.push_back(Key::Right);
    if (!released && p.IsFalling()) {
      in.released.push_back(Key::Right);
      released = true;
    }
    if (i == pressUpAt) in.pressed.push_back(Key::Up);
    room.h.frame(in);
    trace.push_back(sample(room));
  }
  return trace;
}

// Jumps from the floor, holding Up for `holdFrames`, and records `frames` frames.
std::vector<EdgeFrame> jumpFromTheFloor(PlayerRoom& room, int holdFrames, int frames) {
  room.startUnfrozen();
  std::vector<EdgeFrame> trace;
  for (int i = 0; i < frames; ++i) {
    InputFrame in;
    if (i == 0) in.pressed = {Key::Up};
    if (i == holdFrames) in.released = {Key::Up};
    room.h.frame(in);
    trace.push_back(sample(room));
  }
  return trace;
}

// The frame in which the last fall of the trace ended.
int lastLanding(const std::vector<EdgeFrame>& trace) {
  for (std::size_t i = trace.size() - 1; i > 0; --i)
    if (trace[i - 1].falling && !trace[i].falling) return static_cast<int>(i);
  return -1;
}

// The last frame in which the ground test landed him and so started the countdown to the shared
// grounded flag: he ends the frame standing, and was falling before it or dropped fast enough in
// it for the fall detection to fire. The rays start 0.3 below his feet, so he lands while his feet
// are still above the floor; in the frames in which he then still drops that fast, the fall
// detection fires and the ground test lands him again at once, starting the countdown anew. Such
// a frame shows no fall at its end.
int lastCountdownStart(const std::vector<EdgeFrame>& trace) {
  for (std::size_t i = trace.size() - 1; i > 0; --i)
    if (!trace[i].falling && (trace[i - 1].falling || trace[i].droppingFast)) return static_cast<int>(i);
  return -1;
}

TEST(Walking, OffAnEdgeTheNextJumpComesFiveFramesAfterLanding) {
  PlayerRoom first;
  const auto trace = walkOffTheStep(first, 200);
  const int landing = lastLanding(trace);
  ASSERT_GT(landing, 0);
  EXPECT_NEAR(first.position().y, -5.4f, 0.02f);  // standing on the lower floor, whose top is at -6
  // Pressed in the landing frame + k: the jump delay loaded by the fall runs out after 5 frames.
  for (const int k : {5, 6}) {
    PlayerRoom again;
    walkOffTheStep(again, landing + k + 1, landing + k);
    EXPECT_EQ(again.controller().AllowJump, k == 6) << "Up pressed " << k << " frames after the landing frame";
  }
}

struct GroundedCase {
  const char* name;
  std::function<std::vector<EdgeFrame>(PlayerRoom&)> run;
};

void PrintTo(const GroundedCase& c, std::ostream* os) { *os << c.name; }

class SharedGroundedFlag : public ::testing::TestWithParam<GroundedCase> {};

TEST_P(SharedGroundedFlag, ComesBackInTheEleventhFrameAfterLanding) {
  PlayerRoom room;
  const auto trace = GetParam().run(room);
  const int firstLanding = lastLanding(trace);
  const int landing = lastCountdownStart(trace);
  ASSERT_GT(firstLanding, 0);
  ASSERT_GE(landing, firstLanding);
  ASSERT_LT(static_cast<std::size_t>(landing + 11), trace.size());
  for (int k = firstLanding; k <= landing + 10; ++k)
    EXPECT_FALSE(trace[static_cast<std::size_t>(k)].sharedGrounded) << "landing + " << k - landing;
  EXPECT_TRUE(trace[static_cast<std::size_t>(landing + 11)].sharedGrounded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SharedGroundedFlag,
    ::testing::Values(GroundedCase{"OffAnEdge", [](PlayerRoom& r) { return walkOffTheStep(r, 200); }},
                      GroundedCase{"AfterAFullJump", [](PlayerRoom& r) { return jumpFromTheFloor(r, 1000, 250); }},
                      GroundedCase{"AfterAJumpReleasedEarly", [](PlayerRoom& r) { return jumpFromTheFloor(r, 20, 150); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A jump let go before its first push lands him in the frame it is let go, with no fall detected
// before: the countdown then runs from the value it starts with.
TEST(Walking, TheFirstCountdownAlsoEndsInTheEleventhFrameAfterLanding) {
  PlayerRoom room;
  room.startUnfrozen();
  room.h.frame({.pressed = {Key::Up}});
  Statics.IsGrounded = false;  // as a push would leave it
  room.h.frame({.released = {Key::Up}});
  ASSERT_FALSE(room.probe().IsFalling());  // landed at once
  for (int k = 1; k <= 10; ++k) {
    room.h.frame();
    EXPECT_FALSE(Statics.IsGrounded) << "landing + " << k;
  }
  room.h.frame();
  EXPECT_TRUE(Statics.IsGrounded);
}

// Ledges for the landing rays, which start 0.9 below his position: at his centre and 0.2 to
// either side.
//   ledge: x -2..0, y -1..0, with nothing below it and nothing to its left
//   floor: x 0..9 with its top at y -4       block: x 4..6, y -1..0, standing above the floor
test::TestRoom ledges() {
  test::TestRoom room;
  room.solid("Ledge", -2, 0, -1, 0);
  room.solid("Floor", 0, 9, -5, -4);
  room.solid("Block", 4, 6, -1, 0);
  room.place("Player", {7, -3.4f});
  return room;
}

enum class Ground { Lands, Airborne, Unchanged };

struct RayCase {
  const char* name;
  Vec2 at;  // his position while he falls
  Ground expected;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name << " at (" << c.at.x << ", " << c.at.y << ")"; }

class GroundTest : public ::testing::TestWithParam<RayCase> {};

// He is put, falling and held still, where the case says; one frame runs the ground test.
TEST_P(GroundTest, LandsWhenARayStartsInsideOrAnotherFindsNothing) {
  const RayCase c = GetParam();
  PlayerRoom room(ledges());
  room.startUnfrozen();
  auto p = room.probe();
  room.player().setPosition({c.at.x, c.at.y, 0});
  room.body().setVelocity({0, 0});
  room.body().setGravityScale(0);
  p.IsFalling() = true;
  p.Grounded() = true;
  room.animator().SetBool("Jump", false);
  room.h.frame();
  const bool lands = c.expected == Ground::Lands, airborne = c.expected == Ground::Airborne;
  EXPECT_EQ(p.IsFalling(), !lands);
  EXPECT_EQ(p.Grounded(), !airborne);
  EXPECT_EQ(room.animator().GetBool("Jump"), airborne);
  EXPECT_EQ(p.StartIsGroundedTimer(), lands);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, GroundTest,
    ::testing::Values(RayCase{"RaysStartJustInsideTheLedge", {-1, 0.85f}, Ground::Lands},
                      RayCase{"RaysStartJustAboveTheLedge", {-1, 0.95f}, Ground::Airborne},
                      RayCase{"LeftPointInsideTheLedgeCentreOverTheFloor", {0.15f, 0.7f}, Ground::Lands},
                      RayCase{"RightPointInsideTheBlockCentreOverTheFloor", {3.85f, 0.7f}, Ground::Lands},
                      // Standing on an edge: the rays that find nothing count as distance 0.
                      RayCase{"RightRayOnTheLedgeTheOthersOverNothing", {-2.15f, 0.95f}, Ground::Lands},
                      RayCase{"HighAboveTheLedge", {-1, 1.5f}, Ground::Airborne},
                      RayCase{"AboveTheFloor", {2, -2.3f}, Ground::Airborne},
                      RayCase{"SidePointsJustPastTheLedgeOverTheFloor", {0.25f, 0.7f}, Ground::Airborne},
                      RayCase{"SidePointsJustPastTheLedgeOverNothing", {-2.25f, 0.95f}, Ground::Unchanged},
                      RayCase{"OverNothingAtAll", {-5, 0}, Ground::Unchanged}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Walking, PausedTheStepDoesNothing) {
  PlayerRoom room;
  room.startUnfrozen();
  Statics.paused = true;
  const Vec3 before = room.position();
  room.hold(Key::Right, 30);
  room.probe().TouchRight() = true;
  room.h.frames(10);
  EXPECT_EQ(room.position().x, before.x);
  room.controller().AllowJump = true;
  room.h.frame({.pressed = {Key::Up}});
  room.h.frames(5);
  EXPECT_EQ(room.probe().jumptimer(), 36);
}

TEST(Freeze, RoomStartFreezesRocksAndThePlayerUntilTheFirstInput) {
  PlayerRoom room;
  room.h.frames(30);
  Scene& s = room.h.scene();
  EXPECT_TRUE(Statics.stopMovement);
  EXPECT_TRUE(room.body().isKinematic());
  EXPECT_TRUE(s.find("Rock")->getComponent<Rigidbody2D>()->isKinematic());
  EXPECT_FALSE(s.find("Rock")->getComponent<Animator>()->enabled());
  EXPECT_FALSE(s.find("Torch")->getComponent<Animator>()->enabled());
  EXPECT_TRUE(room.animator().enabled());  // his own animation goes on
  EXPECT_NEAR(room.position().y, -3.4f, 1e-4f);  // he does not fall while frozen

  room.hold(Key::Right, 3);  // long enough for a physics step, which clears the freeze
  EXPECT_FALSE(Statics.stopMovement);
  EXPECT_FALSE(room.body().isKinematic());
  EXPECT_FLOAT_EQ(room.body().gravityScale(), 0.5f);
  EXPECT_FALSE(s.find("Rock")->getComponent<Rigidbody2D>()->isKinematic());
  EXPECT_TRUE(s.find("Torch")->getComponent<Animator>()->enabled());
  EXPECT_TRUE(room.probe().animationEnabled());
}

TEST(Freeze, AFreezeLaterHoldsAMovingRock) {
  PlayerRoom room;
  room.startUnfrozen();
  auto& rock = *room.h.scene().find("Rock");
  rock.setPosition({-3.0f, 2, 0});
  room.h.frames(10);
  ASSERT_LT(rock.getComponent<Rigidbody2D>()->velocity().y, -0.5f);
  Statics.stopMovement = true;
  room.h.frame();
  const float y = rock.position().y;
  room.h.frames(20);
  EXPECT_EQ(rock.position().y, y);
}

TEST(Pushing, WalkingIntoTheRockMovesIt) {
  PlayerRoom room;
  room.startUnfrozen();
  const float rockX = room.h.scene().find("Rock")->position().x;
  room.hold(Key::Right, 90);
  EXPECT_GT(room.h.scene().find("Rock")->position().x, rockX + 1.0f);
}

TEST(Sounds, TheFirstFallPlaysNoFallSoundButTheNextDoes) {
  PlayerRoom room;
  room.startUnfrozen();
  auto p = room.probe();
  AudioSource& source = *room.player().getComponent<AudioSource>();
  room.player().setPosition({-7, 0, 0});  // a first fall
  room.h.frames(5);
  ASSERT_TRUE(p.IsFalling());
  EXPECT_FALSE(source.isPlaying());
  EXPECT_NE(source.clip()->path, "Sounds/RockFall");
  room.h.frames(120);
  EXPECT_FALSE(p.isFallkingPlayed());  // the landing clears it
  room.player().setPosition({-7, 0, 0});
  room.h.frames(5);
  ASSERT_TRUE(p.IsFalling());
  ASSERT_NE(source.clip(), nullptr);
  EXPECT_EQ(source.clip()->path, "Sounds/RockFall");
  EXPECT_TRUE(source.isPlaying());
}

TEST(Sounds, TheFirstJumpPlaysTheJumpSound) {
  PlayerRoom room;
  room.startUnfrozen();
  room.h.frame({.pressed = {Key::Up}});
  room.h.frames(3);
  EXPECT_TRUE(room.probe().JumpSoundPlayed());
  EXPECT_TRUE(room.h.scene().find("JumpSound")->getComponent<AudioSource>()->isPlaying());
}

struct WalkSoundCase {
  const char* why;
  bool inWater, headInWater, sound;
  const char* clip;  // what his steps' source plays; nullptr: it stays silent
};

void PrintTo(const WalkSoundCase& c, std::ostream* os) { *os << c.why; }

class WalkingSound : public ::testing::TestWithParam<WalkSoundCase> {};

TEST_P(WalkingSound, StepsFitTheGround) {
  const WalkSoundCase c = GetParam();
  PlayerRoom room;
  room.startUnfrozen();
  Statics.isInWater = c.inWater;
  Statics.isHeadInWater = c.headInWater;
  Statics.Sound = c.sound;
  room.h.frame({.pressed = {Key::Right}});
  room.h.frames(2);
  const AudioSource& steps = *room.player().getComponent<AudioSource>();
  if (!c.clip) {
    EXPECT_FALSE(steps.isPlaying()) << c.why;
    return;
  }
  ASSERT_NE(steps.clip(), nullptr) << c.why;
  EXPECT_EQ(steps.clip()->path, c.clip) << c.why;
  EXPECT_TRUE(steps.isPlaying()) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkingSound,
                         ::testing::Values(WalkSoundCase{"on land", false, false, true, "Sounds/PrinceWalk"},
                                           WalkSoundCase{"in water", true, false, true, "Sounds/WalkInWater"},
                                           WalkSoundCase{"head under water", true, true, true, nullptr},
                                           WalkSoundCase{"sound off", false, false, false, nullptr}),
                         test::NameByWhy{});

TEST(Sounds, PlaySoundPlaysOnceUntilADeathClearsIt) {
  PlayerRoom room;
  room.startUnfrozen();
  AudioSource& source = *room.player().getComponent<AudioSource>();
  Statics.stopMovement = true;
  room.controller().PlaySound();
  EXPECT_FALSE(source.isPlaying()) << "not while the world is frozen";
  Statics.stopMovement = false;
  room.controller().PlaySound();
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  room.controller().PlaySound();
  EXPECT_FALSE(source.isPlaying()) << "played once already";
  room.controller().resetStatics();  // clears the guard, as the end of a death does
  Statics.stopMovement = false;
  room.controller().PlaySound();
  EXPECT_TRUE(source.isPlaying());
}

TEST(HeadsUp, TheRefreshShowsWhatTheStateSays) {
  PlayerRoom room;
  Statics.HasMap = false;
  Statics.Sound = true;
  Statics.ShowMap = true;
  room.h.frame();
  EXPECT_FALSE(Statics.MenuButtonPressed);
  const auto& objects = room.h.scene().objects();
  auto named = [&](const char* n) {
    for (const auto& o : objects)
      if (o->name() == n) return o.get();
    return static_cast<GameObject*>(nullptr);
  };
  EXPECT_FALSE(named("MapButton")->activeSelf());
  EXPECT_TRUE(named("SoundButton")->activeSelf());
  EXPECT_TRUE(named("MapWindow")->getComponent<SpriteRenderer>()->enabled());
}

}  // namespace
}  // namespace orv
