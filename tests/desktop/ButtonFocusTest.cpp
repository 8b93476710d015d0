// The gamepad's focus among the interface buttons on the screen, and the ring that shows it.

#include "platform/devices/ButtonFocus.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "desktop/DesktopSupport.h"
#include "platform/media/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/UIButton.h"
#include "support/SceneHarness.h"

namespace orv::test {
namespace {

// Moves the focus among six buttons in a small scene and checks which one has it and which
// rectangle it covers on a screen of this size. The focus follows the scene as it changes: tests
// switch off, disable or destroy buttons and then simply ask again. A separate test needs no
// scene: it draws the ring with SDL's software renderer into a surface in memory and checks single
// pixels.
constexpr ScreenSize kScreen{1920, 1080};

// World buttons seen through the room's default camera (108 pixels a unit, the origin centred):
//
//   A (-4, 2)      B (0, 2)      C (4, 2)
//
//   D (-4, -2)                   E (4, -1.5)              F (20, 0) is off the screen
void buttons(Scene& scene) {
  // Table order is scene order, which makes A the first to get the focus. F is centred at pixel
  // 960 + 20 x 108 = 3120, far beyond the 1920 of the screen.
  const struct {
    const char* name;
    Vec2 at;
  } placed[] = {{"A", {-4, 2}}, {"B", {0, 2}}, {"C", {4, 2}}, {"D", {-4, -2}}, {"E", {4, -1.5f}}, {"F", {20, 0}}};
  for (const auto& p : placed) {
    GameObject& o = scene.createObject(p.name);
    o.setLocalPosition({p.at.x, p.at.y, 0.0f});
    o.addComponent<UIButton>(UIButtonDef{.handler = "Press"});
  }
}

class ButtonFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.frame();
    focus.attach(&harness.scene(), kScreen);
  }
  // Moves are cumulative: each starts from the button where the last one ended.
  std::string after(Direction d) {
    focus.moveFocus(d);
    return focus.focusedButton();
  }
  // Declared before the focus, so it is destroyed after it: the focus is given a pointer to the
  // harness's scene.
  SceneHarness harness{buttons};
  ButtonFocus focus;
};

TEST_F(ButtonFocusTest, MovesGoToTheNearestButtonThatWay) {
  EXPECT_EQ(focus.focusedButton(), "A") << "the first button in scene order";
  struct Step {
    Direction move;
    const char* to;
    const char* why;
  } steps[] = {
      {Direction::Right, "B", "along the row"},
      {Direction::Right, "C", ""},
      {Direction::Right, "C", "nothing further right on the screen: it stays"},
      {Direction::Up, "C", "nothing above"},
      {Direction::Down, "E", ""},
      {Direction::Left, "D", "sideways distance counts double: D is further but nearly level, B far above"},
      {Direction::Up, "A", ""},
      {Direction::Left, "A", ""},
  };
  // The step left from E shows the weighting. D is 8 away and 0.5 off level, B is 4 away and 3.5
  // off. Doubling the sideways part gives 8 + 1 = 9 against 4 + 7 = 11, so D wins; undoubled, 8.5
  // against 7.5 would choose B.
  for (const Step& s : steps) EXPECT_EQ(after(s.move), s.to) << s.why;
}

TEST_F(ButtonFocusTest, OnlyButtonsThatCanBePressedAreFocused) {
  harness.scene().find("B")->setActive(false);
  EXPECT_EQ(after(Direction::Right), "C") << "an inactive button is passed over";
  harness.scene().find("C")->getComponent<UIButton>()->setInteractable(false);
  EXPECT_EQ(focus.focusedButton(), "A") << "the focused button cannot be pressed any more: the first that can";
  // With B and C both out, E is the only button on the screen to the right of A, although it lies
  // 3.5 units lower.
  EXPECT_EQ(after(Direction::Right), "E");
}

