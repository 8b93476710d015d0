/*
 * Runs a Box2D world in fixed steps and keeps the game objects and their trigger calls in line
 * with it. Each step holds bodies on their frozen axes before and after Box2D moves them, pushes
 * other bodies out of the frozen ones, copies the poses to the objects and then compares trigger
 * overlaps with those of the step before. Bodies and colliders are raw pointers the world does not
 * own, so they must be removed before they are destroyed. Overlaps are remembered by serial
 * number, so a collider that has been removed is simply not found.
 */
#include "platform/PhysicsWorld.h"

#include <algorithm>
#include <unordered_map>

#include <box2d/box2d.h>

#include "platform/Behaviour.h"
#include "platform/BoxCollider2D.h"
#include "platform/Rigidbody2D.h"

namespace orv {

namespace {

// Each fixture of this world must carry its BoxCollider2D in the user data; the pointer is used
// without a check.
BoxCollider2D* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<BoxCollider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Only the layer counts, so trigger colliders are hit by rays as well.
bool seenByRays(const b2Fixture* f) { return colliderOf(f)->gameObject().layer() != Layer::IgnoreRaycast; }

// Visits each fixture whose broad-phase box meets `box`. Box2D keeps those boxes slightly larger
// than the shapes, so a visitor that needs a true overlap has to test for it.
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

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2{0.0f, kGravity})) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::addBody(Rigidbody2D& body) { bodies_.push_back(&body); }

void PhysicsWorld::removeBody(Rigidbody2D& body) { std::erase(bodies_, &body); }

void PhysicsWorld::addCollider(BoxCollider2D& collider) { colliders_.push_back(&collider); }

// The collider's pairs are dropped in any case; reportExits decides only whether the triggers it
// stood in are told.
void PhysicsWorld::removeCollider(BoxCollider2D& collider, bool reportExits) {
  // A collider that is not registered is ignored, so removing one twice does nothing.
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) return;
  std::erase(colliders_, &collider);
  const std::uint64_t gone = collider.serial();
  std::vector<Pair> ended;
  // The ended pairs are collected first and the calls made afterwards, when colliders_ and pairs_
  // are settled, because a behaviour may itself cause another removal.
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.first != gone && p.second != gone) return false;
    ended.push_back(p);
    return true;
  });
  if (!reportExits || tearingDown_) return;
  for (const Pair& p : ended) {
    if (p.first == gone) continue;  // the trigger itself is going: nobody is left to tell
    // Looked up anew for each pair: an earlier call may have removed this trigger, and then the
    // result is null.
    BoxCollider2D* trigger = colliderBySerial(p.first);
    if (trigger && !trigger->gameObject().isBeingDestroyed())
      tellBehaviours(*trigger, [&](Behaviour& b) { b.OnTriggerExit2D(collider); });
  }
}

BoxCollider2D* PhysicsWorld::colliderBySerial(std::uint64_t serial) const {
  for (BoxCollider2D* c : colliders_)
    if (c->serial() == serial) return c;
  return nullptr;
}

// Box2D does not simulate sleeping bodies, so one resting on a fixture that changes would stay
// where it is unless woken.
void PhysicsWorld::wakeBodiesTouching(const b2Fixture& fixture) {
  queryAABB(*world_, fixture.GetAABB(0), [](b2Fixture* f) { f->GetBody()->SetAwake(true); });
}

void PhysicsWorld::step() {
  enforceFreezeBefore();
  world_->Step(kStep, 8, 3);
  enforceFreezeAfter();
  pushOutOfFrozenBodies();
  // Objects move before the trigger calls, so that a behaviour sees the positions of this step.
  moveObjectsToBodies();
  triggerPass();
}

// Velocity is cleared before the step so that a body does not set out along a frozen axis.
// frozenPositions_ runs parallel to bodies_ by index, so bodies_ must not change until
// enforceFreezeAfter has used it.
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

// Contacts can still move a frozen body or give it speed during the step, so position and velocity
// are both restored, on the frozen axes only.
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

