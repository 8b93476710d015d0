#pragma once
// The base of every game behaviour: the hooks the engine calls, in the frame order of Engine.h.

#include <string>

#include "platform/scene/GameObject.h"

namespace orv {

class BoxCollider2D;

class Behaviour : public Component {
 public:
  /// A disabled behaviour gets no Start, Update or FixedUpdate; trigger calls still arrive.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }
  bool hasStarted() const { return started_; }

  /** Called once, in the first frame in which the behaviour is active and enabled. */
  virtual void Start() {}
  // The engine's own Update and FixedUpdate do nothing; once called they tell the engine so, and it
  // calls them no more: only behaviours with an Update or FixedUpdate of their own are visited.
  /** Called every frame while active and enabled, after the physics steps of that frame. */
  virtual void Update() { updates_ = false; }
  /** Called every physics step (0.02 s) while active and enabled, before the physics engine steps. */
  virtual void FixedUpdate() { fixedUpdates_ = false; }
  /** Called when another collider begins to overlap a trigger collider on this object. */
  virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
  /** Called every physics step while the overlap goes on. */
  virtual void OnTriggerStay2D(BoxCollider2D& /*other*/) {}
  /** Called when the overlap ends, also when either collider is disabled, deactivated or destroyed. */
  virtual void OnTriggerExit2D(BoxCollider2D& /*other*/) {}

 private:
  friend class Engine;
  bool enabled_ = true;
  bool started_ = false;
  bool updates_ = true;
  bool fixedUpdates_ = true;
};

}  // namespace orv
