// Broken rooms, prefabs and scene files: each gives one message that names the file, the line or
// object, and the problem. The room check reports it, and a room that fails shows it instead.

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "content/ContentLibrary.h"
#include "content/TestBehaviours.h"

namespace orv {
namespace {

// One broken file and the exact message it must give. The strings are literals, so the table can
// keep plain pointers to them.
struct Broken {
  // Becomes the last part of the test's name, so it must be unique within its suite and hold only
  // letters, digits and underscores.
  const char* name;
  const char* file;     ///< under tests/fixtures/content/broken/, and where it goes in the content
  const char* reason;   ///< what is wrong with it
  const char* message;  ///< {A} stands for the content folder
  // A second fixture the first one needs, copied to the same relative path. Null, the default,
  // means the case needs one file; MissingImageRoom is the case that sets it, because its map
  // refers to a tileset file of its own.
  const char* alsoFile = nullptr;
};

// Fills the temporary content folder into an expected message. The folder differs from run to run,
// so the tables cannot hold the real path. The text is taken by value and changed in place.
std::string expand(std::string text, const std::string& root) {
  // The search goes on behind the inserted path, so the path itself is not searched again. With
  // the root "/tmp/c", "{A}/a {A}/b" is hit at 0 and becomes "/tmp/c/a {A}/b"; the next search
  // starts at 6 and hits at 9. The 3 in the replace call is the length of "{A}".
  for (std::size_t at = text.find("{A}"); at != std::string::npos; at = text.find("{A}", at + root.size()))
    text.replace(at, 3, root);
  return text;
}

// Puts one broken fixture into a fresh copy of the good content and compares the complete list of
// problems. Both suites below share it, so prefabs, rooms and scene files are held to the same
// rule: one fault, one message.
void expectOneMessage(const Broken& c) {
  test::ContentCopy content;
  // The path under broken/ is also the place in the content folder, so the file lands among the
  // prefabs, rooms or scenes by its own first folder. A good file of the same name would be
  // replaced.
  content.add(std::string("broken/") + c.file, c.file);
  // The companion file has to be in place before the check runs, or the check would report its
  // absence instead of the fault the case is about.
  if (c.alsoFile) content.add(std::string("broken/") + c.alsoFile, c.alsoFile);
  ContentLibrary library(content.root(), test::testRegistry());
  // Whole lists are compared, not a part of the text. A changed word fails, and so does a
  // follow-up message that repeats the same fault in other words.
  EXPECT_EQ(library.checkAll(), std::vector<std::string>{expand(c.message, content.root().string())}) << c.reason;
}

/// Broken prefabs, and rooms that only the check refuses.
class BrokenContent : public ::testing::TestWithParam<Broken> {};

// These cases are run through the check alone. A prefab is no scene that the engine could load,
// and the rooms and scene files listed here are the ones a build would let through.
TEST_P(BrokenContent, IsReportedInOneMessage) { expectOneMessage(GetParam()); }

// The messages are compared letter for letter, so they are tied to other places. Lines and columns
// move when a fixture is edited. The lists of engine components, of Probe's fields and of
// Rigidbody2D's keys must be extended here when one is added. An object inside a prefab is named
// by its path, as in "FollowingChild/Badge", while a syntax error has no object yet and gives line
// and column.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenContent,
    ::testing::Values(
        Broken{"BadComponentPrefab", "prefabs/BadComponent.json", "a misspelt component type",
               "{A}/prefabs/BadComponent.json: object \"BadComponent\", component 1 (RigidBody2D): unknown component "
               "\"RigidBody2D\": it is neither an engine component (Rigidbody2D, BoxCollider2D, SpriteRenderer, "
               "Animator, AudioSource, AudioListener, TextLabel, Camera, UIButton, Cloth) nor a registered behaviour"},
        Broken{"BadLayerPrefab", "prefabs/BadLayer.json", "a layer that does not exist",
               "{A}/prefabs/BadLayer.json: object \"BadLayer\": \"layer\" must be \"Default\" or \"IgnoreRaycast\", "
               "got \"Ignore Raycast\""},
        Broken{"ChildWithoutNamePrefab", "prefabs/ChildWithoutName.json", "a child object without a name",
               "{A}/prefabs/ChildWithoutName.json: object \"ChildWithoutName\": every child object needs a \"name\""},
        Broken{"CutPrefab", "prefabs/Cut.json", "a prefab cut in the middle",
               "{A}/prefabs/Cut.json: line 4, column 43: the file ends in the middle of the data (is it cut?)"},
        Broken{"FollowingChildPrefab", "prefabs/FollowingChild.json", "a child told to follow the camera",
               "{A}/prefabs/FollowingChild.json: object \"FollowingChild/Badge\": \"followsCamera\" is read on a "
               "prefab's root object only"},
        Broken{"DeadButtonScene", "scenes/DeadButton.json", "a button whose handler its target does not answer",
               "{A}/scenes/DeadButton.json: objects[1]: no behaviour of \"Lamp1\" answers the button's handler "
               "\"Toogle\" (its behaviours: Lamp, Probe)"},
        Broken{"ButtonWithoutTargetScene", "scenes/ButtonWithoutTarget.json", "a button aimed at no object",
               "{A}/scenes/ButtonWithoutTarget.json: objects[0]: the button's target \"Lamp2\" is no object of the "
               "scene"},
        Broken{"SignpostNowhereScene", "scenes/SignpostNowhere.json", "a scene-name field that is no exit's",
               "{A}/scenes/SignpostNowhere.json: objects[0]: Signpost.Destination \"Atlantis\" names no room or "
               "scene"},
        Broken{"ExitNowhereRoom", "rooms/ExitNowhere.tmx", "an exit to a room that does not exist",
               "{A}/rooms/ExitNowhere.tmx: line 19, object \"Gate1\" (Gate): Gate.RoomToLoad \"002\" names no room or "
               "scene"},
        Broken{"MalformedPrefab", "prefabs/Malformed.json", "a missing comma",
               "{A}/prefabs/Malformed.json: line 4, column 14: malformed JSON (syntax error while parsing object - "
               "unexpected string literal; expected '}')"},
        Broken{"MissingAnimationPrefab", "prefabs/MissingAnimation.json", "an animator whose controller is not there",
               "{A}/prefabs/MissingAnimation.json: object \"MissingAnimation\", component 1 (Animator): animation "
               "controller: {A}/animations/Nope.json: cannot be opened"},
        Broken{"MissingSoundPrefab", "prefabs/MissingSound.json", "a clip without its sound file",
               "{A}/prefabs/MissingSound.json: object \"MissingSound\", component 1 (AudioSource): clip "
               "\"Sounds/Nothere\": the sound {A}/Sounds/Nothere.wav is missing"},
        Broken{"MissingSpritePrefab", "prefabs/MissingSprite.json", "a sprite without its image",
               "{A}/prefabs/MissingSprite.json: object \"MissingSprite\", component 1 (SpriteRenderer): sprite "
               "\"sprites/nothere\": the image {A}/sprites/nothere.png is missing"},
        Broken{"NegativeSizePrefab", "prefabs/NegativeSize.json", "a collider of negative size",
               "{A}/prefabs/NegativeSize.json: object \"NegativeSize\", component 1 (BoxCollider2D): \"size\" must be "
               "positive, got [1,-2]"},
        Broken{"SelfIncludePrefab", "prefabs/SelfInclude.json", "a prefab that includes itself",
               "{A}/prefabs/SelfInclude.json: prefab \"SelfInclude\" includes itself (SelfInclude -> SelfInclude)"},
        Broken{"UnknownBehaviourFieldPrefab", "prefabs/UnknownBehaviourField.json",
               "a field the behaviour does not have",
               "{A}/prefabs/UnknownBehaviourField.json: object \"UnknownBehaviourField\", component 1 (Probe): Probe "
               "has no public field \"Nope\" (its fields: Flag, Count, Speed, Text, Where, Size)"},
        Broken{"UnknownIncludePrefab", "prefabs/UnknownInclude.json",
               "a child instance of a prefab that does not exist",
               "{A}/prefabs/UnknownInclude.json: object \"UnknownInclude/Lost\": unknown prefab \"Nowhere\": there is "
               "no {A}/prefabs/Nowhere.json"},
        Broken{"UnknownKeyPrefab", "prefabs/UnknownKey.json", "a misspelt setting",
               "{A}/prefabs/UnknownKey.json: object \"UnknownKey\", component 1 (Rigidbody2D): unknown key "
               "\"gravityscale\" (known here: type, kinematic, gravityScale, constraints, mass, linearDamping)"},
        Broken{"UnknownTagPrefab", "prefabs/UnknownTag.json", "a misspelt tag",
               "{A}/prefabs/UnknownTag.json: object \"UnknownTag\": unknown tag \"Watr\" (the tags are listed in "
               "docs/CONTENT.md)"},
        Broken{"WrongFieldTypePrefab", "prefabs/WrongFieldType.json", "a field value of the wrong type, inside a child",
               "{A}/prefabs/WrongFieldType.json: object \"WrongFieldType/Inside\", component 1 (Probe): Probe.Flag "
               "expects a bool (true or false), got the string \"yes\""}),
    [](const auto& info) { return std::string(info.param.name); });

/// Broken rooms and scene files.
class BrokenScene : public ::testing::TestWithParam<Broken> {};

// The first of two tests on each of these files: the check finds the fault without an engine or a
// running scene.
TEST_P(BrokenScene, IsReportedInOneMessage) { expectOneMessage(GetParam()); }

// The second test takes the way the running game takes: the engine loads the broken scene, the
// build fails, and the message must come out as text on the screen. checkAll is not called, so the
// message has to come from the build itself.
TEST_P(BrokenScene, ShowsTheMessageInsteadOfCrashing) {
  const Broken& c = GetParam();
  test::ContentCopy content;
  content.add(std::string("broken/") + c.file, c.file);
  // A room whose tileset file were absent would fail with the message for a missing tileset, not
  // with the one about its image.
  if (c.alsoFile) content.add(std::string("broken/") + c.alsoFile, c.alsoFile);
  ContentLibrary library(content.root(), test::testRegistry());
  Engine engine(content.root());
  // The engine gets its scenes from the library only after this call, so it must come before
  // loadScene.
  library.attach(engine);
  // Scenes are loaded by bare name: "rooms/BadTile.tmx" gives "BadTile". The call is expected to
  // succeed although the file is broken, since it answers whether there is such a scene, not
  // whether it can be built.
  ASSERT_TRUE(engine.loadScene(std::filesystem::path(c.file).stem().string()));
  // The outcome of the build, good or bad, is looked at after one frame.
  engine.runFrame({});
  // The text is the very one expected from the check, so an author sees the same words in the game
  // and in the check's report.
  EXPECT_EQ(engine.sceneError(), expand(c.message, content.root().string()));
  // Asserted because the next line goes through the pointer. The scene is not left empty: an
  // object of this name stands in for the content that could not be built.
  ASSERT_NE(engine.scene()->find("ContentError"), nullptr);
  // The label is compared with the engine's own error, which the line above has already matched
  // with the table, so the player reads the full message and no shortened form.
  EXPECT_EQ(engine.scene()->find("ContentError")->getComponent<TextLabel>()->text(), engine.sceneError());
}

// A case listed here runs through both tests above. Its file must therefore be a room or a scene
// file that can be loaded by name, and its fault must stop the build; a fault only the check
// notices belongs in the list before. The counts follow from the room's size of 18x10: 180 tiles
// are expected, and 162 is what remains when one row of 18 is left out. MissingImageRoom names the
// tileset file rather than the map, because the wrong path stands there.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenScene,
    ::testing::Values(
        Broken{"AmbiguousFieldRoom", "rooms/AmbiguousField.tmx", "two behaviours of the prefab have the field",
               "{A}/rooms/AmbiguousField.tmx: line 21, object \"Gate1\" (Gate): \"Flag\" is ambiguous: it fits Gate on "
               "\"Gate1\", Lamp on \"Gate1/Frame\"; write Behaviour.Field"},
        Broken{"UnknownKeyScene", "scenes/BadScene.json", "a scene file with a key it does not have",
               "{A}/scenes/BadScene.json: unknown key \"music\" (a scene file has only \"objects\")"},
        Broken{"BadTileRoom", "rooms/BadTile.tmx", "garbage in the tile data",
               "{A}/rooms/BadTile.tmx: line 15: tile layer \"Solid\": \"x\" is not a tile number"},
        Broken{"Base64Room", "rooms/Base64.tmx", "tile data not stored as CSV",
               "{A}/rooms/Base64.tmx: line 5: tile layer \"Solid\" is not stored as CSV; set Map > Map Properties > "
               "Tile Layer Format to CSV"},
        Broken{"CameraOffsetFarRoom", "rooms/CameraOffsetFar.tmx", "a camera that would look away from the room",
               "{A}/rooms/CameraOffsetFar.tmx: line 4: map property \"cameraOffset\" moves the camera more than a "
               "room's width or height away; it would see none of the room"},
        Broken{"CameraOffsetTextRoom", "rooms/CameraOffsetText.tmx", "a camera offset that is no pair of numbers",
               "{A}/rooms/CameraOffsetText.tmx: line 4: map property \"cameraOffset\" expects a Vec2 written \"x,y\" "
               "or [x, y], got the string \"lower\""},
        Broken{"CutRoom", "rooms/Cut.tmx", "a map cut in the middle",
               "{A}/rooms/Cut.tmx: line 18: the file is cut or an element is not closed (Error parsing element "
               "attribute)"},
        Broken{"DuplicateNameRoom", "rooms/DuplicateName.tmx", "two objects with one name",
               "{A}/rooms/DuplicateName.tmx: line 20, object \"Box1\" (Box): the name \"Box1\" is taken by line 19, "
               "object \"Box1\" (Box); object names must be unique in a room"},
        Broken{"EllipseRoom", "rooms/Ellipse.tmx", "a shape rooms do not use",
               "{A}/rooms/Ellipse.tmx: line 19: object \"Box1\" is an ellipse; rooms use rectangles, points and tile "
               "objects"},
        Broken{"EmbeddedTilesetRoom", "rooms/EmbeddedTileset.tmx", "a tileset kept inside the map",
               "{A}/rooms/EmbeddedTileset.tmx: line 3: the tileset is embedded in the map; rooms use tilesets saved as "
               ".tsx files beside them (in Tiled: Export Tileset As..., then Replace Tileset)"},
        Broken{"FlippedTileRoom", "rooms/FlippedTile.tmx", "a flipped tile",
               "{A}/rooms/FlippedTile.tmx: line 5: tile layer \"Solid\", column 0, row 0: the tile is flipped or "
               "rotated, which rooms do not support"},
        Broken{"ImageLayerRoom", "rooms/ImageLayer.tmx", "a layer kind rooms do not use",
               "{A}/rooms/ImageLayer.tmx: line 18: <imagelayer> layers are not used in rooms; use tile layers and "
               "object layers"},
        Broken{"LayerPropertyRoom", "rooms/LayerProperty.tmx", "a misspelt tile layer property",
               "{A}/rooms/LayerProperty.tmx: line 6, tile layer \"Solid\": unknown tile layer property \"solidd\" "
               "(tile layers read \"solid\" and \"tag\")"},
        Broken{"MalformedRoom", "rooms/Malformed.tmx", "a map that is not well-formed XML",
               "{A}/rooms/Malformed.tmx: line 19: malformed XML (Error parsing start element tag)"},
        Broken{"MapPropertyRoom", "rooms/MapProperty.tmx", "a misspelt map property",
               "{A}/rooms/MapProperty.tmx: line 4: unknown map property \"cameraOfset\" (a map reads "
               "\"cameraOffset\")"},
        Broken{"MisnamedPlayerRoom", "rooms/MisnamedPlayer.tmx", "a player placed in the map under another name",
               "{A}/rooms/MisnamedPlayer.tmx: line 19, object \"Hero\" (Player): a Player placed in the map stands in "
               "for the room's own one and must be named \"Player\""},
        Broken{"MissingTilesetRoom", "rooms/MissingTileset.tmx", "a tileset file that is not there",
               "{A}/rooms/MissingTileset.tmx: line 3: the tileset \"nothere.tsx\" is missing (looked for "
               "{A}/rooms/nothere.tsx)"},
        Broken{"NameClashRoom", "rooms/NameClash.tmx", "a name that an object of the standard interface has",
               "{A}/rooms/NameClash.tmx: line 19, object \"Score\" (Box): the name \"Score\" is also used inside "
               "\"Interface\"; object names must be unique in a room"},
        Broken{"NamelessObjectScene", "scenes/NamelessObject.json", "a scene object without a name",
               "{A}/scenes/NamelessObject.json: objects[0]: every object of a scene needs a \"name\""},
        Broken{"NoClassRoom", "rooms/NoClass.tmx", "an object without a class",
               "{A}/rooms/NoClass.tmx: line 19, object \"Thing\": the object has no class naming its prefab (set "
               "Class, or Type, in Tiled)"},
        Broken{"RotatedRoom", "rooms/Rotated.tmx", "a rotated object",
               "{A}/rooms/Rotated.tmx: line 19: object \"Box1\" is rotated; rooms place objects upright"},
        Broken{
            "TooFewTilesRoom", "rooms/TooFewTiles.tmx", "tile data that stops short",
            "{A}/rooms/TooFewTiles.tmx: line 5: tile layer \"Solid\" has 162 tiles; 180 expected (is the file cut?)"},
        Broken{"UnknownBehaviourRoom", "rooms/UnknownBehaviour.tmx",
               "a qualified property naming a behaviour the prefab lacks",
               "{A}/rooms/UnknownBehaviour.tmx: line 21, object \"Probe1\" (Probe): unknown behaviour \"Probbe\" in "
               "\"Probbe.Flag\": \"Probe1\" has none of that name (its behaviours: Probe on \"Probe1\")"},
        Broken{"UnknownFieldRoom", "rooms/UnknownField.tmx", "a property that no behaviour of the prefab has",
               "{A}/rooms/UnknownField.tmx: line 21, object \"Probe1\" (Probe): unknown field \"Speeed\": no behaviour "
               "of \"Probe1\" has it (its behaviours: Probe on \"Probe1\")"},
        Broken{"UnknownPrefabRoom", "rooms/UnknownPrefab.tmx", "an object class that names no prefab",
               "{A}/rooms/UnknownPrefab.tmx: line 19, object \"Boulder\" (Rokc): unknown prefab \"Rokc\": there is no "
               "{A}/prefabs/Rokc.json"},
        Broken{"UnknownTagRoom", "rooms/UnknownTag.tmx", "a tag the game does not know",
               "{A}/rooms/UnknownTag.tmx: line 4, tile layer \"Solid\": unknown tag \"Lava\" (the tags are listed in "
               "docs/CONTENT.md)"},
        Broken{"UnknownTileRoom", "rooms/UnknownTile.tmx", "a tile number past the tileset",
               "{A}/rooms/UnknownTile.tmx: line 5: tile layer \"Solid\", column 1, row 1: tile 9 belongs to no tileset "
               "of the map"},
        Broken{"UnnamedRoom", "rooms/Unnamed.tmx", "an object without a name",
               "{A}/rooms/Unnamed.tmx: line 19, object #1 (Box): the object has no name; every room object needs a "
               "unique name"},
        Broken{"WrongSizeRoom", "rooms/WrongSize.tmx", "a map of another size",
               "{A}/rooms/WrongSize.tmx: line 2: the map is 20x10 tiles; a room is 18x10"},
        Broken{"WrongTypeRoom", "rooms/WrongType.tmx", "a property left as Tiled's default string type",
               "{A}/rooms/WrongType.tmx: line 21, object \"Probe1\" (Probe): Probe.Count expects an int, got the "
               "string \"3\" (give the property its type in Tiled: bool, int or float)"},
        Broken{"MissingImageRoom", "rooms/MissingImage.tmx", "a tileset whose image is not there",
               "{A}/rooms/noimage.tsx: line 3: the tileset image {A}/sprites/gone.png is missing",
               "rooms/noimage.tsx"}),
    [](const auto& info) { return std::string(info.param.name); });

