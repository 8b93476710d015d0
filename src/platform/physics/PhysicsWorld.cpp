#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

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
    std::remove_reference_t<F>* f;
    bool ReportFixture(b2Fixture* fixture) override {
      (*f)(fixture);
      return true;
    }
  } cb;
  cb.f = &visit;
  world.QueryAABB(&cb, box);
}

// An upright box's corners in the world, or nothing when the box is turned. Colliders are boxes
// (BoxCollider2D); most stand upright on bodies that do not turn.
std::optional<b2AABB> uprightBox(const b2Fixture* f) {
  const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
  const b2Transform& xf = f->GetBody()->GetTransform();
  if (box->m_count != 4 || xf.q.s != 0.0f || xf.q.c != 1.0f) return std::nullopt;
  // An unturned box has its corners counter-clockwise from the lower left (b2PolygonShape::SetAsBox).
  const b2Vec2* v = box->m_vertices;
  if (v[0].y != v[1].y || v[1].x != v[2].x || v[2].y != v[3].y || v[3].x != v[0].x || v[0].x > v[2].x ||
      v[0].y > v[2].y)
    return std::nullopt;
  return b2AABB{{v[0].x + xf.p.x, v[0].y + xf.p.y}, {v[2].x + xf.p.x, v[2].y + xf.p.y}};
}

// Whether two fixtures overlap, as b2TestOverlap decides it: the distance between the boxes, less
// both skins, is under ten epsilons. Two upright boxes (`boxA` is the first one's, when it is
// upright) are measured directly, which costs a small part of the general distance search.
bool overlapping(const b2Fixture* a, const std::optional<b2AABB>& boxA, const b2Fixture* b) {
  const std::optional<b2AABB> boxB = boxA ? uprightBox(b) : std::nullopt;
  if (!boxA || !boxB) {
    return b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, a->GetBody()->GetTransform(),
                         b->GetBody()->GetTransform());
  }
  const float gapX = std::max({0.0f, boxB->lowerBound.x - boxA->upperBound.x, boxA->lowerBound.x - boxB->upperBound.x});
  const float gapY = std::max({0.0f, boxB->lowerBound.y - boxA->upperBound.y, boxA->lowerBound.y - boxB->upperBound.y});
  const float distance = std::sqrt(gapX * gapX + gapY * gapY);
  const float skins = a->GetShape()->m_radius + b->GetShape()->m_radius;
  return distance <= skins || distance <= b2_epsilon || distance - skins < 10.0f * b2_epsilon;
}

// Whether two fixtures' boxes in the broad phase lie clearly apart. Box2D's box of a fixture holds
// its shape and skin where the body is (after a step, also where it was before the step; a move
// from code makes the box anew), so boxes apart by more than any rounding mean shapes whose
// distance exceeds their skins by as much: `overlapping` would say no, at a fraction of its cost.
bool boxesApart(const b2AABB& a, const b2AABB& b) {
  constexpr float kRounding = 0.001f;  // far beyond a float's rounding in a room's coordinates
  return b.lowerBound.x - a.upperBound.x > kRounding || a.lowerBound.x - b.upperBound.x > kRounding ||
         b.lowerBound.y - a.upperBound.y > kRounding || a.lowerBound.y - b.upperBound.y > kRounding;
}

// Whether the body stands still through a step: a static one, a kinematic one (moved from code
// only, which the trigger pass notices), or a dynamic one that Box2D has put to sleep (woken by
// whatever touches or moves it). Pairs of two such bodies change only when one of them changes.
bool still(const b2Body* b) { return b->GetType() != b2_dynamicBody || !b->IsAwake(); }

