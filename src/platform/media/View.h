#pragma once
// Where things of a scene land on a screen of a given size: the camera's projection of the world,
// the 1920x1080 layout of screen labels, and the rectangles of interface buttons.
//
// Pixels here have their origin at the TOP left (as drawing wants); touches have theirs at the
// bottom left, and `toTouch`/`fromTouch` convert.
//
// World objects are seen through the scene's camera: the first active object with an enabled
// camera, in scene order (with none, an orthographic camera of size 5 at the origin). An
// orthographic camera of size S shows 2S world units of height, centred on its x and y; a
// perspective camera looks along +z from its 3D position, turned by its Euler angles (z, then x,
// then y), with its vertical field of view.
//
// A screen object is one with a screen text label: its position is in pixels of the 1920x1080
// layout (y up) measured from the label's anchor on the layout (see `layoutPosition`), and
// everything it shows (its text, its sprite, its button) aligns to that point the way the anchor
// says (a top-right anchor puts their top-right corners there). The layout is the largest 16:9
// box centred on the screen, the part of the screen where the room camera (fitted by the
// screen-fit behaviour) shows the room's 16:9 layout, so screen texts stay beside the world's
// interface art on any shape of screen. Every other object is a world object; a world button is
// centred on its object, and its size counts layout pixels as the room camera shows them: 108 to
// a world unit.

#include <array>
#include <optional>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/media/TextLabel.h"

namespace orv {

class Camera;
class UIButton;

/// The layout that screen objects and button sizes are given in.
inline constexpr float kLayoutWidth = 1920.0f;
inline constexpr float kLayoutHeight = 1080.0f;
/// Layout pixels per world unit as the room camera (orthographic size 5) shows them.
inline constexpr float kLayoutPixelsPerUnit = 108.0f;
/// Sprite images have this many pixels to a world unit.
inline constexpr float kSpritePixelsPerUnit = 32.0f;

/// A point in screen pixels (origin top left) with its distance in front of the camera.
struct ScreenPoint {
  Vec2 pixel;
  float depth = 0.0f;
};

/// An axis-aligned rectangle in screen pixels (origin top left).
struct PixelRect {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  bool contains(Vec2 p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

/// How the scene's camera maps the world onto a screen of one size.
class CameraView {
 public:
  /// Closer than this to a perspective camera nothing is drawn.
  static constexpr float kNearPlane = 0.3f;

  /// The view through the scene's camera (see above) onto a screen of that size.
  static CameraView of(const Scene& scene, ScreenSize screen);
  /// An orthographic view of half-height `size` centred on `center`.
  static CameraView orthographic(Vec2 center, float size, ScreenSize screen);
  /// A perspective view from `position` turned by `eulerDegrees` with a vertical field of view.
  static CameraView perspective(Vec3 position, Vec3 eulerDegrees, float fieldOfView, ScreenSize screen);

  bool isPerspective() const { return perspective_; }
  ScreenSize screen() const { return screen_; }
  /// The camera drawn through, or null for the default one.
  const Camera* camera() const { return camera_; }
  /// The world point on the screen; empty when it is behind a perspective camera's near plane.
  std::optional<ScreenPoint> project(Vec3 world) const;
  /// Screen pixels per world unit at a distance in front of the camera (any distance when
  /// orthographic).
  float pixelsPerUnit(float depth) const;
  /// The distance of a world point in front of the camera (its z for an orthographic camera, so
  /// that farther objects sort first either way).
  float depthOf(Vec3 world) const;
  /// The world x range seen at the camera's own height (orthographic only; for tests and tools).
  float halfWidthSeen() const;

 private:
  bool perspective_ = false;
  ScreenSize screen_;
  const Camera* camera_ = nullptr;
  Vec3 position_;
  float size_ = 5.0f;
  std::array<float, 9> toView_{1, 0, 0, 0, 1, 0, 0, 0, 1};  // world offset -> camera axes, row-major
  float focal_ = 1.0f;                                        // pixels at depth 1 per world unit
};

/// The 1920x1080 layout fitted to a screen: the largest 16:9 box centred on it.
class ScreenLayout {
 public:
  explicit ScreenLayout(ScreenSize screen);
  /// Screen pixels per layout pixel.
  float scale() const { return scale_; }
  /// The layout's top-left corner on the screen.
  Vec2 origin() const { return origin_; }
  /// Where a point given in layout pixels from an anchor lands on the screen.
  Vec2 place(Anchor anchor, Vec2 layoutOffset) const;
  /// The top-left corner of a box of `size` pixels whose anchor point sits at `point`.
  static Vec2 alignBox(Anchor anchor, Vec2 point, Vec2 size);

 private:
  float scale_;
  Vec2 origin_;
};

/// The screen label that makes an object a screen object, or null.
const TextLabel* screenLabelOf(const GameObject& object);
/// Where a screen object stands, in layout pixels from its label's anchor: its own local position
/// plus those of the screen objects above it. World objects above it do not move it, since their
/// positions count world units (a group of world pictures and screen texts may stand wherever a
/// camera looks; its texts stay where the layout puts them).
Vec2 layoutPosition(const GameObject& object);
/// Where a button's object is clickable on the screen.
PixelRect buttonRect(const GameObject& object, const UIButton& button, const CameraView& view);
/// The name of the topmost active, interactable button at a touch position (pixels, origin bottom
/// left), or "" when there is none. Screen objects lie over world objects; among either, a higher
/// drawing order wins, then the later object.
std::string buttonAt(const Scene& scene, ScreenSize screen, Vec2 touchPosition);

/// A touch position (origin bottom left) as a screen pixel (origin top left), and back.
Vec2 fromTouch(Vec2 touch, ScreenSize screen);
Vec2 toTouch(Vec2 pixel, ScreenSize screen);

}  // namespace orv
