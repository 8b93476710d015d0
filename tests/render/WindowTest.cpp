// The game in a window (under Xvfb when there is no display): the window itself, the real-time
// runner, its recording, and that a window and a headless run draw the same picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/WindowRunner.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/support/Files.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TextLabel.h"
#include "platform/media/TileLayer.h"
#include "platform/devices/Window.h"
#include "render/RenderSupport.h"
#include "state/Statics.h"

namespace orv::test {
namespace {

// The picture checks tell floor from prince by colour alone, so these two must stay further apart
// than the tolerance of near().
constexpr std::uint32_t kTileColour = 0xb46428ff;
constexpr std::uint32_t kPrinceColour = 0x28c850ff;

// A room built in code: a floor of tiles, the prince standing on it, the score at the top left.
void sampleRoom(Scene& scene) {
  GameObject& camera = scene.createObject("RoomCamera");
  camera.setLocalPosition({0.0f, 0.0f, -10.0f});
  camera.addComponent<Camera>();
  GameObject& floor = scene.createObject("Floor");
  // The row hangs below this point: the picture test looks half a unit under it, at y -4.5, and
  // expects tile there.
  floor.setLocalPosition({-9.0f, -4.0f, 0.0f});
  TileLayerDef tiles;
  tiles.tileset = "sprites/tiles";
  tiles.tilesetColumns = 1;
  tiles.width = 18;
  tiles.height = 1;
  // Index 0 is a real tile, not an empty cell; the picture test expects the floor's colour from
  // it.
  tiles.tiles.assign(18, 0);
  floor.addComponent<TileLayer>(tiles);
  GameObject& prince = scene.createObject("Player");
  prince.setLocalPosition({-8.0f, -3.0f, 0.0f});
  SpriteDef sprite;
  sprite.sprite = "sprites/prince";
  prince.addComponent<SpriteRenderer>(sprite);
  GameObject& score = scene.createObject("Score");
  // Not world units, unlike the objects above: the picture test looks for the text from pixel (96,
  // 30) of a 1920x1080 picture, so y -30 means 30 pixels down from the anchored corner.
  score.setLocalPosition({96.0f, -30.0f, 0.0f});
  TextDef text;
  text.text = "0001250";
  text.anchor = Anchor::TopLeft;
  text.fontSize = 44.0f;
  text.bold = true;
  score.addComponent<TextLabel>(text);
}

// GoogleTest builds a new fixture for each test, so every test gets its own asset and output
// folders and can reuse file names such as played.txt.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names must match the tileset and sprite that sampleRoom asks for, and the files must
    // exist before a test builds its engine on this folder.
    putImage(assets.path(), "sprites/tiles", solidImage(32, 32, kTileColour));
    putImage(assets.path(), "sprites/prince", solidImage(32, 64, kPrinceColour));
  }

  // ASSERT_ macros need a void function, so a failed read is only recorded here and the image
  // comes back as readPng left it. A caller has to check the size before it looks up pixels.
  Image read(const std::string& file) {
    Image image;
    std::string error;
    EXPECT_TRUE(readPng(file, image, error)) << error;
    return image;
  }

  TempDirectory assets;
  TempDirectory out;
};

// The screen is shrunk by one factor until both sides fit, and is not enlarged. 1024x768 is
// limited by height: 720/768 = 0.9375 gives 960x720. 2560x1080 is limited by width and halves to
// 1280x540. 800x600 already fits and stays.
TEST(WindowSizeTest, TheWindowHasTheScreensShapeAtMost1280By720) {
  struct Case {
    ScreenSize screen, window;
  } cases[] = {
      {{1920, 1080}, {1280, 720}}, {{1280, 720}, {1280, 720}}, {{1024, 768}, {960, 720}},
      {{800, 600}, {800, 600}},    {{2560, 1080}, {1280, 540}}, {{1080, 1920}, {405, 720}},
  };
  for (const Case& c : cases) {
    const ScreenSize w = windowSizeFor(c.screen);
    EXPECT_EQ(w.width, c.window.width) << c.screen.width << "x" << c.screen.height;
    EXPECT_EQ(w.height, c.window.height) << c.screen.width << "x" << c.screen.height;
  }
}

