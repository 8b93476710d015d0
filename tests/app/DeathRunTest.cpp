// A death in the real game, headless: the prince walks into a knight, dies, and comes back at the
// entry of the last save with the 1000-coin penalty pending.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempDirectory.h"

namespace orv {
namespace {

struct ProgramRun {
  int status = -1;
  std::string out;
};

ProgramRun orvane(const std::string& args) {
  const std::string command = std::string(ORVANE_BINARY) + " " + args + " 2>/dev/null";
  ProgramRun run;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) run.out.append(buffer.data(), n);
  const int raw = pclose(pipe.release());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

const nlohmann::json* objectNamed(const nlohmann::json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return &o;
  return nullptr;
}

TEST(DeathRun, WalkingIntoAKnightRestartsAtTheSavedEntryWithThePenaltyPending) {
  const test::TempDirectory dir;
  // The game was saved in the knights' room, at (-6, -2.4), with 5000 coins.
  std::ofstream(dir.file("save.json"))
      << R"({"Score": 5000, "CurrentRoom": "Knights", "CurrentPlayerPosition": {"x": -6, "y": -2.4, "z": 0}})";
  ASSERT_EQ(orvane("save write " + dir.file("save.json") + " " + dir.file("OrvaneSave.xml")).status, 0);

  const std::string play = "--headless --data-dir " + dir.path() + " --input " ORVANE_FIXTURES "/replays/walk_into_a_knight.txt";
  // Halfway through the death: frozen, dying of a normal death.
  const ProgramRun dying = orvane(play + " --frames 250 --dump-state -");
  ASSERT_EQ(dying.status, 0);
  const auto during = nlohmann::json::parse(dying.out);
  EXPECT_EQ(during["scene"], "Knights");
  EXPECT_EQ(during["Statics"]["stopMovement"], true);
  const auto* guard = objectNamed(during, "Guard");
  ASSERT_NE(guard, nullptr) << "the guard that killed him is still there";
  const auto* prince = objectNamed(during, "Player");
  ASSERT_NE(prince, nullptr);
  EXPECT_LT(std::abs((*guard)["position"]["x"].get<float>() - (*prince)["position"]["x"].get<float>()), 1.0f);

  const ProgramRun run = orvane(play + " --dump-state -");
  ASSERT_EQ(run.status, 0);
  const auto dump = nlohmann::json::parse(run.out);
  const auto& statics = dump["Statics"];
  EXPECT_EQ(dump["scene"], "Knights") << "back in the room of the save";
  const auto* back = objectNamed(dump, "Player");
  ASSERT_NE(back, nullptr);
  EXPECT_NEAR((*back)["position"]["x"].get<float>(), -6.0f, 0.01f) << "at the saved entry";
  EXPECT_EQ(statics["Dying"], false);
  EXPECT_EQ(statics["IsNormalDeath"], false);
  EXPECT_EQ(statics["DownScore"], 1000) << "the penalty waits for the score counter";
  EXPECT_EQ(statics["IncreaseCoindSpeed"], true);
  EXPECT_EQ(statics["Score"], 5000);
  EXPECT_EQ(statics["stopMovement"], true) << "frozen until the first input";
  EXPECT_NE(objectNamed(dump, "Guard"), nullptr) << "the guard is back at his post";
}

}  // namespace
}  // namespace orv
