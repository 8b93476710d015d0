#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/scene/Behaviour.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace orv {

namespace {

BoxCollider2D* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<BoxCollider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool seenByRays(const b2Fixture* f) { return colliderOf(f)->gameObject().layer() != Layer::IgnoreRaycast; }

template <class F>
void queryAABB(const b2World& world, const b2AABB& box, F&& visit) {
  struct Callback : b2QueryCallback {
    F* f;
    bool ReportFixture(b2Fixture* fixture) override {
      (*f)(fixture);
      return true;
    }
  } cb;
  cb.f = &visit;
  world.QueryAABB(&cb, box);
}

// Trigger calls go to the behaviours on the trigger collider's own object.
template <class Call>
void tellBehaviours(BoxCollider2D& trigger, Call&& call) {
  for (const auto& c : trigger.gameObject().components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) call(*b);
}

// Contacts with a conveyor's top or underside move their surfaces against each other at the
// conveyor's speed. Box2D's tangent is the normal (from fixture A to B) turned clockwise, and its
// friction drives B's speed along it, less A's, to the tangent speed: worked through, a body on a
// conveyor's top is carried at +speed and one under it at -speed whichever of the two is A.
class ConveyorContacts : public b2ContactListener {
 public:
  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    const float a = colliderOf(contact->GetFixtureA())->surfaceSpeed();
    const float b = colliderOf(contact->GetFixtureB())->surfaceSpeed();
    if (a == 0.0f && b == 0.0f) return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    if (std::abs(manifold.normal.y) < kAcrossTheEnds) return;
    contact->SetTangentSpeed(a + b);
  }

 private:
  static constexpr float kAcrossTheEnds = 0.7f;  // a normal this far from vertical meets an end
};

}  // namespace

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2{0.0f, kGravity})), conveyors_(std::make_unique<ConveyorContacts>()) {
  world_->SetContactListener(conveyors_.get());
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::addBody(Rigidbody2D& body) { bodies_.push_back(&body); }

void PhysicsWorld::removeBody(Rigidbody2D& body) { std::erase(bodies_, &body); }

void PhysicsWorld::addCollider(BoxCollider2D& collider) { colliders_.push_back(&collider); }

void PhysicsWorld::removeCollider(BoxCollider2D& collider, bool reportExits) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) return;
  std::erase(colliders_, &collider);
  std::vector<Pair> ended;
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.trigger != &collider && p.other != &collider) return false;
    ended.push_back(p);
    return true;
  });
  if (!reportExits || tearingDown_) return;
  for (const Pair& p : ended) {
    if (p.trigger == &collider) continue;  // the trigger itself is going: nobody is left to tell
    if (!p.trigger->gameObject().isBeingDestroyed())
      tellBehaviours(*p.trigger, [&](Behaviour& b) { b.OnTriggerExit2D(collider); });
  }
}

void PhysicsWorld::wakeBodiesTouching(const b2Fixture& fixture) {
  queryAABB(*world_, fixture.GetAABB(0), [](b2Fixture* f) { f->GetBody()->SetAwake(true); });
}

void PhysicsWorld::stepSolverOnly() { world_->Step(kStep, kVelocityIterations, kPositionIterations); }

void PhysicsWorld::step() {
  enforceFreezeBefore();
  stepSolverOnly();
  enforceFreezeAfter();
  pushOutOfFrozenBodies();
  pushOutOfWedgedBodies();
  moveObjectsToBodies();
  triggerPass();
}

void PhysicsWorld::enforceFreezeBefore() {
  frozenPositions_.resize(bodies_.size());
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    b2Body* b = bodies_[i]->body();
    const int flags = bodies_[i]->constraints();
    frozenPositions_[i] = {b->GetPosition().x, b->GetPosition().y};
    if ((flags & (FreezePositionX | FreezePositionY)) == 0 || b->GetType() != b2_dynamicBody) continue;
    b2Vec2 v = b->GetLinearVelocity();
    if (flags & FreezePositionX) v.x = 0.0f;
    if (flags & FreezePositionY) v.y = 0.0f;
    b->SetLinearVelocity(v);
  }
}

