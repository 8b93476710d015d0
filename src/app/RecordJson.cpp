/*
 * Overloads that turn one field of a record into JSON, chosen by the field's type, so that code
 * visiting fields needs no cases of its own; a position is built from the float overload.
 */
#include "app/RecordJson.h"

#include <charconv>
#include <cmath>

#include "state/NumberText.h"

namespace orv {

using Json = nlohmann::ordered_json;

Json fieldToJson(bool value) { return value; }
Json fieldToJson(int value) { return value; }
Json fieldToJson(const std::string& value) { return value; }
Json fieldToJson(const NameList& names) { return names; }
Json fieldToJson(const RoomArray& rooms) { return Json(rooms); }

Json fieldToJson(float value) {
  const std::string text = formatFloat(value);
  // Stays text because JSON has no number for NaN or an infinity.
  if (!std::isfinite(value)) return text;
  double number = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

Json fieldToJson(const Vec3& position) {
  Json object = Json::object();
  object["x"] = fieldToJson(position.x);
  object["y"] = fieldToJson(position.y);
  object["z"] = fieldToJson(position.z);
  return object;
}

}  // namespace orv
