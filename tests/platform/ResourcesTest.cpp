// Resources by path: whether a resource is there, so that a game can stand something in for it; and
// resource paths built from data (a prefab's sprite, a clip, an animation's frames, a sprite named
// after a control) stay inside the assets folder: anything else is no resource path and opens no file.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/support/Resources.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

TEST(Resources, ExistsOnlyForAFileInsideTheAssetsFolder) {
  test::TempDirectory dir;
  const std::filesystem::path root = dir.path() + "/assets";
  std::filesystem::create_directories(root / "Screenshots" / "5.png");  // a folder, not a picture
  test::writeFile((root / "Screenshots" / "1.png").string(), "png");
  test::writeFile(dir.file("outside.png"), "png");
  const Resources resources(root);

  const struct {
    const char* path;
    bool there;
    const char* why;
  } cases[] = {
      {"Screenshots/1", true, "a picture"},
      {"Screenshots/2", false, "no such file"},
      {"Screenshots/5", false, "a folder of that name is no picture"},
      {"", false, "no path"},
      {"../outside", false, "beside the assets folder"},
      {"Screenshots/../../outside", false, "out of the folder through it"},
      {"Screenshots/./1", true, "the same picture, spelt otherwise"},
      {"/etc/hostname", false, "a path of its own"},
  };
  for (const auto& c : cases) EXPECT_EQ(resources.exists(c.path, ".png"), c.there) << c.why;
  EXPECT_FALSE(resources.exists("Screenshots/1", ".wav"));
}

TEST(Resources, OnlyPathsInsideTheAssetsFolderAreResourcePaths) {
  const std::pair<const char*, bool> cases[] = {
      {"sprites/rock", true},
      {"Sounds/electricity On Off", true},
      {"Screenshots/Room 12", true},
      {"a.b/c..d", true},  // dots inside a name are fine
      {"", false},
      {"..", false},
      {"../etc/passwd", false},
      {"sprites/../../etc/passwd", false},
      {"sprites/..", false},
      {"./sprites/rock", true},  // the same file, spelt otherwise
      {"/etc/passwd", false},
      {"sprites//rock", false},
      {"sprites/rock/", false},
      {"sprites\\rock", false},
      {"..\\..\\x", false},
      {"C:/Windows/x", false},
      {"sprites/ro\nck", false},
  };
  for (const auto& [path, ok] : cases) EXPECT_EQ(isResourcePath(path), ok) << '"' << path << '"';
  EXPECT_FALSE(isResourcePath(std::string("sprites/a\0b", 11)));
}

TEST(Resources, AFileOutsideTheAssetsFolderIsNeverOpened) {
  Resources resources("/nonexistent/assets");
  EXPECT_EQ(resources.file("sprites/rock", ".png"), std::filesystem::path("/nonexistent/assets/sprites/rock.png"));
  EXPECT_TRUE(resources.file("../secret", ".png").empty());
  EXPECT_EQ(resources.clip("../../etc/passwd")->length, 0.0f);  // silent, and nothing read
  EXPECT_THROW(resources.animation("/etc/passwd"), std::runtime_error);
}

}  // namespace
}  // namespace orv
