// The real program, headless, through room 001: a key taken, the door opened with it, the way on
// that saves, and the next start of the program finding the key, the door and the diamonds gone
// and the score kept, on the score label as well.

#include <gtest/gtest.h>

#include "support/Scenario.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

TEST(PickupsScenario, AKeyOpensTheDoorAndAfterASavingExitBothStayGoneWithTheScore) {
  const test::TempDirectory data;
  const test::Dump played =
      test::runOrvane("--scene 001", test::readFile(ORVANE_FIXTURES "/replays/key_door_and_back.txt"), data.path());
  EXPECT_EQ(played.scene(), "002") << "out through the vault into the next room";
  EXPECT_EQ(played.statics("YellowKeys"), 0) << "the key was used on the door";
  EXPECT_EQ(played.statics("Score"), 1620) << "what room 001 gave (below)";
  EXPECT_EQ(played.statics("DeletedObjectsNames"),
            (nlohmann::json{"001YellowKey1", "001Diamond1", "001Diamond2", "001Diamond3", "001VaultDoor", "001Diamond4"}));

  const test::Dump again = test::runOrvane("--scene 001 --frames 3", "", data.path());
  EXPECT_EQ(again.scene(), "001");
  for (const char* gone : {"YellowKey1", "VaultDoor", "Diamond1", "Diamond4"}) EXPECT_FALSE(again.has(gone)) << gone;
  EXPECT_TRUE(again.has("Rock1"));
  // The key 20, three diamonds on the way 200 + 200 + 400, the white one in the vault 800.
  EXPECT_EQ(again.statics("Score"), 1620);
  EXPECT_EQ(again.statics("YellowKeys"), 0);
  EXPECT_EQ(again.object("Score").text(), "0001620") << "the label shows the saved score at once";
}

}  // namespace
}  // namespace orv
