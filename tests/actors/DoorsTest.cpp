// Doors from the shipped prefabs: opened by a grounded prince with a key of their colour, and
// otherwise telling him whether his coins would buy one; their other side; leaving them.

#include <gtest/gtest.h>

#include "actors/PickupRoom.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/SpriteRenderer.h"

namespace orv {
namespace {

using test::PickupTest;
using test::pickupRoom;
using test::Placed;
using test::SceneHarness;

constexpr Vec2 kDoorAt{0.0f, -3.0f};     // a door standing on a floor at y -4
constexpr Vec3 kAgainst{-0.85f, -3.4f, 0.0f};  // the prince standing against its left side

struct Colour {
  const char* door;
  int StaticsRecord::*keys;
  int price;  // from this many coins on, the message says the key can be bought
};

const Colour kColours[] = {
    {"YellowDoor", &StaticsRecord::YellowKeys, 2000}, {"SkyBlueDoor", &StaticsRecord::SkyBlueKeys, 4000},
    {"BlueDoor", &StaticsRecord::BlueKeys, 5000},     {"GreenDoor", &StaticsRecord::GreenKeys, 6000},
    {"PurpleDoor", &StaticsRecord::PurpleKeys, 8000}, {"RedDoor", &StaticsRecord::RedKeys, 10000},
};

bool shown(SceneHarness& h, const char* name) {
  return h.scene().find(name)->getComponent<SpriteRenderer>()->enabled();
}

class Doors : public PickupTest {
 protected:
  // A room "012" with the door (and its fields), the two messages and a room "013" holding an
  // object "BackSide"; the prince waits away from the door.
  std::unique_ptr<SceneHarness> room(const char* door, std::map<std::string, nlohmann::json> fields = {}) {
    auto h = std::make_unique<SceneHarness>(
        std::map<std::string, SceneHarness::Build>{
            {"012", pickupRoom({{door, "Door5", kDoorAt, fields}})},
            {"013", pickupRoom({{"YellowDoor", "BackSide", kDoorAt}, {"YellowKey", "Key", {3, -3.5f}}})}},
        "012");
    start(*h);
    Statics.CurrentRoom = "012";
    return h;
  }
  // The prince walks up to the door and stands against it for one more step.
  static void standAgainst(SceneHarness& h) {
    moveTo(h, kAgainst);
    stepFrame(h);
  }
};

TEST_F(Doors, AGroundedPrinceWithAKeyOpensTheDoorOfItsColour) {
  for (const Colour& c : kColours) {
    SCOPED_TRACE(c.door);
    ResetStaticsToStartUp();
    auto h = room(c.door);
    Statics.*c.keys = 2;
    Statics.Score = 50000;
    standAgainst(*h);
    GameObject* door = h->scene().find("Door5");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(Statics.*c.keys, 1) << "one key used";
    EXPECT_EQ(*Statics.DeletedObjectsNames, std::vector<std::string>{"012Door5"});
    EXPECT_FALSE(door->getComponent<SpriteRenderer>()->enabled());
    for (const auto* collider : door->getComponentsInChildren<BoxCollider2D>()) EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(door->getComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(door->getComponentInChildren<Animator>()->GetBool("Opened")) << "its opening is seen";
    EXPECT_FALSE(shown(*h, "DoorMessage1"));
    EXPECT_FALSE(shown(*h, "DoorMessage2"));
    const int total = Statics.YellowKeys + Statics.SkyBlueKeys + Statics.BlueKeys + Statics.GreenKeys +
                      Statics.PurpleKeys + Statics.RedKeys;
    EXPECT_EQ(total, 1) << "no key of another colour is touched";
  }
}

TEST_F(Doors, AnOpenedDoorGoesOnThe31stFrameAndUsesOneKeyOnly) {
  auto h = room("YellowDoor");
  Statics.YellowKeys = 2;
  standAgainst(*h);  // the frame in which it opens is the first of the 31
  const Ref<GameObject> door = h->scene().find("Door5")->ref();
  h->frames(29);
  ASSERT_TRUE(door);
  h->frame();
  EXPECT_FALSE(door);
  EXPECT_EQ(Statics.YellowKeys, 1);
  EXPECT_EQ(Statics.DeletedObjectsNames->size(), 1u);
}

TEST_F(Doors, InTheAirThePrinceOpensNothingAndSeesNoMessage) {
  auto h = room("YellowDoor");
  Statics.YellowKeys = 1;
  Statics.IsGrounded = false;
  standAgainst(*h);
  h->frames(5);
  EXPECT_EQ(Statics.YellowKeys, 1);
  EXPECT_TRUE(Statics.DeletedObjectsNames->empty());
  EXPECT_TRUE(h->scene().find("Door5")->getComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(shown(*h, "DoorMessage1"));
  EXPECT_FALSE(shown(*h, "DoorMessage2"));
  // He lands against it: the next step opens it.
  Statics.IsGrounded = true;
  stepFrame(*h);
  EXPECT_EQ(Statics.YellowKeys, 0);
}

TEST_F(Doors, WithoutAKeyTheMessageSaysWhetherTheCoinsBuyOne) {
  struct Case {
    const char* door;
    int score;
    const char* shows;
  };
  std::vector<Case> cases;
  for (const Colour& c : kColours) {
    cases.push_back({c.door, c.price, "DoorMessage1"});
    cases.push_back({c.door, c.price - 1, "DoorMessage2"});
  }
  // The shop sells the red key for 9999, but the red door asks 10000.
  cases.push_back({"RedDoor", 9999, "DoorMessage2"});
  cases.push_back({"YellowDoor", 0, "DoorMessage2"});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.door) + " with " + std::to_string(c.score));
    ResetStaticsToStartUp();
    auto h = room(c.door);
    Statics.Score = c.score;
    standAgainst(*h);
    EXPECT_TRUE(shown(*h, c.shows));
    EXPECT_FALSE(shown(*h, c.shows == std::string("DoorMessage1") ? "DoorMessage2" : "DoorMessage1"));
    EXPECT_NE(h->scene().find("Door5"), nullptr);
    EXPECT_TRUE(Statics.DeletedObjectsNames->empty());
  }
}

TEST_F(Doors, WhileTheGameIsPausedNoMessageShows) {
  auto h = room("GreenDoor");
  Statics.paused = true;
  standAgainst(*h);
  EXPECT_FALSE(shown(*h, "DoorMessage1"));
  EXPECT_FALSE(shown(*h, "DoorMessage2"));
  // The shop's purchase gives the key and ends the pause: the next step opens the door.
  Statics.GreenKeys = 1;
  Statics.paused = false;
  stepFrame(*h);
  EXPECT_EQ(Statics.GreenKeys, 0);
  EXPECT_EQ(*Statics.DeletedObjectsNames, std::vector<std::string>{"012Door5"});
}

TEST_F(Doors, LeavingTheDoorHidesBothMessages) {
  for (const int score : {5000, 10}) {
    SCOPED_TRACE(score);
    ResetStaticsToStartUp();
    auto h = room("YellowDoor");
    Statics.Score = score;
    standAgainst(*h);
    ASSERT_TRUE(shown(*h, "DoorMessage1") || shown(*h, "DoorMessage2"));
    moveTo(*h, test::kAway);
    EXPECT_FALSE(shown(*h, "DoorMessage1"));
    EXPECT_FALSE(shown(*h, "DoorMessage2"));
  }
}

TEST_F(Doors, ADoorWithABackSideOpensItInTheOtherRoomToo) {
  auto h = room("YellowDoor", {{"doorhasBack", true}, {"doorbackRoomName", "013"}, {"doorback", "BackSide"}});
  Statics.YellowKeys = 1;
  standAgainst(*h);
  EXPECT_EQ(*Statics.DeletedObjectsNames, (std::vector<std::string>{"012Door5", "013BackSide"}));
  h->engine.loadScene("013");
  h->frames(2);
  ASSERT_EQ(h->scene().name(), "013");
  EXPECT_EQ(h->scene().find("BackSide"), nullptr) << "the other side is gone on entering its room";
  EXPECT_NE(h->scene().find("Key"), nullptr);
}

TEST_F(Doors, ADoorOfNoColourNeverOpensNorSpeaks) {
  SceneHarness h([](Scene& s) {
    pickupRoom({{"YellowDoor", "Door5", kDoorAt}})(s);
    s.find("Door5")->setTag("Untagged");
  });
  start(h);
  Statics.YellowKeys = 3;
  standAgainst(h);
  h.frames(40);
  EXPECT_EQ(Statics.YellowKeys, 3);
  EXPECT_NE(h.scene().find("Door5"), nullptr);
  EXPECT_FALSE(shown(h, "DoorMessage1"));
  EXPECT_FALSE(shown(h, "DoorMessage2"));
}

TEST_F(Doors, OnlyThePrinceOpensThem) {
  auto h = room("YellowDoor");
  h->scene().find("Player")->setTag("Rock");
  Statics.YellowKeys = 1;
  standAgainst(*h);
  EXPECT_EQ(Statics.YellowKeys, 1);
  EXPECT_FALSE(shown(*h, "DoorMessage2"));
}

}  // namespace
}  // namespace orv
