// The first screen of a new game, as the player sees it: the prince stands on a floor that is in
// sight, clear of the on-screen buttons, in every control scheme and on 16:9 and 4:3 screens; and
// what is laid out on the screen (the heads-up display, the map and its pointer, the tutorial's
// markers) lands on the same pixels in room 000, whose camera is lowered and moved, as in a room
// whose camera looks at the map's centre.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/ContentLibrary.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/View.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "state/Statics.h"
#include "ui/MenuScript.h"

namespace orv {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(ORVANE_SOURCE_DIR) / "assets";

enum class Scheme { OnScreen, Tilt, Swipe };

struct Screen {
  const char* name;
  ScreenSize size;
};
constexpr Screen kScreens[] = {{"16:9", {1920, 1080}}, {"4:3", {1440, 1080}}};

struct Look {
  const char* name;
  Scheme scheme;
};
constexpr Look kSchemes[] = {{"on-screen buttons", Scheme::OnScreen}, {"tilt", Scheme::Tilt}, {"swipes", Scheme::Swipe}};

PixelRect pixelsOf(const CameraView& view, Vec2 centre, Vec2 size) {
  const auto a = view.project({centre.x - 0.5f * size.x, centre.y + 0.5f * size.y, 0.0f});
  const auto b = view.project({centre.x + 0.5f * size.x, centre.y - 0.5f * size.y, 0.0f});
  EXPECT_TRUE(a && b);
  if (!a || !b) return {};
  return {std::min(a->pixel.x, b->pixel.x), std::min(a->pixel.y, b->pixel.y), std::max(a->pixel.x, b->pixel.x),
          std::max(a->pixel.y, b->pixel.y)};
}

// Where an object's picture lands on the screen (objects of the room carry no scale or rotation).
PixelRect spriteOnScreen(const CameraView& view, const GameObject& o) {
  const SpriteRenderer* sprite = o.getComponent<SpriteRenderer>();
  EXPECT_NE(sprite, nullptr) << o.name();
  if (!sprite) return {};
  return pixelsOf(view, Vec2{o.position().x, o.position().y} + sprite->offset(), sprite->size());
}

bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class FirstScreen : public ::testing::Test {
 protected:
  ContentLibrary library{kAssets};
  Engine engine{kAssets};

  void SetUp() override { library.attach(engine); }
  void TearDown() override { ResetStaticsToStartUp(); }

  // A new game as the main menu's Play starts it, in the room of the saved game.
  Scene& newGame(Scheme scheme, ScreenSize screen) {
    ResetStaticsToStartUp();
    Statics.OnScreenButtons = scheme == Scheme::OnScreen;
    Statics.Accelerometer = scheme == Scheme::Tilt;
    engine.setScreen(screen);
    EXPECT_TRUE(engine.loadScene(Statics.CurrentRoom));
    for (int i = 0; i < 3; ++i) engine.runFrame({});
    EXPECT_EQ(engine.scene()->name(), "000");
    return *engine.scene();
  }
  Scene& room(const std::string& name, ScreenSize screen) {
    ResetStaticsToStartUp();
    Statics.CurrentRoom = name;
    engine.setScreen(screen);
    EXPECT_TRUE(engine.loadScene(name));
    for (int i = 0; i < 3; ++i) engine.runFrame({});
    return *engine.scene();
  }
  static const GameObject& named(const Scene& scene, const std::string& name) {
    for (const auto& o : scene.objects())
      if (o->name() == name) return *o;
    ADD_FAILURE() << "no object " << name;
    return *scene.objects().front();
  }
  static std::optional<Vec2> pixelOf(const Scene& scene, ScreenSize screen, const std::string& name) {
    const auto p = CameraView::of(scene, screen).project(named(scene, name).position());
    if (!p) return std::nullopt;
    return p->pixel;
  }
};

TEST_F(FirstScreen, ThePrinceStandsOnAFloorInSightClearOfTheOnScreenButtons) {
  for (const Screen& screen : kScreens) {
    for (const Look& look : kSchemes) {
      SCOPED_TRACE(std::string(screen.name) + ", " + look.name);
      const Scene& scene = newGame(look.scheme, screen.size);
      const CameraView view = CameraView::of(scene, screen.size);
      const float unit = view.pixelsPerUnit(0.0f);
      const GameObject& player = named(scene, "Player");
      // Where the new game puts him (a scheme that reads the tilt lets the world go at once, and he
      // settles onto his floor by Box2D's skin).
      ASSERT_NEAR(player.position().x, -8.0f, 1e-4f);
      ASSERT_NEAR(player.position().y, -4.4f, 0.02f);

      // His feet, on the floor's top, with at least half the floor row below them in sight.
      const auto feet = view.project({player.position().x, player.position().y - 0.6f, 0.0f});
      ASSERT_TRUE(feet);
      EXPECT_LE(feet->pixel.y, static_cast<float>(screen.size.height) - 0.5f * unit) << "his floor is not seen";
      const PixelRect body = spriteOnScreen(view, named(scene, "PlayerController"));
      EXPECT_GE(body.top, 0.0f);
      EXPECT_GE(body.left, 0.0f);
      EXPECT_LE(body.right, static_cast<float>(screen.size.width));

      // Nothing of the on-screen controls in front of him: the arrows and the tutorial's markers
      // around them, where they are shown.
      for (const char* control : {"LeftKey", "RightKey", "JumpKey", "ButtonSizeLeft", "ButtonSizeRight", "ButtonSizeJump"}) {
        const GameObject& o = named(scene, control);
        const SpriteRenderer* sprite = o.getComponent<SpriteRenderer>();
        if (!o.activeInHierarchy() || !sprite || !sprite->enabled()) continue;
        EXPECT_FALSE(overlap(body, spriteOnScreen(view, o))) << control << " is drawn over him";
      }
      // Nor is he in the part of the screen whose touches walk him (the left quarter of its lower
      // half), where a tap on him would be taken for a button.
      const BoxCollider2D& collider = *player.getComponent<BoxCollider2D>();
      const auto left = view.project({collider.worldCenter().x - collider.worldHalfExtents().x, 0.0f, 0.0f});
      ASSERT_TRUE(left);
      EXPECT_GT(left->pixel.x, static_cast<float>(screen.size.width / 4));
    }
  }
}

// What the screen shows of the interface stands where it stands in any other room: the camera of
// room 000 looks elsewhere, and the interface and the tutorial follow it.
TEST_F(FirstScreen, TheInterfaceLooksAsInEveryOtherRoom) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    const char* laidOut[] = {"CoinIcon", "BuyKeysButton", "MapButton", "SoundButton", "LeftKey", "RightKey",
                             "JumpKey",  "MapWindow",     "BuyKeysScreen", "DoneButton", "OxygenTimer"};
    std::vector<std::optional<Vec2>> elsewhere;
    const Scene& other = room("001", screen.size);
    for (const char* name : laidOut) elsewhere.push_back(pixelOf(other, screen.size, name));
    const Vec2 scoreElsewhere = layoutPosition(named(other, "Score"));
    const Scene& first = newGame(Scheme::OnScreen, screen.size);
    for (std::size_t i = 0; i < std::size(laidOut); ++i) {
      const auto here = pixelOf(first, screen.size, laidOut[i]);
      ASSERT_TRUE(here && elsewhere[i]) << laidOut[i];
      EXPECT_NEAR(here->x, elsewhere[i]->x, 0.01f) << laidOut[i];
      EXPECT_NEAR(here->y, elsewhere[i]->y, 0.01f) << laidOut[i];
    }
    // The screen's texts stay where the layout puts them.
    EXPECT_EQ(layoutPosition(named(first, "Score")), scoreElsewhere);
    EXPECT_EQ(layoutPosition(named(first, "Instructions")), (Vec2{0.0f, -130.0f}));
    // The tutorial's markers lie on what they mark.
    for (const auto& [marker, marked] : {std::pair{"ButtonSizeLeft", "LeftKey"}, std::pair{"ButtonSizeRight", "RightKey"},
                                         std::pair{"ButtonSizeJump", "JumpKey"}}) {
      const auto a = pixelOf(first, screen.size, marker), b = pixelOf(first, screen.size, marked);
      ASSERT_TRUE(a && b);
      EXPECT_NEAR(a->x, b->x, 0.01f) << marker;
      EXPECT_NEAR(a->y, b->y, 0.01f) << marker;
    }
    for (const auto& [arrow, marked] : {std::pair{"ArrowPointMap", "MapButton"}, std::pair{"ArrowPointYKey", "YellowKeyIcon"}}) {
      const auto a = pixelOf(first, screen.size, arrow), b = pixelOf(first, screen.size, marked);
      ASSERT_TRUE(a && b);
      EXPECT_NEAR(a->x, b->x, 0.01f) << arrow << " points straight up at " << marked;
      EXPECT_GT(a->y, b->y) << arrow << " lies under " << marked;
      EXPECT_LT(a->y - b->y, 1.5f * CameraView::of(first, screen.size).pixelsPerUnit(0.0f)) << arrow;
    }
  }
}

// Opened in room 000, the map shows its pointer on the first room's spot of the map picture.
TEST_F(FirstScreen, TheMapPointsAtTheFirstRoomsSpot) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    Scene& scene = newGame(Scheme::Swipe, screen.size);
    // The map button shows once the tutorial's map is taken; its handler opens the map all the same.
    named(scene, "Interface").getComponent<MenuScript>()->ShowMap();
    engine.runFrame({});
    ASSERT_TRUE(Statics.ShowMap);
    const GameObject& pointer = *scene.findWithTag("CRPointer");
    ASSERT_TRUE(pointer.getComponent<SpriteRenderer>()->enabled());
    // The pointer's spot for room 000, (-8.66, -3.03), is a place on the screen: measured from
    // the point the camera looks at, as the map picture is (whose pixels the test above checks).
    const Vec3 camera = named(scene, "RoomCamera").position();
    EXPECT_NEAR(pointer.position().x - camera.x, -8.66f, 1e-4f);
    EXPECT_NEAR(pointer.position().y - camera.y, -3.03f, 1e-4f);
  }
}

}  // namespace
}  // namespace orv