// Trigger calls go to the behaviours on the trigger collider's own object.
template <class Call>
void tellBehaviours(BoxCollider2D& trigger, Call&& call) {
  // By index, up to those there were: a behaviour told may give its object another, which hears
  // from the next call on.
  const std::vector<Behaviour*>& behaviours = trigger.gameObject().behaviours();
  const std::size_t told = behaviours.size();
  for (std::size_t i = 0; i < told; ++i) call(*behaviours[i]);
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

bool PhysicsWorld::Pair::precedes(const Pair& p) const {
  if (trigger != p.trigger) return trigger->serial() < p.trigger->serial();
  return other->serial() < p.other->serial();
}

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2{0.0f, kGravity})), conveyors_(std::make_unique<ConveyorContacts>()) {
  world_->SetContactListener(conveyors_.get());
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::addBody(Rigidbody2D& body) {
  bodies_.push_back(&body);
  stillBodiesChanged();
}

void PhysicsWorld::removeBody(Rigidbody2D& body) {
  std::erase(bodies_, &body);
  stillBodiesChanged();
}

void PhysicsWorld::addCollider(BoxCollider2D& collider) {
  // Kept in creation order, which the trigger pass relies on (see triggerPass).
  const auto at = std::upper_bound(colliders_.begin(), colliders_.end(), &collider,
                                   [](const BoxCollider2D* a, const BoxCollider2D* b) { return a->serial() < b->serial(); });
  colliders_.insert(at, &collider);
}

void PhysicsWorld::removeCollider(BoxCollider2D& collider, bool reportExits) {
  const auto at = std::lower_bound(colliders_.begin(), colliders_.end(), &collider,
                                   [](const BoxCollider2D* a, const BoxCollider2D* b) { return a->serial() < b->serial(); });
  if (at == colliders_.end() || *at != &collider) return;
  colliders_.erase(at);
  std::erase_if(stillPairs_, [&](const Pair& p) { return p.trigger == &collider || p.other == &collider; });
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
  if (!fixture.GetBody()->IsEnabled()) return;  // out of the world: it touches nothing
  queryAABB(*world_, fixture.GetAABB(0), [](b2Fixture* f) { f->GetBody()->SetAwake(true); });
}

bool PhysicsWorld::heavyOnLight() const {
  for (const Rigidbody2D* r : bodies_) {
    const b2Body* b = r->body();
    if (b->GetType() != b2_dynamicBody || !b->IsAwake() || !b->IsEnabled()) continue;
    for (const b2ContactEdge* e = b->GetContactList(); e; e = e->next)
      if (b->GetMass() >= kHeavy * e->other->GetMass() && e->other->GetType() == b2_dynamicBody &&
          e->contact->IsTouching() && !e->contact->GetFixtureA()->IsSensor() && !e->contact->GetFixtureB()->IsSensor())
        return true;
  }
  return false;
}

void PhysicsWorld::stepSolverOnly() {
  world_->Step(kStep, heavyOnLight() ? kHeavyOnLightVelocityIterations : kVelocityIterations, kPositionIterations);
}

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
    if (p != b->GetPosition()) moveBody(*b, p);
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

/// Where `body` goes when pushed out by the overlap, on the axes given (1 x, 2 y); its motion into
/// the overlap stops. What is already out and still is left untouched: moving a body, or giving it
/// a velocity, keeps it from falling asleep.
b2Vec2 pushOut(b2Body& body, const Overlap& o, int axes) {
  if (o.depth <= 0.0f) return body.GetPosition();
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
  if (v != body.GetLinearVelocity()) body.SetLinearVelocity(v);
  return body.GetPosition() + push;
}

}  // namespace

void PhysicsWorld::moveBody(b2Body& body, const b2Vec2& to) {
  if (to == body.GetPosition()) return;
  body.SetTransform(to, body.GetAngle());
  if (still(&body)) stillBodiesChanged();
}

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
      if (const auto o = overlapOf(*e->contact, frozen)) moveBody(*other, pushOut(*other, *o, axes));
    }
  }
}

void PhysicsWorld::pushOutOfWedgedBodies() {
  constexpr float kSameWay = 0.7f;  // about 45 degrees either side of straight through
  // Box2D's own solver keeps what rests on a floor, or on a stack of bodies on one, within its
  // slop (deeper for a moment after a landing, which it mends itself in a few steps). A body sunk
  // in by more than the slop again is squeezed: into the geometry (a lift moved from code into
  // what stands on it), or by what presses it against the geometry (a heavy prince walking into a
  // rock that stands against a wall). Only those are moved out, so that what merely rests falls
  // asleep as it does under Box2D alone.
  constexpr float kSqueezed = b2_linearSlop;
  const auto pressers = [&](b2Body& wedged, const Overlap& wall, auto&& visit) {
    for (b2ContactEdge* e = wedged.GetContactList(); e; e = e->next) {
      if (e->other->GetType() != b2_dynamicBody) continue;
      const auto press = overlapOf(*e->contact, &wedged);
      if (press && b2Dot(press->away, wall.away) > kSameWay) visit(*e->other, *press);
    }
  };
  for (Rigidbody2D* r : bodies_) {
    b2Body* wedged = r->body();
    // A sleeping body lies where Box2D left it at rest: whatever moves into it wakes it first.
    if (wedged->GetType() != b2_dynamicBody || !wedged->IsEnabled() || !wedged->IsAwake()) continue;
    for (b2ContactEdge* held = wedged->GetContactList(); held; held = held->next) {
      if (held->other->GetType() == b2_dynamicBody) continue;
      const auto wall = overlapOf(*held->contact, held->other);
      if (!wall) continue;
      bool squeezed = wall->depth > kSqueezed;
      if (!squeezed) pressers(*wedged, *wall, [&](b2Body&, const Overlap& press) { squeezed |= press.depth > kSqueezed; });
      if (!squeezed) continue;
      moveBody(*wedged, pushOut(*wedged, *wall, FreezePositionX | FreezePositionY));
      pressers(*wedged, *wall, [&](b2Body& presser, const Overlap& press) {
        moveBody(presser, pushOut(presser, press, FreezePositionX | FreezePositionY));
      });
    }
  }
}

