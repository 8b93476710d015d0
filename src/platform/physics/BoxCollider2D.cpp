/*
 * Keeps one Box2D fixture in step with a box described in scene terms. Most changes end in
 * rebuild, which drops the old fixture and makes a new one, either on the body of a rigid body
 * found through the object's parents or on a static body the collider owns. Nothing reaches Box2D
 * until joinWorld has set the world. rebuild and dropFixture report their changes through
 * stillBodiesChanged, because the trigger pass reuses the pairs of resting bodies until it is told
 * otherwise.
 */
#include "platform/physics/BoxCollider2D.h"

#include <atomic>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/support/Log.h"

namespace orv {

namespace {
// PhysicsWorld sorts colliders by this number and finds them by binary search, so it must be
// unique and stay fixed.
std::uint64_t nextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

// Whether Box2D can give the box a mass: its area, summed as Box2D sums it from its first corner, is
// a positive finite number. A box far from its body, or of a size beyond floats, loses its area to
// rounding, and Box2D stops the program over it.
bool hasArea(const b2PolygonShape& shape) {
  const b2Vec2 origin = shape.m_vertices[0];
  float area = 0.0f;
  for (int i = 1; i + 1 < shape.m_count; ++i) {
    const b2Vec2 e1 = shape.m_vertices[i] - origin;
    const b2Vec2 e2 = shape.m_vertices[i + 1] - origin;
    area += 0.5f * b2Cross(e1, e2);
  }
  // The smallest box rebuild asks for, 0.002 by 0.002, has an area of 4e-6, above this bound of
  // about 4.8e-7 unless rounding eats it.
  return std::isfinite(area) && area > 4.0f * b2_epsilon;
}
}  // namespace

BoxCollider2D::BoxCollider2D(BoxColliderDef def) : def_(def), serial_(nextSerial()) {}

BoxCollider2D::~BoxCollider2D() {
  if (!world_) return;
  // Tells no behaviour of ended overlaps; onDestroy does that, and after it both calls here find
  // nothing left to do.
  world_->removeCollider(*this, false);
  dropFixture();
}

void BoxCollider2D::joinWorld(PhysicsWorld& world) {
  // Set first, because rebuild returns at once without a world.
  world_ = &world;
  world.addCollider(*this);
  rebuild();
}

void BoxCollider2D::setSize(Vec2 size) {
  if (size == def_.size) return;
  def_.size = size;
  rebuild();
}

void BoxCollider2D::setOffset(Vec2 offset) {
  if (offset == def_.offset) return;
  def_.offset = offset;
  rebuild();
}

void BoxCollider2D::setTrigger(bool trigger) {
  if (trigger == def_.isTrigger) return;
  def_.isTrigger = trigger;
  rebuild();
}

void BoxCollider2D::setEnabled(bool enabled) {
  if (enabled == def_.enabled) return;
  def_.enabled = enabled;
  rebuild();
}

void BoxCollider2D::setBox(Vec2 size, Vec2 offset) {
  if (size == def_.size && offset == def_.offset) return;
  def_.size = size;
  def_.offset = offset;
  rebuild();
}

Pose2D BoxCollider2D::relativePose() const {
  const Pose2D own = gameObject().worldPose();
  if (!attachedTo_) return own;
  const Pose2D body = attachedTo_->gameObject().worldPose();
  // Box2D bodies have no scale, so the body's is left out: a child 2 world units from a body
  // scaled by 2 stays at 2, not 1.
  const Pose2D bodyFrame{body.position, body.angle, {1.0f, 1.0f}};
  return {bodyFrame.inverseApply(own.position), own.angle - body.angle, own.scale};
}

Vec2 BoxCollider2D::worldCenter() const { return gameObject().worldPose().apply(def_.offset); }

Vec2 BoxCollider2D::worldHalfExtents() const {
  const Vec2 s = gameObject().worldPose().scale;
  // A mirrored object has a negative scale, but extents must stay positive: width 2 at scale -3
  // gives 3.
  return {0.5f * def_.size.x * std::fabs(s.x), 0.5f * def_.size.y * std::fabs(s.y)};
}

void BoxCollider2D::dropFixture() {
  if (fixture_) {
    // Done while the owning body still exists, since destroying staticBody_ further down would
    // free its fixtures as well.
    fixture_->GetBody()->DestroyFixture(fixture_);
    world_->stillBodiesChanged();
  }
  fixture_ = nullptr;
  if (attachedTo_) attachedTo_->detach(*this);
  attachedTo_ = nullptr;
  if (staticBody_) world_->world().DestroyBody(staticBody_);
  staticBody_ = nullptr;
}

void BoxCollider2D::bodyGone() {
  fixture_ = nullptr;  // the body takes its fixtures with it
  attachedTo_ = nullptr;
}

void BoxCollider2D::rebuild() {
  if (!world_) return;
  dropFixture();
  if (!def_.enabled || !gameObject().activeInHierarchy()) return;
  Rigidbody2D* body = gameObject().getComponentInParent<Rigidbody2D>();
  attachedTo_ = body && body->body() ? body : nullptr;
  b2Body* target = nullptr;
  if (attachedTo_) {
    target = attachedTo_->body();
    attachedTo_->attach(*this);
  } else {
    const Pose2D pose = gameObject().worldPose();
    b2BodyDef bd;
    bd.type = b2_staticBody;
    bd.position.Set(pose.position.x, pose.position.y);
    bd.angle = pose.angle;
    staticBody_ = world_->world().CreateBody(&bd);
    target = staticBody_;
  }
  builtPose_ = relativePose();
  // A static body already stands at the object's position and angle, so only the scale is left to
  // apply to the offset.
  const Pose2D local = attachedTo_ ? builtPose_ : Pose2D{{}, 0.0f, builtPose_.scale};
  const Vec2 half = worldHalfExtents();
  const Vec2 center = local.apply(def_.offset);
  b2PolygonShape shape;
  // The floor turns a size of zero into a box 0.002 across, as a flat polygon would have no area.
  shape.SetAsBox(std::max(half.x, 0.001f), std::max(half.y, 0.001f), {center.x, center.y}, local.angle);
  if (!hasArea(shape)) {
    logOnce("the collider of \"" + gameObject().name() +
            "\" lies too far from its body, or is too large or too small, for the physics to hold it; it is left out");
    return;
  }
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = def_.density;
  fd.friction = def_.friction;
  fd.isSensor = def_.isTrigger;
  // Triggers see every group: the trigger pass takes their overlaps from Box2D's contacts, which a
  // shared negative group would leave out.
  fd.filter.groupIndex = def_.isTrigger ? int16{0} : static_cast<int16>(def_.collisionGroup);
  fd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  fixture_ = target->CreateFixture(&fd);
  world_->stillBodiesChanged();
  // CreateFixture recomputes the body's mass when the density is above 0, so this has to follow
  // it.
  if (attachedTo_) attachedTo_->applyMass();
}

void BoxCollider2D::onTransformChanged() {
  if (!fixture_) return;
  if (staticBody_) {
    const Pose2D pose = gameObject().worldPose();
    // Scale is baked into the shape and needs a new one; a plain move or turn only shifts the
    // body.
    if (pose.scale.x != builtPose_.scale.x || pose.scale.y != builtPose_.scale.y) {
      rebuild();
      return;
    }
    staticBody_->SetTransform({pose.position.x, pose.position.y}, pose.angle);
    world_->stillBodiesChanged();
    builtPose_ = pose;
    // Moving a static body does not wake sleepers by itself. This follows SetTransform so that the
    // query covers the new place.
    world_->wakeBodiesTouching(*fixture_);
    return;
  }
  const Pose2D now = relativePose();
  // An unchanged pose relative to the body means the body carried the collider along, and the
  // fixture can stay.
  if (now.position == builtPose_.position && now.angle == builtPose_.angle && now.scale == builtPose_.scale) return;
  rebuild();
}

void BoxCollider2D::onActiveChanged() { rebuild(); }

void BoxCollider2D::onDestroy() {
  // Runs before the fixture goes, so triggers that overlapped this collider hear their exit while
  // it is still whole.
  if (world_) world_->removeCollider(*this, true);
  dropFixture();
}

}  // namespace orv
