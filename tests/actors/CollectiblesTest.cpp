// Diamonds, keys, the map and the brother, placed from the shipped prefabs and touched by a
// stand-in for the prince: what each adds, what it records, how long it stays, what it plays.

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

constexpr Vec2 kHere{0.0f, -3.5f};
constexpr Vec3 kOnIt{0.0f, -3.7f, 0.0f};  // where the prince's body covers a pick-up at kHere

// Looks at box colliders on the object itself, not on its children, and one enabled collider is
// enough for true.
bool anyColliderEnabled(const GameObject& o) {
  for (const auto& c : o.components())
    if (const auto* collider = dynamic_cast<const BoxCollider2D*>(c.get()); collider && collider->enabled())
      return true;
  return false;
}

// Returns a copy, so the caller's list does not change with the statics. The tests expect entries
// made of the room's name followed by the object's, such as "012Thing7".
std::vector<std::string> records() { return *Statics.DeletedObjectsNames; }

// ---- Diamonds and keys ---------------------------------------------------------------------

struct TakeCase {
  const char* name;      // for the test's trace
  const char* prefab;
  const char* tag;       // the tag the object is given
  int score;             // what taking it adds
  // A pointer to member lets one loop check the right colour's count through Statics.*counter.
  int StaticsRecord::*counter;  // the key count it raises, or null
};

// Prefab and tag are separate because take() retags the object: the last row is a yellow diamond's
// prefab tagged "Rock". The order counts too, since the lifetime test picks the white diamond by
// index 5.
const TakeCase kDiamonds[] = {
    {"yellow", "DiamondYellow", "DiamondYellow", 200, nullptr},
    {"green", "DiamondGreen", "DiamondGreen", 200, nullptr},
    {"red", "DiamondRed", "DiamondRed", 200, nullptr},
    {"blue", "DiamondBlue", "DiamondBlue", 400, nullptr},
    {"purple", "DiamondPurple", "DiamondPurple", 600, nullptr},
    {"white", "DiamondWhite", "DiamondWhite", 800, nullptr},
    // A diamond whose tag is no diamond kind is still taken, without score or sound.
    {"unknown", "DiamondYellow", "Rock", 0, nullptr},
};

// The lifetime test for keys uses index 0, so the first row must remain a real key.
const TakeCase kKeys[] = {
    {"yellow", "YellowKey", "YellowKey", 20, &StaticsRecord::YellowKeys},
    {"sky blue", "SkyBlueKey", "SkyBlueKey", 40, &StaticsRecord::SkyBlueKeys},
    {"blue", "BlueKey", "BlueKey", 60, &StaticsRecord::BlueKeys},
    {"green", "GreenKey", "GreenKey", 80, &StaticsRecord::GreenKeys},
    {"purple", "PurpleKey", "PurpleKey", 100, &StaticsRecord::PurpleKeys},
    {"red", "RedKey", "RedKey", 120, &StaticsRecord::RedKeys},
    {"unknown", "YellowKey", "Exit", 0, nullptr},
};

// Checked beside a single colour's count: if that count is 1 and the total is 1, no other colour
// was raised.
int keyTotal() {
  return Statics.YellowKeys + Statics.SkyBlueKeys + Statics.BlueKeys + Statics.GreenKeys + Statics.PurpleKeys +
         Statics.RedKeys;
}

// The touch is the last thing take() does, so the harness comes back with the pick-up just taken
// and no further frames run.
class TakingAPickUp : public PickupTest {
 protected:
  // Takes the pick-up of the case in a room of that name; returns the harness, the pick-up taken.
  std::unique_ptr<SceneHarness> take(const TakeCase& c, const std::string& room) {
    auto h = std::make_unique<SceneHarness>(
        std::map<std::string, SceneHarness::Build>{{room, pickupRoom({{c.prefab, "Thing7", kHere}})}}, room);
    start(*h);
    // The tag has to change before the touch, because the expected score and key count follow the
    // case's tag and not its prefab.
    find(*h, "Thing7")->setTag(c.tag);
    Statics.CurrentRoom = room;
    // A start above zero shows that the score is added to and not overwritten: a yellow diamond
    // must give 1200, not 200.
    Statics.Score = 1000;
    Statics.PrevScore = 1000;
    moveTo(*h, kOnIt);
    return h;
  }
};

TEST_F(TakingAPickUp, ADiamondAddsItsKindsScoreAndIsRecordedOutsideTheFirstRoom) {
  for (const TakeCase& c : kDiamonds) {
    SCOPED_TRACE(c.name);
    // "000" is the first room, and "012" stands for the others.
    for (const char* room : {"012", "000"}) {
      SCOPED_TRACE(room);
      // All cases share one test body, so without this reset the records and key counts of one
      // round would spill into the next.
      ResetStaticsToStartUp();
      auto h = take(c, room);
      GameObject* diamond = find(*h, "Thing7");
      ASSERT_NE(diamond, nullptr);
      EXPECT_EQ(Statics.Score, 1000 + c.score);
      EXPECT_EQ(keyTotal(), 0);
      // The unknown tag scores 0 and must stay silent, yet the animation flag and the disabled
      // colliders below are required of it as well.
      EXPECT_EQ(diamond->getComponent<AudioSource>()->isPlaying(), c.score > 0);
      EXPECT_TRUE(diamond->getComponent<Animator>()->GetBool("Collected"));
      EXPECT_FALSE(anyColliderEnabled(*diamond));
      // The first room's diamond is there again on every visit.
      EXPECT_EQ(records(), room == std::string("000") ? std::vector<std::string>{}
                                                      : std::vector<std::string>{"012Thing7"});
    }
  }
}

