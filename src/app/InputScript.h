#pragma once
// Input scripts: what a player does, frame by frame, as text. Replays, scenario tests and recordings
// of play are input scripts; docs/REPLAYS.md describes the format.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices/Input.h"

namespace orv {

struct InputScript {
  /// The input of every frame from 0 to the last one the script names (or its "end").
  std::vector<InputFrame> frames;

  /// The input of frame n; frames past the end have no input but keep the last tilt and mouse.
  InputFrame frame(std::int64_t n) const;
  std::int64_t length() const { return static_cast<std::int64_t>(frames.size()); }

  /// Reads a script; on a bad line returns nothing and sets `error` to "NAME:LINE: what is wrong".
  static std::optional<InputScript> parse(std::istream& in, const std::string& name, std::string& error);
  /// Reads a script file; on failure the error names the file.
  static std::optional<InputScript> load(const std::string& path, std::string& error);
  /// Writes the script so that `parse` gives it back.
  void write(std::ostream& out) const;
};

}  // namespace orv
