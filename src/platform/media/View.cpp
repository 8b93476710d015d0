/*
 * Turns positions in a scene into pixels of a screen, and a touch into the name of the button
 * under it. buttonAt runs the whole path: it builds one CameraView from the scene, flips the touch
 * into top-left pixels, asks buttonRect for the rectangle of each active, interactable button and
 * keeps the topmost hit. buttonRect goes through ScreenLayout for objects with a screen label and
 * through CameraView::project for the rest. Nothing is cached between calls, so a view holds the
 * camera's pose and the screen size as they were when it was made.
 */
#include "platform/media/View.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/media/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/scene/UIButton.h"

namespace orv {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

using Matrix3 = std::array<float, 9>;

Matrix3 multiply(const Matrix3& a, const Matrix3& b) {
  Matrix3 m{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) m[r * 3 + c] += a[r * 3 + k] * b[k * 3 + c];
  return m;
}

Matrix3 transpose(const Matrix3& a) { return {a[0], a[3], a[6], a[1], a[4], a[7], a[2], a[5], a[8]}; }

// The camera's turn: about z first, then x, then y, each in the world's axes, the way the scene's
// Euler angles are meant. A turn about x by a positive angle tips the view downwards.
Matrix3 rotationOf(Vec3 eulerDegrees) {
  const float x = eulerDegrees.x * kDegToRad, y = eulerDegrees.y * kDegToRad, z = eulerDegrees.z * kDegToRad;
  const Matrix3 rx{1, 0, 0, 0, std::cos(x), -std::sin(x), 0, std::sin(x), std::cos(x)};
  const Matrix3 ry{std::cos(y), 0, std::sin(y), 0, 1, 0, -std::sin(y), 0, std::cos(y)};
  const Matrix3 rz{std::cos(z), -std::sin(z), 0, std::sin(z), std::cos(z), 0, 0, 0, 1};
  return multiply(ry, multiply(rx, rz));
}

Vec2 anchorFraction(Anchor anchor) {
  switch (anchor) {
    case Anchor::TopLeft: return {0.0f, 0.0f};
    case Anchor::Top: return {0.5f, 0.0f};
    case Anchor::TopRight: return {1.0f, 0.0f};
    case Anchor::Left: return {0.0f, 0.5f};
    case Anchor::Center: return {0.5f, 0.5f};
    case Anchor::Right: return {1.0f, 0.5f};
    case Anchor::BottomLeft: return {0.0f, 1.0f};
    case Anchor::Bottom: return {0.5f, 1.0f};
    case Anchor::BottomRight: return {1.0f, 1.0f};
  }
  return {0.5f, 0.5f};
}

// The order a button is drawn at: that of its object's label or sprite.
int drawOrderOf(const GameObject& object) {
  // A label's order counts even when the object has a sprite too.
  if (const auto* label = object.getComponent<TextLabel>()) return label->def().order;
  if (const auto* sprite = object.getComponent<SpriteRenderer>()) return sprite->order();
  return 0;
}

}  // namespace

CameraView CameraView::of(const Scene& scene, ScreenSize screen) {
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    const Camera* camera = object->getComponent<Camera>();
    if (!camera || !camera->enabled()) continue;
    const Vec3 p = object->position();
    CameraView view = camera->orthographic()
                          ? orthographic({p.x, p.y}, camera->orthographicSize(), screen)
                          : perspective(p, object->localEulerAngles(), camera->fieldOfView(), screen);
    // Borrowed, not owned: the view must not be used after the scene has let this camera go.
    view.camera_ = camera;
    // orthographic() takes a 2D centre and leaves z at 0; this puts the camera's own z back, from
    // which depths are measured.
    view.position_ = p;
    return view;
  }
  return orthographic({}, 5.0f, screen);
}

CameraView CameraView::orthographic(Vec2 center, float size, ScreenSize screen) {
  CameraView view;
  view.screen_ = screen;
  view.position_ = {center.x, center.y, 0.0f};
  view.size_ = size > 0.0f ? size : 5.0f;
  return view;
}

