#pragma once
// The fields of the game's records as JSON, for the save tool and the state dump alike.

#include <string>

#include <nlohmann/json.hpp>

#include "state/GameData.h"

namespace orv {

nlohmann::ordered_json fieldToJson(bool value);
nlohmann::ordered_json fieldToJson(int value);
/// The number that the float's shortest save-file text spells, so JSON shows -4.4 and not the double
/// nearest to the float (-4.400000095367432); NaN and the infinities as "NaN", "INF" and "-INF".
nlohmann::ordered_json fieldToJson(float value);
nlohmann::ordered_json fieldToJson(const std::string& value);
/// A position as {"x", "y", "z"}.
nlohmann::ordered_json fieldToJson(const Vec3& position);
nlohmann::ordered_json fieldToJson(const NameList& names);
nlohmann::ordered_json fieldToJson(const RoomArray& rooms);

}  // namespace orv
