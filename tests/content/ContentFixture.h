#pragma once
// A copy of the small content folder of tests/fixtures/content/good in a fresh directory, so a
// test may add or break files without touching the fixtures.

#include <filesystem>
#include <string>

#include "support/TempDirectory.h"

namespace orv::test {

inline const std::filesystem::path kContentFixtures = std::filesystem::path(ORVANE_FIXTURES) / "content";

class ContentCopy {
 public:
  ContentCopy() { std::filesystem::copy(kContentFixtures / "good", root(), std::filesystem::copy_options::recursive); }
  /// The copied assets folder.
  std::filesystem::path root() const { return std::filesystem::path(dir_.path()) / "assets"; }
  /// Puts a fixture file from tests/fixtures/content/<from> at <assets>/<to>.
  void add(const std::string& from, const std::string& to) const {
    std::filesystem::create_directories((root() / to).parent_path());
    std::filesystem::copy_file(kContentFixtures / from, root() / to, std::filesystem::copy_options::overwrite_existing);
  }

 private:
  TempDirectory dir_;
};

}  // namespace orv::test
