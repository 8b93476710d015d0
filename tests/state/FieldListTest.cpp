// The field lists of the two state records: each names every member once, in declaration order; the
// saved fields of Statics are the game's saved fields; and the copies, the
// snapshot and the save file carry every listed field. (A member left out of a list altogether
// stops the build: see the static_asserts beside the lists.)

#include "state/FieldList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string_view>
#include <utility>

#include "state/SaveFileReader.h"
#include "state/SaveFileWriter.h"
#include "state/SaveLoad.h"
#include "state/Statics.h"
#include "support/EveryField.h"

namespace orv {
namespace {

using test::differingFields;
using test::listedNames;
using test::nudgeEveryField;
using Names = std::vector<std::string>;
using NamePairs = std::vector<std::pair<std::string, std::string>>;

// The saved fields, pinned here rather than taken from the list: the field of Statics, and the field
// of GameData it is saved as and put back from.
const NamePairs kSavedFields = {
    {"Score", "Score"},
    {"YellowKeys", "YellowKeys"},
    {"BlueKeys", "BlueKeys"},
    {"SkyBlueKeys", "SkyBlueKeys"},
    {"GreenKeys", "GreenKeys"},
    {"PurpleKeys", "PurpleKeys"},
    {"RedKeys", "RedKeys"},
    {"HasMap", "HasMap"},
    {"CurrentRoom", "CurrentRoom"},
    {"CurrentPlayerPosition", "CurrentPlayerPosition"},
    {"DeletedObjectsNames", "DeletedObjectsNames"},
    {"BlockedLevelsIntArray", "BlockedLevelsIntArray"},
    {"isInWater", "isInWater"},
    {"ChangeSpeed", "ChangeSpeed"},
    {"HasOxygen", "HasOxygen"},
    {"oxygenTimer", "oxygenTimer"},
    {"Sound", "Sound"},
    {"OnScreenButtons", "OnScreenKeys"},
    {"Accelerometer", "Accelerometer"},
};

// The listed names, in the list's order, that `keep` accepts.
template <class Record, class Keep>
Names listedNamesWhere(Keep keep) {
  Names names;
  for (const std::string& name : listedNames<Record>())
    if (keep(name)) names.push_back(name);
  return names;
}

bool isSavedInStatics(const std::string& name) {
  for (const auto& [statics, saved] : kSavedFields)
    if (statics == name) return true;
  return false;
}

bool isSavedInGameData(const std::string& name) {
  for (const auto& [statics, saved] : kSavedFields)
    if (saved == name) return true;
  return false;
}

// Whether the field `aName` of `a` holds the same value as the field `bName` of `b`.
template <class A, class B>
bool sameNamedValue(const A& a, std::string_view aName, const B& b, std::string_view bName) {
  bool same = false;
  A::visitFields(a, [&](const char* aField, const auto& aValue) {
    if (aField != aName) return;
    B::visitFields(b, [&](const char* bField, const auto& bValue) {
      if constexpr (std::is_same_v<decltype(aValue), decltype(bValue)>) {
        if (bField == bName) same = test::sameField(aValue, bValue);
      }
    });
  });
  return same;
}

template <class Record>
class FieldList : public ::testing::Test {};

struct RecordName {
  template <class Record>
  static std::string GetName(int) {
    return std::is_same_v<Record, GameData> ? "GameData" : "Statics";
  }
};

using Records = ::testing::Types<GameData, StaticsRecord>;
TYPED_TEST_SUITE(FieldList, Records, RecordName);

// Members lie at rising addresses in declaration order, so a list whose members rise strictly names
// each member once and in order; with the list as long as the record (checked at compile time), it
// names them all.
TYPED_TEST(FieldList, NamesEveryMemberOnceInDeclarationOrder) {
  const TypeParam record{};
  std::vector<std::uintptr_t> addresses;
  const auto addAddress = [&](const auto& f) {
    addresses.push_back(reinterpret_cast<std::uintptr_t>(&(record.*f.member)));
  };
  std::apply([&](const auto&... f) { (addAddress(f), ...); }, TypeParam::fields());
  const Names names = listedNames<TypeParam>();

  for (std::size_t i = 1; i < addresses.size(); ++i) EXPECT_LT(addresses[i - 1], addresses[i]) << "at " << names[i];
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name is listed twice";
}

TYPED_TEST(FieldList, ACopyCarriesEveryListedField) {
  TypeParam record;
  nudgeEveryField(record);
  ASSERT_EQ(differingFields(record, TypeParam{}), listedNames<TypeParam>()) << "every field moved once";

  const TypeParam copy = record;

  EXPECT_EQ(differingFields(copy, record), Names{});
}

TEST(FieldList, TheSavedFieldsOfStaticsAreThoseOfTheSavedGame) {
  NamePairs listed;
  std::apply(
      [&](const auto&... s) {
        const auto addIfSaved = [&](const auto& one) {
          if constexpr (std::remove_cvref_t<decltype(one)>::kSaved) {
            std::apply(
                [&](const auto&... g) {
                  const auto addIfSavedAs = [&](const auto& saved) {
                    if constexpr (std::is_same_v<decltype(saved.member), decltype(one.savedAs)>) {
                      if (saved.member == one.savedAs) listed.emplace_back(one.name, saved.name);
                    }
                  };
                  (addIfSavedAs(g), ...);
                },
                GameData::fields());
          }
        };
        (addIfSaved(s), ...);
      },
      StaticsRecord::fields());

  EXPECT_EQ(listed, kSavedFields);
}

TEST(FieldList, ASaveFileCarriesEveryListedField) {
  GameData record;
  nudgeEveryField(record);

  const SaveReadResult read = readSaveText(writeSaveText(record));

  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(differingFields(read.record, record), Names{});
  EXPECT_EQ(differingFields(read.record, GameData{}), listedNames<GameData>());
}

class Snapshot : public ::testing::Test {
 protected:
  void SetUp() override { ResetStaticsToStartUp(); }
  void TearDown() override { ResetStaticsToStartUp(); }
};

// Every field of `target` differs from its initial value, so the taken record differs from it in
// exactly the fields a record does not carry.
TEST_F(Snapshot, ATakenRecordHoldsTheSavedFieldsAndInitialValuesElsewhere) {
  GameData target;
  nudgeEveryField(target);
  putRecordIntoStatics(target, SharedObjects::FromRecord);

  const GameData record = takeRecordFromStatics();

  EXPECT_EQ(differingFields(record, target),
            listedNamesWhere<GameData>([](const std::string& name) { return !isSavedInGameData(name); }));
}

// The record is taken from Statics and then moved in every field, so putting it back changes every
// saved field; nothing else may change but the score label's count and the death causes.
class PuttingARecordBack : public Snapshot {
 protected:
  void SetUp() override {
    Snapshot::SetUp();
    nudgeEveryField(Statics);
    Statics.IsNormalDeath = Statics.IsWaterDeath = Statics.IsFireDeath = Statics.IsElecDeath = true;
    before_ = Statics;
    record_ = takeRecordFromStatics();
    std::apply([&](const auto&... f) { (ownCopy(record_.*f.member), ...); }, GameData::fields());
    nudgeEveryField(record_);
  }

