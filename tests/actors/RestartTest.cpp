// A death seen whole in real rooms: the trigger, the 150 frames with the world frozen, the
// restart in the room of the last save with the penalty pending, and immortality after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/SceneHarness.h"
#include "support/TestRoom.h"
#include "actors/KnightMainScript.h"
#include "actors/PlayerDeathByGuardsScript.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/media/Animator.h"
#include "platform/media/TextLabel.h"
#include "platform/physics/BoxCollider2D.h"
#include "player/PlayerController.h"
#include "platform/support/Files.h"
#include "state/SaveLoad.h"
#include "state/Statics.h"
#include "state/PaddedNumber.h"
#include "state/SaveFileReader.h"
#include "support/FaultyFileLayer.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

using test::TestRoom;
using test::SceneHarness;

/// Room 005, where the game was saved, and room 006 beyond it with a knight walking at the prince
/// and an immortality ray between them.
TestRoom roomWithKnight(bool ray) {
  TestRoom room;
  room.solid("Floor", -9, 9, -5, -4);
  room.solid("LeftWall", -10, -9, -5, 5);
  room.solid("RightWall", 9, 10, -5, 5);
  if (ray) room.place("ImmortalRay", {-4.5f, -2.5f}).name("Ray").size(1, 3);
  room.place("Knight", {6, -3.4f}).name("Guard");
  return room;
}

class Restart : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStaticsToStartUp();
    setDataDirectory(dir_.path());
  }
  void TearDown() override { setDataDirectory(""); }
  GameObject* find(const char* name) { return h->scene().find(name); }
  PlayerController* controller() {
    GameObject* o = find("PlayerController");
    return o ? o->getComponent<PlayerController>() : nullptr;
  }
  /// Starts in `room` with the prince at `at` and the world moving.
  void start(const std::string& room, Vec3 at) {
    h = std::make_unique<SceneHarness>(
        std::map<std::string, SceneHarness::Build>{{"005", roomWithKnight(false).builder()},
                                                   {"006", roomWithKnight(true).builder()}},
        room);
    Statics.CurrentRoom = room;
    Statics.CurrentPlayerPosition = at;
    h->frame();
    Statics.stopMovement = false;
  }
  /// Runs frames until the death has been taken over; the frames it took.
  int untilDying(int limit = 1200) {
    for (int i = 1; i <= limit; ++i) {
      h->frame();
      if (controller() && controller()->IsDying) return i;
    }
    return -1;
  }

  test::TempDirectory dir_;
  std::unique_ptr<SceneHarness> h;
};

TEST_F(Restart, ADeathInARoomEnteredWithoutSavingRestartsInTheSavedRoom) {
  start("005", {-7, -3.4f, 0});
  Statics.Score = 5000;
  SaveLoad::SaveLocally();  // the save at the entry of 005
  // On to 006 by an exit that does not save.
  Statics.CurrentRoom = "006";
  Statics.CurrentPlayerPosition = {-2, -3.4f, 0};
  Statics.Score = 5300;  // a diamond taken since
  h->engine.loadScene("006");
  h->frame();
  Statics.stopMovement = false;
  ASSERT_EQ(h->scene().name(), "006");

  ASSERT_GT(untilDying(), 0) << "the knight walks up to him";
  EXPECT_TRUE(Statics.stopMovement) << "the world freezes for the death";
  EXPECT_TRUE(controller()->gameObject().getComponent<Animator>()->GetBool("Death"));
  // The knight's trigger again during the death: taken over by nobody, cleared by the restart.
  h->frame();
  Statics.Dying = true;
  Statics.IsNormalDeath = true;
  h->frames(147);  // up to the death's 149th frame
  ASSERT_NE(controller(), nullptr);
  EXPECT_TRUE(Statics.Dying) << "not taken over during the death";
  EXPECT_EQ(Statics.CurrentRoom, "006");
  h->frame();  // the 150th: the restart
  EXPECT_EQ(controller(), nullptr) << "the dying prince is gone";
  EXPECT_EQ(Statics.CurrentRoom, "005");
  EXPECT_FALSE(Statics.Dying) << "the trigger's second death is cleared";
  EXPECT_FALSE(Statics.IsNormalDeath);
  // The score of the save, the diamond's 300 gone, less the penalty that the score counter takes
  // off coin by coin (it may have begun in this very frame).
  EXPECT_EQ(Statics.Score - Statics.DownScore, 4000);
  EXPECT_GT(Statics.DownScore, 0);
  EXPECT_EQ(Statics.PrevScore, Statics.Score) << "the label shows the restored score without counting up";
  EXPECT_TRUE(Statics.IncreaseCoindSpeed);
  h->frame();
  EXPECT_EQ(h->scene().name(), "005");
  EXPECT_FLOAT_EQ(find("Player")->position().x, -7.0f) << "at the saved entry";
  EXPECT_TRUE(Statics.stopMovement) << "frozen until the first input";
  EXPECT_FALSE(controller()->IsDying);
}

