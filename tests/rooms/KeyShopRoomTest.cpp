// Room 006 teaches buying a key: the vault on the ledge by the right wall is shut by a blue door,
// and no room before gives a blue key. A player who has taken the room's diamonds stands at the
// door, which says his coins buy one; he buys it through the shop's buttons, the door opens, the
// vault's diamonds are his, and he goes on into 007. Without the key, or without the coins, the
// vault stays shut.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Solutions.h"

namespace orv {
namespace {

// From the entry: the room's way as far as the red diamond, back over the hill, a running jump
// from the hilltop on to the ledge, against the blue door.
const std::string kToTheDoor = R"(orvane-input 1
@0 press Right
@25 press Up
@55 release Up
@70 press Up
@100 release Up
@160 release Right
@163 press Up
@223 release Up
@280 press Right
@400 release Right
@420 press Left
@440 press Up
@500 release Up
@530 press Up
@590 release Up
@640 release Left
@660 press Right
@705 press Up
@765 release Up
@850 release Right
)";

const std::string kBuyingABlueKey = R"(@860 click BuyKeysButton
@870 click BAddButton
@880 click DoneButton
)";

const std::string kIntoTheVault = R"(@900 press Right
@1000 release Right
)";

// Out of the vault, off the ledge and on into 007.
const std::string kOnInto007 = R"(@1010 press Left
@1110 release Left
@1120 press Right
@1350 release Right
@1360 end
)";

struct Visit {
  std::string name;
  int coins;          // the record's score
  bool buys;          // clicks through the shop
  bool goesOn;        // and goes on into 007
  bool vaultOpens;    // the door opens and the vault's diamonds are taken
  int coinsAtTheEnd;  // what he has when the run ends
  friend void PrintTo(const Visit& v, std::ostream* os) { *os << v.name; }
};

class KeyShopRoom : public testing::TestWithParam<Visit> {};

bool holds(const nlohmann::json& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

TEST_P(KeyShopRoom, TheBlueDoorOpensForAKeyBoughtInTheShop) {
  const Visit& visit = GetParam();
  std::string error;
  nlohmann::ordered_json record = test::readRecord(test::recordOf("006"), error);
  ASSERT_EQ(error, "");
  record["Score"] = visit.coins;
  const test::TempDirectory dir;
  const std::string script = kToTheDoor + (visit.buys ? kBuyingABlueKey : "") + kIntoTheVault +
                             (visit.goesOn ? kOnInto007 : "@1010 end\n");
  test::writeFile(dir.file("visit.txt"), script);
  const test::SolutionRun run = test::playFrom(record, dir.file("visit.txt"));
  ASSERT_TRUE(run.ok) << run.error;
  const test::Dump& end = run.end;

  EXPECT_EQ(end.json()["deaths"], 0);
  EXPECT_EQ(end.scene(), visit.goesOn ? "007" : "006");
  const nlohmann::json& taken = end.statics("DeletedObjectsNames");
  for (const char* entry : {"006BlueDoor1", "006Diamond4", "006Diamond5"})
    EXPECT_EQ(holds(taken, entry), visit.vaultOpens) << entry;
  EXPECT_EQ(end.statics("BlueKeys"), 0) << "a bought key is used up by the door, and none is bought without the coins";
  EXPECT_EQ(end.statics("Score"), visit.coinsAtTheEnd);
  if (!visit.goesOn && !visit.vaultOpens) {
    // He stands at the shut door, which says whether his coins would buy its key.
    const bool canBuy = visit.coinsAtTheEnd >= 5000;
    EXPECT_EQ(end.object("DoorMessage1").json()["sprites"][0]["shown"], canBuy);
    EXPECT_EQ(end.object("DoorMessage2").json()["sprites"][0]["shown"], !canBuy);
  }
  if (visit.goesOn) {
    // The next room is entered with what the shop and the vault left.
    const nlohmann::json& arrival = end.json()["arrival"]["save"];
    EXPECT_EQ(arrival["CurrentRoom"], "007");
    EXPECT_EQ(arrival["Score"], visit.coinsAtTheEnd);
  }
}

// The room's diamonds (600) bring the 4640 of the record to 5240; the key costs 5000, the vault's
// white and purple diamonds give 1400.
INSTANTIATE_TEST_SUITE_P(Visits, KeyShopRoom,
                         testing::Values(Visit{"BuysTheKeyOpensTheVaultAndGoesOn", 4640, true, true, true, 1640},
                                         Visit{"WithoutTheKeyTheDoorStaysShut", 4640, false, false, false, 5240},
                                         Visit{"TooFewCoinsBuyNoKey", 0, true, false, false, 600}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace orv
