// Elevators (their steps, idle steps, reversal and the collider that follows them) and the elevator
// rooms (kept between their limits, the wheels and the sound), on the shipped prefabs.

#include <gtest/gtest.h>

#include <vector>

#include "platform/media/SpriteRenderer.h"
#include "world/WorldTestRoom.h"

namespace orv {
namespace {

using test::WorldRoom;

struct LiftRoom : WorldRoom {
  explicit LiftRoom(nlohmann::json fields, const char* prefab = "Elevator", float startY = 0.0f)
      : WorldRoom(liftRoom(fields, prefab, startY)) {}
  // Static because its result is needed to construct the base, before any LiftRoom object exists.
  static test::TestRoom liftRoom(const nlohmann::json& fields, const char* prefab, float startY) {
    test::TestRoom room = test::bareRoom();
    test::place(room, prefab, {0, startY}, "Lift", fields);
    return room;
  }
  ElevatorScript& lift() { return script<ElevatorScript>("Lift"); }
  float y() { return object("Lift").position().y; }
  /// Steps the elevator alone, as the engine would once per physics step.
  void steps(int n) {
    for (int i = 0; i < n; ++i) lift().FixedUpdate();
  }
};

// The idle steps between two movement steps are pausetime / 4 + 1, from the first step on.
TEST(Elevator, IdlesPausetimeOverFourPlusOneStepsBetweenMoves) {
  const struct {
    int pausetime;
    int idle;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {16, 5}};
  // The division is between integers: 7 / 4 + 1 is 2 and 8 / 4 + 1 is 3, so the pause grows only
  // at multiples of four. The limits of 100 and -100 are too far off to cause a turn.
  for (const auto& c : cases) {
    LiftRoom room({{"pausetime", c.pausetime}, {"speed", 0.05}, {"top", 100}, {"buttom", -100}, {"goingUp", true}});
    std::vector<int> movedAt;
    // Three whole cycles of one move and its idle steps. With pausetime 4 that is 9 steps, with
    // moves expected at steps 0, 3 and 6.
    for (int step = 0; step < 3 * (c.idle + 1); ++step) {
      const float before = room.y();
      room.steps(1);
      if (room.y() != before) movedAt.push_back(step);
    }
    const std::vector<int> expected = {0, c.idle + 1, 2 * (c.idle + 1)};
    EXPECT_EQ(movedAt, expected) << "pausetime " << c.pausetime;
    EXPECT_NEAR(room.y(), 3 * 0.1f, 1e-5f) << "each move goes 2 x speed";
  }
}

TEST(Elevator, TurnsAtTopAndButtomWithoutAnExtraWait) {
  LiftRoom room({{"pausetime", 0}, {"speed", 0.25}, {"top", 1.2}, {"buttom", -0.6}, {"goingUp", true}});
  std::vector<float> heights;
  for (int move = 0; move < 8; ++move) {
    // With pausetime 0 a move is followed by one idle step, so two steps hold exactly one move and
    // the loop records every height once.
    room.steps(2);
    heights.push_back(room.y());
  }
  // A move is 2 x 0.25 = 0.5 and is cut short at a limit: 1.0 would go to 1.5 but stops at 1.2,
  // and -0.3 would go to -0.8 but stops at -0.6. The next move already runs the other way at full
  // length.
  const std::vector<float> expected = {0.5f, 1.0f, 1.2f, 0.7f, 0.2f, -0.3f, -0.6f, -0.1f};
  ASSERT_EQ(heights.size(), expected.size());
  for (std::size_t i = 0; i < heights.size(); ++i) EXPECT_NEAR(heights[i], expected[i], 1e-5f) << "move " << i;
}

TEST(Elevator, StartingAboveTopItIsPutAtTopAndTurnsDown) {
  LiftRoom room({{"speed", 0.25}, {"top", 1}, {"buttom", -1}, {"goingUp", true}}, "Elevator", 3.0f);
  // The first step moves at once. Starting from 3 it lands on top itself, not 0.5 away from where
  // it was, and the direction flips in the same step.
  room.steps(1);
  EXPECT_FLOAT_EQ(room.y(), 1.0f);
  EXPECT_FALSE(room.lift().goingUp);
  // One idle step and then one move of 0.5 down from top.
  room.steps(2);
  EXPECT_FLOAT_EQ(room.y(), 0.5f);
}

// The column (the second collider) keeps its foot where it is while the platform moves; in the
// step that turns, it is resized for the new direction although the platform moved the old way.
TEST(Elevator, TheColumnUnderItKeepsItsFoot) {
  LiftRoom room({{"speed", 0.25}, {"top", 1}, {"buttom", -1}, {"goingUp", true}});
  BoxCollider2D& column = *room.lift().ResizedCollider();
  ASSERT_EQ(&column, room.object("Lift").findChild("Column")->getComponent<BoxCollider2D>());
  // The lower edge of the collider: its centre is offset from the lift and the edge lies half a
  // height below that. It stays put only if size and offset change together with the lift's
  // height.
  auto foot = [&] { return room.y() + column.offset().y - column.size().y / 2; };
  const float start = foot();
  // The lift rises 0.5, so the column grows from 0.75 to 1.25, and its centre must drop 0.25
  // relative to the lift for the foot to stay.
  room.steps(2);
  EXPECT_NEAR(foot(), start, 1e-5f);
  EXPECT_NEAR(column.size().y, 0.75f + 0.5f, 1e-5f);
  // The lift goes from 0.5 to 1.0 and turns there. As the new direction is already down, 0.5 is
  // taken off the column and 1.25 becomes 0.75.
  room.steps(2);  // reaches top: moved up, resized as going down
  EXPECT_NEAR(room.y(), 1.0f, 1e-5f);
  EXPECT_NEAR(column.size().y, 0.75f, 1e-5f);
  const SpriteRenderer& picture = *room.object("Lift").findChild("Column")->getComponent<SpriteRenderer>();
  EXPECT_EQ(picture.size(), column.size()) << "the picture is drawn over the column";
  EXPECT_EQ(picture.offset(), column.offset());
}

TEST(Elevator, ASpringStretchesItsOwnCollider) {
  LiftRoom room({{"speed", 0.1}, {"top", 5}, {"buttom", -5}}, "Spring");
  BoxCollider2D& own = *room.object("Lift").getComponent<BoxCollider2D>();
  // In a Spring the resized collider is the one on the object itself, not one on a child as in the
  // Elevator prefab.
  EXPECT_EQ(room.lift().ResizedCollider(), &own);
  room.steps(2);
  // One move is 0.2, so the height grows by 0.2 to 1.2 and the centre sinks by half of that. The
  // top edge stays 0.5 above the spring's position (-0.1 + 0.6) while all the growth goes
  // downwards.
  EXPECT_NEAR(own.size().y, 1.2f, 1e-5f);
  EXPECT_NEAR(own.offset().y, -0.1f, 1e-5f);
}

TEST(Elevator, StandsStillWhileTheWorldIsFrozenAndSoundsEveryMove) {
  LiftRoom room({{"speed", 0.25}, {"top", 5}, {"buttom", -5}, {"goingUp", true}});
  AudioSource& source = *room.object("Lift").getComponent<AudioSource>();
  Statics.stopMovement = true;
  room.steps(10);
  EXPECT_EQ(room.y(), 0.0f);
  EXPECT_FALSE(source.isPlaying());
  Statics.stopMovement = false;
  Statics.Sound = false;
  // The very first step after the freeze moves the lift. Switching the sound off silences that
  // move but does not hold it back.
  room.steps(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_NEAR(room.y(), 0.5f, 1e-5f);
  Statics.Sound = true;
  // An idle step and a move; two steps are needed because the sound comes with the move.
  room.steps(2);
  EXPECT_TRUE(source.isPlaying());
}

// ---- Elevator rooms -----------------------------------------------------------------------

test::TestRoom roomsRoom() {
  test::TestRoom room = test::bareRoom();
  test::place(room, "ElevatorRoom", {-3, 0}, "ElevatorRoom", {{"Top", 2}, {"Buttom", -2}});
  // Placed second on purpose: the script that runs last has the final say over the wheels, so the
  // tests that want them turning move this room.
  test::place(room, "ElevatorRoom", {3, 0}, "Other", {{"Top", 2}, {"Buttom", -2}, {"Inverse", true}});
  return room;
}

struct RoomsRoom : WorldRoom {
  RoomsRoom() : WorldRoom(roomsRoom()) {}
  // Not the opposite of wheelsStill: if some wheels turned and others did not, both would be
  // false, so a mixed state fails either check.
  bool wheelsTurn() {
    bool all = true;
    for (GameObject* wheel : h.scene().findAllWithTag("BlueWheel")) all = all && wheel->getComponent<Animator>()->enabled();
    return all;
  }
  bool wheelsStill() {
    bool none = true;
    for (GameObject* wheel : h.scene().findAllWithTag("BlueWheel")) none = none && !wheel->getComponent<Animator>()->enabled();
    return none;
  }
  // The source on the object named ElevatorRoom, whichever of the two rooms a test moves.
  AudioSource& sound() { return *object("ElevatorRoom").getComponent<AudioSource>(); }
};

TEST(ElevatorRooms, AreKeptBetweenButtomAndTopEveryFrame) {
  RoomsRoom room;
  room.object("ElevatorRoom").setPosition({-3, 5, 0});
  room.object("Other").setPosition({3, -7, 0});
  Statics.stopMovement = true;  // the limits hold while the world is frozen too
  room.h.frame();
  EXPECT_FLOAT_EQ(room.object("ElevatorRoom").position().y, 2.0f);
  EXPECT_FLOAT_EQ(room.object("Other").position().y, -2.0f);
  EXPECT_FALSE(room.sound().isPlaying()) << "no sound while frozen";
}

TEST(ElevatorRooms, TheWheelsTurnWhileARoomMovesAndTheRoomIsHeard) {
  RoomsRoom room;
  // Lets both rooms come to rest, so that the next change of position is the only movement
  // measured.
  room.h.frames(2);
  EXPECT_TRUE(room.wheelsStill());
  room.object("Other").setPosition({3, 0.5f, 0});
  room.h.frame();
  EXPECT_TRUE(room.wheelsTurn());
  EXPECT_TRUE(room.sound().isPlaying());
  // Nothing was moved since the last frame, and a single frame at rest is enough to stop the
  // wheels.
  room.h.frame();
  EXPECT_TRUE(room.wheelsStill());
  // 0.504 - 0.5 is 0.004, under the threshold. The comparison is with the height in the frame
  // before, not with the starting height.
  room.object("Other").setPosition({3, 0.504f, 0});
  room.h.frame();
  EXPECT_TRUE(room.wheelsStill()) << "a change of 0.005 or less is rest";
}

TEST(ElevatorRooms, ARoomDrivenPastTopIsPutBackAndThenRests) {
  RoomsRoom room;
  // Exactly at Top, so nothing is cut off and the way from 0 to 2 counts as a real movement.
  room.object("Other").setPosition({3, 2, 0});
  room.h.frame();
  ASSERT_TRUE(room.wheelsTurn());
  room.h.frame();
  // The limit turns 2.7 into 2.0 first, and 2.0 is also the height remembered from the last frame,
  // so the measured change is 0.
  room.object("Other").setPosition({3, 2.7f, 0});
  room.h.frame();
  EXPECT_FLOAT_EQ(room.object("Other").position().y, 2.0f);
  EXPECT_TRUE(room.wheelsStill()) << "put back at Top before it is measured, where it was";
}

// A room driven past a limit is put back there before it is measured: resting at the limit, it
// has not moved, so no room script hears it nor turns the wheels, in that frame or the next.
TEST(ElevatorRooms, ARoomPutBackAtALimitHasNotMoved) {
  const struct {
    const char* why;
    float limit;
    float past;
  } cases[] = {
      {"past Top", 2.0f, 2.7f},
      {"past Buttom", -2.0f, -2.9f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    RoomsRoom room;
    room.object("Other").setPosition({3, c.limit, 0});
    // The first of these frames sees the room jump to its limit, which is a movement; the others
    // let it rest there.
    room.h.frames(3);
    ASSERT_TRUE(room.wheelsStill());
    // The jump to the limit may have started a sound that is still playing. Both sources are
    // stopped so that any sound heard below must come from the frames in the loop.
    for (const char* name : {"ElevatorRoom", "Other"}) room.object(name).getComponent<AudioSource>()->Stop();
    room.object("Other").setPosition({3, c.past, 0});
    // The second frame would catch a script that remembered the height past the limit and took the
    // way back for a movement.
    for (int frame = 0; frame < 2; ++frame) {
      room.h.frame();
      EXPECT_FLOAT_EQ(room.object("Other").position().y, c.limit);
      EXPECT_TRUE(room.wheelsStill()) << "frame " << frame;
      for (const char* name : {"ElevatorRoom", "Other"})
        EXPECT_FALSE(room.object(name).getComponent<AudioSource>()->isPlaying()) << name << ", frame " << frame;
    }
  }
}

TEST(ElevatorRooms, TheLastRoomDecidesTheWheels) {
  RoomsRoom room;
  // ElevatorRoom runs first and Other after it, so the resting Other switches the wheels off again
  // within the same frame.
  room.object("ElevatorRoom").setPosition({-3, 1, 0});
  room.h.frame();
  EXPECT_TRUE(room.wheelsStill()) << "the first room moved, the last one rests";
  EXPECT_TRUE(room.sound().isPlaying()) << "the moving room is heard all the same";
}

TEST(ElevatorRooms, WithSoundOffTheWheelsStillTurn) {
  RoomsRoom room;
  // Only the audio depends on this setting; the same movement still has to reach the wheels.
  Statics.Sound = false;
  room.object("Other").setPosition({3, 1, 0});
  room.h.frame();
  EXPECT_FALSE(room.sound().isPlaying());
  EXPECT_FALSE(room.object("Other").getComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(room.wheelsTurn());
}

}  // namespace
}  // namespace orv
