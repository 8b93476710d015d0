// Content made to break the loaders, as fuzzing found it: numbers too large for their type, text
// that is not UTF-8, nesting thousands deep, prefabs that double at each include, tile numbers out
// of range, files named outside the assets folder. Each gives one message naming the file and the
// place, from the check and from the room start alike; none crashes or runs out of memory.

#include <gtest/gtest.h>

#include <fstream>

#include "content/ContentFixture.h"
#include "content/ContentLibrary.h"
#include "content/TestBehaviours.h"
#include "platform/media/TextLabel.h"

namespace orv {
namespace {

struct Hostile {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  ///< path in the content folder, contents
  std::string where;    ///< the message's start after the content folder: the file and the place
  std::string problem;  ///< what the message must say after that
};

void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// A room of the fixture's tileset with the given objects and a solid layer of the given CSV rows.
std::string room(const std::string& objects, const std::string& tiles = repeat(repeat("0,", 18) + "\n", 9) +
                                                                        repeat("1,", 17) + "1\n",
                 const std::string& tileset = R"(<tileset firstgid="1" source="tiles.tsx"/>)") {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="18" height="10" tilewidth="32" tileheight="32" infinite="0">
 )" + tileset + R"(
 <layer id="1" name="Solid" width="18" height="10">
  <data encoding="csv">
)" + tiles + R"(</data>
 </layer>
 <objectgroup id="2" name="Objects">
)" + objects +
         R"( </objectgroup>
</map>
)";
}

// An object n deep in children, the innermost child as given.
std::string nested(int n, const std::string& innermost) {
  return repeat(R"({"name": "n", "children": [)", n) + innermost + repeat("]}", n);
}

// Prefabs P0 ... Pn, each holding two of the one before: P20 would be two million objects.
std::vector<std::pair<std::string, std::string>> doublingPrefabs(int n) {
  std::vector<std::pair<std::string, std::string>> files = {{"prefabs/P0.json", R"({"name": "P0"})"}};
  for (int i = 1; i <= n; ++i) {
    const std::string before = "P" + std::to_string(i - 1);
    files.push_back({"prefabs/P" + std::to_string(i) + ".json",
                     R"({"name": "P)" + std::to_string(i) + R"(", "children": [{"prefab": ")" + before +
                         R"(", "name": "A"}, {"prefab": ")" + before + R"(", "name": "B"}]})"});
  }
  return files;
}

// Prefabs C0 ... Cn, each including the next.
std::vector<std::pair<std::string, std::string>> includeChain(int n) {
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < n; ++i)
    files.push_back({"prefabs/C" + std::to_string(i) + ".json",
                     i + 1 < n ? R"({"prefab": "C)" + std::to_string(i + 1) + R"("})" : std::string(R"({"name": "End"})")});
  return files;
}

class HostileContent : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileContent, IsRefusedInOneMessageNamingTheFileAndPlace) {
  const Hostile& c = GetParam();
  test::ContentCopy content;
  for (const auto& [path, text] : c.files) {
    std::filesystem::create_directories((content.root() / path).parent_path());
    std::ofstream(content.root() / path, std::ios::binary) << text;
  }
  ContentLibrary library(content.root(), test::testRegistry());
  const std::vector<std::string> problems = library.checkAll();
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  const std::string start = content.root().string() + "/" + c.where;
  EXPECT_EQ(problems[0].rfind(start, 0), 0u) << problems[0];
  EXPECT_NE(problems[0].find(c.problem, start.size()), std::string::npos) << problems[0];

