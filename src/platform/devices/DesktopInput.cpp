/*
 * Device events are gathered as they arrive and handed over by takeFrame. Key changes are queued
 * by counting who holds each key, pointer events wait in a queue per pointer, and pad inputs pass
 * one gate, padInput, which sends them either to game keys or to a list of focus moves and
 * presses. Two flags, one set by the front and one by the player, decide which; when the outcome
 * changes, the pad's keys are released and its held inputs ignored.
 */
#include "platform/devices/DesktopInput.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace orv {

// With a window of 800 x 600 units and 1600 x 1200 pixels, (10, 0) becomes (20, 1199), and x 800
// on the right edge is held to column 1599. The max avoids dividing by a zero window size.
Vec2 touchFromWindowPoint(Vec2 point, ScreenSize windowUnits, ScreenSize pixels) {
  const float x = std::floor(point.x * static_cast<float>(pixels.width) / static_cast<float>(std::max(1, windowUnits.width)));
  const float y = std::floor(point.y * static_cast<float>(pixels.height) / static_cast<float>(std::max(1, windowUnits.height)));
  return {std::clamp(x, 0.0f, static_cast<float>(pixels.width - 1)),
          static_cast<float>(pixels.height - 1) - std::clamp(y, 0.0f, static_cast<float>(pixels.height - 1))};
}

namespace {

// The stick pushed one of the four ways counts as four more inputs after the buttons.
constexpr int kStickLeft = static_cast<int>(PadButton::Count);
constexpr int kStickRight = kStickLeft + 1;
constexpr int kStickUp = kStickLeft + 2;
constexpr int kStickDown = kStickLeft + 3;

constexpr int inputOf(PadButton button) { return static_cast<int>(button); }

// The game key an input of the pad holds while it plays.
std::optional<Key> playKey(int input, bool stickTilts) {
  if (input == inputOf(PadButton::DpadLeft) || (input == kStickLeft && !stickTilts)) return Key::Left;
  if (input == inputOf(PadButton::DpadRight) || (input == kStickRight && !stickTilts)) return Key::Right;
  if (input == inputOf(PadButton::South)) return Key::Up;
  return std::nullopt;
}

std::optional<Direction> directionOf(int input) {
  if (input == inputOf(PadButton::DpadLeft) || input == kStickLeft) return Direction::Left;
  if (input == inputOf(PadButton::DpadRight) || input == kStickRight) return Direction::Right;
  if (input == inputOf(PadButton::DpadUp) || input == kStickUp) return Direction::Up;
  if (input == inputOf(PadButton::DpadDown) || input == kStickDown) return Direction::Down;
  return std::nullopt;
}

}  // namespace

void DesktopInput::keyDown(Key key, KeyHolder holder) {
  // Pad holders are negative, so only other holders take over from the pad and hide the focus.
  if (holder >= 0) padInUse_ = false;
  auto& holders = holders_[key];
  if (!holders.insert(holder).second) return;
  if (holders.size() == 1) pressed_.push_back(key);
}

void DesktopInput::keyUp(Key key, KeyHolder holder) {
  const auto it = holders_.find(key);
  if (it == holders_.end() || it->second.erase(holder) == 0) return;
  if (it->second.empty()) released_.push_back(key);
}

void DesktopInput::tiltKey(int direction, bool down) {
  if (down) padInUse_ = false;
  if (direction < 0) tiltLeft_ = down;
  if (direction > 0) tiltRight_ = down;
}

// Of several pads, the stick pushed furthest counts. D with a stick at 0.6 gives 0.5 + 0.3,
// clamped to 0.5; A and D together cancel out.
float DesktopInput::tilt() const {
  const float keys = (tiltRight_ ? kFullTilt : 0.0f) - (tiltLeft_ ? kFullTilt : 0.0f);
  float stickX = 0.0f;
  for (const auto& [id, pad] : pads_)
    if (std::abs(pad.stickX) > std::abs(stickX)) stickX = pad.stickX;
  const float stick = std::abs(stickX) < kStickDeadZone ? 0.0f : stickX * kFullTilt;
  return std::clamp(keys + stick, -kFullTilt, kFullTilt);
}

// Gives each input of each pad its own negative id: with 14 inputs a pad, pad 0's south button is
// -1 and pad 1's d-pad left is -(14 + 8) - 1 = -23. The final -1 keeps the first from being 0,
// keyDown's default holder.
DesktopInput::KeyHolder DesktopInput::padHolder(int pad, int input) {
  return -(static_cast<KeyHolder>(pad) * kPadInputs + input) - 1;
}

void DesktopInput::padButton(int pad, PadButton button, bool down) {
  // Count has the same number as kStickLeft, so letting it through would act as a stick push.
  if (button != PadButton::Count) padInput(pad, inputOf(button), down);
}

