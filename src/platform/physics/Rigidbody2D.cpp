#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace orv {

Rigidbody2D::Rigidbody2D(RigidbodyDef def) : def_(def), kinematic_(def.kinematic), constraints_(def.constraints) {}

Rigidbody2D::~Rigidbody2D() {
  if (!body_) return;
  for (BoxCollider2D* c : attached_) c->bodyGone();
  world_->removeBody(*this);
  world_->world().DestroyBody(body_);
}

void Rigidbody2D::createBody(PhysicsWorld& world) {
  world_ = &world;
  const Pose2D pose = gameObject().worldPose();
  b2BodyDef bd;
  bd.type = kinematic_ ? b2_kinematicBody : b2_dynamicBody;
  bd.position.Set(pose.position.x, pose.position.y);
  bd.angle = pose.angle;
  bd.gravityScale = def_.gravityScale;
  bd.fixedRotation = (constraints_ & FreezeRotation) != 0;
  bd.linearDamping = def_.linearDamping;
  bd.enabled = gameObject().activeInHierarchy();
  bd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  body_ = world.world().CreateBody(&bd);
  world.addBody(*this);
  // Colliders added before the body become its own.
  for (BoxCollider2D* c : gameObject().getComponentsInChildren<BoxCollider2D>()) c->rebuild();
}

void Rigidbody2D::detach(BoxCollider2D& c) { std::erase(attached_, &c); }

void Rigidbody2D::applyMass() {
  if (def_.mass <= 0.0f || kinematic_) return;
  b2MassData md;
  body_->GetMassData(&md);
  if (md.mass > 0.0f) md.I *= def_.mass / md.mass;
  md.mass = def_.mass;
  body_->SetMassData(&md);
}

Vec2 Rigidbody2D::velocity() const {
  if (kinematic_) return keptVelocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (kinematic_) {
    keptVelocity_ = v;
    return;
  }
  body_->SetLinearVelocity({v.x, v.y});
  if (v.x != 0.0f || v.y != 0.0f) body_->SetAwake(true);
}

float Rigidbody2D::gravityScale() const { return body_->GetGravityScale(); }

void Rigidbody2D::setGravityScale(float scale) {
  // Behaviours set what they want every step; only a change may move a sleeping body.
  if (scale == body_->GetGravityScale()) return;
  body_->SetGravityScale(scale);
  body_->SetAwake(true);
}

void Rigidbody2D::setKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  world_->stillBodiesChanged();
  if (kinematic) {
    const b2Vec2 v = body_->GetLinearVelocity();
    keptVelocity_ = {v.x, v.y};
    keptAngularVelocity_ = body_->GetAngularVelocity();
    kinematic_ = true;
    body_->SetType(b2_kinematicBody);
    body_->SetLinearVelocity({0.0f, 0.0f});
    body_->SetAngularVelocity(0.0f);
  } else {
    kinematic_ = false;
    body_->SetType(b2_dynamicBody);
    // Box2D looks for a body's new contacts after a step unless told to look before it: made
    // dynamic, a body would meet what it stands on a step late and sink into it first. A teleport
    // to where it is tells Box2D to look at the start of the next step.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    applyMass();
    body_->SetLinearVelocity({keptVelocity_.x, keptVelocity_.y});
    body_->SetAngularVelocity(keptAngularVelocity_);
    body_->SetAwake(true);
  }
}

void Rigidbody2D::setConstraints(int flags) {
  if (flags == constraints_) return;  // as with the gravity scale: only a change wakes the body
  constraints_ = flags;
  body_->SetFixedRotation((flags & FreezeRotation) != 0);
  body_->SetAwake(true);
}

float Rigidbody2D::mass() const { return body_->GetMass(); }

void Rigidbody2D::setMass(float mass) {
  def_.mass = mass;
  applyMass();
}

bool Rigidbody2D::isAwake() const { return body_->IsAwake(); }

void Rigidbody2D::onTransformChanged() {
  const Pose2D pose = gameObject().worldPose();
  const b2Vec2 p{pose.position.x, pose.position.y};
  if (p == body_->GetPosition() && pose.angle == body_->GetAngle()) return;
  body_->SetTransform(p, pose.angle);
  world_->stillBodiesChanged();
  // A sleeping body neither moves nor reports contacts: wake it and whatever it touches.
  body_->SetAwake(true);
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

void Rigidbody2D::onActiveChanged() {
  if (body_->IsEnabled() == gameObject().activeInHierarchy()) return;
  body_->SetEnabled(gameObject().activeInHierarchy());
  world_->stillBodiesChanged();
}

}  // namespace orv