  template <class T>
  static void ownCopy(T&) {}
  template <class T>
  static void ownCopy(std::shared_ptr<T>& held) {
    held = std::make_shared<T>(*held);
  }

  // The fields that putting the record back changes: `saved` ones and the score label's count and
  // the death causes.
  template <class Saved>
  static Names changedFields(Saved saved) {
    const std::set<std::string> alsoChanged = {"PrevScore", "IsNormalDeath", "IsWaterDeath", "IsFireDeath",
                                               "IsElecDeath"};
    return listedNamesWhere<StaticsRecord>(
        [&](const std::string& name) { return saved(name) || alsoChanged.count(name) > 0; });
  }

  StaticsRecord before_;
  GameData record_;
};

TEST_F(PuttingARecordBack, ChangesTheSavedFieldsThePrevScoreAndTheDeathCauses) {
  putRecordIntoStatics(record_, SharedObjects::FromRecord);

  EXPECT_EQ(differingFields(Statics, before_), changedFields(isSavedInStatics));
  for (const auto& [statics, saved] : kSavedFields) {
    EXPECT_TRUE(sameNamedValue(Statics, statics, record_, saved)) << statics;
  }
  EXPECT_EQ(Statics.PrevScore, record_.Score);
  EXPECT_FALSE(Statics.IsNormalDeath || Statics.IsWaterDeath || Statics.IsFireDeath || Statics.IsElecDeath);
}

TEST_F(PuttingARecordBack, CanLeaveTheSharedObjectsAlone) {
  putRecordIntoStatics(record_, SharedObjects::KeepStatics);

  const auto savedButNotShared = [](const std::string& name) {
    return isSavedInStatics(name) && name != "DeletedObjectsNames" && name != "BlockedLevelsIntArray";
  };
  EXPECT_EQ(differingFields(Statics, before_), changedFields(savedButNotShared));
  EXPECT_EQ(Statics.DeletedObjectsNames, before_.DeletedObjectsNames);
  EXPECT_EQ(Statics.BlockedLevelsIntArray, before_.BlockedLevelsIntArray);
}

}  // namespace
}  // namespace orv
