// Where the world and the layout land on screens of different shapes, and which button a touch hits.

#include <gtest/gtest.h>

#include "platform/media/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/scene/UIButton.h"
#include "platform/media/View.h"
#include "render/RenderSupport.h"

namespace orv::test {
namespace {

// Tolerance in pixels for the tests whose expected positions are exact numbers. Where the
// expectation itself is a rounded decimal such as 8.8889, the tests allow more.
constexpr float kPixel = 0.01f;

// The size is half the world height seen, and the screen's shape gives the width: half width =
// size * width / height. At 1920x1080 that is 5 * 16 / 9 = 8.8889; at 1024x768 the same size gives
// 6.6667, and raising it to 6.6667 brings 8.8889 back.
TEST(CameraViewTest, OrthographicSizeIsHalfTheHeightSeen) {
  struct Case {
    ScreenSize screen;
    float size;
    float halfWidth;
  } cases[] = {
      {{1920, 1080}, 5.0f, 8.8889f},
      {{1280, 720}, 5.0f, 8.8889f},
      {{1024, 768}, 5.0f, 6.6667f},
      {{1024, 768}, 6.6667f, 8.8889f},  // fitted by the screen-fit behaviour: the full width again
      {{2160, 1080}, 5.0f, 10.0f},
  };
  for (const Case& c : cases) {
    const CameraView view = CameraView::orthographic({}, c.size, c.screen);
    EXPECT_NEAR(view.halfWidthSeen(), c.halfWidth, 1e-3f) << c.screen.width << "x" << c.screen.height;
    // The world point at (half width, size) is the top right corner of what is seen, so it must
    // project to the last column's edge and to row 0.
    const auto right = view.project({c.halfWidth, c.size, 0.0f});
    ASSERT_TRUE(right);
    EXPECT_NEAR(right->pixel.x, static_cast<float>(c.screen.width), 0.05f) << "the right edge";
    EXPECT_NEAR(right->pixel.y, 0.0f, 0.05f) << "the top edge";
  }
}

TEST(CameraViewTest, OrthographicCameraIsCentredOnItsPosition) {
  const CameraView view = CameraView::orthographic({2.0f, -1.0f}, 5.0f, {1920, 1080});
  const auto p = view.project({2.0f, -1.0f, 0.0f});
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->pixel.x, 960.0f, kPixel);
  EXPECT_NEAR(p->pixel.y, 540.0f, kPixel);
  // Ten world units fill the 1080 rows, so one unit is 108 pixels, and a point one unit above the
  // centre lands on row 432.
  const auto up = view.project({2.0f, 0.0f, 0.0f});
  EXPECT_NEAR(up->pixel.y, 540.0f - 108.0f, kPixel) << "world y goes up the screen";
}

TEST(CameraViewTest, PerspectiveCameraLooksAlongZ) {
  const CameraView view = CameraView::perspective({0.0f, 0.0f, -10.0f}, {}, 90.0f, {1000, 1000});
  const auto ahead = view.project({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->pixel.x, 500.0f, kPixel);
  EXPECT_NEAR(ahead->depth, 10.0f, 1e-4f);
  // A 90-degree field of view shows as much height as the distance, either way.
  const auto top = view.project({0.0f, 10.0f, 0.0f});
  EXPECT_NEAR(top->pixel.y, 0.0f, kPixel);
  const auto right = view.project({10.0f, 0.0f, 0.0f});
  EXPECT_NEAR(right->pixel.x, 1000.0f, kPixel);
  // A point that cannot be seen projects to nothing rather than to a wrong pixel, so the result
  // has to be checked before it is read. The second point is in front of the camera but only 0.1
  // away, which the near plane also rejects.
  EXPECT_FALSE(view.project({0.0f, 0.0f, -10.1f})) << "behind the camera";
  EXPECT_FALSE(view.project({0.0f, 0.0f, -9.9f})) << "closer than the near plane";
}

TEST(CameraViewTest, EulerAnglesTurnThePerspectiveCamera) {
  struct Case {
    const char* what;
    Vec3 euler;
    float dx, dy;  // which way a point straight ahead of the unturned camera moves on the screen
  } cases[] = {
      {"turned right about y: the point goes left", {0.0f, 10.0f, 0.0f}, -1.0f, 0.0f},
      {"turned left (350 degrees)", {0.0f, 350.0f, 0.0f}, 1.0f, 0.0f},
      {"tipped down about x: the point goes up", {10.0f, 0.0f, 0.0f}, 0.0f, -1.0f},
      {"tipped up (356.886, as the intro ends)", {356.886f, 0.0f, 0.0f}, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const CameraView view = CameraView::perspective({0.0f, 0.0f, -10.0f}, c.euler, 60.0f, {1000, 1000});
    const auto p = view.project({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(p) << c.what;
    const float dx = p->pixel.x - 500.0f, dy = p->pixel.y - 500.0f;
    // The dot product with the expected direction is the distance moved that way, since each case
    // has one component of 1 or -1. Tipped to 356.886 degrees, which is 3.114 upwards, the point
    // moves 500 / tan(30) * tan(3.114), about 47 pixels down.
    EXPECT_GT(dx * c.dx + dy * c.dy, 5.0f) << c.what;
    // The axis the case leaves at zero must stay still: turning about y may not shift the point up
    // or down, nor tipping about x shift it sideways.
    EXPECT_LT(std::abs(c.dx == 0.0f ? dx : dy), 0.5f) << c.what;
  }
}

// The disabled camera and the one on an inactive object are created first, so taking simply the
// first camera would fail, and the last one is usable too, so the order among usable cameras
// counts.
TEST(CameraViewTest, TheFirstActiveEnabledCameraIsTheOneLookedThrough) {
  Engine engine;
  Scene scene(engine, "Test");
  GameObject& off = scene.createObject("Off");
  off.addComponent<Camera>().setEnabled(false);
  GameObject& inactive = scene.createObject("Inactive");
  inactive.addComponent<Camera>();
  inactive.setActive(false);
  GameObject& used = scene.createObject("Used");
  used.setLocalPosition({3.0f, 0.0f, -10.0f});
  Camera& camera = used.addComponent<Camera>();
  scene.createObject("Later").addComponent<Camera>();
  const CameraView view = CameraView::of(scene, {1920, 1080});
  EXPECT_EQ(view.camera(), &camera);
  EXPECT_NEAR(view.project({3.0f, 0.0f, 0.0f})->pixel.x, 960.0f, kPixel);
}

// With no camera in the scene the view still works: it reports a null camera but sees 8.8889 units
// to each side, as an orthographic camera of size 5 does at 16:9. Callers must therefore not read
// through camera() unchecked.
TEST(CameraViewTest, WithoutACameraTheRoomCameraIsAssumed) {
  Engine engine;
  Scene scene(engine, "Test");
  const CameraView view = CameraView::of(scene, {1920, 1080});
  EXPECT_EQ(view.camera(), nullptr);
  EXPECT_NEAR(view.halfWidthSeen(), 8.8889f, 1e-3f);
}

// The layout is 1920x1080, scaled by the smaller of the two screen ratios and centred, and offsets
// are scaled with it and count upwards. On 1440x1080 the scale is 0.75, so the layout is 810 rows
// high and runs from row 135 to row 945; on 2160x1080 the scale is 1 and 120 columns stay free on
// each side.
TEST(ScreenLayoutTest, AnchorsSitOnTheLayoutFittedToTheScreen) {
  struct Case {
    const char* what;
    ScreenSize screen;
    Anchor anchor;
    Vec2 offset;
    Vec2 expected;
  } cases[] = {
      {"16:9 top left", {1920, 1080}, Anchor::TopLeft, {96.0f, -30.0f}, {96.0f, 30.0f}},
      {"16:9 bottom right", {1920, 1080}, Anchor::BottomRight, {-20.0f, 20.0f}, {1900.0f, 1060.0f}},
      {"half size scales the offset", {960, 540}, Anchor::TopLeft, {96.0f, -30.0f}, {48.0f, 15.0f}},
      {"4:3: the layout is a band across the middle", {1440, 1080}, Anchor::TopLeft, {0.0f, 0.0f}, {0.0f, 135.0f}},
      {"4:3 bottom", {1440, 1080}, Anchor::Bottom, {0.0f, 0.0f}, {720.0f, 945.0f}},
      {"2:1: the layout is a column in the middle", {2160, 1080}, Anchor::TopLeft, {0.0f, 0.0f}, {120.0f, 0.0f}},
      {"2:1 right", {2160, 1080}, Anchor::Right, {0.0f, 0.0f}, {2040.0f, 540.0f}},
      {"centre", {1920, 1080}, Anchor::Center, {10.0f, 10.0f}, {970.0f, 530.0f}},
  };
  for (const Case& c : cases) {
    const Vec2 p = ScreenLayout(c.screen).place(c.anchor, c.offset);
    EXPECT_NEAR(p.x, c.expected.x, kPixel) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, kPixel) << c.what;
  }
}

TEST(ScreenLayoutTest, TheLayoutLinesUpWithTheFittedRoomCamera) {
  // A screen text beside a world icon must stay beside it on any shape of screen.
  for (const ScreenSize screen : {ScreenSize{1920, 1080}, ScreenSize{1024, 768}, ScreenSize{2400, 1080}, ScreenSize{800, 500}}) {
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    // Screens narrower than 16:9 get a larger size so that the full room width stays visible;
    // wider ones keep 5. For 1024x768 this gives 6.6667.
    const float size = aspect < 16.0f / 9.0f ? 5.0f * (16.0f / 9.0f) / aspect : 5.0f;
    const CameraView view = CameraView::orthographic({}, size, screen);
    const ScreenLayout layout(screen);
    // The layout's top-left corner is the world's (-8.89, 5); its centre the world's origin.
    const auto corner = view.project({-16.0f / 9.0f * 5.0f, 5.0f, 0.0f});
    const Vec2 placed = layout.place(Anchor::TopLeft, {});
    EXPECT_NEAR(corner->pixel.x, placed.x, 0.05f) << screen.width << "x" << screen.height;
    EXPECT_NEAR(corner->pixel.y, placed.y, 0.05f) << screen.width << "x" << screen.height;
    // Matching corners alone would not keep text beside an icon across the screen; the scales must
    // agree too. On 1024x768 the camera shows 768 / 13.333 = 57.6 pixels a unit, and the layout
    // 108 * 1024 / 1920, the same.
    EXPECT_NEAR(view.pixelsPerUnit(0.0f), kLayoutPixelsPerUnit * layout.scale(), 1e-3f);
  }
}

// The result is the box's top left corner, in pixels with rows counted downwards. A 20x10 box
// anchored at its bottom to (100, 100) moves left by half its width and up by its whole height, to
// (90, 90).
TEST(ScreenLayoutTest, BoxesAlignTheirAnchorPointWithThePoint) {
  struct Case {
    Anchor anchor;
    Vec2 topLeft;
  } cases[] = {
      {Anchor::TopLeft, {100.0f, 100.0f}},   {Anchor::Top, {90.0f, 100.0f}},    {Anchor::TopRight, {80.0f, 100.0f}},
      {Anchor::Left, {100.0f, 95.0f}},       {Anchor::Center, {90.0f, 95.0f}},  {Anchor::Right, {80.0f, 95.0f}},
      {Anchor::BottomLeft, {100.0f, 90.0f}}, {Anchor::Bottom, {90.0f, 90.0f}}, {Anchor::BottomRight, {80.0f, 90.0f}},
  };
  for (const Case& c : cases) {
    const Vec2 tl = ScreenLayout::alignBox(c.anchor, {100.0f, 100.0f}, {20.0f, 10.0f});
    EXPECT_EQ(tl, c.topLeft) << static_cast<int>(c.anchor);
  }
}

// The row becomes height - 1 - row, so row 0 and row 1079 swap and no touch falls one past the
// edge. The mapping is its own inverse, which the round trip checks: 44 becomes 1035 and then 44
// again.
TEST(TouchCoordinatesTest, TouchesCountRowsFromTheBottom) {
  const ScreenSize screen{1920, 1080};
  EXPECT_EQ(toTouch({0.0f, 0.0f}, screen), (Vec2{0.0f, 1079.0f})) << "the top row";
  EXPECT_EQ(toTouch({5.0f, 1079.0f}, screen), (Vec2{5.0f, 0.0f})) << "the bottom row";
  EXPECT_EQ(fromTouch(toTouch({33.0f, 44.0f}, screen), screen), (Vec2{33.0f, 44.0f}));
}

class ButtonAtTest : public ::testing::Test {
 protected:
  // The camera keeps its default settings, and touchAt() counts on them: it assumes 108 pixels a
  // unit with the world's origin in the middle of a 1920x1080 screen.
  ButtonAtTest() : scene(engine, "Test") {
    GameObject& camera = scene.createObject("RoomCamera");
    camera.setLocalPosition({0.0f, 0.0f, -10.0f});
    camera.addComponent<Camera>();
  }

  // A world button of `pixels` layout pixels square centred on (x, y).
  GameObject& worldButton(const std::string& name, Vec2 at, float pixels, int order = 0) {
    GameObject& o = scene.createObject(name);
    o.setLocalPosition({at.x, at.y, 0.0f});
    // The button's size is in layout pixels while its position is in world units, so 108 makes a
    // square one unit wide. The sprite's order, not the button, carries the rank that decides
    // between overlapping buttons.
    UIButtonDef def;
    def.handler = "Handle";
    def.size = {pixels, pixels};
    o.addComponent<UIButton>(def);
    SpriteDef sprite;
    sprite.sprite = "sprites/ui/button";
    sprite.order = order;
    o.addComponent<SpriteRenderer>(sprite);
    return o;
  }

  // The label is what makes this a screen object: its anchor says which corner or edge the offset
  // counts from, and the same anchor of the button's box lies on that point. From TopRight the box
  // therefore extends left and down.
  GameObject& screenButton(const std::string& name, Anchor anchor, Vec2 offset, Vec2 size) {
    GameObject& o = scene.createObject(name);
    o.setLocalPosition({offset.x, offset.y, 0.0f});
    TextDef text;
    text.text = name;
    text.anchor = anchor;
    o.addComponent<TextLabel>(text);
    UIButtonDef def;
    def.size = size;
    o.addComponent<UIButton>(def);
    return o;
  }

  // The touch position of a world point on a 1920x1080 screen.
  static Vec2 touchAt(float x, float y) { return toTouch({960.0f + 108.0f * x, 540.0f - 108.0f * y}, {1920, 1080}); }

  // Gives the name of the object hit, or an empty string for none. The touch must have been
  // converted for the same screen as is passed here, because rows are counted from that screen's
  // bottom.
  std::string at(Vec2 touch, ScreenSize screen = {1920, 1080}) { return buttonAt(scene, screen, touch); }

  // The scene is built from the engine, so the engine must stay declared before it: members are
  // constructed in this order and destroyed in the reverse one.
  Engine engine;
  Scene scene;
};

TEST_F(ButtonAtTest, AWorldButtonIsItsSizeAroundItsObject) {
  worldButton("MapButton", {7.0f, 4.0f}, 108.0f);  // one world unit square
  struct Case {
    Vec2 world;
    const char* expected;
  } cases[] = {
      {{7.0f, 4.0f}, "MapButton"}, {{6.55f, 4.45f}, "MapButton"}, {{7.45f, 3.55f}, "MapButton"},
      {{6.45f, 4.0f}, ""},         {{7.0f, 4.55f}, ""},           {{0.0f, 0.0f}, ""},
  };
  // The square reaches 0.5 units from its centre, so touches 0.45 away hit and those 0.55 away
  // miss.
  for (const Case& c : cases) EXPECT_EQ(at(touchAt(c.world.x, c.world.y)), c.expected) << c.world.x << ", " << c.world.y;
}

TEST_F(ButtonAtTest, WorldButtonsFollowTheCameraOnOtherScreens) {
  worldButton("MapButton", {7.0f, 4.0f}, 108.0f);
  // A 960x540 screen shows the same world at half the pixels.
  EXPECT_EQ(at(toTouch({480.0f + 54.0f * 7.0f, 270.0f - 54.0f * 4.0f}, {960, 540}), {960, 540}), "MapButton");
}

TEST_F(ButtonAtTest, AScreenButtonSitsWhereItsLabelIs) {
  // The box's top right corner is at (1900, 20), so it covers columns 1700 to 1900 and rows 20 to
  // 120. The touches below lie 10 pixels inside or outside those edges.
  screenButton("Play", Anchor::TopRight, {-20.0f, -20.0f}, {200.0f, 100.0f});
  const ScreenSize screen{1920, 1080};
  EXPECT_EQ(at(toTouch({1890.0f, 30.0f}, screen)), "Play");
  EXPECT_EQ(at(toTouch({1710.0f, 110.0f}, screen)), "Play");
  EXPECT_EQ(at(toTouch({1690.0f, 30.0f}, screen)), "");
  EXPECT_EQ(at(toTouch({1890.0f, 130.0f}, screen)), "");
}

// Layout pixels and world units do not add up: a screen object keeps its layout place under a
// world object that stands elsewhere (a room's interface, which follows a moved room camera), and
// adds its parent's place when that is a screen object too.
TEST_F(ButtonAtTest, AScreenButtonIsPlacedOnTheLayoutWhateverTheWorldObjectsAboveIt) {
  GameObject& hud = scene.createObject("Interface");
  hud.setLocalPosition({-5.0f, -1.0f, 0.0f});
  GameObject& play = screenButton("Play", Anchor::TopRight, {-20.0f, -20.0f}, {200.0f, 100.0f});
  play.setParent(&hud);
  // The offset is written again once the parent is set, so the expected place does not depend on
  // what setParent() leaves in the local position.
  play.setLocalPosition({-20.0f, -20.0f, 0.0f});
  EXPECT_EQ(layoutPosition(play), (Vec2{-20.0f, -20.0f}));
  const ScreenSize screen{1920, 1080};
  EXPECT_EQ(at(toTouch({1890.0f, 30.0f}, screen)), "Play");
  EXPECT_EQ(at(toTouch({1710.0f, 110.0f}, screen)), "Play");
  EXPECT_EQ(at(toTouch({1690.0f, 30.0f}, screen)), "");

  GameObject& inner = screenButton("Inner", Anchor::TopRight, {0.0f, 0.0f}, {50.0f, 50.0f});
  GameObject& group = scene.createObject("Group");  // a plain world object between the two
  group.setLocalPosition({3.0f, 2.0f, 0.0f});
  group.setParent(&play);
  inner.setParent(&group);
  inner.setLocalPosition({-300.0f, -10.0f, 0.0f});
  // Only the screen objects add up: -20 - 300 and -20 - 10, with nothing from the group's (3, 2).
  // The box's right edge is then at column 1600 and its top at row 30, so the touch at (1575, 55)
  // is its centre, well clear of Play's box.
  EXPECT_EQ(layoutPosition(inner), (Vec2{-320.0f, -30.0f}));
  EXPECT_EQ(at(toTouch({1920.0f - 320.0f - 25.0f, 55.0f}, screen)), "Inner");
}

TEST_F(ButtonAtTest, TheTopmostButtonWins) {
  worldButton("Below", {0.0f, 0.0f}, 300.0f, 1);
  worldButton("Above", {0.0f, 0.0f}, 100.0f, 5);
  worldButton("LaterButLower", {0.0f, 0.0f}, 200.0f, 2);
  EXPECT_EQ(at(touchAt(0.0f, 0.0f)), "Above") << "the highest order";
  EXPECT_EQ(at(touchAt(0.7f, 0.0f)), "LaterButLower") << "outside the top one";
  EXPECT_EQ(at(touchAt(1.2f, 0.0f)), "Below");
  screenButton("Overlay", Anchor::Center, {0.0f, 0.0f}, {50.0f, 50.0f});
  EXPECT_EQ(at(touchAt(0.0f, 0.0f)), "Overlay") << "screen buttons lie over world buttons";
}

// The two buttons stand three units apart so that each touch meets one reason only: an inactive
// object, or an active one whose button is not interactable. Both touches are at the centre, where
// a usable button would be hit.
TEST_F(ButtonAtTest, ButtonsThatCannotBePressedAreNotHit) {
  GameObject& hidden = worldButton("Inactive", {0.0f, 0.0f}, 100.0f);
  hidden.setActive(false);
  GameObject& locked = worldButton("Locked", {3.0f, 0.0f}, 100.0f);
  locked.getComponent<UIButton>()->setInteractable(false);
  EXPECT_EQ(at(touchAt(0.0f, 0.0f)), "");
  EXPECT_EQ(at(touchAt(3.0f, 0.0f)), "");
}

}  // namespace
}  // namespace orv::test
