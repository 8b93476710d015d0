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

/// A script is kept by its events, not frame by frame: a short script that names a late frame
/// takes no more memory than one that names an early one.
class InputScript {
 public:
  /// The input of frame n; frames without events of their own have no input but keep the tilt and
  /// mouse button of the last frame that set them (also past the end).
  InputFrame frame(std::int64_t n) const;
  /// The last frame the script names (or its "end") plus one.
  std::int64_t length() const { return length_; }
  /// Adds the input of the next frame, frame `length()` (recordings are made so).
  void append(const InputFrame& frame);

  /// Reads a script; on a bad line returns nothing and sets `error` to "NAME:LINE: what is wrong".
  static std::optional<InputScript> parse(std::istream& in, const std::string& name, std::string& error);
  /// Reads a script file; on failure the error names the file.
  static std::optional<InputScript> load(const std::string& path, std::string& error);
  /// Writes the script so that `parse` gives it back.
  void write(std::ostream& out) const;

 private:
  /// The input of frame `frame`, made when the frame has none yet. Frames come in order.
  InputFrame& at(std::int64_t frame);

  /// The frames that have input of their own, in frame order, each with the tilt and mouse button
  /// that hold from it on.
  std::vector<std::pair<std::int64_t, InputFrame>> events_;
  std::int64_t length_ = 0;
};

}  // namespace orv