  // A room among the files starts with the message on screen instead.
  for (const auto& [path, text] : c.files) {
    if (std::filesystem::path(path).extension() != ".tmx") continue;
    Engine engine(content.root());
    library.attach(engine);
    ASSERT_TRUE(engine.loadScene(std::filesystem::path(path).stem().string()));
    engine.runFrame({});
    EXPECT_EQ(engine.sceneError(), problems[0]);
    ASSERT_NE(engine.scene()->find("ContentError"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Found, HostileContent,
    ::testing::Values(
        // The JSON library refuses such a number with an exception of its own, which escaped.
        Hostile{"NumberBeyondAnyType", {{"prefabs/Huge.json", R"({"name": "Huge", "position": [1e400, 0]})"}},
                "prefabs/Huge.json: line 1, column 31: ", "the number 1e400 is too large"},
        // Converted to a float, it was undefined behaviour.
        Hostile{"NumberBeyondAFloat",
                {{"prefabs/Fast.json", R"({"name": "Fast", "components": [{"type": "Probe", "fields": {"Speed": 1e39}}]})"}},
                "prefabs/Fast.json: object \"Fast\", component 1 (Probe): ", "which is too large for a float"},
        Hostile{"PositionBeyondAFloat", {{"prefabs/Far.json", R"({"name": "Far", "position": [1e300, 0]})"}},
                "prefabs/Far.json: object \"Far\": ", "\"position\" expects a Vec3"},
        // A child this far from its body made Box2D stop the program (found by fuzzing).
        Hostile{"ChildFarFromItsBody",
                {{"prefabs/Far2.json", R"({"name": "Far2", "children": [{"name": "Bottom", "position": [-92233720368547758090, -0.5]}]})"}},
                "prefabs/Far2.json: object \"Far2/Bottom\": ", "\"position\" must lie within 100000 either way"},
        Hostile{"ColourBeyondAFloat", {{"prefabs/Red.json", R"({"name": "Red", "components": [{"type": "SpriteRenderer", "color": [1e300, 0, 0]}]})"}},
                "prefabs/Red.json: object \"Red\", component 1 (SpriteRenderer): ", "\"color\" expects a colour"},
        // The loader's recursion, and the code quoting the value in the message, ran out of stack.
        Hostile{"ChildrenThousandsDeep",
                {{"prefabs/Deep.json", repeat(R"({"name": "n", "children": [)", 5000) + repeat("]}", 5000)}},
                "prefabs/Deep.json: line 1, column 865: ", "lists and objects are nested more than 64 deep"},
        Hostile{"ListsWhereAnObjectBelongs", {{"prefabs/Lists.json", R"({"name": "L", "children": )" + repeat("[", 100000)}},
                "prefabs/Lists.json: line 1, column 90: ", "nested more than 64 deep"},
        Hostile{"ChildrenDeeperThanAnyRoom",
                {{"prefabs/Inner.json", nested(20, R"({"name": "End"})")},
                 {"prefabs/Tall.json", nested(20, R"({"prefab": "Inner", "name": "In"})")}},
                "prefabs/Tall.json: object \"", "nested more than 32 deep"},
        // Each includes the one before twice: before, memory grew without bound.
        Hostile{"PrefabsThatDoubleAtEachInclude", doublingPrefabs(20), "prefabs/P13.json: object \"P13\": ",
                "more than 10000 objects, the most a scene may build"},
        Hostile{"IncludesTooDeep", includeChain(17), "prefabs/C15.json: ", "prefabs include each other more than 16 deep"},
        Hostile{"ARoomOfTooManyObjects",
                {{"rooms/Crowd.tmx", room(repeat(R"(  <object name="Box" type="Box" x="1" y="1"/>
)", 10001))}},
                "rooms/Crowd.tmx: line ", "the room builds more than 10000 objects"},
        // Reached the state dump and messages, whose JSON library refused it.
        Hostile{"PropertyNotUtf8",
                {{"rooms/Latin.tmx", room("  <object id=\"1\" name=\"Probe1\" type=\"Probe\" x=\"1\" y=\"1\">\n"
                                          "   <properties><property name=\"Text\" value=\"caf\xE9\"/></properties>\n"
                                          "  </object>\n")}},
                "rooms/Latin.tmx: line 20: ", "the file is not UTF-8 text"},
        // Tile numbers were converted with undefined behaviour, and some passed the check.
        Hostile{"TileNumberPastThirtyTwoBits",
                {{"rooms/BigTile.tmx", room("", repeat(repeat("0,", 18) + "\n", 9) + "4294967296," + repeat("1,", 16) + "1\n")}},
                "rooms/BigTile.tmx: line 15: ", "\"4294967296\" is not a tile number"},
        Hostile{"TileObjectNegative", {{"rooms/Minus.tmx", room("  <object id=\"1\" name=\"T\" type=\"Box\" gid=\"-1\" x=\"1\" y=\"1\"/>\n")}},
                "rooms/Minus.tmx: line 19: ", "gid=\"-1\" is not a tile number (0 to 4294967295)"},
        Hostile{"TileObjectFraction", {{"rooms/Half.tmx", room("  <object id=\"1\" name=\"T\" type=\"Box\" gid=\"1.5\" x=\"1\" y=\"1\"/>\n")}},
                "rooms/Half.tmx: line 19: ", "gid=\"1.5\" is not a tile number"},
        Hostile{"TileObjectPastThirtyTwoBits",
                {{"rooms/Huge.tmx", room("  <object id=\"1\" name=\"T\" type=\"Box\" gid=\"4294967297\" x=\"1\" y=\"1\"/>\n")}},
                "rooms/Huge.tmx: line 19: ", "is not a tile number"},
        Hostile{"TilesetPastTheFlipBits",
                {{"rooms/Wrap.tmx", room("", repeat(repeat("0,", 18) + "\n", 10),
                                         R"(<tileset firstgid="268435455" source="tiles.tsx"/>)")}},
                "rooms/Wrap.tmx: line 3: ", "the tileset's tiles go past tile number 268435455"},
        Hostile{"ObjectFarAway", {{"rooms/Away.tmx", room("  <object id=\"1\" name=\"B\" type=\"Box\" x=\"1e300\" y=\"1\"/>\n")}},
                "rooms/Away.tmx: line 19: ", "x=\"1e300\" is out of range"},
        // Files named by data stay inside the assets folder.
        Hostile{"SpriteOutsideTheAssets",
                {{"prefabs/Out.json", R"({"name": "Out", "components": [{"type": "SpriteRenderer", "sprite": "../../etc/passwd"}]})"}},
                "prefabs/Out.json: object \"Out\", component 1 (SpriteRenderer): ",
                "sprite \"../../etc/passwd\" is not a path inside the assets folder"},
        Hostile{"ClipByAbsolutePath",
                {{"prefabs/Abs.json", R"({"name": "Abs", "components": [{"type": "AudioSource", "clip": "/etc/passwd"}]})"}},
                "prefabs/Abs.json: object \"Abs\", component 1 (AudioSource): ", "clip \"/etc/passwd\" is not a path"},
        Hostile{"ControllerWithABackslash",
                {{"prefabs/Back.json", R"({"name": "Back", "components": [{"type": "Animator", "controller": "animations\\Blink"}]})"}},
                "prefabs/Back.json: object \"Back\", component 1 (Animator): ", "controller \"animations\\Blink\" is not a path"},
        Hostile{"AnimationFrameOutside",
                {{"animations/Sneak.json", R"({"states": [{"name": "A", "frames": ["sprites/../../x"]}]})"},
                 {"prefabs/Sneaky.json", R"({"name": "Sneaky", "components": [{"type": "Animator", "controller": "animations/Sneak"}]})"}},
                "prefabs/Sneaky.json: object \"Sneaky\", component 1 (Animator): ",
                "the frame \"sprites/../../x\" is not a path inside the assets folder"},
        Hostile{"AnimationFramesPerSecondBeyondAFloat",
                {{"animations/Fast.json", R"({"states": [{"name": "A", "frames": ["sprites/box"], "fps": 1e300}]})"},
                 {"prefabs/Blinker.json", R"({"name": "Blinker", "components": [{"type": "Animator", "controller": "animations/Fast"}]})"}},
                "prefabs/Blinker.json: object \"Blinker\", component 1 (Animator): ",
                "\"fps\" must be a number above 0 and at most 1000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
