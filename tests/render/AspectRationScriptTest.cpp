// Screen fit: narrower screens than 16:9 see more above and below, the rest keep the scene's size;
// and the name of a scene's screenshot.

#include <gtest/gtest.h>

#include "platform/media/Camera.h"
#include "platform/support/Files.h"
#include "platform/scene/Scene.h"
#include "render/RenderSupport.h"
#include "ui/AspectRationScript.h"

namespace orv::test {
namespace {

// Checks how a camera's orthographic size is fitted to the screen's shape, and how a screenshot's
// path is formed. A scene gets a Camera and an AspectRationScript, the screen is set, and one
// frame runs so that the script starts and makes its fit; the screen must therefore be set before
// that frame. A screen narrower than 16:9 multiplies the size by 16:9 over its own aspect: 1024 by
// 768 gives 1.7778 / 1.3333 = 1.3333, so 5 becomes 6.67, while 2:1 would give less than 1 and is
// left at 5.
TEST(AspectRationScriptTest, NarrowerScreensGrowTheCamerasSize) {
  struct Case {
    const char* what;
    ScreenSize screen;
    float sizeBefore, sizeAfter;
  } cases[] = {
      {"4:3", {1024, 768}, 5.0f, 6.6666665f},
      {"16:10", {1920, 1200}, 5.0f, 5.5555553f},
      {"16:9 stays", {1920, 1080}, 5.0f, 5.0f},
      {"2:1 stays", {2160, 1080}, 5.0f, 5.0f},
      {"the scene's own size is the one enlarged", {1024, 768}, 3.0f, 4.0f},
      {"a phone held upright", {1080, 1920}, 5.0f, 15.802469f},
  };
  for (const Case& c : cases) {
    auto engine = engineWithScene({}, [&](Scene& scene) {
      GameObject& camera = scene.createObject("RoomCamera");
      CameraDef def;
      def.orthographicSize = c.sizeBefore;
      camera.addComponent<Camera>(def);
      camera.addComponent<AspectRationScript>().targetAspect = 4.0f;  // replaced on start
    });
    engine->setScreen(c.screen);
    engine->runFrame({});
    GameObject* camera = engine->scene()->find("RoomCamera");
    const auto* fit = camera->getComponent<AspectRationScript>();
    EXPECT_FLOAT_EQ(camera->getComponent<Camera>()->orthographicSize(), c.sizeAfter) << c.what;
    EXPECT_FLOAT_EQ(fit->targetAspect, 16.0f / 9.0f) << c.what;
    EXPECT_EQ(fit->ARcamera.get(), camera->getComponent<Camera>()) << c.what;
  }
}

TEST(AspectRationScriptTest, TheFitIsMadeOnceOnStart) {
  auto engine = engineWithScene({}, [](Scene& scene) {
    GameObject& camera = scene.createObject("RoomCamera");
    camera.addComponent<Camera>();
    camera.addComponent<AspectRationScript>();
  });
  engine->setScreen({1024, 768});
  engine->runFrame({});
  // A second fit to this square screen would multiply by 1.78, giving 8.89 from 5 or 11.85 from
  // 6.67; the first frame's 6.67 has to stand.
  engine->setScreen({800, 800});
  engine->runFrame({});
  EXPECT_FLOAT_EQ(engine->scene()->find("RoomCamera")->getComponent<Camera>()->orthographicSize(), 6.6666665f);
}

TEST(AspectRationScriptTest, WithoutACameraNothingHappens) {
  // The script's object has no Camera, so ARcamera must stay empty and the frame must pass without
  // it.
  auto engine = engineWithScene({}, [](Scene& scene) { scene.createObject("Lonely").addComponent<AspectRationScript>(); });
  engine->setScreen({1024, 768});
  engine->runFrame({});
  EXPECT_FALSE(engine->scene()->find("Lonely")->getComponent<AspectRationScript>()->ARcamera);
}

TEST(AspectRationScriptTest, TheScreenshotNameIsTheScenesNameInTheStore) {
  TempDirectory data;
  setDataDirectory(data.path());
  struct Case {
    std::string scene;
    int width, height;
  } cases[] = {{"MainMenu", 1920, 1080}, {"037", 1920, 1080}, {"037", 640, 480}};
  for (const Case& c : cases) {
    Engine engine;
    // Both callbacks report success and build nothing, so a scene of any name loads and no content
    // is needed.
    engine.setSceneSource([](const std::string&) { return true; }, [](Scene&, std::string&) { return true; });
    engine.loadScene(c.scene);
    engine.runFrame({});
    EXPECT_EQ(AspectRationScript::ScreenShotName(engine, c.width, c.height), data.path() + "/Store/" + c.scene + ".png")
        << "neither size nor time is in the name";
  }
  setDataDirectory("");
}

}  // namespace
}  // namespace orv::test
