/*
 * Converts keys and touch phases to names and back, and turns each frame's raw input into the
 * held, down and up tables that Input's getters read.
 */
#include "platform/devices/Input.h"

namespace orv {

namespace {
// Entries follow the order of Key, since both conversions use the position as the enum value.
constexpr std::array<const char*, static_cast<std::size_t>(Key::Count)> kKeyNames{
    "Left", "Right", "Up", "Down", "Escape", "Space", "Enter"};
constexpr std::array<const char*, 5> kPhaseNames{"began", "moved", "stationary", "ended", "canceled"};
}  // namespace

const char* keyName(Key key) {
  const auto i = static_cast<std::size_t>(key);
  return i < kKeyNames.size() ? kKeyNames[i] : "";
}

bool keyFromName(const std::string& name, Key& key) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
    if (name == kKeyNames[i]) {
      key = static_cast<Key>(i);
      return true;
    }
  }
  return false;
}

const char* touchPhaseName(TouchPhase phase) { return kPhaseNames[static_cast<std::size_t>(phase)]; }

bool touchPhaseFromName(const std::string& name, TouchPhase& phase) {
  for (std::size_t i = 0; i < kPhaseNames.size(); ++i) {
    if (name == kPhaseNames[i]) {
      phase = static_cast<TouchPhase>(i);
      return true;
    }
  }
  return false;
}

void Input::beginFrame(const InputFrame& frame) {
  down_.fill(false);
  up_.fill(false);
  // Presses go before releases, so a key in both lists reads as down and up but ends the frame not
  // held.
  for (Key k : frame.pressed) {
    down_[index(k)] = true;
    held_[index(k)] = true;
  }
  for (Key k : frame.released) {
    up_[index(k)] = true;
    held_[index(k)] = false;
  }
  // Must run before frame_ is replaced, which still holds the previous button state.
  mouseDown_ = frame.mouseButton && !frame_.mouseButton;
  frame_ = frame;
}

}  // namespace orv
