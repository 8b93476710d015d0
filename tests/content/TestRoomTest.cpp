// The test rooms of tests/support: built from the shipped prefabs as the game builds a room, with
// placements, field settings and sizes as a map gives them, and mistakes reported, not ignored.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentLibrary.h"
#include "content/SceneDescription.h"
#include "platform/media/Camera.h"
#include "platform/media/TextLabel.h"
#include "platform/physics/BoxCollider2D.h"
#include "player/PlayerController.h"
#include "state/RoomExitScript.h"
#include "support/TestRoom.h"

namespace orv {
namespace {

using test::TestRoom;

// Each test describes a room with TestRoom, in code or from a map, turns it into a live scene
// through Built, and compares root names, positions, tags, components and sizes with what was
// asked for. A TestRoom is only a description until build() fills a scene, so the tests make their
// changes first and construct Built last. One test goes further and compares whole scene
// descriptions with ContentLibrary's own build of the same map. Wrong use is expected to throw
// std::invalid_argument with a message that names the mistake.
const std::filesystem::path kStepsMap = std::filesystem::path(ORVANE_FIXTURES) / "rooms" / "Steps.tmx";

// The engine is declared before the scene because members are constructed in that order and the
// scene takes the engine in its constructor. On destruction the scene goes first, while its engine
// still exists.
struct Built {
  Engine engine{test::kShippedAssets};
  Scene scene;
  explicit Built(const TestRoom& room) : scene(engine, room.name()) { room.build(scene); }