void PhysicsWorld::moveObjectsToBodies() {
  // A body asleep since the last step has not moved unless the world moved it (which tells it as a
  // change), and an object with no parent moves only from code, which moves its body along: the
  // two still agree.
  const bool stillMoved = stillChanged_;
  for (Rigidbody2D* r : bodies_) {
    const b2Body* b = r->body();
    if (!b->IsEnabled()) continue;
    if (!stillMoved && !b->IsAwake() && !r->awakeAtLastPass_ && !r->gameObject().parent()) continue;
    const Pose2D now = r->gameObject().worldPose();
    const Vec2 p{b->GetPosition().x, b->GetPosition().y};
    if (p == now.position && b->GetAngle() == now.angle) continue;
    r->gameObject().setPoseFromPhysics(p, b->GetAngle());
  }
}

bool PhysicsWorld::stillBodiesUnchanged() {
  // Static bodies change only from code, which tells the world; of the others only Box2D's waking
  // and sleeping go untold. A kinematic body moves only from code as well: Rigidbody2D keeps its
  // velocity aside, so Box2D never moves it.
  bool unchanged = !stillChanged_;
  std::size_t awakeBodies = 0;
  for (Rigidbody2D* r : bodies_) {
    const b2Body* b = r->body();
    const bool awake = b->IsAwake();
    unchanged &= awake == r->awakeAtLastPass_;
    r->awakeAtLastPass_ = awake;
    if (!still(b) && b->IsEnabled()) ++awakeBodies;
  }
  stillChanged_ = false;
  bodiesAwake_ = awakeBodies;
  return unchanged;
}

void PhysicsWorld::gatherAwakeVisitors() {
  awakeVisitors_.clear();
  for (const Rigidbody2D* r : bodies_) {
    const b2Body* b = r->body();
    if (still(b) || !b->IsEnabled()) continue;
    for (const b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
      if (!still(e->other)) continue;  // a trigger on an awake body walks its own contacts
      const b2Fixture* fa = e->contact->GetFixtureA();
      const b2Fixture* fb = e->contact->GetFixtureB();
      const bool aIsMine = fa->GetBody() == b;
      const b2Fixture* mine = aIsMine ? fa : fb;
      const b2Fixture* theirs = aIsMine ? fb : fa;
      if (theirs->IsSensor()) awakeVisitors_.push_back({colliderOf(theirs), mine});
    }
  }
  std::sort(awakeVisitors_.begin(), awakeVisitors_.end(),
            [](const Visitor& a, const Visitor& b) { return a.trigger->serial() < b.trigger->serial(); });
}

