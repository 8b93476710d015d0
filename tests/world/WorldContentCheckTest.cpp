// The content check refuses rocks and elevators placed so that they would silently do nothing or
// go wrong: each case is one object in a room of its own, built from the shipped prefabs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/ContentLibrary.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = ORVANE_SOURCE_DIR "/assets";

/// A content folder with the shipped prefabs, art and sound, and one room holding `objects`.
class OneRoom {
 public:
  // `objects` is pasted straight into the map's object group, so it must be whole object elements
  // such as object() makes. An empty string would give a room with nothing in it.
  explicit OneRoom(const std::string& objects) {
    const fs::path root = fs::path(dir_.path()) / "assets";
    fs::create_directories(root / "rooms");
    // The shared folders are linked rather than copied, which keeps a room cheap to build, but
    // writing through a link would change the shipped assets. "rooms" is a real folder, so
    // Check.tmx is its only map and the shipped rooms add no problems of their own.
    for (const char* shared : {"prefabs", "sprites", "Sounds", "animations", "fonts"})
      fs::create_directory_symlink(kShipped / shared, root / shared);
    // The map below names its tileset by the bare file name, so the tileset must lie beside it.
    fs::copy_file(kShipped / "rooms" / "tiles.tsx", root / "rooms" / "tiles.tsx");
    test::writeFile((root / "rooms" / "Check.tmx").string(),
                    R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="18" height="10" tilewidth="32" tileheight="32" infinite="0" nextlayerid="3" nextobjectid="9">
 <tileset firstgid="1" source="tiles.tsx"/>
 <objectgroup id="2" name="Objects">
)" + objects + R"( </objectgroup>
</map>
)");
    root_ = root;
  }
  std::vector<std::string> problems() { return ContentLibrary(root_).checkAll(); }

 private:
  test::TempDirectory dir_;
  fs::path root_;
};

// One map object as XML text. Without properties the element closes itself; otherwise `properties`
// must be finished prop() lines. Nothing is escaped, so a quote or ampersand in an argument would
// spoil the map. Objects in a case share one position, so they must differ by id.
std::string object(int id, const std::string& name, const std::string& type, const std::string& properties = "") {
  const std::string start = R"(  <object id=")" + std::to_string(id) + R"(" name=")" + name + R"(" type=")" + type +
                            R"(" x="288" y="160")";
  if (properties.empty()) return start + "/>\n";
  return start + ">\n   <properties>\n" + properties + "   </properties>\n  </object>\n";
}

std::string prop(const std::string& name, const std::string& type, const std::string& value) {
  return R"(    <property name=")" + name + R"(" type=")" + type + R"(" value=")" + value + "\"/>\n";
}

// A zone from -4 to 4 both ways, so it is not empty. Cases that test something else about an
// elevator box add it to keep the zone from being reported too.
const std::string kZone = prop("EffectLeftPoint", "float", "-4") + prop("EffectRightPoint", "float", "4") +
                          prop("EffectHightButtom", "float", "-4") + prop("EffectHightTop", "float", "4");
const std::string kLift = prop("top", "float", "2") + prop("buttom", "float", "-2");

// `objects` should hold one mistake at most, since the test demands exactly one problem. The
// elevator with speed 0 therefore still gets kLift: without it, top 0 and buttom 0 would be wrong
// as well.
struct CheckCase {
  const char* why;
  std::string objects;
  const char* message;  // part of the one message; "" for none
};

TEST(WorldContentCheck, RefusesWhatWouldSilentlyBreakARockOrAnElevator) {
  const CheckCase cases[] = {
      {"a crate and a room to drive", object(1, "Box", "ElevatorBoxRock", kZone) + object(2, "Up", "ElevatorRoom"), ""},
      {"a crate with no elevator room", object(1, "Box", "ElevatorBoxRock", kZone),
       "RockElectricBC: the elevator box drives the objects tagged \"ElevatorRoom\", and the room has none"},
      {"a crate with an empty zone", object(1, "Box", "ElevatorBoxRock") + object(2, "Up", "ElevatorRoom"),
       "RockElectricBC: the elevator box's zone is empty"},
      {"a wreckable elevator box with a room named ElevatorRoom",
       object(1, "Box", "WreckRock", prop("IsElevatorBox", "bool", "true") + kZone) +
           object(2, "ElevatorRoom", "ElevatorRoom"),
       ""},
      {"a wreckable elevator box whose room has another name",
       object(1, "Box", "WreckRock", prop("IsElevatorBox", "bool", "true") + kZone) + object(2, "Up", "ElevatorRoom"),
       "WreckRockScript: the elevator box drives the object named \"ElevatorRoom\", and the room has none"},
      {"a plain wreckable rock needs no room", object(1, "Brittle", "WreckRock"), ""},
      {"an elevator with its travel", object(1, "Lift", "Elevator", kLift), ""},
      {"an elevator left at top 0 and buttom 0", object(1, "Lift", "Elevator"), "ElevatorScript: top must be above buttom"},
      {"an elevator that does not move", object(1, "Lift", "Elevator", kLift + prop("speed", "float", "0")),
       "ElevatorScript: speed must be above 0"},
      {"a spring with its travel", object(1, "Piston", "Spring", kLift), ""},
      {"an elevator room upside down", object(1, "Up", "ElevatorRoom", prop("Top", "float", "-1") + prop("Buttom", "float", "1")),
       "ElevatorRoomScript: Top must not be below Buttom"},
  };
  for (const CheckCase& c : cases) {
    OneRoom room(c.objects);
    const std::vector<std::string> problems = room.problems();
    // Comparing with an empty list, rather than testing its size, makes a failure print the
    // unexpected problems.
    if (std::string(c.message).empty()) {
      EXPECT_EQ(problems, std::vector<std::string>{}) << c.why;
    } else {
      // This must be an ASSERT because the next lines index problems[0]. It ends the whole test,
      // so the cases after a wrong count do not run.
      ASSERT_EQ(problems.size(), 1u) << c.why;
      EXPECT_NE(problems[0].find(c.message), std::string::npos) << c.why << ": " << problems[0];
      EXPECT_NE(problems[0].find("Check.tmx"), std::string::npos) << c.why << ": names the room";
    }
  }
}

}  // namespace
}  // namespace orv
