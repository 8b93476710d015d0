/*
 * The focus is settled afresh at each query, against the scene and screen as they are at that
 * moment. The remembered button is kept only while it still has a usable rectangle in the attached
 * scene; otherwise the scene is searched again. Moving, naming and drawing the ring all go through
 * that one check, and without an attached scene they find no focus.
 */
#include "platform/devices/ButtonFocus.h"

#include <cmath>
#include <limits>

#include "platform/scene/Scene.h"
#include "platform/scene/UIButton.h"

namespace orv {

namespace {

Vec2 centreOf(const PixelRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// How far `to` lies from `from` in the direction, and how far off to the side (screen y is down).
std::pair<float, float> alongAndAcross(Vec2 from, Vec2 to, Direction direction) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  switch (direction) {
    case Direction::Left: return {-dx, std::abs(dy)};
    case Direction::Right: return {dx, std::abs(dy)};
    case Direction::Up: return {-dy, std::abs(dx)};
    case Direction::Down: return {dy, std::abs(dx)};
  }
  return {0.0f, 0.0f};
}

}  // namespace

void ButtonFocus::attach(const Scene* scene, ScreenSize screen) {
  scene_ = scene;
  screen_ = screen;
}

std::optional<PixelRect> ButtonFocus::rectOf(const GameObject& object, const CameraView& view) const {
  if (!object.activeInHierarchy()) return std::nullopt;
  const auto* button = object.getComponent<UIButton>();
  if (!button || !button->interactable()) return std::nullopt;
  const PixelRect r = buttonRect(object, *button, view);
  // A button partly off the screen still counts; one with no area, or only touching an edge from
  // outside, does not.
  const bool onScreen = r.right > r.left && r.bottom > r.top && r.right > 0 && r.bottom > 0 &&
                        r.left < static_cast<float>(screen_.width) && r.top < static_cast<float>(screen_.height);
  return onScreen ? std::optional(r) : std::nullopt;
}

const GameObject* ButtonFocus::focused() {
  if (!scene_) return nullptr;
  const CameraView view = CameraView::of(*scene_, screen_);
  // The scene comparison drops a focus left from a scene attached earlier.
  if (const GameObject* current = focused_.get(); current && &current->scene() == scene_ && rectOf(*current, view)) return current;
  focused_ = nullptr;
  for (const auto& object : scene_->objects()) {
    if (rectOf(*object, view)) {
      focused_ = object->ref();
      break;
    }
  }
  return focused_.get();
}

void ButtonFocus::moveFocus(Direction direction) {
  const GameObject* current = focused();
  if (!current) return;
  const CameraView view = CameraView::of(*scene_, screen_);
  // focused() has just got a rectangle for this object with the same scene and screen, so the
  // optional holds a value.
  const Vec2 from = centreOf(*rectOf(*current, view));
  const GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (const auto& object : scene_->objects()) {
    const auto r = object.get() == current ? std::nullopt : rectOf(*object, view);
    if (!r) continue;
    const auto [along, across] = alongAndAcross(from, centreOf(*r), direction);
    if (along < 1.0f) continue;
    // Going right from (100, 100), a button at (200, 100) scores 100 and one at (140, 140) scores
    // 40 + 80 = 120, so the first wins. On a tie the earlier in scene order stays.
    if (const float score = along + 2.0f * across; score < bestScore) {
      best = object.get();
      bestScore = score;
    }
  }
  if (best) focused_ = best->ref();
}

std::string ButtonFocus::focusedButton() {
  const GameObject* current = focused();
  return current ? current->name() : std::string();
}

std::optional<PixelRect> ButtonFocus::ring() {
  const GameObject* current = focused();
  return current ? rectOf(*current, CameraView::of(*scene_, screen_)) : std::nullopt;
}

}  // namespace orv