void DesktopInput::padStick(int pad, float x, float y) {
  Pad& p = pads_[pad];
  x = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
  y = std::isfinite(y) ? std::clamp(y, -1.0f, 1.0f) : 0.0f;
  p.stickX = x;
  // Pushed past kStickPush holds that way until it comes back within kStickRelease, so a stick
  // resting near the line does not flicker.
  const auto push = [&](int input, float along) {
    if (!p.held[input] && along >= kStickPush) padInput(pad, input, true);
    if (p.held[input] && along < kStickRelease) padInput(pad, input, false);
  };
  push(kStickLeft, -x);
  push(kStickRight, x);
  push(kStickUp, -y);
  push(kStickDown, y);
}

void DesktopInput::padRemoved(int pad) {
  releasePadKeys(pad, false);
  pads_.erase(pad);
}

void DesktopInput::padInput(int pad, int input, bool down) {
  Pad& p = pads_[pad];
  const auto i = static_cast<std::size_t>(input);
  if (p.held[i] == down) return;
  p.held[i] = down;
  // Read before padInUse_ is set, so that interfaceInput can tell a press that only brings the
  // focus up from one made while it was visible.
  const bool shown = focusShown();
  if (down) padInUse_ = true;
  // The release that ends the ignoring is swallowed too; the next press counts.
  if (p.ignored[i]) {
    if (!down) p.ignored[i] = false;
    return;
  }
  if (padDrivesInterface()) {
    if (down) interfaceInput(input, shown);
  } else {
    playInput(pad, input, down);
  }
}

void DesktopInput::playInput(int pad, int input, bool down) {
  if (down && (input == inputOf(PadButton::Start) || input == inputOf(PadButton::Back))) {
    // padInput has already marked this press as held, so changeOver makes it ignored and its
    // release does nothing.
    interfaceAsked_ = true;
    changeOver();
    return;
  }
  if (const auto key = playKey(input, stickTilts_)) down ? keyDown(*key, padHolder(pad, input)) : keyUp(*key, padHolder(pad, input));
}

void DesktopInput::interfaceInput(int input, bool focusWasShown) {
  if (input == inputOf(PadButton::Start) || input == inputOf(PadButton::Back) || input == inputOf(PadButton::East)) {
    // Only the player's own request is taken back here; while the front wants the pad, it goes on
    // driving the interface.
    if (interfaceAsked_) {
      interfaceAsked_ = false;
      if (!padDrivesInterface()) changeOver();
    }
    return;
  }
  // The first touch of the pad only shows where the focus is.
  if (!focusWasShown) return;
  if (input == inputOf(PadButton::South)) actions_.push_back(std::nullopt);
  if (const auto direction = directionOf(input)) {
    actions_.push_back(direction);
    heldFrames_[static_cast<std::size_t>(*direction)] = 0;
  }
}

// Expects the flags to be set already, since it stores their outcome for setInterfaceWantsPad to
// compare with. Queued actions are dropped so that none carries over into the other use.
void DesktopInput::changeOver() {
  for (auto& [id, pad] : pads_) {
    releasePadKeys(id, false);
    pad.ignored = pad.held;
  }
  actions_.clear();
  heldFrames_.fill(0);
  drivingInterface_ = padDrivesInterface();
}

// Tries each key for each input rather than asking playKey, whose answer changes with stickTilts_;
// keyUp does nothing for a holder that does not hold the key.
void DesktopInput::releasePadKeys(int pad, bool stickOnly) {
  for (int input = stickOnly ? kStickLeft : 0; input < kPadInputs; ++input)
    for (const Key key : {Key::Left, Key::Right, Key::Up}) keyUp(key, padHolder(pad, input));
}

void DesktopInput::setStickTilts(bool tilts) {
  if (tilts == stickTilts_) return;
  stickTilts_ = tilts;
  for (auto& [id, pad] : pads_) {
    releasePadKeys(id, true);
    // A stick already pushed over must come back before it counts as a push again. The tilt is not
    // affected, as it reads stickX.
    for (int input = kStickLeft; input < kPadInputs; ++input) pad.ignored[static_cast<std::size_t>(input)] = pad.held[static_cast<std::size_t>(input)];
  }
}

void DesktopInput::setInterfaceWantsPad(bool wants) {
  interfaceWanted_ = wants;
  // Compares the outcome, not the flag: if Start already gave the pad to the interface and a menu
  // then opens, nothing changes hands and held inputs keep working.
  if (padDrivesInterface() != drivingInterface_) changeOver();
}

bool DesktopInput::directionHeld(Direction direction) const {
  for (const auto& [id, pad] : pads_)
    for (int input = 0; input < kPadInputs; ++input) {
      const auto i = static_cast<std::size_t>(input);
      if (pad.held[i] && !pad.ignored[i] && directionOf(input) == direction) return true;
    }
  return false;
}

