#pragma once
// Resources by path, relative to the assets folder and without extension ("Sounds/RockMove").

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/media/Animator.h"
#include "platform/media/Audio.h"

namespace orv {

/// True for a resource path that stays inside the assets folder, whatever data it was built from:
/// relative, its parts separated by "/", none of them empty or "..", and no backslash, colon or
/// control character in it. Every file the game opens by resource path is checked so.
bool isResourcePath(std::string_view path);
/// The file of a resource path with the extension (".png", ".wav", ".json", ...) in the assets folder
/// `root`; an empty path when `path` is no resource path (see isResourcePath).
std::filesystem::path resourceFile(const std::filesystem::path& root, std::string_view path, std::string_view extension);

class Resources {
 public:
  explicit Resources(std::filesystem::path assetsDir = {}) : root_(std::move(assetsDir)) {}

  const std::filesystem::path& root() const { return root_; }
  /// The file of a resource path with the given extension (".png", ".wav", ".json", ...); an empty
  /// path for a path that would leave the assets folder.
  std::filesystem::path file(const std::string& path, const std::string& extension) const;
  /// Whether `<path><extension>` is a file, so that a caller can stand something in for a picture
  /// or clip that is not there (a resource path that leaves the assets folder is never there).
  bool exists(const std::string& path, const std::string& extension) const;
  /// A sound clip from `<path>.wav`; a missing or broken file, or a path that would leave the assets
  /// folder, gives a silent clip of length 0 and one line in the log.
  std::shared_ptr<const AudioClip> clip(const std::string& path);
  /// An animation from `<path>.json`; throws std::runtime_error naming the file and the problem (also
  /// for a path that would leave the assets folder).
  std::shared_ptr<const AnimatorController> animation(const std::string& path);
  /// The device that prepares clips for playing (none: clips keep their length only).
  void setAudioBackend(AudioBackend* backend) { backend_ = backend; }

 private:
  std::filesystem::path root_;
  AudioBackend* backend_ = nullptr;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> animations_;
};

}  // namespace orv
