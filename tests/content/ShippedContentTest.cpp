// The game's own rooms and prefabs: the room check passes, and the object trees are what the
// behaviours look up, in the places the player's landing rays and the room exits rely on.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/ContentLibrary.h"
#include "content/PrefabBuilder.h"
#include "platform/AudioSource.h"
#include "player/PlayerController.h"
#include "state/RoomExitScript.h"
#include "state/RoomScript.h"
#include "state/Statics.h"

namespace orv {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(ORVANE_SOURCE_DIR) / "assets";

class ShippedContent : public ::testing::Test {
 protected:
  ContentLibrary library{kAssets};
  Engine engine{kAssets};

  std::unique_ptr<Scene> build(const std::string& name) {
    auto scene = std::make_unique<Scene>(engine, name);
    std::string error;
    EXPECT_TRUE(library.buildScene(*scene, error)) << error;
    return scene;
  }
  static GameObject* named(const Scene& scene, const std::string& name) {
    for (const auto& o : scene.objects())
      if (o->name() == name) return o.get();
    return nullptr;
  }
  static std::vector<BoxCollider2D*> collidersBelow(const GameObject& root) {
    return root.getComponentsInChildren<BoxCollider2D>();
  }
  static bool contains(const BoxCollider2D& c, Vec2 p) {
    const Vec2 centre = c.worldCenter(), half = c.worldHalfExtents();
    return std::fabs(p.x - centre.x) <= half.x && std::fabs(p.y - centre.y) <= half.y;
  }
  static const GameObject& rootOfHit(const RaycastHit& hit) {
    const GameObject* o = &hit.collider->gameObject();
    while (o->parent()) o = o->parent();
    return *o;
  }
  static bool overlaps(const BoxCollider2D& a, const BoxCollider2D& b) {
    const Vec2 ca = a.worldCenter(), ha = a.worldHalfExtents(), cb = b.worldCenter(), hb = b.worldHalfExtents();
    return std::fabs(ca.x - cb.x) < ha.x + hb.x && std::fabs(ca.y - cb.y) < ha.y + hb.y;
  }
};

TEST_F(ShippedContent, PassesTheRoomCheck) { EXPECT_EQ(library.checkAll(), std::vector<std::string>{}); }

TEST_F(ShippedContent, ShipsTheSampleRoomsAndThePlayground) {
  const std::vector<std::string> rooms = library.roomNames();
  for (const char* room : {"000", "001", "Playground"})
    EXPECT_NE(std::find(rooms.begin(), rooms.end(), room), rooms.end()) << room;
  for (const std::string& room : rooms) EXPECT_TRUE(isRoomNumber(room) || room == "Playground") << room;
}

TEST_F(ShippedContent, EveryRoomHasTheStandardObjectsOnce) {
  for (const std::string& room : library.roomNames()) {
    SCOPED_TRACE(room);
    const auto scene = build(room);
    for (const char* name : {"RoomScript", "RoomCamera", "Player", "Interface"}) {
      int count = 0;
      for (const auto& o : scene->objects()) count += o->name() == name && o->parent() == nullptr;
      EXPECT_EQ(count, 1) << name;
    }
    EXPECT_NE(scene->find("RoomScript")->getComponent<RoomScript>(), nullptr);
    const GameObject* camera = scene->find("RoomCamera");
    EXPECT_EQ(camera->position(), (Vec3{0.0f, 0.0f, -10.0f}));
    ASSERT_NE(camera->getComponent<Camera>(), nullptr);
    EXPECT_TRUE(camera->getComponent<Camera>()->orthographic());
    EXPECT_EQ(camera->getComponent<Camera>()->orthographicSize(), 5.0f);
    EXPECT_NE(camera->getComponent<AudioListener>(), nullptr);
  }
}

struct Lookup {
  const char* name;
  const char* tag;
};

class InterfaceLookup : public ShippedContent, public ::testing::WithParamInterface<Lookup> {};

// The behaviours find these once, on start, by name; a look-up sees active objects only.
TEST_P(InterfaceLookup, IsFoundActiveWithItsTag) {
  const auto scene = build("000");
  const GameObject* o = scene->find(GetParam().name);
  ASSERT_NE(o, nullptr) << GetParam().name;
  EXPECT_EQ(o->tag(), GetParam().tag);
}

INSTANTIATE_TEST_SUITE_P(Objects, InterfaceLookup,
                         ::testing::Values(Lookup{"Score", "Untagged"}, Lookup{"YellowKeyCounter", "YellowKey"},
                                           Lookup{"SkyBlueKeyCounter", "SkyBlueKey"},
                                           Lookup{"BlueKeyCounter", "BlueKey"}, Lookup{"GreenKeyCounter", "GreenKey"},
                                           Lookup{"PurpleKeyCounter", "PurpleKey"}, Lookup{"RedKeyCounter", "RedKey"},
                                           Lookup{"MapButton", "Untagged"}, Lookup{"SoundButton", "Untagged"},
                                           Lookup{"MapWindow", "Untagged"}, Lookup{"RoomMapButtons", "Untagged"},
                                           Lookup{"CloseMapButton", "Untagged"}, Lookup{"RoomMapWindow", "Untagged"},
                                           Lookup{"CloseRoomMap", "Untagged"}, Lookup{"OnScreenKeys", "Untagged"},
                                           Lookup{"BuyKeysScreen", "Untagged"}, Lookup{"YCounter", "Untagged"},
                                           Lookup{"SBCounter", "Untagged"}, Lookup{"BCounter", "Untagged"},
                                           Lookup{"GCounter", "Untagged"}, Lookup{"PCounter", "Untagged"},
                                           Lookup{"RCounter", "Untagged"}, Lookup{"TotalPrice", "Untagged"},
                                           Lookup{"CurrentCoins", "Untagged"}, Lookup{"DoorMessage1", "Untagged"},
                                           Lookup{"DoorMessage2", "Untagged"}, Lookup{"OxygenTimer", "Untagged"},
                                           Lookup{"KeysSound", "Untagged"}, Lookup{"ClickSound", "Untagged"},
                                           Lookup{"BackClickSound", "Untagged"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShippedContent, TheMapHasACoverForEveryRoomFrom2To100AndAButtonFor1To100) {
  const auto scene = build("000");
  const GameObject* map = scene->find("MapWindow");
  const GameObject* buttons = scene->find("RoomMapButtons");
  ASSERT_TRUE(map && buttons);
  for (int room = 2; room <= 100; ++room) {
    const std::string name = room < 10 ? "0" + std::to_string(room) : std::to_string(room);
    // The covers come before the room buttons in scene order, so a look-up of "10" finds the cover.
    const GameObject* cover = scene->find(name);
    ASSERT_NE(cover, nullptr) << name;
    EXPECT_EQ(cover->parent(), map) << name;
    ASSERT_NE(cover->getComponent<SpriteRenderer>(), nullptr);
    EXPECT_FALSE(cover->getComponent<SpriteRenderer>()->enabled()) << name << " starts hidden";
  }
  EXPECT_EQ(scene->find("01"), nullptr) << "room 1 has no cover";
  ASSERT_EQ(buttons->children().size(), 100u);
  for (int room = 1; room <= 100; ++room) {
    const GameObject* button = buttons->children()[static_cast<std::size_t>(room - 1)];
    EXPECT_EQ(button->name(), std::to_string(room));
    ASSERT_NE(button->getComponent<UIButton>(), nullptr);
    EXPECT_EQ(button->getComponent<UIButton>()->def().handler, "ShowRoomMap");
  }
  // Each room's button lies on its cover.
  const GameObject* cover37 = scene->find("37");
  EXPECT_NEAR(buttons->children()[36]->position().x, cover37->position().x, 1e-4f);
  EXPECT_NEAR(buttons->children()[36]->position().y, cover37->position().y, 1e-4f);
  EXPECT_NEAR(cover37->position().x, 2.89f, 1e-4f);
  EXPECT_NEAR(cover37->position().y, -0.108f, 1e-4f);
}

TEST_F(ShippedContent, WhatOpensLaterStartsHidden) {
  const auto scene = build("000");
  EXPECT_FALSE(scene->find("MapWindow")->getComponent<SpriteRenderer>()->enabled());
  const GameObject* pointer = scene->findWithTag("CRPointer");
  ASSERT_NE(pointer, nullptr);
  EXPECT_FALSE(pointer->getComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(scene->find("DoorMessage1")->getComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(scene->find("DoorMessage2")->getComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(scene->find("OxygenTimer")->getComponent<TextLabel>()->enabled());
}

TEST_F(ShippedContent, EveryInterfaceButtonCallsAMenuHandlerOnTheInterface) {
  const std::set<std::string> handlers = {"ShowMap", "ShowRoomMap", "Reset", "BackToMain", "Sound", "BuyKeys", "Done",
                                          "Cancel",  "YAdd",        "YSub",  "SBAdd",      "SBSub", "BAdd",    "BSub",
                                          "GAdd",    "GSub",        "PAdd",  "PSub",       "RAdd",  "RSub"};
  std::set<std::string> used;
  const auto scene = build("000");
  for (const UIButton* b : scene->find("Interface")->getComponentsInChildren<UIButton>()) {
    EXPECT_EQ(b->def().target, "Interface") << b->gameObject().name();
    EXPECT_TRUE(handlers.count(b->def().handler)) << b->def().handler;
    used.insert(b->def().handler);
  }
  EXPECT_EQ(used, handlers) << "every menu handler has a button";
}

TEST_F(ShippedContent, ThePlayerIsBuiltAsItsBehaviourExpects) {
  const auto scene = build("Playground");
  const GameObject* player = scene->find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->tag(), "Player");
  const Rigidbody2D* body = player->getComponent<Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->constraints(), FreezeRotation);
  EXPECT_EQ(body->gravityScale(), 1.0f);
  EXPECT_GE(body->mass(), 20.0f) << "heavy enough to push rocks of mass 1";
  const BoxCollider2D* solid = player->getComponent<BoxCollider2D>();
  ASSERT_NE(solid, nullptr);
  EXPECT_FALSE(solid->isTrigger());
  EXPECT_EQ(solid->size(), (Vec2{0.7f, 1.6f}));
  EXPECT_EQ(solid->friction(), 0.0f);

  const GameObject* controller = player->findChild("PlayerController");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->tag(), "Player");
  EXPECT_EQ(controller->localPosition(), Vec3{});
  EXPECT_NE(controller->getComponent<PlayerController>(), nullptr);
  EXPECT_NE(controller->getComponent<Animator>(), nullptr);
  ASSERT_NE(controller->getComponent<SpriteRenderer>(), nullptr);
  EXPECT_EQ(controller->getComponent<SpriteRenderer>()->size(), (Vec2{1.0f, 2.0f}));
  // The behaviour plays the jump on the source of its own object or its children, and walks, falls
  // and dies on the source of its own object or its parents: two different sources.
  const AudioSource* jump = controller->getComponentInChildren<AudioSource>();
  const AudioSource* steps = controller->getComponentInParent<AudioSource>();
  ASSERT_TRUE(jump && steps);
  EXPECT_NE(jump, steps);
  EXPECT_EQ(jump->def().clip, "Sounds/Jump");
  EXPECT_EQ(steps->def().clip, "Sounds/PrinceWalk");

  for (const char* name : {"GuardsTrigger", "HeadTrigger", "RocksCrushTrigger", "ElevatorCrushTrigger"}) {
    SCOPED_TRACE(name);
    const GameObject* trigger = player->findChild(name);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->layer(), Layer::IgnoreRaycast);
    EXPECT_EQ(trigger->tag(), "PlayerDeatBox") << "not \"Player\": pick-ups and exits count the player's body once";
    ASSERT_NE(trigger->getComponent<BoxCollider2D>(), nullptr);
    EXPECT_TRUE(trigger->getComponent<BoxCollider2D>()->isTrigger());
    EXPECT_EQ(trigger->getComponent<BoxCollider2D>()->attachedRigidbody(), body);
    EXPECT_NE(trigger->getComponent<AudioSource>(), nullptr);
  }
}

TEST_F(ShippedContent, TheLandingRaysNeverStartInsideThePlayer) {
  const auto scene = build("Playground");
  GameObject* player = scene->find("Player");
  for (const Vec3 at : {Vec3{-7.0f, -3.2f, 0.0f}, Vec3{0.0f, 2.0f, 0.0f}}) {
    player->setPosition(at);
    for (const float dx : {0.0f, -0.2f, 0.2f}) {
      const Vec2 origin{at.x + dx, at.y - 0.9f};
      for (const BoxCollider2D* c : collidersBelow(*player))
        EXPECT_FALSE(contains(*c, origin)) << c->gameObject().name();
      const auto hit = scene->physics().raycast(origin, {0.0f, -1.0f});
      ASSERT_TRUE(hit.has_value());
      EXPECT_NE(&rootOfHit(*hit), player) << "a ray saw the player himself";
    }
  }
}

TEST_F(ShippedContent, ThePlaygroundHasWhatTestsWalkOn) {
  EXPECT_EQ(library.playerStart("Playground"), (Vec3{-7.0f, -3.2f, 0.0f}));
  const auto scene = build("Playground");
  GameObject* player = scene->find("Player");
  player->setPosition(*library.playerStart("Playground"));
  // Standing: the feet on the floor's top at -4, the rays' origins inside the floor.
  const auto below = scene->physics().raycast({-7.0f, -4.1f}, {0.0f, -1.0f});
  ASSERT_TRUE(below.has_value());
  EXPECT_EQ(below->distance, 0.0f);
  const BoxCollider2D* floor = below->collider;
  EXPECT_NEAR(floor->worldCenter().y + floor->worldHalfExtents().y, -4.0f, 1e-5f);
  EXPECT_NEAR(player->getComponent<BoxCollider2D>()->worldCenter().y - 0.8f, -4.0f, 1e-5f);
  // The floor the player walks on towards the step is a single collider: nothing to snag on.
  EXPECT_LE(floor->worldCenter().x - floor->worldHalfExtents().x, -8.0f);
  EXPECT_GE(floor->worldCenter().x + floor->worldHalfExtents().x, -2.0f);

  const auto topAt = [&](float x) {
    const auto hit = scene->physics().raycast({x, 3.5f}, {0.0f, -1.0f});  // below the ceiling
    return hit ? 3.5f - hit->distance : -100.0f;
  };
  EXPECT_NEAR(topAt(-1.5f), -3.0f, 1e-4f) << "a step of one tile";
  EXPECT_NEAR(topAt(1.5f), -4.0f, 1e-4f) << "off the ledge, the lower part";

  const GameObject* water = nullptr;
  const GameObject* rock = nullptr;
  for (const auto& o : scene->objects()) {
    if (o->tag() == "Water") water = o.get();
    if (o->tag() == "Rock") rock = o.get();
  }
  ASSERT_TRUE(water && rock);
  EXPECT_EQ(water->layer(), Layer::Default) << "the landing rays must see water";
  EXPECT_TRUE(water->getComponent<BoxCollider2D>()->isTrigger());
  EXPECT_NEAR(rock->position().y, -3.5f, 1e-5f) << "the rock rests on the floor";
}

TEST_F(ShippedContent, ThePrinceStandsInThePlaygroundAndWalks) {
  library.attach(engine);
  ResetStaticsToStartUp();
  Statics.CurrentRoom = "Playground";
  Statics.CurrentPlayerPosition = *library.playerStart("Playground");
  ASSERT_TRUE(engine.loadScene("Playground"));
  for (int i = 0; i < 30; ++i) engine.runFrame({});
  const GameObject* player = engine.scene()->find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_NEAR(player->position().x, -7.0f, 1e-4f);
  EXPECT_NEAR(player->position().y, -3.2f, 0.02f);
  InputFrame left;
  left.pressed = {Key::Left};
  engine.runFrame(left);
  InputFrame hold;
  for (int i = 0; i < 20; ++i) engine.runFrame(hold);
  InputFrame release;
  release.released = {Key::Left};
  engine.runFrame(release);
  for (int i = 0; i < 30; ++i) engine.runFrame({});
  EXPECT_LT(player->position().x, -7.3f) << "he walked left";
  EXPECT_NEAR(player->position().y, -3.2f, 0.03f) << "and stayed on the floor";
  ResetStaticsToStartUp();
}

struct ExitCase {
  const char* room;
  const char* exit;
  const char* leadsTo;
  bool saves;
};

class SampleExit : public ShippedContent, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(SampleExit, LeadsNextToTheWayBack) {
  const ExitCase& c = GetParam();
  const auto from = build(c.room);
  const GameObject* exit = from->find(c.exit);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->tag(), "Exit");
  EXPECT_EQ(exit->layer(), Layer::IgnoreRaycast);
  const auto* script = exit->getComponent<RoomExitScript>();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->RoomToLoad, c.leadsTo);
  EXPECT_EQ(script->saveprogress, c.saves);

