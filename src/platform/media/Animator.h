#pragma once
// Data-driven sprite animation: states with frames, transitions on boolean flags. Animators change
// sprites only, never transforms.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/GameObject.h"

namespace orv {

class SpriteRenderer;

/// One state: its sprite frames (resource paths), frames per second, and whether it loops.
struct AnimationState {
  std::string name;
  std::vector<std::string> frames;
  float fps = 8.0f;
  bool loop = true;
  /// Length of one run through the frames, in seconds.
  float length() const { return frames.empty() || fps <= 0.0f ? 1.0f : static_cast<float>(frames.size()) / fps; }
};

/// A change of state when every condition holds; `from` "*" is any state but the target itself.
/// With `afterEnd` it also waits until the current state has played through once (a turn that
/// plays out before the walk that follows it).
struct AnimationTransition {
  std::string from;
  std::string to;
  std::vector<std::pair<std::string, bool>> when;
  bool afterEnd = false;
};

/// A transition with its states and flags as indices, so a frame compares no names.
struct ResolvedTransition {
  int to = -1;
  std::vector<std::pair<int, bool>> when;  // (index into `flags`, value it must have)
  bool afterEnd = false;
};

/// The shared description of how an object animates.
struct AnimatorController {
  std::vector<std::string> flags;
  std::vector<AnimationState> states;
  std::vector<AnimationTransition> transitions;
  std::string start;
  /// Filled by `resolve()`: for each state, the transitions that may leave it, in file order.
  std::vector<std::vector<ResolvedTransition>> leaving;

  /// Reads the JSON form ({"flags", "states", "transitions", "start"}; a transition is
  /// {"from", "to", "when", "afterEnd"}), resolved; throws std::runtime_error naming what is wrong.
  static AnimatorController fromJson(const nlohmann::json& j);
  int stateIndex(const std::string& name) const;
  /// The index of a flag in `flags`, or -1.
  int flagIndex(std::string_view name) const;
  /// Turns the names in `transitions` into indices (`leaving`); a flag the transitions name but
  /// `flags` lacks is added to it.
  void resolve();
  bool resolved() const { return leaving.size() == states.size(); }
};

class Animator : public Component {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  /// Sets a flag; a flag the controller does not know is ignored.
  void SetBool(std::string_view flag, bool value);
  /// A flag's value; false for an unknown flag.
  bool GetBool(std::string_view flag) const;
  /// Every flag the animation knows, in the order its file names them.
  const std::vector<std::string>& flagNames() const { return controller_->flags; }
  /// Disabled: time stands still and no transition is taken.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  /// Time in the current state over the state's length; its fractional part is the phase.
  float normalizedTime() const;
  const std::string& currentState() const;
  /// The sprite of the current frame ("" when the state has none).
  const std::string& currentSprite() const;

  /// Engine internal: advances by one frame (frame step 7). An animator whose state and flags are
  /// as they were at its last look at its transitions looks again only once its time reaches what
  /// a transition waits for, and hands its sprite renderer a frame only when the frame changes.
  void advance(float dt) {
    if (!enabled_ || !gameObject().activeInHierarchy()) return;
    if (!settled_ || time_ >= recheckAt_) takeTransitions();
    time_ += dt;
    if (hasFrames_) show();
  }

 private:
  void takeTransitions();
  /// Puts the current frame on the object's sprite renderer unless it is already there.
  void show();
  /// The object's sprite renderer, looked up again only when the scene's holdings change.
  SpriteRenderer* sprite();
  std::shared_ptr<const AnimatorController> controller_;
  SpriteRenderer* sprite_ = nullptr;
  std::uint64_t spriteOf_ = ~std::uint64_t{0};
  // The frame last put on the sprite renderer, and the renderer's count of sprite changes then:
  // while both hold, the renderer still shows that frame.
  const std::string* shown_ = nullptr;
  const SpriteRenderer* shownOn_ = nullptr;
  std::uint64_t shownAt_ = 0;
  std::vector<char> flags_;  // by index into the controller's flags
  int state_ = 0;
  bool hasFrames_ = false;  // whether the current state has frames to show
  float time_ = 0.0f;
  bool enabled_ = true;
  // The last look at the transitions took none, and the state and the flags are as they were then;
  // it is worth a new look once the state's time reaches recheckAt_.
  bool settled_ = false;
  float recheckAt_ = 0.0f;
};

}  // namespace orv
