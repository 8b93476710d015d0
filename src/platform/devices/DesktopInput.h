#pragma once
// Turns what a desktop's devices did between two frames into the frame's input: keys, the mouse as
// one touch, touch-screen fingers as touches, a tilt stand-in, gamepads, and clicks on interface
// buttons.
//
// A pointer (the mouse or a finger) that goes down shows as a touch that has begun; while it stays
// down it is stationary, or moved (with its movement since the last frame); when it comes up it has
// ended. Each pointer gives at most one touch a frame: what happens to it after going down or up
// within one frame shows in the next frame, so a click shorter than a frame still begins and ends.
// A click on an interface button is a pointer that goes down and comes up over the same button.
//
// A game key may be held by several things at once (the Up arrow, Space and a gamepad's south
// button all hold Up): it is pressed when the first takes it and released when the last lets go.
//
// The tilt stand-in: the keys A and D tilt the device to the left and right (an acceleration x of
// -0.5 and +0.5 g), and so does a gamepad's left stick, in proportion to how far it is pushed.
//
// Gamepads play or drive the interface. Playing, the d-pad and the left stick hold Left and Right
// (the stick only while it is not tilting, so that it does not walk twice) and the south button
// holds Up. Driving the interface, the d-pad and the stick move the focus from button to button
// (held, they repeat), the south button presses the focused button, and nothing reaches the game's
// keys. The pad drives the interface while the front says the interface wants it (a menu, a paused
// game), and from Start (or Back) until a button is pressed or East or Start is pressed again.
// Whatever the pad holds when it changes over counts for nothing until it is let go, so the press
// that closed a menu does not jump.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/devices/Input.h"

namespace orv {

/// Where a point given in the desktop's units of a window (origin top left) is as a touch: in the
/// window's pixels, origin bottom left. On high-density screens a unit is more than a pixel.
Vec2 touchFromWindowPoint(Vec2 point, ScreenSize windowUnits, ScreenSize pixels);

/// A direction to move the interface focus in.
enum class Direction { Left, Right, Up, Down };

/// The inputs of a gamepad the game reads, in SDL's game-controller layout (south is A on an Xbox
/// pad, cross on a PlayStation one).
enum class PadButton { South, East, West, North, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

/// The interface buttons of what is on the screen, as the pad moves between them and presses them.
class ButtonNavigator {
 public:
  virtual ~ButtonNavigator() = default;
  /// Moves the focus to the nearest button in that direction; it stays where there is none.
  virtual void moveFocus(Direction direction) = 0;
  /// The name of the focused button, or "" for none.
  virtual std::string focusedButton() = 0;
};

class DesktopInput {
 public:
  /// The pointer id of the mouse (fingers use their own, non-negative ids).
  static constexpr std::int64_t kMouse = std::numeric_limits<std::int64_t>::min();
  /// The acceleration x of a full tilt to one side, in g.
  static constexpr float kFullTilt = 0.5f;
  /// Stick positions closer to the middle than this count as level (sticks rarely rest at 0).
  static constexpr float kStickDeadZone = 0.2f;
  /// A stick pushed this far one way holds that way, until it comes back within `kStickRelease`.
  static constexpr float kStickPush = 0.5f;
  static constexpr float kStickRelease = 0.35f;
  /// A direction held in the interface moves the focus again after this many frames, then every
  /// `kRepeatEvery` frames.
  static constexpr int kRepeatAfter = 24;
  static constexpr int kRepeatEvery = 8;
  /// What holds a key: the keyboard's key code, or (negative) a gamepad's input.
  using KeyHolder = std::int64_t;
  /// Names the interface button at a touch position, or "" for none.
  using ButtonFinder = std::function<std::string(Vec2 touchPosition)>;

  /// A key went down by `holder`; a holder that already holds it is ignored (so are the
  /// keyboard's repeats).
  void keyDown(Key key, KeyHolder holder = 0);
  void keyUp(Key key, KeyHolder holder = 0);
  /// The tilt keys: `direction` -1 is A (left), +1 is D (right).
  void tiltKey(int direction, bool down);

  /// A button of gamepad `pad` (SDL's instance id) went down or up.
  void padButton(int pad, PadButton button, bool down);
  /// The left stick of gamepad `pad`: x -1 (left) to 1 (right), y -1 (up) to 1 (down).
  void padStick(int pad, float x, float y);
  /// Gamepad `pad` was unplugged: whatever it held is let go.
  void padRemoved(int pad);
  /// Whether the stick is the tilt now (the tilt scheme is on); then it holds no walking keys.
  void setStickTilts(bool tilts);
  /// Whether the interface wants the pad (a menu is up, the game is paused); the front says so
  /// before every frame.
  void setInterfaceWantsPad(bool wants);
  /// True while the pad drives the interface.
  bool padDrivesInterface() const { return interfaceWanted_ || interfaceAsked_; }
  /// True while the focus should be seen: the pad drives the interface and was the last device
  /// used (the keyboard or the mouse hide it again).
  bool focusShown() const { return padDrivesInterface() && padInUse_ && !pads_.empty(); }

  /// Pointer positions are in pixels with the origin at the bottom left of the screen.
  void pointerDown(std::int64_t pointer, Vec2 position);
  void pointerMove(std::int64_t pointer, Vec2 position);
  void pointerUp(std::int64_t pointer, Vec2 position);
  /// The system took the pointer away (a gesture, the window lost it): it ends without a click.
  void pointerCancel(std::int64_t pointer);

  /// The window lost the devices (it went to the background): every key, tilt key, pad input and
  /// pointer is let go, as if released (pointers end without a click).
  void letGo();

  /// Everything since the last frame, as this frame's input; buttons are looked up with `buttonAt`,
  /// and the pad's moves and presses go to `navigator` (none: the pad cannot reach the interface).
  InputFrame takeFrame(const ButtonFinder& buttonAt, ButtonNavigator* navigator = nullptr);

 private:
  enum class Event { Down, Move, Up, Cancel };
  struct Pointer {
    std::deque<std::pair<Event, Vec2>> pending;
    bool down = false;
    Vec2 last;
    int fingerId = -1;
    std::string pressedOn;
  };
  // A pad's inputs: its buttons, then the stick pushed one of the four ways.
  static constexpr int kPadButtons = static_cast<int>(PadButton::Count);
  static constexpr int kPadInputs = kPadButtons + 4;
  struct Pad {
    std::array<bool, kPadInputs> held{};
    std::array<bool, kPadInputs> ignored{};  // held across a change of what the pad drives
    float stickX = 0.0f;
  };

  int freeFingerId() const;
  float tilt() const;
  static KeyHolder padHolder(int pad, int input);
  void padInput(int pad, int input, bool down);
  void playInput(int pad, int input, bool down);
  void interfaceInput(int input, bool focusWasShown);
  void changeOver();
  void releasePadKeys(int pad, bool stickOnly);
  bool directionHeld(Direction direction) const;
  void navigate(InputFrame& frame, ButtonNavigator* navigator);

  std::vector<Key> pressed_;
  std::vector<Key> released_;
  std::map<Key, std::set<KeyHolder>> holders_;
  bool tiltLeft_ = false;
  bool tiltRight_ = false;
  std::map<std::int64_t, Pointer> pointers_;
  std::map<int, Pad> pads_;
  bool stickTilts_ = false;
  bool interfaceWanted_ = false;
  bool interfaceAsked_ = false;
  bool drivingInterface_ = false;
  bool padInUse_ = false;
  std::vector<std::optional<Direction>> actions_;  // the pad's moves of the focus, and (empty) presses
  std::array<int, 4> heldFrames_{};
};

}  // namespace orv