TEST_F(TakingAPickUp, AKeyAddsItsScoreAndOneKeyOfItsColourAndIsRecordedEverywhere) {
  for (const TakeCase& c : kKeys) {
    SCOPED_TRACE(c.name);
    for (const char* room : {"012", "000"}) {
      SCOPED_TRACE(room);
      ResetStaticsToStartUp();
      auto h = take(c, room);
      GameObject* key = find(*h, "Thing7");
      ASSERT_NE(key, nullptr);
      EXPECT_EQ(Statics.Score, 1000 + c.score);
      // An unknown key has no counter, so the total must stay 0 although the object is still taken
      // and recorded.
      EXPECT_EQ(keyTotal(), c.counter ? 1 : 0);
      if (c.counter) {
        EXPECT_EQ(Statics.*c.counter, 1);
      }
      EXPECT_EQ(key->getComponent<AudioSource>()->isPlaying(), c.score > 0);
      EXPECT_TRUE(key->getComponent<Animator>()->GetBool("Collected"));
      EXPECT_FALSE(anyColliderEnabled(*key));
      // Here the first room is no exception: a key taken there must leave "000Thing7".
      EXPECT_EQ(records(), std::vector<std::string>{std::string(room) + "Thing7"});
    }
  }
}

TEST_F(TakingAPickUp, ATakenDiamondStaysAtNineTenthsAndGoesOnThe61stFrame) {
  auto h = take(kDiamonds[5], "012");  // the frame of the touch is the first of the 61
  GameObject* diamond = find(*h, "Thing7");
  // Once the object is destroyed the raw pointer must not be used, while the Ref can still be
  // tested.
  const Ref<GameObject> ref = diamond->ref();
  // The touch frame and these 59 make 60, the last count at which the diamond must still exist.
  h->frames(59);
  ASSERT_TRUE(ref);
  EXPECT_EQ(diamond->localScale(), (Vec3{0.9f, 0.9f, 0.0f}));
  h->frame();
  EXPECT_FALSE(ref) << "destroyed at the end of the 61st frame";
}

TEST_F(TakingAPickUp, ATakenKeyKeepsItsScaleAndGoesOnThe61stFrame) {
  auto h = take(kKeys[0], "012");
  GameObject* key = find(*h, "Thing7");
  const Ref<GameObject> ref = key->ref();
  // Read just after the touch, so the later comparison shows that the scale does not change during
  // the wait.
  const Vec3 scale = key->localScale();
  h->frames(59);
  ASSERT_TRUE(ref);
  EXPECT_EQ(key->localScale(), scale);
  h->frame();
  EXPECT_FALSE(ref);
}

TEST_F(TakingAPickUp, OnlyThePrinceTakesThem) {
  SceneHarness h(pickupRoom({{"DiamondWhite", "Diamond1", kHere}, {"RedKey", "Key1", {3, -3.5f}}}));
  start(h);
  h.scene().find("Player")->setTag("Rock");
  moveTo(h, kOnIt);
  moveTo(h, {3, -3.7f, 0});
  // Longer than the 61 frames a taken pick-up lasts, so one taken by mistake would be gone before
  // the checks below.
  h.frames(70);
  EXPECT_EQ(Statics.Score, 0);
  EXPECT_EQ(Statics.RedKeys, 0);
  EXPECT_TRUE(records().empty());
  EXPECT_NE(find(h, "Diamond1"), nullptr);
  EXPECT_NE(find(h, "Key1"), nullptr);
}

