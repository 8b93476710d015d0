#pragma once
// Data-driven sprite animation: states with frames, transitions on boolean flags. Animators change
// sprites only, never transforms.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/GameObject.h"

namespace orv {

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

/// The shared description of how an object animates.
struct AnimatorController {
  std::vector<std::string> flags;
  std::vector<AnimationState> states;
  std::vector<AnimationTransition> transitions;
  std::string start;

  /// Reads the JSON form ({"flags", "states", "transitions", "start"}; a transition is
  /// {"from", "to", "when", "afterEnd"}); throws std::runtime_error
  /// naming what is wrong.
  static AnimatorController fromJson(const nlohmann::json& j);
  int stateIndex(const std::string& name) const;
};

class Animator : public Component {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  /// Sets a flag; a flag the controller does not know is ignored.
  void SetBool(const std::string& flag, bool value);
  /// A flag's value; false for an unknown flag.
  bool GetBool(const std::string& flag) const;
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

  /// Engine internal: advances by one frame (frame step 7).
  void advance(float dt);

 private:
  void takeTransitions();
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<std::pair<int, int>> transitionStates_;  // (from or -1 for any, to) per transition
  std::map<std::string, bool> flags_;
  int state_ = 0;
  float time_ = 0.0f;
  bool enabled_ = true;
};

}  // namespace orv