void PhysicsWorld::enforceFreezeAfter() {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    b2Body* b = bodies_[i]->body();
    const int flags = bodies_[i]->constraints();
    if ((flags & (FreezePositionX | FreezePositionY)) == 0) continue;
    b2Vec2 p = b->GetPosition();
    if (flags & FreezePositionX) p.x = frozenPositions_[i].x;
    if (flags & FreezePositionY) p.y = frozenPositions_[i].y;
    if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
    b2Vec2 v = b->GetLinearVelocity();
    if (flags & FreezePositionX) v.x = 0.0f;
    if (flags & FreezePositionY) v.y = 0.0f;
    b->SetLinearVelocity(v);
  }
}

namespace {

/// How far two touching solid fixtures overlap: the unit normal pointing away from `from`'s
/// fixture and the depth beyond Box2D's slop (0 or less when they only touch).
struct Overlap {
  b2Vec2 away;
  float depth = 0.0f;
};

std::optional<Overlap> overlapOf(const b2Contact& c, const b2Body* from) {
  if (!c.IsTouching() || c.GetFixtureA()->IsSensor() || c.GetFixtureB()->IsSensor()) return std::nullopt;
  const b2Fixture* fa = c.GetFixtureA();
  const b2Fixture* fb = c.GetFixtureB();
  const auto* pa = static_cast<const b2PolygonShape*>(fa->GetShape());
  const auto* pb = static_cast<const b2PolygonShape*>(fb->GetShape());
  const b2Transform& xa = fa->GetBody()->GetTransform();
  const b2Transform& xb = fb->GetBody()->GetTransform();
  b2Manifold manifold;
  b2CollidePolygons(&manifold, pa, xa, pb, xb);
  if (manifold.pointCount == 0) return std::nullopt;
  b2WorldManifold world;
  world.Initialize(&manifold, xa, pa->m_radius, xb, pb->m_radius);
  float depth = -b2_maxFloat;
  for (int i = 0; i < manifold.pointCount; ++i) depth = std::max(depth, -world.separations[i]);
  return Overlap{fa->GetBody() == from ? world.normal : -world.normal, depth - b2_linearSlop};
}

/// Moves `body` out by the overlap, on the axes given (1 x, 2 y), and stops its motion into it.
void pushOut(b2Body& body, const Overlap& o, int axes) {
  if (o.depth <= 0.0f) return;
  b2Vec2 push = o.depth * o.away;
  b2Vec2 v = body.GetLinearVelocity();
  if (axes & FreezePositionX) {
    if (v.x * o.away.x < 0.0f) v.x = 0.0f;
  } else {
    push.x = 0.0f;
  }
  if (axes & FreezePositionY) {
    if (v.y * o.away.y < 0.0f) v.y = 0.0f;
  } else {
    push.y = 0.0f;
  }
  body.SetTransform(body.GetPosition() + push, body.GetAngle());
  body.SetLinearVelocity(v);
}

}  // namespace

void PhysicsWorld::pushOutOfFrozenBodies() {
  for (Rigidbody2D* r : bodies_) {
    b2Body* frozen = r->body();
    const int flags = r->constraints() & (FreezePositionX | FreezePositionY);
    if (flags == 0 || frozen->GetType() != b2_dynamicBody || !frozen->IsEnabled()) continue;
    for (b2ContactEdge* e = frozen->GetContactList(); e; e = e->next) {
      b2Body* other = e->other;
      if (other->GetType() != b2_dynamicBody) continue;
      const auto* otherBody = reinterpret_cast<const Rigidbody2D*>(other->GetUserData().pointer);
      const int axes = flags & ~(otherBody ? otherBody->constraints() : 0);
      if (axes == 0) continue;
      if (const auto o = overlapOf(*e->contact, frozen)) pushOut(*other, *o, axes);
    }
  }
}

void PhysicsWorld::pushOutOfWedgedBodies() {
  constexpr float kSameWay = 0.7f;  // about 45 degrees either side of straight through
  for (Rigidbody2D* r : bodies_) {
    b2Body* wedged = r->body();
    if (wedged->GetType() != b2_dynamicBody || !wedged->IsEnabled()) continue;
    for (b2ContactEdge* held = wedged->GetContactList(); held; held = held->next) {
      if (held->other->GetType() == b2_dynamicBody) continue;
      const auto wall = overlapOf(*held->contact, held->other);
      if (!wall) continue;
      pushOut(*wedged, *wall, FreezePositionX | FreezePositionY);
      for (b2ContactEdge* e = wedged->GetContactList(); e; e = e->next) {
        if (e->other->GetType() != b2_dynamicBody) continue;
        const auto press = overlapOf(*e->contact, wedged);
        if (press && b2Dot(press->away, wall->away) > kSameWay) pushOut(*e->other, *press, FreezePositionX | FreezePositionY);
      }
    }
  }
}

