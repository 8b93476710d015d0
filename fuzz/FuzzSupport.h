#pragma once
// What the fuzz targets share: a scratch content folder beside the shipped one, and the rule that
// a loader's only way to refuse its input is its documented error.
//
// Every target is a libFuzzer entry point: an input the code under test refuses with its documented
// error is fine; any other exception escaping, a crash or a sanitizer report is a finding.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orv::fuzz {

/// The input as text.
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Writes `bytes` to `path` as they are.
inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::logic_error("the fuzz target cannot write " + path.string());
}

/// A content folder of its own for one fuzzing process: every folder of the shipped assets is linked
/// into it, so that a fuzzed room or prefab can use the real prefabs, tilesets, sprites, sounds and
/// animations, while the fuzzed files themselves go into folders of the scratch copy.
class ScratchAssets {
 public:
  /// `ownFolders` are made empty instead of being linked (the fuzzed file goes there); their shipped
  /// files are linked one by one into them.
  explicit ScratchAssets(std::initializer_list<const char*> ownFolders) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orvane-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::logic_error("cannot create " + pattern);
    root_ = pattern;
    const std::filesystem::path shipped = ORVANE_SOURCE_DIR "/assets";
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
      const std::string name = entry.path().filename().string();
      bool own = false;
      for (const char* folder : ownFolders) own = own || name == folder;
      if (!own) {
        std::filesystem::create_directory_symlink(entry.path(), root_ / name);
        continue;
      }
      std::filesystem::create_directory(root_ / name);
      for (const auto& file : std::filesystem::directory_iterator(entry.path()))
        std::filesystem::create_symlink(file.path(), root_ / name / file.path().filename());
    }
  }
  ~ScratchAssets() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace orv::fuzz