// Box2D shares the correction of an overlap between two dynamic bodies. Putting the frozen one
// back undoes its share, so the other body has to take the rest here.
void PhysicsWorld::pushOutOfFrozenBodies() {
  for (Rigidbody2D* r : bodies_) {
    b2Body* frozen = r->body();
    const int flags = r->constraints() & (FreezePositionX | FreezePositionY);
    if (flags == 0 || frozen->GetType() != b2_dynamicBody || !frozen->IsEnabled()) continue;
    for (b2ContactEdge* e = frozen->GetContactList(); e; e = e->next) {
      b2Contact* c = e->contact;
      b2Body* other = e->other;
      if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
      if (other->GetType() != b2_dynamicBody) continue;
      const auto* otherBody = reinterpret_cast<const Rigidbody2D*>(other->GetUserData().pointer);
      // Leaves the axes on which this body is frozen and the other is free: X and Y against a body
      // frozen in X leaves Y. With none left, neither may give way.
      const int axes = flags & ~(otherBody ? otherBody->constraints() : 0);
      if (axes == 0) continue;
      const b2Fixture* fa = c->GetFixtureA();
      const b2Fixture* fb = c->GetFixtureB();
      const auto* pa = static_cast<const b2PolygonShape*>(fa->GetShape());
      const auto* pb = static_cast<const b2PolygonShape*>(fb->GetShape());
      const b2Transform& xa = fa->GetBody()->GetTransform();
      const b2Transform& xb = fb->GetBody()->GetTransform();
      b2Manifold manifold;
      // Computed afresh because transforms have changed since the step, through the freeze or an
      // earlier push; the contact's own manifold would be out of date.
      b2CollidePolygons(&manifold, pa, xa, pb, xb);
      if (manifold.pointCount == 0) continue;
      b2WorldManifold world;
      world.Initialize(&manifold, xa, pa->m_radius, xb, pb->m_radius);
      float depth = 0.0f;
      for (int i = 0; i < manifold.pointCount; ++i) depth = std::max(depth, -world.separations[i]);
      // Separations are negative in an overlap, and depth is the deepest of them. The slop is the
      // overlap Box2D tolerates to keep resting contacts alive: with a slop of 0.005, a separation
      // of -0.03 gives a push of 0.025.
      depth -= b2_linearSlop;
      if (depth <= 0.0f) continue;
      // The world normal points from fixture A to fixture B, so it is turned round when the frozen
      // body is B.
      const b2Vec2 away = fa->GetBody() == frozen ? world.normal : -world.normal;
      b2Vec2 push = depth * away;
      b2Vec2 v = other->GetLinearVelocity();
      if (axes & FreezePositionX) {
        // Only speed towards the frozen body is removed; a body already moving away keeps its
        // speed.
        if (v.x * away.x < 0.0f) v.x = 0.0f;
      } else {
        push.x = 0.0f;
      }
      if (axes & FreezePositionY) {
        if (v.y * away.y < 0.0f) v.y = 0.0f;
      } else {
        push.y = 0.0f;
      }
      other->SetTransform(other->GetPosition() + push, other->GetAngle());
      other->SetLinearVelocity(v);
    }
  }
}

void PhysicsWorld::moveObjectsToBodies() {
  for (Rigidbody2D* r : bodies_) {
    const b2Body* b = r->body();
    if (!b->IsEnabled()) continue;
    const Pose2D now = r->gameObject().worldPose();
    const Vec2 p{b->GetPosition().x, b->GetPosition().y};
    // An object already in place is left alone, so bodies at rest cause no pose updates.
    if (p == now.position && b->GetAngle() == now.angle) continue;
    r->gameObject().setPoseFromPhysics(p, b->GetAngle());
  }
}

