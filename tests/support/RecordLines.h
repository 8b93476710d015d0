#pragma once
// A saved-game record as "Field=value" lines in declaration order, the form the fixtures'
// .expect.txt files use, so tests compare records line by line and name the field that differs.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "state/GameData.h"

namespace orv::test {

using RecordLines = std::vector<std::pair<std::string, std::string>>;

/// How NaNs are shown: with their bits (as the fixtures do), or all alike, for records whose NaN
/// payloads a save file does not keep.
enum class NanBits { Keep, Ignore };

inline std::string floatLine(float value, NanBits nan) {
  if (std::isnan(value) && nan == NanBits::Ignore) return "NaN";
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.9g 0x%08x", static_cast<double>(value), bits);
  return buffer;
}

inline RecordLines recordLines(const GameData& record, NanBits nan = NanBits::Keep) {
  RecordLines lines;
  const auto add = [&](std::string key, std::string value) {
    lines.emplace_back(std::move(key), std::move(value));
  };
  GameData::visitFields(record, [&](const char* name, const auto& field) {
    using Field = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<Field, bool>) {
      add(name, field ? "true" : "false");
    } else if constexpr (std::is_same_v<Field, int>) {
      add(name, std::to_string(field));
    } else if constexpr (std::is_same_v<Field, float>) {
      add(name, floatLine(field, nan));
    } else if constexpr (std::is_same_v<Field, std::string>) {
      add(name, field);
    } else if constexpr (std::is_same_v<Field, NameList>) {
      add(std::string(name) + ".Count", std::to_string(field.size()));
      for (std::size_t i = 0; i < field.size(); ++i)
        add(std::string(name) + "[" + std::to_string(i) + "]", field[i]);
    } else if constexpr (std::is_same_v<Field, Vec3>) {
      add(std::string(name) + ".x", floatLine(field.x, nan));
      add(std::string(name) + ".y", floatLine(field.y, nan));
      add(std::string(name) + ".z", floatLine(field.z, nan));
    } else {
      static_assert(std::is_same_v<Field, RoomArray>);
      add(std::string(name) + ".Length", std::to_string(field.size()));
      std::string joined;
      for (const int room : field) joined += (joined.empty() ? "" : ",") + std::to_string(room);
      add(name, joined);
    }
  });
  return lines;
}

}  // namespace orv::test
