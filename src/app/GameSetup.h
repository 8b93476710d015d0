#pragma once
// Puts the game into an engine: where scenes come from, the sound device, the phone's services.

#include <iosfwd>
#include <string>

#include "app/RunOptions.h"

namespace orv {

/// Connects the engine to the game's content; false with the reason when the content cannot be used.
bool setUpGame(Engine& engine, const RunOptions& options, std::string& error);
/// The first scene of a run: the one asked for, else "MainMenu", else room "000".
std::string firstScene(const Engine& engine, const RunOptions& options);
/// Checks every room and prefab in the folder; prints each problem; returns 0 or 1.
int checkContent(const std::string& assetsDir, std::ostream& out, std::ostream& err);

}  // namespace orv
