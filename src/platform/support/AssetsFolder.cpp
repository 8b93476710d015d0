/*
 * Turns the binary's location into an ordered list of possible asset folders and picks the first
 * that passes a check on disk.
 */
#include "platform/support/AssetsFolder.h"

#include <SDL.h>

#include <memory>
#include <system_error>

namespace orv {

std::filesystem::path programFolder() {
  const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
  return base ? std::filesystem::path(base.get()) : std::filesystem::path();
}

std::vector<std::filesystem::path> assetsCandidates(const std::filesystem::path& programFolder) {
  if (programFolder.empty()) return {};
  // From "/usr/bin/" this gives "/usr/share/orvane", then "/usr/bin/assets".
  return {(programFolder / ".." / "share" / "orvane").lexically_normal(), (programFolder / "assets").lexically_normal()};
}

std::filesystem::path firstAssetsFolder(const std::vector<std::filesystem::path>& candidates) {
  for (const auto& folder : candidates) {
    // With an error_code the check does not throw, so a missing or unreadable candidate is passed
    // over.
    std::error_code error;
    if (std::filesystem::is_directory(folder / "prefabs", error)) return folder;
  }
  return {};
}

}  // namespace orv
