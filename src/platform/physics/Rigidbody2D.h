#pragma once
// A rigid body: the physics engine moves its object. Colliders on the object and below it that have
// no rigid body of their own belong to it.

#include <vector>

#include "platform/scene/GameObject.h"

class b2Body;

namespace orv {

class BoxCollider2D;
class PhysicsWorld;

/// Freeze flags of a rigid body; the game writes combinations such as 5, 6 and 7.
enum FreezeFlags : int { FreezePositionX = 1, FreezePositionY = 2, FreezeRotation = 4 };

/// What a prefab or a test sets up on a rigid body.
struct RigidbodyDef {
  bool kinematic = false;
  float gravityScale = 1.0f;
  int constraints = 0;  ///< FreezeFlags
  float mass = 0.0f;    ///< 0: from the colliders' densities
  float linearDamping = 0.0f;
};

class Rigidbody2D : public Component {
 public:
  explicit Rigidbody2D(RigidbodyDef def = {});
  ~Rigidbody2D() override;

  /// The velocity in units per second. While kinematic the body stands still and this reads and
  /// writes the velocity kept aside for when it is dynamic again.
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float gravityScale() const;
  /// Negative values make the body rise. A change wakes the body; setting the scale it has does not.
  void setGravityScale(float scale);
  bool isKinematic() const { return kinematic_; }
  /// Kinematic: the body hangs still and keeps its velocity aside; dynamic again: it gets it back.
  void setKinematic(bool kinematic);
  int constraints() const { return constraints_; }
  /// Freeze flags: 1 freezes x, 2 freezes y, 4 freezes rotation; enforced around every step. A
  /// change wakes the body; setting the flags it has does not.
  void setConstraints(int flags);
  float mass() const;
  void setMass(float mass);
  bool isAwake() const;

  void onTransformChanged() override;
  void onActiveChanged() override;

 private:
  // The physics engine's handles stay inside the engine layer: game code never reaches them.
  friend class BoxCollider2D;
  friend class PhysicsWorld;
  friend class Scene;
  b2Body* body() const { return body_; }
  void attach(BoxCollider2D& c) { attached_.push_back(&c); }
  void detach(BoxCollider2D& c);
  void applyMass();
  void createBody(PhysicsWorld& world);

  RigidbodyDef def_;
  b2Body* body_ = nullptr;  // owned by the physics world, destroyed with this component
  PhysicsWorld* world_ = nullptr;
  std::vector<BoxCollider2D*> attached_;
  bool kinematic_ = false;
  int constraints_ = 0;
  Vec2 keptVelocity_;
  float keptAngularVelocity_ = 0.0f;
  bool awakeAtLastPass_ = false;  // as the trigger pass last saw the body: Box2D wakes it untold
};

}  // namespace orv
