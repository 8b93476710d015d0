#pragma once
// A box collider: solid, or a trigger that reports overlaps to the behaviours of its object.

#include <cstdint>

#include "platform/scene/GameObject.h"

class b2Body;
class b2Fixture;

namespace orv {

class PhysicsWorld;
class Rigidbody2D;

/// What a prefab or a test sets up on a box collider.
struct BoxColliderDef {
  Vec2 size{1.0f, 1.0f};
  Vec2 offset;
  bool isTrigger = false;
  bool enabled = true;
  float density = 1.0f;
  float friction = 0.4f;
  /// A conveyor's speed: what rests on the collider's top is carried along it at this many units
  /// per second (positive to the right), by friction, so a body with no friction stays put. The
  /// underside runs the other way, as a belt's does; the ends carry nothing.
  float surfaceSpeed = 0.0f;
  /// Solid colliders that share a negative group never collide with each other (Box2D's group
  /// index: walkers that pass through one another); 0 is no group. Triggers report overlaps
  /// whatever the group.
  int collisionGroup = 0;
};

class BoxCollider2D : public Component {
 public:
  explicit BoxCollider2D(BoxColliderDef def = {});
  ~BoxCollider2D() override;

  /// Setting the size, offset or trigger switch it has changes nothing: behaviours set them every
  /// frame, and a rebuilt box would lose its contacts and wake what rests on it.
  Vec2 size() const { return def_.size; }
  void setSize(Vec2 size);
  Vec2 offset() const { return def_.offset; }
  void setOffset(Vec2 offset);
  bool isTrigger() const { return def_.isTrigger; }
  void setTrigger(bool trigger);
  bool enabled() const { return def_.enabled; }
  /// A disabled collider takes no part in contacts, triggers or rays; its overlaps end.
  void setEnabled(bool enabled);
  /// Size and offset at once, for a box that stretches from one end every step (an elevator's
  /// column): the box is rebuilt once, not once for each.
  void setBox(Vec2 size, Vec2 offset);
  float friction() const { return def_.friction; }
  float surfaceSpeed() const { return def_.surfaceSpeed; }
  int collisionGroup() const { return def_.collisionGroup; }
  /// The rigid body it belongs to, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const { return attachedTo_; }
  /// Present in the physics world: enabled and active.
  bool isLive() const { return fixture_ != nullptr; }
  /// The world-space box as its centre and half extents (unrotated).
  Vec2 worldCenter() const;
  Vec2 worldHalfExtents() const;
  /// A number unique in the run, in order of creation.
  std::uint64_t serial() const { return serial_; }

  void onTransformChanged() override;
  void onActiveChanged() override;
  void onDestroy() override;

 private:
  // The physics engine's handles stay inside the engine layer: game code never reaches them.
  friend class Rigidbody2D;
  friend class PhysicsWorld;
  friend class Scene;
  b2Fixture* fixture() const { return fixture_; }
  void rebuild();
  void dropFixture();
  void bodyGone();
  void joinWorld(PhysicsWorld& world);
  Pose2D relativePose() const;
  BoxColliderDef def_;
  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* attachedTo_ = nullptr;
  b2Body* staticBody_ = nullptr;  // own body of a collider without a rigid body
  b2Fixture* fixture_ = nullptr;   // owned by its body
  Pose2D builtPose_;
  std::uint64_t serial_;
};

/// Every collider the game compares by tag is a box.
using Collider2D = BoxCollider2D;

}  // namespace orv
