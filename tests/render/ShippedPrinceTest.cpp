// The prince as the game ships him, drawn: the soles of his picture stand where his body's
// collider ends, so that standing on a floor he is drawn on it, neither sunk in nor floating.

#include <gtest/gtest.h>

#include <filesystem>

#include "content/ContentLibrary.h"
#include "content/PrefabBuilder.h"
#include "content/PrefabLibrary.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/media/Camera.h"
#include "platform/support/Resources.h"
#include "platform/scene/Scene.h"
#include "render/RenderSupport.h"

namespace orv::test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(ORVANE_SOURCE_DIR) / "assets";
constexpr std::uint32_t kBackground = rgba(0, 255, 0);  // a colour the prince's picture lacks

TEST(ShippedPrince, HisDrawnFeetMeetTheBottomOfHisCollider) {
  ContentLibrary library(kAssets);
  Engine engine(kAssets);
  Resources resources(kAssets);
  PrefabLibrary prefabs(kAssets, library.registry(), resources);
  Scene scene(engine, "Prince");
  GameObject& camera = scene.createObject("RoomCamera");
  camera.setLocalPosition({0.0f, 0.0f, -10.0f});
  CameraDef view;
  view.background = {0.0f, 1.0f, 0.0f, 1.0f};
  camera.addComponent<Camera>(view);
  const GameObject& prince = instantiate(prefabs.prefab("Player"), scene);

  std::string error;
  const auto canvas = OffscreenCanvas::open(kAssets, error);
  ASSERT_TRUE(canvas) << error;
  Image image;
  ASSERT_TRUE(canvas->capture(&scene, {1920, 1080}, image, error)) << error;
  int lowest = -1;
  const auto drawn = [](std::uint32_t p) { return !near(p, kBackground); };
  for (int y = 0; y < image.height; ++y)
    if (countPixels(image, 0, y, image.width, y + 1, drawn) > 0) lowest = y;
  ASSERT_GE(lowest, 0) << "the prince is drawn";

  // The room camera shows 108 screen pixels a unit with y = 0 on row 540. The soles are the lowest
  // row of the picture, 1/32 of a unit tall, and that row begins where the collider ends.
  const BoxCollider2D& body = *prince.getComponent<BoxCollider2D>();
  const float feet = body.worldCenter().y - body.worldHalfExtents().y;
  const auto row = [](float y) { return 540.0f - 108.0f * y; };
  EXPECT_GE(static_cast<float>(lowest), row(feet) - 1.0f) << "his feet float above the collider's bottom";
  EXPECT_LE(static_cast<float>(lowest), row(feet - 1.0f / 32.0f) + 1.0f) << "his feet sink below the collider's bottom";
}

}  // namespace
}  // namespace orv::test
