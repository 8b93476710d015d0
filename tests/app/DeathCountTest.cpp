// The count of deaths in the state dump: one per death however many frames it lasts, none for a
// run without one; the solutions of the rooms rely on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DeathCount.h"
#include "state/Statics.h"
#include "support/Scenario.h"
#include "support/TestRoom.h"

namespace orv {
namespace {

struct DyingFrames {
  const char* name;
  std::vector<bool> frames;
  int deaths;
};

class DeathCountCase : public testing::TestWithParam<DyingFrames> {};

TEST_P(DeathCountCase, CountsEachRunOfDyingFramesOnce) {
  DeathCount count;
  for (const bool dying : GetParam().frames) count.observe(dying);
  EXPECT_EQ(count.deaths(), GetParam().deaths);
}

INSTANTIATE_TEST_SUITE_P(Frames, DeathCountCase,
                         testing::Values(DyingFrames{"NoneAtAll", {false, false, false}, 0},
                                         DyingFrames{"OneLongDeath", {false, true, true, true, false}, 1},
                                         DyingFrames{"DyingInTheFirstFrame", {true, false}, 1},
                                         DyingFrames{"TwoDeathsApart", {true, true, false, false, true}, 2},
                                         DyingFrames{"StillDyingAtTheEnd", {false, false, true}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

test::TestRoom floorRoom() {
  test::TestRoom room;
  room.solid("Floor", -9, 9, -5, -4);
  room.place("Player", {-7, -3.4f});
  return room;
}

TEST(DeathCount, TheDumpCountsADeathThatTheControllerTookOverAtOnce) {
  test::PlayOptions options;
  options.frames = 60;
  options.prepare = [] {
    Statics.Dying = true;
    Statics.IsNormalDeath = true;
  };
  const test::Dump end = test::play(floorRoom(), "", options);
  EXPECT_EQ(end.statics("Dying"), false);  // taken over in the first frame, still dying
  EXPECT_EQ(end.json()["deaths"], 1);
}

TEST(DeathCount, TheDumpCountsNoneWhenThePrinceOnlyWalks) {
  const test::Dump end = test::play(floorRoom(), "orvane-input 1\n@0 press Right\n@30 release Right\n@60 end\n");
  EXPECT_EQ(end.json()["deaths"], 0);
}

}  // namespace
}  // namespace orv
