#pragma once
// The state of a run as JSON: the scene, the frame count, every field of the global state under
// its own name, the deaths seen during the run, the saved game the prince arrived with in the room
// he moved on to, and every object of the scene, active or not, with what it is doing now (its
// switches, position, body, sprites, texts, animator, sounds and behaviours' public fields).
// docs/REPLAYS.md lists every key.

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Arrival.h"
#include "app/DeathCount.h"
#include "platform/scene/Engine.h"

namespace orv {

nlohmann::ordered_json dumpState(const Engine& engine, const DeathCount& deaths = {}, const Arrival& arrival = {});

/// Writes the dump to `target`, a file, or standard output for "-"; false (with the reason on
/// `err`) when the file cannot be written.
bool writeStateDump(const Engine& engine, const DeathCount& deaths, const Arrival& arrival, const std::string& target,
                    std::ostream& out, std::ostream& err);

}  // namespace orv
