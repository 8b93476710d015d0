// The save tool's JSON and the state dump follow the records' field lists: every listed field, under
// its name, in the list's order, with its own value.

#include <gtest/gtest.h>

#include "app/SaveTool.h"
#include "app/StateDump.h"
#include "state/Statics.h"
#include "support/EveryField.h"

namespace orv {
namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;
using test::differingFields;
using test::listedNames;
using test::nudgeEveryField;

Names keysOf(const Json& object) {
  Names keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(FieldListJson, TheSaveToolsJsonCarriesEveryListedFieldBothWays) {
  GameData record;
  nudgeEveryField(record);

  const Json json = saveRecordToJson(record);
  const SaveJsonResult made = saveRecordFromJson(json);

  EXPECT_EQ(keysOf(json), listedNames<GameData>());
  ASSERT_TRUE(made.ok()) << made.error;
  EXPECT_EQ(differingFields(made.record, record), Names{});
  EXPECT_EQ(differingFields(made.record, GameData{}), listedNames<GameData>());
}

TEST(FieldListJson, TheStateDumpShowsEveryListedFieldOfStatics) {
  const Engine engine;
  ResetStaticsToStartUp();
  const Json atStartUp = dumpState(engine)["Statics"];
  nudgeEveryField(Statics);

  const Json moved = dumpState(engine)["Statics"];
  ResetStaticsToStartUp();

  EXPECT_EQ(keysOf(moved), listedNames<StaticsRecord>());
  for (const std::string& name : listedNames<StaticsRecord>()) {
    EXPECT_NE(moved[name], atStartUp[name]) << name;
  }
  EXPECT_EQ(keysOf(moved["TempSavedGame"]), listedNames<GameData>());
}

}  // namespace
}  // namespace orv
