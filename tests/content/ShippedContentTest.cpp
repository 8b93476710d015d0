// The game's own rooms and prefabs: the room check passes, and the object trees are what the
// behaviours look up, in the places the player's landing rays and the room exits rely on; a new
// game stands at its start, and a room starts showing the world and the heads-up display only.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>

#include "content/ContentLibrary.h"
#include "content/PrefabBuilder.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextLabel.h"
#include "player/PlayerController.h"
#include "state/RoomExitScript.h"
#include "state/RoomNumber.h"
#include "state/RoomScript.h"
#include "state/Statics.h"
#include "ui/AspectRationScript.h"
#include "world/BoxRLColliderScript.h"
#include "world/RockElectricBC.h"
#include "world/RockScript.h"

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
  // Overlapping by more than a rounding error: a body standing on a floor only touches it.
  static bool sinksInto(const BoxCollider2D& a, const BoxCollider2D& b) {
    const Vec2 ca = a.worldCenter(), ha = a.worldHalfExtents(), cb = b.worldCenter(), hb = b.worldHalfExtents();
    constexpr float kTouch = 1e-4f;
    return std::fabs(ca.x - cb.x) < ha.x + hb.x - kTouch && std::fabs(ca.y - cb.y) < ha.y + hb.y - kTouch;
  }
  static float top(const BoxCollider2D& c) { return c.worldCenter().y + c.worldHalfExtents().y; }
  static float bottom(const BoxCollider2D& c) { return c.worldCenter().y - c.worldHalfExtents().y; }

  // Puts the prince at `at` and checks that he would stand there: all three landing rays start
  // inside something solid (distance 0), his body sinks into no solid collider, and he touches no
  // exit, which would take him away at once.
  static void expectStandsAt(Scene& scene, Vec3 at) {
    GameObject* player = scene.find("Player");
    ASSERT_NE(player, nullptr);
    player->setPosition(at);
    for (const float dx : {0.0f, -0.2f, 0.2f}) {
      const auto floor = scene.physics().raycast({at.x + dx, at.y - 0.9f}, {0.0f, -1.0f});
      ASSERT_TRUE(floor.has_value()) << "ray at dx " << dx;
      EXPECT_EQ(floor->distance, 0.0f) << "ray at dx " << dx << ": he would fall";
      EXPECT_FALSE(floor->collider->isTrigger()) << floor->collider->gameObject().name();
    }
    const BoxCollider2D& body = *player->getComponent<BoxCollider2D>();
    for (const auto& o : scene.objects()) {
      if (o->parent() || o.get() == player) continue;
      for (const BoxCollider2D* c : o->getComponentsInChildren<BoxCollider2D>()) {
        if (o->getComponent<RoomExitScript>()) {
          EXPECT_FALSE(overlaps(body, *c)) << "he would stand in " << o->name();
        } else if (!c->isTrigger()) {
          EXPECT_FALSE(sinksInto(body, *c)) << "he would stand inside " << o->name();
        }
      }
    }
  }
};

TEST_F(ShippedContent, PassesTheRoomCheck) { EXPECT_EQ(library.checkAll(), std::vector<std::string>{}); }

TEST_F(ShippedContent, ShipsTheSampleRoomsAndTheTestRooms) {
  const std::vector<std::string> rooms = library.roomNames();
  for (const char* room : {"000", "001", "Playground", "Treasury", "Traps", "Rocks", "Elevators", "Knights", "Water"})
    EXPECT_NE(std::find(rooms.begin(), rooms.end(), room), rooms.end()) << room;
  // Besides the numbered rooms only test rooms, whose names have letters.
  const auto isTestRoom = [](const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
  };
  for (const std::string& room : rooms) EXPECT_TRUE(isRoomName(room) || isTestRoom(room)) << room;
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
    // Room 000 lowers its camera and moves it left, so that a new game shows the prince on his
    // floor and clear of the on-screen buttons; every other room looks at the map's centre.
    EXPECT_EQ(camera->position(), room == "000" ? (Vec3{-5.0f, -1.0f, -10.0f}) : (Vec3{0.0f, 0.0f, -10.0f}));
    EXPECT_EQ(scene->find("Interface")->position(), (Vec3{camera->position().x, camera->position().y, 0.0f}))
        << "the heads-up display stands where the camera looks";
    ASSERT_NE(camera->getComponent<Camera>(), nullptr);
    EXPECT_TRUE(camera->getComponent<Camera>()->orthographic());
    EXPECT_EQ(camera->getComponent<Camera>()->orthographicSize(), 5.0f);
    EXPECT_NE(camera->getComponent<AudioListener>(), nullptr);
  }
}

