// Building scenes from the small fixture content: rooms from Tiled, prefabs, scene files, and the
// hook into the engine.

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "content/ContentLibrary.h"
#include "content/TestBehaviours.h"
#include "support/CaseNames.h"
#include "platform/media/AudioSource.h"

namespace orv {
namespace {

using test::ContentCopy;

// GoogleTest makes a new object of this class for each test, so each one has its own copy of the
// content, and files added by one test do not reach the next.
class FixtureContent : public ::testing::Test {
 protected:
  // Must stay the first member: members are made in the order they are declared, and the two below
  // take their folder from it.
  ContentCopy content;
  ContentLibrary library{content.root(), test::testRegistry()};
  Engine engine{content.root()};

  /// Builds the scene and fails the test with the message when it cannot be built.
  std::unique_ptr<Scene> build(const std::string& name) {
    // The scene is filled by the library directly, without going through the engine's loading, so
    // tests see it as built, before a frame has run.
    auto scene = std::make_unique<Scene>(engine, name);
    std::string error;
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
    // failure the test goes on with a scene that holds the error label.
    EXPECT_TRUE(library.buildScene(*scene, error)) << error;
    return scene;
  }
  // Goes through the scene's own list, which also holds inactive objects such as Help, and returns
  // the first of that name. An unknown name throws, which GoogleTest reports as a failure of that
  // one test.
  static GameObject& object(const Scene& scene, const std::string& name) {
    for (const auto& o : scene.objects())
      if (o->name() == name) return *o;
    throw std::runtime_error("no object " + name);
  }
  // Collects the components of one type in the order the object holds them; the floor test relies
  // on that order. The pointers belong to the scene and must not outlive it.
  template <class T>
  static std::vector<T*> all(const GameObject& o) {
    std::vector<T*> found;
    for (const auto& c : o.components())
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
  }
};

// The tests below build on this content, so a slip in a fixture shows here with its message and
// not as a puzzling failure elsewhere.
TEST_F(FixtureContent, TheFixtureIsClean) { EXPECT_EQ(library.checkAll(), std::vector<std::string>{}); }

TEST_F(FixtureContent, ARoomHasTheStandardObjectsFirstThenItsLayersInMapOrder) {
  const auto scene = build("Basic");
  std::vector<std::string> names;
  for (const auto& o : scene->objects()) names.push_back(o->name());
  // The order is part of the contract: first the standard objects, then the map's layers from the
  // first to the last. A child follows right after its parent, as Frame does after Gate1 and Inner
  // after Holder1.
  EXPECT_EQ(names, (std::vector<std::string>{"RoomScript", "RoomCamera", "Player", "Body", "Interface", "Score", "Help",
                                             "Back", "Solid", "Walls", "Probe1", "Pool", "Marker", "Tile1", "Gate1",
                                             "Frame", "Holder1", "Inner"}));
}

struct Placement {
  const char* object;
  Vec3 position;
};

class RoomPlacement : public FixtureContent, public ::testing::WithParamInterface<Placement> {};

// The map is 18x10 tiles of 32 pixels, and its centre is the world's origin. A pixel becomes x /
// 32 - 9 and 5 - y / 32. Probe1's rectangle has its centre at pixel (64, 48), which gives 2 - 9 =
// -7 and 5 - 1.5 = 3.5.
TEST_P(RoomPlacement, TiledPixelsBecomeWorldUnitsWithYUp) {
  const auto scene = build("Basic");
  EXPECT_EQ(object(*scene, GetParam().object).position(), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, RoomPlacement,
    ::testing::Values(Placement{"Probe1", {-7.0f, 3.5f, 0.0f}},  // rectangle (32, 32) 64 x 32: its centre
                      Placement{"Pool", {-4.0f, -3.0f, 0.0f}},   // rectangle (96, 224) 128 x 64
                      Placement{"Marker", {0.0f, 0.0f, 0.0f}},   // point (288, 160): the map's centre
                      Placement{"Tile1", {1.5f, -3.5f, 0.0f}},   // tile object: its y is the bottom edge
                      Placement{"Gate1", {6.5f, -2.0f, 0.0f}},
                      Placement{"Back", {-9.0f, 5.0f, 0.0f}},  // a tile layer sits at the map's top-left corner
                      Placement{"RoomCamera", {0.0f, 0.0f, -10.0f}}),
    [](const auto& info) { return std::string(info.param.object); });

// The map property cameraOffset moves the room camera from the map's centre; what is laid out on
// the screen (the interface, a prefab that follows the camera) moves with it, the room does not.
TEST_F(FixtureContent, ACameraOffsetMovesTheCameraAndWhatFollowsIt) {
  content.add("camera/rooms/Lowered.tmx", "rooms/Lowered.tmx");
  content.add("camera/prefabs/Sign.json", "prefabs/Sign.json");
  ContentLibrary camera(content.root(), test::testRegistry());
  // The helper build() works on the fixture's own library, so this test makes its scene by hand
  // with the second one.
  auto scene = std::make_unique<Scene>(engine, "Lowered");
  std::string error;
  ASSERT_TRUE(camera.buildScene(*scene, error)) << error;
  // The offset is (1.5, -0.5). The first four rows have it added, the last two do not.
  const struct {
    const char* object;
    Vec3 position;
  } cases[] = {
      {"RoomCamera", {1.5f, -0.5f, -10.0f}},  // keeps its depth
      {"Interface", {1.5f, -0.5f, 0.0f}},
      {"CentreSign", {1.5f, -0.5f, 0.0f}},   // placed at the map's centre: where the camera looks
      {"CornerSign", {-8.0f + 1.5f, -4.0f - 0.5f, 0.0f}},
      {"Box1", {-6.5f, -3.5f, 0.0f}},  // the room stays where the map puts it
      {"Solid", {-9.0f, 5.0f, 0.0f}},
  };
  for (const auto& c : cases) EXPECT_EQ(object(*scene, c.object).position(), c.position) << c.object;
  const GameObject& score = object(*scene, "Score");
  // Holds as a plain sum because the interface is moved but neither turned nor scaled.
  EXPECT_EQ(score.position(), score.localPosition() + (Vec3{1.5f, -0.5f, 0.0f})) << "the interface's children go with it";
}

TEST_F(FixtureContent, PropertiesSetEveryFieldType) {
  const auto scene = build("Basic");
  const auto* probe = object(*scene, "Probe1").getComponent<test::Probe>();
  ASSERT_NE(probe, nullptr);
  // Where and Size are compared as whole vectors, so a property that set just one part of them
  // would fail.
  EXPECT_TRUE(probe->Flag);
  EXPECT_EQ(probe->Count, 7);  // the room's 7 over the prefab's 5
  EXPECT_EQ(probe->Speed, 2.5f);
  EXPECT_EQ(probe->Text, "hello");
  EXPECT_EQ(probe->Where, (Vec3{1.5f, -2.0f, 0.0f}));
  EXPECT_EQ(probe->Size, (Vec2{2.0f, 3.0f}));
}

// Gate on Gate1 and Lamp on its child Frame both have a field Flag, so the room must write the
// behaviour's name before it. The registry starts Gate's at true and Lamp's at false; the room
// wants the reverse, so a value sent to the wrong one would show.
TEST_F(FixtureContent, QualifiedPropertiesReachTheNamedBehaviour) {
  const auto scene = build("Basic");
  const auto* gate = object(*scene, "Gate1").getComponent<test::Gate>();
  const auto* lamp = object(*scene, "Frame").getComponent<test::Lamp>();
  ASSERT_TRUE(gate && lamp);
  EXPECT_FALSE(gate->Flag);
  EXPECT_TRUE(lamp->Flag);
  EXPECT_EQ(gate->RoomToLoad, "Target");
}

TEST_F(FixtureContent, ARectangleSizesTheAreaOfAPrefabThatAsksForIt) {
  const auto scene = build("Basic");
  const GameObject& pool = object(*scene, "Pool");
  EXPECT_EQ(pool.tag(), "Water");
  // Pool's rectangle is 128 x 64 pixels, which is 4 x 2 units. Collider and picture must both take
  // it, or the water seen and the water felt would differ.
  EXPECT_EQ(pool.getComponent<BoxCollider2D>()->size(), (Vec2{4.0f, 2.0f}));
  EXPECT_TRUE(pool.getComponent<BoxCollider2D>()->isTrigger());
  EXPECT_EQ(pool.getComponent<SpriteRenderer>()->size(), (Vec2{4.0f, 2.0f}));
  // A prefab without sizeFromArea keeps its size whatever the rectangle.
  EXPECT_EQ(object(*scene, "Tile1").getComponent<BoxCollider2D>()->size(), (Vec2{1.0f, 1.0f}));
}

TEST_F(FixtureContent, TileLayersDrawTheirTilesAndSolidOnesCollideInMergedBlocks) {
  const auto scene = build("Basic");
  const GameObject& back = object(*scene, "Back");
  const TileLayer* tiles = back.getComponent<TileLayer>();
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->def().tileset, "sprites/tiles");
  EXPECT_EQ(tiles->def().tilesetColumns, 2);
  // The map numbers its tiles from 1 and keeps 0 for an empty cell, while the layer numbers them
  // from 0 and uses -1 for empty. So 2 becomes 1, and 0 becomes -1.
  EXPECT_EQ(tiles->tileAt(0, 2), 1);   // gid 2 is the tileset's second tile
  EXPECT_EQ(tiles->tileAt(0, 0), -1);  // empty
  EXPECT_TRUE(all<BoxCollider2D>(back).empty()) << "a layer not named Solid is decoration";
  EXPECT_LT(tiles->def().order, object(*scene, "Solid").getComponent<TileLayer>()->def().order)
      << "map order is drawing order";

  // The floor row with a two-tile step on it: the step with the floor under it, and the floor to
  // either side of the step, each one block.
  const auto floor = all<BoxCollider2D>(object(*scene, "Solid"));
  // The step block spans x -4 to -2 and y -5 to -3, so it takes the floor under it along. What is
  // left of the bottom row runs from -9 to -4 and from -2 to 9. The widths 5, 2 and 11 add up to
  // the room's 18, with no gap and no overlap.
  ASSERT_EQ(floor.size(), 3u);
  EXPECT_EQ(floor[0]->worldCenter(), (Vec2{-3.0f, -4.0f}));
  EXPECT_EQ(floor[0]->size(), (Vec2{2.0f, 2.0f}));
  EXPECT_EQ(floor[1]->worldCenter(), (Vec2{-6.5f, -4.5f}));
  EXPECT_EQ(floor[1]->size(), (Vec2{5.0f, 1.0f}));
  EXPECT_EQ(floor[2]->worldCenter(), (Vec2{3.5f, -4.5f}));
  EXPECT_EQ(floor[2]->size(), (Vec2{11.0f, 1.0f}));
  // The blocks are solid and belong to no body, so they stay where they are when something lands
  // on them.
  for (const BoxCollider2D* c : floor) {
    EXPECT_FALSE(c->isTrigger());
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
  }

  const GameObject& walls = object(*scene, "Walls");  // solid by its property, tagged by another
  EXPECT_EQ(walls.tag(), "HiddenWall");
  // Nine tiles above one another become one collider. This also shows that merging works down a
  // column, not just along a row.
  ASSERT_EQ(all<BoxCollider2D>(walls).size(), 1u);
  EXPECT_EQ(all<BoxCollider2D>(walls)[0]->size(), (Vec2{1.0f, 9.0f}));
}

TEST_F(FixtureContent, SolidFloorsHoldABodyUp) {
  const auto scene = build("Basic");
  GameObject& player = object(*scene, "Player");
  // Starts 0.2 above the resting height, at an x that is clear of the step between -4 and -2, so
  // the player lands on the plain floor.
  player.setPosition({-7.0f, -3.0f, 0.0f});
  // The physics is stepped directly, so no behaviour gets a frame in which it could move the
  // player.
  for (int i = 0; i < 100; ++i) scene->physics().step();
  EXPECT_NEAR(player.position().y, -3.2f, 0.03f) << "the player rests on the floor, whose top is at -4";
}

TEST_F(FixtureContent, PrefabsInsidePrefabsTakeTheirOverrides) {
  const auto scene = build("Basic");
  const GameObject& inner = object(*scene, "Inner");
  ASSERT_NE(inner.parent(), nullptr);
  EXPECT_EQ(inner.parent()->name(), "Holder1");
  // The position is relative to the parent, so it stays (0.5, 0, 0) although the parent is turned
  // by 90 degrees.
  EXPECT_EQ(inner.localPosition(), (Vec3{0.5f, 0.0f, 0.0f}));
  EXPECT_EQ(inner.parent()->localEulerAngles(), (Vec3{0.0f, 0.0f, 90.0f}));
  const auto* probe = inner.getComponent<test::Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->Flag);
  EXPECT_EQ(probe->Text, "inner");
  // Flag and Text come from the override; Count is not overridden and keeps the prefab's 5.
  EXPECT_EQ(probe->Count, 5);
}

TEST_F(FixtureContent, APrefabVariantAddsToItsBase) {
  Resources resources(content.root());
  const BehaviourRegistry registry = test::testRegistry();
  // The prefabs are read without building a scene. The registry and the resources are declared
  // first, so they outlive the library that is given them.
  PrefabLibrary prefabs(content.root(), registry, resources);
  const PrefabNode& lid = prefabs.prefab("BoxWithLid");
  EXPECT_EQ(lid.name, "BoxWithLid");
  EXPECT_EQ(lid.tag, "Rock");
  EXPECT_EQ(lid.components.size(), 2u);
  ASSERT_EQ(lid.children.size(), 1u);
  EXPECT_EQ(lid.children[0].name, "Lid");
  EXPECT_EQ(lid.children[0].layer, Layer::IgnoreRaycast);
  EXPECT_EQ(lid.children[0].scale, (Vec3{1.0f, 0.25f, 1.0f}));
  // Asked for after the variant has been made, so a variant that wrote its lid into the base would
  // be found out.
  EXPECT_EQ(prefabs.prefab("Box").children.size(), 0u) << "the base stays as it is";
}

TEST_F(FixtureContent, EngineComponentsGetTheirSettings) {
  const auto scene = build("Basic");
  const GameObject& player = object(*scene, "Player");
  const Rigidbody2D* body = player.getComponent<Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->constraints(), 4);
  EXPECT_NEAR(body->mass(), 20.0f, 1e-4f);
  EXPECT_EQ(player.getComponent<BoxCollider2D>()->friction(), 0.0f);
  // The collider must be tied to the body on the same object, or it would count as a fixed one and
  // the player would not move with it.
  EXPECT_EQ(player.getComponent<BoxCollider2D>()->attachedRigidbody(), body);
  const GameObject& bodyPart = object(*scene, "Body");
  EXPECT_EQ(bodyPart.getComponent<Animator>()->currentState(), "Off");
  EXPECT_TRUE(bodyPart.getComponent<AudioSource>()->loop());
  EXPECT_EQ(bodyPart.getComponent<AudioSource>()->def().clip, "Sounds/beep");
  EXPECT_EQ(bodyPart.getComponent<SpriteRenderer>()->size(), (Vec2{1.0f, 2.0f}));
  const GameObject& help = object(*scene, "Help");
  EXPECT_FALSE(help.activeSelf());
  EXPECT_EQ(help.getComponent<UIButton>()->def().handler, "Toggle");
  EXPECT_EQ(object(*scene, "Score").getComponent<TextLabel>()->def().anchor, Anchor::TopLeft);
}