// A pair is (trigger, other), so two overlapping triggers make two pairs and each hears of the
// other.
void PhysicsWorld::triggerPass() {
  std::vector<Pair> found;
  for (BoxCollider2D* trigger : colliders_) {
    const b2Fixture* tf = trigger->fixture();
    if (!tf || !trigger->isTrigger()) continue;
    const b2Body* tb = tf->GetBody();
    // Marks where this trigger's pairs begin, so that the sort orders them among themselves and
    // triggers keep the order of colliders_.
    const std::size_t first = found.size();
    queryAABB(*world_, tf->GetAABB(0), [&](b2Fixture* of) {
      const b2Body* ob = of->GetBody();
      if (of == tf || ob == tb) return;
      if (tb->GetType() == b2_staticBody && ob->GetType() == b2_staticBody) return;
      // The exact test on the shapes, since the query may report fixtures that are merely near.
      if (!b2TestOverlap(tf->GetShape(), 0, of->GetShape(), 0, tb->GetTransform(), ob->GetTransform())) return;
      found.emplace_back(trigger->serial(), colliderOf(of)->serial());
    });
    // The broad phase reports in tree order; creation order makes the calls repeatable.
    std::sort(found.begin() + static_cast<std::ptrdiff_t>(first), found.end());
  }
  // Must be copied before pairs_ is moved from below.
  std::unordered_set<Pair, PairHash> before(pairs_.begin(), pairs_.end());
  std::unordered_set<Pair, PairHash> now(found.begin(), found.end());
  const std::vector<Pair> previous = std::move(pairs_);
  // Set before any call goes out, so that a removeCollider during the calls works on this step's
  // pairs. It is a copy, because `found` is being looped over meanwhile.
  pairs_ = found;

  // Filled once, before the calls, so a collider has to live until the pass is over.
  std::unordered_map<std::uint64_t, BoxCollider2D*> bySerial;
  for (BoxCollider2D* c : colliders_) bySerial.emplace(c->serial(), c);
  auto lookup = [&](std::uint64_t s) -> BoxCollider2D* {
    const auto it = bySerial.find(s);
    return it == bySerial.end() ? nullptr : it->second;
  };
  for (const Pair& p : found) {
    BoxCollider2D* trigger = lookup(p.first);
    BoxCollider2D* other = lookup(p.second);
    if (!trigger || !other) continue;
    if (before.count(p))
      tellBehaviours(*trigger, [&](Behaviour& b) { b.OnTriggerStay2D(*other); });
    else
      tellBehaviours(*trigger, [&](Behaviour& b) { b.OnTriggerEnter2D(*other); });
  }
  // Exits come after all enters and stays. A pair whose collider has been removed since is
  // skipped.
  for (const Pair& p : previous) {
    if (now.count(p)) continue;
    BoxCollider2D* trigger = lookup(p.first);
    BoxCollider2D* other = lookup(p.second);
    if (trigger && other) tellBehaviours(*trigger, [&](Behaviour& b) { b.OnTriggerExit2D(*other); });
  }
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float maxDistance) const {
  const b2Vec2 o{origin.x, origin.y};
  // Box2D does not report a box that contains the ray's origin; such a box is hit at distance 0.
  BoxCollider2D* inside = nullptr;
  const float e = 0.0001f;
  queryAABB(*world_, b2AABB{{o.x - e, o.y - e}, {o.x + e, o.y + e}}, [&](b2Fixture* f) {
    if (!seenByRays(f) || !f->TestPoint(o)) return;
    // Of several boxes around the origin the lowest serial wins, so the answer does not depend on
    // the tree's order.
    if (!inside || colliderOf(f)->serial() < inside->serial()) inside = colliderOf(f);
  });
  // Comes before the length check, so even a ray without direction or length reports the box it
  // starts in.
  if (inside) return RaycastHit{inside, 0.0f, origin};

  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (length == 0.0f || maxDistance <= 0.0f) return std::nullopt;
  // The direction is scaled to length 1 first: (0, 2) with maxDistance 5 ends 5 units up, not 10.
  const b2Vec2 end{o.x + direction.x / length * maxDistance, o.y + direction.y / length * maxDistance};
  struct Callback : b2RayCastCallback {
    b2Fixture* best = nullptr;
    float fraction = 1.0f;
    b2Vec2 point;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float frac) override {
      // To Box2D, -1 means ignore this fixture and go on as before.
      if (!seenByRays(f)) return -1.0f;
      best = f;
      fraction = frac;
      point = p;
      // Returning the fraction cuts the ray off at this hit, so later reports can only be nearer
      // and the last one kept is the nearest.
      return frac;
    }
  } cb;
  world_->RayCast(&cb, o, end);
  if (!cb.best) return std::nullopt;
  // The fraction is a share of the full ray: 0.4 of a maxDistance of 5 is a distance of 2.
  return RaycastHit{colliderOf(cb.best), cb.fraction * maxDistance, {cb.point.x, cb.point.y}};
}

}  // namespace orv
