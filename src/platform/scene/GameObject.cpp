/*
 * Keeps a tree of objects whose local transforms are the stored truth, while world poses are
 * worked out on demand and cached. Changes made through the setters follow one pattern: update the
 * fields, drop the cached poses of the object and its descendants, then tell components, so that a
 * callback reads only new values. Active state is instead pushed down the tree when it changes.
 * Poses coming from physics take a quieter path that tells no component.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

namespace orv {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

struct Turn {
  float c, s;
};
// Most objects stand upright: a zero angle gets the very values cos and sin give for it (sin keeps
// the zero's sign) without calling them.
Turn turnOf(float angle) { return angle == 0.0f ? Turn{1.0f, angle} : Turn{std::cos(angle), std::sin(angle)}; }
}  // namespace

Vec2 Pose2D::apply(Vec2 local) const {
  const auto [c, s] = turnOf(angle);
  const Vec2 scaled{local.x * scale.x, local.y * scale.y};
  return {position.x + c * scaled.x - s * scaled.y, position.y + s * scaled.x + c * scaled.y};
}

// Undoes apply() in reverse order: translation, rotation, then scale. An axis scaled to zero has
// no inverse, so its coordinate becomes 0 instead of infinity or NaN.
Vec2 Pose2D::inverseApply(Vec2 world) const {
  const auto [c, s] = turnOf(angle);
  const Vec2 d = world - position;
  const Vec2 unrotated{c * d.x + s * d.y, -s * d.x + c * d.y};
  return {scale.x != 0.0f ? unrotated.x / scale.x : 0.0f, scale.y != 0.0f ? unrotated.y / scale.y : 0.0f};
}

// With no rotation, a parent at (10, 0) scaled by 2 puts a child at local (3, 0) at (16, 0).
Pose2D Pose2D::compose(const Pose2D& local) const {
  return {apply(local.position), angle + local.angle, {scale.x * local.scale.x, scale.y * local.scale.y}};
}

Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
  tag_ = std::move(tag);
  scene_->noteChange();
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  scene_->noteChange();
  const bool now = active && (!parent_ || parent_->activeInHierarchy_);
  // Switching an object on under an inactive parent changes only its own switch, so nothing below
  // it changes and no component is told.
  if (now == activeInHierarchy_) return;
  // Every answer below is the new one before any component hears of the change.
  setActiveInHierarchy(now);
  notifyActiveChanged();
}

void GameObject::setActiveInHierarchy(bool active) {
  activeInHierarchy_ = active;
  for (GameObject* child : children_)
    if (child->activeSelf_) child->setActiveInHierarchy(active);
}

void GameObject::notifyActiveChanged() {
  for (const auto& c : components_) c->onActiveChanged();
  for (GameObject* child : children_)
    if (child->activeSelf_) child->notifyActiveChanged();
}

void GameObject::setParent(GameObject* parent) {
  if (parent == parent_) return;
  // The world pose and z must be read while the old parent is still linked, since both are
  // computed through parent_.
  const Pose2D world = worldPose();
  const float z = position().z;
  const bool wasActive = activeInHierarchy_;
  scene_->noteChange();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (active != wasActive) setActiveInHierarchy(active);
  const Pose2D parentPose = parent_ ? parent_->worldPose() : Pose2D{};
  const Vec2 local = parentPose.inverseApply(world.position);
  const float parentZ = parent_ ? parent_->position().z : 0.0f;
  localPosition_ = {local.x, local.y, z - parentZ};
  // A world angle of 90 degrees under a parent turned by 30 is stored as 60.
  localEuler_.z = (world.angle - parentPose.angle) / kDegToRad;
  forgetWorldPose();
  // Held back until the new local pose is in place, so onActiveChanged sees both the new flags and
  // the new position.
  if (active != wasActive) notifyActiveChanged();
  notifyTransformChanged();
}

GameObject* GameObject::findChild(const std::string& name) const {
  for (GameObject* child : children_)
    if (child->name_ == name) return child;
  return nullptr;
}

void GameObject::setLocalPosition(Vec3 p) {
  // Writing an equal value ends here, so setting the same position every frame neither drops
  // cached poses nor notifies components. The angle and scale setters do the same.
  if (p == localPosition_) return;
  localPosition_ = p;
  forgetWorldPose();
  notifyTransformChanged();
}

void GameObject::setLocalEulerAngles(Vec3 degrees) {
  if (degrees == localEuler_) return;
  localEuler_ = degrees;
  forgetWorldPose();
  notifyTransformChanged();
}

void GameObject::setLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  forgetWorldPose();
  notifyTransformChanged();
}

Pose2D GameObject::worldPose() const {
  if (!worldKnown_) {
    const Pose2D local{{localPosition_.x, localPosition_.y}, localEuler_.z * kDegToRad, {localScale_.x, localScale_.y}};
    // Asking the parent first fills the cache of every ancestor, which keeps the rule
    // forgetWorldPose() relies on: a known pose implies a known parent pose.
    world_ = parent_ ? parent_->worldPose().compose(local) : local;
    worldKnown_ = true;
  }
  return world_;
}

void GameObject::forgetWorldPose() {
  if (!worldKnown_) return;
  worldKnown_ = false;
  for (GameObject* child : children_) child->forgetWorldPose();
}

Vec3 GameObject::position() const {
  const Vec2 p = worldPose().position;
  // Depth is a plain sum up the parents, untouched by their scale or rotation and not cached:
  // local z -1 under a parent at 5 gives 4.
  const float z = localPosition_.z + (parent_ ? parent_->position().z : 0.0f);
  return {p.x, p.y, z};
}

void GameObject::setPosition(Vec3 world) {
  if (!parent_) {
    setLocalPosition(world);
    return;
  }
  const Vec2 local = parent_->worldPose().inverseApply({world.x, world.y});
  setLocalPosition({local.x, local.y, world.z - parent_->position().z});
}

// Writes the fields directly instead of calling the setters, which would report the move through
// onTransformChanged. Local z and scale stay as they were.
void GameObject::setPoseFromPhysics(Vec2 position, float angleRadians) {
  const Pose2D parentPose = parent_ ? parent_->worldPose() : Pose2D{};
  const Vec2 local = parentPose.inverseApply(position);
  localPosition_.x = local.x;
  localPosition_.y = local.y;
  localEuler_.z = (angleRadians - parentPose.angle) / kDegToRad;
  forgetWorldPose();
}

void GameObject::notifyTransformChanged() {
  for (const auto& c : components_) c->onTransformChanged();
  for (GameObject* child : children_) child->notifyTransformChanged();
}

void GameObject::adoptComponent(std::shared_ptr<Component> c) {
  c->owner_ = this;
  if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours_.push_back(b);
  components_.push_back(c);
  // An earlier getComponent() may have cached null for a type this component satisfies, and that
  // answer would hide it from then on.
  found_.clear();
  scene_->registerComponent(c);
}

}  // namespace orv