void PhysicsWorld::findOverlaps(BoxCollider2D& trigger, StillSources& sources) {
  const bool stillUnchanged = sources.unchanged;
  std::size_t& stillAt = sources.stillAt;
  const b2Fixture* tf = trigger.fixture();
  const b2Body* tb = tf->GetBody();
  const bool triggerStill = still(tb);
  const std::size_t first = found_.size();
  const std::optional<b2AABB> triggerBox = uprightBox(tf);
  const b2AABB& triggerReach = tf->GetAABB(0);
  auto consider = [&](const b2Fixture* of) {
    const b2Body* ob = of->GetBody();
    if (of == tf || ob == tb) return;
    if (tb->GetType() == b2_staticBody && ob->GetType() == b2_staticBody) return;
    if (boxesApart(triggerReach, of->GetAABB(0)) || !overlapping(tf, triggerBox, of)) return;
    found_.push_back({&trigger, colliderOf(of)});
    if (triggerStill && still(ob) && !stillUnchanged) freshStillPairs_.push_back(found_.back());
  };
  // Box2D keeps a contact for every fixture whose box comes near one of a dynamic body (it found
  // them at the end of the step), so the trigger's own contacts hold every dynamic candidate, and
  // all of them when the trigger is on a dynamic body. Pairs of two still bodies are known from the
  // last search while none of the still bodies changed: then a still trigger needs only the awake
  // bodies near it. While few bodies are awake their own few contacts name them
  // (gatherAwakeVisitors), rather than a walk over the trigger's many; while most are awake the
  // trigger's own contacts with awake bodies are fewer.
  const bool visitorsOnly = triggerStill && stillUnchanged;
  if (visitorsOnly && sources.gatherVisitors) {
    if (!sources.visitorsGathered) gatherAwakeVisitors();
    sources.visitorsGathered = true;
    std::size_t& at = sources.visitorAt;
    while (at < awakeVisitors_.size() && awakeVisitors_[at].trigger->serial() < trigger.serial()) ++at;
    for (; at < awakeVisitors_.size() && awakeVisitors_[at].trigger == &trigger; ++at) consider(awakeVisitors_[at].other);
  } else {
    for (const b2ContactEdge* e = tb->GetContactList(); e; e = e->next) {
      const b2Contact* c = e->contact;
      const b2Fixture* of = c->GetFixtureA() == tf ? c->GetFixtureB() : c->GetFixtureB() == tf ? c->GetFixtureA() : nullptr;
      if (of && !(visitorsOnly && still(of->GetBody()))) consider(of);
    }
  }
  if (triggerStill) {
    while (stillAt < stillPairs_.size() && stillPairs_[stillAt].trigger->serial() < trigger.serial()) ++stillAt;
    if (stillUnchanged) {
      for (; stillAt < stillPairs_.size() && stillPairs_[stillAt].trigger == &trigger; ++stillAt)
        found_.push_back(stillPairs_[stillAt]);
    } else if (tb->GetType() != b2_dynamicBody) {
      // Box2D keeps no contacts between bodies of which none is dynamic: a static trigger looks at
      // the few kinematic bodies itself, a kinematic one asks the broad phase.
      auto considerStill = [&](const b2Fixture* of) {
        if (of->GetBody()->GetType() != b2_dynamicBody) consider(of);
      };
      if (tb->GetType() == b2_kinematicBody) {
        queryAABB(*world_, tf->GetAABB(0), considerStill);
      } else {
        for (const Rigidbody2D* r : bodies_) {
          const b2Body* ob = r->body();
          if (ob->GetType() != b2_kinematicBody || !ob->IsEnabled()) continue;
          for (const b2Fixture* of = ob->GetFixtureList(); of; of = of->GetNext()) considerStill(of);
        }
      }
    }
  }
  // Neither source reports in a repeatable order; creation order makes the calls repeatable.
  std::sort(found_.begin() + static_cast<std::ptrdiff_t>(first), found_.end(),
            [](const Pair& a, const Pair& b) { return a.other->serial() < b.other->serial(); });
}

void PhysicsWorld::triggerPass() {
  const bool stillUnchanged = stillBodiesUnchanged();
  // With every body still and none changed since a pass that found only still pairs, this pass
  // would find those same pairs again: each is a stay, and nothing enters or leaves.
  const bool allStill = stillUnchanged && bodiesAwake_ == 0;
  if (allStill && pairsOfStillBodiesOnly_) {
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      const Pair p = pairs_[i];
      tellBehaviours(*p.trigger, [&](Behaviour& b) { b.OnTriggerStay2D(*p.other); });
    }
    return;
  }
  pairsOfStillBodiesOnly_ = allStill;
  found_.clear();
  freshStillPairs_.clear();
  StillSources sources{stillUnchanged, bodiesAwake_ <= bodies_.size() - bodiesAwake_};
  // A disabled body's fixtures are out of the world: they have no box in the broad phase to ask.
  for (BoxCollider2D* trigger : colliders_)
    if (trigger->fixture() && trigger->isTrigger() && trigger->fixture()->GetBody()->IsEnabled())
      findOverlaps(*trigger, sources);
  if (!stillUnchanged) std::swap(stillPairs_, freshStillPairs_);
  // Pairs hold live colliders only: a collider that goes takes its pairs with it (removeCollider).
  std::swap(pairs_, found_);
  const std::vector<Pair>& now = pairs_;
  const std::vector<Pair>& before = found_;
  // Both lists are in the order of (trigger, other) creation, so one walk along each tells which
  // pairs the other holds, with no search and no allocation.
  std::size_t j = 0;
  for (const Pair& p : now) {
    while (j < before.size() && before[j].precedes(p)) ++j;
    if (j < before.size() && before[j] == p)
      tellBehaviours(*p.trigger, [&](Behaviour& b) { b.OnTriggerStay2D(*p.other); });
    else
      tellBehaviours(*p.trigger, [&](Behaviour& b) { b.OnTriggerEnter2D(*p.other); });
  }
  j = 0;
  for (const Pair& p : before) {
    while (j < now.size() && now[j].precedes(p)) ++j;
    if (j == now.size() || !(now[j] == p))
      tellBehaviours(*p.trigger, [&](Behaviour& b) { b.OnTriggerExit2D(*p.other); });
  }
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
