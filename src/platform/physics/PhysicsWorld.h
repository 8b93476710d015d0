#pragma once
// The physics of one scene: Box2D bodies, the freeze flags around each step, the trigger pass and
// ray casts.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/support/Math.h"

class b2Body;
class b2Fixture;
struct b2Vec2;
class b2World;
class b2ContactListener;

namespace orv {

class BoxCollider2D;
class Rigidbody2D;

/// The nearest collider along a ray.
struct RaycastHit {
  BoxCollider2D* collider = nullptr;
  float distance = 0.0f;
  Vec2 point;
};

class PhysicsWorld {
 public:
  static constexpr float kGravity = -9.81f;
  static constexpr float kStep = 0.02f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One physics step: freeze flags enforced, Box2D stepped, objects moved to their bodies, then
  /// the trigger pass (enter, stay, exit).
  void step();
  /// The nearest enabled collider along the ray, triggers included, `IgnoreRaycast` excluded; a
  /// collider containing the origin is reported at distance 0.
  std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float maxDistance = kUnlimited) const;
  static constexpr float kUnlimited = 1000.0f;

  std::size_t bodyCount() const { return bodies_.size(); }
  /// Steps the physics engine alone, without the freeze flags, the objects' moves or the trigger
  /// pass: what the engine's own share of a step is measured against.
  void stepSolverOnly();

 private:
  // The physics engine's handles stay inside the engine layer: game code never reaches them.
  friend class Rigidbody2D;
  friend class BoxCollider2D;
  friend class Scene;
  b2World& world() { return *world_; }
  void addBody(Rigidbody2D& body);
  void removeBody(Rigidbody2D& body);
  void addCollider(BoxCollider2D& collider);
  /// Rigidbody2D and BoxCollider2D tell the world of every change to what the trigger pass keeps
  /// of still bodies: a body made, removed, switched between kinematic and dynamic, enabled or
  /// disabled, or moved from code; a fixture made or removed; a static collider moved. Box2D's own
  /// changes (a body woken or put to sleep) the pass notices itself.
  void stillBodiesChanged() { stillChanged_ = true; }
  /// A collider goes away: its overlaps end now, reported to the triggers that stay.
  void removeCollider(BoxCollider2D& collider, bool reportExits);
  /// Wakes the sleeping bodies whose boxes overlap the fixture's (after a teleport).
  void wakeBodiesTouching(const b2Fixture& fixture);
  /// No more trigger calls: the scene is being unloaded.
  void beginTeardown() { tearingDown_ = true; }

  struct Pair {
    BoxCollider2D* trigger;
    BoxCollider2D* other;
    friend bool operator==(const Pair&, const Pair&) = default;
    /// The order of the trigger pass: by trigger, then by the other collider, both by creation.
    bool precedes(const Pair& p) const;
  };
  void enforceFreezeBefore();
  void enforceFreezeAfter();
  /// A frozen axis acts as if the body had no end of mass along it. Box2D shares its corrections by
  /// mass, so a body pressing against a frozen one (a prince walking into a rock held still) is
  /// pushed only part of the way out and would sink in; it goes the rest of the way here, along
  /// the frozen axes only, and stops moving into the frozen body.
  void pushOutOfFrozenBodies();
  /// What static geometry holds cannot be squeezed through. Box2D shares its corrections by mass,
  /// so a heavy prince walking into a light rock that stands against a wall (or on the floor, for
  /// a prince standing on it) would press it aside and pass through; here a body touching a static
  /// or kinematic one is moved out of it, and every body pressing it that way is moved out of it.
  void pushOutOfWedgedBodies();
  void moveObjectsToBodies();
  void triggerPass();
  /// Where the trigger pass stands in the lists it walks along with the triggers.
  struct StillSources {
    bool unchanged;              // no still body changed since the last step
    bool gatherVisitors;         // few bodies are awake: their contacts name the visitors of all
    bool visitorsGathered = false;  // awakeVisitors_ holds this step's, once a still trigger needs them
    std::size_t stillAt = 0;     // in stillPairs_
    std::size_t visitorAt = 0;   // in awakeVisitors_
  };
  /// Appends the trigger's overlaps of this step to `found_`; pairs of two still bodies (static,
  /// kinematic or asleep) come from `stillPairs_` when those bodies are unchanged.
  void findOverlaps(BoxCollider2D& trigger, StillSources& sources);
  /// Lists, by trigger, the fixtures of awake bodies near the triggers of still bodies.
  void gatherAwakeVisitors();
  /// Whether the still bodies are all where and as they were at the last pass, as told
  /// (stillBodiesChanged) and as their sleep shows; also notes which bodies are awake.
  bool stillBodiesUnchanged();
  /// Moves a body from within the step; a still body's move is a change to the still bodies.
  void moveBody(b2Body& body, const b2Vec2& to);

  /// Whether an awake body touches a dynamic one at least `kHeavy` times lighter than itself (the
  /// prince standing on a rock, or on a stack of them).
  bool heavyOnLight() const;

  static constexpr int kVelocityIterations = 8;
  // Box2D's solver passes impulses through a stack one contact at a time, so a light body under a
  // heavy one carries the heavy one's weight only after many passes. With too few the top of the
  // stack sinks each step and the carried-over impulses of the next step throw it up again: it
  // bobs for a second or more after landing (a prince on two rocks falls and rises by tenths of a
  // unit a second). Steps in which a heavy body touches a light one get passes enough for the
  // game's masses (the prince 20, a rock 1) to rest within a few frames of a landing; other steps
  // keep Box2D's usual count, and their cost.
  static constexpr float kHeavy = 4.0f;
  static constexpr int kHeavyOnLightVelocityIterations = 32;
  static constexpr int kPositionIterations = 3;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<b2ContactListener> conveyors_;  // gives contacts on conveyors their surface speed
  std::vector<Rigidbody2D*> bodies_;
  std::vector<BoxCollider2D*> colliders_;  // in order of creation
  std::vector<Pair> pairs_;                // overlaps of the last pass, in the pass's order
  std::vector<Pair> found_;                // kept between steps so the pass allocates nothing
  std::vector<Pair> stillPairs_;       // overlaps of two still bodies, by trigger in pass order
  std::vector<Pair> freshStillPairs_;  // the same, being found again this step
  struct Visitor {
    BoxCollider2D* trigger;  // on a still body
    const b2Fixture* other;  // on an awake body, near the trigger
  };
  std::vector<Visitor> awakeVisitors_;
  bool stillChanged_ = true;              // the pairs among still bodies are to be searched again
  std::size_t bodiesAwake_ = 0;           // dynamic, awake and enabled, at the last look at the bodies
  bool pairsOfStillBodiesOnly_ = false;  // the last pass ran with every body still and unchanged
  std::vector<Vec2> frozenPositions_;
  bool tearingDown_ = false;
};

}  // namespace orv
