#pragma once
// Where the game's assets are: found from the running program's own place, so that the game runs
// wherever it is installed (or unpacked, or built) without a path compiled into it.

#include <filesystem>
#include <vector>

namespace orv {

/// The folder that holds the running program's binary; empty when the system does not say.
std::filesystem::path programFolder();

/// Where a binary in `programFolder` looks for the assets, in order: `../share/orvane` (the
/// binary installed in a `bin/` folder, as `cmake --install` and the package lay it out), then
/// `assets/` beside it (the build tree links the source's assets there).
std::vector<std::filesystem::path> assetsCandidates(const std::filesystem::path& programFolder);

/// The first of the folders that holds the game's assets (it has a `prefabs/` folder); empty when
/// none does.
std::filesystem::path firstAssetsFolder(const std::vector<std::filesystem::path>& candidates);

}  // namespace orv
