#pragma once
// Runs the engine on scenes built in code, one frame at a time, as tests need it.

#include <functional>
#include <map>
#include <string>

#include "platform/scene/Engine.h"

namespace orv::test {

class SceneHarness {
 public:
  using Build = std::function<void(Scene&)>;

  /// An engine whose scenes are the named builders; the first frame builds `first`.
  SceneHarness(std::map<std::string, Build> scenes, const std::string& first,
               std::filesystem::path assets = ORVANE_SOURCE_DIR "/assets")
      : engine(std::move(assets)), scenes_(std::move(scenes)) {
    engine.setSceneSource([this](const std::string& name) { return scenes_.count(name) > 0; },
                          [this](Scene& scene, std::string&) {
                            scenes_.at(scene.name())(scene);
                            return true;
                          });
    engine.loadScene(first);
  }
  /// An engine whose scene "Test" is made by `build` (and "Other" is empty); the first frame
  /// builds "Test".
  explicit SceneHarness(Build build) : SceneHarness({{"Test", std::move(build)}, {"Other", [](Scene&) {}}}, "Test") {}
  /// An engine whose scene is the room (a TestRoom, TestRoom.h), with an empty scene "Other"; the
  /// first frame builds the room.
  template <class Room>
    requires requires(const Room& room) {
      room.builder();
      room.name();
    }
  explicit SceneHarness(const Room& room)
      : SceneHarness({{room.name(), room.builder()}, {"Other", [](Scene&) {}}}, room.name()) {}

  /// Runs n frames of 1/60 s with the given input in the first of them.
  void frames(int n, const InputFrame& first = {}) {
    for (int i = 0; i < n; ++i) engine.runFrame(i == 0 ? first : InputFrame{});
  }
  /// Runs one frame with the given input.
  void frame(const InputFrame& input = {}) { engine.runFrame(input); }
  Scene& scene() { return *engine.scene(); }

  Engine engine;

 private:
  std::map<std::string, Build> scenes_;
};

}  // namespace orv::test
