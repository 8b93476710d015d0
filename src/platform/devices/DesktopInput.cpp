#include "platform/devices/DesktopInput.h"

#include <algorithm>
#include <cmath>

namespace orv {

Vec2 touchFromWindowPoint(Vec2 point, ScreenSize windowUnits, ScreenSize pixels) {
  const float x = std::floor(point.x * static_cast<float>(pixels.width) / static_cast<float>(std::max(1, windowUnits.width)));
  const float y = std::floor(point.y * static_cast<float>(pixels.height) / static_cast<float>(std::max(1, windowUnits.height)));
  return {std::clamp(x, 0.0f, static_cast<float>(pixels.width - 1)),
          static_cast<float>(pixels.height - 1) - std::clamp(y, 0.0f, static_cast<float>(pixels.height - 1))};
}

void DesktopInput::keyDown(Key key) {
  if (std::find(held_.begin(), held_.end(), key) != held_.end()) return;
  held_.push_back(key);
  pressed_.push_back(key);
}

void DesktopInput::keyUp(Key key) {
  const auto it = std::find(held_.begin(), held_.end(), key);
  if (it == held_.end()) return;
  held_.erase(it);
  released_.push_back(key);
}

void DesktopInput::tiltKey(int direction, bool down) {
  if (direction < 0) tiltLeft_ = down;
  if (direction > 0) tiltRight_ = down;
}

void DesktopInput::setStick(float x) { stick_ = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f; }

float DesktopInput::tilt() const {
  const float keys = (tiltRight_ ? kFullTilt : 0.0f) - (tiltLeft_ ? kFullTilt : 0.0f);
  const float stick = std::abs(stick_) < kStickDeadZone ? 0.0f : stick_ * kFullTilt;
  return std::clamp(keys + stick, -kFullTilt, kFullTilt);
}

void DesktopInput::pointerDown(std::int64_t pointer, Vec2 position) { pointers_[pointer].pending.emplace_back(Event::Down, position); }

void DesktopInput::pointerMove(std::int64_t pointer, Vec2 position) {
  const auto it = pointers_.find(pointer);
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

int DesktopInput::freeFingerId() const {
  for (int id = 0;; ++id) {
    const bool taken = std::any_of(pointers_.begin(), pointers_.end(),
                                   [id](const auto& p) { return p.second.down && p.second.fingerId == id; });
    if (!taken) return id;
  }
}

InputFrame DesktopInput::takeFrame(const ButtonFinder& buttonAt) {
  InputFrame frame;
  frame.pressed.swap(pressed_);
  frame.released.swap(released_);
  frame.acceleration = {tilt(), 0.0f, 0.0f};
  for (auto& [id, p] : pointers_) {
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
  std::erase_if(pointers_, [](const auto& p) { return !p.second.down && p.second.pending.empty(); });
  std::sort(frame.touches.begin(), frame.touches.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
  return frame;
}

}  // namespace orv
