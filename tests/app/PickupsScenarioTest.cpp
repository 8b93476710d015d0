// The real program, headless, through room 001: a key taken, the door opened with it, the way out
// that saves, and the next start of the program finding the key, the door and the diamonds gone
// and the score kept, on the score label as well.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempDirectory.h"

namespace orv {
namespace {

nlohmann::json runOrvane(const std::string& args) {
  const std::string command = std::string(ORVANE_BINARY) + " --headless " + args + " --dump-state - 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
  EXPECT_EQ(pclose(pipe.release()), 0) << command;
  return nlohmann::json::parse(out, nullptr, false);
}

const nlohmann::json* objectNamed(const nlohmann::json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return &o;
  return nullptr;
}

std::string scoreLabel(const nlohmann::json& dump) {
  const nlohmann::json* score = objectNamed(dump, "Score");
  return score && score->contains("texts") ? (*score)["texts"][0]["text"].get<std::string>() : "";
}

TEST(PickupsScenario, AKeyOpensTheDoorAndAfterASavingExitBothStayGoneWithTheScore) {
  test::TempDirectory data;
  const std::string common = "--data-dir " + data.path() + " --scene 001";
  const nlohmann::json played = runOrvane(common + " --input " ORVANE_FIXTURES "/replays/key_door_and_back.txt");
  ASSERT_TRUE(played.is_object());
  const auto& statics = played["Statics"];
  EXPECT_EQ(played["scene"], "000") << "out through the upper way back";
  EXPECT_EQ(statics["YellowKeys"], 0) << "the key was used on the door";
  // The key 20, three diamonds on the way 200 + 200 + 400, the white one in the vault 800.
  EXPECT_EQ(statics["Score"], 1620);
  EXPECT_EQ(statics["DeletedObjectsNames"],
            (nlohmann::json{"001YellowKey1", "001Diamond1", "001Diamond2", "001Diamond3", "001VaultDoor", "001Diamond4"}));

  const nlohmann::json again = runOrvane(common + " --frames 3");
  ASSERT_TRUE(again.is_object());
  EXPECT_EQ(again["scene"], "001");
  for (const char* gone : {"YellowKey1", "VaultDoor", "Diamond1", "Diamond4"})
    EXPECT_EQ(objectNamed(again, gone), nullptr) << gone << " is back";
  EXPECT_NE(objectNamed(again, "Rock1"), nullptr);
  EXPECT_EQ(again["Statics"]["Score"], 1620);
  EXPECT_EQ(again["Statics"]["YellowKeys"], 0);
  EXPECT_EQ(scoreLabel(again), "0001620") << "the label shows the saved score at once";
}

}  // namespace
}  // namespace orv
