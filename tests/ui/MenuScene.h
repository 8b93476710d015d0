#pragma once
// The shipped main menu (or a shipped room) run in this process from the game's own content, with
// the recording phone, saves in a directory of the test's own and the global state as at program
// start.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ContentLibrary.h"
#include "platform/devices/Phone.h"
#include "platform/media/TextLabel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/support/Files.h"
#include "state/Statics.h"
#include "support/TempDirectory.h"

namespace orv::test {

class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStaticsToStartUp();
    setDataDirectory(dir_.path());
  }
  void TearDown() override { setDataDirectory(""); }

  /// Asks for the scene; the next frame builds it.
  void open(const std::string& scene, ScreenSize screen = {1920, 1080}) {
    engine_ = std::make_unique<Engine>(ORVANE_SOURCE_DIR "/assets");
    engine_->setScreen(screen);
    content_ = std::make_unique<ContentLibrary>(ORVANE_SOURCE_DIR "/assets");
    content_->attach(*engine_);
    auto phone = std::make_unique<RecordingPhone>();
    phone_ = phone.get();
    engine_->setPhone(std::move(phone));
    ASSERT_TRUE(engine_->loadScene(scene));
  }
  /// Runs frames that hold exactly one physics step each, so frames and steps count alike.
  void steps(int n, const InputFrame& first = {}) {
    for (int i = 0; i < n; ++i) engine_->runFrame(i == 0 ? first : InputFrame{}, Engine::kTicksPerStep);
  }
  /// Runs frames until the main menu's buttons show (at most `limit`); false if they never do.
  bool untilMenuShows(int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      steps(1);
      if (scene().find("PlayButton")) return true;
    }
    return false;
  }
  void click(const std::string& button) { ASSERT_TRUE(engine_->clickButton(button)) << "no button " << button; }

  Scene& scene() { return *engine_->scene(); }
  GameObject* find(const std::string& name) { return scene().find(name); }
  std::string text(const std::string& name) {
    GameObject* o = find(name);
    if (!o) return "<no " + name + ">";
    const auto* label = o->getComponent<TextLabel>();
    return label ? label->text() : "<no text on " + name + ">";
  }

  TempDirectory dir_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ContentLibrary> content_;
  RecordingPhone* phone_ = nullptr;
};

}  // namespace orv::test