  // In the room it leads to, the player arrives standing on a floor, clear of every exit, and
  // within two units of the exit that leads back.
  const auto to = build(c.leadsTo);
  GameObject* player = to->find("Player");
  player->setPosition(script->PlayerPosition);
  const BoxCollider2D* body = player->getComponent<BoxCollider2D>();
  const GameObject* back = nullptr;
  for (const auto& o : to->objects()) {
    const auto* e = o->getComponent<RoomExitScript>();
    if (!e) continue;
    EXPECT_FALSE(overlaps(*body, *o->getComponent<BoxCollider2D>())) << "the player would arrive inside " << o->name();
    if (e->RoomToLoad == c.room) back = o.get();
  }
  ASSERT_NE(back, nullptr) << c.leadsTo << " has no way back to " << c.room;
  EXPECT_LT(std::fabs(back->position().x - script->PlayerPosition.x), 2.0f);
  const auto floor = to->physics().raycast({script->PlayerPosition.x, script->PlayerPosition.y - 0.9f}, {0.0f, -1.0f});
  ASSERT_TRUE(floor.has_value());
  EXPECT_EQ(floor->distance, 0.0f) << "he stands";
  EXPECT_FALSE(floor->collider->isTrigger());
}

INSTANTIATE_TEST_SUITE_P(Rooms, SampleExit,
                         ::testing::Values(ExitCase{"000", "ToRoom001", "001", true},
                                           ExitCase{"001", "ToRoom000", "000", false}),
                         [](const auto& info) { return std::string("From") + info.param.room; });

