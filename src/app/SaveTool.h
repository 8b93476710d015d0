#pragma once
// The save tool behind `orvane save ...`: looks into a save file, writes one from JSON, or checks
// one, so that players and testers can inspect or mend a save (docs/SAVES.md).

#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/GameData.h"

namespace orv {

/// Runs the save tool. `args` are the words after `orvane save`:
///   show FILE        prints the record in FILE as JSON (exit 0; 1 when FILE cannot be read)
///   write JSON OUT   writes the save file OUT from the JSON file JSON (exit 0; 1 on a bad JSON)
///   check FILE       says whether FILE is readable and if not why (exit 0 or 1)
/// A bad command line prints the usage on `err` and gives 2; `--help` prints it on `out` and gives 0.
int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The record as a JSON object with the record's field names in declaration order. Floats are
/// numbers, except NaN and the infinities, which are the strings "NaN", "INF" and "-INF".
nlohmann::ordered_json saveRecordToJson(const GameData& record);

/// A record made from JSON, or why it cannot be made.
struct SaveJsonResult {
  /// The record; fields the JSON leaves out keep their initial values.
  GameData record;
  /// Empty on success; else what is wrong, naming the field.
  std::string error;

  /// True when the record was made.
  bool ok() const { return error.empty(); }
};

/// Makes a record from a JSON object shaped as `saveRecordToJson` writes it. Unknown fields and
/// values of the wrong type are errors; the visited-room array may be shorter than 101 entries
/// (the rest are 0) but not longer.
SaveJsonResult saveRecordFromJson(const nlohmann::ordered_json& json);

}  // namespace orv
