// A scene that fails in play (an error thrown out of a behaviour) or while it is built does not end
// the game: the scene is dropped, the engine says why, and the failure display shows the message.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/Behaviour.h"
#include "support/SceneHarness.h"

namespace orv {
namespace {

using test::SceneHarness;

struct Failing : Behaviour {
  int frames = 0;
  void Update() override {
    if (++frames == 3) throw std::runtime_error("the lever broke");
  }
};

TEST(SceneFailure, AnErrorInPlayLeavesTheMessageOnScreenAndTheGameRunning) {
  SceneHarness h([](Scene& s) { s.createObject("Lever").addComponent<Failing>(); });
  std::string shown;
  h.engine.setFailureDisplay([&](Scene& scene, const std::string& message) {
    shown = message;
    scene.createObject("Message");
  });
  h.frames(2);
  EXPECT_EQ(h.engine.sceneError(), "");
  h.frames(5);
  EXPECT_EQ(h.engine.sceneError(), "scene \"Test\" stopped: the lever broke");
  EXPECT_EQ(shown, h.engine.sceneError());
  EXPECT_EQ(h.scene().name(), "Test");
  EXPECT_EQ(h.scene().find("Lever"), nullptr);
  EXPECT_NE(h.scene().find("Message"), nullptr);
  EXPECT_EQ(h.engine.frameCount(), 7u);
}

TEST(SceneFailure, AnErrorWhileBuildingIsShownToo) {
  SceneHarness h({{"Broken", [](Scene&) { throw std::runtime_error("no such tree"); }}}, "Broken");
  h.engine.setFailureDisplay([](Scene& scene, const std::string&) { scene.createObject("Message"); });
  h.frame();
  EXPECT_EQ(h.engine.sceneError(), "scene \"Broken\" stopped: it cannot be built: no such tree");
  EXPECT_NE(h.scene().find("Message"), nullptr);
}

}  // namespace
}  // namespace orv