TEST_F(WindowTest, OpensResizableWithOpenGlInRealPixels) {
  ORV_NEED_DISPLAY();
  std::string error;
  const auto window = Window::open(assets.path(), Window::kDefaultSize, error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->driver(), "opengl");
  EXPECT_EQ(window->pixelSize().width, 1280);
  EXPECT_EQ(window->pixelSize().height, 720);
  EXPECT_FALSE(window->closeRequested());
  DesktopInput input;
  // The first round of events, with whatever opening the window queued, must not count as a
  // request to close.
  window->pollEvents(input);
  EXPECT_FALSE(window->closeRequested());
}

TEST_F(WindowTest, FullscreenSwitchesOnAndOff) {
  ORV_NEED_DISPLAY();
  std::string error;
  const auto window = Window::open(assets.path(), Window::kDefaultSize, error);
  ASSERT_TRUE(window) << error;
  window->setFullscreen(true);
  EXPECT_TRUE(window->fullscreen());
  window->setFullscreen(false);
  EXPECT_FALSE(window->fullscreen());
}

TEST_F(WindowTest, AWindowAndAHeadlessRunDrawTheSamePicture) {
  ORV_NEED_DISPLAY();
  RunOptions options;
  options.frames = 30;
  options.screenshotFile = out.file("window.png");
  auto windowed = engineWithScene(assets.path(), sampleRoom);
  ASSERT_EQ(runWindowed(*windowed, options), 0);

  auto headless = engineWithScene(assets.path(), sampleRoom);
  // As many frames as options.frames gives the window; with another count the two rooms could be
  // at different moments and the comparison would mean nothing.
  for (int i = 0; i < 30; ++i) headless->runFrame({});
  std::string error;
  ASSERT_TRUE(writeScreenshot(*headless, options.screen, out.file("headless.png"), error)) << error;

  const Image a = read(out.file("window.png")), b = read(out.file("headless.png"));
  // ASSERT rather than EXPECT, because the pixel positions below are worked out for this size and
  // would be wrong, or outside the picture, at another.
  ASSERT_EQ(a.width, 1920);
  ASSERT_EQ(a.height, 1080);
  EXPECT_TRUE(a.rgba == b.rgba) << "the pictures differ";
  // The floor's tiles along the bottom, the prince at (-8, -3), the score at the top left.
  EXPECT_TRUE(near(a.pixel(960, 540 + 4 * 108 + 54), kTileColour));
  // One world unit is 108 pixels here, the world's origin is at pixel (960, 540), and pixel y
  // grows downwards. So x -8 becomes 960 - 864 = 96 and y -3 becomes 540 + 324 = 864. The floor
  // check above reads row 540 + 432 + 54 = 1026 in the same way.
  EXPECT_TRUE(near(a.pixel(960 - 8 * 108, 540 + 3 * 108), kPrinceColour));
  // Glyph edges blend into the background, so this counts nearly white pixels instead of expecting
  // exact ones at fixed places.
  EXPECT_GT(countPixels(a, 96, 30, 400, 90, [](std::uint32_t p) { return near(p, 0xffffffff, 40); }), 300);
}

TEST_F(WindowTest, TheRunStopsWhenTheGameQuits) {
  ORV_NEED_DISPLAY();
  RunOptions options;  // no frame limit: only the quit ends it
  auto engine = engineWithScene(assets.path(), sampleRoom);
  // Asked for before the run starts, so the runner has to notice it ahead of the first frame,
  // which is why the count stays 0. A runner that missed it would hang the test.
  engine->quit();
  EXPECT_EQ(runWindowed(*engine, options), 0);
  EXPECT_EQ(engine->frameCount(), 0u);
}

TEST_F(WindowTest, TheWindowOpensTheSoundDevice) {
  ORV_NEED_DISPLAY();
  RunOptions options;
  options.frames = 1;
  auto engine = engineWithScene(assets.path(), sampleRoom);
  ASSERT_EQ(runWindowed(*engine, options), 0);
  // Read after the run has returned, so the engine must still hold its backend then.
  EXPECT_NE(engine->audioBackend(), nullptr) << "the dummy device of the tests";
}

