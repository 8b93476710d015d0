#pragma once
// The saved game the prince arrives with in the room a run moves on to: the game's state record as
// the exit out of the run's first room leaves it, taken at the end of that frame. An exit that saves
// writes exactly this record; one that does not save leaves it in memory, and the next room is
// played with it all the same. A room's solution hands it on as the record the next room's
// solution starts from (tests/solutions/); the state dump shows it as "arrival".

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace orv {

class Engine;

class Arrival {
 public:
  /// Called after every frame. The first room the run plays is the first room scene seen; the
  /// record is taken in the first frame that ends with `CurrentRoom` naming another room.
  void observe(const Engine& engine);
  /// The record, in the save tool's JSON; none while the prince has not left the first room.
  const std::optional<nlohmann::ordered_json>& record() const { return record_; }
  /// The frame (counted from 0, as input scripts count) in which he left it.
  std::int64_t frame() const { return frame_; }

 private:
  std::string firstRoom_;
  std::optional<nlohmann::ordered_json> record_;
  std::int64_t frame_ = -1;
};

}  // namespace orv
