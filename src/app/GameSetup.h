#pragma once
// Puts the game into an engine: where scenes come from, the sound device, the phone's services.

#include <iosfwd>
#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "content/ContentLibrary.h"

namespace orv {

/// Connects the engine to the game's content in `options.assetsDir` and asks for the first scene:
/// the one named by `options.scene`, else "MainMenu" (unless `options.continueSaved`), else the room
/// of the saved game (one that is not there gives room "000", saying so in `errormsg`). A run that
/// does not begin in the main menu reads the saved game first, as the main menu would. The
/// library must outlive the engine's use of it. Null with the reason when the first scene does not
/// exist.
std::unique_ptr<ContentLibrary> setUpGame(Engine& engine, const RunOptions& options, std::string& error);
/// Checks every room and prefab in the folder; prints each problem; returns 0 or 1.
int checkContent(const std::string& assetsDir, std::ostream& out, std::ostream& err);

}  // namespace orv