  // Keeps the scene's own order, and the tests compare whole vectors, so a root in the wrong place
  // fails as surely as one missing or extra.
  std::vector<std::string> roots() const {
    std::vector<std::string> names;
    for (const auto& o : scene.objects())
      if (!o->parent()) names.push_back(o->name());
    return names;
  }
  // Searches objects at every depth, not just the roots, and returns the first match. A missing
  // name throws, so the test fails with the name in the message instead of going on with a null
  // pointer.
  GameObject& named(const std::string& name) const {
    for (const auto& o : scene.objects())
      if (o->name() == name) return *o;
    throw std::out_of_range("no object " + name);
  }
};

TEST(TestRoom, HasTheObjectsEveryRoomHasFromThePrefabs) {
  // The braces matter: with round brackets this line would declare a function named room instead
  // of building one.
  const Built room{TestRoom()};
  EXPECT_EQ(room.roots(), standardRoomObjects());
  EXPECT_NE(room.named("PlayerController").getComponent<PlayerController>(), nullptr);
  EXPECT_EQ(room.named("PlayerController").getComponent<Animator>()->flagNames().size(), 16u);
  EXPECT_FLOAT_EQ(room.named("RoomCamera").getComponent<Camera>()->orthographicSize(), 5.0f);
  EXPECT_NE(room.named("OxygenTimer").getComponent<TextLabel>(), nullptr);  // the heads-up display
}

TEST(TestRoom, BuildsAShippedRoomAsTheGameDoes) {
  ContentLibrary game(test::kShippedAssets);
  for (const std::string name : {"000", "001"}) {
    // Built makes an engine of its own, so the two scenes compared below share no engine.
    Engine engine(test::kShippedAssets);
    Scene shipped(engine, name);
    std::string error;
    ASSERT_TRUE(game.buildScene(shipped, error)) << error;
    const Built fromMap{TestRoom::fromMap(test::kShippedAssets / "rooms" / (name + ".tmx"))};
    // Both scenes are described with the same registry, so a difference can only come from the
    // scenes themselves.
    EXPECT_EQ(describeScene(fromMap.scene, game.registry()), describeScene(shipped, game.registry())) << name;
  }
}

TEST(TestRoom, PlacesPrefabsByTheirCentreAfterTheStandardObjects) {
  TestRoom room;
  room.place("Rock", {-3, -3.5f});
  // Without a name of its own the second rock would be called "Rock" like the first, and building
  // a room with two objects of one name is refused.
  room.place("Rock", {2, 1}).name("Rock2");
  // The numbers are left, right, bottom and top. The centre is ((-9 + 2) / 2, (-5 - 4) / 2) =
  // (-3.5, -4.5) and the size is 2 + 9 = 11 by -4 + 5 = 1, which the checks below expect.
  room.solid("Floor", -9, 2, -5, -4, "KillArea");
  const Built built(room);
  EXPECT_EQ(built.roots(), (std::vector<std::string>{"RoomScript", "RoomCamera", "Player", "Interface", "Rock",
                                                     "Rock2", "Floor"}));
  EXPECT_EQ(built.named("Rock2").position(), (Vec3{2, 1, 0}));
  // Renaming a placed object leaves the tag from its prefab alone.
  EXPECT_EQ(built.named("Rock2").tag(), "Rock");
  // The child lies half a unit left of its rock: 2 - 0.5 = 1.5. It has followed the placement, as
  // position() shows.
  EXPECT_EQ(built.named("Rock2").findChild("LeftCollider")->position(), (Vec3{1.5f, 1, 0}));  // the prefab's own tree
  GameObject& floor = built.named("Floor");
  EXPECT_EQ(floor.position(), (Vec3{-3.5f, -4.5f, 0}));
  EXPECT_EQ(floor.tag(), "KillArea");
  EXPECT_EQ(floor.getComponent<BoxCollider2D>()->size(), (Vec2{11, 1}));
  EXPECT_FALSE(floor.getComponent<BoxCollider2D>()->isTrigger());
}

TEST(TestRoom, PlacingAStandardObjectMovesTheRoomsOwn) {
  TestRoom room;
  // The start is read from the description, before any scene exists, and is empty until a Player
  // has been placed.
  EXPECT_FALSE(room.playerStart().has_value());
  // Player and RoomCamera are already among the standard objects, so these calls add no roots and
  // the list below stays the standard one.
  room.place("Player", {-7, -3.4f});
  room.place("RoomCamera", {0, -0.5f});
  const Built built(room);
  EXPECT_EQ(built.roots(), standardRoomObjects());
  EXPECT_EQ(built.named("Player").position(), (Vec3{-7, -3.4f, 0}));
  EXPECT_EQ(built.named("RoomCamera").position(), (Vec3{0, -0.5f, -10}));  // the camera keeps its depth
  EXPECT_EQ(room.playerStart(), (Vec3{-7, -3.4f, 0}));
}

TEST(TestRoom, LeavesOutStandardObjectsOnRequest) {
  TestRoom room;
  room.without("Interface").without("Player");
  EXPECT_EQ(Built(room).roots(), (std::vector<std::string>{"RoomScript", "RoomCamera"}));
  EXPECT_THROW(room.without("Player"), std::invalid_argument);  // gone already
  // Rock is a prefab that can be placed, but not an object a room starts with, so there is nothing
  // to leave out.
  EXPECT_THROW(TestRoom().without("Rock"), std::invalid_argument);
}

TEST(TestRoom, SetsFieldsAsMapPropertiesDo) {
  TestRoom room;
  // Values come as text or as typed values. A vector in text is its three numbers with commas
  // between, and must read back the same as one given as numbers.
  room.place("Exit", {8.5f, -3}).set("RoomToLoad", "001").set("PlayerPosition", "-7.5,-3.4,0").set("AllowJump", false);
  // A field may be qualified by its behaviour's name and a dot. Both forms reach the same field
  // here.
  room.place("Exit", {-8.5f, -3}).name("Back").set("RoomExitScript.PlayerPosition", {7.5, -3.4, 0});
  const Built built(room);
  const auto& exit = *built.named("Exit").getComponent<RoomExitScript>();
  EXPECT_EQ(exit.RoomToLoad, "001");
  EXPECT_EQ(exit.PlayerPosition, (Vec3{-7.5f, -3.4f, 0}));
  EXPECT_FALSE(exit.AllowJump);
  EXPECT_TRUE(exit.saveprogress);  // what is not set keeps the prefab's value
  EXPECT_EQ(built.named("Back").getComponent<RoomExitScript>()->PlayerPosition, (Vec3{7.5f, -3.4f, 0}));
}

TEST(TestRoom, SizesAreasAsTiledRectanglesDo) {
  TestRoom room;
  room.place("Water", {6, -3}).size(4, 2);
  // The size given to the rock is passed over without an error, and its box stays 1 by 1.
  room.place("Rock", {0, 0}).size(3, 3);  // a rock keeps its own size
  const Built built(room);
  EXPECT_EQ(built.named("Water").getComponent<BoxCollider2D>()->size(), (Vec2{4, 2}));
  EXPECT_EQ(built.named("Rock").getComponent<BoxCollider2D>()->size(), (Vec2{1, 1}));
}

// The table only stores the calls. They run inside the test body, so what they throw can be caught
// there.
struct Mistake {
  const char* name;
  std::function<void()> make;
  const char* message;  // part of what the error says
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const Mistake& m, std::ostream* os) { *os << m.name; }

class TestRoomMistakes : public ::testing::TestWithParam<Mistake> {};

// Only std::invalid_argument is caught, so an error of another type fails the case too. The
// message is searched for a part, which leaves the rest of its wording free to change.
TEST_P(TestRoomMistakes, AreReportedWithWhatIsWrong) {
  try {
    GetParam().make();
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TestRoomMistakes,
    ::testing::Values(
        Mistake{"UnknownPrefab", [] { TestRoom().place("Dragon", {0, 0}); }, "Dragon"},
        Mistake{"UnknownField", [] { TestRoom().place("Exit", {0, 0}).set("RoomToLod", "001"); }, "RoomToLod"},
        Mistake{"FieldOfAPrefabWithoutBehaviours", [] { TestRoom().place("Rock", {0, 0}).set("IsElevatorBox", true); },
                "no behaviour of \"Rock\""},
        Mistake{"WrongType", [] { TestRoom().place("Exit", {0, 0}).set("AllowJump", "yes"); }, "AllowJump"},
        Mistake{"UnknownTag", [] { TestRoom().solid("Floor", 0, 1, 0, 1, "Lava"); }, "Lava"},
        Mistake{"UpsideDownSolid", [] { TestRoom().solid("Floor", 0, 1, 1, 0); }, "bottom below top"},
        Mistake{"TwoOfOneName",
                [] {
                  // This case goes as far as building the room, since both rocks keep the prefab's
                  // name and the clash concerns the room as a whole.
                  TestRoom room;
                  room.place("Rock", {0, 0});
                  room.place("Rock", {2, 0});
                  Engine engine;
                  Scene scene(engine, room.name());
                  room.build(scene);
                },
                "two objects are named \"Rock\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TestRoom, ReadsAMapFixtureAsTheGameReadsARoom) {
  TestRoom room = TestRoom::fromMap(kStepsMap);
  EXPECT_EQ(room.name(), "Steps");
  // The start comes from the Player in the map, without a call to place().
  EXPECT_EQ(room.playerStart(), (Vec3{-7, -3.4f, 0}));
  room.place("Rock", {4.5f, -2.5f}).name("Rock2");  // more objects on top of the map's
  const Built built(room);
  // The order is the standard objects, then the map's own, then what the test placed on top.
  EXPECT_EQ(built.roots(), (std::vector<std::string>{"RoomScript", "RoomCamera", "Player", "Interface", "Solid",
                                                     "Rock1", "Pool", "ToNext", "Rock2"}));
  EXPECT_EQ(built.named("Rock1").position(), (Vec3{-4.5f, -3.5f, 0}));
  EXPECT_EQ(built.named("Pool").getComponent<BoxCollider2D>()->size(), (Vec2{3, 2}));
  EXPECT_EQ(built.named("ToNext").getComponent<RoomExitScript>()->RoomToLoad, "001");
  // The solid tiles: the floor row and the step on it, merged into three boxes (the step's columns
  // down through the floor make one).
  EXPECT_EQ(built.named("Solid").getComponentsInChildren<BoxCollider2D>().size(), 3u);
}

}  // namespace
}  // namespace orv