TEST_F(FixtureContent, ASceneFileBuildsItsObjects) {
  ASSERT_TRUE(library.sceneExists("Menu"));
  const auto scene = build("Menu");
  // A scene file gets just the objects it lists. The player and the interface that a room is given
  // are not added.
  ASSERT_EQ(scene->objects().size(), 3u);
  EXPECT_EQ(scene->objects()[0]->name(), "RoomCamera");
  const GameObject& probe = object(*scene, "MenuProbe");
  EXPECT_EQ(probe.position(), (Vec3{1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(probe.getComponent<test::Probe>()->Text, "menu");
}

TEST_F(FixtureContent, AMapMayPutThePlayerItself) {
  // The start is an optional value: a room that places no player gives nullopt, which is not the
  // same as a player at the origin.
  EXPECT_EQ(library.playerStart("Target"), (Vec3{-7.0f, -3.2f, 0.0f}));
  EXPECT_EQ(library.playerStart("Basic"), std::nullopt);
  const auto scene = build("Target");
  int players = 0;
  // Adds each comparison as 0 or 1, which counts the objects of that name.
  for (const auto& o : scene->objects()) players += o->name() == "Player";
  EXPECT_EQ(players, 1) << "the map's player stands in for the standard one";
  EXPECT_EQ(object(*scene, "Player").position(), (Vec3{-7.0f, -3.2f, 0.0f}));
  // Index 2 comes right after RoomScript and RoomCamera. Appended in map order, the player would
  // stand behind the layers instead.
  EXPECT_EQ(scene->objects()[2]->name(), "Player") << "in the standard place of the scene order";
}

struct SceneName {
  const char* name;
  bool exists;
};

// GoogleTest finds this by the argument's type and uses it in its output. Without it a failing
// case would be shown as raw bytes.
void PrintTo(const SceneName& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class SceneNames : public FixtureContent, public ::testing::WithParamInterface<SceneName> {};

TEST_P(SceneNames, ExistOnlyAsPlainFileNames) { EXPECT_EQ(library.sceneExists(GetParam().name), GetParam().exists); }

// A name with a folder in it is refused even where it points at a room that exists, as
// "rooms/Basic" does. The empty name is called "empty" in the test's name, because GoogleTest
// accepts no empty one.
INSTANTIATE_TEST_SUITE_P(Names, SceneNames,
                         ::testing::Values(SceneName{"Basic", true}, SceneName{"Menu", true}, SceneName{"Nope", false},
                                           SceneName{"", false}, SceneName{"../good/rooms/Basic", false},
                                           SceneName{"rooms/Basic", false}, SceneName{"tiles", false}),
                         [](const auto& info) { return test::caseName(*info.param.name ? info.param.name : "empty"); });

TEST_F(FixtureContent, AFailedBuildShowsTheMessageInsteadOfTheScene) {
  // Added after the library was made: the room is looked for when it is built.
  content.add("broken/rooms/UnknownPrefab.tmx", "rooms/Bad.tmx");
  Scene scene(engine, "Bad");
  std::string error;
  EXPECT_FALSE(library.buildScene(scene, error));
  EXPECT_NE(error.find("unknown prefab \"Rokc\""), std::string::npos) << error;
  // Objects marked for destruction stay in the list until this call. After it just the label and
  // its camera are left, so nothing of the half-built room remains.
  scene.destroyPending();
  ASSERT_EQ(scene.objects().size(), 2u);
  const auto* label = object(scene, "ContentError").getComponent<TextLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), error);
  // The label is laid out on the screen, and the camera beside it is there because the room's own
  // one is gone with the rest.
  EXPECT_TRUE(label->def().screenSpace);
  EXPECT_NE(object(scene, "ContentErrorCamera").getComponent<Camera>(), nullptr);
}

TEST_F(FixtureContent, TheEngineLoadsScenesThroughTheLibrary) {
  library.attach(engine);
  EXPECT_TRUE(engine.sceneExists("Basic"));
  // A name without a file is turned down at once, whereas the broken room further down is accepted
  // and fails when it is built.
  EXPECT_FALSE(engine.loadScene("Nope"));
  ASSERT_TRUE(engine.loadScene("Basic"));
  engine.runFrame({});
  ASSERT_NE(engine.scene(), nullptr);
  EXPECT_EQ(engine.scene()->name(), "Basic");
  // A good scene leaves the error empty, so the text found after the second load must come from
  // the bad room.
  EXPECT_EQ(engine.sceneError(), "");
  EXPECT_NE(engine.scene()->find("Probe1"), nullptr);

  content.add("broken/rooms/UnknownPrefab.tmx", "rooms/Bad.tmx");
  // The broken room is loaded while a good one is running. The engine must replace that scene by
  // the message, not keep it.
  ASSERT_TRUE(engine.loadScene("Bad"));
  engine.runFrame({});
  EXPECT_NE(engine.sceneError().find("Rokc"), std::string::npos);
  EXPECT_NE(engine.scene()->find("ContentError"), nullptr);
}

TEST_F(FixtureContent, ButtonsCallTheHandlerOfTheirTarget) {
  library.attach(engine);
  ASSERT_TRUE(engine.loadScene("Basic"));
  engine.runFrame({});
  // Help starts inactive, so it is taken from the list of all objects, as object() does, and then
  // switched on through the pointer.
  GameObject* help = nullptr;
  for (const auto& o : engine.scene()->objects())
    if (o->name() == "Help") help = o.get();
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(engine.clickButton("Help")) << "an inactive button cannot be clicked";
  help->setActive(true);
  EXPECT_TRUE(engine.clickButton("Help"));
  // The button's target is Interface, whose Lamp counts its calls. The count is 1, so the refused
  // click before did not reach the handler.
  EXPECT_EQ(engine.scene()->find("Interface")->getComponent<test::Lamp>()->toggles, 1);
}

}  // namespace
}  // namespace orv
