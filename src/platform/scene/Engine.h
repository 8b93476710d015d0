#pragma once
// The frame loop and the services behaviours reach: the current scene, input, time, screen,
// resources, sound and the phone.
//
// One frame, in this order:
//   1. a scene load asked for in the previous frame takes effect (old objects go, the new scene
//      is built; the game's global state is untouched);
//   2. Start of every active, enabled behaviour that has not started;
//   3. this frame's input is taken;
//   4. as many physics steps (0.02 s) as the time owed asks for, at most 5: FixedUpdate of every
//      behaviour, the physics engine's step with the freeze flags enforced, the trigger pass;
//   5. handlers of interface buttons clicked in this frame;
//   6. Update of every behaviour;
//   7. animators and audio sources advance;
//   8. objects destroyed during the frame go away, with their children.
// Behaviours run in scene order: the order they were attached, which is the order objects were
// built.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Audio.h"
#include "platform/devices/Input.h"
#include "platform/support/Resources.h"
#include "platform/scene/Scene.h"

namespace orv {

/// The screen in pixels.
struct ScreenSize {
  int width = 1920;
  int height = 1080;
};

/// What the desktop or the phone does for sharing and store links. The game itself sends nothing:
/// it hands the text or the link to the system (src/platform/devices/Phone.h has the desktop's and
/// a recording one).
class PhoneServices {
 public:
  virtual ~PhoneServices() = default;
  /// Offers a plain text to the system's sharing; returns what the player should be told on
  /// screen about it ("" when the system shows its own dialog).
  virtual std::string share(const std::string& subject, const std::string& body) = 0;
  /// Opens a web or store link in the system's browser or store.
  virtual void openLink(const std::string& url) = 0;
};

class Engine {
 public:
  /// Time is counted in ticks of 1/3000 s, so that 60 frames and 50 steps a second are exact.
  static constexpr std::int64_t kTicksPerSecond = 3000;
  static constexpr std::int64_t kTicksPerStep = 60;
  static constexpr std::int64_t kTicksPerFrame60 = 50;
  static constexpr int kMaxStepsPerFrame = 5;

  /// Builds a scene by name into the empty scene given; on failure returns false with the reason
  /// (the builder may still have put something to show in the scene).
  using SceneBuilder = std::function<bool(Scene& scene, std::string& error)>;
  using SceneExists = std::function<bool(const std::string& name)>;
  /// Runs a behaviour's interface handler of that name; false when the behaviour has none.
  using HandlerInvoker = std::function<bool(Behaviour& behaviour, const std::string& handler)>;

  explicit Engine(std::filesystem::path assetsDir = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Shows a message on an empty scene: what is left on screen when a scene's frame failed.
  using FailureDisplay = std::function<void(Scene& scene, const std::string& message)>;

  void setSceneSource(SceneExists exists, SceneBuilder build);
  /// What shows a scene that failed in play (an error thrown out of a behaviour or a step): the scene
  /// is dropped, `sceneError()` says why, and the display puts the message on the empty scene.
  void setFailureDisplay(FailureDisplay display) { failureDisplay_ = std::move(display); }
  /// True when a scene of that name can be loaded.
  bool sceneExists(const std::string& name) const;
  /// Asks for the scene to be loaded at the start of the next frame; false (and one line in the
  /// log) when there is no such scene, and then nothing changes.
  bool loadScene(const std::string& name);
  /// The scene running now; null before the first load.
  Scene* scene() const { return scene_.get(); }
  /// The reason the last scene could not be built or stopped in play, or "".
  const std::string& sceneError() const { return sceneError_; }

  /// Runs one frame of `ticks` length (steps 1 to 8 above).
  void runFrame(const InputFrame& input, std::int64_t ticks = kTicksPerFrame60);
  std::uint64_t frameCount() const { return frames_; }

  const Input& input() const { return input_; }
  /// Seconds since the game started, at this frame.
  float time() const { return static_cast<float>(static_cast<double>(timeTicks_) / kTicksPerSecond); }
  /// Length of this frame in seconds.
  float deltaTime() const { return static_cast<float>(static_cast<double>(frameTicks_) / kTicksPerSecond); }
  /// Length of a physics step in seconds.
  static constexpr float fixedDeltaTime() { return 0.02f; }
  ScreenSize screen() const { return screen_; }
  void setScreen(ScreenSize s) { screen_ = s; }
  Resources& resources() { return resources_; }

  AudioBackend* audioBackend() const { return audio_.get(); }
  void setAudioBackend(std::unique_ptr<AudioBackend> backend);
  /// Distance from an object to the scene's audio listener as of the last frame (the origin when
  /// there is none).
  float listenerDistance(const GameObject& object) const;

  /// The name of the interface control clicked last ("the control just pressed").
  const std::string& currentSelected() const { return selected_; }
  /// Runs a button's handler as a click would: the first active object of that name that is a
  /// button; false when there is none (or it is not interactable). The handler goes to the
  /// target's behaviours in order until one answers it.
  bool clickButton(const std::string& name);
  /// Who knows the behaviours' handlers (the game's behaviour registry); without one a click
  /// reaches no handler.
  void setHandlerInvoker(HandlerInvoker invoker) { invoker_ = std::move(invoker); }

  PhoneServices* phone() const { return phone_.get(); }
  void setPhone(std::unique_ptr<PhoneServices> phone) { phone_ = std::move(phone); }
  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

 private:
  void loadPendingScene();
  void stopScene(const std::string& why);
  void startBehaviours();
  void physicsSteps(std::int64_t ticks);
  void updateBehaviours();
  /// Calls the hook of every started, active and enabled behaviour of the list, in its order.
  template <void (Behaviour::*hook)(), bool Behaviour::*hasOwn>
  static void callEach(std::vector<Behaviour*>& list);
  void advanceAnimatorsAndSounds();
  void findListener();

  Resources resources_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<PhoneServices> phone_;
  std::unique_ptr<Scene> scene_;
  SceneExists exists_;
  SceneBuilder build_;
  HandlerInvoker invoker_;
  FailureDisplay failureDisplay_;
  std::string pendingScene_;
  bool loadPending_ = false;
  std::string sceneError_;
  Input input_;
  ScreenSize screen_;
  std::int64_t timeTicks_ = 0;
  std::int64_t frameTicks_ = kTicksPerFrame60;
  std::int64_t owedTicks_ = 0;
  std::uint64_t frames_ = 0;
  std::string selected_;
  Vec3 listener_;
  bool quit_ = false;
};

}  // namespace orv