void PhysicsWorld::moveObjectsToBodies() {
  for (Rigidbody2D* r : bodies_) {
    const b2Body* b = r->body();
    if (!b->IsEnabled()) continue;
    const Pose2D now = r->gameObject().worldPose();
    const Vec2 p{b->GetPosition().x, b->GetPosition().y};
    if (p == now.position && b->GetAngle() == now.angle) continue;
    r->gameObject().setPoseFromPhysics(p, b->GetAngle());
  }
}

void PhysicsWorld::triggerPass() {
  found_.clear();
  for (BoxCollider2D* trigger : colliders_) {
    const b2Fixture* tf = trigger->fixture();
    if (!tf || !trigger->isTrigger()) continue;
    const b2Body* tb = tf->GetBody();
    const std::size_t first = found_.size();
    queryAABB(*world_, tf->GetAABB(0), [&](b2Fixture* of) {
      const b2Body* ob = of->GetBody();
      if (of == tf || ob == tb) return;
      if (tb->GetType() == b2_staticBody && ob->GetType() == b2_staticBody) return;
      if (!b2TestOverlap(tf->GetShape(), 0, of->GetShape(), 0, tb->GetTransform(), ob->GetTransform())) return;
      found_.push_back({trigger, colliderOf(of)});
    });
    // The broad phase reports in tree order; creation order makes the calls repeatable.
    std::sort(found_.begin() + static_cast<std::ptrdiff_t>(first), found_.end(),
              [](const Pair& a, const Pair& b) { return a.other->serial() < b.other->serial(); });
  }
  // Pairs hold live colliders only: a collider that goes takes its pairs with it (removeCollider).
  std::swap(pairs_, found_);
  const std::vector<Pair>& now = pairs_;
  const std::vector<Pair>& before = found_;
  lookup_.clear();
  lookup_.insert(before.begin(), before.end());
  for (const Pair& p : now) {
    if (lookup_.count(p))
      tellBehaviours(*p.trigger, [&](Behaviour& b) { b.OnTriggerStay2D(*p.other); });
    else
      tellBehaviours(*p.trigger, [&](Behaviour& b) { b.OnTriggerEnter2D(*p.other); });
  }
  lookup_.clear();
  lookup_.insert(now.begin(), now.end());
  for (const Pair& p : before)
    if (!lookup_.count(p)) tellBehaviours(*p.trigger, [&](Behaviour& b) { b.OnTriggerExit2D(*p.other); });
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float maxDistance) const {
  const b2Vec2 o{origin.x, origin.y};
  // Box2D does not report a box that contains the ray's origin; such a box is hit at distance 0.
  BoxCollider2D* inside = nullptr;
  const float e = 0.0001f;
  queryAABB(*world_, b2AABB{{o.x - e, o.y - e}, {o.x + e, o.y + e}}, [&](b2Fixture* f) {
    if (!seenByRays(f) || !f->TestPoint(o)) return;
    if (!inside || colliderOf(f)->serial() < inside->serial()) inside = colliderOf(f);
  });
  if (inside) return RaycastHit{inside, 0.0f, origin};

  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (length == 0.0f || maxDistance <= 0.0f) return std::nullopt;
  const b2Vec2 end{o.x + direction.x / length * maxDistance, o.y + direction.y / length * maxDistance};
  struct Callback : b2RayCastCallback {
    b2Fixture* best = nullptr;
    float fraction = 1.0f;
    b2Vec2 point;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float frac) override {
      if (!seenByRays(f)) return -1.0f;
      best = f;
      fraction = frac;
      point = p;
      return frac;
    }
  } cb;
  world_->RayCast(&cb, o, end);
  if (!cb.best) return std::nullopt;
  return RaycastHit{colliderOf(cb.best), cb.fraction * maxDistance, {cb.point.x, cb.point.y}};
}

}  // namespace orv