TEST_F(Restart, ADeathCostsAThousandCoinsCountedOffAndSavedOnce) {
  struct Case {
    const char* why;
    int saved, after;
  } cases[] = {{"700 saved: the count stops at 0", 700, 0}, {"5000 saved", 5000, 4000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ResetStaticsToStartUp();
    start("005", {2, -3.4f, 0});
    Statics.Score = c.saved;
    Statics.PrevScore = c.saved;
    SaveLoad::SaveLocally();
    test::FaultyFileLayer files;
    const ScopedFileLayer watched(files);
    ASSERT_GT(untilDying(), 0);
    h->frames(149 + 20);  // the death, the restart and the count, 160 coins a frame
    EXPECT_EQ(h->scene().name(), "005");
    EXPECT_EQ(Statics.Score, c.after);
    EXPECT_EQ(Statics.DownScore, 0);
    EXPECT_FALSE(Statics.IncreaseCoindSpeed);
    EXPECT_EQ(find("Score")->getComponent<TextLabel>()->text(), PaddedNumber(c.after, 7));
    EXPECT_EQ(Statics.TempSavedGame.Score, c.after) << "the reduced score is the new snapshot";
    const auto saves = std::count_if(files.calls().begin(), files.calls().end(), [](const std::string& call) {
      return call.starts_with("rename ") && call.ends_with(kMainSaveName);
    });
    EXPECT_EQ(saves, 1) << "saved once, when the count is done";
    const SaveReadResult read = readSaveFile(mainSavePath());
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.record.Score, c.after);
  }
}

TEST_F(Restart, AKnightAndFireInOneFrameShowTheNormalDeathAndTheRestartClearsTheFire) {
  start("005", {-7, -3.4f, 0});
  SaveLoad::SaveLocally();
  auto& flame = h->scene().createObject("Flame");
  flame.setTag("Fire");
  flame.setPosition({0, 3, 0});
  flame.addComponent<Rigidbody2D>(RigidbodyDef{.gravityScale = 0.0f});
  auto& fire = flame.addComponent<BoxCollider2D>(BoxColliderDef{.isTrigger = true});
  auto& guards = *find("Player")->findChild("GuardsTrigger")->getComponent<PlayerDeathByGuardsScript>();
  guards.OnTriggerEnter2D(fire);
  guards.OnTriggerEnter2D(*find("Guard")->findChild("KillCollider")->getComponent<BoxCollider2D>());
  h->frame();
  Animator& animator = *find("PlayerController")->getComponent<Animator>();
  EXPECT_TRUE(animator.GetBool("Death"));
  EXPECT_FALSE(animator.GetBool("DeathFire"));
  EXPECT_TRUE(Statics.IsFireDeath) << "the cause not chosen stays set";
  EXPECT_FALSE(Statics.IsNormalDeath);
  h->frames(150);
  EXPECT_EQ(h->scene().name(), "005");
  EXPECT_FALSE(Statics.IsFireDeath) << "until the restart";
}

TEST_F(Restart, TheFirstImmortalityRayAfterARestartRunsFromLeavingIt) {
  start("006", {-7, -3.4f, 0});
  ASSERT_EQ(Statics.ImmortalTimer, 0) << "as after every restart";
  std::vector<bool> immortal;
  std::vector<int> timer;
  std::vector<bool> inRay;
  auto* guards = find("Player")->findChild("GuardsTrigger")->getComponent<BoxCollider2D>();
  auto* ray = find("Ray")->getComponent<BoxCollider2D>();
  h->frame({.pressed = {Key::Right}});
  for (int i = 0; i < 90; ++i) {
    h->frame();
    immortal.push_back(Statics.IsImmortal);
    timer.push_back(Statics.ImmortalTimer);
    const float gap = std::abs(guards->worldCenter().x - ray->worldCenter().x);
    inRay.push_back(gap < guards->worldHalfExtents().x + ray->worldHalfExtents().x);
  }
  h->frame({.released = {Key::Right}});
  std::size_t entered = 0;
  while (entered < inRay.size() && !inRay[entered]) ++entered;
  std::size_t left = entered;
  while (left < inRay.size() && inRay[left]) ++left;
  ASSERT_LT(left, inRay.size()) << "he walked through the ray";
  ASSERT_GT(entered, 0u);
  EXPECT_EQ(timer[entered - 1], 0);
  // Entering set it; the countdown of the same frame found the timer empty, ended it and loaded
  // the timer.
  EXPECT_FALSE(immortal[entered]);
  EXPECT_EQ(timer[entered], 3600);
  for (std::size_t i = entered; i < left; ++i) {
    EXPECT_FALSE(immortal[i]) << "in the ray, frame " << i;
    EXPECT_EQ(timer[i], 3600) << "in the ray, frame " << i;
  }
  // Leaving sets it again, and the full period runs from there.
  for (std::size_t i = left; i < immortal.size(); ++i) {
    EXPECT_TRUE(immortal[i]) << "after leaving, frame " << i;
    EXPECT_EQ(timer[i], 3600 - static_cast<int>(i - left) - 1) << "after leaving, frame " << i;
  }
}

TEST_F(Restart, AnImmortalPrinceWalkingIntoAKnightKillsIt) {
  start("006", {2, -3.4f, 0});
  Statics.IsImmortal = true;
  Statics.ImmortalTimer = 3600;
  h->frame({.pressed = {Key::Right}});
  for (int i = 0; i < 120 && !find("Guard")->getComponent<KnightMainScript>()->IsDying; ++i) h->frame();
  EXPECT_TRUE(find("Guard")->getComponent<KnightMainScript>()->IsDying);
  EXPECT_FALSE(Statics.Dying);
  EXPECT_FALSE(Statics.IsNormalDeath);
  EXPECT_FALSE(controller()->IsDying);
}

}  // namespace
}  // namespace orv