// A fault in a shared prefab belongs to the prefab's file, so it must not come back once more for
// a room or a prefab variant that builds on it.
TEST(BrokenPrefabUse, IsReportedOnceForEveryRoomThatUsesIt) {
  test::ContentCopy content;
  // The broken prefab replaces the good Box under Box's file name, so what refers to Box now meets
  // the fault.
  content.add("broken/prefabs/UnknownTag.json", "prefabs/Box.json");
  ContentLibrary library(content.root(), test::testRegistry());
  const std::vector<std::string> problems = library.checkAll();
  // One message in all. A report per use would give a longer list here.
  ASSERT_EQ(problems.size(), 1u);
  // The file is Box.json but the object is still called "UnknownTag": the message takes the file
  // from the path and the object's name from inside the prefab.
  EXPECT_NE(problems[0].find("prefabs/Box.json: object \"UnknownTag\": unknown tag \"Watr\""), std::string::npos)
      << problems[0];
}

// The names try both sides of the rule: the number's length and its upper end.
TEST(BrokenNames, NumberedRoomsHaveThreeDigitsUpTo100) {
  test::ContentCopy content;
  // "7" has too few digits, "101" has three but lies past 100, and "0100" has the value 100 but
  // one digit too many. All three are copies of a good room, so the name is the one thing wrong
  // with them.
  for (const char* name : {"7", "101", "0100"})
    content.add("good/rooms/Target.tmx", std::string("rooms/") + name + ".tmx");
  // A numbered room is a room of the world, whose picture is checked too: this one has its wall.
  content.add("good/rooms/Walled.tmx", "rooms/100.tmx");
  ContentLibrary library(content.root(), test::testRegistry());
  const std::string rooms = content.root().string() + "/rooms/";
  // The list is in the order of the text, not of the numbers: "0100" comes before "101", and "7"
  // comes last. Room 100 is absent from it, which shows that the upper end itself is allowed.
  EXPECT_EQ(library.checkAll(),
            (std::vector<std::string>{rooms + "0100.tmx: numbered rooms are named with three digits from 000 to 100",
                                      rooms + "101.tmx: numbered rooms are named with three digits from 000 to 100",
                                      rooms + "7.tmx: numbered rooms are named with three digits from 000 to 100"}));
}