TEST_F(WindowTest, ARecordingIsAnInputScriptOfEveryFrame) {
  ORV_NEED_DISPLAY();
  RunOptions options;
  options.frames = 12;
  options.recordFile = out.file("played.txt");
  auto engine = engineWithScene(assets.path(), sampleRoom);
  ASSERT_EQ(runWindowed(*engine, options), 0);
  std::string error;
  const auto script = InputScript::load(options.recordFile, error);
  ASSERT_TRUE(script) << error;
  // Frames without any input count too: the script has one entry for each frame run, which keeps a
  // replay in step.
  EXPECT_EQ(script->length(), 12);
  const std::string text = readFile(options.recordFile);
  // The size written is that of the window, not the 1920x1080 of a screenshot.
  EXPECT_NE(text.find("--scene Test --screen 1280x720"), std::string::npos) << "how to play it back:\n" << text;
}

TEST_F(WindowTest, ARecordingPlaysBackToTheSameEnd) {
  ORV_NEED_DISPLAY();
  // A box falling for 40 frames lands where it lands only if the window ran the same physics steps
  // as the replay: 40 frames of exactly 1/60 s.
  auto fallingBox = [](Scene& scene) {
    sampleRoom(scene);
    GameObject& box = scene.createObject("Box");
    box.setLocalPosition({0.0f, 4.0f, 0.0f});
    box.addComponent<Rigidbody2D>();
    BoxColliderDef collider;
    collider.size = {1.0f, 1.0f};
    box.addComponent<BoxCollider2D>(collider);
  };
  RunOptions options;
  options.frames = 40;
  options.recordFile = out.file("played.txt");
  auto windowed = engineWithScene(assets.path(), fallingBox);
  ASSERT_EQ(runWindowed(*windowed, options), 0);
  std::string error;
  const auto script = InputScript::load(options.recordFile, error);
  ASSERT_TRUE(script) << error;
  auto replayed = engineWithScene(assets.path(), fallingBox);
  // The replay takes its length from the script, so a recording one frame short would leave the
  // box at another height and fail below.
  for (std::int64_t n = 0; n < script->length(); ++n) replayed->runFrame(script->frame(n));
  const Vec3 a = windowed->scene()->find("Box")->position(), b = replayed->scene()->find("Box")->position();
  // Without this, two boxes that never moved would pass the comparison as well.
  EXPECT_LT(a.y, 3.0f) << "it fell";
  // Exact equality on purpose: the same steps in the same order give the same floats, and a
  // tolerance would hide a step of slightly different length.
  EXPECT_EQ(a, b);
  EXPECT_EQ(windowed->time(), replayed->time());
}

TEST_F(WindowTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  ORV_NEED_DISPLAY();
  RunOptions options;
  options.frames = 1;
  options.screenshotFile = out.file("no-such-folder/shot.png");
  auto engine = engineWithScene(assets.path(), sampleRoom);
  testing::internal::CaptureStderr();
  // EXPECT, so that the next line runs even when this fails; it ends the capture, and stderr would
  // otherwise stay captured for later tests.
  EXPECT_EQ(runWindowed(*engine, options), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("shot.png"), std::string::npos);
}

// The shipped rooms, through the real program: windowed and headless give the same picture, and the
// picture shows the room's tiles, the prince and the score.
class ShippedRoomPictureTest : public ::testing::TestWithParam<const char*> {};

