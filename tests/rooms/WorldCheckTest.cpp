// The world check: exits that follow the map, ways back, rooms reachable from 000, and doors whose
// keys the way can give, over small worlds written out here, and over the shipped rooms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentLibrary.h"
#include "content/WorldCheck.h"

namespace orv {
namespace {

using Exit = RoomContents::Exit;
using Door = RoomContents::Door;

// Where an exit stands decides which side of the room it is taken to lead from. The expected texts
// call x = 8.5 the right side and y = 4.5 the ceiling, so a changed value here can change the
// wording as well as the verdict.
constexpr Vec3 kRightSide{8.5f, -3, 0};
constexpr Vec3 kLeftSide{-8.5f, -3, 0};
constexpr Vec3 kCeiling{0, 4.5f, 0};
constexpr Vec3 kFloor{0, -4.5f, 0};

// Builds a room from just the parts a case needs; coins, doors and keys default to none. The keys
// map goes from a door's tag to the number of such keys lying in the room, so its strings must
// match the tags of the doors they open.
RoomContents room(std::string name, std::vector<Exit> exits, int coins = 0, std::vector<Door> doors = {},
                  std::map<std::string, int> keys = {}) {
  RoomContents r;
  r.name = std::move(name);
  r.exits = std::move(exits);
  r.coins = coins;
  r.doors = std::move(doors);
  r.keys = std::move(keys);
  return r;
}

// A door that guards treasure only, off the way on.
Door treasureDoor(std::string name, std::string tag) { return {std::move(name), std::move(tag), "", "", true}; }
// A door that the way on passes.
Door doorOnTheWay(std::string name, std::string tag) { return {std::move(name), std::move(tag), "", "", false}; }

// Gives the full text expected for a door on the way that may stay shut. Both counts run over the
// rooms up to and including the door's own, so (0, 1) means no key for one door. The wording must
// match the checker's letter for letter.
std::string trapped(const std::string& room, const std::string& door, const std::string& tag, int keys, int doors) {
  return "room " + room + ": door \"" + door + "\" (" + tag + ") is on the way on, but the rooms up to it hold fewer " +
         "keys of its colour (" + std::to_string(keys) + ") than doors (" + std::to_string(doors) +
         "): a player who has spent his coins cannot open it (lay its key on the way, or mark the door offTheWay " +
         "if it guards treasure only)";
}

// 000 -> 001 -> 002 along the gate row, each with its way back.
std::vector<RoomContents> gateRow() {
  // Every case below starts from a copy of this row, so it must stay free of problems itself. The
  // order of the exits matters: cases change exits[1] of room 001, which is the one leading to
  // 002.
  return {room("000", {{"ToRoom001", kRightSide, "001"}}),
          room("001", {{"ToRoom000", kLeftSide, "000"}, {"ToRoom002", kRightSide, "002"}}),
          room("002", {{"ToRoom001", kLeftSide, "001"}})};
}

// One small world and the exact problems expected of it, in order; an empty list means the world
// is sound.
struct WorldCase {
  const char* name;
  std::vector<RoomContents> rooms;
  std::vector<std::string> problems;
  // GoogleTest finds this overload by argument-dependent lookup and prints the case's name, not a
  // dump of the struct's bytes.
  friend void PrintTo(const WorldCase& c, std::ostream* os) { *os << c.name; }
};

class WorldCheckCase : public testing::TestWithParam<WorldCase> {};

// Whole lists are compared, so an extra problem, a missing one or a different order fails the case
// just as a wrong text does.
TEST_P(WorldCheckCase, FindsWhatTrapsOrMisleadsThePlayer) { EXPECT_EQ(checkWorld(GetParam().rooms), GetParam().problems); }

// Cases build on copies of earlier ones: pricey leads to affordable and found, found to twoDoors
// and twoSides, affordable to mustBuy, tutorial to dearTutorial. A change to one world therefore
// reaches those copied from it further down.
std::vector<WorldCase> worldCases() {
  std::vector<WorldCase> cases;
  cases.push_back({"TheGateRowIsFine", gateRow(), {}});

  auto wrongSide = gateRow();
  // Only the position changes. The exit still names 002 and 002 still leads back, so the side is
  // the single thing wrong.
  wrongSide[1].exits[1].at = kCeiling;
  cases.push_back({"AnExitInTheCeilingToTheRoomOnTheRight",
                   wrongSide,
                   {"room 001: exit \"ToRoom002\" (ceiling) to 002: the map draws room 002 elsewhere, so the exit "
                    "should lead to the room drawn on that side of 001"}});

  // Room 012 is drawn above 002, so a ceiling exit up and a floor exit down agree with the map.
  auto upAndDown = gateRow();
  upAndDown[2].exits.push_back({"ToRoom012", kCeiling, "012"});
  upAndDown.push_back(room("012", {{"ToRoom002", kFloor, "002"}}));
  cases.push_back({"UpIntoTheRowAbove", upAndDown, {}});

  auto oneWay = gateRow();
  // Room 002 can still be reached from 001, so the missing return is reported and not a room
  // without a way in.
  oneWay[2].exits.clear();
  cases.push_back({"NoWayBack",
                   oneWay,
                   {"room 001: exit \"ToRoom002\" (right side) to 002: room 002 has no exit back to 001, so a "
                    "player who comes in cannot go back"}});

  auto cut = gateRow();
  cut.push_back(room("005", {}));
  cases.push_back({"ARoomNoWayLeadsTo", cut, {"room 005: no way leads there from room 000"}});

  // No room here holds coins, yet the checker counts 1800; a blue key costs 5000, so the door
  // cannot be paid for.
  auto pricey = gateRow();
  pricey[2].doors.push_back(treasureDoor("BlueDoor1", "BlueDoor"));
  cases.push_back({"ADoorTooDearForTheCoinsOnTheWay",
                   pricey,
                   {"room 002: door \"BlueDoor1\" (BlueDoor) needs a key, and the way to it gives none left over "
                    "and at most 1800 coins, less than the key's 5000"}});

  auto affordable = pricey;
  // 1800 + 3200 = 5000, exactly the price: having just enough coins counts as enough.
  affordable[1].coins = 3200;
  cases.push_back({"TheDiamondsOnTheWayPayForTheKey", affordable, {}});

  auto found = pricey;
  found[1].keys["BlueDoor"] = 1;
  cases.push_back({"TheKeyLiesOnTheWay", found, {}});

  auto twoDoors = found;
  // The single key goes to BlueDoor1, the first in the room's list, so the problem names
  // BlueDoor2.
  twoDoors[2].doors.push_back(treasureDoor("BlueDoor2", "BlueDoor"));
  cases.push_back({"OneKeyOpensOneDoor",
                   twoDoors,
                   {"room 002: door \"BlueDoor2\" (BlueDoor) needs a key, and the way to it gives none left over "
                    "and at most 1800 coins, less than the key's 5000"}});

  auto twoSides = found;
  // The third and fourth values name the room and the door on the other side. The two entries
  // point at each other, which makes them one door; counted apart, they would need two keys where
  // only one lies.
  twoSides[2].doors[0] = {"BlueDoor1", "BlueDoor", "001", "BlueDoor1Back"};
  twoSides[1].doors.push_back({"BlueDoor1Back", "BlueDoor", "002", "BlueDoor1"});
  cases.push_back({"BothSidesOfADoorTakeOneKey", twoSides, {}});

  auto boughtBefore = gateRow();
  boughtBefore[1].doors.push_back(treasureDoor("YellowDoor1", "YellowDoor"));
  boughtBefore[2].doors.push_back(treasureDoor("YellowDoor2", "YellowDoor"));
  // These 2000 coins lie beyond YellowDoor1 and cannot help it: 1800 is short of the yellow key's
  // 2000. By room 002 the sum is 3800, which covers YellowDoor2, so only the first door is
  // reported.
  boughtBefore[2].coins = 2000;
  cases.push_back({"CoinsSpentOnAnEarlierKeyAreGone",
                   boughtBefore,
                   {"room 001: door \"YellowDoor1\" (YellowDoor) needs a key, and the way to it gives none left "
                    "over and at most 1800 coins, less than the key's 2000"}});

  // The way on: a player may come with no coins at all.
  auto mustBuy = affordable;
  // The 5000 coins would still buy the key, so the only change is that the door is now on the way.
  // There, coins in the rooms do not count, since the player may have spent them.
  mustBuy[2].doors[0].offTheWay = false;
  cases.push_back({"ADoorOnTheWayWhoseKeyOnlyTheShopSells", mustBuy, {trapped("002", "BlueDoor1", "BlueDoor", 0, 1)}});

  auto keyBefore = gateRow();
  keyBefore[1].keys["BlueDoor"] = 1;
  keyBefore[2].doors.push_back(doorOnTheWay("BlueDoor1", "BlueDoor"));
  cases.push_back({"ADoorOnTheWayWithItsKeyInTheRoomBefore", keyBefore, {}});

  auto keyInside = gateRow();
  // A key in the door's own room counts as lying before the door.
  keyInside[2].keys["BlueDoor"] = 1;
  keyInside[2].doors.push_back(doorOnTheWay("BlueDoor1", "BlueDoor"));
  cases.push_back({"ADoorOnTheWayWithItsKeyInItsOwnRoom", keyInside, {}});

  auto keyLater = gateRow();
  keyLater[1].doors.push_back(doorOnTheWay("YellowDoor1", "YellowDoor"));
  // With 1800 + 3000 coins the yellow key is affordable, which keeps the complaint about coins out
  // of the list and leaves only the key that lies too far on.
  keyLater[1].coins = 3000;
  keyLater[2].keys["YellowDoor"] = 1;
  cases.push_back({"ADoorOnTheWayWhoseKeyLiesFurtherOn", keyLater, {trapped("001", "YellowDoor1", "YellowDoor", 0, 1)}});

  auto eaten = gateRow();
  eaten[1].keys["YellowDoor"] = 1;
  eaten[1].coins = 3000;
  // Treasure doors count against the keys too: one yellow key lies on the way, and a player may
  // use it here, leaving none for YellowDoor2. Hence 1 key against 2 doors, although only one of
  // the doors is on the way.
  eaten[1].doors.push_back(treasureDoor("YellowDoor1", "YellowDoor"));
  eaten[2].doors.push_back(doorOnTheWay("YellowDoor2", "YellowDoor"));
  cases.push_back(
      {"ATreasureDoorMayTakeTheKeyOfTheWay", eaten, {trapped("002", "YellowDoor2", "YellowDoor", 1, 2)}});

  auto bothSidesOnTheWay = gateRow();
  bothSidesOnTheWay[1].keys["BlueDoor"] = 1;
  bothSidesOnTheWay[1].doors.push_back({"BlueDoor1Back", "BlueDoor", "002", "BlueDoor1", false});
  bothSidesOnTheWay[2].doors.push_back({"BlueDoor1", "BlueDoor", "001", "BlueDoor1Back", false});
  cases.push_back({"ADoorOnTheWaySeenFromTwoRoomsTakesOneKey", bothSidesOnTheWay, {}});

  auto tutorial = gateRow();
  // 1800 + 200 = 2000, just the price of a yellow key, so the door in room 000 passes with no key
  // before it. It also takes nothing from the key in 001, which is left for VaultDoor; counted
  // together they would be two doors for one key.
  tutorial[0].coins = 200;
  tutorial[0].doors.push_back(doorOnTheWay("YellowDoor", "YellowDoor"));
  tutorial[1].keys["YellowDoor"] = 1;
  tutorial[1].doors.push_back(doorOnTheWay("VaultDoor", "YellowDoor"));
  cases.push_back({"TheTutorialsCoinsBuyItsDoorsKeyAtEveryEntry", tutorial, {}});

  auto dearTutorial = tutorial;
  // The same 2000 coins fall short of a blue key's 5000, so the door fails both as a door on the
  // way and on price, reported in that order.
  dearTutorial[0].doors[0] = doorOnTheWay("BlueDoor", "BlueDoor");
  cases.push_back({"ATutorialDoorDearerThanItsCoins",
                   dearTutorial,
                   {trapped("000", "BlueDoor", "BlueDoor", 0, 1),
                    "room 000: door \"BlueDoor\" (BlueDoor) needs a key, and the way to it gives none left over and at "
                    "most 2000 coins, less than the key's 5000"}});
  return cases;
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores, so a new
// case's name must be too.
INSTANTIATE_TEST_SUITE_P(Worlds, WorldCheckCase, testing::ValuesIn(worldCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// On failure the comparison prints the problem texts themselves, which say which room to mend.
TEST(WorldCheck, TheShippedRoomsMakeASoundWorld) {
  ContentLibrary shipped(std::string(ORVANE_SOURCE_DIR) + "/assets");
  EXPECT_EQ(checkWorld(shipped), std::vector<std::string>{});
}

// Ties the hand-written worlds above to real data by reading one shipped room through a built
// scene. Changing the exits, pickups or doors of room 001 means changing the numbers here.
TEST(WorldCheck, ReadsExitsPickupsAndDoorsFromTheBuiltRooms) {
  ContentLibrary shipped(std::string(ORVANE_SOURCE_DIR) + "/assets");
  Engine engine(shipped.assetsDir());
  Scene scene(engine, "001");
  std::string error;
  ASSERT_TRUE(shipped.buildScene(scene, error)) << error;
  const RoomContents contents = roomContentsOf(scene);
  EXPECT_EQ(contents.name, "001");
  // The size is asserted first, so that a missing exit ends the test before the indexing below
  // reads past the end.
  ASSERT_EQ(contents.exits.size(), 2u);
  EXPECT_EQ(contents.exits[0].to, "000");
  EXPECT_EQ(contents.exits[1].to, "002");
  EXPECT_EQ(contents.coins, 20 + 200 + 200 + 400 + 800);  // the key and four diamonds
  EXPECT_EQ(contents.keys.at("YellowDoor"), 1);
  ASSERT_EQ(contents.doors.size(), 1u);
  EXPECT_EQ(contents.doors[0].tag, "YellowDoor");
}

}  // namespace
}  // namespace orv