TEST_F(TakingAPickUp, WithoutSoundOrInAFrozenWorldTheyAreTakenSilently) {
  for (const bool soundOff : {true, false}) {
    SCOPED_TRACE(soundOff ? "sound off" : "world frozen");
    // The second round needs fresh statics, or its score would start from the 920 of the first.
    SetUp();
    SceneHarness h(pickupRoom({{"DiamondWhite", "Diamond1", kHere}, {"RedKey", "Key1", {3, -3.5f}}}));
    start(h);
    // The two switches are set to opposite effect, so each round has a single cause of silence:
    // first the sound is off in a moving world, then the sound is on in a frozen one.
    Statics.Sound = !soundOff;
    Statics.stopMovement = !soundOff;
    moveTo(h, kOnIt);
    moveTo(h, {3, -3.7f, 0});
    EXPECT_EQ(Statics.Score, 800 + 120);
    EXPECT_EQ(Statics.RedKeys, 1);
    EXPECT_FALSE(find(h, "Diamond1")->getComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(find(h, "Key1")->getComponent<AudioSource>()->isPlaying());
  }
}

// ---- The map -------------------------------------------------------------------------------

class TakingTheMap : public PickupTest {
 protected:
  // Room "013" holds no pick-up. It is there so that a test can leave the map's room during the
  // delay.
  std::unique_ptr<SceneHarness> touch(const std::string& room) {
    auto h = std::make_unique<SceneHarness>(
        std::map<std::string, SceneHarness::Build>{{room, pickupRoom({{"Map", "Map3", kHere}})},
                                                   {"013", pickupRoom({})}},
        room);
    start(*h);
    Statics.CurrentRoom = room;
    // Cleared before the touch, so that a true value later can only come from taking the map.
    Statics.MenuButtonPressed = false;
    moveTo(*h, kOnIt);
    return h;
  }
};

TEST_F(TakingTheMap, ItVanishesAtTheTouchAndCountsAsTakenOnly20FramesLater) {
  auto h = touch("012");
  GameObject* map = find(*h, "Map3");
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(map->getComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(anyColliderEnabled(*map));
  EXPECT_TRUE(map->getComponent<AudioSource>()->isPlaying());
  const Ref<GameObject> ref = map->ref();
  h->frames(18);  // 19 frames since the touch, the touch's own included
  EXPECT_FALSE(Statics.HasMap);
  EXPECT_FALSE(Statics.MenuButtonPressed);
  EXPECT_TRUE(records().empty());
  // The 20th frame brings everything at once: the map flag, the menu flag, the record and the end
  // of the object.
  h->frame();
  EXPECT_TRUE(Statics.HasMap);
  EXPECT_TRUE(Statics.MenuButtonPressed);
  EXPECT_EQ(records(), std::vector<std::string>{"012Map3"});
  EXPECT_FALSE(ref);
}

TEST_F(TakingTheMap, InTheFirstRoomItLeavesNoRecord) {
  auto h = touch("000");
  // This runs past the 20-frame delay, so an empty list means no record at all and not a late one.
  // The check of HasMap confirms that the map was taken.
  h->frames(25);
  EXPECT_TRUE(Statics.HasMap);
  EXPECT_TRUE(records().empty());
}

TEST_F(TakingTheMap, ItsSoundPlaysInAFrozenWorldButNotWithSoundOff) {
  for (const bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "frozen" : "sound off");
    SetUp();
    SceneHarness h(pickupRoom({{"Map", "Map3", kHere}}));
    h.frame();  // the room start freezes the world
    Statics.Sound = soundOn;
    moveTo(h, kOnIt);
    // Holds the premise for both rounds: the world is still frozen at the touch, so the sound
    // switch is the only difference between them.
    ASSERT_TRUE(Statics.stopMovement);
    EXPECT_EQ(find(h, "Map3")->getComponent<AudioSource>()->isPlaying(), soundOn);
  }
}

TEST_F(TakingTheMap, LeavingTheRoomWithin20FramesLeavesItUntaken) {
  auto h = touch("012");
  // Together with the touch frame this makes 11 frames, well short of the 20 the map needs.
  h->frames(10);
  h->engine.loadScene("013");
  // Only 9 frames of the delay were left, so a count that outlived the change of room would have
  // finished by now.
  h->frames(20);
  EXPECT_EQ(h->scene().name(), "013");
  EXPECT_FALSE(Statics.HasMap);
  EXPECT_TRUE(records().empty());
}

// ---- The brother ---------------------------------------------------------------------------

TEST_F(PickupTest, TheBrotherShowsTheCongratulationAndHoldsTheWorldWhileThePrinceStays) {
  SceneHarness h(pickupRoom({{"Brother", "Brother", {4, -4}}, {"Congratulations", "Congratulations", {0, 1}}}));
  start(h);
  const GameObject* congratulations = nullptr;
  // Goes through the scene's whole object list, because the object sought is expected to be
  // inactive.
  for (const auto& o : h.scene().objects())
    if (o->name() == "Congratulations") congratulations = o.get();
  ASSERT_NE(congratulations, nullptr);
  EXPECT_FALSE(congratulations->activeSelf()) << "hidden from the start";
  moveTo(h, {4, -3.4f, 0});  // entering is not yet staying
  moveTo(h, {4, -3.4f, 0});
  EXPECT_TRUE(congratulations->activeSelf());
  EXPECT_TRUE(Statics.stopMovement);
  // The prince's input clears the freeze; the brother sets it again in the next step.
  for (int step = 0; step < 3; ++step) {
    Statics.stopMovement = false;
    stepFrame(h);
    EXPECT_TRUE(Statics.stopMovement);
  }
  moveTo(h, test::kAway);
  // Cleared once the prince is away: if it stays false for the ten frames that follow, the brother
  // holds the world only during contact.
  Statics.stopMovement = false;
  h.frames(10);
  EXPECT_FALSE(Statics.stopMovement);
  EXPECT_TRUE(congratulations->activeSelf()) << "the congratulation stays shown";
  // The brother is not a pick-up: meeting him must neither score nor leave a record.
  EXPECT_EQ(Statics.Score, 0);
  EXPECT_TRUE(records().empty());
}

}  // namespace
}  // namespace orv
