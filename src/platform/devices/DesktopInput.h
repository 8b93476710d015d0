#pragma once
// Turns what a desktop's devices did between two frames into the frame's input: keys, the mouse as
// one touch, touch-screen fingers as touches, a tilt stand-in, and clicks on interface buttons.
//
// A pointer (the mouse or a finger) that goes down shows as a touch that has begun; while it stays
// down it is stationary, or moved (with its movement since the last frame); when it comes up it has
// ended. Each pointer gives at most one touch a frame: what happens to it after going down or up
// within one frame shows in the next frame, so a click shorter than a frame still begins and ends.
// A click on an interface button is a pointer that goes down and comes up over the same button.
//
// The tilt stand-in: the keys A and D tilt the device to the left and right (an acceleration x of
// -0.5 and +0.5 g), and so does a gamepad's left stick, in proportion to how far it is pushed.

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/devices/Input.h"

namespace orv {

/// Where a point given in the desktop's units of a window (origin top left) is as a touch: in the
/// window's pixels, origin bottom left. On high-density screens a unit is more than a pixel.
Vec2 touchFromWindowPoint(Vec2 point, ScreenSize windowUnits, ScreenSize pixels);

class DesktopInput {
 public:
  /// The pointer id of the mouse (fingers use their own, non-negative ids).
  static constexpr std::int64_t kMouse = std::numeric_limits<std::int64_t>::min();
  /// The acceleration x of a full tilt to one side, in g.
  static constexpr float kFullTilt = 0.5f;
  /// Stick positions closer to the middle than this count as level (sticks rarely rest at 0).
  static constexpr float kStickDeadZone = 0.2f;
  /// Names the interface button at a touch position, or "" for none.
  using ButtonFinder = std::function<std::string(Vec2 touchPosition)>;

  /// A key went down; a key already held is ignored (so are the keyboard's repeats).
  void keyDown(Key key);
  void keyUp(Key key);
  /// The tilt keys: `direction` -1 is A (left), +1 is D (right).
  void tiltKey(int direction, bool down);
  /// The gamepad stick's x, -1 (left) to 1 (right).
  void setStick(float x);

  /// Pointer positions are in pixels with the origin at the bottom left of the screen.
  void pointerDown(std::int64_t pointer, Vec2 position);
  void pointerMove(std::int64_t pointer, Vec2 position);
  void pointerUp(std::int64_t pointer, Vec2 position);
  /// The system took the pointer away (a gesture, the window lost it): it ends without a click.
  void pointerCancel(std::int64_t pointer);

  /// Everything since the last frame, as this frame's input; buttons are looked up with `buttonAt`.
  InputFrame takeFrame(const ButtonFinder& buttonAt);

 private:
  enum class Event { Down, Move, Up, Cancel };
  struct Pointer {
    std::deque<std::pair<Event, Vec2>> pending;
    bool down = false;
    Vec2 last;
    int fingerId = -1;
    std::string pressedOn;
  };
  int freeFingerId() const;
  float tilt() const;

  std::vector<Key> pressed_;
  std::vector<Key> released_;
  std::vector<Key> held_;
  bool tiltLeft_ = false;
  bool tiltRight_ = false;
  float stick_ = 0.0f;
  std::map<std::int64_t, Pointer> pointers_;
};

}  // namespace orv