// std::system returns a wait status, not the exit code, so the code has to be unpacked. A program
// ended by a signal gives -1, which keeps a crash from passing as 0.
int run(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_P(ShippedRoomPictureTest, WindowAndHeadlessAgree) {
  ORV_NEED_DISPLAY();
  const std::string room = GetParam();
  const std::string assets = std::string(ORVANE_SOURCE_DIR) + "/assets";
  if (!std::filesystem::exists(assets + "/rooms/" + room + ".tmx")) GTEST_SKIP() << "no room " << room << " yet";
  TempDirectory out;
  // Ends in the middle of the --data-dir value: the two runs add /w and /h, so neither finds data
  // the other has saved.
  const std::string common = std::string(ORVANE_BINARY) + " --scene " + room + " --frames 30 --data-dir " + out.path();
  ASSERT_EQ(run(common + "/w --screenshot " + out.file("window.png") + " 2>/dev/null"), 0);
  ASSERT_EQ(run(common + "/h --headless --screenshot " + out.file("headless.png") + " 2>/dev/null"), 0);
  Image window, headless;
  std::string error;
  ASSERT_TRUE(readPng(out.file("window.png"), window, error)) << error;
  ASSERT_TRUE(readPng(out.file("headless.png"), headless, error)) << error;
  EXPECT_EQ(window.width, 1920);
  EXPECT_TRUE(window.rgba == headless.rgba) << "room " << room << ": the pictures differ";
}

// GoogleTest allows only letters, digits and underscores in these names; room 000 becomes Room000.
INSTANTIATE_TEST_SUITE_P(Rooms, ShippedRoomPictureTest, ::testing::Values("000", "001", "Playground"),
                         [](const auto& info) { return std::string("Room") + info.param; });

// What the room's picture is made of: taking away its tiles, its prince or its score changes it
// where they are.
TEST(ShippedRoomContentTest, TheRoomsTilesPrinceAndScoreAreDrawn) {
  const std::string assets = std::string(ORVANE_SOURCE_DIR) + "/assets";
  if (!std::filesystem::exists(assets + "/rooms/000.tmx")) GTEST_SKIP() << "no room 000 yet";
  TempDirectory data;
  // The data folder and Statics belong to the whole process and may carry values from an earlier
  // test, so both are set before the engine is built.
  setDataDirectory(data.path());
  ResetStaticsToStartUp();
  Engine engine(assets);
  RunOptions options;
  options.headless = true;
  options.scene = "000";
  options.assetsDir = assets;
  std::string error;
  const auto content = setUpGame(engine, options, error);
  ASSERT_TRUE(content) << error;
  for (int i = 0; i < 30; ++i) engine.runFrame({});
  ASSERT_TRUE(engine.sceneError().empty()) << engine.sceneError();
  auto canvas = OffscreenCanvas::open(assets, error);
  ASSERT_TRUE(canvas) << error;
  // Draws the scene as it stands without running a frame, so two pictures differ only by what was
  // switched off between them.
  auto picture = [&] {
    Image image;
    EXPECT_TRUE(canvas->capture(engine.scene(), {1920, 1080}, image, error)) << error;
    return image;
  };
  const Image full = picture();
  // Counts a pixel once however many of its channels differ, and leaves out alpha, the fourth
  // byte. The other picture must be as large as the full one, since the index runs over the full
  // one's bytes.
  auto changedPixels = [&](const Image& other) {
    int n = 0;
    for (std::size_t i = 0; i < full.rgba.size(); i += 4)
      if (full.rgba[i] != other.rgba[i] || full.rgba[i + 1] != other.rgba[i + 1] || full.rgba[i + 2] != other.rgba[i + 2]) ++n;
    return n;
  };
  Scene& scene = *engine.scene();

  // A layer may be listed more than once, through a parent and through itself; that does no harm,
  // as each entry is only set to the same state.
  std::vector<TileLayer*> layers;
  for (const auto& o : scene.objects())
    for (auto* t : o->getComponentsInChildren<TileLayer>()) layers.push_back(t);
  ASSERT_FALSE(layers.empty()) << "the room has tile layers";
  for (TileLayer* t : layers) t->gameObject().setActive(false);
  // A quarter of the picture, 518400 pixels.
  EXPECT_GT(changedPixels(picture()), 1920 * 1080 / 4) << "the tiles cover much of the room";
  // Put back before the next part is taken away, so that each count is measured against the full
  // picture with one thing missing.
  for (TileLayer* t : layers) t->gameObject().setActive(true);

  GameObject* player = scene.find("Player");
  ASSERT_NE(player, nullptr);
  std::vector<SpriteRenderer*> sprites = player->getComponentsInChildren<SpriteRenderer>();
  ASSERT_FALSE(sprites.empty()) << "the prince has a sprite";
  // Only the drawing is switched off; the object stays active.
  for (SpriteRenderer* s : sprites) s->setEnabled(false);
  EXPECT_GT(changedPixels(picture()), 1000) << "the prince is drawn";
  for (SpriteRenderer* s : sprites) s->setEnabled(true);

  GameObject* score = scene.find("Score");
  ASSERT_NE(score, nullptr);
  ASSERT_NE(score->getComponent<TextLabel>(), nullptr);
  score->getComponent<TextLabel>()->setEnabled(false);
  EXPECT_GT(changedPixels(picture()), 1000) << "the score is drawn";
  setDataDirectory("");
}

}  // namespace
}  // namespace orv::test