CameraView CameraView::perspective(Vec3 position, Vec3 eulerDegrees, float fieldOfView, ScreenSize screen) {
  CameraView view;
  view.perspective_ = true;
  view.screen_ = screen;
  view.position_ = position;
  // A rotation's inverse is its transpose, so this takes world offsets to camera axes. Its third
  // row is the direction the camera looks in, which is all depthOf needs.
  view.toView_ = transpose(rotationOf(eulerDegrees));
  // An angle of 0 would divide by zero below, and one near 180 would shrink the focal length to
  // almost nothing.
  const float fov = std::clamp(fieldOfView, 0.01f, 179.0f) * kDegToRad;
  // For 1080 pixels and 60 degrees this is 540 / 0.577, about 935 pixels per unit at depth 1 and
  // 93.5 at depth 10.
  view.focal_ = static_cast<float>(screen.height) * 0.5f / std::tan(fov * 0.5f);
  return view;
}

std::optional<ScreenPoint> CameraView::project(Vec3 world) const {
  const float w = static_cast<float>(screen_.width), h = static_cast<float>(screen_.height);
  if (!perspective_) {
    // Depth does not affect an orthographic scale, so 0 will do. With size 5 on 1920x1080 a unit
    // is 108 pixels, and a point 1 right of and 2 above the camera lands at (1068, 324).
    const float ppu = pixelsPerUnit(0.0f);
    return ScreenPoint{{w * 0.5f + (world.x - position_.x) * ppu, h * 0.5f - (world.y - position_.y) * ppu},
                       world.z - position_.z};
  }
  const Vec3 d = world - position_;
  const auto& m = toView_;
  const float vx = m[0] * d.x + m[1] * d.y + m[2] * d.z;
  const float vy = m[3] * d.x + m[4] * d.y + m[5] * d.z;
  const float vz = m[6] * d.x + m[7] * d.y + m[8] * d.z;
  // Has to come before the division, since vz is zero or negative for points level with or behind
  // the camera.
  if (vz < kNearPlane) return std::nullopt;
  return ScreenPoint{{w * 0.5f + vx / vz * focal_, h * 0.5f - vy / vz * focal_}, vz};
}

float CameraView::pixelsPerUnit(float depth) const {
  if (!perspective_) return static_cast<float>(screen_.height) / (2.0f * size_);
  return depth > 0.0f ? focal_ / depth : 0.0f;
}

float CameraView::depthOf(Vec3 world) const {
  if (!perspective_) return world.z - position_.z;
  const Vec3 d = world - position_;
  return toView_[6] * d.x + toView_[7] * d.y + toView_[8] * d.z;
}

float CameraView::halfWidthSeen() const {
  // Size 5 on 1920x1080 gives about 8.89 units. A height of 0 counts as 1 to avoid dividing by
  // zero.
  return size_ * static_cast<float>(screen_.width) / static_cast<float>(std::max(1, screen_.height));
}

// The smaller ratio wins so that the whole layout fits, and the space left over is split evenly:
// 2560x1080 gives scale 1 and origin (320, 0). origin_ is computed from scale_, so scale_ must
// stay declared first in the class.
ScreenLayout::ScreenLayout(ScreenSize screen)
    : scale_(std::min(static_cast<float>(screen.width) / kLayoutWidth, static_cast<float>(screen.height) / kLayoutHeight)),
      origin_{(static_cast<float>(screen.width) - kLayoutWidth * scale_) * 0.5f,
              (static_cast<float>(screen.height) - kLayoutHeight * scale_) * 0.5f} {}