TEST_F(ShippedContent, RocksHaveTheirSideTriggers) {
  Resources resources(kAssets);
  PrefabLibrary prefabs(kAssets, library.registry(), resources);
  Scene scene(engine, "rocks");
  for (const char* prefab : {"Rock", "RockWithBottom"}) {
    SCOPED_TRACE(prefab);
    const GameObject& rock = instantiate(prefabs.prefab(prefab), scene);
    EXPECT_EQ(rock.tag(), "Rock");
    const Rigidbody2D* body = rock.getComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->mass(), 1.0f, 1e-5f);
    EXPECT_EQ(body->constraints(), FreezePositionX | FreezeRotation);
    EXPECT_EQ(rock.getComponent<BoxCollider2D>()->size(), (Vec2{1.0f, 1.0f}));
    EXPECT_FALSE(rock.getComponent<BoxCollider2D>()->isTrigger());
    for (const auto& [child, tag] :
         {std::pair{"LeftCollider", "RockLeftCollider"}, std::pair{"RightCollider", "RockRightCollider"}}) {
      const GameObject* side = rock.findChild(child);
      ASSERT_NE(side, nullptr) << child;
      EXPECT_EQ(side->tag(), tag);
      EXPECT_EQ(side->layer(), Layer::IgnoreRaycast);
      EXPECT_TRUE(side->getComponent<BoxCollider2D>()->isTrigger());
    }
  }
  const GameObject* withBottom = scene.objects().back()->parent();
  ASSERT_NE(withBottom, nullptr);
  const GameObject* bottom = withBottom->findChild("BottomCollider");
  ASSERT_NE(bottom, nullptr);
  EXPECT_TRUE(bottom->getComponent<BoxCollider2D>()->isTrigger());
  EXPECT_LT(bottom->localPosition().y, 0.0f);
}

}  // namespace
}  // namespace orv