TEST_F(ButtonFocusTest, AFocusedButtonThatGoesGivesWayToTheFirst) {
  after(Direction::Down);
  ASSERT_EQ(focus.focusedButton(), "D");
  harness.scene().destroy(*harness.scene().find("D"));
  harness.frame();
  EXPECT_EQ(focus.focusedButton(), "A");
  // D is not in this list because it was destroyed above.
  for (const char* name : {"A", "B", "C", "E"}) harness.scene().find(name)->setActive(false);
  EXPECT_EQ(focus.focusedButton(), "") << "F is off the screen: no button to focus";
  EXPECT_FALSE(focus.ring());
  // The focus can be detached from its scene, and then it names no button.
  focus.attach(nullptr, kScreen);
  EXPECT_EQ(focus.focusedButton(), "");
}

TEST_F(ButtonFocusTest, TheRingIsTheFocusedButtonsRectangle) {
  after(Direction::Right);
  const auto ring = focus.ring();
  ASSERT_TRUE(ring);
  // B at (0, 2), 160 layout pixels square: centred on pixel (960, 540 - 216).
  EXPECT_FLOAT_EQ(ring->left, 880.0f);
  EXPECT_FLOAT_EQ(ring->right, 1040.0f);
  // Pixel rows count downwards while world y points up, so the two units are taken away: 540 - 2 x
  // 108 - 80 = 244.
  EXPECT_FLOAT_EQ(ring->top, 244.0f);
  EXPECT_FLOAT_EQ(ring->bottom, 404.0f);
}

// The ring drawn by the renderer onto a plain picture.
TEST(FocusRingTest, AGoldBandWithDarkEdgesAroundTheButtonAndNothingInside) {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, kScreen.width, kScreen.height, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
  ASSERT_TRUE(surface) << SDL_GetError();
  // Created after the surface and so destroyed before it, since it draws into the surface's
  // memory.
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> target(SDL_CreateSoftwareRenderer(surface.get()), &SDL_DestroyRenderer);
  ASSERT_TRUE(target) << SDL_GetError();
  {
    Renderer renderer(target.get(), ORVANE_SOURCE_DIR "/assets");
    renderer.draw(nullptr, kScreen);
    renderer.drawFocusRing({100.0f, 100.0f, 300.0f, 200.0f}, kScreen);
  }
  // SDL may hold drawing commands back in a batch. The pixels are read straight from the surface,
  // so the batch has to be carried out first.
  SDL_RenderFlush(target.get());
  const auto pixel = [&](int x, int y) {
    // The pitch is the length of a row in bytes, which may exceed width x 4. RGBA32 puts red,
    // green, blue and alpha in that byte order on every machine.
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // Taken from a point far from the ring, so the test does not depend on what colour the plain
  // picture has.
  const auto background = pixel(1000, 1000);
  const std::array<int, 3> gold{240, 192, 64}, ink{31, 20, 32};
  // At full size: 4 pixels clear of the button, a band of 8 with edges of 2 on either side.
  EXPECT_EQ(pixel(99, 150), background) << "the button itself is not covered";
  EXPECT_EQ(pixel(150, 150), background);
  // The 4 clear pixels are measured to the gold band, and the inner edge takes 2 of them. Going
  // left from x = 100: 99 and 98 are clear, 97 and 96 dark, 95 to 88 gold, 87 and 86 dark.
  EXPECT_EQ(pixel(97, 150), ink) << "inner edge";
  EXPECT_EQ(pixel(93, 150), gold) << "band, left";
  EXPECT_EQ(pixel(303, 150), ink) << "inner edge, right";
  EXPECT_EQ(pixel(306, 150), gold) << "band, right";
  EXPECT_EQ(pixel(200, 93), gold) << "band, top";
  EXPECT_EQ(pixel(200, 206), gold) << "band, bottom";
  EXPECT_EQ(pixel(89, 150), gold);
  EXPECT_EQ(pixel(87, 150), ink) << "outer edge";
  EXPECT_EQ(pixel(313, 150), ink) << "outer edge, right";
  EXPECT_EQ(pixel(85, 150), background) << "outside the ring";
}

}  // namespace
}  // namespace orv::test
