// The renderer drawing scenes built in code into offscreen pictures: where tiles, sprites, texts and
// cloths land, what hides them, what draws over what, and what is cached.

#include <gtest/gtest.h>

#include "platform/media/Camera.h"
#include "platform/media/Cloth.h"
#include "platform/media/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TextLabel.h"
#include "platform/media/TileLayer.h"
#include "render/RenderSupport.h"

namespace orv::test {
namespace {

// The same size as the layout of screen texts, so layout pixels and picture pixels are equal in
// tests that draw at this size.
constexpr ScreenSize kScreen{1920, 1080};
// The cameras below clear to this same colour, given there as fractions of 255. A pixel near it
// therefore means that nothing was drawn there, so both places must change together.
constexpr std::uint32_t kBackground = rgba(26, 51, 77);
constexpr std::uint32_t kRed = rgba(220, 30, 30);
constexpr std::uint32_t kGreen = rgba(30, 200, 60);
constexpr std::uint32_t kBlue = rgba(40, 60, 230);
constexpr std::uint32_t kWhite = rgba(255, 255, 255);

SpriteDef showing(std::string path) {
  SpriteDef def;
  def.sprite = std::move(path);
  return def;
}

SpriteDef ordered(int order) {
  SpriteDef def;
  def.order = order;
  return def;
}

SpriteDef tinted(Color color) {
  SpriteDef def;
  def.color = color;
  return def;
}

TextDef screenText(std::string text, Anchor anchor = Anchor::Center, float fontSize = 32.0f) {
  TextDef def;
  def.text = std::move(text);
  def.anchor = anchor;
  def.fontSize = fontSize;
  return def;
}

TextDef worldText(std::string text, float fontSize) {
  TextDef def = screenText(std::move(text), Anchor::Center, fontSize);
  def.screenSpace = false;
  return def;
}

CameraDef perspectiveCamera(float fieldOfView) {
  CameraDef def;
  def.orthographic = false;
  def.fieldOfView = fieldOfView;
  def.background = {26.0f / 255.0f, 51.0f / 255.0f, 77.0f / 255.0f, 1.0f};
  return def;
}

// World (x, y) on a 1920x1080 picture through the room camera: 108 pixels a unit, origin centred.
int px(float x) { return static_cast<int>(960.0f + 108.0f * x); }
// World y grows upwards and picture rows grow downwards, so y is subtracted: py(2) is row 324 and
// py(-2) is row 756.
int py(float y) { return static_cast<int>(540.0f - 108.0f * y); }

class RendererTest : public ::testing::Test {
 protected:
  // googletest makes a new fixture for each test, so each starts with its own folder and canvas.
  // Tests that compare the count of rasterised texts with a fixed number depend on that.
  void SetUp() override {
    putImage(assets.path(), "sprites/red", solidImage(32, 32, kRed));
    putImage(assets.path(), "sprites/green", solidImage(32, 64, kGreen));
    putImage(assets.path(), "sprites/blue", solidImage(32, 32, kBlue));
    putImage(assets.path(), "sprites/white", solidImage(32, 32, kWhite));
    Image halves = solidImage(32, 32, kRed);
    for (int y = 0; y < 32; ++y)
      for (int x = 16; x < 32; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * 32 + x) * 4;
        // Only red, green and blue are replaced, with the values of kBlue; alpha stays 255 from
        // solidImage. The left half remains red, so a mirrored picture can be told from a straight
        // one.
        halves.rgba[i] = 40, halves.rgba[i + 1] = 60, halves.rgba[i + 2] = 230;
      }
    putImage(assets.path(), "sprites/halves", halves);
    // A 64x32 picture in which tile 0 is red and tile 1 is blue.
    putImage(assets.path(), "sprites/tiles", tilesetImage(32, {kRed, kBlue}));
    std::string error;
    canvas = OffscreenCanvas::open(assets.path(), error);
    ASSERT_TRUE(canvas) << error;
  }

  // A room camera of size 5 at the origin with a known background.
  static GameObject& roomCamera(Scene& scene) {
    GameObject& camera = scene.createObject("Main Camera");
    // The camera stands at z = -10 and looks towards larger z. Objects at z = 0 are in front of
    // it, and a smaller z is nearer.
    camera.setLocalPosition({0.0f, 0.0f, -10.0f});
    // The size is left at the definition's default. px and py depend on it being 5: ten units fill
    // 1080 rows, which gives 108 pixels a unit.
    CameraDef def;
    def.background = {26.0f / 255.0f, 51.0f / 255.0f, 77.0f / 255.0f, 1.0f};
    camera.addComponent<Camera>(def);
    return camera;
  }

