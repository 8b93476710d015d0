// Resources by path: whether a resource is there, so that a game can stand something in for it.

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

}  // namespace
}  // namespace orv
