#pragma once
// What the player did this frame: keys, touches (the mouse is one touch), tilt and button clicks.

#include <array>
#include <string>
#include <vector>

#include "platform/support/Math.h"

namespace orv {

/// The keys the game reads. `Count` is not a key.
enum class Key { Left, Right, Up, Down, Escape, Space, Enter, Count };

/// The name of a key in input scripts and logs ("Left", "Escape", ...); "" for none.
const char* keyName(Key key);
/// The key of that name; false when there is none.
bool keyFromName(const std::string& name, Key& key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* touchPhaseName(TouchPhase phase);
bool touchPhaseFromName(const std::string& name, TouchPhase& phase);

/// One finger on the screen: position in pixels with the origin at the bottom left, movement since
/// the last frame in pixels.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

/// The raw input of one frame, as the window or an input script delivers it.
struct InputFrame {
  std::vector<Key> pressed;   ///< keys that went down in this frame
  std::vector<Key> released;  ///< keys that went up in this frame
  std::vector<Touch> touches;
  Vec3 acceleration;          ///< device tilt in units of g
  bool mouseButton = false;   ///< the primary mouse button is held
  std::vector<std::string> clicks;  ///< names of interface buttons clicked in this frame
};

/// The input as behaviours read it during a frame.
class Input {
 public:
  /// Held at the end of this frame's input.
  bool getKey(Key key) const { return held_[index(key)]; }
  /// Went down in this frame.
  bool getKeyDown(Key key) const { return down_[index(key)]; }
  /// Went up in this frame.
  bool getKeyUp(Key key) const { return up_[index(key)]; }
  const std::vector<Touch>& touches() const { return frame_.touches; }
  int touchCount() const { return static_cast<int>(frame_.touches.size()); }
  Vec3 acceleration() const { return frame_.acceleration; }
  bool mouseButton() const { return frame_.mouseButton; }
  /// The primary mouse button went down in this frame (it was up in the frame before).
  bool mouseButtonDown() const { return mouseDown_; }
  const std::vector<std::string>& clicks() const { return frame_.clicks; }

  /// Takes the input of a new frame; keys held before stay held until released.
  void beginFrame(const InputFrame& frame);

 private:
  static constexpr std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> down_{};
  std::array<bool, kKeys> up_{};
  InputFrame frame_;
  bool mouseDown_ = false;
};

}  // namespace orv