  static SpriteRenderer& sprite(Scene& scene, const std::string& image, Vec3 at, SpriteDef def = {}) {
    // The object is named after its image, so a test can find it again by that name. The def's own
    // sprite path is overwritten below.
    GameObject& o = scene.createObject(image);
    o.setLocalPosition(at);
    def.sprite = "sprites/" + image;
    return o.addComponent<SpriteRenderer>(def);
  }

  Image draw(const Scene* scene, ScreenSize size = kScreen) {
    Image image;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failure the image still goes back to the caller.
    EXPECT_TRUE(canvas->capture(scene, size, image, error)) << error;
    return image;
  }

  Image drawBuilt(const std::function<void(Scene&)>& build) {
    // The engine is kept in the fixture so that the scene outlives this call. A second call in the
    // same test replaces it, and references into the earlier scene are dead from then on.
    engine = engineWithScene(assets.path(), build);
    // build runs inside this frame, before drawBuilt returns, so the tests' lambdas may capture
    // locals by reference.
    engine->runFrame({});
    return draw(engine->scene());
  }

  // Members are destroyed from the last to the first: the engine with its scene, then the canvas,
  // then the folder the images were read from.
  TempDirectory assets;
  std::unique_ptr<OffscreenCanvas> canvas;
  std::unique_ptr<Engine> engine;
};

TEST_F(RendererTest, OffscreenPicturesAreDrawnWithOpenGl) {
  // A headless picture equals a window's only when both use the same renderer.
  EXPECT_EQ(canvas->driver(), "opengl");
}

TEST_F(RendererTest, TileLayerCoversItsCellsFromItsTopLeftCorner) {
  const Image image = drawBuilt([](Scene& scene) {
    roomCamera(scene);
    GameObject& layer = scene.createObject("Walls");
    // The position is the layer's top-left corner. With 18 by 10 cells of one unit it covers x
    // from -9 to 9 and y from 5 down to -5.
    layer.setLocalPosition({-9.0f, 5.0f, 0.0f});
    TileLayerDef def;
    def.tileset = "sprites/tiles";
    def.tilesetColumns = 2;
    def.width = 18;
    def.height = 10;
    // -1 marks a cell without a tile; other values are indexes into the tileset, 0 for red and 1
    // for blue.
    def.tiles.assign(180, -1);
    // Cells run row by row from the top, so row 9 of 18 columns is indexes 162 to 179, the strip
    // from y = -5 to -4.
    for (int c = 0; c < 18; ++c) def.tiles[static_cast<std::size_t>(9 * 18 + c)] = 0;  // the floor: red
    def.tiles[0] = 1;                                                                   // top-left cell: blue
    layer.addComponent<TileLayer>(def);
  });
  EXPECT_TRUE(near(image.pixel(px(-8.5f), py(-4.5f)), kRed)) << "floor cell";
  EXPECT_TRUE(near(image.pixel(px(8.5f), py(-4.5f)), kRed)) << "last floor cell";
  EXPECT_TRUE(near(image.pixel(px(-8.5f), py(4.5f)), kBlue)) << "second tile of the tileset";
  EXPECT_TRUE(near(image.pixel(px(0.5f), py(0.5f)), kBackground)) << "empty cell";
  EXPECT_TRUE(near(image.pixel(px(0.5f), py(-3.9f)), kBackground)) << "above the floor";
}

TEST_F(RendererTest, SpriteTakesItsImageSizeAtThirtyTwoPixelsAUnit) {
  const Image image = drawBuilt([](Scene& scene) {
    roomCamera(scene);
    sprite(scene, "green", {2.0f, 1.0f, 0.0f});  // 32x64 pixels: 1 x 2 units centred on (2, 1)
  });
  EXPECT_TRUE(near(image.pixel(px(2.0f), py(1.0f)), kGreen));
  // The sprite spans x from 1.5 to 2.5 and y from 0 to 2. The probes lie 0.05 units, about 5
  // pixels, to either side of those edges, so an error in size or centring of that order shows.
  EXPECT_TRUE(near(image.pixel(px(1.55f), py(1.95f)), kGreen)) << "top-left inside";
  EXPECT_TRUE(near(image.pixel(px(1.45f), py(1.0f)), kBackground)) << "left of it";
  EXPECT_TRUE(near(image.pixel(px(2.0f), py(2.05f)), kBackground)) << "above it";
  EXPECT_TRUE(near(image.pixel(px(2.0f), py(-0.05f)), kBackground)) << "below it";
}

TEST_F(RendererTest, AnOffsetPutsThePictureAwayFromItsObjectInTheObjectsOwnUnits) {
  struct Case {
    const char* what;
    float degrees;
    float scale;
    Vec2 centre;  // where the 1 x 1 picture with the offset (1.5, 0) must be centred
  } cases[] = {
      {"moved by the offset", 0.0f, 1.0f, {1.5f, 0.0f}},
      {"turned with its object", 90.0f, 1.0f, {0.0f, 1.5f}},
      {"scaled with its object", 0.0f, 2.0f, {3.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    const Image image = drawBuilt([&](Scene& scene) {
      roomCamera(scene);
      SpriteDef def;
      // The offset passes through the object's rotation and scale: turned by 90 degrees (1.5, 0)
      // becomes (0, 1.5), and at scale 2 it becomes (3, 0).
      def.offset = {1.5f, 0.0f};
      GameObject& o = sprite(scene, "red", {}, def).gameObject();
      o.setLocalEulerAngles({0.0f, 0.0f, c.degrees});
      o.setLocalScale({c.scale, c.scale, 1.0f});
    });
    EXPECT_TRUE(near(image.pixel(px(c.centre.x), py(c.centre.y)), kRed)) << c.what;
    // Even at scale 2, where the picture is two units wide, it spans x from 2 to 4 and leaves the
    // object's own position empty.
    EXPECT_TRUE(near(image.pixel(px(0.0f), py(0.0f)), kBackground)) << c.what << ": not on its object";
  }
}

TEST_F(RendererTest, RoomCameraOfSizeFiveShowsXFromMinusToPlusEightPointEightNine) {
  struct Case {
    float x;
    bool seen;
  } cases[] = {{8.8f, true}, {-8.8f, true}, {9.0f, false}, {-9.0f, false}};
  for (const Case& c : cases) {
    const Image image = drawBuilt([&](Scene& scene) {
      roomCamera(scene);
      SpriteDef def;
      // A strip 0.1 wide marks the edge closely. The view reaches 5 * 16 / 9 = 8.89 units to each
      // side: at 8.8 the strip ends at 8.85 and is seen, while at 9.0 it begins at 8.95 and is
      // not.
      def.size = {0.1f, 10.0f};
      sprite(scene, "red", {c.x, 0.0f, 0.0f}, def);
    });
    const int reds = countPixels(image, 0, 0, image.width, image.height, [](std::uint32_t p) { return near(p, kRed); });
    EXPECT_EQ(reds > 0, c.seen) << "sprite at x = " << c.x;
  }
}

TEST_F(RendererTest, WhatIsHiddenIsNotDrawn) {
  struct Case {
    const char* what;
    std::function<void(GameObject&, SpriteRenderer&)> hide;
  } cases[] = {
      {"sprite hidden", [](GameObject&, SpriteRenderer& s) { s.setEnabled(false); }},
      {"object inactive", [](GameObject& o, SpriteRenderer&) { o.setActive(false); }},
      {"parent inactive", [](GameObject& o, SpriteRenderer&) { o.parent()->setActive(false); }},
      {"no sprite set", [](GameObject&, SpriteRenderer& s) { s.setSprite(""); }},
  };
  for (const Case& c : cases) {
    const Image image = drawBuilt([&](Scene& scene) {
      roomCamera(scene);
      GameObject& parent = scene.createObject("Parent");
      GameObject& child = scene.createObject("Child", &parent);
      // Until hide runs, this sprite would cover the middle of the picture in red. Each case then
      // takes away one condition for drawing, and the parent's case shows that inactivity reaches
      // the children.
      SpriteRenderer& s = child.addComponent<SpriteRenderer>(showing("sprites/red"));
      c.hide(child, s);
    });
    EXPECT_TRUE(near(image.pixel(px(0.0f), py(0.0f)), kBackground)) << c.what;
  }
}

TEST_F(RendererTest, OrderThenDistanceThenSceneOrderDecideWhatIsOnTop) {
  struct Case {
    const char* why;
    SpriteDef first, second;
    float firstZ, secondZ;
    std::uint32_t top;
  } cases[] = {
      {"a higher order draws over a later object", ordered(5), ordered(1), 0.0f, 0.0f, kRed},
      {"with equal order the nearer one is on top", {}, {}, -1.0f, 2.0f, kRed},
      {"with equal order and distance the later object is on top", {}, {}, 0.0f, 0.0f, kBlue},
  };
  for (const Case& c : cases) {
    const Image image = drawBuilt([&](Scene& scene) {
      roomCamera(scene);
      // Red is made first, so scene order alone would put blue on top. Red can win only by its
      // higher order in the first case and by being nearer in the second, 9 units from the camera
      // against 12.
      sprite(scene, "red", {0.0f, 0.0f, c.firstZ}, c.first);
      sprite(scene, "blue", {0.0f, 0.0f, c.secondZ}, c.second);
    });
    EXPECT_TRUE(near(image.pixel(px(0.0f), py(0.0f)), c.top)) << c.why;
  }
}

TEST_F(RendererTest, FlipAndNegativeScaleMirrorTheImage) {
  struct Case {
    const char* what;
    bool flipX;
    float scaleX;
    std::uint32_t left, right;
  } cases[] = {
      {"as drawn", false, 1.0f, kRed, kBlue},
      {"flipped", true, 1.0f, kBlue, kRed},
      {"scaled by -1", false, -1.0f, kBlue, kRed},
      {"flipped and scaled by -1", true, -1.0f, kRed, kBlue},
  };
  for (const Case& c : cases) {
    const Image image = drawBuilt([&](Scene& scene) {
      roomCamera(scene);
      SpriteRenderer& s = sprite(scene, "halves", {});
      // Flip and a negative scale each mirror once, so together they cancel out and the image
      // looks as drawn.
      s.setFlipX(c.flipX);
      s.gameObject().setLocalScale({c.scaleX, 1.0f, 1.0f});
    });
    // A quarter unit to each side is the middle of each half, well away from the seam where
    // filtering could mix the colours.
    EXPECT_TRUE(near(image.pixel(px(-0.25f), py(0.0f)), c.left)) << c.what;
    EXPECT_TRUE(near(image.pixel(px(0.25f), py(0.0f)), c.right)) << c.what;
  }
}

TEST_F(RendererTest, ColourTintsAndAlphaBlendsOverWhatIsBelow) {
  const Image image = drawBuilt([](Scene& scene) {
    roomCamera(scene);
    // The tint multiplies the image's colours. On a white image the result is the tint itself.
    sprite(scene, "white", {-2.0f, 0.0f, 0.0f}, tinted({0.0f, 1.0f, 0.0f, 1.0f}));
    sprite(scene, "white", {2.0f, 0.0f, 0.0f}, tinted({1.0f, 1.0f, 1.0f, 0.5f}));
  });
  EXPECT_TRUE(near(image.pixel(px(-2.0f), py(0.0f)), rgba(0, 255, 0)));
  // Half of white plus half of the background: 127.5 + 13 = 140.5 in red, 127.5 + 25.5 = 153 in
  // green and 127.5 + 38.5 = 166 in blue. The small tolerance allows for rounding.
  EXPECT_TRUE(near(image.pixel(px(2.0f), py(0.0f)), rgba(140, 153, 166), 3)) << "half white over the background";
}

TEST_F(RendererTest, MissingImageDrawsAPlaceholderAndSaysSoOnce) {
  testing::internal::CaptureStderr();
  engine = engineWithScene(assets.path(), [](Scene& scene) {
    roomCamera(scene);
    scene.createObject("Ghost").addComponent<SpriteRenderer>(showing("sprites/nothing-here"));
  });
  engine->runFrame({});
  Image image = draw(engine->scene());
  // The second drawing is made only for the log: a renderer that did not remember the failed load
  // would complain again here.
  draw(engine->scene());
  const std::string log = testing::internal::GetCapturedStderr();
  const int magenta = countPixels(image, px(-0.5f), py(0.5f), px(0.5f), py(-0.5f), [](std::uint32_t p) { return near(p, rgba(255, 0, 255)); });
  // One unit square is 11,664 pixels, and half of a checkerboard would be 5,832. Asking for more
  // than a third, 3,888, leaves room for filtered edges between the squares.
  EXPECT_GT(magenta, 108 * 108 / 3) << "a one-unit checkerboard stands in";
  EXPECT_NE(log.find("sprites/nothing-here.png"), std::string::npos) << log;
  // find and rfind agree when the phrase appears once, but also when it is absent. The file name
  // checked just before shows that something was logged.
  EXPECT_EQ(log.find("cannot be drawn"), log.rfind("cannot be drawn")) << "said once only:\n" << log;
}

TEST_F(RendererTest, ScreenTextSitsAtItsAnchor) {
  struct Case {
    Anchor anchor;
    Vec2 offset;
    int left, top, right, bottom;  // where its pixels must fall
  } cases[] = {
      {Anchor::TopLeft, {20.0f, -20.0f}, 20, 20, 700, 120},
      {Anchor::TopRight, {-20.0f, -20.0f}, 1220, 20, 1900, 120},
      {Anchor::BottomLeft, {20.0f, 20.0f}, 20, 960, 700, 1060},
      {Anchor::Center, {0.0f, 0.0f}, 600, 480, 1320, 600},
  };
  for (const Case& c : cases) {
    const Image image = drawBuilt([&](Scene& scene) {
      roomCamera(scene);
      GameObject& label = scene.createObject("Score");
      // For screen text the position is an offset from the anchor in layout pixels with y upwards,
      // so -20 at a top anchor moves the text down.
      label.setLocalPosition({c.offset.x, c.offset.y, 0.0f});
      label.addComponent<TextLabel>(screenText("0001234", c.anchor, 60.0f));
    });
    // The wide tolerance takes in some of the softened edges of the letters, while the dark
    // background stays far outside it.
    auto bright = [](std::uint32_t p) { return near(p, kWhite, 40); };
    const int inside = countPixels(image, c.left, c.top, c.right, c.bottom, bright);
    const int everywhere = countPixels(image, 0, 0, image.width, image.height, bright);
    EXPECT_GT(inside, 500) << "anchor " << static_cast<int>(c.anchor);
    // Equal counts mean that no bright pixel lies outside the rectangle. The check above keeps an
    // empty picture from passing.
    EXPECT_EQ(inside, everywhere) << "anchor " << static_cast<int>(c.anchor);
  }
}

TEST_F(RendererTest, ScreenTextKeepsItsLayoutSizeOnAnySizeOfScreen) {
  // The 1920x1080 layout scales with the screen: half the screen, half the text.
  auto textWidth = [&](ScreenSize size) {
    engine = engineWithScene(assets.path(), [](Scene& scene) {
      roomCamera(scene);
      scene.createObject("Label").addComponent<TextLabel>(screenText("WWWWWW", Anchor::TopLeft, 80.0f));
    });
    engine->runFrame({});
    const Image image = draw(engine->scene(), size);
    // The text starts at the left edge of the screen, so its rightmost bright column serves as its
    // width.
    int right = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (near(image.pixel(x, y), kWhite, 60)) right = std::max(right, x);
    return right;
  };
  const int full = textWidth({1920, 1080});
  const int half = textWidth({960, 540});
  EXPECT_GT(full, 300);
  // Doubling also doubles the error of the small picture, so the margin of 12 allows 6 pixels of
  // difference there.
  EXPECT_NEAR(half * 2, full, 12);
}

TEST_F(RendererTest, TextIsRasterisedOnceUntilItChanges) {
  engine = engineWithScene(assets.path(), [](Scene& scene) {
    roomCamera(scene);
    scene.createObject("Score").addComponent<TextLabel>(screenText("0000000"));
  });
  engine->runFrame({});
  Renderer& renderer = canvas->renderer();
  TextLabel* label = engine->scene()->find("Score")->getComponent<TextLabel>();
  draw(engine->scene());
  draw(engine->scene());
  // The count starts at zero because the canvas is new for this test. Both drawings came before
  // it, so the second must have used the kept texture.
  EXPECT_EQ(renderer.textRasterisations(), 1u) << "drawn twice, rasterised once";
  // Setting an equal text must not throw the cached picture away. Code that writes the score each
  // frame would otherwise pay for a rasterisation each time.
  label->setText("0000000");
  draw(engine->scene());
  EXPECT_EQ(renderer.textRasterisations(), 1u) << "the same text again";
  label->setText("0000005");
  draw(engine->scene());
  EXPECT_EQ(renderer.textRasterisations(), 2u) << "a new text";
  label->setColor({1.0f, 0.0f, 0.0f, 1.0f});
  draw(engine->scene());
  // Colour is part of what is cached for screen text, so changing it costs a new rasterisation
  // even with the same text.
  EXPECT_EQ(renderer.textRasterisations(), 3u) << "a new colour";
}

TEST_F(RendererTest, ALabelInTheSamePlaceAsADestroyedOneShowsItsOwnText) {
  // A label made after another was destroyed may live where it lived; the cache must not mix them.
  engine = engineWithScene(assets.path(), [](Scene& scene) {
    roomCamera(scene);
    scene.createObject("Old").addComponent<TextLabel>(screenText("old"));
  });
  engine->runFrame({});
  draw(engine->scene());
  const std::uint64_t before = canvas->renderer().textRasterisations();
  for (int i = 0; i < 20; ++i) {
    Scene& scene = *engine->scene();
    // The first turn removes the original label and later turns the one made in the turn before,
    // so there is one label to draw each time. Twenty turns give the allocator many chances to
    // hand out the same address again.
    scene.destroy(*scene.find(i == 0 ? "Old" : "New"));
    engine->runFrame({});
    scene.createObject("New").addComponent<TextLabel>(screenText("new"));
    draw(engine->scene());
  }
  // Every new label needs a rasterisation of its own, even from the second turn on, when the text
  // is again "new". A cache that took a label for its predecessor at the same address would leave
  // the count short.
  EXPECT_EQ(canvas->renderer().textRasterisations(), before + 20);
}

TEST_F(RendererTest, WorldTextCountsThirtyTwoToAUnit) {
  const Image image = drawBuilt([](Scene& scene) {
    roomCamera(scene);
    GameObject& label = scene.createObject("Sign");
    label.setLocalPosition({3.0f, 2.0f, 0.0f});
    // A font size of 64 at 32 to the unit is 2 units, or 216 pixels on this picture.
    label.addComponent<TextLabel>(worldText("HI", 64.0f));
  });
  // The bounds start inside out, so the first bright pixel sets all four. If there were none,
  // bottom - top would be -1080 and the check would fail.
  int top = image.height, bottom = 0, left = image.width, right = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (near(image.pixel(x, y), kWhite, 60)) {
        top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
      }
  // Capital letters of a 2-unit font are about 1.5 units tall, centred on (3, 2).
  EXPECT_NEAR(bottom - top, 0.73 * 2 * 108, 20);
  EXPECT_NEAR((left + right) / 2, px(3.0f), 12);
  EXPECT_NEAR((top + bottom) / 2, py(2.0f), 20);
}

TEST_F(RendererTest, PerspectiveCameraShrinksWhatIsFarther) {
  auto heightAt = [&](float z) {
    const Image image = drawBuilt([&](Scene& scene) {
      GameObject& camera = scene.createObject("MovieCamera");
      camera.setLocalPosition({0.0f, 0.0f, -10.0f});
      camera.addComponent<Camera>(perspectiveCamera(60.0f));
      sprite(scene, "green", {0.0f, 0.0f, z});
    });
    EXPECT_TRUE(near(image.pixel(960, 540), kGreen)) << "straight ahead is the middle of the picture, z " << z;
    // One column through the middle is enough: the number of green pixels in it is the sprite's
    // height in rows.
    return countPixels(image, 960, 0, 961, image.height, [](std::uint32_t p) { return near(p, kGreen); });
  };
  // 2 units at distance d fill 2 / (2 d tan 30°) of the 1080 rows.
  EXPECT_NEAR(heightAt(0.0f), 1080.0 * 2.0 / (2.0 * 10.0 * 0.57735), 3);
  EXPECT_NEAR(heightAt(10.0f), 1080.0 * 2.0 / (2.0 * 20.0 * 0.57735), 3);
}

TEST_F(RendererTest, NothingBehindThePerspectiveCameraIsDrawn) {
  const Image image = drawBuilt([&](Scene& scene) {
    GameObject& camera = scene.createObject("MovieCamera");
    camera.setLocalPosition({0.0f, 0.0f, -10.0f});
    camera.addComponent<Camera>(perspectiveCamera(60.0f));
    // Two units behind the camera the depth is negative. Dividing by it without a check would put
    // a mirrored sprite into the picture, so such objects have to be dropped before projection.
    sprite(scene, "green", {0.0f, 0.0f, -12.0f});
  });
  EXPECT_EQ(countPixels(image, 0, 0, image.width, image.height, [](std::uint32_t p) { return near(p, kGreen); }), 0);
}

TEST_F(RendererTest, ClothIsDrawnAsATexturedMeshAndMovesWithItsParticles) {
  engine = engineWithScene(assets.path(), [](Scene& scene) {
    roomCamera(scene);
    GameObject& flag = scene.createObject("Flag");
    ClothDef def;
    def.sprite = "sprites/green";
    // Centred on its object, the cloth spans x from -2 to 2 and y from -1 to 1. The corners are
    // probed about 0.1 units inside.
    def.size = {4.0f, 2.0f};
    def.pinned = ClothEdge::Left;
    flag.addComponent<Cloth>(def);
  });
  // The 0 loads the scene without moving the cloth on, so the first picture shows it at rest.
  // Later frames use the default length and let it fall.
  engine->runFrame({}, 0);
  const Image still = draw(engine->scene());
  EXPECT_TRUE(near(still.pixel(px(-1.9f), py(0.9f)), kGreen)) << "top-left corner at rest";
  EXPECT_TRUE(near(still.pixel(px(1.9f), py(0.9f)), kGreen)) << "top-right corner at rest";
  for (int i = 0; i < 50; ++i) engine->runFrame({});
  const Image hanging = draw(engine->scene());
  EXPECT_TRUE(near(hanging.pixel(px(-1.95f), py(0.9f)), kGreen)) << "the pinned edge stays";
  // The same point was green at rest, so background here shows that the mesh follows the particles
  // and is not kept from the first drawing.
  EXPECT_TRUE(near(hanging.pixel(px(1.9f), py(0.9f)), kBackground)) << "the free edge has fallen";
}

TEST_F(RendererTest, ScreenObjectSpriteAlignsWithItsLabelsAnchor) {
  const Image image = drawBuilt([](Scene& scene) {
    roomCamera(scene);
    GameObject& button = scene.createObject("MapButton");
    button.setLocalPosition({-10.0f, -10.0f, 0.0f});
    button.addComponent<SpriteRenderer>(showing("sprites/red"));
    // The label has no text of its own to show. It makes the object a screen object, and the
    // sprite then takes the label's anchor and measures its position in layout pixels.
    button.addComponent<TextLabel>(screenText("", Anchor::TopRight));
  });
  // One unit of sprite is 108 layout pixels; its top-right corner is 10 pixels in from the corner.
  EXPECT_TRUE(near(image.pixel(1920 - 12, 12), kRed));
  EXPECT_TRUE(near(image.pixel(1920 - 10 - 107, 10 + 107), kRed));
  EXPECT_TRUE(near(image.pixel(1920 - 10 - 110, 60), kBackground));
  EXPECT_TRUE(near(image.pixel(1920 - 5, 60), kBackground));
}

TEST_F(RendererTest, AScreenSpritesOffsetMovesItInLayoutPixels) {
  const Image image = drawBuilt([](Scene& scene) {
    roomCamera(scene);
    GameObject& icon = scene.createObject("Coin");
    icon.setLocalPosition({-10.0f, -10.0f, 0.0f});
    SpriteDef def = showing("sprites/red");
    def.offset = {-1.0f, -0.5f};  // a unit left and half a unit down: 108 and 54 layout pixels
    icon.addComponent<SpriteRenderer>(def);
    icon.addComponent<TextLabel>(screenText("", Anchor::TopRight));
  });
  // The offset moves the square to x from 1694 to 1802 and y from 64 to 172. The probes at (1800,
  // 66) and (1696, 170) lie 2 pixels inside its top-right and bottom-left corners.
  EXPECT_TRUE(near(image.pixel(1920 - 10 - 108 - 2, 10 + 54 + 2), kRed));
  EXPECT_TRUE(near(image.pixel(1920 - 10 - 108 - 106, 10 + 54 + 106), kRed));
  EXPECT_TRUE(near(image.pixel(1920 - 12, 12), kBackground)) << "not where it would be without the offset";
}

TEST_F(RendererTest, SaysWhereEverySpriteAndTextOfTheLastDrawingLanded) {
  // The rectangles are those the pictures were drawn into: each one's pixels lie inside its own.
  const Image image = drawBuilt([](Scene& scene) {
    roomCamera(scene);
    sprite(scene, "red", {-2.0f, 1.0f, 0.0f});
    sprite(scene, "green", {3.0f, -1.0f, 0.0f});
    sprite(scene, "blue", {0.0f, 0.0f, 0.0f}).setEnabled(false);
    scene.createObject("Score").addComponent<TextLabel>(screenText("0001234", Anchor::TopLeft, 60.0f));
  });
  // This refers to the renderer's own list, which the next drawing changes. rectOf returns copies,
  // so the rectangles stay valid.
  const auto& drawn = canvas->renderer().lastDrawn();
  ASSERT_EQ(drawn.size(), 3u) << "the hidden sprite is not drawn";
  const auto rectOf = [&](const std::string& name) {
    for (const Renderer::Drawn& d : drawn)
      if (d.component && d.component->gameObject().name() == name) return d.rect;
    // ADD_FAILURE marks the test as failed but does not leave the lambda, so an empty rectangle is
    // returned and the remaining checks still run.
    ADD_FAILURE() << name << " is not among what was drawn";
    return PixelRect{};
  };
  const PixelRect red = rectOf("red"), green = rectOf("green"), score = rectOf("Score");
  // The red sprite is one unit wide around (-2, 1), so its left edge is at x = -2.5, column 690.
  // The margin of one pixel covers the truncation in px and py.
  EXPECT_NEAR(red.left, px(-2.5f), 1.0f);
  EXPECT_NEAR(red.right, px(-1.5f), 1.0f);
  EXPECT_NEAR(red.top, py(1.5f), 1.0f);
  EXPECT_NEAR(red.bottom, py(0.5f), 1.0f);
  EXPECT_NEAR(green.bottom - green.top, 216.0f, 1.0f) << "the image's own size: two units tall";
  // The label has no offset, so its rectangle begins exactly in the corner of the screen.
  EXPECT_NEAR(score.left, 0.0f, 1.0f);
  EXPECT_NEAR(score.top, 0.0f, 1.0f);
  auto white = [](std::uint32_t p) { return near(p, kWhite, 40); };
  const int inside = countPixels(image, static_cast<int>(score.left), static_cast<int>(score.top),
                                 static_cast<int>(score.right), static_cast<int>(score.bottom), white);
  EXPECT_GT(inside, 500);
  // The rectangle has to hold every bright pixel. The sprites cannot disturb the count, as red and
  // green are far from white.
  EXPECT_EQ(inside, countPixels(image, 0, 0, image.width, image.height, white)) << "the text lies inside its rectangle";
  EXPECT_GT(score.right - score.left, 3.0f * (score.bottom - score.top)) << "seven digits are wider than high";
  // The next drawing starts the list anew.
  draw(nullptr);
  EXPECT_TRUE(canvas->renderer().lastDrawn().empty());
}

TEST_F(RendererTest, WithoutASceneOnlyTheBackgroundIsDrawn) {
  const Image image = draw(nullptr, {64, 32});
  EXPECT_EQ(image.width, 64);
  // Without a scene there is no camera to give a background, so the renderer's own dark colour
  // must fill all 2,048 pixels.
  EXPECT_EQ(countPixels(image, 0, 0, 64, 32, [](std::uint32_t p) { return near(p, rgba(20, 18, 26), 2); }), 64 * 32);
}

TEST_F(RendererTest, APictureOfAnImpossibleSizeIsRefused) {
  // One side is wrong in each case, zero, negative or too large, while the other is a usable 100.
  // The refusal must therefore come from checking each side, and must give a reason in error.
  for (const ScreenSize size : {ScreenSize{0, 100}, ScreenSize{100, -1}, ScreenSize{20000, 100}}) {
    Image image;
    std::string error;
    EXPECT_FALSE(canvas->capture(nullptr, size, image, error));
    EXPECT_NE(error.find("cannot be drawn"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace orv::test