// The engine is given a bare scene name without a folder or an ending, so a room and a scene file
// of one name could not be told apart.
TEST(BrokenNames, ARoomAndASceneFileMayNotShareAName) {
  test::ContentCopy content;
  // The content already has a room Target, so this copy of the menu makes the clash. Both files
  // are good on their own.
  content.add("good/scenes/Menu.json", "scenes/Target.json");
  ContentLibrary library(content.root(), test::testRegistry());
  const std::vector<std::string> problems = library.checkAll();
  // The pair gives one message, not one for the room and another for the scene file.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("there is also a scene file"), std::string::npos) << problems[0];
}

// An empty list of problems means that the content passed. A wrong path or an empty folder must
// therefore give a message of its own, or a check of nothing would look like a success.
TEST(BrokenFolder, AMissingOrEmptyContentFolderIsNoCleanOne) {
  test::TempDirectory dir;
  const std::string missing = dir.file("nothere");
  // Here the folder itself is absent, for example through a mistyped path, and the message is the
  // bare path with the reason.
  EXPECT_EQ(ContentLibrary(missing, test::testRegistry()).checkAll(),
            std::vector<std::string>{missing + ": the content folder does not exist"});
  // Here the folder exists but has neither rooms nor scenes. The message names both places it
  // looked in, so the user can see which layout is expected.
  EXPECT_EQ(ContentLibrary(dir.path(), test::testRegistry()).checkAll(),
            std::vector<std::string>{
                dir.path() + ": the content folder holds no rooms (rooms/*.tmx) and no scenes (scenes/*.json)"});
}

}  // namespace
}  // namespace orv