TEST_F(ShippedContent, OnANarrowerScreenTheRoomCameraStillSeesTheWholeWidth) {
  library.attach(engine);
  ResetStaticsToStartUp();
  engine.setScreen({1024, 768});  // 4:3
  ASSERT_TRUE(engine.loadScene("000"));
  engine.runFrame({});
  const GameObject* camera = engine.scene()->find("RoomCamera");
  ASSERT_NE(camera->getComponent<AspectRationScript>(), nullptr);
  const float halfHeight = camera->getComponent<Camera>()->orthographicSize();
  EXPECT_NEAR(halfHeight * 4.0f / 3.0f, 5.0f * 16.0f / 9.0f, 1e-4f) << "x from -8.89 to 8.89, as on 16:9";
  ResetStaticsToStartUp();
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
                                           Lookup{"MapWindow", "Untagged"}, Lookup{"OnScreenKeys", "Untagged"},
                                           Lookup{"DoorMessage1", "Untagged"}, Lookup{"DoorMessage2", "Untagged"},
                                           Lookup{"OxygenTimer", "Untagged"}, Lookup{"KeysSound", "Untagged"},
                                           Lookup{"ClickSound", "Untagged"}, Lookup{"BackClickSound", "Untagged"}),
                         [](const auto& info) { return std::string(info.param.name); });

class InactiveAtLoad : public ShippedContent, public ::testing::WithParamInterface<const char*> {};