void DesktopInput::navigate(InputFrame& frame, ButtonNavigator* navigator) {
  if (padDrivesInterface()) {
    for (const Direction d : {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
      int& frames = heldFrames_[static_cast<std::size_t>(d)];
      frames = directionHeld(d) ? frames + 1 : 0;
      // The press itself queued the first move; repeats follow when the count reaches 24, 32, 40
      // and so on.
      if (frames >= kRepeatAfter && (frames - kRepeatAfter) % kRepeatEvery == 0) actions_.push_back(d);
    }
  }
  // Taken out first because changeOver below clears actions_, which would break the loop. Without
  // a navigator they are dropped, not kept for later.
  const auto actions = std::exchange(actions_, {});
  if (!navigator) return;
  for (const auto& move : actions) {
    if (move) {
      navigator->moveFocus(*move);
      continue;
    }
    const std::string button = navigator->focusedButton();
    if (button.empty()) continue;
    frame.clicks.push_back(button);
    // A button pressed from play is the one the player asked the interface for.
    if (interfaceAsked_) {
      interfaceAsked_ = false;
      if (!padDrivesInterface()) changeOver();
    }
  }
}

void DesktopInput::letGo() {
  for (auto& [key, holders] : holders_) {
    if (!holders.empty()) released_.push_back(key);
    holders.clear();
  }
  tiltLeft_ = tiltRight_ = false;
  // With held cleared, a button release arriving later changes nothing and padInput drops it.
  for (auto& [id, pad] : pads_) pad = Pad{};
  actions_.clear();
  heldFrames_.fill(0);
  for (const auto& [id, pointer] : pointers_)
    if (pointer.down) pointerCancel(id);
}

void DesktopInput::pointerDown(std::int64_t pointer, Vec2 position) {
  padInUse_ = false;
  pointers_[pointer].pending.emplace_back(Event::Down, position);
}

void DesktopInput::pointerMove(std::int64_t pointer, Vec2 position) {
  const auto it = pointers_.find(pointer);
  // Only pointerDown makes an entry, so a mouse that merely hovers queues nothing.
  if (it != pointers_.end()) it->second.pending.emplace_back(Event::Move, position);
}

void DesktopInput::pointerUp(std::int64_t pointer, Vec2 position) {
  const auto it = pointers_.find(pointer);
  if (it != pointers_.end()) it->second.pending.emplace_back(Event::Up, position);
}

void DesktopInput::pointerCancel(std::int64_t pointer) {
  const auto it = pointers_.find(pointer);
  if (it != pointers_.end()) it->second.pending.emplace_back(Event::Cancel, Vec2{});
}

// Finds the lowest number no touching pointer has: with 0 and 1 down, lifting 0 lets the next
// finger take 0.
int DesktopInput::freeFingerId() const {
  for (int id = 0;; ++id) {
    const bool taken = std::any_of(pointers_.begin(), pointers_.end(),
                                   [id](const auto& p) { return p.second.down && p.second.fingerId == id; });
    if (!taken) return id;
  }
}

InputFrame DesktopInput::takeFrame(const ButtonFinder& buttonAt, ButtonNavigator* navigator) {
  InputFrame frame;
  navigate(frame, navigator);
  frame.pressed.swap(pressed_);
  frame.released.swap(released_);
  frame.acceleration = {tilt(), 0.0f, 0.0f};
  for (auto& [id, p] : pointers_) {
    // Events before a Down belong to no touch and are thrown away. Only the Down is taken now; an
    // Up behind it waits for the next frame.
    if (!p.down) {
      while (!p.pending.empty() && p.pending.front().first != Event::Down) p.pending.pop_front();
      if (p.pending.empty()) continue;
      const Vec2 at = p.pending.front().second;
      p.pending.pop_front();
      p.fingerId = freeFingerId();
      p.down = true;
      p.last = at;
      p.pressedOn = buttonAt ? buttonAt(at) : std::string();
      frame.touches.push_back({p.fingerId, at, {}, TouchPhase::Began});
      if (id == kMouse) frame.mouseButton = true;
      continue;
    }
    Vec2 at = p.last;
    Event ending = Event::Move;
    // Folds the moves into one position but stops at the first Up or Cancel, leaving a new Down
    // behind it for a later frame.
    while (!p.pending.empty() && ending == Event::Move) {
      const auto [event, position] = p.pending.front();
      p.pending.pop_front();
      if (event != Event::Cancel) at = position;
      if (event == Event::Up || event == Event::Cancel) ending = event;
    }
    Touch touch{p.fingerId, at, at - p.last, TouchPhase::Stationary};
    if (ending == Event::Up) {
      touch.phase = TouchPhase::Ended;
      if (!p.pressedOn.empty() && buttonAt && buttonAt(at) == p.pressedOn) frame.clicks.push_back(p.pressedOn);
    } else if (ending == Event::Cancel) {
      // A canceled touch stays where the last frame left it, even if moves came before the cancel.
      touch = {p.fingerId, p.last, {}, TouchPhase::Canceled};
    } else if (at.x != p.last.x || at.y != p.last.y) {
      touch.phase = TouchPhase::Moved;
    }
    if (ending == Event::Move) {
      if (id == kMouse) frame.mouseButton = true;
    } else {
      p.down = false;
      p.pressedOn.clear();
    }
    p.last = at;
    frame.touches.push_back(touch);
  }
  // A lifted pointer with another Down waiting is kept, or that press would be lost.
  std::erase_if(pointers_, [](const auto& p) { return !p.second.down && p.second.pending.empty(); });
  std::sort(frame.touches.begin(), frame.touches.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
  return frame;
}

}  // namespace orv