Vec2 ScreenLayout::place(Anchor anchor, Vec2 layoutOffset) const {
  const Vec2 f = anchorFraction(anchor);
  // Offsets count y upwards and pixels downwards, hence the minus: on 1920x1080, (-10, -20) from
  // the top-right anchor lands at (1910, 20).
  return {origin_.x + (f.x * kLayoutWidth + layoutOffset.x) * scale_, origin_.y + (f.y * kLayoutHeight - layoutOffset.y) * scale_};
}

Vec2 ScreenLayout::alignBox(Anchor anchor, Vec2 point, Vec2 size) {
  const Vec2 f = anchorFraction(anchor);
  return {point.x - f.x * size.x, point.y - f.y * size.y};
}

const TextLabel* screenLabelOf(const GameObject& object) {
  const auto* label = object.getComponent<TextLabel>();
  return label && label->def().screenSpace ? label : nullptr;
}

Vec2 layoutPosition(const GameObject& object) {
  Vec2 at;
  for (const GameObject* o = &object; o; o = o->parent())
    if (screenLabelOf(*o)) at = at + Vec2{o->localPosition().x, o->localPosition().y};
  return at;
}

PixelRect buttonRect(const GameObject& object, const UIButton& button, const CameraView& view) {
  const Vec2 size = button.def().size;
  const Vec3 p = object.position();
  if (const TextLabel* label = screenLabelOf(object)) {
    const ScreenLayout layout(view.screen());
    const Vec2 boxSize = size * layout.scale();
    const Vec2 topLeft =
        ScreenLayout::alignBox(label->def().anchor, layout.place(label->def().anchor, layoutPosition(object)), boxSize);
    return {topLeft.x, topLeft.y, topLeft.x + boxSize.x, topLeft.y + boxSize.y};
  }
  // Converts layout pixels to world units and halves them: a 216x108 button reaches 1 unit to each
  // side and 0.5 up and down.
  const Vec2 half = size * (0.5f / kLayoutPixelsPerUnit);
  // Starts inside out, so the first projected corner sets all four sides.
  PixelRect rect{1e30f, 1e30f, -1e30f, -1e30f};
  bool any = false;
  for (const Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
    const auto s = view.project({p.x + corner.x, p.y + corner.y, p.z});
    if (!s) continue;
    any = true;
    rect.left = std::min(rect.left, s->pixel.x);
    rect.right = std::max(rect.right, s->pixel.x);
    rect.top = std::min(rect.top, s->pixel.y);
    rect.bottom = std::max(rect.bottom, s->pixel.y);
  }
  // With no corner in view the result is the zero rectangle, whose contains is false for every
  // point, so the button cannot be hit.
  return any ? rect : PixelRect{};
}

std::string buttonAt(const Scene& scene, ScreenSize screen, Vec2 touchPosition) {
  const CameraView view = CameraView::of(scene, screen);
  const Vec2 pixel = fromTouch(touchPosition, screen);
  const GameObject* best = nullptr;
  bool bestOnScreen = false;
  int bestOrder = 0;
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    const auto* button = object->getComponent<UIButton>();
    if (!button || !button->interactable() || !buttonRect(*object, *button, view).contains(pixel)) continue;
    const bool onScreen = screenLabelOf(*object) != nullptr;
    const int order = drawOrderOf(*object);
    // A screen object beats a world object whatever their orders; >= lets the later object take a
    // tie.
    if (!best || onScreen > bestOnScreen || (onScreen == bestOnScreen && order >= bestOrder)) {
      best = object.get();
      bestOnScreen = onScreen;
      bestOrder = order;
    }
  }
  return best ? best->name() : std::string();
}

// The flip is its own inverse, so toTouch does the same sum: with a height of 1080, row 0 becomes
// 1079 and row 1079 becomes 0.
Vec2 fromTouch(Vec2 touch, ScreenSize screen) { return {touch.x, static_cast<float>(screen.height - 1) - touch.y}; }

Vec2 toTouch(Vec2 pixel, ScreenSize screen) { return {pixel.x, static_cast<float>(screen.height - 1) - pixel.y}; }

}  // namespace orv