// What opens later starts switched off, where a look-up by name cannot see it: the behaviours that
// show it reach it through its parents, from the interface's root.
TEST_P(InactiveAtLoad, IsReachedThroughItsParents) {
  const auto scene = build("000");
  const GameObject* o = scene->find("Interface");
  std::istringstream path(GetParam());
  for (std::string name; o && std::getline(path, name, '/');) o = o->findChild(name);
  ASSERT_NE(o, nullptr) << GetParam();
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_EQ(scene->find(o->name()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Objects, InactiveAtLoad,
                         ::testing::Values("RoomMapButtons", "CloseMapButton", "RoomMapWindow", "CloseRoomMap",
                                           "BuyKeysScreen", "ResetButton", "BackToMainButton",
                                           "BuyKeysScreen/YCounter", "BuyKeysScreen/SBCounter",
                                           "BuyKeysScreen/BCounter", "BuyKeysScreen/GCounter",
                                           "BuyKeysScreen/PCounter", "BuyKeysScreen/RCounter",
                                           "BuyKeysScreen/TotalPrice", "BuyKeysScreen/CurrentCoins"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '/', '_');
                           return name;
                         });

TEST_F(ShippedContent, TheMapHasACoverForEveryRoomFrom2To100AndAButtonFor1To100) {
  const auto scene = build("000");
  const GameObject* map = scene->find("MapWindow");
  const GameObject* buttons = scene->find("Interface")->findChild("RoomMapButtons");
  ASSERT_TRUE(map && buttons);
  for (int room = 2; room <= 100; ++room) {
    const std::string name = room < 10 ? "0" + std::to_string(room) : std::to_string(room);
    // The covers come before the room buttons in scene order (which start inactive as well), so a
    // look-up of "10" finds the cover.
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
  // Each room's button lies on its cover, where the pointer goes in that room: a place on the
  // screen, measured from the point the room camera looks at (room 000 lowers its camera).
  const GameObject* cover37 = scene->find("37");
  EXPECT_NEAR(buttons->children()[36]->position().x, cover37->position().x, 1e-4f);
  EXPECT_NEAR(buttons->children()[36]->position().y, cover37->position().y, 1e-4f);
  const Vec3 camera = scene->find("RoomCamera")->position();
  EXPECT_NEAR(cover37->position().x - camera.x, 2.89f, 1e-4f);
  EXPECT_NEAR(cover37->position().y - camera.y, -0.108f, 1e-4f);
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

struct HeadsUpCase {
  const char* what;
  bool hasMap;
};

class RoomAtStart : public ShippedContent, public ::testing::WithParamInterface<HeadsUpCase> {};

// A room that has just started shows the world and the heads-up display, and nothing that opens
// later: no shop, no map parts, no menu buttons, no messages.
TEST_P(RoomAtStart, ShowsTheHeadsUpDisplayOnly) {
  library.attach(engine);
  ResetStaticsToStartUp();
  Statics.HasMap = GetParam().hasMap;
  Statics.Sound = true;
  Statics.OnScreenButtons = true;
  // Room 001: room 000's tutorial takes the map back at its start.
  ASSERT_TRUE(engine.loadScene("001"));
  engine.runFrame({});  // the prince's start asks for the refresh of the heads-up buttons, his first frame makes it
  engine.runFrame({});
  std::set<std::string> shown;
  std::vector<GameObject*> below{engine.scene()->find("Interface")};
  while (!below.empty()) {
    GameObject* o = below.back();
    below.pop_back();
    if (!o->activeInHierarchy()) continue;
    const auto* sprite = o->getComponent<SpriteRenderer>();
    const auto* label = o->getComponent<TextLabel>();
    if ((sprite && sprite->enabled() && !sprite->sprite().empty()) || (label && label->enabled()))
      shown.insert(o->name());
    below.insert(below.end(), o->children().begin(), o->children().end());
  }
  std::set<std::string> expected = {"CoinIcon",        "Score",         "BuyKeysButton",   "YellowKeyIcon",
                                    "YellowKeyCounter", "SkyBlueKeyIcon", "SkyBlueKeyCounter", "BlueKeyIcon",
                                    "BlueKeyCounter",  "GreenKeyIcon",  "GreenKeyCounter", "PurpleKeyIcon",
                                    "PurpleKeyCounter", "RedKeyIcon",    "RedKeyCounter",   "SoundOffButton",
                                    "SoundButton",     "LeftKey",       "RightKey",        "JumpKey",
                                    "YellowKeySymbol", "SkyBlueKeySymbol", "BlueKeySymbol", "GreenKeySymbol",
                                    "PurpleKeySymbol", "RedKeySymbol"};
  if (GetParam().hasMap) expected.insert("MapButton");
  // The game has its main menu, so the way back to it shows.
  expected.insert("BackToMainButton");
  EXPECT_EQ(shown, expected);
  ResetStaticsToStartUp();
}

INSTANTIATE_TEST_SUITE_P(Interface, RoomAtStart,
                         ::testing::Values(HeadsUpCase{"WithoutTheMap", false}, HeadsUpCase{"WithTheMap", true}),
                         [](const auto& info) { return std::string(info.param.what); });

// Where a button's clicks land, in world units (108 layout pixels a unit).
struct Rect {
  float left, right, bottom, top;
  bool intersects(const Rect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
  bool contains(Vec2 p) const { return left <= p.x && p.x <= right && bottom <= p.y && p.y <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

Rect clickArea(const GameObject& o) {
  const Vec3 p = o.position();
  const Vec2 half = o.getComponent<UIButton>()->def().size * (0.5f / 108.0f);
  return {p.x - half.x, p.x + half.x, p.y - half.y, p.y + half.y};
}

// The top-left corner of a screen label of the 1920 x 1080 layout, in the room camera's view.
Vec2 labelCorner(const GameObject& o) {
  const Vec3 p = o.localPosition();
  return {-960.0f / 108.0f + p.x / 108.0f, 5.0f + p.y / 108.0f};
}

TEST_F(ShippedContent, TheButtonsOverTheRoomLeaveEachOtherAndTheCountsAlone) {
  const auto scene = build("000");
  const GameObject* ui = scene->find("Interface");
  // Measured from where the interface stands, the point the room camera looks at (room 000 moves
  // its camera), as the labels' corners are.
  const auto area = [&](const char* name) {
    Rect r = clickArea(*ui->findChild(name));
    const Vec3 at = ui->position();
    return Rect{r.left - at.x, r.right - at.x, r.bottom - at.y, r.top - at.y};
  };
  // What can show over the room at once: the heads-up buttons and the in-game menu's two.
  const std::vector<const char*> buttons = {"CoinsButton", "BuyKeysButton", "MapButton", "SoundButton", "ResetButton",
                                            "BackToMainButton"};
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(area(buttons[i]).intersects(area(buttons[j]))) << buttons[i] << " and " << buttons[j];
  for (const char* counter : {"Score", "YellowKeyCounter", "SkyBlueKeyCounter", "BlueKeyCounter", "GreenKeyCounter",
                              "PurpleKeyCounter", "RedKeyCounter"}) {
    ASSERT_EQ(ui->findChild(counter)->getComponent<TextLabel>()->def().anchor, Anchor::TopLeft);
    // The coins counter is itself a way into the shop (the tutorial has the player tap it).
    for (const char* b : buttons)
      EXPECT_EQ(area(b).contains(labelCorner(*ui->findChild(counter))),
                std::string(counter) == "Score" && std::string(b) == "CoinsButton")
          << counter << " under " << b;
  }
  // A button lying on another covers it exactly and draws above it, so a click there never reaches
  // the one below: the sound-off button under the sound button, and the map's close buttons over
  // the heads-up buttons that the open map hides.
  for (const auto& [over, under] : {std::pair{"SoundButton", "SoundOffButton"},
                                    std::pair{"CloseMapButton", "SoundButton"},
                                    std::pair{"CloseRoomMap", "MapButton"}}) {
    EXPECT_EQ(area(over), area(under)) << over << " on " << under;
    EXPECT_GT(ui->findChild(over)->getComponent<SpriteRenderer>()->order(),
              ui->findChild(under)->getComponent<SpriteRenderer>()->order())
        << over << " on " << under;
  }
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
  EXPECT_EQ(solid->offset(), (Vec2{0.0f, 0.2f}));
  EXPECT_NEAR(solid->offset().y - solid->size().y / 2, -0.6f, 1e-6f)
      << "his feet are 0.6 below his position: a new game's (-8, -4.4) stands on a floor top at -5";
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

  // Where each trigger sits on his body (the solid box) is what it is for.
  struct TriggerCase {
    const char* name;
    const char* where;
    std::function<bool(const BoxCollider2D& trigger)> placed;
  };
  const auto within = [&](const BoxCollider2D& t, float margin) {
    constexpr float kRounding = 1e-5f;
    const float side = std::fabs(t.worldCenter().x - solid->worldCenter().x) + t.worldHalfExtents().x;
    return side <= solid->worldHalfExtents().x - margin + kRounding &&
           bottom(t) >= bottom(*solid) + margin - kRounding && top(t) <= top(*solid) - margin + kRounding;
  };
  const TriggerCase triggers[] = {
      {"GuardsTrigger", "inside his body: what touches it touches him", [&](const auto& t) { return within(t, 0.0f); }},
      {"HeadTrigger", "inside the upper half of his body",
       [&](const auto& t) { return within(t, 0.0f) && bottom(t) > solid->worldCenter().y; }},
      {"RocksCrushTrigger", "across the top of his head, where a rock lands",
       [&](const auto& t) { return bottom(t) < top(*solid) && top(t) > top(*solid); }},
      {"ElevatorCrushTrigger", "deep inside him, 0.2 from every side: only a squeeze reaches it",
       [&](const auto& t) { return within(t, 0.2f); }},
  };
  for (const TriggerCase& c : triggers) {
    SCOPED_TRACE(c.name);
    const GameObject* trigger = player->findChild(c.name);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->layer(), Layer::IgnoreRaycast);
    EXPECT_EQ(trigger->tag(), "PlayerDeatBox") << "not \"Player\": pick-ups and exits count the player's body once";
    const BoxCollider2D* collider = trigger->getComponent<BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger());
    EXPECT_EQ(collider->attachedRigidbody(), body);
    EXPECT_TRUE(c.placed(*collider)) << c.where;
    EXPECT_NE(trigger->getComponent<AudioSource>(), nullptr);
  }
}

TEST_F(ShippedContent, TheLandingRaysNeverStartInsideThePlayer) {
  const auto scene = build("Playground");
  GameObject* player = scene->find("Player");
  for (const Vec3 at : {Vec3{-7.0f, -3.4f, 0.0f}, Vec3{0.0f, 2.0f, 0.0f}}) {
    player->setPosition(at);
    for (const float dx : {0.0f, -0.2f, 0.2f}) {
      const Vec2 origin{at.x + dx, at.y - 0.9f};
      EXPECT_NEAR(bottom(*player->getComponent<BoxCollider2D>()) - origin.y, 0.3f, 1e-5f) << "0.3 below his feet";
      for (const BoxCollider2D* c : collidersBelow(*player))
        EXPECT_FALSE(contains(*c, origin)) << c->gameObject().name();
      const auto hit = scene->physics().raycast(origin, {0.0f, -1.0f});
      ASSERT_TRUE(hit.has_value());
      EXPECT_NE(&rootOfHit(*hit), player) << "a ray saw the player himself";
    }
  }
}

TEST_F(ShippedContent, ThePlaygroundHasWhatTestsWalkOn) {
  EXPECT_EQ(library.playerStart("Playground"), (Vec3{-7.0f, -3.4f, 0.0f}));
  const auto scene = build("Playground");
  GameObject* player = scene->find("Player");
  player->setPosition(*library.playerStart("Playground"));
  // Standing: the feet on the floor's top at -4, the rays' origins 0.3 inside the floor.
  const auto below = scene->physics().raycast({-7.0f, -4.3f}, {0.0f, -1.0f});
  ASSERT_TRUE(below.has_value());
  EXPECT_EQ(below->distance, 0.0f);
  const BoxCollider2D* floor = below->collider;
  EXPECT_NEAR(top(*floor), -4.0f, 1e-5f);
  EXPECT_NEAR(bottom(*player->getComponent<BoxCollider2D>()), -4.0f, 1e-5f);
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
  EXPECT_NEAR(player->position().y, -3.4f, 0.02f);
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
  EXPECT_NEAR(player->position().y, -3.4f, 0.03f) << "and stayed on the floor";
  ResetStaticsToStartUp();
}

TEST_F(ShippedContent, WalkingIntoThePlaygroundRockPushesIt) {
  library.attach(engine);
  ResetStaticsToStartUp();
  Statics.CurrentRoom = "Playground";
  Statics.CurrentPlayerPosition = *library.playerStart("Playground");
  ASSERT_TRUE(engine.loadScene("Playground"));
  engine.runFrame({});
  const GameObject* rock = engine.scene()->find("Rock1");
  ASSERT_NE(rock, nullptr);
  const Vec3 before = rock->position();
  InputFrame right;
  right.pressed = {Key::Right};
  engine.runFrame(right);
  for (int i = 0; i < 50; ++i) engine.runFrame({});
  EXPECT_GT(rock->position().x, before.x + 0.5f) << "a rock frozen in x would not have moved";
  EXPECT_NEAR(rock->position().y, before.y, 0.02f) << "it slides along the floor";
  ResetStaticsToStartUp();
}

// A new game starts in room 000 at the game's start position; there he stands on the room's floor
// from the first input on: he neither falls nor is pushed out of anything, and the landing rays
// find that floor at distance 0.
TEST_F(ShippedContent, ANewGameStandsAtItsStartInRoom000) {
  library.attach(engine);
  ResetStaticsToStartUp();
  ASSERT_EQ(Statics.CurrentRoom, "000");
  const Vec3 start = Statics.CurrentPlayerPosition;
  ASSERT_EQ(start, (Vec3{-8.0f, -4.4f, 0.0f}));
  EXPECT_EQ(library.playerStart("000"), start) << "the command line shows room 000 as a new game does";
  ASSERT_TRUE(engine.loadScene("000"));
  for (int i = 0; i < 10; ++i) engine.runFrame({});
  GameObject* player = engine.scene()->find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->position(), start) << "frozen until the first input";

  // A finger resting in the top quarter of the screen: it moves him in no control scheme, it only
  // ends the freeze.
  InputFrame touch;
  touch.touches = {Touch{.position = {960.0f, 1000.0f}, .phase = TouchPhase::Stationary}};
  engine.runFrame(touch);
  for (int i = 0; i < 120; ++i) {
    engine.runFrame({});
    ASSERT_EQ(engine.scene()->name(), "000") << "frame " << i << ": no exit took him";
    const Vec3 p = player->position();
    EXPECT_EQ(p.x, start.x) << "frame " << i;
    // He may rise by Box2D's contact skin (0.015) as the floor takes his weight, no more.
    EXPECT_GE(p.y, start.y - 1e-4f) << "frame " << i << ": he falls";
    EXPECT_LE(p.y, start.y + 0.02f) << "frame " << i << ": something pushes him up";
  }
  EXPECT_FALSE(Statics.stopMovement);
  EXPECT_FALSE(player->getComponent<Rigidbody2D>()->isKinematic()) << "the world moved";
  EXPECT_TRUE(Statics.IsGrounded);
  const Vec3 p = player->position();
  for (const float dx : {0.0f, -0.2f, 0.2f}) {
    const auto ground = engine.scene()->physics().raycast({p.x + dx, p.y - 0.9f}, {0.0f, -1.0f});
    ASSERT_TRUE(ground.has_value()) << "ray at dx " << dx;
    EXPECT_EQ(ground->distance, 0.0f) << "ray at dx " << dx;
    EXPECT_FALSE(ground->collider->isTrigger());
    EXPECT_NEAR(top(*ground->collider), -5.0f, 1e-5f) << "the room's floor, whose top the lowered camera shows";
  }
  ResetStaticsToStartUp();
}

TEST_F(ShippedContent, EveryStartInAMapIsAPlaceToStand) {
  for (const std::string& room : library.roomNames()) {
    const auto start = library.playerStart(room);
    if (!start) continue;
    SCOPED_TRACE(room);
    const auto scene = build(room);
    expectStandsAt(*scene, *start);
  }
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
  expectStandsAt(*to, script->PlayerPosition);
  float nearestBack = -1.0f;
  for (const auto& o : to->objects())
    if (const auto* e = o->getComponent<RoomExitScript>(); e && e->RoomToLoad == c.room) {
      const float d = std::fabs(o->position().x - script->PlayerPosition.x);
      if (nearestBack < 0.0f || d < nearestBack) nearestBack = d;
    }
  ASSERT_GE(nearestBack, 0.0f) << c.leadsTo << " has no way back to " << c.room;
  EXPECT_LT(nearestBack, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Rooms, SampleExit,
                         ::testing::Values(ExitCase{"000", "ToRoom001", "001", true},
                                           ExitCase{"001", "ToRoom000", "000", false},
                                           ExitCase{"001", "ToRoom002", "002", true}),
                         [](const auto& info) { return std::string("From") + info.param.room + "Through" + info.param.exit; });

TEST_F(ShippedContent, RocksHaveTheirSideTriggers) {
  Resources resources(kAssets);
  PrefabLibrary prefabs(kAssets, library.registry(), resources);
  Scene scene(engine, "rocks");
  for (const char* prefab : {"Rock", "RockWithBottom", "TreadmillRock", "ElevatorBoxRock", "WreckRock"}) {
    SCOPED_TRACE(prefab);
    const GameObject& rock = instantiate(prefabs.prefab(prefab), scene);
    EXPECT_EQ(rock.tag(), "Rock");
    const Rigidbody2D* body = rock.getComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->mass(), 1.0f, 1e-5f);
    // The rock's behaviour opens x only while the prince pushes from the ground; a rock put on a
    // treadmill starts free for the belt to carry it.
    EXPECT_EQ(body->constraints(), std::string(prefab) == "TreadmillRock" ? FreezeRotation : FreezePositionX | FreezeRotation);
    EXPECT_NE(rock.getComponent<RockScript>(), nullptr);
    EXPECT_NE(rock.getComponent<AudioSource>(), nullptr);
    EXPECT_EQ(rock.getComponent<BoxCollider2D>()->size(), (Vec2{1.0f, 1.0f}));
    EXPECT_FALSE(rock.getComponent<BoxCollider2D>()->isTrigger());
    for (const auto& [child, tag, right] : {std::tuple{"LeftCollider", "RockLeftCollider", false},
                                            std::tuple{"RightCollider", "RockRightCollider", true}}) {
      const GameObject* side = rock.findChild(child);
      ASSERT_NE(side, nullptr) << child;
      EXPECT_EQ(side->tag(), tag);
      EXPECT_EQ(side->layer(), Layer::IgnoreRaycast);
      EXPECT_TRUE(side->getComponent<BoxCollider2D>()->isTrigger());
      const auto* script = side->getComponent<BoxRLColliderScript>();
      ASSERT_NE(script, nullptr) << child;
      EXPECT_EQ(script->IsRightCollider, right) << child;
    }
    if (const GameObject* bottom = rock.findChild("BottomCollider")) {
      EXPECT_TRUE(bottom->getComponent<BoxCollider2D>()->isTrigger());
      EXPECT_LT(bottom->localPosition().y, 0.0f);
      EXPECT_NE(bottom->getComponent<RockElectricBC>(), nullptr);
    }
  }
}

}  // namespace
}  // namespace orv
