#pragma once
// Runs the engine on a scene built in code, one frame at a time, as tests need it.

#include <functional>
#include <string>

#include "platform/Engine.h"

namespace orv::test {

class SceneHarness {
 public:
  using Build = std::function<void(Scene&)>;

  /// An engine whose only scene, "Test", is made by `build`; the first frame builds it.
  explicit SceneHarness(Build build, std::filesystem::path assets = ORVANE_SOURCE_DIR "/assets")
      : engine(std::move(assets)) {
    engine.setSceneSource([](const std::string& name) { return name == "Test" || name == "Other"; },
                          [this](Scene& scene, std::string&) {
                            if (scene.name() == "Test") build_(scene);
                            return true;
                          });
    build_ = std::move(build);
    engine.loadScene("Test");
  }

  /// Runs n frames of 1/60 s with the given input in the first of them.
  void frames(int n, const InputFrame& first = {}) {
    for (int i = 0; i < n; ++i) engine.runFrame(i == 0 ? first : InputFrame{});
  }
  /// Runs one frame with the given input.
  void frame(const InputFrame& input = {}) { engine.runFrame(input); }
  Scene& scene() { return *engine.scene(); }

  Engine engine;

 private:
  Build build_;
};

}  // namespace orv::test
